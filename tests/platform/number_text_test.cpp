/*
 * Checks how numbers become text and how typed text becomes a number. doubleText and singleText
 * write a decimal point and a limited count of significant digits, and their append forms add the
 * same text to a byte array. regionalText turns such text into the Brazilian form, and
 * parseRegional reads that form back or gives no value.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(NumberText, DoublesKeepFifteenSignificantDigits)
{
    // As a double, 0.1 + 0.2 is 0.30000000000000004; cut to fifteen digits and without its
    // trailing zeros it reads "0.3".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.07, "0.07"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-2.5, "-2.5"},
        {0, "0"},
        {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"},
        {99999999.99, "99999999.99"},
        // Where the plain form would need more digits, the exponent form.
        {1e15, "1E+15"},
        {1.0 / 30, "3.33333333333333E-02"},
        {-1234567890123456789.0, "-1.23456789012346E+18"},
        {1e300, "1E+300"},
        {-4.9406564584124654e-324, "-4.94065645841247E-324"},
        {qInf(), "Inf"},
        {qQNaN(), "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doubleText(c.value).toStdString(), c.text);
        // Appended to what is there, for a writer of many numbers.
        QByteArray bytes = "x";
        appendDoubleText(bytes, c.value);
        EXPECT_EQ(bytes, QByteArray("x") + c.text);
    }
}

TEST(NumberText, SinglesKeepSeven)
{
    // Written with a double's fifteen digits, 0.1f would show its error as 0.100000001490116.
    EXPECT_EQ(singleText(0.1f), "0.1");
    EXPECT_EQ(singleText(1.0f / 3), "0.3333333");
    EXPECT_EQ(singleText(1234567.0f), "1234567");
    EXPECT_EQ(singleText(12345678.0f), "1.234568E+07");
    QByteArray bytes;
    appendSingleText(bytes, 1.0f / 3);
    EXPECT_EQ(bytes, "0.3333333");
}

TEST(NumberText, WholeNumbersTakeHalvesToTheEvenNeighbour)
{
    // Only exact halves go to the even side: 2.5 gives 2 and 3.5 gives 4, while 2.51 is past the
    // half and gives 3.
    const double cases[][2] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.51, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c[0]), c[1]) << c[0];
}

TEST(NumberText, RegionalTextReadsAsTheUserTypedIt)
{
    // The Brazilian defaults: decimal comma, thousands point.
    EXPECT_EQ(parseRegional("12,5"), 12.5);
    EXPECT_EQ(parseRegional(" 1.234,56 "), 1234.56);
    EXPECT_EQ(parseRegional("-0,5"), -0.5);
    EXPECT_EQ(parseRegional("12.5"), 125);  // the point groups thousands
    EXPECT_EQ(parseRegional("-1,5E+308"), -1.5e308);
    EXPECT_EQ(regionalText(doubleText(2.5)), "2,5");
    // These give no value, not zero or infinity. 1,8E+308 is just above the largest double, about
    // 1.797E+308, while the 1,5E+308 read above still fits.
    for (const char* notANumber : {"", "   ", "abc", "1,2,3", "12 5", ",", "1e309", "-1e309", "1,8E+308"})
        EXPECT_FALSE(parseRegional(notANumber).has_value()) << notANumber;
}

}  // namespace
