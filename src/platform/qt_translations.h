#pragma once

class QTranslator;

namespace platform {

// Qt's own texts (standard buttons, the print, page-setup and file dialogs,
// a text box's context menu) in Brazilian Portuguese, whatever the system's
// language: the program speaks only that. The catalogue installed, owned by
// the application; none where Qt's catalogue is not on the machine, and then
// those texts stay in English.
QTranslator* installQtTranslations();

}  // namespace platform
