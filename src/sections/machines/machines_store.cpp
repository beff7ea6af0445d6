/*
 * Reads and writes the machines of a declaration's unit, and reads the equipment, measuring units
 * and steps to choose from. Column maps tie table columns to struct members, and the statements'
 * column lists and the values bound to them come from the same maps, which keeps their order in
 * step. Maps and statements are constants built in the order they stand, so a map has to come
 * above the statements that use it. Parameters are bound by position, so a change to a statement
 * has to be matched in the function that runs it.
 */
#include "sections/machines/machines_store.h"

#include "core/row_columns.h"
#include "core/row_values.h"
#include "core/tables/dictionaries.h"
#include "core/tables/units.h"

#include <QHash>

using namespace core::tables;

namespace machines::store {

namespace {

using core::column;

// ---- The rows' columns

const core::RowColumns<Item> kEquipmentItem{
    column(MAQNAEQUPM::DFONTE, &Item::text),
    column(MAQNAEQUPM::CFONTE, &Item::code),
};
// The code column has the same name in DICNRUNIDDMEDDA, from which the unit queries select, as in
// MAQNAEQUPM, so the latter's constant serves here.
const core::RowColumns<Item> kUnitItem{
    column(DICNRUNIDDMEDDA::DUNIDDMEDDA, &Item::text),
    column(MAQNAEQUPM::CUNIDDMEDDA, &Item::code),
};

const core::RowColumns<Step> kStepColumns{
    column(MAQNAEQUPM::NPROCSIDENT, &Step::number),
    column(EMPRSPROCS::DPROCS, &Step::description),
};

// A machine as its list shows it; the step's own number says whether the
// step is still there.
const core::RowColumns<Listed> kListedColumns{
    column(MAQNAEQUPM::CFONTE, &Listed::cfonte),
    column(MAQNAEQUPM::NFONTEIDENT, &Listed::ident),
    column(MAQNAEQUPM::DFONTE, &Listed::description),
    column(MAQNAEQUPM::QFONTE, &Listed::qfonte),
    column(MAQNAEQUPM::QPOTNC, &Listed::qpotnc),
    column(MAQNAEQUPM::CUNIDDMEDDA, &Listed::powerUnit),
    column(core::named("SIGLAPOTNC"), &Listed::powerSymbol),
    column(MAQNAEQUPM::QCAPCD, &Listed::qcapcd),
    column(MAQNAEQUPM::CUNIDDMEDDA1, &Listed::capacityUnit),
    column(core::named("SIGLACAPCD"), &Listed::capacitySymbol),
    column(MAQNAEQUPM::NPROCSIDENT, &Listed::step),
    column(EMPRSPROCS::DPROCS, &Listed::stepDescription),
    {QStringLiteral("ETAPA"), [](const Listed& m) { return QVariant(m.stepFound); },
     [](Listed& m, const QVariant& v) { m.stepFound = !v.isNull(); }},
};

// What both saves write; the description is an include's, or an own
// equipment's whose description changed.
const core::RowColumns<Values> kWritten{
    column(MAQNAEQUPM::QFONTE, &Values::qfonte),
    column(MAQNAEQUPM::QPOTNC, &Values::qpotnc),
    column(MAQNAEQUPM::CUNIDDMEDDA, &Values::powerUnit),
    column(MAQNAEQUPM::QCAPCD, &Values::qcapcd),
    column(MAQNAEQUPM::CUNIDDMEDDA1, &Values::capacityUnit),
    column(MAQNAEQUPM::NPROCSIDENT, &Values::step),
};
// Kept apart from kWritten so that an update can leave DFONTE untouched; the insert joins both.
const core::RowColumns<Values> kDescription{
    column(MAQNAEQUPM::DFONTE, &Values::dfonte),
};

// The units' names and symbols and the step's description come from their dictionaries.
const QHash<QString, QString> kJoined{{"SIGLAPOTNC", "U.CSIGLAUNIDDMEDDA"},
                                      {"SIGLACAPCD", "U1.CSIGLAUNIDDMEDDA"},
                                      {"DPROCS", "P.DPROCS"},
                                      {"ETAPA", "P.NPROCSIDENT"}};
// Both halves of kMachines share the joined columns and differ only in the source of DFONTE:
// D.DFONTE from the dictionary or M.DFONTE from the machine's row.
QHash<QString, QString> joinedWith(const char* description)
{
    QHash<QString, QString> sources = kJoined;
    sources.insert(QStringLiteral("DFONTE"), QString::fromLatin1(description));
    return sources;
}

// ---- Statements

const QString kEquipment = QStringLiteral(R"(
SELECT %1 FROM DICNRFONTE WHERE SFONTE = ?
UNION
SELECT DISTINCT %1 FROM MAQNAEQUPM WHERE CFONTE > ?
ORDER BY 1)").arg(kEquipmentItem.list());

// NUNIDD is not in the condition: the numbering of one equipment code runs through all units of
// the declaration.
const QString kHighestIdent = QStringLiteral(R"(
SELECT MAX(NFONTEIDENT) FROM MAQNAEQUPM
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND CFONTE = ?)");

// Group headings (codes ending in 00) are never offered.
const QString kPowerUnits = QStringLiteral(R"(
SELECT %1 FROM DICNRUNIDDMEDDA
WHERE CUNIDDMEDDA > ? AND CUNIDDMEDDA <= ? AND CUNIDDMEDDA % 100 <> 0 AND CUNIDDMEDDA <> ?
ORDER BY DUNIDDMEDDA)").arg(kUnitItem.list());

const QString kCapacityUnits = QStringLiteral(R"(
SELECT %1 FROM DICNRUNIDDMEDDA
WHERE CUNIDDMEDDA < ? AND CUNIDDMEDDA % 100 <> 0 AND CUNIDDMEDDA NOT IN (?, ?)
ORDER BY DUNIDDMEDDA)").arg(kUnitItem.list());

const QString kUnitSymbol = QStringLiteral(R"(
SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?)");

const QString kSteps = QStringLiteral(R"(
SELECT %1 FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?)").arg(kStepColumns.list());

// Dictionary equipment takes its description from the dictionary, own
// equipment from its row.
const QString kMachines = QStringLiteral(R"(
SELECT %1
FROM MAQNAEQUPM M
JOIN DICNRFONTE D ON D.CFONTE = M.CFONTE
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
LEFT JOIN DICNRUNIDDMEDDA U1 ON U1.CUNIDDMEDDA = M.CUNIDDMEDDA1
LEFT JOIN EMPRSPROCS P ON P.NMUNCP = M.NMUNCP AND P.NSEQNC = M.NSEQNC AND P.AINFRM = M.AINFRM
     AND P.NUNIDD = M.NUNIDD AND P.NPROCSIDENT = M.NPROCSIDENT
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.CFONTE < ?
UNION ALL
SELECT %2
FROM MAQNAEQUPM M
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
LEFT JOIN DICNRUNIDDMEDDA U1 ON U1.CUNIDDMEDDA = M.CUNIDDMEDDA1
LEFT JOIN EMPRSPROCS P ON P.NMUNCP = M.NMUNCP AND P.NSEQNC = M.NSEQNC AND P.AINFRM = M.AINFRM
     AND P.NUNIDD = M.NUNIDD AND P.NPROCSIDENT = M.NPROCSIDENT
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.CFONTE > ?
ORDER BY DFONTE)")
                               .arg(kListedColumns.listFrom("M", joinedWith("D.DFONTE")),
                                    kListedColumns.listFrom("M", joinedWith("M.DFONTE")));

const QString kExists = QStringLiteral(R"(
SELECT COUNT(*) FROM MAQNAEQUPM
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?)");

// The step is part of the match, so a row for the same machine under another step does not count.
const QString kAirSource = QStringLiteral(R"(
SELECT COUNT(*) FROM ARFONTE
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?
  AND NPROCSIDENT = ?)");

// The six key columns come first and ISITCA last, with kWritten and kDescription between; insert()
// has to list its values in the same order.
const QString kInsert = QStringLiteral(R"(
INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, %1, %2, ISITCA)
VALUES (?, ?, ?, ?, ?, ?, %3, %4, ?))")
                              .arg(kWritten.list(), kDescription.list(), kWritten.placeholders(),
                                   kDescription.placeholders());

// CFONTE and NFONTEIDENT appear only in the condition, so an alteration cannot give a machine
// another code or identifier.
const QString kUpdate = QStringLiteral(R"(
UPDATE MAQNAEQUPM SET %1
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?)")
                              .arg(kWritten.assignments());

const QString kUpdateWithDescription = QStringLiteral(R"(
UPDATE MAQNAEQUPM SET %1, %2
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?)")
                                             .arg(kDescription.assignments(), kWritten.assignments());

const QString kDelete = QStringLiteral(R"(
DELETE FROM MAQNAEQUPM
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?)");

template <class R>
QList<R> read(const core::RowColumns<R>& columns, const platform::Rows& rows)
{
    QList<R> out;
    for (const platform::Row& r : rows)
        out.append(columns.read(r));
    return out;
}

// The values follow the order NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, on which the
// exists, air source, insert, update and delete statements rely.
QVariantList machineKey(const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident)
{
    return core::keyParams(key) + QVariantList{unit, cfonte, ident};
}

}  // namespace

