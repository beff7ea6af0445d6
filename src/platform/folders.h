#pragma once

#include <QString>

namespace platform {

// The program folder: $TAVOLIM_HOME when set, else the user's application
// data folder. It holds the store and the temporary report pages; it is
// created when missing.
QString programFolder();

// The store file inside the program folder.
QString storePath();

// Names the settings file (organisation and application) and its format;
// called once by every main before any setting is read.
void initSettings();

}  // namespace platform
