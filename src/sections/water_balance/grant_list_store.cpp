#include "sections/water_balance/grant_list_store.h"

#include "core/grants_store.h"

namespace water_balance::grant_list_store {

namespace {

const QString kPontos = QStringLiteral(R"(
SELECT IOUTRG AS Tipo, NLOCAL AS Local, NOUTRG AS Outorga, AOUTRGVALDD AS Data_Outorga,
       QVAZAO AS Vazao_Autorizada, QUTMN AS UTM_N, QUTME AS UTM_E, QALTTD AS Altitude,
       QNIVELAGUADINMC AS Dinmc, QNIVELAGUAESTTC AS Esttc, QPROFN AS Profn
  FROM AGUAOUTRG
 WHERE NMUNCP = ? AND NSEQNC = ? AND IOUTRG IN (?, ?, ?)
 ORDER BY IOUTRG DESC, NLOCAL)");

const QString kExcluir = QStringLiteral(R"(
DELETE FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IOUTRG = ? AND NLOCAL = ?)");

const QString kChamine = QStringLiteral(R"(
SELECT NCHAMNIDENT FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY NCHAMNIDENT LIMIT 1)");

}  // namespace

QList<GrantRow> points(platform::Database& db, core::CompanyCode code)
{
    const bool withDischarges = core::grants_store::dischargesIntoWaterBody(db, code);
    // Without discharges the third kind repeats the first and adds nothing.
    const QVariantList params = core::keyParams(code) +
                                QVariantList{QStringLiteral("SUP"), QStringLiteral("SUB"),
                                             withDischarges ? QStringLiteral("EFL") : QStringLiteral("SUP")};
    QList<GrantRow> found;
    for (const platform::Row& r : db.query(kPontos, params))
        found << GrantRow{r["Tipo"].toString(), r["Local"].toInt(), r["Outorga"], r["Data_Outorga"],
                          r["Vazao_Autorizada"], r["UTM_N"], r["UTM_E"], r["Altitude"],
                          r["Dinmc"], r["Esttc"], r["Profn"]};
    return found;
}

void remove(platform::Database& db, const core::DeclarationKey& declaration, const QString& ioutrg, qint32 nlocal)
{
    if (db.execute(kExcluir, core::keyParams(declaration) + QVariantList{ioutrg, nlocal}) == 0)
        platform::noCurrentRecord();
}

bool hasChimney(platform::Database& db, const core::DeclarationKey& declaration)
{
    return !db.query(kChamine, core::keyParams(declaration)).isEmpty();
}

}  // namespace water_balance::grant_list_store
