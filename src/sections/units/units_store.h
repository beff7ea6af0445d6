#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QList>
#include <QString>

// The production units of a declaration (EMPRSUNIDD) and the deletion of a
// unit with every row that hangs on it.
namespace units::store {

struct Unit {
    qint32 nunidd = 0;
    QString dunidd;
    QString iunidd;  // "U" utilities, "P" productive
};

// The declaration's units in ascending number.
QList<Unit> units(platform::Database& db, const core::DeclarationKey& declaration);

// Whether the declaration already has a unit with that number.
bool exists(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd);

void insert(platform::Database& db, const core::DeclarationKey& declaration, const Unit& unit);
// Rewrites description and type; the number never changes. A unit that is
// no longer there fails the save.
void update(platform::Database& db, const core::DeclarationKey& declaration, const Unit& unit);

// Whether raw materials or products, machines or process steps hang on the unit.
bool hasDependents(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd);

// Every row of the unit in the per-unit tables, then the unit itself. The
// sanitary effluent's rows, its monitoring point and the point's parameters
// stay, wherever they hang. Runs inside the caller's transaction; a unit
// that is no longer there fails it.
void remove(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd);

// The tables the deletion empties for a unit, in the order it does.
QStringList removedTables();

}  // namespace units::store
