/*
 * Fits a run of digits into eight or nine places, with the hyphen before the last four.
 */
#include "declaration/telephone_rules.h"

namespace declaration::telephone_rules {

namespace {

constexpr int kLandline = 8;
constexpr int kMobile = 9;

QString hyphened(const QString& places)
{
    return places.left(places.size() - 4) + u'-' + places.right(4);
}

}  // namespace

QString packedLeft(const QString& digits)
{
    if (digits.size() >= kMobile)
        return hyphened(digits.left(kMobile));
    // Eight prompts are added and the surplus cut: 123 gives 123_-____.
    return hyphened((digits + QString(kLandline, u'_')).left(kLandline));
}

QString packedRight(const QString& digits)
{
    if (digits.size() >= kMobile)
        return hyphened(digits.right(kMobile));
    // At most eight digits arrive here, so the count is never negative.
    return hyphened(QString(kLandline - digits.size(), u'_') + digits);
}

}  // namespace declaration::telephone_rules
