#include "declaration/registration_store.h"

#include "core/declaration_key.h"
#include "core/row_columns.h"
#include "core/status_store.h"
#include "declaration/declaration_store.h"
#include "core/tables/declaration.h"

using namespace core::tables;

namespace declaration::registration_store {

using registration_records::Empresa;
using registration_records::Inventario;

namespace {

const QString kSewageDisposals = QStringLiteral(
    "SELECT NDISPSFINAL, DDISPSFINAL FROM DICNRDISPSFINAL WHERE NDISPSFINAL IN (831, 810, 89, 87, 86, 82, 886) "
    "ORDER BY DDISPSFINAL");
const QString kObjective = QStringLiteral("SELECT DOBJTO FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kMunicipalityName = QStringLiteral("SELECT DMUNCP FROM MUNCP WHERE NMUNCP = ?");
const QString kBasinName = QStringLiteral("SELECT DBACIA FROM BACIA WHERE NBACIA = ?");
const QString kUgrhiName = QStringLiteral("SELECT DUGRHI FROM UGRHI WHERE NUGRHI = ?");
// By the company code's key, not the NPROCS index that every declaration's
// sanitary effluent shares.
const QString kSewageChoice = QStringLiteral(
    "SELECT a.NDISPSFINAL, d.DDISPSFINAL, a.DDISPSFINALCOMPM FROM AGUA a INNER JOIN DICNRDISPSFINAL d "
    "ON a.NDISPSFINAL = d.NDISPSFINAL WHERE a.NMUNCP = ? AND a.NSEQNC = ? AND +a.NPROCS = ?");
const QString kActivityFactor =
    QStringLiteral("SELECT W FROM CNAE WHERE NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?");
const QString kMunicipalities = QStringLiteral("SELECT NMUNCP, DMUNCP FROM MUNCP WHERE NMUNCP >= 100");
const QString kPostalOffice = QStringLiteral(
    "SELECT NMUNCP, CCEP, NREGNL FROM CEP WHERE NMUNCP = ? AND (CCEP = ? OR CCEP = ? OR CCEP = ?)");
const QString kHighestBelow15 = QStringLiteral("SELECT MAX(NSEQNC) FROM EMPRS WHERE NMUNCP = ? AND NSEQNC < 15");
const QString kHighest = QStringLiteral("SELECT MAX(NSEQNC) FROM EMPRS WHERE NMUNCP = ?");
const QString kDeclarationDate = QStringLiteral("SELECT ACADST FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");

// The company columns the registration writes each time; CIBGE and the
// declaration date go in only with a new row.
const core::RowColumns<Empresa> kCompanyColumns{
    core::column(EMPRS::DRAZAOSOCIL, &Empresa::DRAZAOSOCIL), core::column(EMPRS::DLOGRD, &Empresa::DLOGRD),
    core::column(EMPRS::NLOGRD, &Empresa::NLOGRD),           core::column(EMPRS::DLOGRDCOMPM, &Empresa::DLOGRDCOMPM),
    core::column(EMPRS::DBAIRR, &Empresa::DBAIRR),           core::column(EMPRS::CCEP, &Empresa::CCEP),
    core::column(EMPRS::NDDD, &Empresa::NDDD),               core::column(EMPRS::NTELFN, &Empresa::NTELFN),
    core::column(EMPRS::NTELEX, &Empresa::NTELEX),           core::column(EMPRS::CCGC, &Empresa::CCGC),
    core::column(EMPRS::NBACIA, &Empresa::NBACIA),           core::column(EMPRS::NUGRHI, &Empresa::NUGRHI),
    core::column(EMPRS::DATIVD, &Empresa::DATIVD),           core::column(EMPRS::QUTMN, &Empresa::QUTMN),
    core::column(EMPRS::QUTME, &Empresa::QUTME),             core::column(EMPRS::QALTTD, &Empresa::QALTTD),
    core::column(EMPRS::IFUSO, &Empresa::IFUSO),             core::column(EMPRS::DDATUM, &Empresa::DDATUM),
    core::column(EMPRS::DEMAIL, &Empresa::DEMAIL),
};
const core::RowColumns<Inventario> kInventoryColumns{
    core::column(EMPRSINVNT::QAREATERRN, &Inventario::QAREATERRN),   core::column(EMPRSINVNT::QAREACONST, &Inventario::QAREACONST),
    core::column(EMPRSINVNT::QAREAARLIVRE, &Inventario::QAREAARLIVRE),
    core::column(EMPRSINVNT::QAREAEQUPMNOVO, &Inventario::QAREAEQUPMNOVO),
    core::column(EMPRSINVNT::QAREALAVRA, &Inventario::QAREALAVRA),   core::column(EMPRSINVNT::QFUNCNADMNS, &Inventario::QFUNCNADMNS),
    core::column(EMPRSINVNT::QFUNCNPRODT, &Inventario::QFUNCNPRODT), core::column(EMPRSINVNT::HINICIPRODT, &Inventario::HINICIPRODT),
    core::column(EMPRSINVNT::HTERMNPRODT, &Inventario::HTERMNPRODT), core::column(EMPRSINVNT::NPRODTMES, &Inventario::NPRODTMES),
    core::column(EMPRSINVNT::NPRODTDIA, &Inventario::NPRODTDIA),     core::column(EMPRSINVNT::DPRODCSAZNL, &Inventario::DPRODCSAZNL),
    core::column(EMPRSINVNT::DRESPN, &Inventario::DRESPN),           core::column(EMPRSINVNT::NDDDRESPN, &Inventario::NDDDRESPN),
    core::column(EMPRSINVNT::NTELFNRESPN, &Inventario::NTELFNRESPN), core::column(EMPRSINVNT::DCONTT, &Inventario::DCONTT),
    core::column(EMPRSINVNT::NDDDCONTT, &Inventario::NDDDCONTT),     core::column(EMPRSINVNT::NTELFNCONTT, &Inventario::NTELFNCONTT),
    core::column(EMPRSINVNT::DEMAILCONTT, &Inventario::DEMAILCONTT), core::column(EMPRSINVNT::VCUSTO, &Inventario::VCUSTO),
};

// The registration's fields read back: the key, the columns written and the number the registration keeps.
const QString kRegistration =
    QStringLiteral("SELECT e.NMUNCP, e.NSEQNC, NRCQA, CIBGE, %1, %2 FROM EMPRS e INNER JOIN EMPRSINVNT i "
                   "ON e.NSEQNC = i.NSEQNC AND e.NMUNCP = i.NMUNCP WHERE e.NMUNCP = ? AND e.NSEQNC = ?")
        .arg(kCompanyColumns.list(), kInventoryColumns.list());
// A new row carries the columns of the row it replaces that the registration does not write.
const QString kInsertCompany =
    QStringLiteral("INSERT INTO EMPRS (NMUNCP, NSEQNC, %1, CIBGE, ACADST, CSITCA, SMICROEMPRS, NINSCRESTDL, NRCQA) "
                   "SELECT ?, ?, %2, ?, ?, CSITCA, SMICROEMPRS, NINSCRESTDL, NRCQA FROM EMPRS "
                   "WHERE NMUNCP = ? AND NSEQNC = ?")
        .arg(kCompanyColumns.list(), kCompanyColumns.placeholders());
const QString kInsertInventory =
    QStringLiteral("INSERT INTO EMPRSINVNT (NMUNCP, NSEQNC, %1, AINFRM, CCLASFORVALE, SINVNTAR, SINVNTAGUA, "
                   "SINVNTRESDU, IMONTR, ISGA) "
                   "SELECT ?, ?, %2, ?, CCLASFORVALE, SINVNTAR, SINVNTAGUA, SINVNTRESDU, IMONTR, ISGA "
                   "FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?")
        .arg(kInventoryColumns.list(), kInventoryColumns.placeholders());
const QString kCopyRequest = QStringLiteral(
    "INSERT INTO EMPRSQUEST (NMUNCP, NSEQNC, AINFRM, IPOTNCPOLDR, DOBJTO, NESTBLNOVO, NEDIFCEXIST, NAMPLC, "
    "NREFRMMODFC, NEQUPMNOVO, NSITCA, SMICROEPP, SENDRCALTRD, ISITCA, SQUEST01, SQUEST02, SQUEST03, SQUEST04, "
    "SQUEST05, SQUEST06, SQUEST07, SQUEST08, SQUEST09, SQUEST10, SQUEST11, SQUEST12, SQUEST13, SQUEST14, SQUEST15, "
    "SQUEST16, SQUEST17, SQUEST18, SQUEST19, SQUEST20) "
    "SELECT ?, ?, ?, IPOTNCPOLDR, DOBJTO, NESTBLNOVO, NEDIFCEXIST, NAMPLC, NREFRMMODFC, NEQUPMNOVO, NSITCA, "
    "SMICROEPP, SENDRCALTRD, ISITCA, ?, SQUEST02, SQUEST03, SQUEST04, SQUEST05, SQUEST06, SQUEST07, SQUEST08, "
    "SQUEST09, SQUEST10, SQUEST11, SQUEST12, SQUEST13, SQUEST14, SQUEST15, SQUEST16, SQUEST17, SQUEST18, "
    "SQUEST19, SQUEST20 FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kDeleteCompany = QStringLiteral("DELETE FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kDeleteInventory = QStringLiteral("DELETE FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kDeleteRequest = QStringLiteral("DELETE FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");

const QString kUpdateCompany = QStringLiteral("UPDATE EMPRS SET %1 WHERE NMUNCP = ? AND NSEQNC = ?")
                                   .arg(kCompanyColumns.assignments());
const QString kUpdateStaffAnswer =
    QStringLiteral("UPDATE EMPRSQUEST SET SQUEST01 = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");
const QString kUpdateInventory = QStringLiteral("UPDATE EMPRSINVNT SET %1 WHERE NMUNCP = ? AND NSEQNC = ?")
                                     .arg(kInventoryColumns.assignments());

constexpr int kYes = -1;
constexpr int kNo = 0;


std::optional<platform::Row> firstRow(platform::Database& db, const QString& sql, const QVariantList& params)
{
    const platform::Rows rows = db.query(sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

std::optional<QString> name(platform::Database& db, const QString& sql, const QString& column, const QVariant& code)
{
    const auto row = firstRow(db, sql, {code});
    return row ? std::optional((*row)[column].toString()) : std::nullopt;
}


}  // namespace

QList<Item> sewageDisposals(platform::Database& db)
{
    QList<Item> items;
    for (const platform::Row& r : db.query(kSewageDisposals))
        items.append({r["DDISPSFINAL"].toString(), r["NDISPSFINAL"].toInt()});
    return items;
}

std::optional<QString> objective(platform::Database& db, CompanyCode code)
{
    const auto row = firstRow(db, kObjective, core::keyParams(code));
    return row ? std::optional((*row)["DOBJTO"].toString()) : std::nullopt;
}

std::optional<platform::Row> registration(platform::Database& db, CompanyCode code)
{
    return firstRow(db, kRegistration, core::keyParams(code));
}

std::optional<QString> municipalityName(platform::Database& db, const QVariant& nmuncp)
{
    return name(db, kMunicipalityName, QStringLiteral("DMUNCP"), nmuncp);
}

std::optional<QString> basinName(platform::Database& db, const QVariant& nbacia)
{
    return name(db, kBasinName, QStringLiteral("DBACIA"), nbacia);
}

std::optional<QString> ugrhiName(platform::Database& db, const QVariant& nugrhi)
{
    return name(db, kUgrhiName, QStringLiteral("DUGRHI"), nugrhi);
}

std::optional<SewageChoice> sewageChoice(platform::Database& db, CompanyCode code)
{
    const auto row = firstRow(db, kSewageChoice, {code.nmuncp, code.nseqnc, core::status_store::kProcessoSanitario});
    if (!row)
        return std::nullopt;
    return SewageChoice{(*row)["NDISPSFINAL"].toInt(), (*row)["DDISPSFINAL"].toString(),
                        (*row)["DDISPSFINALCOMPM"]};
}

std::optional<QVariant> activityFactor(platform::Database& db, qint64 ccnae, qint64 nseqnc)
{
    const auto row = firstRow(db, kActivityFactor, {ccnae, nseqnc});
    return row ? std::optional((*row)["W"]) : std::nullopt;
}

QList<Item> municipalities(platform::Database& db)
{
    QList<Item> items;
    for (const platform::Row& r : db.query(kMunicipalities))
        items.append({r["DMUNCP"].toString(), r["NMUNCP"].toInt()});
    return items;
}

std::optional<qint32> postalOffice(platform::Database& db, qint32 nmuncp, const QStringList& patterns)
{
    const auto row = firstRow(db, kPostalOffice, {nmuncp, patterns.value(0), patterns.value(1), patterns.value(2)});
    return row ? std::optional((*row)["NREGNL"].toInt()) : std::nullopt;
}

QVariant highestSequenceBelow15(platform::Database& db, qint32 nmuncp)
{
    return db.scalar(kHighestBelow15, {nmuncp});
}

QVariant highestSequence(platform::Database& db, qint32 nmuncp)
{
    return db.scalar(kHighest, {nmuncp});
}

QDate declarationDate(platform::Database& db, CompanyCode code)
{
    return db.scalar(kDeclarationDate, core::keyParams(code)).toDate();
}

void insertCompany(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& acadst, const Empresa& e)
{
    QVariantList params = core::keyParams(to) + kCompanyColumns.values(e);
    params << e.CIBGE << acadst;
    params += core::keyParams(from);
    if (db.execute(kInsertCompany, params) == 0)
        platform::noCurrentRecord();
}

void insertInventory(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& ainfrm,
                     const Inventario& i)
{
    QVariantList params = core::keyParams(to) + kInventoryColumns.values(i);
    params << ainfrm;
    params += core::keyParams(from);
    if (db.execute(kInsertInventory, params) == 0)
        platform::noCurrentRecord();
}

void copyRequest(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& ainfrm, bool moreThan40)
{
    QVariantList params = core::keyParams(to);
    params << ainfrm << (moreThan40 ? kYes : kNo);
    db.execute(kCopyRequest, params + core::keyParams(from));
}

void moveDeclarationRows(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& ainfrm)
{
    const QStringList headers = {QStringLiteral("EMPRS"), QStringLiteral("EMPRSINVNT"), QStringLiteral("EMPRSQUEST")};
    for (const QString& table : store::declarationTables()) {
        if (headers.contains(table))
            continue;
        bool dated = false;
        for (const platform::Column& c : db.columns(table))
            dated = dated || c.name.compare(QLatin1String("AINFRM"), Qt::CaseInsensitive) == 0;
        // The table names are the program's own; every value is bound.
        if (dated)
            db.execute(QStringLiteral("UPDATE %1 SET NMUNCP = ?, NSEQNC = ?, AINFRM = ? WHERE NMUNCP = ? AND NSEQNC = ?")
                           .arg(table),
                       core::keyParams(to) + QVariantList{ainfrm} + core::keyParams(from));
        else
            db.execute(QStringLiteral("UPDATE %1 SET NMUNCP = ?, NSEQNC = ? WHERE NMUNCP = ? AND NSEQNC = ?").arg(table),
                       core::keyParams(to) + core::keyParams(from));
    }
}

void deleteHeaders(platform::Database& db, CompanyCode code)
{
    db.execute(kDeleteCompany, core::keyParams(code));
    db.execute(kDeleteInventory, core::keyParams(code));
    db.execute(kDeleteRequest, core::keyParams(code));
}

void updateCompany(platform::Database& db, CompanyCode code, const Empresa& e)
{
    db.execute(kUpdateCompany, kCompanyColumns.values(e) + core::keyParams(code));
}

void updateStaffAnswer(platform::Database& db, CompanyCode code, const QDate& ainfrm, bool moreThan40)
{
    db.execute(kUpdateStaffAnswer, {moreThan40 ? kYes : kNo, code.nmuncp, code.nseqnc, ainfrm});
}

void updateInventory(platform::Database& db, CompanyCode code, const Inventario& i)
{
    db.execute(kUpdateInventory, kInventoryColumns.values(i) + core::keyParams(code));
}

}  // namespace declaration::registration_store
