/*
 * Builds and runs the SQL for the destination lists and for reading, counting, inserting and
 * updating one destination row of a waste. The column sets kEntry and kColumns supply both the
 * column names and the values of the statements, so the two sides keep one order. Each row
 * statement takes its key from wasteKey followed by the destination code. Parameters are bound by
 * position, so a change to a statement's placeholders needs the same change in the method that
 * runs it.
 */
#include "sections/waste/destination_store.h"

#include "core/row_columns.h"
#include "core/tables/dictionaries.h"
#include "core/tables/waste.h"

using namespace core::tables;

namespace waste::destination_store {

namespace {

// Writes the select list and reads the rows back. It must stay defined above the SQL strings,
// which are built from it when the program starts, in the order they stand here.
const core::RowColumns<Entry> kEntry{
    core::column(RESDUDESTN::CDESTNRESDU, &Entry::code),
    core::column(DICNRDESTNRESDU::DDESTNRESDU, &Entry::name),
};

// The row's columns after its key and code.
const core::RowColumns<Values> kColumns{
    core::column(RESDUDESTN::QUTMN, &Values::qutmn),
    core::column(RESDUDESTN::QUTME, &Values::qutme),
    core::column(RESDUDESTN::QRESDU, &Values::qresdu),
    core::column(RESDUDESTN::CUNIDDMEDDA, &Values::cuniddmedda),
};

// Sorts by the text after the code, then by the code. For "S01 Tambor", substr counts from 1, so "
// Tambor" is compared first and "S01" decides between equals.
const QString kStorage = QStringLiteral(R"(
SELECT %1 FROM DICNRDESTNRESDU
 WHERE CDESTNRESDU LIKE ? OR CDESTNRESDU LIKE ? OR CDESTNRESDU LIKE ?
 ORDER BY substr(DDESTNRESDU, 4, 50), substr(DDESTNRESDU, 1, 3)
)").arg(kEntry.list());

// One placeholder for each of the four prefixes disposalList binds.
const QString kDisposal = QStringLiteral(R"(
SELECT %1 FROM DICNRDESTNRESDU
 WHERE CDESTNRESDU LIKE ? OR CDESTNRESDU LIKE ? OR CDESTNRESDU LIKE ? OR CDESTNRESDU LIKE ?
 ORDER BY DDESTNRESDU
)").arg(kEntry.list());

// A row without a quantity reads 0, and one without a unit tonnes (bound first).
constexpr const char* kRead = R"(
SELECT R.CDESTNRESDU, D.DDESTNRESDU, R.QUTMN, R.QUTME, coalesce(R.QRESDU, 0) AS QRESDU,
       coalesce(R.CUNIDDMEDDA, ?) AS CUNIDDMEDDA
  FROM RESDUDESTN R
  LEFT JOIN DICNRDESTNRESDU D ON D.CDESTNRESDU = R.CDESTNRESDU
 WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ? AND R.CRESDU = ? AND R.NRESDUIDENT = ?
   AND R.CDESTNRESDU = ?
)";

// An aggregate without grouping returns one row even when nothing matches, so exists has a number
// to read.
constexpr const char* kCount = R"(
SELECT count(*) FROM RESDUDESTN
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
   AND CDESTNRESDU = ?
)";

// The seven key values come first and the kColumns values after them.
const QString kInsert = QStringLiteral(R"(
INSERT INTO RESDUDESTN (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, %1)
VALUES (?, ?, ?, ?, ?, ?, ?, %2)
)").arg(kColumns.list(), kColumns.placeholders());

// The SET placeholders precede the key, so alter binds the values first, the reverse of include.
const QString kAlter = QStringLiteral(R"(
UPDATE RESDUDESTN SET %1
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
   AND CDESTNRESDU = ?
)").arg(kColumns.assignments());

// Gives the values for NMUNCP to NRESDUIDENT in the order the statements name them.
QVariantList wasteKey(const core::DeclarationKey& key, qint32 unit, const WasteKey& waste)
{
    return core::keyParams(key) + QVariantList{unit, waste.cresdu, waste.nresduident};
}

QList<Entry> entries(platform::Database& db, const QString& sql, const QVariantList& params)
{
    QList<Entry> list;
    for (const platform::Row& r : db.query(sql, params)) {
        Entry e = kEntry.read(r);
        // Drops padding round the code; the name stays as stored.
        e.code = e.code.trimmed();
        list.append(e);
    }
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

std::optional<platform::Row> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                  const WasteKey& waste, const QString& cdestnresdu)
{
    // The unit goes first because its placeholder stands in the select list, ahead of the WHERE.
    return db.first(kRead, QVariantList{kUnitTonnes} + wasteKey(key, unit, waste) + QVariantList{cdestnresdu});
}

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const QString& cdestnresdu)
{
    return db.scalar(kCount, wasteKey(key, unit, waste) + QVariantList{cdestnresdu}).toInt() != 0;
}

void include(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
             const Values& row)
{
    db.execute(kInsert, wasteKey(key, unit, waste) + QVariantList{row.cdestnresdu} + kColumns.values(row));
}

// The destination code is part of the WHERE and not of the SET, so this cannot move a row to
// another code.
void alter(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
           const Values& row)
{
    const int changed =
        db.execute(kAlter, kColumns.values(row) + wasteKey(key, unit, waste) + QVariantList{row.cdestnresdu});
    if (changed == 0)
        platform::noCurrentRecord();
}

}  // namespace waste::destination_store
