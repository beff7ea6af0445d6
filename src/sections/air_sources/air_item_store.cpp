/*
 * Builds and runs the SQL for what hangs below an air source: its materials (ARFONTEMATRIPRIMA),
 * potential emissions (ARPOLNT) and control equipment (ARECP). Each level has the same set of
 * calls: a pick list, a duplicate look-up, an insert, an update and the read of one row. Column
 * maps produce both the statement text and the bound values, so a map's order fixes the parameter
 * order and the maps must be defined above the statements built from them. Look-ups leave the
 * process code out of the key, while reads and updates include it. The inserts do not run the
 * look-ups, so that is left to the caller.
 */
#include "sections/air_sources/air_edit_store.h"

#include "core/field_columns.h"
#include "sections/air_sources/air_store_binds.h"
#include "sections/chimney_pollutants/chimney_pollutants_store.h"
#include "sections/materials/materials_store.h"
#include "core/tables/air_sources.h"
#include "core/tables/dictionaries.h"

using namespace core::tables;

// The materials, potential emissions and control equipment of a source.
namespace air_sources::edit_store {

namespace {

using core::column;
using namespace binds;

// A written column whose value the row works out rather than holds.
template <class R, class F>
typename core::RowColumns<R>::Column worked(core::ColumnName name, F get)
{
    // The getter is copied into the column, so it may be a temporary lambda. The setter does
    // nothing: a row read through such a column keeps its member unchanged, which limits this
    // helper to maps used for writing.
    return {name.name(), [get](const R& r) { return QVariant(get(r)); }, [](R&, const QVariant&) {}};
}

// Written as typed, and an empty mark as an empty text, never Null.
QString repetitionMark(const QString& typed)
{
    // isEmpty() is true of a null QString as well, so null and empty both become the same non-null
    // empty text. "R" and a single blank have length one and pass through unchanged.
    return typed.isEmpty() ? QStringLiteral("") : typed;
}

// ---- The rows' columns

const core::RowColumns<MaterialRow> kMaterialColumns{
    column(ARFONTEMATRIPRIMA::CMATRIPRIMA, &MaterialRow::code),
    column(ARFONTEMATRIPRIMA::DMATRIPRIMA, &MaterialRow::description),
    column(ARFONTEMATRIPRIMA::QMATRIPRIMA, &MaterialRow::quantity),
    column(ARFONTEMATRIPRIMA::CUNIDDMEDDA, &MaterialRow::unitCode),
    column(DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA, &MaterialRow::unitSymbol),
};
// What both alterations write; the description is a user material's alone.
const core::RowColumns<MaterialValues> kMaterialWritten{
    column(ARFONTEMATRIPRIMA::QMATRIPRIMA, &MaterialValues::quantity),
    column(ARFONTEMATRIPRIMA::CUNIDDMEDDA, &MaterialValues::unitCode),
};

// Quantity and method members are QVariant so that a stored Null stays distinct from 0. The symbol
// is not a column of ARPOLNT; the row statement supplies it from the dictionary.
const core::RowColumns<PollutantRow> kPollutantColumns{
    column(ARPOLNT::NPOLNT, &PollutantRow::code),
    column(DICNRPOLNT::CSIGLAPOLNT, &PollutantRow::symbol),
    column(ARPOLNT::QCONCN, &PollutantRow::concentration),
    column(ARPOLNT::IFORMAOBTNC, &PollutantRow::method),
    column(ARPOLNT::QEMISSPOTNC, &PollutantRow::rate),
    column(ARPOLNT::IFORMAOBTNC1, &PollutantRow::rateMethod),
};
// One method for both values; the code and the fixed units are written once.
const core::RowColumns<PollutantValues> kPollutantWritten{
    column(ARPOLNT::QCONCN, &PollutantValues::concentration),
    column(ARPOLNT::IFORMAOBTNC, &PollutantValues::method),
    column(ARPOLNT::QEMISSPOTNC, &PollutantValues::rate),
    column(ARPOLNT::IFORMAOBTNC1, &PollutantValues::method),
};
// The pollutant's columns after the typed ones, read and written as their
// fields hold them.
const core::RowColumns<core::FieldValues> kPollutantFields =
    core::fieldColumnsAfter(ARPOLNT::table, ARPOLNT::IFORMAOBTNC1);

// The name comes from the dictionary join, the rest from ARECP. The repetition member is plain
// text and cannot hold a Null, whereas the quantity can.
const core::RowColumns<EquipmentRow> kEquipmentColumns{
    column(ARECP::NECP, &EquipmentRow::code),
    column(DICNRECP::DECP, &EquipmentRow::name),
    column(ARECP::NSEQNCECP, &EquipmentRow::sequence),
    column(ARECP::QECP, &EquipmentRow::quantity),
    column(ARECP::SREPTCECP, &EquipmentRow::repetition),
};
// The equipment code is absent because it identifies the row: the insert binds it with the key,
// and the update uses it only to find the row.
const core::RowColumns<EquipmentValues> kEquipmentWritten{
    column(ARECP::NSEQNCECP, &EquipmentValues::sequence),
    column(ARECP::QECP, &EquipmentValues::quantity),
    worked<EquipmentValues>(ARECP::SREPTCECP, [](const EquipmentValues& v) { return repetitionMark(v.repetition); }),
};

// ---- Materials
const QString kMaterialChoices = QStringLiteral(R"(
SELECT %1 FROM DICNRMATRIPRIMA
UNION
SELECT DISTINCT DMATRIPRIMA, CMATRIPRIMA FROM ARFONTEMATRIPRIMA WHERE CMATRIPRIMA > ?
ORDER BY DITEM)").arg(itemList("DMATRIPRIMA", "CMATRIPRIMA"));

// BETWEEN includes both ends, so 1299 is offered and 1300 is not. The parentheses keep the three
// ranges together should another condition be added with AND.
const QString kMaterialUnits = QStringLiteral(R"(
SELECT %1 FROM DICNRUNIDDMEDDA
WHERE (CUNIDDMEDDA BETWEEN 1201 AND 1299 OR CUNIDDMEDDA BETWEEN 7450 AND 7455
       OR CUNIDDMEDDA BETWEEN 2101 AND 2199)
ORDER BY DUNIDDMEDDA)").arg(itemList("DUNIDDMEDDA", "CUNIDDMEDDA"));

// Eight placeholders: the source without its process code, then the material. A material stored
// under the same step number with another process code therefore still counts as a duplicate.
const QString kMaterialExists = QStringLiteral(R"(
SELECT 1 FROM ARFONTEMATRIPRIMA
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND CMATRIPRIMA = ?)");

// Twelve parameters: eight for the source, the material code, quantity and unit from the map, and
// the description last. A column added to kMaterialWritten goes in before the description without
// other changes here.
const QString kInsertMaterial = QStringLiteral(R"(
INSERT INTO ARFONTEMATRIPRIMA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT,
                               CMATRIPRIMA, %1, DMATRIPRIMA)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, %2, ?))").arg(kMaterialWritten.list(), kMaterialWritten.placeholders());

