#include "sections/machines/machines_store.h"

namespace machines::store {

namespace {

const QString kEquipment = QStringLiteral(R"(
SELECT DFONTE, CFONTE FROM DICNRFONTE WHERE SFONTE = ?
UNION
SELECT DISTINCT DFONTE, CFONTE FROM MAQNAEQUPM WHERE CFONTE > ?
ORDER BY 1)");

const QString kHighestIdent = QStringLiteral(R"(
SELECT MAX(NFONTEIDENT) FROM MAQNAEQUPM
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND CFONTE = ?)");

// Group headings (codes ending in 00) are never offered.
const QString kPowerUnits = QStringLiteral(R"(
SELECT DUNIDDMEDDA, CUNIDDMEDDA FROM DICNRUNIDDMEDDA
WHERE CUNIDDMEDDA > ? AND CUNIDDMEDDA <= ? AND CUNIDDMEDDA % 100 <> 0 AND CUNIDDMEDDA <> ?
ORDER BY DUNIDDMEDDA)");

const QString kCapacityUnits = QStringLiteral(R"(
SELECT DUNIDDMEDDA, CUNIDDMEDDA FROM DICNRUNIDDMEDDA
WHERE CUNIDDMEDDA < ? AND CUNIDDMEDDA % 100 <> 0 AND CUNIDDMEDDA NOT IN (?, ?)
ORDER BY DUNIDDMEDDA)");

const QString kUnitSymbol = QStringLiteral(R"(
SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?)");

const QString kSteps = QStringLiteral(R"(
SELECT NPROCSIDENT, DPROCS FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?)");

// Dictionary equipment takes its description from the dictionary, own
// equipment from its row.
const QString kMachines = QStringLiteral(R"(
SELECT M.CFONTE, M.NFONTEIDENT, D.DFONTE AS DESCRICAO, M.QFONTE, M.QPOTNC, M.CUNIDDMEDDA,
       U.CSIGLAUNIDDMEDDA AS SIGLAPOTNC, M.QCAPCD, M.CUNIDDMEDDA1, U1.CSIGLAUNIDDMEDDA AS SIGLACAPCD,
       M.NPROCSIDENT, P.DPROCS, P.NPROCSIDENT AS ETAPA
FROM MAQNAEQUPM M
JOIN DICNRFONTE D ON D.CFONTE = M.CFONTE
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
LEFT JOIN DICNRUNIDDMEDDA U1 ON U1.CUNIDDMEDDA = M.CUNIDDMEDDA1
LEFT JOIN EMPRSPROCS P ON P.NMUNCP = M.NMUNCP AND P.NSEQNC = M.NSEQNC AND P.AINFRM = M.AINFRM
     AND P.NUNIDD = M.NUNIDD AND P.NPROCSIDENT = M.NPROCSIDENT
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.CFONTE < ?
UNION ALL
SELECT M.CFONTE, M.NFONTEIDENT, M.DFONTE AS DESCRICAO, M.QFONTE, M.QPOTNC, M.CUNIDDMEDDA,
       U.CSIGLAUNIDDMEDDA, M.QCAPCD, M.CUNIDDMEDDA1, U1.CSIGLAUNIDDMEDDA,
       M.NPROCSIDENT, P.DPROCS, P.NPROCSIDENT
FROM MAQNAEQUPM M
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
LEFT JOIN DICNRUNIDDMEDDA U1 ON U1.CUNIDDMEDDA = M.CUNIDDMEDDA1
LEFT JOIN EMPRSPROCS P ON P.NMUNCP = M.NMUNCP AND P.NSEQNC = M.NSEQNC AND P.AINFRM = M.AINFRM
     AND P.NUNIDD = M.NUNIDD AND P.NPROCSIDENT = M.NPROCSIDENT
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.CFONTE > ?
ORDER BY 3)");

const QString kExists = QStringLiteral(R"(
SELECT COUNT(*) FROM MAQNAEQUPM
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?)");

const QString kAirSource = QStringLiteral(R"(
SELECT COUNT(*) FROM ARFONTE
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?
  AND NPROCSIDENT = ?)");

const QString kInsert = QStringLiteral(R"(
INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, QFONTE, QPOTNC, CUNIDDMEDDA,
                        QCAPCD, CUNIDDMEDDA1, DFONTE, NPROCSIDENT, ISITCA)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");

const QString kUpdate = QStringLiteral(R"(
UPDATE MAQNAEQUPM SET QFONTE = ?, QPOTNC = ?, CUNIDDMEDDA = ?, QCAPCD = ?, CUNIDDMEDDA1 = ?, NPROCSIDENT = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?)");

const QString kUpdateWithDescription = QStringLiteral(R"(
UPDATE MAQNAEQUPM SET DFONTE = ?, QFONTE = ?, QPOTNC = ?, CUNIDDMEDDA = ?, QCAPCD = ?, CUNIDDMEDDA1 = ?,
       NPROCSIDENT = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?)");

const QString kDelete = QStringLiteral(R"(
DELETE FROM MAQNAEQUPM
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?)");

QList<Item> items(const platform::Rows& rows)
{
    QList<Item> out;
    for (const platform::Row& r : rows)
        out.append({r.value(0).toString(), r.value(1).toLongLong()});
    return out;
}

QVariantList machineKey(const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident)
{
    return core::keyParams(key) + QVariantList{unit, cfonte, ident};
}

}  // namespace

QList<Item> equipment(platform::Database& db)
{
    return items(db.query(kEquipment, {QStringLiteral("E"), kOwnCodes}));
}

qint32 nextIdent(platform::Database& db, const DeclarationKey& key, qint64 cfonte)
{
    const QVariant highest = db.scalar(kHighestIdent, core::keyParams(key) + QVariantList{cfonte});
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

QList<Item> powerUnits(platform::Database& db)
{
    return items(db.query(kPowerUnits, {3400, 3499, kNoUnit}));
}

QList<Item> capacityUnits(platform::Database& db)
{
    return items(db.query(kCapacityUnits, {99000, 2201, 7605}));
}

std::optional<QString> unitSymbol(platform::Database& db, qint64 code)
{
    const std::optional<platform::Row> row = db.first(kUnitSymbol, {code});
    if (!row)
        return std::nullopt;
    return row->value(0).toString();
}

QList<Step> steps(platform::Database& db, const DeclarationKey& key, qint32 unit)
{
    QList<Step> out;
    for (const platform::Row& r : db.query(kSteps, core::keyParams(key) + QVariantList{unit}))
        out.append({r.value(0).toInt(), r.value(1).toString()});
    return out;
}

QList<Listed> machines(platform::Database& db, const DeclarationKey& key, qint32 unit)
{
    const QVariantList half = core::keyParams(key) + QVariantList{unit, kOwnCodes};
    QList<Listed> out;
    for (const platform::Row& r : db.query(kMachines, half + half)) {
        Listed m;
        m.cfonte = r.value(0).toLongLong();
        m.ident = r.value(1).toInt();
        m.description = r.value(2).toString();
        m.qfonte = r.value(3);
        m.qpotnc = r.value(4);
        m.powerUnit = r.value(5);
        m.powerSymbol = r.value(6).toString();
        m.qcapcd = r.value(7);
        m.capacityUnit = r.value(8);
        m.capacitySymbol = r.value(8).toLongLong() > 0 ? r.value(9).toString() : QString();
        m.step = r.value(10);
        m.stepDescription = r.value(11).toString();
        m.stepFound = !r.value(12).isNull();
        out.append(m);
    }
    return out;
}

bool exists(platform::Database& db, const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident)
{
    return db.scalar(kExists, machineKey(key, unit, cfonte, ident)).toInt() > 0;
}

bool usedByAirSource(platform::Database& db, const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident,
                     qint32 step)
{
    return db.scalar(kAirSource, machineKey(key, unit, cfonte, ident) + QVariantList{step}).toInt() > 0;
}

void insert(platform::Database& db, const DeclarationKey& key, qint32 unit, const Values& v)
{
    db.execute(kInsert, machineKey(key, unit, v.cfonte, v.ident) +
                            QVariantList{v.qfonte, v.qpotnc, v.powerUnit, v.qcapcd, v.capacityUnit, v.dfonte, v.step,
                                         QString()});
}

void update(platform::Database& db, const DeclarationKey& key, qint32 unit, const Values& v, bool description)
{
    QVariantList params;
    if (description)
        params << v.dfonte;
    params << v.qfonte << v.qpotnc << v.powerUnit << v.qcapcd << v.capacityUnit << v.step;
    params += machineKey(key, unit, v.cfonte, v.ident);
    if (db.execute(description ? kUpdateWithDescription : kUpdate, params) == 0)
        platform::noCurrentRecord();
}

void remove(platform::Database& db, const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident)
{
    if (db.execute(kDelete, machineKey(key, unit, cfonte, ident)) == 0)
        platform::noCurrentRecord();
}

}  // namespace machines::store
