#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/waste/waste_keys.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The outside receivers of a waste (RESDUDESTNFORA) and what their screens read.
namespace waste::outside_store {

struct Entry {
    QString code;
    QString name;
};

// A municipality (in-state) or a state (other states) of MUNCP.
struct Place {
    qint32 nmuncp = 0;
    QString dmuncp;
    QString dresmdmuncp;
};

// A row as its screens write it; null values stand for Null.
struct OutsideRow {
    QString cdestnresdu;
    QVariant qresdu;       // double
    QVariant qutmn, qutme;
    QString drazaosocil;
    QString dlogrd;
    QString nlogrd;        // empty text, never Null
    QVariant nmuncpresdu;
    QVariant dmuncpresdu;  // Null in-state
    QVariant ccep;         // Null without a digit
    QVariant ccnpj;        // Null without a CNPJ
    QVariant idocmn;       // 2 for treatment or disposal, else Null
    QVariant ndocmn;
};

// Storage codes (S, Z, E) or treatment and disposal codes (B, T, M, R), in
// the order their pick list shows them.
QList<Entry> destinations(platform::Database& db, bool storage);
// In-state municipalities (code 100 and above) or the states (below 98), by name.
QList<Place> places(platform::Database& db, bool inState);

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const QString& cdestnresdu);
// The stored row with what its screens join to it: the destination's
// DDESTNRESDU, the place's DMUNCP and DRESMDMUNCP.
std::optional<platform::Row> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                  const WasteKey& waste, const QString& cdestnresdu);

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const OutsideRow& row);
// Rewrites every column but the key, the unit of measure and IDOCMN; NDOCMN
// only when rewriteDocument. No row: noCurrentRecord.
void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const OutsideRow& row, bool rewriteDocument);

// Whether the postal code as shown ("#####-###") lies in the municipality:
// "" when one of its prefixes (five digits, four and "*", three and "**")
// is a CEP row of the municipality, else "Cep Inválido".
QString consscep(platform::Database& db, const QString& cep, qint32 nmuncp);

}  // namespace waste::outside_store
