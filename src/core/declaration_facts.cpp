/*
 * Answers the status and grant rules' questions about a declaration in two interchangeable ways.
 * OwnQueries passes each question to the stores as it is asked. WholeStoreFacts reads the tables
 * in its constructor, folds their rows into one entry per company code and then answers from
 * memory. Values the fold can't order or compare as the engine does are only marked there, and
 * questions about them go to its OwnQueries member, which reads the store at the time of the call.
 * Both classes lean on the database beyond construction, so it has to outlive them.
 */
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

// Existence by the key's leading columns, each the per-declaration test
// without its company code, so that every comparison keeps its column's
// collation and affinity.
struct SectionRead {
    Section section;
    QString sql;
};

// The grouping returns one row per declaration, however many rows it has in the table. Sections
// missing from this list get their bit in the constructor's later passes, which read those tables
// for other facts too.
const SectionRead kSectionReads[] = {
    {Section::Units, QStringLiteral("SELECT NMUNCP, NSEQNC FROM EMPRSUNIDD GROUP BY NMUNCP, NSEQNC")},
    {Section::Machines, QStringLiteral("SELECT NMUNCP, NSEQNC FROM MAQNAEQUPM GROUP BY NMUNCP, NSEQNC")},
    {Section::Waste, QStringLiteral("SELECT NMUNCP, NSEQNC FROM RESDU GROUP BY NMUNCP, NSEQNC")},
    {Section::Fuels, QStringLiteral("SELECT NMUNCP, NSEQNC FROM COMBS GROUP BY NMUNCP, NSEQNC")},
    {Section::AirSources, QStringLiteral("SELECT NMUNCP, NSEQNC FROM AR GROUP BY NMUNCP, NSEQNC")},
    {Section::Delivery, QStringLiteral("SELECT NMUNCP, NSEQNC FROM ENTRG GROUP BY NMUNCP, NSEQNC")},
};

// A comparison yields 1, 0 or null, so MAX is 1 as soon as one row of the declaration matches. The
// constructor binds "M" first and "P" second, which fixes what columns 2 and 3 mean.
const QString kMaterials = QStringLiteral(
    "SELECT NMUNCP, NSEQNC, MAX(IMATRIPRIMAPRODT = ?), MAX(IMATRIPRIMAPRODT = ?) FROM MATRIPRIMAPRODT "
    "GROUP BY NMUNCP, NSEQNC");

// Every effluent with what the rules ask of it.
const QString kEffluents = QStringLiteral(R"(
SELECT NMUNCP, NSEQNC, NUNIDD, NPROCSIDENT, +NPROCS = ?, NDISPSFINAL IN (?, ?, ?, ?),
       +NPROCS = ? AND NDISPSFINAL = ? AND DDISPSFINALCOMPM IS NULL
  FROM AGUA)");

const QString kSteps = QStringLiteral("SELECT NMUNCP, NSEQNC, NUNIDD, NPROCSIDENT FROM EMPRSPROCS");

const QString kManagementSystems = QStringLiteral("SELECT NMUNCP, NSEQNC, ISGA FROM EMPRSINVNT");

// The few resources of the grant groups, and every balance row.
const QString kGrantResources =
    QStringLiteral("SELECT NRECRSHIDRC, NGRUPOHIDRC FROM DICNRRECRSHIDRC WHERE NGRUPOHIDRC IN (?, ?, ?)");
const QString kBalance = QStringLiteral("SELECT NMUNCP, NSEQNC, NRECRSHIDRC FROM AGUABALNCHIDRC");

// The date as text is what a bound date is compared with; the kind as text
// is what the rules compare.
const QString kPoints =
    QStringLiteral("SELECT NMUNCP, NSEQNC, CAST(AINFRM AS TEXT), CAST(IOUTRG AS TEXT) FROM AGUAOUTRG");

const QString kDateText = QStringLiteral("yyyy-MM-dd");

constexpr int kSanitaryDisposalIntoRiver = 831;
constexpr int kGroupSurface = 2;
constexpr int kGroupGround = 3;
constexpr int kGroupDischarge = 14;

