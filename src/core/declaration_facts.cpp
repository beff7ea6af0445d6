#include "core/declaration_facts.h"

namespace core {

using status_store::Section;

bool OwnQueries::hasRows(CompanyCode code, Section section) const
{
    return status_store::hasRows(db_, code, section);
}

bool OwnQueries::sanitaryLacksComplement(CompanyCode code) const
{
    return status_store::sanitaryLacksComplement(db_, code);
}

std::optional<QVariant> OwnQueries::sanitaryUnit(CompanyCode code) const
{
    return status_store::sanitaryUnit(db_, code);
}

QVariant OwnQueries::lowestStep(CompanyCode code, const QVariant& unit) const
{
    return status_store::lowestStep(db_, code, unit);
}

QVariant OwnQueries::managementSystem(CompanyCode code) const
{
    return status_store::managementSystem(db_, code);
}

grants_store::BalanceGroups OwnQueries::balanceGroups(CompanyCode code) const
{
    return grants_store::balanceGroups(db_, code);
}

bool OwnQueries::dischargesIntoWaterBody(CompanyCode code) const
{
    return grants_store::dischargesIntoWaterBody(db_, code);
}

QStringList OwnQueries::kindsWithPoints(CompanyCode code, const std::optional<QDate>& ainfrm) const
{
    return grants_store::kindsWithPoints(db_, code, ainfrm);
}

namespace {

// Each statement is the per-declaration one without its company code, so
// that every comparison keeps its column's collation and affinity.
struct SectionRead {
    Section section;
    QString sql;
    QVariantList params;
};

const SectionRead kSectionReads[] = {
    {Section::Units, QStringLiteral("SELECT NMUNCP, NSEQNC FROM EMPRSUNIDD GROUP BY NMUNCP, NSEQNC"), {}},
    {Section::RawMaterials,
     QStringLiteral("SELECT NMUNCP, NSEQNC FROM MATRIPRIMAPRODT WHERE IMATRIPRIMAPRODT = ? GROUP BY NMUNCP, NSEQNC"),
     {QStringLiteral("M")}},
    {Section::Products,
     QStringLiteral("SELECT NMUNCP, NSEQNC FROM MATRIPRIMAPRODT WHERE IMATRIPRIMAPRODT = ? GROUP BY NMUNCP, NSEQNC"),
     {QStringLiteral("P")}},
    {Section::Machines, QStringLiteral("SELECT NMUNCP, NSEQNC FROM MAQNAEQUPM GROUP BY NMUNCP, NSEQNC"), {}},
    {Section::Waste, QStringLiteral("SELECT NMUNCP, NSEQNC FROM RESDU GROUP BY NMUNCP, NSEQNC"), {}},
    {Section::Fuels, QStringLiteral("SELECT NMUNCP, NSEQNC FROM COMBS GROUP BY NMUNCP, NSEQNC"), {}},
    {Section::AirSources, QStringLiteral("SELECT NMUNCP, NSEQNC FROM AR GROUP BY NMUNCP, NSEQNC"), {}},
    {Section::WaterBalance, QStringLiteral("SELECT NMUNCP, NSEQNC FROM AGUABALNCHIDRC GROUP BY NMUNCP, NSEQNC"), {}},
    {Section::Delivery, QStringLiteral("SELECT NMUNCP, NSEQNC FROM ENTRG GROUP BY NMUNCP, NSEQNC"), {}},
};

// Every effluent with what the rules ask of it; in the order the sanitary
// unit is looked up in, so a code's first sanitary row gives its unit.
const QString kEffluents = QStringLiteral(R"(
SELECT NMUNCP, NSEQNC, NUNIDD, +NPROCS = ?, NDISPSFINAL IN (?, ?, ?, ?),
       +NPROCS = ? AND NDISPSFINAL = ? AND DDISPSFINALCOMPM IS NULL
  FROM AGUA
 ORDER BY NMUNCP, NSEQNC, NUNIDD, NPROCSIDENT)");

// Every unit with steps gives a row, so a code with any step has one.
const QString kLowestSteps = QStringLiteral(
    "SELECT NMUNCP, NSEQNC, NUNIDD, MIN(NPROCSIDENT) FROM EMPRSPROCS GROUP BY NMUNCP, NSEQNC, NUNIDD");

const QString kManagementSystems = QStringLiteral("SELECT NMUNCP, NSEQNC, ISGA FROM EMPRSINVNT");

const QString kBalanceGroups = QStringLiteral(R"(
SELECT b.NMUNCP, b.NSEQNC, r.NGRUPOHIDRC, COUNT(*)
  FROM AGUABALNCHIDRC b JOIN DICNRRECRSHIDRC r ON r.NRECRSHIDRC = b.NRECRSHIDRC
 WHERE r.NGRUPOHIDRC IN (?, ?, ?)
 GROUP BY b.NMUNCP, b.NSEQNC, r.NGRUPOHIDRC)");

// The date as text is what a bound date is compared with.
const QString kDatedKinds = QStringLiteral(
    "SELECT DISTINCT NMUNCP, NSEQNC, CAST(AINFRM AS TEXT), IOUTRG FROM AGUAOUTRG "
    "ORDER BY NMUNCP, NSEQNC, AINFRM, IOUTRG");
const QString kKinds =
    QStringLiteral("SELECT DISTINCT NMUNCP, NSEQNC, IOUTRG FROM AGUAOUTRG ORDER BY NMUNCP, NSEQNC, IOUTRG");

const QString kDateText = QStringLiteral("yyyy-MM-dd");

constexpr int kSanitaryDisposalIntoRiver = 831;
constexpr int kGroupSurface = 2;
constexpr int kGroupGround = 3;
constexpr int kGroupDischarge = 14;

qint64 keyOf(CompanyCode code)
{
    return (qint64(code.nmuncp) << 32) | quint32(code.nseqnc);
}

qint64 keyOf(const platform::Row& row)
{
    return keyOf(CompanyCode{row.value(0).toInt(), row.value(1).toInt()});
}

quint32 bitOf(Section section)
{
    return 1u << static_cast<int>(section);
}

bool isWholeNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

// The kinds as the grant rules compare them: trimmed, upper case, once each.
void addKind(QStringList& kinds, const QString& stored)
{
    const QString kind = stored.trimmed().toUpper();
    if (!kinds.contains(kind))
        kinds << kind;
}

}  // namespace

WholeStoreFacts::WholeStoreFacts(platform::Database& db) : own_(db)
{
    for (const SectionRead& read : kSectionReads)
        for (const platform::Row& row : db.query(read.sql, read.params))
            facts_[keyOf(row)].sections |= bitOf(read.section);

    for (const platform::Row& row :
         db.query(kEffluents, {status_store::kProcessoSanitario, 831, 832, 833, 834, status_store::kProcessoSanitario,
                               kSanitaryDisposalIntoRiver})) {
        Facts& f = facts_[keyOf(row)];
        f.sections |= bitOf(Section::Effluents);
        if (row.value(3).toInt() != 0 && !f.sanitaryUnit)
            f.sanitaryUnit = row.value(2);
        f.intoWaterBody = f.intoWaterBody || row.value(4).toInt() != 0;
        f.lacksComplement = f.lacksComplement || row.value(5).toInt() != 0;
    }

    for (const platform::Row& row : db.query(kLowestSteps)) {
        const qint64 code = keyOf(row);
        facts_[code].sections |= bitOf(Section::Steps);
        if (isWholeNumber(row.value(2)))
            lowestSteps_.insert({code, row.value(2).toLongLong()}, row.value(3));
    }

    for (const platform::Row& row : db.query(kManagementSystems))
        if (Facts& f = facts_[keyOf(row)]; !f.managementSystem)
            f.managementSystem = row.value(2);

    for (const platform::Row& row : db.query(kBalanceGroups, {kGroupSurface, kGroupGround, kGroupDischarge})) {
        Facts& f = facts_[keyOf(row)];
        const bool any = row.value(3).toLongLong() > 0;
        switch (row.value(2).toInt()) {
        case kGroupSurface: f.groups.surface = any; break;
        case kGroupGround: f.groups.ground = any; break;
        case kGroupDischarge: f.groups.discharge = any; break;
        default: break;
        }
    }

    for (const platform::Row& row : db.query(kDatedKinds))
        facts_[keyOf(row)].datedKinds.append({row.value(2).toString(), row.value(3).toString()});
    for (const platform::Row& row : db.query(kKinds))
        addKind(facts_[keyOf(row)].kinds, row.value(2).toString());
}

const WholeStoreFacts::Facts* WholeStoreFacts::of(CompanyCode code) const
{
    const auto it = facts_.constFind(keyOf(code));
    return it == facts_.constEnd() ? nullptr : &*it;
}

bool WholeStoreFacts::hasRows(CompanyCode code, Section section) const
{
    const Facts* f = of(code);
    return f && (f->sections & bitOf(section));
}

bool WholeStoreFacts::sanitaryLacksComplement(CompanyCode code) const
{
    const Facts* f = of(code);
    return f && f->lacksComplement;
}

std::optional<QVariant> WholeStoreFacts::sanitaryUnit(CompanyCode code) const
{
    const Facts* f = of(code);
    return f ? f->sanitaryUnit : std::nullopt;
}

QVariant WholeStoreFacts::lowestStep(CompanyCode code, const QVariant& unit) const
{
    if (!isWholeNumber(unit))
        return own_.lowestStep(code, unit);
    return lowestSteps_.value({keyOf(code), unit.toLongLong()});
}

QVariant WholeStoreFacts::managementSystem(CompanyCode code) const
{
    const Facts* f = of(code);
    if (!f || !f->managementSystem)
        platform::noCurrentRecord();
    return *f->managementSystem;
}

grants_store::BalanceGroups WholeStoreFacts::balanceGroups(CompanyCode code) const
{
    const Facts* f = of(code);
    return f ? f->groups : grants_store::BalanceGroups{};
}

bool WholeStoreFacts::dischargesIntoWaterBody(CompanyCode code) const
{
    const Facts* f = of(code);
    return f && f->intoWaterBody;
}

QStringList WholeStoreFacts::kindsWithPoints(CompanyCode code, const std::optional<QDate>& ainfrm) const
{
    const Facts* f = of(code);
    if (!f)
        return {};
    if (!ainfrm)
        return f->kinds;
    const QString date = ainfrm->toString(kDateText);
    QStringList kinds;
    for (const auto& [stored, kind] : f->datedKinds)
        if (stored == date)
            addKind(kinds, kind);
    return kinds;
}

}  // namespace core