// The own equipment comes from the whole MAQNAEQUPM table, whatever the declaration or unit. Rows
// are distinct by text and code together, so one code with two descriptions appears twice.
QList<Item> equipment(platform::Database& db)
{
    return read(kEquipmentItem, db.query(kEquipment, {QStringLiteral("E"), kOwnCodes}));
}

// Takes one more than the highest identifier, so gaps below it are not filled: with 1 and 4 in use
// the next is 5. MAX over no rows is null, which makes the first identifier 1. The number is only
// read here, not reserved.
qint32 nextIdent(platform::Database& db, const DeclarationKey& key, qint64 cfonte)
{
    const QVariant highest = db.scalar(kHighestIdent, core::keyParams(key) + QVariantList{cfonte});
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

// The lower bound is exclusive and the upper inclusive, so codes 3401 to 3499 remain, less
// kNoUnit.
QList<Item> powerUnits(platform::Database& db)
{
    return read(kUnitItem, db.query(kPowerUnits, {3400, 3499, kNoUnit}));
}

QList<Item> capacityUnits(platform::Database& db)
{
    return read(kUnitItem, db.query(kCapacityUnits, {99000, 2201, 7605}));
}

// Returns nullopt when the code has no row, which a caller can tell apart from a unit whose symbol
// is empty.
std::optional<QString> unitSymbol(platform::Database& db, qint64 code)
{
    const std::optional<platform::Row> row = db.first(kUnitSymbol, {code});
    if (!row)
        return std::nullopt;
    return at(row, DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA).toString();
}

QList<Step> steps(platform::Database& db, const DeclarationKey& key, qint32 unit)
{
    return read(kStepColumns, db.query(kSteps, core::keyParams(key) + QVariantList{unit}));
}

// The left joins keep a machine whose unit or step row is not found: the symbol then stays empty,
// and stepFound turns false because ETAPA, the step's own number, comes back null.
QList<Listed> machines(platform::Database& db, const DeclarationKey& key, qint32 unit)
{
    // The two halves of kMachines have the same five placeholders each, so the list is bound
    // twice: one half takes codes below kOwnCodes, the other those above it.
    const QVariantList half = core::keyParams(key) + QVariantList{unit, kOwnCodes};
    QList<Listed> out = read(kListedColumns, db.query(kMachines, half + half));
    // A capacity symbol shows only beside a unit.
    for (Listed& m : out)
        if (m.capacityUnit.toLongLong() <= 0)
            m.capacitySymbol.clear();
    return out;
}

QVariantMap byColumn(const Listed& m)
{
    return kListedColumns.byColumn(m);
}

bool exists(platform::Database& db, const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident)
{
    return db.scalar(kExists, machineKey(key, unit, cfonte, ident)).toInt() > 0;
}

bool usedByAirSource(platform::Database& db, const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident,
                     qint32 step)
{
    return db.scalar(kAirSource, machineKey(key, unit, cfonte, ident) + QVariantList{step}).toInt() > 0;
}

void insert(platform::Database& db, const DeclarationKey& key, qint32 unit, const Values& v)
{
    db.execute(kInsert, machineKey(key, unit, v.cfonte, v.ident) + kWritten.values(v) + kDescription.values(v) +
                            QVariantList{QString()});
}

// The flag selects the statement and its parameters together: when set, DFONTE is bound first,
// then come the kWritten values, and the machine's key for the condition is last.
void update(platform::Database& db, const DeclarationKey& key, qint32 unit, const Values& v, bool description)
{
    QVariantList params;
    if (description)
        params += kDescription.values(v);
    params += kWritten.values(v);
    params += machineKey(key, unit, v.cfonte, v.ident);
    // A count of 0 means that no machine matched the key, which must not pass for a successful
    // save.
    if (db.execute(description ? kUpdateWithDescription : kUpdate, params) == 0)
        platform::noCurrentRecord();
}

void remove(platform::Database& db, const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident)
{
    // Deleting a machine that is already gone is reported in the same way as altering one.
    if (db.execute(kDelete, machineKey(key, unit, cfonte, ident)) == 0)
        platform::noCurrentRecord();
}

}  // namespace machines::store
