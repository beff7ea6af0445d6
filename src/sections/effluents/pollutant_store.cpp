/*
 * Reads and writes the pollutant rows of an effluent, supplies the lists their editor offers, and
 * keeps the matching monitoring rows in step. The column lists kStored and kSaved feed both the
 * SQL text and the values, so names and values follow one order. include and alter write the
 * pollutant row first and then hand the same Save to keepMonitoring, which adds, changes or
 * removes the parameter row and its point. No transaction is opened here, so the statements of one
 * save hold together only inside the caller's.
 */
#include "sections/effluents/pollutant_store.h"

#include "core/row_columns.h"
#include "core/row_values.h"
#include "core/tables/dictionaries.h"
#include "core/tables/effluents.h"
#include "core/tables/monitoring.h"

#include <QSet>

using namespace core::tables;

namespace effluents::pollutant_store {

namespace {

// The pollutant's own columns after its key and description, as the editor
// reads them and as its saves write them.
const core::RowColumns<Pollutant> kStored{
    core::column(AGUAPOLNT::IFORMAOBTNC, &Pollutant::iformaobtnc),
    core::column(AGUAPOLNT::QCONCNBRUTA, &Pollutant::qconcnbruta),
    core::column(AGUAPOLNT::ISINALCONCNBRUTA, &Pollutant::isinalconcnbruta),
    core::column(AGUAPOLNT::QEXPNTCONCNBRUTA, &Pollutant::qexpntconcnbruta),
    core::column(AGUAPOLNT::CUNIDDMEDDA, &Pollutant::cuniddmedda),
    core::column(AGUAPOLNT::QCONCNFINAL, &Pollutant::qconcnfinal),
    core::column(AGUAPOLNT::ISINALCONCNFINAL, &Pollutant::isinalconcnfinal),
    core::column(AGUAPOLNT::QEXPNTCONCNFINAL, &Pollutant::qexpntconcnfinal),
    core::column(AGUAPOLNT::CUNIDDMEDDA1, &Pollutant::cuniddmedda1),
    core::column(AGUAPOLNT::PEFICNTRATM, &Pollutant::peficntratm),
    core::column(AGUAPOLNT::QCARGABRUTA, &Pollutant::qcargabruta),
    core::column(AGUAPOLNT::ISINALCARGABRUTA, &Pollutant::isinalcargabruta),
    core::column(AGUAPOLNT::QEXPNTCARGABRUTA, &Pollutant::qexpntcargabruta),
    core::column(AGUAPOLNT::QCARGAFINAL, &Pollutant::qcargafinal),
    core::column(AGUAPOLNT::ISINALCARGAFINAL, &Pollutant::isinalcargafinal),
    core::column(AGUAPOLNT::QEXPNTCARGAFINAL, &Pollutant::qexpntcargafinal),
};
// Names the same columns as kStored, bound to Save instead of Pollutant, so a column added to one
// list normally belongs in the other. The key, the description and the monitoring fields are
// absent because the statements below bind them separately. Both lists have to stay above the
// statements that call them: constants of one file are initialized from top to bottom.
const core::RowColumns<Save> kSaved{
    core::column(AGUAPOLNT::IFORMAOBTNC, &Save::iformaobtnc),
    core::column(AGUAPOLNT::QCONCNBRUTA, &Save::qconcnbruta),
    core::column(AGUAPOLNT::ISINALCONCNBRUTA, &Save::isinalconcnbruta),
    core::column(AGUAPOLNT::QEXPNTCONCNBRUTA, &Save::qexpntconcnbruta),
    core::column(AGUAPOLNT::CUNIDDMEDDA, &Save::cuniddmedda),
    core::column(AGUAPOLNT::QCONCNFINAL, &Save::qconcnfinal),
    core::column(AGUAPOLNT::ISINALCONCNFINAL, &Save::isinalconcnfinal),
    core::column(AGUAPOLNT::QEXPNTCONCNFINAL, &Save::qexpntconcnfinal),
    core::column(AGUAPOLNT::CUNIDDMEDDA1, &Save::cuniddmedda1),
    core::column(AGUAPOLNT::PEFICNTRATM, &Save::peficntratm),
    core::column(AGUAPOLNT::QCARGABRUTA, &Save::qcargabruta),
    core::column(AGUAPOLNT::ISINALCARGABRUTA, &Save::isinalcargabruta),
    core::column(AGUAPOLNT::QEXPNTCARGABRUTA, &Save::qexpntcargabruta),
    core::column(AGUAPOLNT::QCARGAFINAL, &Save::qcargafinal),
    core::column(AGUAPOLNT::ISINALCARGAFINAL, &Save::isinalcargafinal),
    core::column(AGUAPOLNT::QEXPNTCARGAFINAL, &Save::qexpntcargafinal),
};

const QString kPeriodicidades = QStringLiteral("SELECT NPERDC, DPERDC FROM DICNRPERDC ORDER BY NPERDC");

// 9102 and 9107 are never offered.
const QString kUnidades = QStringLiteral(R"(
SELECT CUNIDDMEDDA, DUNIDDMEDDA FROM DICNRUNIDDMEDDA
WHERE CUNIDDMEDDA IN (9101, 9103, 9104, 9105, 9106, 901, 5301, 9201)
ORDER BY DUNIDDMEDDA)");

const QString kSigla = QStringLiteral("SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?");

// UNION drops repeated code-and-text pairs: a user pollutant stored in many
// rows is offered once, under each of its descriptions.
const QString kPoluentes = QStringLiteral(R"(
SELECT NPOLNT, DPOLNTRESMD AS DPOLNT FROM DICNRPOLNT WHERE IINVNT = 2
UNION
SELECT NPOLNT, DPOLNT FROM AGUAPOLNT WHERE NPOLNT > 900
ORDER BY DPOLNT)");

// Looks at the whole table rather than one effluent, and BETWEEN includes both bounds.
const QString kCodigosUsados = QStringLiteral(
    "SELECT DISTINCT NPOLNT FROM AGUAPOLNT WHERE NPOLNT BETWEEN ? AND ?");

// The seven placeholders follow the order of pollutantParams; the other statements keyed by
// pollutant rely on that order too.
const QString kCadastrado = QStringLiteral(R"(
SELECT count(*) FROM AGUAPOLNT
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ? AND NPOLNT = ?)");

// A user pollutant is described by its own row, a dictionary one by its
// short name.
const QString kPoluente =
    QStringLiteral("SELECT a.NPOLNT AS NPOLNT, CASE WHEN a.NPOLNT > 900 THEN a.DPOLNT ELSE d.DPOLNTRESMD END AS DESCRICAO,"
                   " %1 FROM AGUAPOLNT a LEFT JOIN DICNRPOLNT d ON d.NPOLNT = a.NPOLNT"
                   " WHERE a.NMUNCP = ? AND a.NSEQNC = ? AND a.AINFRM = ? AND a.NUNIDD = ? AND a.NPROCS = ?"
                   " AND a.NPROCSIDENT = ? AND a.NPOLNT = ?")
        .arg(kStored.list());
// The description is the result of a CASE and no table column, so it is read back through its
// alias.
const core::ColumnName kDescricao = core::named(QStringLiteral("DESCRICAO"));

// Eight fixed placeholders, seven for the key and one for DPOLNT, come before those of kSaved.
// include has to build its values in exactly this order.
const QString kIncluir =
    QStringLiteral("INSERT INTO AGUAPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NPOLNT, DPOLNT, %1)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, %2)")
        .arg(kSaved.list(), kSaved.placeholders());

// The assignments come before the WHERE, so the saved values are bound first and the key last.
// DPOLNT is not among the assignments; kAlterarDescricao handles it.
const QString kAlterar =
    QStringLiteral("UPDATE AGUAPOLNT SET %1 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?"
                   " AND NPROCS = ? AND NPROCSIDENT = ? AND NPOLNT = ?")
        .arg(kSaved.assignments());

// Only a user pollutant's description belongs to the row.
const QString kAlterarDescricao = QStringLiteral(R"(
UPDATE AGUAPOLNT SET DPOLNT = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ? AND NPOLNT = ?)");

// The effluent's point: kind 'AG', the effluent code and its step.
const QString kPonto = QStringLiteral(R"(
SELECT NMONTR FROM EMPRSMONTR
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMONTR = 'AG' AND NMONTR = ? AND NMONTRIDENT = ?)");

const QString kIncluirPonto = QStringLiteral(R"(
INSERT INTO EMPRSMONTR (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT)
VALUES (?, ?, ?, ?, 'AG', ?, ?))");

// Serves two readers: keepMonitoring asks only whether a row exists, while monitoring takes the
// periodicity from it.
const QString kParametro = QStringLiteral(R"(
SELECT NPERDC FROM EMPRSMONTRPOLNT
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMONTR = 'AG' AND NMONTR = ? AND NMONTRIDENT = ?
  AND NPOLNT = ?)");

const QString kIncluirParametro = QStringLiteral(R"(
INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, NPOLNT, NPERDC)
VALUES (?, ?, ?, ?, 'AG', ?, ?, ?, ?))");

const QString kAlterarParametro = QStringLiteral(R"(
UPDATE EMPRSMONTRPOLNT SET NPERDC = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMONTR = 'AG' AND NMONTR = ? AND NMONTRIDENT = ?
  AND NPOLNT = ?)");

const QString kExcluirParametro = QStringLiteral(R"(
DELETE FROM EMPRSMONTRPOLNT
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMONTR = 'AG' AND NMONTR = ? AND NMONTRIDENT = ?
  AND NPOLNT = ?)");

// A point without a parameter left goes with the save that emptied it.
const QString kExcluirPontoVazio = QStringLiteral(R"(
DELETE FROM EMPRSMONTR
WHERE NMUNCP = ?1 AND NSEQNC = ?2 AND AINFRM = ?3 AND NUNIDD = ?4 AND IMONTR = 'AG' AND NMONTR = ?5
  AND NMONTRIDENT = ?6
  AND NOT EXISTS (SELECT 1 FROM EMPRSMONTRPOLNT p
                  WHERE p.NMUNCP = ?1 AND p.NSEQNC = ?2 AND p.AINFRM = ?3 AND p.NUNIDD = ?4 AND p.IMONTR = 'AG'
                    AND p.NMONTR = ?5 AND p.NMONTRIDENT = ?6))");

// Gives six values in placeholder order: the declaration key, the unit, then the effluent's code
// and step. The same list fits EMPRSMONTR, where code and step are stored as NMONTR and
// NMONTRIDENT.
QVariantList effluentParams(const core::DeclarationKey& key, qint32 unit, const EffluentKey& e)
{
    return core::keyParams(key) + QVariantList{unit, e.nprocs, e.nprocsident};
}

QVariantList pollutantParams(const core::DeclarationKey& key, qint32 unit, const EffluentKey& e, qint32 npolnt)
{
    return effluentParams(key, unit, e) + QVariantList{npolnt};
}

// Monitored exactly when answered "Sim" with a periodicity: the point is
// there whenever a parameter is, and goes when it is left without one. A
// parameter left behind without its point is found too, so that it is
// updated or deleted rather than met as a duplicate.
void keepMonitoring(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Save& s)
{
    const QVariantList point = effluentParams(key, unit, s.effluent);
    const QVariantList parameter = pollutantParams(key, unit, s.effluent, s.npolnt);
    // Point and parameter are looked up separately, before anything is written, because either may
    // exist without the other.
    const bool hasPoint = db.first(kPonto, point).has_value();
    const bool hasParameter = db.first(kParametro, parameter).has_value();
    if (s.monitorado && !s.nperdc.isNull()) {
        // The point may already be there for another pollutant of the same effluent, so it is
        // inserted only when missing, and ahead of the parameter that belongs to it.
        if (!hasPoint)
            db.execute(kIncluirPonto, point);
        // The periodicity is bound first in the update, where SET precedes WHERE, and last in the
        // insert, where NPERDC closes the column list.
        if (hasParameter)
            db.execute(kAlterarParametro, QVariantList{s.nperdc} + parameter);
        else
            db.execute(kIncluirParametro, parameter + QVariantList{s.nperdc});
        return;
    }
    // Reached for a negative answer and also for a positive one whose periodicity is null.
    if (hasParameter)
        db.execute(kExcluirParametro, parameter);
    // Has to follow the parameter's deletion, or that row would still count and keep the point
    // alive. With pollutants 5 and 901 monitored, dropping 901 leaves the point because 5 still
    // uses it; dropping 5 afterwards removes it. The numbered placeholders let the same six values
    // serve the outer statement and its subquery.
    db.execute(kExcluirPontoVazio, point);
}

}  // namespace

