#include "declaration/delivery_store.h"

#include "core/declaration_key.h"
#include "core/context.h"
#include "core/row_columns.h"

namespace declaration::delivery_store {

namespace {

using delivery_rules::Values;

// The delivery row's own columns, after the declaration's key.
const core::RowColumns<Values> kColumns{
    core::column("DNOME", &Values::dnome),
    core::column("DCARGO", &Values::dcargo),
    core::column("NRG", &Values::nrg),
    core::column("NDDD", &Values::nddd),
    core::column("NTELFN", &Values::ntelfn),
    core::column("IANEXO", &Values::ianexo, core::Stored::YesNo),
    core::column("NQUANT", &Values::nquant),
};

const QString kEntrega =
    QStringLiteral("SELECT %1 FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?").arg(kColumns.list());
const QString kDelete = QStringLiteral("DELETE FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kInsert = QStringLiteral("INSERT INTO ENTRG (NMUNCP, NSEQNC, AINFRM, %1) VALUES (?, ?, ?, %2)")
                            .arg(kColumns.list(), kColumns.placeholders());
const QString kMonitored = QStringLiteral(
    "SELECT count(NPOLNT) AS ITEM FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");


}  // namespace

std::optional<platform::Row> entrega(platform::Database& db, CompanyCode code)
{
    return db.first(kEntrega, core::keyParams(code));
}

void replace(platform::Database& db, CompanyCode code, const QDate& ainfrm, const delivery_rules::Values& v)
{
    db.execute(kDelete, core::keyParams(code));
    db.execute(kInsert, QVariantList{code.nmuncp, code.nseqnc, ainfrm} + kColumns.values(v));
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
