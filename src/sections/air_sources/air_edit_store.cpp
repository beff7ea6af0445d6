/*
 * Builds and runs the SQL for the steps (AR) and sources (ARFONTE) of a production unit, and lists
 * the machines and chimneys a source can take. Column maps tie table columns to struct members;
 * one map gives a statement its column list, supplies the values to bind and reads the row back,
 * so the three stay in step. The statements are constants built from those maps, so the maps must
 * stay above them. Inserts bind the key first, updates bind it last. Nothing is kept between
 * calls, and the inserts make no duplicate look-up themselves: a caller has to ask stepExists or
 * sourceExists first.
 */
#include "sections/air_sources/air_edit_store.h"

#include "core/row_values.h"
#include "sections/air_sources/air_store_binds.h"
#include "sections/chimney_pollutants/chimney_pollutants_store.h"
#include "core/tables/air_sources.h"
#include "core/tables/dictionaries.h"
#include "core/tables/units.h"

using namespace core::tables;

// The steps and the sources; the levels below are in air_item_store.cpp.
namespace air_sources::edit_store {

namespace {

using core::column;
using namespace binds;

// ---- The rows' columns

const core::RowColumns<Step> kStepColumns{
    column(ARFONTE::NPROCSIDENT, &Step::nprocsident),
    column(ARFONTE::NPROCS, &Step::nprocs),
    column(EMPRSPROCS::DPROCS, &Step::dprocs),
};

// One map reads the rows of every machine statement. Where a column comes from another table or is
// not wanted, listFrom swaps its expression by name, and the row still has the column that read
// expects.
const core::RowColumns<Machine> kMachineColumns{
    column(ARFONTE::CFONTE, &Machine::cfonte),
    column(ARFONTE::NFONTEIDENT, &Machine::nfonteident),
    column(MAQNAEQUPM::DFONTE, &Machine::description),
    column(MAQNAEQUPM::QFONTE, &Machine::quantity),
    column(MAQNAEQUPM::QCAPCD, &Machine::capacity),
    column(DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA, &Machine::unitSymbol),
};

// The source's own columns; its machine is read with the machine's.
const core::RowColumns<SourceRow> kSourceColumns{
    column(ARFONTE::QHORADIA, &SourceRow::hoursPerDay),
    column(ARFONTE::QDIAANO, &SourceRow::daysPerYear),
    column(ARFONTE::NCHAMNIDENT, &SourceRow::chimney),
};
// The same three columns as kSourceColumns, but over plain numbers: a save has no Null to write
// here, and a source without chimney goes in as 999.
const core::RowColumns<SourceValues> kSourceWritten{
    column(ARFONTE::QHORADIA, &SourceValues::hoursPerDay),
    column(ARFONTE::QDIAANO, &SourceValues::daysPerYear),
    column(ARFONTE::NCHAMNIDENT, &SourceValues::chimney),
};

// The machine's name from the dictionary; the list of a step's machines shows no unit.
const QHash<QString, QString> kDictionaryMachine{{"DFONTE", "D.DFONTE"}, {"CSIGLAUNIDDMEDDA", "U.CSIGLAUNIDDMEDDA"}};
// The step's machine list joins no unit table, so the symbol is a literal NULL. It still has to be
// listed, because both halves of the UNION need the same columns in the same order.
const QHash<QString, QString> kNoUnit{{"CSIGLAUNIDDMEDDA", "NULL"}};
const QHash<QString, QString> kDictionaryNoUnit{{"DFONTE", "D.DFONTE"}, {"CSIGLAUNIDDMEDDA", "NULL"}};

// ---- Steps
const QString kUnitSteps = QStringLiteral(R"(
SELECT %1 FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?
ORDER BY NPROCSIDENT)").arg(kStepColumns.list());

const QString kStepExists = QStringLiteral(R"(
SELECT 1 FROM AR
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)");

const QString kInsertStep = QStringLiteral(R"(
INSERT INTO AR (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS)
VALUES (?, ?, ?, ?, ?, ?))");

// The register row of the step's own number, so that the text is the one
// the step choice lists even when two steps share a process code.
const QString kStepRow = QStringLiteral(R"(
SELECT %1
FROM AR
JOIN EMPRSPROCS P ON P.NMUNCP = AR.NMUNCP AND P.NSEQNC = AR.NSEQNC AND P.AINFRM = AR.AINFRM
     AND P.NUNIDD = AR.NUNIDD AND P.NPROCSIDENT = AR.NPROCSIDENT
WHERE AR.NMUNCP = ? AND AR.NSEQNC = ? AND AR.AINFRM = ? AND AR.NUNIDD = ?
  AND AR.NPROCSIDENT = ? AND AR.NPROCS = ?)").arg(kStepColumns.listFrom("AR", {{"DPROCS", "P.DPROCS"}}));

// ---- Sources
const QString kStepMachines = QStringLiteral(R"(
SELECT %1 FROM MAQNAEQUPM M
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.NPROCSIDENT = ?
  AND M.CFONTE > ?
UNION
SELECT %2 FROM MAQNAEQUPM M
JOIN DICNRFONTE D ON D.CFONTE = M.CFONTE
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.NPROCSIDENT = ?
  AND M.CFONTE < ?
ORDER BY DFONTE, NFONTEIDENT)")
                                  .arg(kMachineColumns.listFrom("M", kNoUnit),
                                       kMachineColumns.listFrom("M", kDictionaryNoUnit));

// A machine without a capacity unit, or with one the dictionary lacks, is
// still found: its unit shows empty.
const QString kMachine = QStringLiteral(R"(
SELECT %1
FROM MAQNAEQUPM M
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA1
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.CFONTE = ?
  AND M.NFONTEIDENT = ? AND M.CFONTE > ?
UNION ALL
SELECT %2
FROM MAQNAEQUPM M
JOIN DICNRFONTE D ON D.CFONTE = M.CFONTE
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA1
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.CFONTE = ?
  AND M.NFONTEIDENT = ? AND M.CFONTE < ?)")
                             .arg(kMachineColumns.listFrom("M", kUnitSymbol),
                                  kMachineColumns.listFrom("M", kDictionaryMachine));

const QString kSourceExists = QStringLiteral(R"(
SELECT 1 FROM ARFONTE
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
  AND CFONTE = ? AND NFONTEIDENT = ?)");

// Eight key values come first, then the three of kSourceWritten: eleven parameters, in the order
// insertSource joins them.
const QString kInsertSource = QStringLiteral(R"(
INSERT INTO ARFONTE (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, %1)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, %2))").arg(kSourceWritten.list(), kSourceWritten.placeholders());

// The SET placeholders stand before the WHERE ones, so the three values are bound ahead of the
// eight key values. NPROCS is part of the match: a source stored under another process code is not
// touched.
const QString kUpdateSource = QStringLiteral(R"(
UPDATE ARFONTE SET %1
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
  AND CFONTE = ? AND NFONTEIDENT = ?)").arg(kSourceWritten.assignments());

// The halves exclude each other by CFONTE: 999001 takes its description from MAQNAEQUPM, 500 takes
// it from DICNRFONTE, and 999000 itself falls in neither. The machine is joined within the unit by
// code and identifier, without the step, and a source whose machine row is gone gives no row at
// all.
const QString kSourceRow = QStringLiteral(R"(
SELECT %1, %2
FROM ARFONTE F
JOIN MAQNAEQUPM M ON M.NMUNCP = F.NMUNCP AND M.NSEQNC = F.NSEQNC AND M.AINFRM = F.AINFRM
     AND M.NUNIDD = F.NUNIDD AND M.CFONTE = F.CFONTE AND M.NFONTEIDENT = F.NFONTEIDENT
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA1
WHERE F.NMUNCP = ? AND F.NSEQNC = ? AND F.AINFRM = ? AND F.NUNIDD = ? AND F.NPROCSIDENT = ?
  AND F.NPROCS = ? AND F.CFONTE = ? AND F.NFONTEIDENT = ? AND F.CFONTE > ?
UNION ALL
SELECT %3, %2
FROM ARFONTE F
JOIN MAQNAEQUPM M ON M.NMUNCP = F.NMUNCP AND M.NSEQNC = F.NSEQNC AND M.AINFRM = F.AINFRM
     AND M.NUNIDD = F.NUNIDD AND M.CFONTE = F.CFONTE AND M.NFONTEIDENT = F.NFONTEIDENT
JOIN DICNRFONTE D ON D.CFONTE = F.CFONTE
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA1
WHERE F.NMUNCP = ? AND F.NSEQNC = ? AND F.AINFRM = ? AND F.NUNIDD = ? AND F.NPROCSIDENT = ?
  AND F.NPROCS = ? AND F.CFONTE = ? AND F.NFONTEIDENT = ? AND F.CFONTE < ?)")
                                .arg(kMachineColumns.listFrom("M", kUnitSymbol), kSourceColumns.listFrom("F"),
                                     kMachineColumns.listFrom("M", kDictionaryMachine));

}  // namespace

