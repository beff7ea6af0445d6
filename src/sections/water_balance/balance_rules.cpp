#include "sections/water_balance/balance_rules.h"

namespace water_balance::balance_rules {

qint16 flowKey(qint16 keyAscii, const QString&)
{
    return keyAscii;
}

qint16 descriptionKey(qint16 keyAscii)
{
    return keyAscii;
}

std::optional<QString> flowLimitMessage(Column, const QString&)
{
    return std::nullopt;
}

QString totalText(const BalanceDraft&, Column, int)
{
    return {};
}

QString shortForm(double)
{
    return {};
}

QString twoDecimals(double)
{
    return {};
}

QString sanitaryUse(double)
{
    return {};
}

std::optional<int> overlongDescription(const BalanceDraft&)
{
    return std::nullopt;
}

}  // namespace water_balance::balance_rules
