/*
 * Builds and runs the SQL for the outside receivers of a waste and for the lists a user picks them
 * from. Column sets tie table columns to struct fields, and one set supplies the select list, the
 * assignments, the placeholders and the bound values, which keeps names and values in the same
 * order. Parameters are positional, so every parameter list must follow the order of the question
 * marks in its statement. None of the functions here opens a transaction itself.
 */
#include "sections/waste/outside_store.h"

#include "core/row_columns.h"
#include "core/tables/dictionaries.h"
#include "core/tables/reference.h"
#include "core/tables/waste.h"

using namespace core::tables;

namespace waste::outside_store {

namespace {

// The code column is declared through RESDUDESTNFORA but selected from DICNRDESTNRESDU. This works
// because list() gives bare column names and both tables have a CDESTNRESDU.
const core::RowColumns<Entry> kEntry{
    core::column(RESDUDESTNFORA::CDESTNRESDU, &Entry::code),
    core::column(DICNRDESTNRESDU::DDESTNRESDU, &Entry::name),
};

const core::RowColumns<Place> kPlace{
    core::column(RESDUDESTNFORA::NMUNCP, &Place::nmuncp),
    core::column(MUNCP::DMUNCP, &Place::dmuncp),
    core::column(MUNCP::DRESMDMUNCP, &Place::dresmdmuncp),
};

// What an alteration rewrites; the tables the read joins have none of these
// columns.
const core::RowColumns<OutsideRow> kRewritten{
    core::column(RESDUDESTNFORA::QUTMN, &OutsideRow::qutmn),
    core::column(RESDUDESTNFORA::QUTME, &OutsideRow::qutme),
    core::column(RESDUDESTNFORA::QRESDU, &OutsideRow::qresdu),
    core::column(RESDUDESTNFORA::DRAZAOSOCIL, &OutsideRow::drazaosocil),
    core::column(RESDUDESTNFORA::DLOGRD, &OutsideRow::dlogrd),
    core::column(RESDUDESTNFORA::NLOGRD, &OutsideRow::nlogrd),
    core::column(RESDUDESTNFORA::NMUNCPRESDU, &OutsideRow::nmuncpresdu),
    core::column(RESDUDESTNFORA::DMUNCPRESDU, &OutsideRow::dmuncpresdu),
    core::column(RESDUDESTNFORA::CCEP, &OutsideRow::ccep),
    core::column(RESDUDESTNFORA::CCNPJ, &OutsideRow::ccnpj),
};
// The receiver's licence number, rewritten by the treatment or disposal screen only.
const core::RowColumns<OutsideRow> kLicence{core::column(RESDUDESTNFORA::NDOCMN, &OutsideRow::ndocmn)};
// The kind of the licence, written with the row only.
const core::RowColumns<OutsideRow> kLicenceKind{core::column(RESDUDESTNFORA::IDOCMN, &OutsideRow::idocmn)};

// Namespace constants are initialised from top to bottom, so the column sets must stay above the
// statements built from them. This list sorts by the name from its fourth character on, then by
// the first three: "S02 Drum" sorts by " Drum" first and by "S02" second.
const QString kStorageList = QStringLiteral(R"(
SELECT %1 FROM DICNRDESTNRESDU
 WHERE substr(CDESTNRESDU, 1, 1) IN (?, ?, ?)
 ORDER BY substr(DDESTNRESDU, 4, 50), substr(DDESTNRESDU, 1, 3)
)").arg(kEntry.list());

const QString kDisposalList = QStringLiteral(R"(
SELECT %1 FROM DICNRDESTNRESDU
 WHERE substr(CDESTNRESDU, 1, 1) IN (?, ?, ?, ?)
 ORDER BY DDESTNRESDU
)").arg(kEntry.list());

const QString kInStatePlaces = QStringLiteral(R"(
SELECT %1 FROM MUNCP WHERE NMUNCP >= ? ORDER BY DMUNCP
)").arg(kPlace.list());

const QString kOtherStates = QStringLiteral(R"(
SELECT %1 FROM MUNCP WHERE NMUNCP < ? ORDER BY DMUNCP
)").arg(kPlace.list());

// The order of these conditions is the order of rowKey(): three declaration values, then unit,
// waste code, waste id. and destination code.
constexpr const char* kKey = R"(
 NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ? AND CDESTNRESDU = ?
)";

// Ends without a space because kKey, appended to it, begins with a line break.
constexpr const char* kCount = "SELECT count(*) FROM RESDUDESTNFORA WHERE";

// The joins are inner: a receiver whose destination or municipality has no matching row, or whose
// NMUNCPRESDU is null, is not returned, although exists() still counts it. CDESTNRESDU needs its F
// prefix because D has that column too.
const QString kRead = QStringLiteral(R"(
SELECT F.CDESTNRESDU, %1, %2, D.DDESTNRESDU, M.DMUNCP, M.DRESMDMUNCP
  FROM RESDUDESTNFORA F
  JOIN DICNRDESTNRESDU D ON D.CDESTNRESDU = F.CDESTNRESDU
  JOIN MUNCP M ON M.NMUNCP = F.NMUNCPRESDU
 WHERE F.NMUNCP = ? AND F.NSEQNC = ? AND F.AINFRM = ? AND F.NUNIDD = ? AND F.CRESDU = ? AND F.NRESDUIDENT = ?
   AND F.CDESTNRESDU = ?
)").arg(kRewritten.list(), kLicence.list());

// Binds 20 values: 7 for the key, 1 for the unit of measure, 10 from kRewritten and 1 each from
// kLicence and kLicenceKind. ISITCA is a literal NULL and takes no parameter.
const QString kInsert = QStringLiteral(R"(
INSERT INTO RESDUDESTNFORA (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, CUNIDDMEDDA,
                            %1, %2, %3, ISITCA)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, %4, %5, %6, NULL)
)").arg(kRewritten.list(), kLicence.list(), kLicenceKind.list(), kRewritten.placeholders(),
         kLicence.placeholders(), kLicenceKind.placeholders());

