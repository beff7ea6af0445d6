/*
 * Turns flows into text and back for the balance screen, and applies the limits on flows and
 * descriptions. Rounding goes through one routine that works on decimal digits; the display forms
 * and the half-even rounding differ in how they treat a tie and in how they write the result.
 * Totals are built row by row through the general text form. The functions keep no state and leave
 * the draft unchanged.
 */
#include "sections/water_balance/balance_rules.h"

#include "core/input_filters.h"
#include "core/text_cleanup.h"
#include "platform/number_text.h"
#include "platform/regional.h"

#include <QRegularExpression>

#include <cmath>

namespace water_balance::balance_rules {

namespace {

constexpr double kFlowLimit = 99999999.99;
constexpr int kDescriptionLength = 30;

enum class Half { Even, AwayFromZero };

// A number rounded to two decimals on its decimal digits: whole without
// leading zeros ("" for none), cents always two digits.
struct Cents {
    // Stays false when the result is zero, so -0.001 does not show as a negative zero.
    bool negative = false;
    QString whole;
    QString cents;
};

// Rounds on the 15 significant digits the number is shown with, so a value
// that reads 0.125 rounds as 0.125 and not as its binary 0.12499999...
Cents rounded(double value, Half half)
{
    constexpr int places = 2;
    // Qt's own conversion: the C library's follows the system's language.
    const QString s = QString::number(std::fabs(value), 'e', 14);
    // 0.125 arrives as "1.25000000000000e-01", which gives the digits 125000000000000 with the
    // decimal point before the first one.
    const qsizetype e = s.indexOf(u'e');
    QString digits = s.left(e).remove(u'.');
    qsizetype point = s.mid(e + 1).toInt() + 1;  // digits before the decimal point
    // Small values need zeros after the point: 0.07 starts as digits 7000... with point -1 and
    // becomes 07000... with point 0.
    if (point < 0) {
        digits.prepend(QString(-point, u'0'));
        point = 0;
    }
    // Large values can have fewer digits than places to keep; the padding guarantees that rest[0]
    // below exists.
    if (digits.size() < point + places + 1)
        digits.append(QString(point + places + 1 - digits.size(), u'0'));
    QString kept = digits.left(point + places);
    const QString rest = digits.mid(point + places);

    bool up = rest[0] > u'5';
    if (rest[0] == u'5') {
        const bool beyond = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        // An exact tie depends on the mode: 0.125 keeps "12" under Even, as 2 is even, and becomes
        // "13" under AwayFromZero. A non-zero digit further on makes it more than a tie and rounds
        // up in both.
        up = beyond || half == Half::AwayFromZero || (kept.back().digitValue() % 2 == 1);
    }
    if (up) {
        qsizetype i = kept.size() - 1;
        for (; i >= 0; --i) {
            if (kept[i] == u'9') {
                kept[i] = u'0';
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        // The carry ran through all the digits: 9.995 keeps "999", turns it into "000" and gains a
        // leading 1, giving 10.00. The split below therefore counts from the right.
        if (i < 0)
            kept.prepend(u'1');
    }

    Cents c;
    c.cents = kept.right(places);
    c.whole = kept.left(kept.size() - places);
    while (c.whole.startsWith(u'0'))
        c.whole.remove(0, 1);
    c.negative = value < 0 && (!c.whole.isEmpty() || c.cents != QStringLiteral("00"));
    return c;
}

double value(const QString& text)
{
    QString t = text;
    return core::Limpar_Numero(t);
}

}  // namespace

const QString& flowText(const BalanceRow& row, Column column)
{
    return row.*textOf(fieldOf(column));
}

qint16 flowKey(qint16 keyAscii, const QString& textBefore)
{
    return core::typedKey(core::Typing::DecimalComma, keyAscii, textBefore);
}

qint16 descriptionKey(qint16 keyAscii)
{
    return core::typedKey(core::Typing::TextNoBar, keyAscii);
}

std::optional<QString> flowLimitMessage(Column column, const QString& text)
{
    // The limit itself passes; the message appears from the next cent on.
    if (value(text) <= kFlowLimit)
        return std::nullopt;
    switch (column) {
    case Column::Maximum: return QStringLiteral("Vazão Máxima Incorreta. Vazão Máxima Permitida: 99999999,99");
    case Column::Minimum: return QStringLiteral("Vazão Mínima Incorreta. Vazão Máxima Permitida: 99999999,99");
    case Column::Mean: break;
    }
    return QStringLiteral("Vazão Média Incorreta. Vazão Máxima Permitida: 99999999,99");
}

QString totalText(const BalanceDraft& draft, Column column, int totalRow)
{
    if (!isTotal(totalRow))
        return {};
    const auto [first, last] = rowsOfTotal(totalRow);
    // The running sum lives in the total's own text, so each step goes
    // through that text and back.
    QString text = QStringLiteral("0");
    // Passing through 15 significant digits drops binary noise at each row: 0.1 + 0.2 becomes 0.3
    // before the next flow is added.
    for (int row = first; row <= last; ++row)
        text = generalForm(value(text) + value(flowText(draft.rows[row], column)));
    return shortForm(value(text));
}

QString generalForm(double value)
{
    return platform::regionalText(platform::doubleText(value));
}

QString shortForm(double value)
{
    // Infinity and NaN have no digits or exponent for rounded() to take apart.
    if (!std::isfinite(value))
        return generalForm(value);
    const Cents c = rounded(value, Half::AwayFromZero);
    QString cents = c.cents;
    // May remove both cents while the separator stays: 2 gives "2,", 2.5 gives "2,5" and 0 gives
    // "," alone.
    while (cents.endsWith(u'0'))
        cents.chop(1);
    return (c.negative ? QStringLiteral("-") : QString()) + c.whole + platform::Regional::decimalSeparator() + cents;
}

QString twoDecimals(double value)
{
    if (!std::isfinite(value))
        return generalForm(value);
    const Cents c = rounded(value, Half::AwayFromZero);
    return (c.negative ? QStringLiteral("-") : QString()) + (c.whole.isEmpty() ? QStringLiteral("0") : c.whole)
        + platform::Regional::decimalSeparator() + c.cents;
}

double roundToCentsHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const Cents c = rounded(value, Half::Even);
    const QString text = (c.whole.isEmpty() ? QStringLiteral("0") : c.whole) + u'.' + c.cents;
    const double r = text.toDouble();
    return c.negative ? -r : r;
}

QString sanitaryUse(double employees)
{
    // 25 employees give "1,75" where the regional separator is a comma.
    return twoDecimals(employees * 0.07);
}

std::optional<int> overlongDescription(const BalanceDraft& draft)
{
    // A text of exactly 30 characters passes.
    for (const int row : kDescriptionRows)
        if (draft.rows[row].description.size() > kDescriptionLength)
            return row;
    return std::nullopt;
}

}  // namespace water_balance::balance_rules
