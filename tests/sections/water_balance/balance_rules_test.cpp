/*
 * Pins the rules behind the balance form: how rows map to codes and totals, which keys and texts
 * its fields take, and how flows are summed, rounded and written with a decimal comma. The tests
 * call free functions with plain values or a hand-filled BalanceDraft, so no screen or database
 * takes part. Rows are positions from 0 to 17, while codes are a separate numbering with gaps.
 * Number forms and cent rounding are repeated under several system languages, because their
 * results must not change with the locale.
 */
#include "sections/water_balance/balance_rules.h"

#include "core/errors.h"
#include "support/system_language.h"

#include <gtest/gtest.h>

#include <optional>

namespace water_balance {
namespace {

using namespace balance_rules;

TEST(BalanceRows, CodesAndGroups)
{
    // Indexed by row. A 0 marks a row without a code: 7, 16 and 17, which hold the totals.
    const int codes[kRows] = {1, 2, 3, 4, 5, 6, 7, 0, 31, 32, 33, 51, 52, 61, 62, 63, 0, 0};
    // Rows 8 to 10 add up in row 17 and rows 13 to 15 in row 16, so the totals do not follow the
    // order of their groups. Rows 11 and 12 add up nowhere.
    const int totals[kRows] = {7, 7, 7, 7, 7, 7, 7, -1, 17, 17, 17, -1, -1, 16, 16, 16, -1, -1};
    for (int row = 0; row < kRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(codeOfRow(row), codes[row]);
        // Three rows share code 0, so it has no way back to a row.
        if (codes[row] != 0) {
            EXPECT_EQ(rowOfCode(codes[row]), row);
        }
        EXPECT_EQ(isTotal(row), codes[row] == 0);
        EXPECT_EQ(totalOf(row), totals[row]);
    }
    // These are the codes just outside each run, where an off-by-one would show.
    for (const int code : {0, 8, 30, 34, 50, 53, 60, 64})
        EXPECT_EQ(rowOfCode(code), -1) << code;
    // The pairs give the first and last row, both inclusive.
    EXPECT_EQ(rowsOfTotal(kTotalCaptado), std::make_pair(0, 6));
    EXPECT_EQ(rowsOfTotal(kTotalUso), std::make_pair(8, 10));
    EXPECT_EQ(rowsOfTotal(kTotalEfluentes), std::make_pair(13, 15));
}

TEST(BalanceRules, FlowKeyFilter)
{
    struct Case {
        qint16 key;
        const char* before;
        qint16 expected;
    };
    // The key is judged against the text already there: a dot turns into a comma, 0 swallows the
    // key, and backspace (8) passes even after a separator.
    const Case cases[] = {
        {'7', "", '7'},  {'.', "", ','},   {'.', "12", ','}, {',', "12", ','},
        {',', "1,5", 0}, {'.', "1,5", 0},  {',', "1.5", 0},
        // Only a single separator stops another; a pasted pair does not.
        {',', "1,2,3", ','},
        {'a', "", 0},    {' ', "1", 0},    {13, "1", 0},     {8, "1,5", 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flowKey(c.key, QString::fromUtf8(c.before)), c.expected) << c.key << " after " << c.before;
}

TEST(BalanceRules, DescriptionKeyFilter)
{
    EXPECT_EQ(descriptionKey('\''), '`');
    EXPECT_EQ(descriptionKey('|'), 0);
    for (const qint16 key : {qint16('a'), qint16(' '), qint16('.'), qint16(8)})
        EXPECT_EQ(descriptionKey(key), key);
}

TEST(BalanceRules, FlowLimitOnLeaving)
{
    struct Case {
        Column column;
        const char* text;
        const char* message;  // empty: passes
    };
    // The limit itself passes; 99999999,991 is refused before any rounding to cents. An empty
    // field and a lone comma count as no excess.
    const Case cases[] = {
        {Column::Mean, "99999999,99", ""},
        {Column::Maximum, "", ""},
        {Column::Minimum, ",", ""},
        {Column::Mean, "100000000", "Vazão Média Incorreta. Vazão Máxima Permitida: 99999999,99"},
        {Column::Maximum, "100000000", "Vazão Máxima Incorreta. Vazão Máxima Permitida: 99999999,99"},
        {Column::Minimum, "99999999,991", "Vazão Mínima Incorreta. Vazão Máxima Permitida: 99999999,99"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> message = flowLimitMessage(c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(message.value_or(QString()), QString::fromUtf8(c.message)) << c.text;
    }
    EXPECT_THROW(flowLimitMessage(Column::Mean, QStringLiteral("1a")), core::ProgramError);
}

TEST(BalanceRules, TotalsSumTheirGroupPerColumn)
{
    BalanceDraft d;
    // An empty group sums to zero, which the short form writes as a lone comma.
    EXPECT_EQ(totalText(d, Column::Mean, kTotalCaptado), QStringLiteral(","));

    d.rows[0].mean = "1,5";
    d.rows[4].mean = "2,25";
    d.rows[6].maximum = "10";
    d.rows[8].mean = ",5";
    d.rows[10].mean = ",";
    d.rows[11].mean = "7";  // incorporation and losses count nowhere
    d.rows[12].mean = "9";
    d.rows[13].minimum = "0,125";
    d.rows[15].minimum = "1";
    EXPECT_EQ(totalText(d, Column::Mean, kTotalCaptado), QStringLiteral("3,75"));
    EXPECT_EQ(totalText(d, Column::Maximum, kTotalCaptado), QStringLiteral("10,"));
    EXPECT_EQ(totalText(d, Column::Mean, kTotalUso), QStringLiteral(",5"));
    EXPECT_EQ(totalText(d, Column::Mean, kTotalEfluentes), QStringLiteral(","));
    // 0,125 + 1 = 1,125, and the half cent goes up to 1,13.
    EXPECT_EQ(totalText(d, Column::Minimum, kTotalEfluentes), QStringLiteral("1,13"));
    EXPECT_EQ(totalText(d, Column::Mean, 11), QString());

    // One unreadable field in the group makes the whole sum throw instead of being skipped.
    d.rows[5].mean = "x";
    EXPECT_THROW(totalText(d, Column::Mean, kTotalCaptado), core::ProgramError);
}

TEST(BalanceRules, NumberForms)
{
    struct Case {
        double value;
        const char* shortText;  // "########.##"
        const char* fixedText;  // "########0.00"
    };
    // The short form drops needless zeros on both sides but keeps the comma; the fixed form pads
    // to two decimals.
    const Case cases[] = {
        {3.75, "3,75", "3,75"},
        {10, "10,", "10,00"},
        {0.5, ",5", "0,50"},
        {0, ",", "0,00"},
        {0.004, ",", "0,00"},
        {1.005, "1,01", "1,01"},  // binary 1.00499999...: rounded as written
        {0.125, ",13", "0,13"},
        {12345678.9, "12345678,9", "12345678,90"},
        {99999999.999, "100000000,", "100000000,00"},
    };
    for (const char* language : testing_support::kSystemLanguages) {
        const testing_support::SystemLanguage system(language);
        for (const Case& c : cases) {
            EXPECT_EQ(shortForm(c.value), QString::fromUtf8(c.shortText)) << c.value << " under " << language;
            EXPECT_EQ(twoDecimals(c.value), QString::fromUtf8(c.fixedText)) << c.value << " under " << language;
        }
        // Decimals beyond cents survive here, but binary noise does not: 0.1 + 0.2 is
        // 0.30000000000000004 and still reads 0,3.
        EXPECT_EQ(generalForm(100.006), QStringLiteral("100,006"));
        EXPECT_EQ(generalForm(0.1 + 0.2), QStringLiteral("0,3"));
        EXPECT_EQ(generalForm(100), QStringLiteral("100"));
    }
}

TEST(BalanceRules, SanitaryUseIsSevenHundredthsPerEmployee)
{
    EXPECT_EQ(sanitaryUse(15), QStringLiteral("1,05"));
    EXPECT_EQ(sanitaryUse(1), QStringLiteral("0,07"));
    EXPECT_EQ(sanitaryUse(143), QStringLiteral("10,01"));
    EXPECT_EQ(sanitaryUse(0), QStringLiteral("0,00"));
}

TEST(BalanceRules, CentsHalfToEvenOnTheDecimalValue)
{
    struct Case {
        double value;
        double expected;
    };
    // Halves go to the even cent, so 0.125 gives 0.12 where shortForm gives ,13.
    const Case cases[] = {
        {100.004, 100.00}, {100.006, 100.01}, {99.994, 99.99},
        {0.125, 0.12},     {0.135, 0.14},     {100.005, 100.00},
        {2.675, 2.68},  // binary 2.67499999...
        {0.035 + 40, 40.04},  // binary 40.03499999...
        {0.005 + 40, 40.00},  // binary 40.00500000...1
        {-0.125, -0.12},   {0, 0},
    };
    for (const char* language : testing_support::kSystemLanguages) {
        const testing_support::SystemLanguage system(language);
        for (const Case& c : cases)
            EXPECT_DOUBLE_EQ(roundToCentsHalfEven(c.value), c.expected) << c.value << " under " << language;
    }
}

TEST(BalanceRules, FirstOverlongDescriptionInRowOrder)
{
    BalanceDraft d;
    // Thirty characters still fit, counted as characters: Á takes two bytes in UTF-8.
    d.rows[1].description = QString(30, u'Á');
    EXPECT_EQ(overlongDescription(d), std::nullopt);
    d.rows[10].description = QString(31, u'x');
    EXPECT_EQ(overlongDescription(d), 10);
    d.rows[15].description = QString(40, u'x');
    d.rows[6].description = QString(31, u'x');
    // The lowest row wins, whatever the order of filling or the length.
    EXPECT_EQ(overlongDescription(d), 6);
}

}  // namespace
}  // namespace water_balance