const QString kUpdate = QStringLiteral(R"(
UPDATE RESDUDESTNFORA SET %1
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
   AND CDESTNRESDU = ?
)").arg(kRewritten.assignments());

const QString kUpdateWithDocument = QStringLiteral(R"(
UPDATE RESDUDESTNFORA SET %1, %2
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
   AND CDESTNRESDU = ?
)").arg(kRewritten.assignments(), kLicence.assignments());

constexpr const char* kCep = R"(
SELECT NREGNL FROM CEP WHERE NMUNCP = ? AND CCEP IN (?, ?, ?)
)";

constexpr qint32 kTonne = 2103;

QVariantList rowKey(const core::DeclarationKey& key, qint32 unit, const WasteKey& waste, const QString& code)
{
    return core::keyParams(key) + QVariantList{unit, waste.cresdu, waste.nresduident, code};
}

}  // namespace

QList<Entry> destinations(platform::Database& db, bool storage)
{
    // Each list of letters must have as many entries as its statement has question marks, three
    // for storage and four for disposal.
    const platform::Rows rows = storage ? db.query(kStorageList, {"S", "Z", "E"})
                                        : db.query(kDisposalList, {"B", "T", "M", "R"});
    QList<Entry> entries;
    for (const platform::Row& r : rows)
        entries.append(kEntry.read(r));
    return entries;
}

QList<Place> places(platform::Database& db, bool inState)
{
    // Codes 98 and 99 fall between the two limits and appear in neither list.
    const platform::Rows rows = inState ? db.query(kInStatePlaces, {100}) : db.query(kOtherStates, {98});
    QList<Place> list;
    for (const platform::Row& r : rows)
        list.append(kPlace.read(r));
    return list;
}

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const QString& cdestnresdu)
{
    return db.scalar(QString::fromUtf8(kCount) + QString::fromUtf8(kKey), rowKey(key, unit, waste, cdestnresdu))
               .toInt() > 0;
}

std::optional<platform::Row> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                  const WasteKey& waste, const QString& cdestnresdu)
{
    return db.first(kRead, rowKey(key, unit, waste, cdestnresdu));
}

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const OutsideRow& row)
{
    db.execute(kInsert, rowKey(key, unit, waste, row.cdestnresdu) + QVariantList{kTonne} + kRewritten.values(row) +
                            kLicence.values(row) + kLicenceKind.values(row));
}

void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const OutsideRow& row, bool rewriteDocument)
{
    // The SET values come first and the key last, as in the statement: 10 + 7 values, or 10 + 1 +
    // 7 with the licence. The destination code is part of the key, so an update finds its row by
    // it and cannot change it.
    QVariantList values = kRewritten.values(row);
    if (rewriteDocument)
        values << kLicence.values(row);
    const int changed = db.execute(rewriteDocument ? kUpdateWithDocument : kUpdate,
                                   values + rowKey(key, unit, waste, row.cdestnresdu));
    if (changed == 0)
        platform::noCurrentRecord();
}

QString consscep(platform::Database& db, const QString& cep, qint32 nmuncp)
{
    // For "12345-678" the prefixes are "12345", "1234*" and "123**". The stars are ordinary
    // characters compared through IN, not wildcards, so they match only CEP rows stored with
    // stars.
    const QVariantList params{nmuncp, cep.left(5), cep.left(4) + QStringLiteral("*"),
                              cep.left(3) + QStringLiteral("**")};
    return db.first(kCep, params) ? QString() : QStringLiteral("Cep Inválido");
}

}  // namespace waste::outside_store
