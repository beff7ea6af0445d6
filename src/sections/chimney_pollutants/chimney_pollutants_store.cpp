/*
 * Reads and writes the pollutants of a declaration's chimneys, together with the chimney's gas
 * values and its monitoring rows. Column lists built once tie table columns to struct members, and
 * the SQL texts and the bound values are both made from them, so the two stay in the same order.
 * include() and alter() write the pollutant, then the gases, then the monitoring; remove() deletes
 * the pollutant and then what monitoring it leaves behind. A row that should have been changed but
 * is not there raises an error partway, so the caller's transaction has to cover the whole call.
 */
#include "sections/chimney_pollutants/chimney_pollutants_store.h"

#include "core/errors.h"
#include "core/row_columns.h"
#include "core/row_values.h"
#include "core/tables/chimneys.h"
#include "core/tables/dictionaries.h"
#include "core/tables/monitoring.h"

using namespace core::tables;

namespace chimney_pollutants::store {

namespace {

using core::column;

// MONTR is whether the pollutant has its monitoring row; without one, the
// periodicity's columns read null.
const core::RowColumns<Pollutant> kPollutantColumns{
    column(ARCHAMNPOLNT::NPOLNT, &Pollutant::npolnt),
    column(DICNRPOLNT::DPOLNT, &Pollutant::dpolnt),
    column(DICNRPOLNT::CSIGLAPOLNT, &Pollutant::csiglapolnt),
    column(ARCHAMNPOLNT::QEMISS, &Pollutant::qemiss),
    column(ARCHAMNPOLNT::CUNIDDMEDDA, &Pollutant::cuniddmedda),
    column(DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA, &Pollutant::csiglauniddmedda),
    column(core::named("MONTR"), &Pollutant::monitorado),
    column(DICNRPERDC::NPERDC, &Pollutant::nperdc),
    column(DICNRPERDC::DPERDC, &Pollutant::dperdc),
};
// A dictionary's entry, whatever the dictionary names its code and text.
const core::RowColumns<Entry> kEntryColumns{column(core::named("CODE"), &Entry::code), column(core::named("TEXT"), &Entry::text)};
// What a save writes to the pollutant's row and to its chimney's.
const core::RowColumns<Save> kEmissionColumns{column(ARCHAMNPOLNT::QEMISS, &Save::qemiss),
                                              column(ARCHAMNPOLNT::CUNIDDMEDDA, &Save::cuniddmedda)};
// These two belong to the chimney's row, not the pollutant's, so saving one pollutant changes the
// temperature and flow seen with the chimney's other pollutants.
const core::RowColumns<Save> kGasColumns{column(ARCHAMN::QTEMPR, &Save::qtempr), column(ARCHAMN::QVAZAO, &Save::qvazao)};

// Maps a dictionary's own column names onto CODE and TEXT, so that one column list reads several
// dictionaries. It is called while the constants below are initialized, which follows their order
// in the file: kEntryColumns has to stay above them.
QString entryList(const char* code, const char* text)
{
    return kEntryColumns.listFrom(QString(),
                                  {{"CODE", QString::fromLatin1(code)}, {"TEXT", QString::fromLatin1(text)}});
}

const QString kChamines = QStringLiteral(R"(
SELECT %1 FROM ARCHAMN
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?
ORDER BY NCHAMNIDENT)").arg(chimneys::store::columns().list());

// The monitoring row is the chimney's own: same declaration date and kind.
const QString kPoluentes = QStringLiteral(R"(
SELECT %1
FROM ARCHAMNPOLNT c
JOIN DICNRPOLNT p ON p.NPOLNT = c.NPOLNT
JOIN DICNRUNIDDMEDDA u ON u.CUNIDDMEDDA = c.CUNIDDMEDDA
LEFT JOIN EMPRSMONTRPOLNT m ON m.NMUNCP = c.NMUNCP AND m.NSEQNC = c.NSEQNC AND m.AINFRM = c.AINFRM
     AND m.NUNIDD = 0 AND m.IMONTR = 'AR' AND m.NMONTR = c.NCHAMNIDENT AND m.NMONTRIDENT = 0
     AND m.NPOLNT = c.NPOLNT
LEFT JOIN DICNRPERDC d ON d.NPERDC = m.NPERDC
WHERE c.NMUNCP = ? AND c.NSEQNC = ? AND c.AINFRM = ? AND c.NCHAMNIDENT = ?
ORDER BY p.DPOLNT)")
                                .arg(kPollutantColumns.listFrom(QStringLiteral("c"),
                                                                {{"DPOLNT", "p.DPOLNT"},
                                                                 {"CSIGLAPOLNT", "p.CSIGLAPOLNT"},
                                                                 {"CSIGLAUNIDDMEDDA", "u.CSIGLAUNIDDMEDDA"},
                                                                 {"MONTR", "m.NUNIDD IS NOT NULL"},
                                                                 {"NPERDC", "m.NPERDC"},
                                                                 {"DPERDC", "d.DPERDC"}}));

const QString kPeriodicidades =
    QStringLiteral("SELECT %1 FROM DICNRPERDC ORDER BY NPERDC").arg(entryList("NPERDC", "DPERDC"));
const QString kPoluentesAr = QStringLiteral("SELECT %1 FROM DICNRPOLNT WHERE IINVNT = 1 ORDER BY DPOLNT")
                                 .arg(entryList("NPOLNT", "DPOLNT"));
// Serves two questions: whether the pollutant exists, answered by the row itself, and what its
// symbol is, which may be empty in a row that does exist.
const QString kSigla = QStringLiteral("SELECT NPOLNT, CSIGLAPOLNT FROM DICNRPOLNT WHERE NPOLNT = ?");
const QString kUnidade = QStringLiteral("SELECT 1 FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?");

const QString kCadastrado = QStringLiteral(R"(
SELECT 1 FROM ARCHAMNPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ? AND NPOLNT = ?)");

const QString kIncluir = QStringLiteral(R"(
INSERT INTO ARCHAMNPOLNT (NMUNCP, NSEQNC, AINFRM, NCHAMNIDENT, NPOLNT, %1)
VALUES (?, ?, ?, ?, ?, %2))").arg(kEmissionColumns.list(), kEmissionColumns.placeholders());

// The new values come before the key here, as SET stands before WHERE, while the insert above
// takes the key first. alter() and include() join their parameters in that same order.
const QString kAlterar = QStringLiteral(R"(
UPDATE ARCHAMNPOLNT SET %1
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ? AND NPOLNT = ?)")
                               .arg(kEmissionColumns.assignments());

const QString kGases = QStringLiteral(R"(
UPDATE ARCHAMN SET %1
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ?)").arg(kGasColumns.assignments());

const QString kPonto = QStringLiteral(R"(
SELECT 1 FROM EMPRSMONTR
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = 'AR' AND NMONTR = ?)");

// The zeros for NUNIDD and NMONTRIDENT are the ones the join in kPoluentes looks for in the
// parameter rows. Written with other values, a monitored pollutant would be listed as not
// monitored.
const QString kIncluirPonto = QStringLiteral(R"(
INSERT INTO EMPRSMONTR (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT)
VALUES (?, ?, ?, 0, 'AR', ?, 0))");

const QString kParametro = QStringLiteral(R"(
SELECT NPERDC FROM EMPRSMONTRPOLNT
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = 'AR' AND NMONTR = ? AND NPOLNT = ?)");

const QString kIncluirParametro = QStringLiteral(R"(
INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, NPOLNT, NPERDC)
VALUES (?, ?, ?, 0, 'AR', ?, 0, ?, ?))");

const QString kAlterarParametro = QStringLiteral(R"(
UPDATE EMPRSMONTRPOLNT SET NPERDC = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = 'AR' AND NMONTR = ? AND NPOLNT = ?)");

const QString kExcluirParametro = QStringLiteral(R"(
DELETE FROM EMPRSMONTRPOLNT
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = 'AR' AND NMONTR = ? AND NPOLNT = ?)");

// A point without a parameter left is deleted.
const QString kExcluirPontoVazio = QStringLiteral(R"(
DELETE FROM EMPRSMONTR
WHERE NMUNCP = ?1 AND NSEQNC = ?2 AND AINFRM = ?3 AND IMONTR = 'AR' AND NMONTR = ?4
  AND NOT EXISTS (SELECT 1 FROM EMPRSMONTRPOLNT p
                  WHERE p.NMUNCP = ?1 AND p.NSEQNC = ?2 AND p.AINFRM = ?3 AND p.IMONTR = 'AR' AND p.NMONTR = ?4))");

const QString kExcluir = QStringLiteral(R"(
DELETE FROM ARCHAMNPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ? AND NPOLNT = ?)");

// DAO's "no current record": the row to change is gone.
[[noreturn]] void rowGone()
{
    throw core::ProgramError(3021, QStringLiteral("Nenhum registro atual."));
}

// Parameters are bound by position, so these lists must follow the WHERE clauses: the
// declaration's key, then the chimney, then the pollutant.
QVariantList chimneyKey(const core::DeclarationKey& d, qint32 nchamnident)
{
    return core::keyParams(d) + QVariantList{nchamnident};
}

QVariantList pollutantKey(const core::DeclarationKey& d, qint32 nchamnident, qint32 npolnt)
{
    return chimneyKey(d, nchamnident) + QVariantList{npolnt};
}

// Monitored exactly when answered "Sim", with the periodicity chosen; the
// point there whenever a parameter is, and gone when it is left without one.
void keepMonitoring(platform::Database& db, const core::DeclarationKey& d, const Save& s)
{
    const QVariantList pollutant = pollutantKey(d, s.nchamnident, s.npolnt);
    const bool hasPoint = db.first(kPonto, chimneyKey(d, s.nchamnident)).has_value();
    // A parameter is looked for only under an existing point; without the point the second query
    // is skipped.
    const bool hasParameter = hasPoint && db.first(kParametro, pollutant).has_value();
    if (s.monitorado) {
        if (!hasPoint)
            db.execute(kIncluirPonto, chimneyKey(d, s.nchamnident));
        // The periodicity goes first for the update, whose SET precedes the key, and last for the
        // insert, where NPERDC is the final column.
        if (hasParameter)
            db.execute(kAlterarParametro, QVariantList{s.nperdc} + pollutant);
        else
            db.execute(kIncluirParametro, pollutant + QVariantList{s.nperdc});
        return;
    }
    if (hasParameter)
        db.execute(kExcluirParametro, pollutant);
    // Has to follow the parameter's deletion, since the statement spares a point that still has
    // one. With two pollutants monitored at a chimney, dropping the first keeps the point and
    // dropping the second removes it.
    db.execute(kExcluirPontoVazio, chimneyKey(d, s.nchamnident));
}

void writeGases(platform::Database& db, const core::DeclarationKey& d, const Save& s)
{
    // No row touched means the chimney is no longer there. By now the pollutant's row has been
    // written, and the exception leaves it to the caller's transaction to take that back.
    if (db.execute(kGases, kGasColumns.values(s) + chimneyKey(d, s.nchamnident)) == 0)
        rowGone();
}

QVariant nullable(const QVariant& v)
{
    // Only null and empty text turn into null. A stored 0 reads as "0" and is kept.
    return v.isNull() || v.toString().isEmpty() ? QVariant() : v;
}

// A read row whose empty values read as null.
struct NullableRow {
    // Held by reference, so the wrapper must not outlive the row. The readers below create it
    // inside the loop, for a single read.
    const platform::Row& row;
    QVariant operator[](const QString& column) const { return nullable(row[column]); }
};

}  // namespace

