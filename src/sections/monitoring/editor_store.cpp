#include "sections/monitoring/editor_store.h"

namespace monitoring::editor_store {

namespace {

const QString kUnits = QStringLiteral(R"(
SELECT NUNIDD, DUNIDD FROM EMPRSUNIDD WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY rowid)");

// Dictionary effluents (and the two sanitary codes) take the dictionary's
// text; user effluents (above 999000) the text of their own effluent row of
// the same declaration, unit and step. 999000 itself is neither.
const QString kEffluents = QStringLiteral(R"(
SELECT AP.NPROCS AS NDESPJ, D.DDESPJ AS DDESPJ
  FROM AGUAPOLNT AP INNER JOIN DICNRDESPJ D ON D.NDESPJ = AP.NPROCS
 WHERE AP.NMUNCP = ? AND AP.NSEQNC = ? AND AP.AINFRM = ? AND AP.NUNIDD = ?
   AND (AP.NPROCS < 999000 OR AP.NPROCS IN (999900, 999901))
UNION
SELECT AP.NPROCS AS NDESPJ, A.DDESPJ AS DDESPJ
  FROM AGUAPOLNT AP INNER JOIN AGUA A
    ON A.NMUNCP = AP.NMUNCP AND A.NSEQNC = AP.NSEQNC AND A.AINFRM = AP.AINFRM AND A.NUNIDD = AP.NUNIDD
   AND A.NPROCSIDENT = AP.NPROCSIDENT AND A.NPROCS = AP.NPROCS
 WHERE AP.NMUNCP = ? AND AP.NSEQNC = ? AND AP.AINFRM = ? AND AP.NUNIDD = ?
   AND AP.NPROCS > 999000 AND AP.NPROCS NOT IN (999900, 999901)
 ORDER BY DDESPJ COLLATE NOCASE_PT)");

const QString kIdentifiers = QStringLiteral(R"(
SELECT DISTINCT NPROCSIDENT FROM AGUAPOLNT
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ?
 ORDER BY NPROCSIDENT)");

const QString kFlow = QStringLiteral(R"(
SELECT QVAZAO FROM AGUA
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?)");

const QString kChimneys = QStringLiteral(R"(
SELECT NCHAMNIDENT FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY NCHAMNIDENT)");

const QString kChimney = QStringLiteral(R"(
SELECT QALTRA, QDIAMT, QUTMN, QUTME FROM ARCHAMN
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ?)");

const QString kEffluentPollutants = QStringLiteral(R"(
SELECT D.DPOLNT, A.NPOLNT FROM AGUAPOLNT A INNER JOIN DICNRPOLNT D ON D.NPOLNT = A.NPOLNT
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NPOLNT < 900
   AND A.NUNIDD = ? AND A.NPROCS = ? AND A.NPROCSIDENT = ?
 ORDER BY 1 COLLATE NOCASE_PT)");

const QString kChimneyPollutants = QStringLiteral(R"(
SELECT D.DPOLNT, A.NPOLNT FROM ARCHAMNPOLNT A INNER JOIN DICNRPOLNT D ON D.NPOLNT = A.NPOLNT
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NPOLNT < 900 AND A.NCHAMNIDENT = ?
 ORDER BY 1 COLLATE NOCASE_PT)");

const QString kPeriodicities = QStringLiteral(R"(
SELECT NPERDC, DPERDC FROM DICNRPERDC ORDER BY rowid)");

// A user pollutant (above 900) is named by the effluent's own row of it.
const QString kParameter = QStringLiteral(R"(
SELECT P.NPOLNT, COALESCE(D.DPOLNT, A.DPOLNT) AS DPOLNT, P.NPERDC
  FROM EMPRSMONTRPOLNT P
  LEFT JOIN DICNRPOLNT D ON D.NPOLNT = P.NPOLNT AND P.NPOLNT < 900
  LEFT JOIN AGUAPOLNT A
    ON P.NPOLNT > 900 AND P.IMONTR = 'AG' AND A.NMUNCP = P.NMUNCP AND A.NSEQNC = P.NSEQNC
   AND A.AINFRM = P.AINFRM AND A.NUNIDD = P.NUNIDD AND A.NPROCS = P.NMONTR AND A.NPROCSIDENT = P.NMONTRIDENT
   AND A.NPOLNT = P.NPOLNT
 WHERE P.NMUNCP = ? AND P.NSEQNC = ? AND P.AINFRM = ? AND P.NUNIDD = ? AND P.IMONTR = ? AND P.NMONTR = ?
   AND P.NMONTRIDENT = ? AND P.NPOLNT = ?)");

const QString kInclude = QStringLiteral(R"(
INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, NPOLNT, NPERDC)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))");

