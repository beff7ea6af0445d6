#include "sections/air_sources/air_edit_store.h"

#include "sections/chimney_pollutants/chimney_pollutants_store.h"
#include "sections/materials/materials_store.h"

namespace air_sources::edit_store {

namespace {

// ---- Steps
const QString kUnitSteps = QStringLiteral(R"(
SELECT NPROCSIDENT, NPROCS, DPROCS FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?
ORDER BY NPROCSIDENT)");

const QString kStepExists = QStringLiteral(R"(
SELECT 1 FROM AR
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)");

const QString kInsertStep = QStringLiteral(R"(
INSERT INTO AR (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS)
VALUES (?, ?, ?, ?, ?, ?))");

// The register row of the step's own number, so that the text is the one
// the step choice lists even when two steps share a process code.
const QString kStepRow = QStringLiteral(R"(
SELECT AR.NPROCSIDENT, AR.NPROCS, P.DPROCS
FROM AR
JOIN EMPRSPROCS P ON P.NMUNCP = AR.NMUNCP AND P.NSEQNC = AR.NSEQNC AND P.AINFRM = AR.AINFRM
     AND P.NUNIDD = AR.NUNIDD AND P.NPROCSIDENT = AR.NPROCSIDENT
WHERE AR.NMUNCP = ? AND AR.NSEQNC = ? AND AR.AINFRM = ? AND AR.NUNIDD = ?
  AND AR.NPROCSIDENT = ? AND AR.NPROCS = ?)");

// ---- Sources
const QString kStepMachines = QStringLiteral(R"(
SELECT M.CFONTE, M.NFONTEIDENT, M.DFONTE AS DESCRICAO, M.QFONTE, M.QCAPCD FROM MAQNAEQUPM M
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.NPROCSIDENT = ?
  AND M.CFONTE > ?
UNION
SELECT M.CFONTE, M.NFONTEIDENT, D.DFONTE, M.QFONTE, M.QCAPCD FROM MAQNAEQUPM M
JOIN DICNRFONTE D ON D.CFONTE = M.CFONTE
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.NPROCSIDENT = ?
  AND M.CFONTE < ?
ORDER BY 3, 2)");

// A machine without a capacity unit, or with one the dictionary lacks, is
// still found: its unit shows empty.
const QString kMachine = QStringLiteral(R"(
SELECT M.CFONTE, M.NFONTEIDENT, M.DFONTE AS DESCRICAO, M.QFONTE, M.QCAPCD, U.CSIGLAUNIDDMEDDA
FROM MAQNAEQUPM M
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA1
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.CFONTE = ?
  AND M.NFONTEIDENT = ? AND M.CFONTE > ?
UNION ALL
SELECT M.CFONTE, M.NFONTEIDENT, D.DFONTE, M.QFONTE, M.QCAPCD, U.CSIGLAUNIDDMEDDA
FROM MAQNAEQUPM M
JOIN DICNRFONTE D ON D.CFONTE = M.CFONTE
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA1
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.CFONTE = ?
  AND M.NFONTEIDENT = ? AND M.CFONTE < ?)");

const QString kSourceExists = QStringLiteral(R"(
SELECT 1 FROM ARFONTE
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
  AND CFONTE = ? AND NFONTEIDENT = ?)");

const QString kInsertSource = QStringLiteral(R"(
INSERT INTO ARFONTE (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT,
                     QHORADIA, QDIAANO, NCHAMNIDENT)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");

const QString kUpdateSource = QStringLiteral(R"(
UPDATE ARFONTE SET QHORADIA = ?, QDIAANO = ?, NCHAMNIDENT = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
  AND CFONTE = ? AND NFONTEIDENT = ?)");

const QString kSourceRow = QStringLiteral(R"(
SELECT F.CFONTE, F.NFONTEIDENT, M.DFONTE AS DESCRICAO, M.QFONTE, M.QCAPCD, U.CSIGLAUNIDDMEDDA,
       F.QHORADIA, F.QDIAANO, F.NCHAMNIDENT
FROM ARFONTE F
JOIN MAQNAEQUPM M ON M.NMUNCP = F.NMUNCP AND M.NSEQNC = F.NSEQNC AND M.AINFRM = F.AINFRM
     AND M.NUNIDD = F.NUNIDD AND M.CFONTE = F.CFONTE AND M.NFONTEIDENT = F.NFONTEIDENT
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA1
WHERE F.NMUNCP = ? AND F.NSEQNC = ? AND F.AINFRM = ? AND F.NUNIDD = ? AND F.NPROCSIDENT = ?
  AND F.NPROCS = ? AND F.CFONTE = ? AND F.NFONTEIDENT = ? AND F.CFONTE > ?
UNION ALL
SELECT F.CFONTE, F.NFONTEIDENT, D.DFONTE, M.QFONTE, M.QCAPCD, U.CSIGLAUNIDDMEDDA,
       F.QHORADIA, F.QDIAANO, F.NCHAMNIDENT
FROM ARFONTE F
JOIN MAQNAEQUPM M ON M.NMUNCP = F.NMUNCP AND M.NSEQNC = F.NSEQNC AND M.AINFRM = F.AINFRM
     AND M.NUNIDD = F.NUNIDD AND M.CFONTE = F.CFONTE AND M.NFONTEIDENT = F.NFONTEIDENT
JOIN DICNRFONTE D ON D.CFONTE = F.CFONTE
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA1
WHERE F.NMUNCP = ? AND F.NSEQNC = ? AND F.AINFRM = ? AND F.NUNIDD = ? AND F.NPROCSIDENT = ?
  AND F.NPROCS = ? AND F.CFONTE = ? AND F.NFONTEIDENT = ? AND F.CFONTE < ?)");

// ---- Materials
const QString kMaterialChoices = QStringLiteral(R"(
SELECT DMATRIPRIMA, CMATRIPRIMA FROM DICNRMATRIPRIMA
UNION
SELECT DISTINCT DMATRIPRIMA, CMATRIPRIMA FROM ARFONTEMATRIPRIMA WHERE CMATRIPRIMA > ?
ORDER BY 1)");

const QString kMaterialUnits = QStringLiteral(R"(
SELECT DUNIDDMEDDA, CUNIDDMEDDA FROM DICNRUNIDDMEDDA
WHERE (CUNIDDMEDDA BETWEEN 1201 AND 1299 OR CUNIDDMEDDA BETWEEN 7450 AND 7455
       OR CUNIDDMEDDA BETWEEN 2101 AND 2199)
ORDER BY DUNIDDMEDDA)");

const QString kMaterialExists = QStringLiteral(R"(
SELECT 1 FROM ARFONTEMATRIPRIMA
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND CMATRIPRIMA = ?)");

const QString kInsertMaterial = QStringLiteral(R"(
INSERT INTO ARFONTEMATRIPRIMA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT,
                               CMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA, DMATRIPRIMA)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");

const QString kUpdateMaterial = QStringLiteral(R"(
UPDATE ARFONTEMATRIPRIMA SET QMATRIPRIMA = ?, CUNIDDMEDDA = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND CMATRIPRIMA = ?)");

const QString kUpdateOwnMaterial = QStringLiteral(R"(
UPDATE ARFONTEMATRIPRIMA SET QMATRIPRIMA = ?, CUNIDDMEDDA = ?, DMATRIPRIMA = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND CMATRIPRIMA = ?)");

const QString kMaterialRow = QStringLiteral(R"(
SELECT A.CMATRIPRIMA, A.DMATRIPRIMA AS DESCRICAO, A.QMATRIPRIMA, A.CUNIDDMEDDA, U.CSIGLAUNIDDMEDDA
FROM ARFONTEMATRIPRIMA A
JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = A.CUNIDDMEDDA
WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCSIDENT = ?
  AND A.NPROCS = ? AND A.CFONTE = ? AND A.NFONTEIDENT = ? AND A.CMATRIPRIMA = ? AND A.CMATRIPRIMA > ?
UNION ALL
SELECT A.CMATRIPRIMA, D.DMATRIPRIMA, A.QMATRIPRIMA, A.CUNIDDMEDDA, U.CSIGLAUNIDDMEDDA
FROM ARFONTEMATRIPRIMA A
JOIN DICNRMATRIPRIMA D ON D.CMATRIPRIMA = A.CMATRIPRIMA
JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = A.CUNIDDMEDDA
WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCSIDENT = ?
  AND A.NPROCS = ? AND A.CFONTE = ? AND A.NFONTEIDENT = ? AND A.CMATRIPRIMA = ? AND A.CMATRIPRIMA < ?)");

// ---- Potential emissions
const QString kPollutantExists = QStringLiteral(R"(
SELECT 1 FROM ARPOLNT
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND NPOLNT = ?)");

const QString kInsertPollutant = QStringLiteral(R"(
INSERT INTO ARPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, NPOLNT,
                     QCONCN, CUNIDDMEDDA, IFORMAOBTNC, QEMISSPOTNC, CUNIDDMEDDA1, IFORMAOBTNC1)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");

const QString kUpdatePollutant = QStringLiteral(R"(
UPDATE ARPOLNT SET QCONCN = ?, IFORMAOBTNC = ?, QEMISSPOTNC = ?, IFORMAOBTNC1 = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND NPOLNT = ?)");

// The unit symbols are not shown here, so the units are not joined.
const QString kPollutantRow = QStringLiteral(R"(
SELECT AP.NPOLNT, P.CSIGLAPOLNT, AP.QCONCN, AP.IFORMAOBTNC, AP.QEMISSPOTNC, AP.IFORMAOBTNC1
FROM ARPOLNT AP
JOIN DICNRPOLNT P ON P.NPOLNT = AP.NPOLNT
WHERE AP.NMUNCP = ? AND AP.NSEQNC = ? AND AP.AINFRM = ? AND AP.NUNIDD = ? AND AP.NPROCSIDENT = ?
  AND AP.NPROCS = ? AND AP.CFONTE = ? AND AP.NFONTEIDENT = ? AND AP.NPOLNT = ?)");

// ---- Control equipment
const QString kEquipmentChoices = QStringLiteral(R"(
SELECT DECP, NECP FROM DICNRECP ORDER BY DECP)");

const QString kEquipmentExists = QStringLiteral(R"(
SELECT 1 FROM ARECP
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND NECP = ?)");

const QString kSequenceExists = QStringLiteral(R"(
SELECT 1 FROM ARECP
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND NSEQNCECP = ?)");

const QString kInsertEquipment = QStringLiteral(R"(
INSERT INTO ARECP (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, NECP,
                   NSEQNCECP, QECP, SREPTCECP)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");

const QString kUpdateEquipment = QStringLiteral(R"(
UPDATE ARECP SET NSEQNCECP = ?, QECP = ?, SREPTCECP = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
  AND CFONTE = ? AND NFONTEIDENT = ? AND NECP = ?)");

const QString kEquipmentRow = QStringLiteral(R"(
SELECT E.NECP, D.DECP, E.NSEQNCECP, E.QECP, E.SREPTCECP
FROM ARECP E
JOIN DICNRECP D ON D.NECP = E.NECP
WHERE E.NMUNCP = ? AND E.NSEQNC = ? AND E.AINFRM = ? AND E.NUNIDD = ? AND E.NPROCSIDENT = ?
  AND E.NPROCS = ? AND E.CFONTE = ? AND E.NFONTEIDENT = ? AND E.NECP = ?)");

QVariantList unitParams(const core::DeclarationKey& key, qint32 unit)
{
    QVariantList p = core::keyParams(key);
    p << unit;
    return p;
}

// The source's whole key, NPROCS included: what updates and hand-overs match.
QVariantList sourceKey(const core::DeclarationKey& key, qint32 unit, const StepKey& step, const SourceKey& source)
{
    QVariantList p = unitParams(key, unit);
    p << step.nprocsident << step.nprocs << source.cfonte << source.nfonteident;
    return p;
}

// The source by step number alone: what the duplicate look-ups match.
QVariantList sourceByNumber(const core::DeclarationKey& key, qint32 unit, qint32 nprocsident,
                            const SourceKey& source)
{
    QVariantList p = unitParams(key, unit);
    p << nprocsident << source.cfonte << source.nfonteident;
    return p;
}

QList<Item> items(platform::Database& db, const QString& sql, const QVariantList& params = {})
{
    QList<Item> out;
    for (const platform::Row& r : db.query(sql, params))
        out.append({r.value(0).toString(), r.value(1).toLongLong()});
    return out;
}

// An update that finds no row is a failure, not a silent success.
void updateOne(platform::Database& db, const QString& sql, const QVariantList& params)
{
    if (db.execute(sql, params) == 0)
        platform::noCurrentRecord();
}

// Written as typed, and an empty mark as an empty text, never Null.
QString repetitionMark(const QString& typed)
{
    return typed.isEmpty() ? QStringLiteral("") : typed;
}

Machine machineOf(const platform::Row& r)
{
    Machine m;
    m.cfonte = r.value(0).toLongLong();
    m.nfonteident = r.value(1).toInt();
    m.description = r.value(2).toString();
    m.quantity = r.value(3);
    m.capacity = r.value(4);
    if (r.size() > 5)
        m.unitSymbol = r.value(5).toString();
    return m;
}

}  // namespace

QList<Step> unitSteps(platform::Database& db, const core::DeclarationKey& key, qint32 unit)
{
    QList<Step> out;
    for (const platform::Row& r : db.query(kUnitSteps, unitParams(key, unit)))
        out.append({r.value(0).toInt(), r.value(1).toLongLong(), r.value(2).toString()});
    return out;
}

bool stepExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 nprocsident)
{
    return db.first(kStepExists, unitParams(key, unit) << nprocsident).has_value();
}

void insertStep(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step)
{
    db.execute(kInsertStep, unitParams(key, unit) << step.nprocsident << step.nprocs);
}

std::optional<Step> stepRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                            const StepKey& step)
{
    const auto r = db.first(kStepRow, unitParams(key, unit) << step.nprocsident << step.nprocs);
    if (!r)
        return std::nullopt;
    return Step{r->value(0).toInt(), r->value(1).toLongLong(), r->value(2).toString()};
}

QList<Machine> stepMachines(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                            qint32 nprocsident)
{
    QVariantList p = unitParams(key, unit);
    p << nprocsident << kOwnEquipment;
    const QVariantList half = p;
    p += half;
    QList<Machine> out;
    for (const platform::Row& r : db.query(kStepMachines, p))
        out.append(machineOf(r));
    return out;
}

std::optional<Machine> machine(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                               const SourceKey& source)
{
    QVariantList p = unitParams(key, unit);
    p << source.cfonte << source.nfonteident << kOwnEquipment;
    const QVariantList half = p;
    p += half;
    const auto r = db.first(kMachine, p);
    if (!r)
        return std::nullopt;
    return machineOf(*r);
}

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
    return db.first(kSourceExists, sourceByNumber(key, unit, nprocsident, source)).has_value();
}

