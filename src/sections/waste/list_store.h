#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/waste/waste_keys.h"

#include <QList>
#include <QString>
#include <QStringList>

// The waste list's reads and deletions: the wastes of a unit and, for one
// of them, its four kinds of destination rows.
namespace waste::list_store {

struct Unit {
    core::DeclarationKey key;
    qint32 nunidd = 0;
};

// The four destination lists, by the first letter of the code (S, Z, E
// storage; B, M, R, T treatment or disposal) and by the table.
enum class Kind { Armzn, ArmznFora, Disps, DispsFora };

struct WasteRow {
    WasteKey key;
    QStringList cells;  // the seven cells the grid shows
};

struct DestinationRow {
    QString cdestnresdu;
    QStringList cells;    // the grid's cells: 7 inside, 14 outside storage, 15 outside treatment
    QString nmuncpresdu;  // outside: the receiver's municipality code as its cell shows it
};

// By the type's short name, then the identification number.
QList<WasteRow> wastes(platform::Database& db, const Unit& unit);
// In code order.
QList<DestinationRow> destinations(platform::Database& db, const Unit& unit, const WasteKey& waste, Kind kind);

// The waste with all its destination rows inside and outside.
void removeWaste(platform::Database& db, const Unit& unit, const WasteKey& waste);
// One destination row, by its seven key columns.
void removeDestination(platform::Database& db, const Unit& unit, const WasteKey& waste, bool outside,
                       const QString& cdestnresdu);

}  // namespace waste::list_store
