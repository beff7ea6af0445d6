/*
 * Answers per-company questions of the completeness check from memory and writes its results back.
 * readFacts reads whole tables once and files the values under the company code packed into one
 * integer; the lookups then need no database. Facts is a snapshot: writeStatus changes the table
 * only, so a Facts read earlier still answers with the old status.
 */
#include "core/row_values.h"
#include "core/tables/declaration.h"
#include "declaration/completeness_store.h"

using namespace core::tables;

namespace declaration::completeness_store {

namespace {

// Ordered as the per-code lookup went through the key, so a code with several
// request rows still answers with its first.
const QString kRequests =
    QStringLiteral("SELECT NMUNCP, NSEQNC, NSITCA FROM EMPRSQUEST ORDER BY NMUNCP, NSEQNC, AINFRM");
const QString kStatuses = QStringLiteral("SELECT NMUNCP, NSEQNC, CSITCA FROM EMPRS");
// The date as text, as a bound date is compared with it.
const QString kWithAirSources = QStringLiteral("SELECT DISTINCT NMUNCP, NSEQNC, CAST(AINFRM AS TEXT) AS DATETEXT FROM AR");
const core::ColumnName kDateTextColumn = core::named(QStringLiteral("DATETEXT"));
const QString kWriteStatus = QStringLiteral("UPDATE EMPRS SET CSITCA = ? WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kWriteFlags = QStringLiteral(
    "UPDATE EMPRSINVNT SET SINVNTAR = ?, SINVNTAGUA = ?, SINVNTRESDU = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");
const QString kDateText = QStringLiteral("yyyy-MM-dd");


// NMUNCP fills the upper 32 bits and NSEQNC the lower: 1 and 2 give 4294967298. The unsigned cast
// keeps a negative NSEQNC from spreading its sign bits over the upper half.
qint64 keyOf(CompanyCode code)
{
    return (qint64(code.nmuncp) << 32) | quint32(code.nseqnc);
}

qint64 keyOf(const platform::Row& row)
{
    // The company code, as every table names it.
    return keyOf(CompanyCode{at(row, EMPRS::NMUNCP).toInt(), at(row, EMPRS::NSEQNC).toInt()});
}

// A missing row and a stored null are told apart: the first raises the engine's error, the second
// comes back as a null value. The dereference below relies on that error leaving the function.
QVariant found(const QHash<qint64, QVariant>& values, CompanyCode code)
{
    const auto it = values.constFind(keyOf(code));
    if (it == values.constEnd())
        platform::noCurrentRecord();
    return *it;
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
    return withAirSources_.contains({keyOf(code), ainfrm.toString(kDateText)});
}

Facts readFacts(platform::Database& db)
{
    Facts facts;
    // The rows come sorted, and only the first of each code is kept; a plain insert would leave
    // the last one instead.
    for (const platform::Row& row : db.query(kRequests))
        if (const qint64 key = keyOf(row); !facts.situations_.contains(key))
            facts.situations_.insert(key, at(row, EMPRSQUEST::NSITCA));
    for (const platform::Row& row : db.query(kStatuses))
        facts.statuses_.insert(keyOf(row), at(row, EMPRS::CSITCA));
    for (const platform::Row& row : db.query(kWithAirSources))
        facts.withAirSources_.insert({keyOf(row), at(row, kDateTextColumn).toString()});
    return facts;
}

void writeStatus(platform::Database& db, CompanyCode code, int csitca)
{
    db.execute(kWriteStatus, {csitca, code.nmuncp, code.nseqnc});
}

// Sets the three flags in one statement, as -1 for yes and 0 for no. It is an UPDATE, so a company
// without an EMPRSINVNT row for that date gets none.
void writeInventoryFlags(platform::Database& db, CompanyCode code, const QDate& ainfrm, bool air, bool water,
                         bool waste)
{
    const auto yesNo = [](bool on) { return on ? -1 : 0; };
    db.execute(kWriteFlags, {yesNo(air), yesNo(water), yesNo(waste), code.nmuncp, code.nseqnc, ainfrm});
}

}  // namespace declaration::completeness_store