QList<Chimney> chimneys(platform::Database& db, const core::DeclarationKey& declaration)
{
    QList<Chimney> found;
    // Inside this function chimneys also names the function itself, but a name followed by :: is
    // looked up only among namespaces and types, so the call in the loop still reaches the
    // chimneys namespace.
    for (const platform::Row& r : db.query(kChamines, core::keyParams(declaration)))
        found << chimneys::store::columns().read(NullableRow{r});
    return found;
}

QVariantMap byColumn(const Pollutant& pollutant)
{
    return kPollutantColumns.byColumn(pollutant);
}

QList<Pollutant> pollutants(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident)
{
    QList<Pollutant> found;
    for (const platform::Row& r : db.query(kPoluentes, chimneyKey(declaration, nchamnident)))
        found << kPollutantColumns.read(NullableRow{r});
    return found;
}

QList<Entry> periodicities(platform::Database& db)
{
    QList<Entry> found;
    for (const platform::Row& r : db.query(kPeriodicidades))
        found << kEntryColumns.read(r);
    return found;
}

QList<Entry> airPollutants(platform::Database& db)
{
    QList<Entry> found;
    for (const platform::Row& r : db.query(kPoluentesAr))
        found << kEntryColumns.read(r);
    return found;
}

std::optional<QString> pollutantSymbol(platform::Database& db, qint32 npolnt)
{
    const auto row = db.first(kSigla, {npolnt});
    // A pollutant missing from the dictionary and one with an empty symbol give the same answer;
    // pollutantExists() is the one that tells them apart.
    if (!row || at(row, DICNRPOLNT::CSIGLAPOLNT).toString().isEmpty())
        return std::nullopt;
    return at(row, DICNRPOLNT::CSIGLAPOLNT).toString();
}

