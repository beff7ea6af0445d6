#include "sections/waste/destination_store.h"

namespace waste::destination_store {

namespace {

constexpr const char* kStorage = R"(
SELECT CDESTNRESDU, DDESTNRESDU FROM DICNRDESTNRESDU
 WHERE CDESTNRESDU LIKE ? OR CDESTNRESDU LIKE ? OR CDESTNRESDU LIKE ?
 ORDER BY substr(DDESTNRESDU, 4, 50), substr(DDESTNRESDU, 1, 3)
)";

constexpr const char* kDisposal = R"(
SELECT CDESTNRESDU, DDESTNRESDU FROM DICNRDESTNRESDU
 WHERE CDESTNRESDU LIKE ? OR CDESTNRESDU LIKE ? OR CDESTNRESDU LIKE ? OR CDESTNRESDU LIKE ?
 ORDER BY DDESTNRESDU
)";

constexpr const char* kRead = R"(
SELECT R.CDESTNRESDU, D.DDESTNRESDU, R.QUTMN, R.QUTME, R.QRESDU, R.CUNIDDMEDDA
  FROM RESDUDESTN R
  LEFT JOIN DICNRDESTNRESDU D ON D.CDESTNRESDU = R.CDESTNRESDU
 WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ? AND R.CRESDU = ? AND R.NRESDUIDENT = ?
   AND R.CDESTNRESDU = ?
)";

constexpr const char* kCount = R"(
SELECT count(*) FROM RESDUDESTN
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
   AND CDESTNRESDU = ?
)";

constexpr const char* kInsert = R"(
INSERT INTO RESDUDESTN (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, QUTMN, QUTME, QRESDU,
                        CUNIDDMEDDA)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* kAlter = R"(
UPDATE RESDUDESTN SET QUTMN = ?, QUTME = ?, QRESDU = ?, CUNIDDMEDDA = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
   AND CDESTNRESDU = ?
)";

QVariantList wasteKey(const core::DeclarationKey& key, qint32 unit, const WasteKey& waste)
{
    return core::keyParams(key) + QVariantList{unit, waste.cresdu, waste.nresduident};
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QList<Entry> entries(platform::Database& db, const char* sql, const QVariantList& params)
{
    QList<Entry> list;
    for (const platform::Row& r : db.query(sql, params))
        list.append({text(r.value(0)).trimmed(), text(r.value(1))});
    return list;
}

}  // namespace

QList<Entry> storageList(platform::Database& db)
{
    return entries(db, kStorage, {QStringLiteral("S%"), QStringLiteral("Z%"), QStringLiteral("E%")});
}

QList<Entry> disposalList(platform::Database& db)
{
    return entries(db, kDisposal,
                   {QStringLiteral("B%"), QStringLiteral("T%"), QStringLiteral("M%"), QStringLiteral("R%")});
}

std::optional<Destination> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                const WasteKey& waste, const QString& cdestnresdu)
{
    const auto row = db.first(kRead, wasteKey(key, unit, waste) + QVariantList{cdestnresdu});
    if (!row)
        return std::nullopt;
    Destination d;
    d.cdestnresdu = text(row->value(0)).trimmed();
    d.ddestnresdu = text(row->value(1));
    d.qutmn = text(row->value(2));
    d.qutme = text(row->value(3));
    d.qresdu = row->value(4).toDouble();
    d.cuniddmedda = row->value(5).isNull() ? kUnitTonnes : row->value(5).toInt();
    return d;
}

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const QString& cdestnresdu)
{
    return db.scalar(kCount, wasteKey(key, unit, waste) + QVariantList{cdestnresdu}).toInt() != 0;
}

void include(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
             const Values& row)
{
    db.execute(kInsert, wasteKey(key, unit, waste) +
                            QVariantList{row.cdestnresdu, row.qutmn, row.qutme, row.qresdu, row.cuniddmedda});
}

void alter(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
           const Values& row)
{
    const int changed = db.execute(kAlter, QVariantList{row.qutmn, row.qutme, row.qresdu, row.cuniddmedda} +
                                               wasteKey(key, unit, waste) + QVariantList{row.cdestnresdu});
    if (changed == 0)
        platform::noCurrentRecord();
}

}  // namespace waste::destination_store
