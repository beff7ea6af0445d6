/*
 * Reads and changes a declaration's chimneys through SQL whose column lists and bound values come
 * from the same column tables, so a row is read and written in one order. One chimney is addressed
 * by the declaration's key followed by its number. No function here opens a transaction: the two
 * removals run several statements and count on the caller to make them one unit. Updating or
 * deleting a chimney that matches no row throws, while the list reads simply come back empty.
 */
#include "sections/chimneys/chimneys_store.h"

#include "core/errors.h"
#include "core/tables/chimneys.h"
#include "core/tables/dictionaries.h"

using namespace core::tables;

namespace chimneys::store {

// Made on first use: the pollutant section's statements are built from it
// as the program starts.
const core::RowColumns<Chimney>& columns()
{
    // The order here sets the order of the SELECT list, the INSERT list and the values bound to
    // it; a new field needs its entry in this table to be loaded or inserted.
    static const core::RowColumns<Chimney> table{
        core::column(ARCHAMN::NCHAMNIDENT, &Chimney::nchamnident),
        core::column(ARCHAMN::QUTMN, &Chimney::qutmn),
        core::column(ARCHAMN::QUTME, &Chimney::qutme),
        core::column(ARCHAMN::QALTTD, &Chimney::qalttd),
        core::column(ARCHAMN::QALTRA, &Chimney::qaltra),
        core::column(ARCHAMN::QDIAMT, &Chimney::qdiamt),
        core::column(ARCHAMN::QTEMPR, &Chimney::qtempr),
        core::column(ARCHAMN::QVAZAO, &Chimney::qvazao),
    };
    return table;
}

namespace {

// The position and geometry, which an alteration rewrites.
const core::RowColumns<Chimney> kGeometry{
    core::column(ARCHAMN::QUTMN, &Chimney::qutmn),
    core::column(ARCHAMN::QUTME, &Chimney::qutme),
    core::column(ARCHAMN::QALTTD, &Chimney::qalttd),
    core::column(ARCHAMN::QALTRA, &Chimney::qaltra),
    core::column(ARCHAMN::QDIAMT, &Chimney::qdiamt),
};
// A sampled pollutant with the texts of its dictionaries.
const core::RowColumns<Pollutant> kPollutantColumns{
    core::column(ARCHAMNPOLNT::NPOLNT, &Pollutant::npolnt),
    core::column(DICNRPOLNT::DPOLNT, &Pollutant::dpolnt),
    core::column(DICNRPOLNT::CSIGLAPOLNT, &Pollutant::csiglapolnt),
    core::column(ARCHAMNPOLNT::QEMISS, &Pollutant::qemiss),
    core::column(DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA, &Pollutant::csiglauniddmedda),
};

const QString kChamines = QStringLiteral(R"(
SELECT %1 FROM ARCHAMN
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?
ORDER BY NCHAMNIDENT)").arg(columns().list());

const QString kExiste = QStringLiteral(R"(
SELECT 1 FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ? LIMIT 1)");

// The three key values take the first placeholders and the column values follow, the order in
// which `insert` joins its two lists.
const QString kIncluir = QStringLiteral(R"(
INSERT INTO ARCHAMN (NMUNCP, NSEQNC, AINFRM, %1)
VALUES (?, ?, ?, %2))").arg(columns().list(), columns().placeholders());

// The new values fill the SET part first, so `updateGeometry` binds them ahead of the key. The
// number and the gas columns are not in `kGeometry` and keep what they hold.
const QString kAlterar = QStringLiteral(R"(
UPDATE ARCHAMN SET %1
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ?)").arg(kGeometry.assignments());

// The texts come from the joined dictionaries, so `listFrom` is told which columns do not take the
// P prefix.
const QString kPoluentes = QStringLiteral(R"(
SELECT %1
FROM ARCHAMNPOLNT P
INNER JOIN DICNRPOLNT D ON D.NPOLNT = P.NPOLNT
INNER JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = P.CUNIDDMEDDA
WHERE P.NMUNCP = ? AND P.NSEQNC = ? AND P.AINFRM = ? AND P.NCHAMNIDENT = ?
ORDER BY D.DPOLNT)")
                                 .arg(kPollutantColumns.listFrom(QStringLiteral("P"),
                                                                 {{"DPOLNT", "D.DPOLNT"},
                                                                  {"CSIGLAPOLNT", "D.CSIGLAPOLNT"},
                                                                  {"CSIGLAUNIDDMEDDA", "U.CSIGLAUNIDDMEDDA"}}));

const QString kFontes = QStringLiteral(R"(
SELECT count(*) FROM ARFONTE WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ?)");

// NMONTR holds the chimney's number when IMONTR is 'AR'; without the kind, points of another kind
// with the same number would be counted too.
const QString kPontos = QStringLiteral(R"(
SELECT count(*) FROM EMPRSMONTR WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NMONTR = ? AND IMONTR = ?)");

const QString kExcluirParametros = QStringLiteral(R"(
DELETE FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NMONTR = ? AND IMONTR = ?)");

// A point goes only once no parameter hangs on it.
const QString kExcluirPontos = QStringLiteral(R"(
DELETE FROM EMPRSMONTR
WHERE NMUNCP = ?1 AND NSEQNC = ?2 AND AINFRM = ?3 AND IMONTR = ?5 AND NMONTR = ?4
  AND NOT EXISTS (SELECT 1 FROM EMPRSMONTRPOLNT P
                  WHERE P.NMUNCP = ?1 AND P.NSEQNC = ?2 AND P.AINFRM = ?3 AND P.IMONTR = ?5 AND P.NMONTR = ?4))");

const QString kExcluirPoluentes = QStringLiteral(R"(
DELETE FROM ARCHAMNPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ?)");

const QString kExcluirChamine = QStringLiteral(R"(
DELETE FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ?)");

// The kind of a chimney's monitoring point.
const QString kPontoChamine = QStringLiteral("AR");

// DAO's "no current record": the row to change is gone.
[[noreturn]] void rowGone()
{
    throw core::ProgramError(3021, QStringLiteral("Nenhum registro atual."));
}

// The statements that address one chimney expect exactly this order; the monitoring ones take the
// kind after it.
QVariantList keyOf(const core::DeclarationKey& d, qint32 nchamnident)
{
    return core::keyParams(d) + QVariantList{nchamnident};
}

}  // namespace

QList<Chimney> chimneys(platform::Database& db, const core::DeclarationKey& declaration)
{
    QList<Chimney> found;
    for (const platform::Row& r : db.query(kChamines, core::keyParams(declaration)))
        found << columns().read(r);
    return found;
}

QVariantMap byColumn(const Chimney& chimney)
{
    return columns().byColumn(chimney);
}

bool exists(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident)
{
    return db.first(kExiste, keyOf(declaration, nchamnident)).has_value();
}

void insert(platform::Database& db, const core::DeclarationKey& declaration, const Chimney& c)
{
    // Does not look for the number first: `exists` is a separate call, which the edit screen makes
    // as the number is left.
    db.execute(kIncluir, core::keyParams(declaration) + columns().values(c));
}

void updateGeometry(platform::Database& db, const core::DeclarationKey& declaration, const Chimney& c)
{
    // A count of 0 means no row matched the key, so the chimney has gone since it was read.
    if (db.execute(kAlterar, kGeometry.values(c) + keyOf(declaration, c.nchamnident)) == 0)
        rowGone();
}

QList<Pollutant> pollutants(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident)
{
    QList<Pollutant> found;
    for (const platform::Row& r : db.query(kPoluentes, keyOf(declaration, nchamnident)))
        found << kPollutantColumns.read(r);
    return found;
}

int sourcesUsing(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident)
{
    return db.scalar(kFontes, keyOf(declaration, nchamnident)).toInt();
}

int monitoringPoints(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident)
{
    return db.scalar(kPontos, keyOf(declaration, nchamnident) + QVariantList{kPontoChamine}).toInt();
}

void removeMonitoring(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident)
{
    const QVariantList key = keyOf(declaration, nchamnident) + QVariantList{kPontoChamine};
    // The parameters must go first: the second statement skips a point that still has one, so in
    // the other order such points would stay behind. Both take the same five values, the second by
    // number: ?4 is the chimney, ?5 the kind.
    db.execute(kExcluirParametros, key);
    db.execute(kExcluirPontos, key);
}

void remove(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident)
{
    const QVariantList key = keyOf(declaration, nchamnident);
    // The pollutants go before the chimney they belong to. If the chimney then turns out to be
    // missing, the exception comes after this delete, which only the caller's transaction can
    // undo.
    db.execute(kExcluirPoluentes, key);
    if (db.execute(kExcluirChamine, key) == 0)
        rowGone();
}

}  // namespace chimneys::store