// Used for dictionary materials; DMATRIPRIMA is not in the SET list, so the stored description
// stays as it is.
const QString kUpdateMaterial = QStringLiteral(R"(
UPDATE ARFONTEMATRIPRIMA SET %1
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND CMATRIPRIMA = ?)").arg(kMaterialWritten.assignments());

// The extra DMATRIPRIMA placeholder stands between the mapped values and the key, which is why
// updateMaterial appends the description before the key.
const QString kUpdateOwnMaterial = QStringLiteral(R"(
UPDATE ARFONTEMATRIPRIMA SET %1, DMATRIPRIMA = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND CMATRIPRIMA = ?)").arg(kMaterialWritten.assignments());

// The limit on CMATRIPRIMA picks the half: 99990001 shows its own stored description, 1234 the
// dictionary's, and 99990000 itself is in neither. The unit is an inner join here, unlike a
// machine's capacity unit, so a material whose unit the dictionary lacks is not returned.
const QString kMaterialRow = QStringLiteral(R"(
SELECT %1
FROM ARFONTEMATRIPRIMA A
JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = A.CUNIDDMEDDA
WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCSIDENT = ?
  AND A.NPROCS = ? AND A.CFONTE = ? AND A.NFONTEIDENT = ? AND A.CMATRIPRIMA = ? AND A.CMATRIPRIMA > ?
UNION ALL
SELECT %2
FROM ARFONTEMATRIPRIMA A
JOIN DICNRMATRIPRIMA D ON D.CMATRIPRIMA = A.CMATRIPRIMA
JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = A.CUNIDDMEDDA
WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCSIDENT = ?
  AND A.NPROCS = ? AND A.CFONTE = ? AND A.NFONTEIDENT = ? AND A.CMATRIPRIMA = ? AND A.CMATRIPRIMA < ?)")
                                  .arg(kMaterialColumns.listFrom("A", kUnitSymbol),
                                       kMaterialColumns.listFrom("A", {{"DMATRIPRIMA", "D.DMATRIPRIMA"},
                                                                       {"CSIGLAUNIDDMEDDA", "U.CSIGLAUNIDDMEDDA"}}));

