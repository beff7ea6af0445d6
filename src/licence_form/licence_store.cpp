#include "licence_form/licence_store.h"

#include "platform/database.h"

namespace licence_form {

namespace {

const QString kCompany = QStringLiteral(R"(
SELECT NMUNCP, NSEQNC, DRAZAOSOCIL, CCGC, NINSCRESTDL, DLOGRD, NLOGRD, DLOGRDCOMPM, DBAIRR, CCEP, NDDD, NTELFN,
       SMICROEMPRS
FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?)");

const QString kMunicipality = QStringLiteral(R"(
SELECT DMUNCP FROM MUNCP WHERE NMUNCP = ?)");

const QString kRequest = QStringLiteral(R"(
SELECT DOBJTO, NESTBLNOVO, NEDIFCEXIST, NAMPLC, NREFRMMODFC, NEQUPMNOVO
FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?)");

const QString kInventory = QStringLiteral(R"(
SELECT DRESPN, DCONTT, NDDDRESPN, NTELFNRESPN, DEMAILCONTT
FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?)");

}  // namespace

std::optional<LicenceData> readLicenceData(platform::Database& db, const QVariant& nmuncp, const QVariant& nseqnc)
{
    LicenceData d;
    const auto company = db.first(kCompany, {nmuncp, nseqnc});
    if (!company)
        return std::nullopt;
    const platform::Row& e = *company;
    d.NMUNCP = e["NMUNCP"];
    d.NSEQNC = e["NSEQNC"];
    d.DRAZAOSOCIL = e["DRAZAOSOCIL"];
    d.CCGC = e["CCGC"];
    d.NINSCRESTDL = e["NINSCRESTDL"];
    d.DLOGRD = e["DLOGRD"];
    d.NLOGRD = e["NLOGRD"];
    d.DLOGRDCOMPM = e["DLOGRDCOMPM"];
    d.DBAIRR = e["DBAIRR"];
    d.CCEP = e["CCEP"];
    d.NDDD = e["NDDD"];
    d.NTELFN = e["NTELFN"];
    d.SMICROEMPRS = e["SMICROEMPRS"];

    const auto municipality = db.first(kMunicipality, {nmuncp});
    if (!municipality)
        return std::nullopt;
    d.DMUNCP = (*municipality)["DMUNCP"];

    const auto request = db.first(kRequest, {nmuncp, nseqnc});
    if (!request)
        return std::nullopt;
    const platform::Row& q = *request;
    d.DOBJTO = q["DOBJTO"];
    d.NESTBLNOVO = q["NESTBLNOVO"];
    d.NEDIFCEXIST = q["NEDIFCEXIST"];
    d.NAMPLC = q["NAMPLC"];
    d.NREFRMMODFC = q["NREFRMMODFC"];
    d.NEQUPMNOVO = q["NEQUPMNOVO"];

    const auto inventory = db.first(kInventory, {nmuncp, nseqnc});
    if (!inventory)
        return std::nullopt;
    const platform::Row& i = *inventory;
    d.DRESPN = i["DRESPN"];
    d.DCONTT = i["DCONTT"];
    d.NDDDRESPN = i["NDDDRESPN"];
    d.NTELFNRESPN = i["NTELFNRESPN"];
    d.DEMAILCONTT = i["DEMAILCONTT"];
    return d;
}

}  // namespace licence_form
