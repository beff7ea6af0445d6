#include "declaration/completeness_store.h"

namespace declaration::completeness_store {

namespace {

// Ordered as the per-code lookup went through the key, so a code with several
// request rows still answers with its first.
const QString kRequests =
    QStringLiteral("SELECT NMUNCP, NSEQNC, NSITCA FROM EMPRSQUEST ORDER BY NMUNCP, NSEQNC, AINFRM");
const QString kStatuses = QStringLiteral("SELECT NMUNCP, NSEQNC, CSITCA FROM EMPRS");
const QString kWithAirSources = QStringLiteral("SELECT DISTINCT NMUNCP, NSEQNC, AINFRM FROM AR");
const QString kWithEffluents = QStringLiteral("SELECT DISTINCT NMUNCP, NSEQNC FROM AGUA");
const QString kWithWaste = QStringLiteral("SELECT DISTINCT NMUNCP, NSEQNC FROM RESDU");
const QString kWriteStatus = QStringLiteral("UPDATE EMPRS SET CSITCA = ? WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kFlagAir =
    QStringLiteral("UPDATE EMPRSINVNT SET SINVNTAR = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");
const QString kFlagWater =
    QStringLiteral("UPDATE EMPRSINVNT SET SINVNTAGUA = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");
const QString kFlagWaste =
    QStringLiteral("UPDATE EMPRSINVNT SET SINVNTRESDU = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");


qint64 keyOf(CompanyCode code)
{
    return (qint64(code.nmuncp) << 32) | quint32(code.nseqnc);
}

qint64 keyOf(const platform::Row& row)
{
    return keyOf(CompanyCode{row.value(0).toInt(), row.value(1).toInt()});
}

QVariant found(const QHash<qint64, QVariant>& values, CompanyCode code)
{
    const auto it = values.constFind(keyOf(code));
    if (it == values.constEnd())
        platform::noCurrentRecord();
    return *it;
}

QSet<qint64> codesOf(platform::Database& db, const QString& sql)
{
    QSet<qint64> codes;
    for (const platform::Row& row : db.query(sql))
        codes.insert(keyOf(row));
    return codes;
}

}  // namespace

QVariant Facts::requestSituation(CompanyCode code) const
{
    return found(situations_, code);
}

QVariant Facts::storedStatus(CompanyCode code) const
{
    return found(statuses_, code);
}

bool Facts::hasAirSources(CompanyCode code, const QDate& ainfrm) const
{
    return withAirSources_.contains({keyOf(code), ainfrm});
}

bool Facts::hasEffluents(CompanyCode code) const
{
    return withEffluents_.contains(keyOf(code));
}

bool Facts::hasWaste(CompanyCode code) const
{
    return withWaste_.contains(keyOf(code));
}

Facts readFacts(platform::Database& db)
{
    Facts facts;
    for (const platform::Row& row : db.query(kRequests))
        if (const qint64 key = keyOf(row); !facts.situations_.contains(key))
            facts.situations_.insert(key, row.value(2));
    for (const platform::Row& row : db.query(kStatuses))
        facts.statuses_.insert(keyOf(row), row.value(2));
    for (const platform::Row& row : db.query(kWithAirSources))
        facts.withAirSources_.insert({keyOf(row), row.value(2).toDate()});
    facts.withEffluents_ = codesOf(db, kWithEffluents);
    facts.withWaste_ = codesOf(db, kWithWaste);
    return facts;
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