// ---- Potential emissions
const QString kPollutantExists = QStringLiteral(R"(
SELECT 1 FROM ARPOLNT
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND NPOLNT = ?)");

// Eleven fixed placeholders (source key, pollutant, two units), then the four typed values, then
// the extra fields. No comma is written between %1 and %3 or between %2 and %4, so the text from
// andList has to bring its own separator.
const QString kInsertPollutant = QStringLiteral(R"(
INSERT INTO ARPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, NPOLNT,
                     CUNIDDMEDDA, CUNIDDMEDDA1, %1%3)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %2%4))")
                                       .arg(kPollutantWritten.list(), kPollutantWritten.placeholders(),
                                            core::andList(kPollutantFields.list()),
                                            core::andList(kPollutantFields.placeholders()));

// The two unit columns are not in the SET list, so an alteration leaves them as the insert wrote
// them. As in the insert, the separator before the extra fields has to come from andList.
const QString kUpdatePollutant = QStringLiteral(R"(
UPDATE ARPOLNT SET %1%2
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND NPOLNT = ?)")
                                       .arg(kPollutantWritten.assignments(),
                                            core::andList(kPollutantFields.assignments()));

// The unit symbols are not shown here, so the units are not joined.
const QString kPollutantRow = QStringLiteral(R"(
SELECT %1%2
FROM ARPOLNT AP
JOIN DICNRPOLNT P ON P.NPOLNT = AP.NPOLNT
WHERE AP.NMUNCP = ? AND AP.NSEQNC = ? AND AP.AINFRM = ? AND AP.NUNIDD = ? AND AP.NPROCSIDENT = ?
  AND AP.NPROCS = ? AND AP.CFONTE = ? AND AP.NFONTEIDENT = ? AND AP.NPOLNT = ?)")
                                   .arg(kPollutantColumns.listFrom("AP", {{"CSIGLAPOLNT", "P.CSIGLAPOLNT"}}),
                                        core::andList(kPollutantFields.listFrom("AP")));

// ---- Control equipment
const QString kEquipmentChoices =
    QStringLiteral("SELECT %1 FROM DICNRECP ORDER BY DECP").arg(itemList("DECP", "NECP"));

const QString kEquipmentExists = QStringLiteral(R"(
SELECT 1 FROM ARECP
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND NECP = ?)");

// Differs from kEquipmentExists only in the last column: it asks whether any equipment of the
// source holds the position, whichever its code.
const QString kSequenceExists = QStringLiteral(R"(
SELECT 1 FROM ARECP
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND NSEQNCECP = ?)");

