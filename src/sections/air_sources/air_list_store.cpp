/*
 * Reads the steps, sources, materials, pollutants and equipment of a unit into structs, and
 * deletes them. For each kind of row one column map both writes the select list and reads the
 * result, so the two can't drift apart. The queries are constants built once from those maps, with
 * positional placeholders that the parameter helpers fill in the same order. Deletions share one
 * step condition and a longer source condition, and a step or source takes the rows below it
 * first.
 */
#include "sections/air_sources/air_list_store.h"

#include "core/row_columns.h"
#include "core/tables/air_sources.h"
#include "core/tables/dictionaries.h"
#include "core/tables/units.h"

using namespace core::tables;

namespace air_sources::list {

namespace {

using core::column;

// ---- The rows' columns

const core::RowColumns<Step> kStepColumns{
    column(ARPOLNT::NPROCSIDENT, &Step::nprocsident),
    column(ARPOLNT::NPROCS, &Step::nprocs),
    column(EMPRSPROCS::DPROCS, &Step::name),
};

// Both halves of the sources query are generated from this map, which keeps their columns in the
// same order, as UNION requires. Hours, days and chimney are read as QVariant, so a null stays
// distinct from zero.
const core::RowColumns<Source> kSourceColumns{
    column(ARPOLNT::CFONTE, &Source::cfonte),
    column(MAQNAEQUPM::DFONTE, &Source::description),
    column(ARPOLNT::NFONTEIDENT, &Source::nfonteident),
    column(ARFONTE::QHORADIA, &Source::hours),
    column(ARFONTE::QDIAANO, &Source::days),
    column(ARFONTE::NCHAMNIDENT, &Source::chimney),
};

// The description defaults to the material row's own column; the dictionary half of the query
// replaces it with the dictionary's name.
const core::RowColumns<Material> kMaterialColumns{
    column(ARFONTEMATRIPRIMA::CMATRIPRIMA, &Material::code),
    column(ARFONTEMATRIPRIMA::DMATRIPRIMA, &Material::description),
    column(ARFONTEMATRIPRIMA::QMATRIPRIMA, &Material::quantity),
    column(DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA, &Material::unitSymbol),
};

// The concentration's unit and the rate's, each with its symbol.
const core::RowColumns<Pollutant> kPollutantColumns{
    column(ARPOLNT::NPOLNT, &Pollutant::code),
    column(DICNRPOLNT::DPOLNT, &Pollutant::name),
    column(ARPOLNT::QCONCN, &Pollutant::concentration),
    column(DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA, &Pollutant::concentrationUnit),
    column(ARPOLNT::CUNIDDMEDDA, &Pollutant::concentrationUnitCode),
    column(ARPOLNT::IFORMAOBTNC, &Pollutant::method),
    column(ARPOLNT::QEMISSPOTNC, &Pollutant::rate),
    column(core::named("CSIGLAUNIDDMEDDA1"), &Pollutant::rateUnit),
    column(ARPOLNT::CUNIDDMEDDA1, &Pollutant::rateUnitCode),
};

// Code and sequence are both read because removeEquipment needs the pair to find the row again.
const core::RowColumns<Equipment> kEquipmentColumns{
    column(ARECP::NECP, &Equipment::code),
    column(DICNRECP::DECP, &Equipment::name),
    column(ARECP::NSEQNCECP, &Equipment::sequence),
    column(ARECP::SREPTCECP, &Equipment::repetition),
    column(ARECP::QECP, &Equipment::quantity),
};

// The column map has to be defined above this constant, since the constants of one source file are
// initialised from top to bottom. The same holds for the other queries and their maps. The join is
// an inner one, so a step without its EMPRSPROCS row is not listed.
const QString kSteps = QStringLiteral(R"(
SELECT %1
  FROM AR, EMPRSPROCS E
 WHERE AR.NMUNCP = ? AND AR.NSEQNC = ? AND AR.AINFRM = ? AND AR.NUNIDD = ?
   AND E.NMUNCP = AR.NMUNCP AND E.NSEQNC = AR.NSEQNC AND E.AINFRM = AR.AINFRM AND E.NUNIDD = AR.NUNIDD
   AND E.NPROCSIDENT = AR.NPROCSIDENT
 ORDER BY AR.NPROCSIDENT)").arg(kStepColumns.listFrom("E", {{"NPROCSIDENT", "AR.NPROCSIDENT"}}));

// Own machines are named by their register row, the others by the dictionary.
const QString kSources = QStringLiteral(R"(
SELECT %1
  FROM ARFONTE A, MAQNAEQUPM M
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCSIDENT = ?
   AND M.NMUNCP = A.NMUNCP AND M.NSEQNC = A.NSEQNC AND M.AINFRM = A.AINFRM AND M.NUNIDD = A.NUNIDD
   AND M.CFONTE = A.CFONTE AND M.NPROCSIDENT = A.NPROCSIDENT AND M.NFONTEIDENT = A.NFONTEIDENT
   AND M.CFONTE > 999000
UNION
SELECT %2
  FROM ARFONTE A, DICNRFONTE DF
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCSIDENT = ?
   AND DF.CFONTE = A.CFONTE AND A.CFONTE < 999000
 ORDER BY DFONTE COLLATE NOCASE_PT, NFONTEIDENT)")
                              .arg(kSourceColumns.listFrom("A", {{"DFONTE", "M.DFONTE"}}),
                                   kSourceColumns.listFrom("A", {{"DFONTE", "DF.DFONTE"}}));

// The code decides where the description comes from: 1200 falls in the first half and takes the
// dictionary's name, 99990001 falls in the second and keeps the text stored with the row. Sorting
// by code therefore puts the materials with their own text after the dictionary ones. Each half
// has seven placeholders, in the same order.
const QString kMaterials = QStringLiteral(R"(
SELECT %1
  FROM ARFONTEMATRIPRIMA A, DICNRMATRIPRIMA D, DICNRUNIDDMEDDA U
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCSIDENT = ?
   AND A.CFONTE = ? AND A.NFONTEIDENT = ?
   AND A.CMATRIPRIMA < 99990000 AND D.CMATRIPRIMA = A.CMATRIPRIMA AND U.CUNIDDMEDDA = A.CUNIDDMEDDA
UNION
SELECT %2
  FROM ARFONTEMATRIPRIMA A, DICNRUNIDDMEDDA U
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCSIDENT = ?
   AND A.CFONTE = ? AND A.NFONTEIDENT = ?
   AND A.CMATRIPRIMA > 99990000 AND U.CUNIDDMEDDA = A.CUNIDDMEDDA
 ORDER BY CMATRIPRIMA)")
                                .arg(kMaterialColumns.listFrom("A", {{"DMATRIPRIMA", "D.DMATRIPRIMA"},
                                                                     {"CSIGLAUNIDDMEDDA", "U.CSIGLAUNIDDMEDDA"}}),
                                     kMaterialColumns.listFrom("A", {{"CSIGLAUNIDDMEDDA", "U.CSIGLAUNIDDMEDDA"}}));

// The unit dictionary is joined twice, as D1 for the concentration and D2 for the rate, and the
// second symbol gets its own name, CSIGLAUNIDDMEDDA1, so that the two can be read apart. These are
// inner joins: a row is returned only when both unit codes and the pollutant code are found in
// their dictionaries.
const QString kPollutants = QStringLiteral(R"(
SELECT %1
  FROM ARPOLNT P
  JOIN DICNRUNIDDMEDDA D1 ON D1.CUNIDDMEDDA = P.CUNIDDMEDDA
  JOIN DICNRPOLNT D ON D.NPOLNT = P.NPOLNT
  JOIN DICNRUNIDDMEDDA D2 ON D2.CUNIDDMEDDA = P.CUNIDDMEDDA1
 WHERE P.NMUNCP = ? AND P.NSEQNC = ? AND P.AINFRM = ? AND P.NUNIDD = ? AND P.NPROCS = ? AND P.NPROCSIDENT = ?
   AND P.CFONTE = ? AND P.NFONTEIDENT = ?
 ORDER BY D.DPOLNT COLLATE NOCASE_PT)")
                                 .arg(kPollutantColumns.listFrom("P", {{"DPOLNT", "D.DPOLNT"},
                                                                       {"CSIGLAUNIDDMEDDA", "D1.CSIGLAUNIDDMEDDA"},
                                                                       {"CSIGLAUNIDDMEDDA1", "D2.CSIGLAUNIDDMEDDA"}}));

// Rows come in the order of their sequence number, not by name, and one whose code is not in the
// dictionary is not returned.
const QString kEquipment = QStringLiteral(R"(
SELECT %1
  FROM DICNRECP D JOIN ARECP E ON D.NECP = E.NECP
 WHERE E.NMUNCP = ? AND E.NSEQNC = ? AND E.AINFRM = ? AND E.NUNIDD = ? AND E.NPROCS = ? AND E.NPROCSIDENT = ?
   AND E.CFONTE = ? AND E.NFONTEIDENT = ?
 ORDER BY E.NSEQNCECP)").arg(kEquipmentColumns.listFrom("E", {{"DECP", "D.DECP"}}));

// Every row below a step carries the step's key, every row below a source
// the source's: they are matched column by column.
const QString kStepWhere = QStringLiteral(
    " WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?");
// The source's columns are appended to the step's, so the placeholders run in the order
// sourceParams binds: four for the unit, two for the step, two for the source.
const QString kSourceWhere = kStepWhere + QStringLiteral(" AND CFONTE = ? AND NFONTEIDENT = ?");

// The tables whose rows hang from a source. ARFONTE is left out because it holds the source itself
// and is deleted after them. A table added here must carry all eight columns of kSourceWhere.
const QString kBelow[] = {QStringLiteral("ARPOLNT"), QStringLiteral("ARECP"), QStringLiteral("ARFONTEMATRIPRIMA")};

// The declaration key has to supply exactly three values, in the order NMUNCP, NSEQNC, AINFRM,
// because the unit number is bound to the fourth placeholder.
QVariantList unitParams(const Unit& unit)
{
    return core::keyParams(unit.key) + QVariantList{unit.number};
}

// The declaration, unit and step, as the step queries of the grids bind them.
QVariantList stepParams(const Unit& unit, const Step& step)
{
    return unitParams(unit) + QVariantList{step.nprocsident, step.nprocs};
}

// Here the step's number precedes its process code, the reverse of detailParams. The two can't be
// exchanged: both give eight values, so a mix-up would bind without a count mismatch and match the
// wrong rows.
QVariantList sourceParams(const Unit& unit, const Step& step, const Source& source)
{
    return stepParams(unit, step) + QVariantList{source.cfonte, source.nfonteident};
}

// The pollutants and equipment queries match the process code before the number.
QVariantList detailParams(const Unit& unit, const Step& step, const Source& source)
{
    return unitParams(unit) + QVariantList{step.nprocs, step.nprocsident, source.cfonte, source.nfonteident};
}

void execute(platform::Database& db, const QString& sql, const QVariantList& params)
{
    db.execute(sql, params);
}

}  // namespace

QList<Step> steps(platform::Database& db, const Unit& unit)
{
    QList<Step> out;
    for (const platform::Row& r : db.query(kSteps, unitParams(unit)))
        out.append(kStepColumns.read(r));
    return out;
}

QList<Source> sources(platform::Database& db, const Unit& unit, const Step& step)
{
    // The UNION repeats the same five placeholders in each half, so the list is bound twice, ten
    // values in all. A condition added to one half only would break this doubling.
    const QVariantList half = unitParams(unit) + QVariantList{step.nprocsident};
    QList<Source> out;
    for (const platform::Row& r : db.query(kSources, half + half))
        out.append(kSourceColumns.read(r));
    return out;
}

QList<Material> materials(platform::Database& db, const Unit& unit, const Step& step, const Source& source)
{
    // Seven values per half, fourteen in all. The step is matched by its number alone, without the
    // process code.
    const QVariantList half =
        unitParams(unit) + QVariantList{step.nprocsident, source.cfonte, source.nfonteident};
    QList<Material> out;
    for (const platform::Row& r : db.query(kMaterials, half + half))
        out.append(kMaterialColumns.read(r));
    return out;
}

QList<Pollutant> pollutants(platform::Database& db, const Unit& unit, const Step& step, const Source& source)
{
    // No match leaves the list empty, which firstIncomplete takes as a missing pollutant.
    QList<Pollutant> out;
    for (const platform::Row& r : db.query(kPollutants, detailParams(unit, step, source)))
        out.append(kPollutantColumns.read(r));
    return out;
}

QList<Equipment> equipment(platform::Database& db, const Unit& unit, const Step& step, const Source& source)
{
    QList<Equipment> out;
    for (const platform::Row& r : db.query(kEquipment, detailParams(unit, step, source)))
        out.append(kEquipmentColumns.read(r));
    return out;
}

void removeStep(platform::Database& db, const Unit& unit, const Step& step)
{
    // The step condition names no source, so one statement per table clears the rows of all the
    // step's sources.
    const QVariantList params = stepParams(unit, step);
    for (const QString& table : kBelow)
        execute(db, QStringLiteral("DELETE FROM ") + table + kStepWhere, params);
    execute(db, QStringLiteral("DELETE FROM ARFONTE") + kStepWhere, params);
    // The step's own row goes last, after its sources and what lies below them. That makes five
    // statements, and a failure halfway leaves the earlier ones to be rolled back by the caller's
    // transaction.
    execute(db, QStringLiteral("DELETE FROM AR") + kStepWhere, params);
}

void removeSource(platform::Database& db, const Unit& unit, const Step& step, const Source& source)
{
    const QVariantList params = sourceParams(unit, step, source);
    for (const QString& table : kBelow)
        execute(db, QStringLiteral("DELETE FROM ") + table + kSourceWhere, params);
    // The source goes after its details. The step's AR row is not touched, so a step can remain
    // without sources, and firstIncomplete then reports it.
    execute(db, QStringLiteral("DELETE FROM ARFONTE") + kSourceWhere, params);
}

void removeMaterial(platform::Database& db, const Unit& unit, const Step& step, const Source& source,
                    qint64 material)
{
    // The material code is the ninth value, after the eight of the source, because its condition
    // is appended at the end.
    execute(db, QStringLiteral("DELETE FROM ARFONTEMATRIPRIMA") + kSourceWhere + QStringLiteral(" AND CMATRIPRIMA = ?"),
            sourceParams(unit, step, source) + QVariantList{material});
}

void removePollutant(platform::Database& db, const Unit& unit, const Step& step, const Source& source,
                     qint32 pollutant)
{
    // Narrowed to one pollutant of one source; the same pollutant under another source or step
    // stays.
    execute(db, QStringLiteral("DELETE FROM ARPOLNT") + kSourceWhere + QStringLiteral(" AND NPOLNT = ?"),
            sourceParams(unit, step, source) + QVariantList{pollutant});
}

void removeEquipment(platform::Database& db, const Unit& unit, const Step& step, const Source& source,
                     qint32 equipment, qint32 sequence)
{
    // The code alone could match several rows of a source. With code 5 at sequences 1 and 2,
    // removing 5 and 2 leaves the first in place. The sequences that remain are not renumbered.
    execute(db, QStringLiteral("DELETE FROM ARECP") + kSourceWhere + QStringLiteral(" AND NECP = ? AND NSEQNCECP = ?"),
            sourceParams(unit, step, source) + QVariantList{equipment, sequence});
}

}  // namespace air_sources::list