// Packs the code into one number, nmuncp in the upper 32 bits and nseqnc in the lower: {1, 10}
// gives 4294967306. The cast to quint32 stops a negative nseqnc from spreading its sign over the
// upper half, where it would wipe out nmuncp.
qint64 keyOf(CompanyCode code)
{
    return (qint64(code.nmuncp) << 32) | quint32(code.nseqnc);
}

// Relies on NMUNCP and NSEQNC being the first two columns, so a statement whose rows come here
// must select them first.
qint64 keyOf(const platform::Row& row)
{
    return keyOf(CompanyCode{row.value(0).toInt(), row.value(1).toInt()});
}

// Needs every enumerator of Section to stay below 32, the width of Facts::sections.
quint32 bitOf(Section section)
{
    return 1u << static_cast<int>(section);
}

// Tests the type the value arrived with, not whether it could be converted: the text "12" and the
// real 12.0 are both refused.
bool isWholeNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

// The kinds as the grant rules compare them: trimmed, upper case, once each.
void addKind(QStringList& kinds, const QString& stored)
{
    // A null or blank kind becomes an empty entry and is not dropped.
    const QString kind = stored.trimmed().toUpper();
    if (!kinds.contains(kind))
        kinds << kind;
}

}  // namespace

WholeStoreFacts::WholeStoreFacts(platform::Database& db) : own_(db)
{
    // The count only sizes the map; a code found in another table alone still gets its entry.
    facts_.reserve(db.scalar(QStringLiteral("SELECT count(*) FROM EMPRS")).toLongLong());
    for (const SectionRead& read : kSectionReads)
        for (const platform::Row& row : db.query(read.sql))
            at(row).sections |= bitOf(read.section);

    for (const platform::Row& row : db.query(kMaterials, {QStringLiteral("M"), QStringLiteral("P")})) {
        Facts& f = at(row);
        if (row.value(2).toInt() != 0)
            f.sections |= bitOf(Section::RawMaterials);
        if (row.value(3).toInt() != 0)
            f.sections |= bitOf(Section::Products);
    }

    // The sanitary unit is that of the lowest unit and step; a unit or step
    // that is no whole number is left to the declaration's own query, which
    // orders it as the engine does.
    for (const platform::Row& row :
         db.query(kEffluents, {status_store::kProcessoSanitario, 831, 832, 833, 834, status_store::kProcessoSanitario,
                               kSanitaryDisposalIntoRiver})) {
        Facts& f = at(row);
        f.sections |= bitOf(Section::Effluents);
        // One matching effluent is enough for either flag. Both are set before the skip below
        // because they count for rows that skip leaves out.
        f.intoWaterBody = f.intoWaterBody || row.value(5).toInt() != 0;
        f.lacksComplement = f.lacksComplement || row.value(6).toInt() != 0;
        if (row.value(4).toInt() == 0)
            continue;
        // One such row is enough: sanitaryUnit tests this mark first, whatever other rows have put
        // in sanitary.
        if (!isWholeNumber(row.value(2)) || !isWholeNumber(row.value(3))) {
            f.sanitaryByOwnQuery = true;
            continue;
        }
        // Pairs compare by unit and then by step, so (2, 9) comes before (3, 1) and (2, 4) before
        // (2, 9). Until the end of the loop body the name at means this pair, not the method.
        const std::pair<qint64, qint64> at{row.value(2).toLongLong(), row.value(3).toLongLong()};
        if (!f.sanitary || at < *f.sanitary)
            f.sanitary = at;
    }

    for (const platform::Row& row : db.query(kSteps)) {
        const qint64 code = keyOf(row);
        Facts& f = at(row);
        f.sections |= bitOf(Section::Steps);
        // The mark covers the whole declaration, not one unit, since this row's unit may have no
        // number to file it under.
        if (!isWholeNumber(row.value(2)) || !isWholeNumber(row.value(3))) {
            f.stepsByOwnQuery = true;
            continue;
        }
        const std::pair<qint64, qint64> unit{code, row.value(2).toLongLong()};
        const qint64 step = row.value(3).toLongLong();
        // Steps 7, 3 and 5 of one unit leave 3, in whatever order they are read.
        if (const auto it = lowestSteps_.find(unit); it == lowestSteps_.end())
            lowestSteps_.insert(unit, step);
        else if (step < *it)
            *it = step;
    }

    // The first row read wins. A row whose ISGA is null still fills the optional, which keeps it
    // apart from having no row.
    for (const platform::Row& row : db.query(kManagementSystems))
        if (Facts& f = at(row); !f.managementSystem)
            f.managementSystem = row.value(2);

    // A resource that is no whole number joins no dictionary row.
    QHash<qint64, int> groupOf;
    for (const platform::Row& row : db.query(kGrantResources, {kGroupSurface, kGroupGround, kGroupDischarge}))
        if (isWholeNumber(row.value(0)))
            groupOf.insert(row.value(0).toLongLong(), row.value(1).toInt());
    for (const platform::Row& row : db.query(kBalance)) {
        Facts& f = at(row);
        // Set before the resource is looked at, so a balance row counts for the section even when
        // it belongs to no group.
        f.sections |= bitOf(Section::WaterBalance);
        if (!isWholeNumber(row.value(2)))
            continue;
        // A resource outside the three groups gives 0, which matches no case.
        switch (groupOf.value(row.value(2).toLongLong())) {
        case kGroupSurface: f.groups.surface = true; break;
        case kGroupGround: f.groups.ground = true; break;
        case kGroupDischarge: f.groups.discharge = true; break;
        default: break;
        }
    }

    for (const platform::Row& row : db.query(kPoints)) {
        Facts& f = at(row);
        const QString kind = row.value(3).toString();
        // The kind is kept as stored here and brought to its compared form when a date is asked
        // for.
        f.datedKinds.append({row.value(2).toString(), kind});
        addKind(f.kinds, kind);
    }
}