QList<Entry> periodicities(platform::Database& db)
{
    QList<Entry> found;
    for (const platform::Row& r : db.query(kPeriodicidades))
        found << Entry{at(r, DICNRPERDC::NPERDC).toInt(), at(r, DICNRPERDC::DPERDC).toString()};
    return found;
}

QList<Entry> units(platform::Database& db)
{
    QList<Entry> found;
    for (const platform::Row& r : db.query(kUnidades))
        found << Entry{at(r, DICNRUNIDDMEDDA::CUNIDDMEDDA).toInt(),
                       at(r, DICNRUNIDDMEDDA::DUNIDDMEDDA).toString()};
    return found;
}

std::optional<QString> unitSymbol(platform::Database& db, qint32 cuniddmedda)
{
    const auto row = db.first(kSigla, {cuniddmedda});
    // A missing row, a null symbol and an empty symbol all give none, since a null value converts
    // to an empty string.
    if (!row || at(row, DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA).toString().isEmpty())
        return std::nullopt;
    return at(row, DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA).toString();
}

// A code can appear more than once in the result, as a user pollutant is listed under each of its
// descriptions. Both halves of the UNION deliver their text as DPOLNT, so one column name reads
// them all.
QList<Entry> pollutantChoices(platform::Database& db)
{
    QList<Entry> found;
    for (const platform::Row& r : db.query(kPoluentes))
        found << Entry{at(r, AGUAPOLNT::NPOLNT).toInt(), at(r, AGUAPOLNT::DPOLNT).toString()};
    return found;
}

