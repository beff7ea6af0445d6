#include "sections/chimneys/chimneys_store.h"

#include "core/errors.h"

namespace chimneys::store {

namespace {

const QString kChamines = QStringLiteral(R"(
SELECT NCHAMNIDENT, QUTMN, QUTME, QALTTD, QALTRA, QDIAMT, QTEMPR, QVAZAO FROM ARCHAMN
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?
ORDER BY NCHAMNIDENT)");

const QString kExiste = QStringLiteral(R"(
SELECT 1 FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ? LIMIT 1)");

const QString kIncluir = QStringLiteral(R"(
INSERT INTO ARCHAMN (NMUNCP, NSEQNC, AINFRM, NCHAMNIDENT, QUTMN, QUTME, QALTTD, QALTRA, QDIAMT, QTEMPR, QVAZAO)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");

const QString kAlterar = QStringLiteral(R"(
UPDATE ARCHAMN SET QUTMN = ?, QUTME = ?, QALTTD = ?, QALTRA = ?, QDIAMT = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ?)");

const QString kPoluentes = QStringLiteral(R"(
SELECT P.NPOLNT, D.DPOLNT, D.CSIGLAPOLNT, P.QEMISS, U.CSIGLAUNIDDMEDDA
FROM ARCHAMNPOLNT P
INNER JOIN DICNRPOLNT D ON D.NPOLNT = P.NPOLNT
INNER JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = P.CUNIDDMEDDA
WHERE P.NMUNCP = ? AND P.NSEQNC = ? AND P.AINFRM = ? AND P.NCHAMNIDENT = ?
ORDER BY D.DPOLNT)");

const QString kFontes = QStringLiteral(R"(
SELECT count(*) FROM ARFONTE WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ?)");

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

QVariantList keyOf(const core::DeclarationKey& d, qint32 nchamnident)
{
    return core::keyParams(d) + QVariantList{nchamnident};
}

}  // namespace

QList<Chimney> chimneys(platform::Database& db, const core::DeclarationKey& declaration)
{
    QList<Chimney> found;
    for (const platform::Row& r : db.query(kChamines, core::keyParams(declaration)))
        found << Chimney{r["NCHAMNIDENT"].toInt(), r["QUTMN"], r["QUTME"], r["QALTTD"],
                         r["QALTRA"],              r["QDIAMT"], r["QTEMPR"], r["QVAZAO"]};
    return found;
}

bool exists(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident)
{
    return db.first(kExiste, keyOf(declaration, nchamnident)).has_value();
}

void insert(platform::Database& db, const core::DeclarationKey& declaration, const Chimney& c)
{
    db.execute(kIncluir, keyOf(declaration, c.nchamnident) +
                             QVariantList{c.qutmn, c.qutme, c.qalttd, c.qaltra, c.qdiamt, c.qtempr, c.qvazao});
}

void updateGeometry(platform::Database& db, const core::DeclarationKey& declaration, const Chimney& c)
{
    if (db.execute(kAlterar, QVariantList{c.qutmn, c.qutme, c.qalttd, c.qaltra, c.qdiamt} +
                                 keyOf(declaration, c.nchamnident)) == 0)
        rowGone();
}

QList<Pollutant> pollutants(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident)
{
    QList<Pollutant> found;
    for (const platform::Row& r : db.query(kPoluentes, keyOf(declaration, nchamnident)))
        found << Pollutant{r["NPOLNT"].toInt(), r["DPOLNT"].toString(), r["CSIGLAPOLNT"].toString(), r["QEMISS"],
                           r["CSIGLAUNIDDMEDDA"].toString()};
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
    db.execute(kExcluirParametros, key);
    db.execute(kExcluirPontos, key);
}

void remove(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident)
{
    const QVariantList key = keyOf(declaration, nchamnident);
    db.execute(kExcluirPoluentes, key);
    if (db.execute(kExcluirChamine, key) == 0)
        rowGone();
}

}  // namespace chimneys::store
