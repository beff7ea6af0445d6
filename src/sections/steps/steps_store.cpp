/*
 * Reads and writes the process steps of one unit in EMPRSPROCS, always within a declaration's key.
 * The SQL texts are assembled from the same column lists that read rows and supply values, so
 * names, placeholders and members stay in step. Parameters are bound by position: the parameter
 * helpers put the declaration key first, then the unit, then the step number, and each statement's
 * question marks must follow the order its method uses. Deleting a step can also clear the rows of
 * other tables that hang on it.
 */
#include "sections/steps/steps_store.h"

#include "core/row_columns.h"
#include "loads/load_rules.h"
#include "core/tables/units.h"

using namespace core::tables;

namespace steps::store {

namespace {

// A step's columns after its unit's key, and the two an alteration rewrites.
const core::RowColumns<Step> kColumns{
    core::column(EMPRSPROCS::NPROCSIDENT, &Step::nprocsident),
    core::column(EMPRSPROCS::NPROCS, &Step::nprocs),
    core::column(EMPRSPROCS::DPROCS, &Step::dprocs),
    core::column(EMPRSPROCS::DPROCSCOMPL, &Step::dprocscompl),
};
// The process code is left out on purpose of the statement: adding a column here extends both the
// SET list and the values update binds.
const core::RowColumns<Step> kRewritten{
    core::column(EMPRSPROCS::DPROCS, &Step::dprocs),
    core::column(EMPRSPROCS::DPROCSCOMPL, &Step::dprocscompl),
};

// The texts from here on are built during static initialisation, which runs top to bottom within a
// file, so the column lists must stay above them.
const QString kEtapas = QStringLiteral(R"(
SELECT %1 FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?
ORDER BY NPROCSIDENT)").arg(kColumns.list());

const QString kEtapa = QStringLiteral(R"(
SELECT %1 FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)").arg(kColumns.list());

// MAX over no rows still returns one row, holding null; proposedNumber relies on that to start a
// unit at 1.
const QString kMaiorEtapa = QStringLiteral(R"(
SELECT MAX(NPROCSIDENT) AS MAX_ID FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?)");

const QString kEtapaComProcesso = QStringLiteral(R"(
SELECT 1 FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?)");

// Steps store dictionary processes too, so the bound on NPROCS keeps those out of the second half.
// UNION drops identical pairs: an own process used by several steps under one name appears once,
// but the same code under two names gives two rows.
const QString kProcessos = QStringLiteral(R"(
SELECT NPROCS, DPROCS FROM DICNRPROCS
UNION
SELECT NPROCS, DPROCS FROM EMPRSPROCS WHERE NPROCS > ?
ORDER BY DPROCS)");

// The four key columns are written out, and the step's columns follow in the order of kColumns,
// which is the order insert binds them in.
const QString kIncluir = QStringLiteral(R"(
INSERT INTO EMPRSPROCS (NMUNCP, NSEQNC, AINFRM, NUNIDD, %1)
VALUES (?, ?, ?, ?, %2))").arg(kColumns.list(), kColumns.placeholders());

// The placeholders of the SET list come first, then the step number, then the unit's key, unlike
// the other statements here.
const QString kAlterar = QStringLiteral(R"(
UPDATE EMPRSPROCS SET %1
WHERE NPROCSIDENT = ? AND NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?)").arg(kRewritten.assignments());

// Each of the three branches needs the same five values, so the set is bound three times. The AGUA
// branch does not filter on the process, so a step holding just the sanitary effluent also counts
// as having dependents.
const QString kDependentes = QStringLiteral(R"(
SELECT NPROCSIDENT FROM MAQNAEQUPM WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
UNION
SELECT NPROCSIDENT FROM AR WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
UNION
SELECT NPROCSIDENT FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)");

// What hangs on a step, dependents before what they depend on. Only effluent
// points are the step's (a chimney point has unit 0 and step 0), and the
// sanitary effluent's rows and point are never deleted here.
const QString kExcluirDependentes[] = {
    QStringLiteral(R"(
DELETE FROM MAQNAEQUPM WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)"),
    QStringLiteral(R"(
DELETE FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NMONTRIDENT = ?
AND IMONTR = 'AG' AND NMONTR <> ?)"),
    QStringLiteral(R"(
DELETE FROM EMPRSMONTR WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NMONTRIDENT = ?
AND IMONTR = 'AG' AND NMONTR <> ?)"),
    QStringLiteral(R"(
DELETE FROM AGUATRATM WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
AND NPROCS <> ?)"),
    QStringLiteral(R"(
DELETE FROM AGUAPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
AND NPROCS <> ?)"),
    QStringLiteral(R"(
DELETE FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
AND NPROCS <> ?)"),
    QStringLiteral(R"(
DELETE FROM ARECP WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)"),
    QStringLiteral(R"(
DELETE FROM ARPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)"),
    QStringLiteral(R"(
DELETE FROM ARFONTEMATRIPRIMA WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)"),
    QStringLiteral(R"(
DELETE FROM ARFONTE WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)"),
    QStringLiteral(R"(
DELETE FROM AR WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)"),
};

// Runs last in remove, once the rows that hang on the step are gone.
const QString kExcluirEtapa = QStringLiteral(R"(
DELETE FROM EMPRSPROCS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)");

// Supplies the four leading values that the WHERE clauses expect: the declaration's three, then
// the unit.
QVariantList unitParams(const core::DeclarationKey& key, qint32 nunidd)
{
    return core::keyParams(key) + QVariantList{nunidd};
}

QVariantList stepParams(const core::DeclarationKey& key, qint32 nunidd, qint32 nprocsident)
{
    return unitParams(key, nunidd) + QVariantList{nprocsident};
}

}  // namespace

QList<Step> steps(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd)
{
    QList<Step> list;
    // A unit without steps gives an empty list.
    for (const platform::Row& row : db.query(kEtapas, unitParams(key, nunidd)))
        list << kColumns.read(row);
    return list;
}

std::optional<Step> step(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocsident)
{
    const std::optional<platform::Row> row = db.first(kEtapa, stepParams(key, nunidd, nprocsident));
    if (!row)
        return std::nullopt;
    return kColumns.read(*row);
}

QVariant highestStep(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd)
{
    return db.scalar(kMaiorEtapa, unitParams(key, nunidd));
}

bool numberTaken(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocsident)
{
    // Uses the same query as step, and the row's mere presence is the answer, whatever process it
    // holds.
    return db.first(kEtapa, stepParams(key, nunidd, nprocsident)).has_value();
}

bool numberHoldsProcess(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                        qint32 nprocsident, qint32 nprocs)
{
    // The process code goes last, matching the final placeholder of kEtapaComProcesso.
    return db.first(kEtapaComProcesso, stepParams(key, nunidd, nprocsident) + QVariantList{nprocs}).has_value();
}

platform::Rows processes(platform::Database& db)
{
    return db.query(kProcessos, {kPrimeiroCodigoProprio});
}

// Does not look for an existing step with this number; rules::checkNewNumber is the question to
// ask beforehand.
void insert(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, const Step& s)
{
    db.execute(kIncluir, unitParams(key, nunidd) + kColumns.values(s));
}

void update(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, const Step& s)
{
    // The number serves only to find the row, so a step cannot be renumbered this way, and a
    // number the unit lacks changes nothing.
    db.execute(kAlterar, kRewritten.values(s) + QVariantList{s.nprocsident} + unitParams(key, nunidd));
}

bool hasDependents(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocsident)
{
    const QVariantList one = stepParams(key, nunidd, nprocsident);
    // Five values three times over make the fifteen that kDependentes expects.
    return db.first(kDependentes, one + one + one).has_value();
}

void remove(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocsident,
            bool withDependents)
{
    const QVariantList params = stepParams(key, nunidd, nprocsident);
    // Without this flag only the step's own row is deleted, so the caller should have asked
    // hasDependents first.
    if (withDependents) {
        for (const QString& sql : kExcluirDependentes) {
            // The statements that spare the sanitary effluent are recognised by this exact text
            // and take a sixth value, the sanitary process code; the others take five. A new
            // statement with such an exclusion must spell it the same way, or the number of bound
            // values will not match its placeholders.
            const bool skipsSanitary = sql.contains(QLatin1String("<> ?"));
            db.execute(sql, skipsSanitary ? params + QVariantList{loads::kProcessoSanitario} : params);
        }
    }
    db.execute(kExcluirEtapa, params);
}

}  // namespace steps::store
