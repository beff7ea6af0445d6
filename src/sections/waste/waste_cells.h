#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/waste/waste_keys.h"

#include <QString>
#include <QStringList>

#include <optional>

// The seven cells of a waste as the waste list shows it, which the
// destination screens carry in their waste boxes.
namespace waste {

struct WasteCells {
    QString cresdu;
    QString nresduident;
    QString dresdu;        // the dictionary's name
    QString cestdofisco;   // the physical state's short name
    QString iclassresdu;
    QString qresdu;        // regional decimal comma
    QString siglaUnidd;    // the unit's symbol
};

// The waste of the unit; none when it, or a dictionary row the list joins,
// is not there.
std::optional<WasteCells> readWasteCells(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const WasteKey& waste);

// The select list of the cells, in their order, over RESDU R joined with
// DICNRRESDU D, DICNRESTDOFISCO F and DICNRUNIDDMEDDA U; and a row read by
// it as the list's cells.
QString wasteCellList();
QStringList wasteCellsOf(const platform::Row& row);

}  // namespace waste
