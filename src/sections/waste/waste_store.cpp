/*
 * Runs the SQL for the wastes of a unit and the two dictionaries behind their editor. Column lists
 * pair database columns with struct members, and the statements take their names, placeholders and
 * assignments from those lists, so the text of a statement and the values bound to it follow one
 * order. Statements on a single waste also bind the six key values from wasteKey, before or after
 * the columns as their text demands. Nothing is kept between calls: the state is in the database
 * passed in.
 */
#include "sections/waste/waste_store.h"

#include "core/row_columns.h"
#include "core/row_values.h"
#include "core/tables/dictionaries.h"
#include "core/tables/waste.h"

using namespace core::tables;

namespace waste::waste_store {

namespace {

// The waste dictionary and the physical states, each entry a code and a name.
const core::RowColumns<Entry> kWasteEntry{
    core::column(RESDU::CRESDU, &Entry::code),
    core::column(DICNRRESDU::DRESDU, &Entry::name),
};
// The code column comes from the RESDU constants although the query reads DICNRESTDOFISCO. This
// holds because both tables name the column alike; kWasteEntry does the same with CRESDU.
const core::RowColumns<Entry> kStateEntry{
    core::column(RESDU::CESTDOFISCO, &Entry::code),
    core::column(DICNRESTDOFISCO::DESTDOFISCORESMD, &Entry::name),
};

// What the editor writes, after the waste's key; the dictionary the read
// joins has none of these columns.
const core::RowColumns<Values> kColumns{
    core::column(RESDU::QRESDU, &Values::qresdu),
    core::column(RESDU::ICLASSRESDU, &Values::iclassresdu),
    core::column(RESDU::CESTDOFISCO, &Values::cestdofisco),
};

const core::RowColumns<Complement> kComplement{
    core::column(RESDU::CIO, &Complement::cio),
    core::column(RESDU::KRESDUORIGN, &Complement::kresduorign),
    core::column(RESDU::KCOMPS, &Complement::kcomps),
    core::column(RESDU::KMETDO, &Complement::kmetdo),
    core::column(RESDU::KASPCT, &Complement::kaspct),
};

// Has to stay below kWasteEntry: constants of one file are initialised in the order they are
// written, and list() is called while this one is built. The same goes for the other statements
// made from a column list.
const QString kOffered = QStringLiteral(R"(
SELECT %1 FROM DICNRRESDU
 WHERE IMATRLRESDU IS NOT NULL AND CRESDU <> ?
 ORDER BY DRESDU
)").arg(kWasteEntry.list());

// The ESCAPE character must be the one likePattern puts before literal % and _ signs. Inside the
// raw string the backslash stands for itself.
const QString kSearch = QStringLiteral(R"(
SELECT %1 FROM DICNRRESDU
 WHERE IMATRLRESDU IS NOT NULL AND DRESDU LIKE ? ESCAPE '\'
 ORDER BY DRESDU
)").arg(kWasteEntry.list());

const QString kStates = QStringLiteral(R"(
SELECT %1 FROM DICNRESTDOFISCO
 WHERE CESTDOFISCO <> ?
 ORDER BY DESTDOFISCORESMD
)").arg(kStateEntry.list());

// NUNIDD is left out of the condition on purpose of the numbering: a code is numbered through all
// units of the declaration.
constexpr const char* kMaxIdent = R"(
SELECT max(NRESDUIDENT) FROM RESDU
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND CRESDU = ?
)";

const QString kRead = QStringLiteral(R"(
SELECT R.CRESDU, R.NRESDUIDENT, D.DRESDU, %1
  FROM RESDU R
  LEFT JOIN DICNRRESDU D ON D.CRESDU = R.CRESDU
 WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ? AND R.CRESDU = ? AND R.NRESDUIDENT = ?
)").arg(kColumns.list());

// The key's six values come first, then the editor's columns, then the unit of measure; include
// binds them in just this order.
const QString kInsert = QStringLiteral(R"(
INSERT INTO RESDU (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, %1, CUNIDDMEDDA)
VALUES (?, ?, ?, ?, ?, ?, %2, ?)
)").arg(kColumns.list(), kColumns.placeholders());

// The assignments precede the condition, so the new values are bound before the key, the reverse
// of kInsert.
const QString kAlter = QStringLiteral(R"(
UPDATE RESDU SET %1
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
)").arg(kColumns.assignments());

// The first letter is tested on the code as stored, while the dictionary lookup trims it: "R01 "
// counts as known when the dictionary has "R01".
constexpr const char* kUnknownDisposals = R"(
SELECT D.CDESTNRESDU FROM RESDUDESTN D
 WHERE D.NMUNCP = ? AND D.NSEQNC = ? AND D.AINFRM = ? AND D.NUNIDD = ? AND D.CRESDU = ? AND D.NRESDUIDENT = ?
   AND substr(D.CDESTNRESDU, 1, 1) IN ('B', 'M', 'R', 'T')
   AND D.CUNIDDMEDDA IN (SELECT CUNIDDMEDDA FROM DICNRUNIDDMEDDA)
   AND NOT EXISTS (SELECT 1 FROM DICNRDESTNRESDU X WHERE X.CDESTNRESDU = trim(D.CDESTNRESDU))
 ORDER BY D.CDESTNRESDU
)";