// Returns the lowest gap, not the highest code plus one: with 901, 902 and 904 in use the answer
// is 903. Nothing is reserved, so the code counts as used only once a row with it is stored, and a
// second call before that returns the same one.
std::optional<qint32> freeUserCode(platform::Database& db)
{
    QSet<qint32> used;
    for (const platform::Row& r : db.query(kCodigosUsados, {kFirstUserPollutant, kLastUserPollutant}))
        used.insert(at(r, AGUAPOLNT::NPOLNT).toInt());
    for (qint32 code = kFirstUserPollutant; code <= kLastUserPollutant; ++code) {
        if (!used.contains(code))
            return code;
    }
    return std::nullopt;
}

bool recorded(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent,
              qint32 npolnt)
{
    return db.scalar(kCadastrado, pollutantParams(key, unit, effluent, npolnt)).toInt() != 0;
}

std::optional<Pollutant> pollutant(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                   const EffluentKey& effluent, qint32 npolnt)
{
    const auto row = db.first(kPoluente, pollutantParams(key, unit, effluent, npolnt));
    if (!row)
        return std::nullopt;
    // read fills just the columns of kStored, so the code and the description are set afterwards
    // from their own columns.
    Pollutant p = kStored.read(*row);
    p.npolnt = at(row, AGUAPOLNT::NPOLNT).toInt();
    p.description = at(row, kDescricao).toString();
    return p;
}

