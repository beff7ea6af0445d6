/*
 * Checks the arithmetic rules under the load calculations: cutting efficiencies, reading powers of
 * ten, deriving flows and preparing numbers for the store. The functions are called directly with
 * literal values, without a database. Failures are compared by error number through failureOf.
 */
#include "loads/load_rules.h"

#include "core/errors.h"
#include "loads/sanitary.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Gives 0 when nothing is thrown, so a missing failure shows up as a wrong number. Exceptions of
// other types pass through and fail the test.
int failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const core::ProgramError& e) {
        return e.number();
    }
    return 0;
}

TEST(LoadRules, EfficiencyIsCutFromItsFifteenDigitText)
{
    // Decimals are cut, not rounded: three from 10 upwards, two from 1, one below 1. Values under
    // 0 or over 100 become 0. The text is made first, which is why 49.999999999999993 is kept as
    // 50 and not as 49.999.
    const struct {
        double e;
        float kept;
    } cases[] = {
        {100, 100},
        {66.66666666666667, 66.666f},
        {12.34567, 12.345f},
        {10, 10},
        {9.87654, 9.87f},
        {5.555555555555557, 5.55f},
        {1, 1},
        {0.56789, 0.5f},
        {0.1, 0.1f},
        {0.09999, 0},
        {-25, 0},
        {100.5, 0},
        // Fifteen digits make this 50, as the raw 14 and final 7 of one unit give.
        {49.999999999999993, 50},
        {9.999999999999998, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loads::cutEfficiency(c.e), c.kept) << c.e;
}

TEST(LoadRules, PowerOfTenFromSignAndExponentTexts)
{
    EXPECT_EQ(loads::exponentOf("+", 2), 2);
    EXPECT_EQ(loads::exponentOf("-", 3), -3);
    EXPECT_EQ(loads::exponentOf("", 4), 4);
    EXPECT_EQ(loads::exponentOf(QVariant(), "2"), 2);
    EXPECT_EQ(loads::exponentOf("-", QVariant()), 0);
    // An empty or null exponent counts as 0 as long as a sign is given; with both null the call
    // fails.
    EXPECT_EQ(loads::exponentOf("+", ""), 0);
    EXPECT_EQ(failureOf([] { loads::exponentOf(QVariant(), QVariant()); }), core::kErrTypeMismatch);
    EXPECT_EQ(failureOf([] { loads::exponentOf("x", 2); }), core::kErrTypeMismatch);
}

TEST(LoadRules, RawFlowOfTheEffluentEditor)
{
    // The flow is continuous + volume * times / days, as in 2 + 4 * 2 / 10 = 2.8. A missing volume
    // or periodicity drops the second term.
    const struct {
        const char *continuous, *volume, *periodicity;
        double flow;
    } cases[] = {
        {"", "30", "01/030", 1},
        {"2", "4", "02/010", 2.8},
        {"1,5", "30", "00/030", 1.5},
        {"1,5", "0", "01/030", 1.5},
        {"1,5", "", "01/030", 1.5},
        {"2", "4", "", 2},
        {"", "", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(loads::rawFlowOf(c.continuous, c.volume, c.periodicity), c.flow) << c.periodicity;
    EXPECT_EQ(failureOf([] { loads::rawFlowOf("", "30", "01/000"); }), 11);
    EXPECT_EQ(failureOf([] { loads::rawFlowOf("abc", "", ""); }), core::kErrTypeMismatch);
}

TEST(LoadRules, SanitaryFlowsFollowTheStaff)
{
    // The figures fit 0.056 of flow and 0.07 of use per employee, to two decimals: 3 employees
    // give 0.168, stored as 0.17, and 0.21.
    const struct {
        double staff, flow, use;
    } cases[] = {{0, 0, 0}, {1, 0.06, 0.07}, {3, 0.17, 0.21}, {4, 0.22, 0.28},
                 {25, 1.4, 1.75}, {35, 1.96, 2.45}, {50, 2.8, 3.5}, {250, 14, 17.5}};
    for (const auto& c : cases) {
        EXPECT_EQ(loads::vazaoSanitaria(c.staff), c.flow) << c.staff;
        EXPECT_EQ(loads::usoSanitario(c.staff), c.use) << c.staff;
    }
    EXPECT_EQ(loads::contarFuncionarios("10", "40"), 50);
    EXPECT_EQ(loads::contarFuncionarios("", "7"), 7);
    EXPECT_EQ(loads::contarFuncionarios("12 ", ""), 12);
}

TEST(LoadRules, NumbersReachTheStoreAsTheirText)
{
    // Binary products and widened floats can miss the decimal value by a last digit; going through
    // text gives exactly the number that is written, so plain equality holds.
    EXPECT_EQ(loads::sqlDouble(2.8 * 0.025), 0.07);
    EXPECT_EQ(loads::sqlDouble(10.32 * 100), 1032);
    EXPECT_EQ(loads::sqlSingle(66.666f), 66.666);
    EXPECT_EQ(failureOf([] { loads::sqlDouble(std::numeric_limits<double>::infinity()); }), 6);
}

}  // namespace