const QString kReadComplement = QStringLiteral(R"(
SELECT %1 FROM RESDU
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
)").arg(kComplement.list());

const QString kWriteComplement = QStringLiteral(R"(
UPDATE RESDU SET %1
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
)").arg(kComplement.assignments());

// Every waste row is kept in tonnes per year.
constexpr qint32 kTonnesPerYear = 2103;

// The order is municipality-to-identification as the WHERE clauses and kInsert list it: the three
// declaration values, then NUNIDD, CRESDU and NRESDUIDENT. The placeholders are positional, so a
// change here must be made in every statement that uses it.
QVariantList wasteKey(const core::DeclarationKey& key, qint32 unit, const WasteKey& waste)
{
    return core::keyParams(key) + QVariantList{unit, waste.cresdu, waste.nresduident};
}

QList<Entry> entries(const core::RowColumns<Entry>& columns, const platform::Rows& rows)
{
    QList<Entry> out;
    for (const platform::Row& r : rows)
        out.append(columns.read(r));
    return out;
}

}  // namespace

QList<Entry> offered(platform::Database& db)
{
    return entries(kWasteEntry, db.query(kOffered, {QStringLiteral("A199")}));
}

QList<Entry> search(platform::Database& db, const QString& keyword)
{
    return entries(kWasteEntry, db.query(kSearch, {u'%' + platform::Database::likePattern(keyword) + u'%'}));
}

QList<Entry> states(platform::Database& db)
{
    return entries(kStateEntry, db.query(kStates, {QStringLiteral("G ")}));
}

// Takes the highest number plus one, so gaps are not filled: 1 and 4 give 5. With no row yet max()
// is Null and the first number is 1. Nothing is reserved, so a second call before the insert
// returns the same number.
qint32 nextIdent(platform::Database& db, const core::DeclarationKey& key, const QString& cresdu)
{
    const QVariant max = db.scalar(kMaxIdent, core::keyParams(key) + QVariantList{cresdu});
    return max.isNull() ? 1 : max.toInt() + 1;
}

std::optional<platform::Row> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                  const WasteKey& waste)
{
    return db.first(kRead, wasteKey(key, unit, waste));
}

void include(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
             const Values& v)
{
    db.execute(kInsert, wasteKey(key, unit, waste) + kColumns.values(v) + QVariantList{kTonnesPerYear});
}

void alter(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
           const Values& v)
{
    if (db.execute(kAlter, kColumns.values(v) + wasteKey(key, unit, waste)) == 0)
        platform::noCurrentRecord();
}

// The codes are returned as stored, without the trimming used for the lookup.
QStringList unknownDisposals(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                             const WasteKey& waste)
{
    QStringList out;
    for (const platform::Row& r : db.query(kUnknownDisposals, wasteKey(key, unit, waste)))
        out.append(at(r, RESDUDESTN::CDESTNRESDU).toString());
    return out;
}

std::optional<platform::Row> readComplement(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                            const WasteKey& waste)
{
    return db.first(kReadComplement, wasteKey(key, unit, waste));
}

void writeComplement(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
                     const Complement& complement)
{
    if (db.execute(kWriteComplement, kComplement.values(complement) + wasteKey(key, unit, waste)) == 0)
        platform::noCurrentRecord();
}

}  // namespace waste::waste_store
