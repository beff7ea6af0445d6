#include "declaration/delivery_store.h"

#include "core/declaration_key.h"
#include "core/context.h"

namespace declaration::delivery_store {

namespace {

const QString kEntrega = QStringLiteral(
    "SELECT DNOME, DCARGO, NRG, NDDD, NTELFN, IANEXO, NQUANT FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kDelete = QStringLiteral("DELETE FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kInsert = QStringLiteral(
    "INSERT INTO ENTRG (NMUNCP, NSEQNC, AINFRM, DNOME, DCARGO, NRG, NDDD, NTELFN, IANEXO, NQUANT) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kMonitored = QStringLiteral(
    "SELECT count(NPOLNT) AS ITEM FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");

constexpr int kYes = -1;
constexpr int kNo = 0;


}  // namespace

std::optional<platform::Row> entrega(platform::Database& db, CompanyCode code)
{
    return db.first(kEntrega, core::keyParams(code));
}

void replace(platform::Database& db, CompanyCode code, const QDate& ainfrm, const delivery_rules::Values& v)
{
    db.execute(kDelete, core::keyParams(code));
    db.execute(kInsert, {code.nmuncp, code.nseqnc, ainfrm, v.dnome, v.dcargo, v.nrg, v.nddd, v.ntelfn,
                         v.ianexo ? kYes : kNo, v.nquant});
}

void remove(platform::Database& db, CompanyCode code)
{
    db.execute(kDelete, core::keyParams(code));
}

int monitoredParameters(platform::Database& db, CompanyCode code, const QDate& ainfrm)
{
    return db.scalar(kMonitored, {code.nmuncp, code.nseqnc, ainfrm}).toInt();
}

fee::Inputs feeInputs(platform::Database& db, CompanyCode code)
{
    return core::fee::readInputs(db, code.nmuncp, code.nseqnc);
}

}  // namespace declaration::delivery_store
