/*
 * Holds the SQL behind the grant computation: the groups in the water balance, the effluent check,
 * and the reading and deleting of grant points. Each statement is tied to one company code, and
 * its values are bound by position, so a changed placeholder needs the same change in the call.
 * Where the date is optional, its absence selects a statement without the date condition.
 */
#include "core/grants_store.h"
#include "core/row_values.h"
#include "core/tables/water_balance.h"

using namespace core::tables;

namespace core::grants_store {

namespace {

const QString kGruposDoBalanco = QStringLiteral(R"(
SELECT r.NGRUPOHIDRC AS grupo, COUNT(*) AS qtde
  FROM AGUABALNCHIDRC b JOIN DICNRRECRSHIDRC r ON r.NRECRSHIDRC = b.NRECRSHIDRC
 WHERE b.NMUNCP = ? AND b.NSEQNC = ? AND r.NGRUPOHIDRC IN (?, ?, ?)
 GROUP BY r.NGRUPOHIDRC)");

const QString kLancamentoEmCorpoDagua = QStringLiteral(
    "SELECT NMUNCP FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND NDISPSFINAL IN (?, ?, ?, ?) LIMIT 1");

const QString kTiposComPontos = QStringLiteral(
    "SELECT DISTINCT IOUTRG FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");

const QString kTiposComPontosDaEmpresa =
    QStringLiteral("SELECT DISTINCT IOUTRG FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ?");

const QString kExcluirPontos = QStringLiteral(
    "DELETE FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IOUTRG = ?");

const QString kExcluirPontosDaEmpresa =
    QStringLiteral("DELETE FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ? AND IOUTRG = ?");

// These feed both the query's IN list and the switch that reads its rows, so the two stay in step.
constexpr int kGrupoSuperficial = 2;
constexpr int kGrupoSubterraneo = 3;
constexpr int kGrupoLancamento = 14;

}  // namespace

// Rows of (2, 3) and (14, 1) set surface and discharge. A group without balance lines returns no
// row, so its flag keeps its initial value.
BalanceGroups balanceGroups(platform::Database& db, CompanyCode code)
{
    BalanceGroups groups;
    const platform::Rows rows = db.query(
        kGruposDoBalanco, {code.nmuncp, code.nseqnc, kGrupoSuperficial, kGrupoSubterraneo, kGrupoLancamento});
    for (const platform::Row& row : rows) {
        const bool any = row["qtde"].toLongLong() > 0;
        switch (row["grupo"].toInt()) {
        case kGrupoSuperficial: groups.surface = any; break;
        case kGrupoSubterraneo: groups.ground = any; break;
        case kGrupoLancamento: groups.discharge = any; break;
        default: break;
        }
    }
    return groups;
}

// One matching row is enough, hence the LIMIT 1; the four codes fill the four places of the IN
// list.
bool dischargesIntoWaterBody(platform::Database& db, CompanyCode code)
{
    return !db.query(kLancamentoEmCorpoDagua, {code.nmuncp, code.nseqnc, 831, 832, 833, 834}).isEmpty();
}

QStringList kindsWithPoints(platform::Database& db, CompanyCode code, const std::optional<QDate>& ainfrm)
{
    const platform::Rows rows = ainfrm ? db.query(kTiposComPontos, {code.nmuncp, code.nseqnc, *ainfrm})
                                       : db.query(kTiposComPontosDaEmpresa, {code.nmuncp, code.nseqnc});
    QStringList kinds;
    for (const platform::Row& row : rows) {
        // DISTINCT compares the stored text, so "SUP" and "sup " can arrive as two rows;
        // normalising and then checking for duplicates leaves one, spelt like the kind constants.
        const QString kind = at(row, AGUAOUTRG::IOUTRG).toString().trimmed().toUpper();
        if (!kinds.contains(kind))
            kinds << kind;
    }
    return kinds;
}

void deletePoints(platform::Database& db, CompanyCode code, const std::optional<QDate>& ainfrm,
                  const QString& kind)
{
    // Without a date, the points of this kind go for all the dates of the company code.
    if (ainfrm)
        db.execute(kExcluirPontos, {code.nmuncp, code.nseqnc, *ainfrm, kind});
    else
        db.execute(kExcluirPontosDaEmpresa, {code.nmuncp, code.nseqnc, kind});
}

}  // namespace core::grants_store