void insertSource(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                  const SourceKey& source, const SourceValues& v)
{
    db.execute(kInsertSource, sourceKey(key, unit, step, source) << v.hoursPerDay << v.daysPerYear << v.chimney);
}

void updateSource(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                  const SourceKey& source, const SourceValues& v)
{
    QVariantList p{v.hoursPerDay, v.daysPerYear, v.chimney};
    p += sourceKey(key, unit, step, source);
    updateOne(db, kUpdateSource, p);
}

std::optional<SourceRow> sourceRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                   const StepKey& step, const SourceKey& source)
{
    QVariantList p = sourceKey(key, unit, step, source);
    p << kOwnEquipment;
    const QVariantList half = p;
    p += half;
    const auto r = db.first(kSourceRow, p);
    if (!r)
        return std::nullopt;
    SourceRow row;
    row.machine = machineOf(*r);
    if (row.machine.unitSymbol == QLatin1String("N/A"))
        row.machine.unitSymbol.clear();
    row.hoursPerDay = r->value(6);
    row.daysPerYear = r->value(7);
    row.chimney = r->value(8).isNull() ? kNoChimney : r->value(8).toInt();
    return row;
}

QList<Item> materialChoices(platform::Database& db)
{
    return items(db, kMaterialChoices, {kOwnMaterials});
}