bool pollutantExists(platform::Database& db, qint32 npolnt)
{
    return db.first(kSigla, {npolnt}).has_value();
}

bool unitExists(platform::Database& db, qint32 cuniddmedda)
{
    return db.first(kUnidade, {cuniddmedda}).has_value();
}

bool recorded(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident, qint32 npolnt)
{
    return db.first(kCadastrado, pollutantKey(declaration, nchamnident, npolnt)).has_value();
}

std::optional<QVariant> monitoring(platform::Database& db, const core::DeclarationKey& declaration,
                                   qint32 nchamnident, qint32 npolnt)
{
    // Two levels of absence: no value at all means the pollutant has no monitoring row, while a
    // null inside the result means the row is there without a periodicity.
    const auto row = db.first(kParametro, pollutantKey(declaration, nchamnident, npolnt));
    if (!row)
        return std::nullopt;
    return at(row, EMPRSMONTRPOLNT::NPERDC);
}

void include(platform::Database& db, const core::DeclarationKey& declaration, const Save& save)
{
    // The insert comes first, so a failure there raises before the chimney's gases or its
    // monitoring are touched.
    db.execute(kIncluir, pollutantKey(declaration, save.nchamnident, save.npolnt) + kEmissionColumns.values(save));
    writeGases(db, declaration, save);
    keepMonitoring(db, declaration, save);
}

void alter(platform::Database& db, const core::DeclarationKey& declaration, const Save& save)
{
    // Values first, then key, as the UPDATE has them. A count of 0 stops the save here, before a
    // monitoring row could be made for a pollutant that is gone.
    if (db.execute(kAlterar,
                   kEmissionColumns.values(save) + pollutantKey(declaration, save.nchamnident, save.npolnt)) == 0)
        rowGone();
    writeGases(db, declaration, save);
    keepMonitoring(db, declaration, save);
}

void remove(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident, qint32 npolnt)
{
    const QVariantList pollutant = pollutantKey(declaration, nchamnident, npolnt);
    if (db.execute(kExcluir, pollutant) == 0)
        rowGone();
    // Deleting nothing is no error here, unlike above: a pollutant that was not monitored has no
    // such row. The order matters, since the point can go only after its last parameter has.
    db.execute(kExcluirParametro, pollutant);
    db.execute(kExcluirPontoVazio, chimneyKey(declaration, nchamnident));
}

}  // namespace chimney_pollutants::store
