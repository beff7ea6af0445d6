#include "sections/effluents/effluent_store.h"

namespace effluents::effluent_store {

namespace {

constexpr const char* kSteps = R"(
SELECT P.NPROCSIDENT, P.DPROCS, D.NDESPJ
  FROM EMPRSPROCS P
  JOIN DICNRPROCS D ON D.NPROCS = P.NPROCS
 WHERE P.NMUNCP = ? AND P.NSEQNC = ? AND P.AINFRM = ? AND P.NUNIDD = ?
UNION
SELECT P.NPROCSIDENT, P.DPROCS, -1
  FROM EMPRSPROCS P
 WHERE P.NMUNCP = ? AND P.NSEQNC = ? AND P.AINFRM = ? AND P.NUNIDD = ? AND P.NPROCS > 999000
 ORDER BY 1
)";

constexpr const char* kGroups = R"(
SELECT NDESPJ, DDESPJ FROM DICNRDESPJ WHERE substr(CAST(NDESPJ AS TEXT), -2) = '00'
UNION
SELECT NPROCS, DDESPJ FROM AGUA WHERE NPROCS > 999000 AND NPROCS < 999900
 ORDER BY 2
)";

constexpr const char* kGroupItems = R"(
SELECT NDESPJ, DDESPJ FROM DICNRDESPJ
 WHERE substr(CAST(NDESPJ + 1000000 AS TEXT), 2, 4) = ? AND substr(CAST(NDESPJ AS TEXT), -2) <> '00'
 ORDER BY DDESPJ
)";

constexpr const char* kOwnItems = R"(
SELECT NPROCS, DDESPJ FROM AGUA WHERE DDESPJ = ? AND NPROCS = ?
)";

constexpr const char* kDisposals = R"(
SELECT NDISPSFINAL, DDISPSFINAL FROM DICNRDISPSFINAL ORDER BY DDISPSFINALRESMD
)";

constexpr const char* kStepHasEffluent = R"(
SELECT count(*) FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
)";

constexpr const char* kExists = R"(
SELECT count(*) FROM AGUA
 WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
)";

constexpr const char* kHighestStep = R"(
SELECT max(NPROCSIDENT) FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ?
)";

constexpr const char* kHighestOwn = R"(
SELECT max(NPROCS) FROM AGUA WHERE NPROCS < 999900
)";

constexpr const char* kInsert = R"(
INSERT INTO AGUA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, DDESPJ, QVAZAO, IMETDOVAZAO,
                  NPERDCLANCMDIA, QDESCT, QDESCTHORA, NDISPSFINAL, DDISPSFINALCOMPM, QQ710, QEXPNTQ710,
                  QVAZAORECRC, QVAZAOLANCM)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* kMarkInventory = R"(
UPDATE EMPRSINVNT SET SINVNTAGUA = -1 WHERE NMUNCP = ? AND NSEQNC = ?
)";

constexpr const char* kUpdate = R"(
UPDATE AGUA
   SET QVAZAO = ?, IMETDOVAZAO = ?, NPERDCLANCMDIA = ?, QDESCT = ?, QDESCTHORA = ?, NDISPSFINAL = ?,
       DDISPSFINALCOMPM = ?, QQ710 = ?, QEXPNTQ710 = ?, QVAZAORECRC = ?, QVAZAOLANCM = ?,
       DDESPJ = CASE WHEN ? THEN ? ELSE DDESPJ END
 WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?
)";

QList<Item> itemsOf(const platform::Rows& rows)
{
    QList<Item> out;
    for (const platform::Row& r : rows)
        out.append({r.value(1).toString(), r.value(0).toLongLong()});
    return out;
}

}  // namespace

QList<Step> steps(platform::Database& db, const core::DeclarationKey& key, qint32 unit)
{
    QVariantList params = core::keyParams(key);
    params << unit;
    params += params;
    QList<Step> out;
    for (const platform::Row& r : db.query(kSteps, params)) {
        Step s;
        s.nprocsident = r.value(0).toInt();
        s.text = QString::number(s.nprocsident) + QStringLiteral(" - ") + r.value(1).toString();
        s.suggested = r.value(2).isNull() ? -1 : r.value(2).toLongLong();
        out.append(s);
    }
    return out;
}

QList<Item> groups(platform::Database& db)
{
    return itemsOf(db.query(kGroups));
}

QList<Item> items(platform::Database& db, qint64 groupCode, const QString& groupText)
{
    const QString digits = QString::number(groupCode + 1000000).mid(1, 4);
    if (digits.toInt() < 9990)
        return itemsOf(db.query(kGroupItems, {digits}));
    return itemsOf(db.query(kOwnItems, {groupText, groupCode}));
}

QList<Item> disposals(platform::Database& db)
{
    return itemsOf(db.query(kDisposals));
}

bool stepHasEffluent(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 step)
{
    QVariantList params = core::keyParams(key);
    params << unit << step;
    return db.scalar(kStepHasEffluent, params).toInt() > 0;
}

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 step, qint64 nprocs)
{
    return db.scalar(kExists, {key.code.nmuncp, key.code.nseqnc, unit, step, nprocs}).toInt() > 0;
}

qint32 nextStepIdent(platform::Database& db, core::CompanyCode code, qint32 unit, qint64 nprocs)
{
    const QVariant highest = db.scalar(kHighestStep, {code.nmuncp, code.nseqnc, unit, nprocs});
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

std::optional<qint64> highestOwnCode(platform::Database& db)
{
    const QVariant highest = db.scalar(kHighestOwn);
    // Only a code written 999... is a user code.
    if (highest.isNull() || !highest.toString().trimmed().startsWith(QLatin1String("999")))
        return std::nullopt;
    return highest.toLongLong();
}

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Values& v)
{
    QVariantList params = core::keyParams(key);
    params << unit << v.nprocs << v.nprocsident << v.ddespj << v.qvazao << v.imetdovazao << v.nperdclancmdia
           << v.qdesct << v.qdescthora << v.ndispsfinal << v.ddispsfinalcompm << v.qq710 << v.qexpntq710
           << v.qvazaorecrc << v.qvazaolancm;
    db.execute(kInsert, params);
    db.execute(kMarkInventory, core::keyParams(key.code));
}

void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Values& v, bool writeName)
{
    const int changed =
        db.execute(kUpdate, {v.qvazao, v.imetdovazao, v.nperdclancmdia, v.qdesct, v.qdescthora, v.ndispsfinal,
                             v.ddispsfinalcompm, v.qq710, v.qexpntq710, v.qvazaorecrc, v.qvazaolancm, writeName ? 1 : 0,
                             v.ddespj, key.code.nmuncp, key.code.nseqnc, unit, v.nprocs, v.nprocsident});
    if (changed == 0)
        platform::noCurrentRecord();
}

}  // namespace effluents::effluent_store