QList<Item> materialUnits(platform::Database& db)
{
    return items(db, kMaterialUnits);
}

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

void insertMaterial(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                    const SourceKey& source, const MaterialValues& v)
{
    const QVariant description = v.code > kOwnMaterials ? QVariant(v.description.trimmed()) : QVariant();
    db.execute(kInsertMaterial, sourceKey(key, unit, step, source)
                                    << v.code << v.quantity << v.unitCode << description);
}

void updateMaterial(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                    const SourceKey& source, const MaterialValues& v)
{
    QVariantList p{v.quantity, v.unitCode};
    const bool own = v.code > kOwnMaterials;
    if (own)
        p << v.description.trimmed();
    p += sourceKey(key, unit, step, source);
    p << v.code;
    updateOne(db, own ? kUpdateOwnMaterial : kUpdateMaterial, p);
}

std::optional<MaterialRow> materialRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                       const StepKey& step, const SourceKey& source, qint64 cmatriprima)
{
    QVariantList p = sourceKey(key, unit, step, source);
    p << cmatriprima << kOwnMaterials;
    const QVariantList half = p;
    p += half;
    const auto r = db.first(kMaterialRow, p);
    if (!r)
        return std::nullopt;
    MaterialRow m;
    m.code = r->value(0).toLongLong();
    m.description = r->value(1).toString();
    m.quantity = r->value(2);
    m.unitCode = r->value(3).toInt();
    m.unitSymbol = r->value(4).toString();
    return m;
}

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
                     const SourceKey& source, const PollutantValues& v)
{
    db.execute(kInsertPollutant, sourceKey(key, unit, step, source)
                                     << v.code << v.concentration << kConcentrationUnit << v.method << v.rate
                                     << kRateUnit << v.method);
}