const QString kInsertEquipment = QStringLiteral(R"(
INSERT INTO ARECP (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, NECP, %1)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, %2))").arg(kEquipmentWritten.list(), kEquipmentWritten.placeholders());

// The SET list can change the sequence, but the row is found by equipment code, so the old
// position is not needed to reach it.
const QString kUpdateEquipment = QStringLiteral(R"(
UPDATE ARECP SET %1
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND NECP = ?)").arg(kEquipmentWritten.assignments());

// The dictionary is an inner join, so equipment whose code is missing there is not returned even
// though its ARECP row exists.
const QString kEquipmentRow = QStringLiteral(R"(
SELECT %1
FROM ARECP E
JOIN DICNRECP D ON D.NECP = E.NECP
WHERE E.NMUNCP = ? AND E.NSEQNC = ? AND E.AINFRM = ? AND E.NUNIDD = ? AND E.NPROCSIDENT = ?
  AND E.NPROCS = ? AND E.CFONTE = ? AND E.NFONTEIDENT = ? AND E.NECP = ?)")
                                   .arg(kEquipmentColumns.listFrom("E", {{"DECP", "D.DECP"}}));

}  // namespace

// The one parameter is the limit for the second half of the UNION. Duplicates are removed on text
// and code together, so a user code stored with two different descriptions gives two entries.
QList<Item> materialChoices(platform::Database& db)
{
    return items(db, kMaterialChoices, {kOwnMaterials});
}

QList<Item> materialUnits(platform::Database& db)
{
    return items(db, kMaterialUnits);
}

// The qualified name matters: an unqualified call with these arguments would find this function
// again and never end.
std::optional<QString> unitSymbol(platform::Database& db, qint64 unitCode)
{
    return materials::store::unitSymbol(db, unitCode);
}

bool materialExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                    const SourceKey& source, qint64 cmatriprima)
{
    return db.first(kMaterialExists, sourceByNumber(key, unit, step.nprocsident, source) << cmatriprima)
        .has_value();
}

// No look-up is made here; the caller asks materialExists first if a duplicate is to be refused.
void insertMaterial(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                    const SourceKey& source, const MaterialValues& v)
{
    // An invalid QVariant stands for Null. Code 99990001 with " Areia " writes "Areia", while
    // 1234, or 99990000 itself, writes Null whatever the description holds.
    const QVariant description = v.code > kOwnMaterials ? QVariant(v.description.trimmed()) : QVariant();
    db.execute(kInsertMaterial, (sourceKey(key, unit, step, source) << v.code) + kMaterialWritten.values(v)
                                    << description);
}

// The code only selects the row and is not altered; changing a source's material takes a different
// row.
void updateMaterial(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                    const SourceKey& source, const MaterialValues& v)
{
    QVariantList p = kMaterialWritten.values(v);
    const bool own = v.code > kOwnMaterials;
    // This condition must agree with the choice of statement below: the own-material text has
    // twelve placeholders, the other eleven, and a description bound to the wrong one would shift
    // the whole key.
    if (own)
        p << v.description.trimmed();
    p += sourceKey(key, unit, step, source);
    p << v.code;
    updateOne(db, own ? kUpdateOwnMaterial : kUpdateMaterial, p);
}

// Ten values for each half: the source key, the material and the 99990000 limit. A result of none
// can mean a missing row, another process code or a failed dictionary join.
std::optional<MaterialRow> materialRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                       const StepKey& step, const SourceKey& source, qint64 cmatriprima)
{
    const auto r = db.first(kMaterialRow, twice(sourceKey(key, unit, step, source) << cmatriprima << kOwnMaterials));
    if (!r)
        return std::nullopt;
    return kMaterialColumns.read(*r);
}

