/*
 * Maps the three grant kinds to option indexes and to include or alter operations, finds the first
 * kind that still lacks a point, and turns a stored row into grid text. The option index, 0 to 2,
 * ties it together: the kinds, both operation tables and the messages are arrays in the order SUP,
 * SUB, EFL, so a change of order in one must be made in the others.
 */
#include "sections/water_balance/grant_list_rules.h"

#include "platform/number_text.h"
#include "platform/regional.h"
#include "sections/water_balance/grant_kinds.h"

#include <QDate>

namespace water_balance::grant_list_rules {

namespace {

const char* const kMissing[3] = {
    "Preenchimento Obrigatório ao Menos da Posição Geográfica (UTM-N, UTM-E e Altitude) de Águas Superficiais",
    "Preenchimento Obrigatório ao Menos da Posição Geográfica (UTM-N, UTM-E e Altitude) de Águas Subterrâneas",
    "Preenchimento Obrigatório ao Menos da Posição Geográfica (UTM-N, UTM-E e Altitude) de Efluentes Líquidos",
};

// A null value becomes an empty cell. Dates and doubles take the regional format, other types
// their plain text.
QString cellOf(const QVariant& v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate: return platform::Regional::formatDate(v.toDate());
    case QMetaType::Double: return platform::regionalText(platform::doubleText(v.toDouble()));
    default: return v.toString();
    }
}

}  // namespace

// An option outside 0 to 2 gives a null string instead of reading past the array.
QString kindOf(int option)
{
    const QString kinds[3] = {kSup, kSub, kEfl};
    return option >= 0 && option < 3 ? kinds[option] : QString();
}

int optionOf(const QString& kind)
{
    for (int i = 0; i < 3; ++i)
        if (kind == kindOf(i))
            return i;
    return -1;
}

namespace {

constexpr GrantOperation kIncludes[3] = {GrantOperation::IncludeSurface, GrantOperation::IncludeGround,
                                         GrantOperation::IncludeEffluent};
constexpr GrantOperation kAlters[3] = {GrantOperation::AlterSurface, GrantOperation::AlterGround,
                                       GrantOperation::AlterEffluent};

}  // namespace

GrantOperation includeOperation(int option)
{
    return option >= 0 && option < 3 ? kIncludes[option] : GrantOperation::None;
}

GrantOperation alterOperation(int option)
{
    return option >= 0 && option < 3 ? kAlters[option] : GrantOperation::None;
}

// Both operations of a kind share its option: IncludeGround and AlterGround each give 1, None
// gives -1.
int optionOf(GrantOperation operation)
{
    for (int i = 0; i < 3; ++i)
        if (operation == kIncludes[i] || operation == kAlters[i])
            return i;
    return -1;
}

// With applies {true, false, true} and only "SUP" listed, SUB is skipped and the failure carries
// the EFL message, with no control named.
core::CheckResult missingPoint(const std::array<bool, 3>& applies, const QStringList& listedKinds)
{
    for (int i = 0; i < 3; ++i)
        if (applies[i] && !listedKinds.contains(kindOf(i)))
            return core::CheckFailure{QString(), QString::fromUtf8(kMissing[i]), platform::Icon::Critical, QString()};
    return std::nullopt;
}

QStringList cells(const grant_list_store::GrantRow& r)
{
    return {r.ioutrg,       QString::number(r.nlocal), cellOf(r.noutrg), cellOf(r.aoutrgvaldd),
            cellOf(r.qvazao), cellOf(r.qutmn),         cellOf(r.qutme),  cellOf(r.qalttd),
            cellOf(r.qnivelaguadinmc), cellOf(r.qnivelaguaesttc), cellOf(r.qprofn)};
}

}  // namespace water_balance::grant_list_rules
