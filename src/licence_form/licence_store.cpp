/*
 * Reads the values of one company's licence form with four queries run in a fixed sequence,
 * copying the columns of each row before the next query starts. The first query that finds no row
 * ends the read with nullopt, so a caller gets all four rows or nothing, never a half-filled
 * LicenceData. Null columns are copied as they are, and turning them into text is left to the
 * functions of licence_values.
 */
#include "licence_form/licence_store.h"

#include "core/row_values.h"
#include "core/tables/all.h"
#include "platform/database.h"

namespace licence_form {

namespace {

using namespace core::tables;

// The two placeholders are filled by position, so NMUNCP must stay ahead of NSEQNC here and in the
// value lists below.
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
    // Refers into company, which lives until the function returns.
    const platform::Row& e = *company;
    d.NMUNCP = at(e, EMPRS::NMUNCP);
    d.NSEQNC = at(e, EMPRS::NSEQNC);
    d.DRAZAOSOCIL = at(e, EMPRS::DRAZAOSOCIL);
    d.CCGC = at(e, EMPRS::CCGC);
    d.NINSCRESTDL = at(e, EMPRS::NINSCRESTDL);
    d.DLOGRD = at(e, EMPRS::DLOGRD);
    d.NLOGRD = at(e, EMPRS::NLOGRD);
    d.DLOGRDCOMPM = at(e, EMPRS::DLOGRDCOMPM);
    d.DBAIRR = at(e, EMPRS::DBAIRR);
    d.CCEP = at(e, EMPRS::CCEP);
    d.NDDD = at(e, EMPRS::NDDD);
    d.NTELFN = at(e, EMPRS::NTELFN);
    d.SMICROEMPRS = at(e, EMPRS::SMICROEMPRS);

    // Keyed by the municipality alone, so companies of one municipality share this row.
    const auto municipality = db.first(kMunicipality, {nmuncp});
    if (!municipality)
        return std::nullopt;
    d.DMUNCP = at(municipality, MUNCP::DMUNCP);

    const auto request = db.first(kRequest, {nmuncp, nseqnc});
    if (!request)
        return std::nullopt;
    const platform::Row& q = *request;
    d.DOBJTO = at(q, EMPRSQUEST::DOBJTO);
    d.NESTBLNOVO = at(q, EMPRSQUEST::NESTBLNOVO);
    d.NEDIFCEXIST = at(q, EMPRSQUEST::NEDIFCEXIST);
    d.NAMPLC = at(q, EMPRSQUEST::NAMPLC);
    d.NREFRMMODFC = at(q, EMPRSQUEST::NREFRMMODFC);
    d.NEQUPMNOVO = at(q, EMPRSQUEST::NEQUPMNOVO);

    // Queried last: a company without this row has already cost the three reads before it.
    const auto inventory = db.first(kInventory, {nmuncp, nseqnc});
    if (!inventory)
        return std::nullopt;
    const platform::Row& i = *inventory;
    d.DRESPN = at(i, EMPRSINVNT::DRESPN);
    d.DCONTT = at(i, EMPRSINVNT::DCONTT);
    d.NDDDRESPN = at(i, EMPRSINVNT::NDDDRESPN);
    d.NTELFNRESPN = at(i, EMPRSINVNT::NTELFNRESPN);
    d.DEMAILCONTT = at(i, EMPRSINVNT::DEMAILCONTT);
    return d;
}

}  // namespace licence_form
