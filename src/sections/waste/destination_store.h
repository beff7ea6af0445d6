#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/waste/waste_keys.h"

#include <QList>
#include <QString>

#include <optional>

// The destinations of a waste inside the establishment (RESDUDESTN) and the
// destination dictionary as the destination screens offer it.
namespace waste::destination_store {

// The unit every destination quantity is stored in (tonnes).
inline constexpr qint32 kUnitTonnes = 2103;

struct Entry {
    QString code;
    QString name;
};

// Storage codes (S, Z, E), by the description past its three-letter code,
// then by that code.
QList<Entry> storageList(platform::Database& db);
// Treatment or disposal codes (B, M, R, T), by the whole description.
QList<Entry> disposalList(platform::Database& db);

// The destination row by its seven key columns, as the screens load it:
// CDESTNRESDU, the dictionary's DDESTNRESDU (Null when it lacks the code),
// QUTMN, QUTME, QRESDU (0 when none) and CUNIDDMEDDA (tonnes when none);
// none when the row is not there.
std::optional<platform::Row> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                  const WasteKey& waste, const QString& cdestnresdu);

// Whether the waste already has the code in this table.
bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const QString& cdestnresdu);

struct Values {
    QString cdestnresdu;
    qint64 qutmn = 0;
    qint64 qutme = 0;
    double qresdu = 0;
    qint32 cuniddmedda = kUnitTonnes;
};
void include(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
             const Values& row);
// Rewrites position, quantity and unit of the row; no row raises "no current
// record".
void alter(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
           const Values& row);

}  // namespace waste::destination_store
