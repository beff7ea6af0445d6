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

const QString kFeeCompany = QStringLiteral("SELECT CIBGE, SMICROEMPRS FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kFeeWeight = QStringLiteral("SELECT W FROM CNAE WHERE NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?");
const QString kFeeInventory = QStringLiteral(
    "SELECT QAREACONST, QAREAARLIVRE, QAREAEQUPMNOVO, QAREALAVRA, QAREATERRN, VCUSTO FROM EMPRSINVNT "
    "WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kFeeObjective = QStringLiteral("SELECT DOBJTO FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");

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
    fee::Inputs in;
    const platform::Rows company = db.query(kFeeCompany, core::keyParams(code));
    if (company.isEmpty())
        return in;
    in.company = fee::Inputs::Company{fee::activityOf(company.first()["CIBGE"]), company.first()["SMICROEMPRS"]};
    // An activity that is no number cannot be in the dictionary.
    if (const auto k = fee::dictionaryKey(in.company->activity)) {
        const platform::Rows weight = db.query(kFeeWeight, {k->first, k->second});
        if (!weight.isEmpty())
            in.weight = weight.first()["W"];
    }
    const platform::Rows inventory = db.query(kFeeInventory, core::keyParams(code));
    if (!inventory.isEmpty()) {
        const platform::Row& r = inventory.first();
        in.inventory = fee::Inventory{r["QAREACONST"], r["QAREAARLIVRE"], r["QAREAEQUPMNOVO"],
                                      r["QAREALAVRA"], r["QAREATERRN"],   r["VCUSTO"]};
    }
    const platform::Rows request = db.query(kFeeObjective, core::keyParams(code));
    if (!request.isEmpty())
        in.dobjto = request.first()["DOBJTO"];
    return in;
}

}  // namespace declaration::delivery_store