const QString kAlterEffluent = QStringLiteral(R"(
UPDATE EMPRSMONTRPOLNT SET NPERDC = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = 'AG' AND NMONTR = ? AND NUNIDD = ?
   AND NMONTRIDENT = ? AND NPOLNT = ?)");

// Chimney rows hold unit 0 and step 0; the chimney and pollutant find the row.
const QString kAlterChimney = QStringLiteral(R"(
UPDATE EMPRSMONTRPOLNT SET NPERDC = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = 'AR' AND NMONTR = ? AND NPOLNT = ?)");

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QList<Choice> choices(const platform::Rows& rows)
{
    QList<Choice> out;
    for (const platform::Row& row : rows)
        out.append({textOf(row.value(1)), row.value(0).toInt()});
    return out;
}

QList<Choice> named(const platform::Rows& rows)
{
    QList<Choice> out;
    for (const platform::Row& row : rows)
        out.append({textOf(row.value(0)), row.value(1).toInt()});
    return out;
}

QList<qint32> numbers(const platform::Rows& rows)
{
    QList<qint32> out;
    for (const platform::Row& row : rows)
        out.append(row.value(0).toInt());
    return out;
}

QVariantList pointParams(const core::DeclarationKey& key, const PointKey& p)
{
    return core::keyParams(key) + QVariantList{p.nunidd, p.imontr, p.nmontr, p.nmontrident};
}

}  // namespace

QList<Choice> units(platform::Database& db, const core::DeclarationKey& key)
{
    return choices(db.query(kUnits, core::keyParams(key)));
}

QList<Choice> effluents(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd)
{
    const QVariantList one = core::keyParams(key) + QVariantList{nunidd};
    return choices(db.query(kEffluents, one + one));
}

QList<qint32> identifiers(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocs)
{
    return numbers(db.query(kIdentifiers, core::keyParams(key) + QVariantList{nunidd, nprocs}));
}

std::optional<QVariant> flow(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocs,
                             qint32 nprocsident)
{
    const auto row = db.first(kFlow, core::keyParams(key) + QVariantList{nunidd, nprocs, nprocsident});
    if (!row)
        return std::nullopt;
    return row->value(0);
}

QList<qint32> chimneys(platform::Database& db, const core::DeclarationKey& key)
{
    return numbers(db.query(kChimneys, core::keyParams(key)));
}

std::optional<Chimney> chimney(platform::Database& db, const core::DeclarationKey& key, qint32 nchamnident)
{
    const auto row = db.first(kChimney, core::keyParams(key) + QVariantList{nchamnident});
    if (!row)
        return std::nullopt;
    return Chimney{row->value(0), row->value(1), row->value(2), row->value(3)};
}

QList<Choice> effluentPollutants(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                                 qint32 nprocs, qint32 nprocsident)
{
    return named(db.query(kEffluentPollutants, core::keyParams(key) + QVariantList{nunidd, nprocs, nprocsident}));
}

QList<Choice> chimneyPollutants(platform::Database& db, const core::DeclarationKey& key, qint32 nchamnident)
{
    return named(db.query(kChimneyPollutants, core::keyParams(key) + QVariantList{nchamnident}));
}

QList<Choice> periodicities(platform::Database& db)
{
    return choices(db.query(kPeriodicities));
}

std::optional<Parameter> parameter(platform::Database& db, const core::DeclarationKey& key, const PointKey& point,
                                   qint32 npolnt)
{
    const auto row = db.first(kParameter, pointParams(key, point) + QVariantList{npolnt});
    if (!row)
        return std::nullopt;
    return Parameter{row->value(0).toInt(), textOf(row->value(1)), row->value(2)};
}

void includeParameter(platform::Database& db, const core::DeclarationKey& key, const PointKey& point, qint32 npolnt,
                      qint32 nperdc)
{
    db.execute(kInclude, pointParams(key, point) + QVariantList{npolnt, nperdc});
}

void alterEffluentParameter(platform::Database& db, const core::DeclarationKey& key, const PointKey& point,
                            qint32 npolnt, qint32 nperdc)
{
    const QVariantList params = QVariantList{nperdc} + core::keyParams(key) +
                                QVariantList{point.nmontr, point.nunidd, point.nmontrident, npolnt};
    if (db.execute(kAlterEffluent, params) == 0)
        platform::noCurrentRecord();
}

void alterChimneyParameter(platform::Database& db, const core::DeclarationKey& key, qint32 nchamnident,
                           qint32 npolnt, qint32 nperdc)
{
    const QVariantList params = QVariantList{nperdc} + core::keyParams(key) + QVariantList{nchamnident, npolnt};
    if (db.execute(kAlterChimney, params) == 0)
        platform::noCurrentRecord();
}

}  // namespace monitoring::editor_store