QList<Step> unitSteps(platform::Database& db, const core::DeclarationKey& key, qint32 unit)
{
    QList<Step> out;
    for (const platform::Row& r : db.query(kUnitSteps, unitParams(key, unit)))
        out.append(kStepColumns.read(r));
    return out;
}

// Only the step number is compared, so a step stored with the same number and another process code
// already counts as present, though stepRow would not find it under the new code.
bool stepExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 nprocsident)
{
    return db.first(kStepExists, unitParams(key, unit) << nprocsident).has_value();
}

void insertStep(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step)
{
    db.execute(kInsertStep, unitParams(key, unit) << step.nprocsident << step.nprocs);
}

// Both the number and the process code must match the AR row, while the register row is joined by
// number alone. The code returned is therefore AR's and the description is the register's.
std::optional<Step> stepRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                            const StepKey& step)
{
    const auto r = db.first(kStepRow, unitParams(key, unit) << step.nprocsident << step.nprocs);
    if (!r)
        return std::nullopt;
    return kStepColumns.read(*r);
}

QList<Machine> stepMachines(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                            qint32 nprocsident)
{
    QList<Machine> out;
    // Each half of the UNION has six placeholders (four for the unit, the step, the 999000 limit),
    // so the list is bound twice, twelve values in all.
    for (const platform::Row& r : db.query(kStepMachines, twice(unitParams(key, unit) << nprocsident << kOwnEquipment)))
        out.append(kMachineColumns.read(r));
    return out;
}