// Rows mostly come a declaration at a time, so the last one found is tried
// first; the map's entries stay where they are as it grows.
WholeStoreFacts::Facts& WholeStoreFacts::at(const platform::Row& row)
{
    const qint64 key = keyOf(row);
    // The pointer is tested as well because lastKey_ starts at 0, which is also the key of code
    // {0, 0}.
    if (!last_ || lastKey_ != key) {
        last_ = &facts_[key];
        lastKey_ = key;
    }
    return *last_;
}

// Unlike at, this never adds an entry; null means that none of the tables folded here had a row
// for the code.
const WholeStoreFacts::Facts* WholeStoreFacts::of(CompanyCode code) const
{
    const auto it = facts_.find(keyOf(code));
    return it == facts_.end() ? nullptr : &it->second;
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
    if (f && f->sanitaryByOwnQuery)
        return own_.sanitaryUnit(code);
    if (!f || !f->sanitary)
        return std::nullopt;
    // Returned as a LongLong, it passes isWholeNumber, so lowestStep can take it and look it up in
    // memory.
    return QVariant::fromValue<qlonglong>(f->sanitary->first);
}

// A unit without steps gives an invalid QVariant. Text or real units go to the engine, which may
// match them to stored numbers by its own rules.
QVariant WholeStoreFacts::lowestStep(CompanyCode code, const QVariant& unit) const
{
    const Facts* f = of(code);
    if (!isWholeNumber(unit) || (f && f->stepsByOwnQuery))
        return own_.lowestStep(code, unit);
    const auto it = lowestSteps_.constFind({keyOf(code), unit.toLongLong()});
    return it == lowestSteps_.constEnd() ? QVariant() : QVariant::fromValue<qlonglong>(*it);
}

QVariant WholeStoreFacts::managementSystem(CompanyCode code) const
{
    const Facts* f = of(code);
    // noCurrentRecord must not return, as the line below reads the optional untested.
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
    // Dates are matched as text, so a stored "2020-03-05" matches but "2020-03-05 00:00:00" does
    // not.
    const QString date = ainfrm->toString(kDateText);
    QStringList kinds;
    for (const auto& [stored, kind] : f->datedKinds)
        if (stored == date)
            addKind(kinds, kind);
    return kinds;
}

}  // namespace core