QVariantMap byColumn(const Pollutant& p)
{
    return kStored.byColumn(p);
}

// Looks only at the parameter row and does not ask for its point. A row whose periodicity is null
// would come back as 0, not as none.
std::optional<qint32> monitoring(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                 const EffluentKey& effluent, qint32 npolnt)
{
    const auto row = db.first(kParametro, pollutantParams(key, unit, effluent, npolnt));
    if (!row)
        return std::nullopt;
    return at(row, EMPRSMONTRPOLNT::NPERDC).toInt();
}

// Does not look for an existing row; the caller is expected to have asked recorded first.
void include(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Save& s)
{
    // A new row's signs are "+" and its exponents 0, whatever the boxes hold.
    Save row = s;
    // The overrides go into a copy, so the caller's Save stays as it was. The signs and exponents
    // taken from the screen therefore reach the table only through alter.
    row.isinalconcnbruta = row.isinalconcnfinal = row.isinalcargabruta = row.isinalcargafinal = QStringLiteral("+");
    row.qexpntconcnbruta = row.qexpntconcnfinal = row.qexpntcargabruta = row.qexpntcargafinal = 0;
    // Seven key values, the description and the sixteen of kSaved make 24, matching the
    // placeholders of kIncluir.
    db.execute(kIncluir, pollutantParams(key, unit, s.effluent, s.npolnt) + QVariantList{s.dpolnt} +
                             kSaved.values(row));
    keepMonitoring(db, key, unit, s);
}

void alter(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Save& s)
{
    const QVariantList row = pollutantParams(key, unit, s.effluent, s.npolnt);
    // Zero rows changed means the pollutant is no longer there. Raising the error at this point
    // keeps the monitoring rows from being written for a pollutant without a row.
    if (db.execute(kAlterar, kSaved.values(s) + row) == 0)
        platform::noCurrentRecord();
    // Codes up to 900 skip this, so whatever DPOLNT their row holds is left alone.
    if (s.npolnt > 900)
        db.execute(kAlterarDescricao, QVariantList{s.dpolnt} + row);
    keepMonitoring(db, key, unit, s);
}

}  // namespace effluents::pollutant_store