// The list is taken from the chimney section's store, so both screens offer the same pollutants in
// the same order; only the entry type is converted.
QList<Item> pollutants(platform::Database& db)
{
    QList<Item> out;
    for (const chimney_pollutants::store::Entry& e : chimney_pollutants::store::airPollutants(db))
        out.append({e.text, e.code});
    return out;
}

bool pollutantExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, qint32 npolnt)
{
    return db.first(kPollutantExists, sourceByNumber(key, unit, step.nprocsident, source) << npolnt).has_value();
}

void insertPollutant(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, const PollutantValues& v, const core::FieldValues& fields)
{
    // The units are bound here as constants, not taken from the draft. A concentration of 2.5,
    // method 3 and rate 1.2 give 2.5, 3, 1.2, 3, because the map lists the method twice.
    db.execute(kInsertPollutant, (sourceKey(key, unit, step, source) << v.code << kConcentrationUnit << kRateUnit) +
                                     kPollutantWritten.values(v) + kPollutantFields.values(fields));
}

// Typed values, extra fields, source key and pollutant code are joined in the statement's order.
// The + binds tighter than <<, so the code is appended after the whole joined list.
void updatePollutant(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, const PollutantValues& v, const core::FieldValues& fields)
{
    updateOne(db, kUpdatePollutant,
              kPollutantWritten.values(v) + kPollutantFields.values(fields) + sourceKey(key, unit, step, source)
                  << v.code);
}

// The symbol is joined as required, so a pollutant the dictionary lacks reads as none.
std::optional<PollutantRow> pollutantRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const StepKey& step, const SourceKey& source, qint32 npolnt)
{
    const auto r = db.first(kPollutantRow, sourceKey(key, unit, step, source) << npolnt);
    if (!r)
        return std::nullopt;
    PollutantRow row = kPollutantColumns.read(*r);
    // The remaining columns come from the same row but are kept apart, so that a save can hand
    // them back to updatePollutant as its fields argument.
    row.fields = kPollutantFields.read(*r);
    return row;
}

QList<Item> equipmentChoices(platform::Database& db)
{
    return items(db, kEquipmentChoices);
}

// Asks about the equipment code only. The same source may still refuse the entry because its
// position is taken, which sequenceExists answers separately.
bool equipmentExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, qint32 necp)
{
    return db.first(kEquipmentExists, sourceByNumber(key, unit, step.nprocsident, source) << necp).has_value();
}

bool sequenceExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                    const SourceKey& source, qint32 sequence)
{
    return db.first(kSequenceExists, sourceByNumber(key, unit, step.nprocsident, source) << sequence)
        .has_value();
}

void insertEquipment(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, const EquipmentValues& v)
{
    db.execute(kInsertEquipment, (sourceKey(key, unit, step, source) << v.code) + kEquipmentWritten.values(v));
}

// Neither this nor the insert looks whether the new sequence is already held by other equipment of
// the source; a caller that cares has to check beforehand.
void updateEquipment(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, const EquipmentValues& v)
{
    updateOne(db, kUpdateEquipment, kEquipmentWritten.values(v) + sourceKey(key, unit, step, source) << v.code);
}

std::optional<EquipmentRow> equipmentRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const StepKey& step, const SourceKey& source, qint32 necp)
{
    const auto r = db.first(kEquipmentRow, sourceKey(key, unit, step, source) << necp);
    if (!r)
        return std::nullopt;
    return kEquipmentColumns.read(*r);
}

QVariantMap byColumn(const MaterialRow& row)
{
    return kMaterialColumns.byColumn(row);
}

QVariantMap byColumn(const PollutantRow& row)
{
    QVariantMap values = kPollutantColumns.byColumn(row);
    // Merges the extra fields over the typed columns; should a name occur in both, the value from
    // the fields replaces the other.
    values.insert(row.fields);
    return values;
}

QVariantMap byColumn(const EquipmentRow& row)
{
    return kEquipmentColumns.byColumn(row);
}

}  // namespace air_sources::edit_store