void updatePollutant(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, const PollutantValues& v)
{
    QVariantList p{v.concentration, v.method, v.rate, v.method};
    p += sourceKey(key, unit, step, source);
    p << v.code;
    updateOne(db, kUpdatePollutant, p);
}

std::optional<PollutantRow> pollutantRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const StepKey& step, const SourceKey& source, qint32 npolnt)
{
    const auto r = db.first(kPollutantRow, sourceKey(key, unit, step, source) << npolnt);
    if (!r)
        return std::nullopt;
    return PollutantRow{r->value(0).toInt(), r->value(1).toString(), r->value(2),
                        r->value(3),         r->value(4),            r->value(5)};
}

QList<Item> equipmentChoices(platform::Database& db)
{
    return items(db, kEquipmentChoices);
}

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
    db.execute(kInsertEquipment, sourceKey(key, unit, step, source)
                                     << v.code << v.sequence << v.quantity << repetitionMark(v.repetition));
}

void updateEquipment(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, const EquipmentValues& v)
{
    QVariantList p{v.sequence, v.quantity, repetitionMark(v.repetition)};
    p += sourceKey(key, unit, step, source);
    p << v.code;
    updateOne(db, kUpdateEquipment, p);
}

std::optional<EquipmentRow> equipmentRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const StepKey& step, const SourceKey& source, qint32 necp)
{
    const auto r = db.first(kEquipmentRow, sourceKey(key, unit, step, source) << necp);
    if (!r)
        return std::nullopt;
    return EquipmentRow{r->value(0).toInt(), r->value(1).toString(), r->value(2).toInt(), r->value(3),
                        r->value(4).toString()};
}

}  // namespace air_sources::edit_store
