/*
 * Finds, creates, updates and moves the AGUA rows of one fixed process, kProcessoSanitario, with
 * their companions in AGUAPOLNT, AGUATRATM and the two monitoring tables. Each function binds its
 * values by position to the statement texts below, so a placeholder and its place in the value
 * list must change together. Nothing here opens a transaction: a move takes several statements,
 * and the caller must wrap them if they are to commit together. The lookups answer null or nothing
 * when they find no row, which the caller must test before using the value in a move.
 */
#include "loads/sanitary_store.h"

#include "core/row_values.h"
#include "core/tables/declaration.h"
#include "core/tables/effluents.h"
#include "loads/load_rules.h"

using namespace core::tables;

namespace loads::sanitary_store {

namespace {

const QString kDataDaDeclaracao = QStringLiteral("SELECT ACADST FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");

// The join leaves out a row whose process is not in DICNRDESPJ, so exists can say no where place,
// which reads AGUA alone, still finds a row.
const QString kExiste = QStringLiteral(
    "SELECT 1 FROM AGUA a JOIN DICNRDESPJ d ON d.NDESPJ = a.NPROCS "
    "WHERE a.NMUNCP = ? AND a.NSEQNC = ? AND a.AINFRM = ? AND a.NPROCS = ? LIMIT 1");

// The order makes the choice definite when the effluent has several rows: with rows on units 3 and
// 7 the one on 3 is returned, and within a unit the lowest step.
const QString kLugar = QStringLiteral(
    "SELECT NUNIDD, NPROCSIDENT, QVAZAOLANCM FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? "
    "AND NPROCS = ? ORDER BY NUNIDD, NPROCSIDENT LIMIT 1");

// MIN over no rows still yields one row, holding null; firstUnit relies on that null to try the
// next kind of unit.
const QString kMenorUnidade = QStringLiteral(
    "SELECT MIN(NUNIDD) FROM EMPRSUNIDD WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IUNIDD = ?");

const QString kMenorEtapa = QStringLiteral(
    "SELECT MIN(NPROCSIDENT) FROM EMPRSPROCS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?");

const QString kFuncionarios = QStringLiteral(
    "SELECT QFUNCNPRODT, QFUNCNADMNS FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?");

// Eighteen columns but seventeen placeholders, since DDESPJ is a literal NULL: the seventh bound
// value belongs to QVAZAO.
const QString kIncluir = QStringLiteral(
    "INSERT INTO AGUA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DDESPJ, QVAZAO, IMETDOVAZAO, "
    "NPERDCLANCMDIA, QDESCT, QDESCTHORA, NDISPSFINAL, DDISPSFINALCOMPM, QQ710, QEXPNTQ710, QVAZAORECRC, "
    "QVAZAOLANCM) VALUES (?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Names neither unit nor step, so every row of the effluent takes the same flows and disposal.
const QString kAlterar = QStringLiteral(
    "UPDATE AGUA SET QVAZAO = ?, QVAZAOLANCM = ?, NDISPSFINAL = ?, DDISPSFINALCOMPM = ? "
    "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ?");

// The three tables of an effluent, in the order they are moved.
const QString kMoverUnidade[] = {
    QStringLiteral("UPDATE AGUA SET NUNIDD = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ?"),
    QStringLiteral("UPDATE AGUAPOLNT SET NUNIDD = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ?"),
    QStringLiteral("UPDATE AGUATRATM SET NUNIDD = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ?"),
};
const QString kMoverUnidadeEtapa[] = {
    QStringLiteral("UPDATE AGUA SET NUNIDD = ?, NPROCSIDENT = ? "
                   "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ?"),
    QStringLiteral("UPDATE AGUAPOLNT SET NUNIDD = ?, NPROCSIDENT = ? "
                   "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ?"),
    QStringLiteral("UPDATE AGUATRATM SET NUNIDD = ?, NPROCSIDENT = ? "
                   "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ?"),
};
// The unit is neither changed nor tested: rows take the new step on whatever unit they stand.
const QString kMoverEtapa[] = {
    QStringLiteral("UPDATE AGUA SET NPROCSIDENT = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ?"),
    QStringLiteral(
        "UPDATE AGUAPOLNT SET NPROCSIDENT = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ?"),
    QStringLiteral(
        "UPDATE AGUATRATM SET NPROCSIDENT = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ?"),
};
// The point first, then its parameters, which carry the point's key.
const QString kMoverDaUnidade[] = {
    QStringLiteral("UPDATE AGUA SET NUNIDD = ? "
                   "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ? AND NUNIDD = ?"),
    QStringLiteral("UPDATE AGUAPOLNT SET NUNIDD = ? "
                   "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ? AND NUNIDD = ?"),
    QStringLiteral("UPDATE AGUATRATM SET NUNIDD = ? "
                   "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ? AND NUNIDD = ?"),
};

// Parameters and point alike; a point is keyed by its unit and step.
const QString kMoverPonto[] = {
    QStringLiteral("UPDATE EMPRSMONTRPOLNT SET NUNIDD = ?, NMONTRIDENT = ? "
                   "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = ? AND NMONTR = ?"),
    QStringLiteral("UPDATE EMPRSMONTR SET NUNIDD = ?, NMONTRIDENT = ? "
                   "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = ? AND NMONTR = ?"),
};
// Bound to IMONTR, so that points of another kind with the same number stay where they are.
const QString kPontoDespejo = QStringLiteral("AG");

const QString kMediaDoBalanco = QStringLiteral(
    "UPDATE AGUABALNCHIDRC SET QCONSMMEDIA = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NRECRSHIDRC = ?");

// The four values follow the order NMUNCP, NSEQNC, AINFRM, NPROCS used in the WHERE clauses;
// callers put new values before them and further conditions after.
QVariantList keyOf(const core::DeclarationKey& d)
{
    return {d.code.nmuncp, d.code.nseqnc, d.ainfrm, kProcessoSanitario};
}

// One parameter list serves all three statements, so the texts of an array must share the same
// placeholders in the same order. An array of another length does not compile.
void runEach(platform::Database& db, const QString (&statements)[3], const QVariantList& params)
{
    for (const QString& sql : statements)
        db.execute(sql, params);
}


}  // namespace

QDate declarationDate(platform::Database& db, core::CompanyCode code)
{
    // The header is keyed by the company alone; the declaration's ainfrm plays no part.
    const platform::Row row = db.current(kDataDaDeclaracao, {code.nmuncp, code.nseqnc});
    return at(row, EMPRS::ACADST).toDate();
}

bool exists(platform::Database& db, const core::DeclarationKey& declaration)
{
    return !db.query(kExiste, keyOf(declaration)).isEmpty();
}

// The values stay variants, so a null column reaches the caller as null and not as 0.
std::optional<Place> place(platform::Database& db, const core::DeclarationKey& declaration)
{
    const platform::Rows rows = db.query(kLugar, keyOf(declaration));
    if (rows.isEmpty())
        return std::nullopt;
    const platform::Row& row = rows.first();
    return Place{at(row, AGUA::NUNIDD), at(row, AGUA::NPROCSIDENT), at(row, AGUA::QVAZAOLANCM)};
}

// A utilities unit wins even over a lower productive one: with utilities unit 8 and productive
// unit 2 the answer is 8.
QVariant firstUnit(platform::Database& db, const core::DeclarationKey& declaration)
{
    const QVariantList key{declaration.code.nmuncp, declaration.code.nseqnc, declaration.ainfrm};
    const QVariant utilities = db.scalar(kMenorUnidade, key + QVariantList{QStringLiteral("U")});
    if (!utilities.isNull())
        return utilities;
    return db.scalar(kMenorUnidade, key + QVariantList{QStringLiteral("P")});
}

// The null for a unit without steps is passed on as it is; choosing a default step is the caller's
// part.
QVariant lowestStep(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd)
{
    return db.scalar(kMenorEtapa, {declaration.code.nmuncp, declaration.code.nseqnc, declaration.ainfrm, nunidd});
}

double staff(platform::Database& db, const core::DeclarationKey& declaration)
{
    const platform::Row row = db.current(kFuncionarios, {declaration.code.nmuncp, declaration.code.nseqnc});
    // A null count converts to 0, so 40 and null give 40.
    return at(row, EMPRSINVNT::QFUNCNPRODT).toDouble() + at(row, EMPRSINVNT::QFUNCNADMNS).toDouble();
}

// Does not look for an existing effluent, so the caller must have settled that there is none. The
// new row stands on the parking unit at step 1.
void insert(platform::Database& db, const core::DeclarationKey& declaration, const NewEffluent& e)
{
    // Converted once, so that QVAZAO and QVAZAOLANCM receive the identical number.
    const double vazao = sqlDouble(e.vazao);
    db.execute(kIncluir, {declaration.code.nmuncp, declaration.code.nseqnc, declaration.ainfrm,
                          kUnidadeEstacionamento, 1, kProcessoSanitario, vazao, QStringLiteral("E"), 0, 0.0, 0.0,
                          e.ndispsfinal, e.complemento, 0.0, 0, 0.0, vazao});
}

void updateFromRegistration(platform::Database& db, const core::DeclarationKey& declaration, const NewEffluent& e)
{
    const double vazao = sqlDouble(e.vazao);
    db.execute(kAlterar, QVariantList{vazao, vazao, e.ndispsfinal, e.complemento} + keyOf(declaration));
}

// The step is kept: a row on unit 4, step 2 moved to 999 stands on 999, step 2.
void moveToUnit(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd)
{
    runEach(db, kMoverUnidade, QVariantList{nunidd} + keyOf(declaration));
}

// Every row of the effluent ends on the same unit and step, wherever it stood before.
void moveToUnitAndStep(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd, qint32 nprocsident)
{
    runEach(db, kMoverUnidadeEtapa, QVariantList{nunidd, nprocsident} + keyOf(declaration));
}

void moveToStep(platform::Database& db, const core::DeclarationKey& declaration, qint32 nprocsident)
{
    runEach(db, kMoverEtapa, QVariantList{nprocsident} + keyOf(declaration));
}

void moveFromUnit(platform::Database& db, const core::DeclarationKey& declaration, qint32 from, qint32 to)
{
    // The target leads the list and the source closes it, after the key: from 4 to 999 binds 999
    // first and 4 last. Both are plain integers, so nothing would report them swapped.
    runEach(db, kMoverDaUnidade, QVariantList{to} + keyOf(declaration) + QVariantList{from});
}

// Matches by kind and process number and not by the unit the point stands on, so it also reaches a
// point that had been left on another unit.
void movePoint(platform::Database& db, const core::DeclarationKey& declaration, const QVariant& nunidd,
               const QVariant& nmontrident)
{
    const QVariantList params{nunidd,
                              nmontrident,
                              declaration.code.nmuncp,
                              declaration.code.nseqnc,
                              declaration.ainfrm,
                              kPontoDespejo,
                              kProcessoSanitario};
    for (const QString& sql : kMoverPonto)
        db.execute(sql, params);
}

void setBalanceMean(platform::Database& db, const core::DeclarationKey& declaration, qint32 nrecrshidrc, double mean)
{
    // Only the mean is rewritten; the row number binds last, after the declaration's key.
    db.execute(kMediaDoBalanco, {sqlDouble(mean), declaration.code.nmuncp, declaration.code.nseqnc,
                                 declaration.ainfrm, nrecrshidrc});
}

}  // namespace loads::sanitary_store
