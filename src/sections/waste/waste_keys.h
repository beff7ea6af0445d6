#pragma once

#include <QString>
#include <QtGlobal>

// The key of a waste occurrence of the unit, as the list hands it over.
namespace waste {

struct WasteKey {
    QString cresdu;
    qint32 nresduident = 0;
};

}  // namespace waste
