#include "declaration/completeness_store.h"

namespace declaration::completeness_store {

namespace {

const QString kAirSources = QStringLiteral("SELECT 1 FROM AR WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? LIMIT 1");
const QString kRequest = QStringLiteral("SELECT NSITCA FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kStatus = QStringLiteral("SELECT CSITCA FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kWriteStatus = QStringLiteral("UPDATE EMPRS SET CSITCA = ? WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kFlagAir =
    QStringLiteral("UPDATE EMPRSINVNT SET SINVNTAR = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");
const QString kFlagWater =
    QStringLiteral("UPDATE EMPRSINVNT SET SINVNTAGUA = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");
const QString kFlagWaste =
    QStringLiteral("UPDATE EMPRSINVNT SET SINVNTRESDU = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");


QVariant firstValue(platform::Database& db, const QString& sql, CompanyCode code)
{
    const platform::Rows rows = db.query(sql, core::keyParams(code));
    if (rows.isEmpty())
        platform::noCurrentRecord();
    return rows.first().value(0);
}

}  // namespace

bool has(platform::Database& db, const char* table, CompanyCode code)
{
    return !db.query(QStringLiteral("SELECT 1 FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? LIMIT 1").arg(QLatin1String(table)),
                     core::keyParams(code))
                .isEmpty();
}

bool hasAirSources(platform::Database& db, CompanyCode code, const QDate& ainfrm)
{
    return !db.query(kAirSources, {code.nmuncp, code.nseqnc, ainfrm}).isEmpty();
}

QVariant requestSituation(platform::Database& db, CompanyCode code)
{
    return firstValue(db, kRequest, code);
}

QVariant storedStatus(platform::Database& db, CompanyCode code)
{
    return firstValue(db, kStatus, code);
}

void writeStatus(platform::Database& db, CompanyCode code, int csitca)
{
    db.execute(kWriteStatus, {csitca, code.nmuncp, code.nseqnc});
}

void writeInventoryFlag(platform::Database& db, CompanyCode code, const QDate& ainfrm, InventoryFlag flag, bool on)
{
    const QString& sql = flag == InventoryFlag::Air ? kFlagAir : flag == InventoryFlag::Water ? kFlagWater : kFlagWaste;
    db.execute(sql, {on ? -1 : 0, code.nmuncp, code.nseqnc, ainfrm});
}

}  // namespace declaration::completeness_store