std::optional<Machine> machine(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                               const SourceKey& source)
{
    // Seven values for each half, repeated for the second. The limits leave at most one half that
    // can match, so the first row is the answer.
    const auto r =
        db.first(kMachine, twice(unitParams(key, unit) << source.cfonte << source.nfonteident << kOwnEquipment));
    if (!r)
        return std::nullopt;
    return kMachineColumns.read(*r);
}

// No unit is passed on, so chimneys of the declaration's other units are listed too; the order is
// the one the chimney section's store returns.
QList<qint32> chimneys(platform::Database& db, const core::DeclarationKey& key)
{
    QList<qint32> out;
    for (const chimney_pollutants::store::Chimney& c : chimney_pollutants::store::chimneys(db, key))
        out.append(c.nchamnident);
    return out;
}

bool sourceExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 nprocsident,
                  const SourceKey& source)
{
    // The key goes in without the process code, seven values in all, to match kSourceExists;
    // sourceKey would bind one too many.
    return db.first(kSourceExists, sourceByNumber(key, unit, nprocsident, source)).has_value();
}

void insertSource(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                  const SourceKey& source, const SourceValues& v)
{
    db.execute(kInsertSource, sourceKey(key, unit, step, source) + kSourceWritten.values(v));
}

void updateSource(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                  const SourceKey& source, const SourceValues& v)
{
    // Values first and key after, the reverse of insertSource, because SET precedes WHERE in the
    // statement.
    updateOne(db, kUpdateSource, kSourceWritten.values(v) + sourceKey(key, unit, step, source));
}

std::optional<SourceRow> sourceRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                   const StepKey& step, const SourceKey& source)
{
    // Nine values for each half: the eight of the source key and the 999000 limit.
    const auto r = db.first(kSourceRow, twice(sourceKey(key, unit, step, source) << kOwnEquipment));
    if (!r)
        return std::nullopt;
    SourceRow row = kSourceColumns.read(*r);
    // The two maps share no column name, so both can read the same joined row.
    row.machine = kMachineColumns.read(*r);
    // Only the handed-over source loses the "N/A" mark; machine() returns it as stored.
    if (row.machine.unitSymbol == QLatin1String("N/A"))
        row.machine.unitSymbol.clear();
    // The chimney member is a plain number and cannot hold Null, so the raw column is tested after
    // the read. A Null becomes 999, the same value a save writes for no chimney.
    if (at(r, ARFONTE::NCHAMNIDENT).isNull())
        row.chimney = kNoChimney;
    return row;
}

QVariantMap byColumn(const Step& row)
{
    return kStepColumns.byColumn(row);
}

QVariantMap byColumn(const Machine& row)
{
    return kMachineColumns.byColumn(row);
}

// The machine held in the row is left out; a caller that needs its columns too has to ask byColumn
// for row.machine.
QVariantMap byColumn(const SourceRow& row)
{
    return kSourceColumns.byColumn(row);
}

}  // namespace air_sources::edit_store
