/*
 * Writes unit rows into a test store, looks up their conversion factor with fatorDaUnidade and
 * checks both the parts it returns and what converter makes of 250 with them. One test runs a
 * table of factor columns through a single code, one looks up units the store already holds, and
 * one checks the numbers of the errors thrown for parts that cannot be read.
 */
#include "loads/units.h"

#include "core/errors.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

using loads::FatorConversao;
using testing_support::TestStore;

namespace {

// A unit row with the given factor columns, read back as the store has it.
struct FactorCase {
    // The inputs are QVariants so that a case can leave a column NULL, as the one with QVariant()
    // for its sign does.
    QVariant multiplier;
    QVariant sign;
    QVariant exponent;
    qint32 m;
    const char* s;
    qint32 e;
    double converted250;  // 250 in that unit, in kg/m3
};

TEST(UnitsOfMeasure, FactorOfARowAndConversion)
{
    // With "-" and exponent 3, 250 / 1000 = 0.25; with "+" and exponent 2, 250 * 100 = 25000. The
    // last exponent, 2.5, rounds to the even 2, so 250 / 100 = 2.5.
    const FactorCase cases[] = {
        {1.0, "-", 3.0, 1, "-", 3, 0.25},
        {1.0, "+", 0.0, 1, "+", 0, 250},
        {1.0, "+", 2.0, 1, "+", 2, 25000},
        {1.0, "-", 2.0, 1, "-", 2, 2.5},
        {1.0, QVariant(), 2.0, 1, "+", 2, 25000},  // no sign multiplies
        {1.0, "", 2.0, 1, "+", 2, 25000},
        {1.0, "*", 2.0, 1, "*", 2, 2.5},            // any other sign divides
        {2.5, "+", 0.0, 2, "+", 0, 500},            // halves to the even neighbour
        {3.5, "+", 0.0, 4, "+", 0, 1000},
        {0.0, "+", 3.0, 0, "+", 3, 0},
        {159.0, "-", 0.0, 159, "-", 0, 39750},      // exponent 0: the multiplier alone
        {1.0, "-", 2.5, 1, "-", 2, 2.5},
    };
    TestStore store;
    for (const FactorCase& c : cases) {
        // The cases share one code, so the row of the case before has to go first.
        store.db().execute("DELETE FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = 99100");
        store.db().execute("INSERT INTO DICNRUNIDDMEDDA (CUNIDDMEDDA, NCONVRMULTP, ISINALOPERC, NEXPNT) "
                           "VALUES (99100, ?, ?, ?)",
                           {c.multiplier, c.sign, c.exponent});
        SCOPED_TRACE(testing::Message() << c.multiplier.toDouble() << " " << c.sign.toString().toStdString() << " "
                                        << c.exponent.toDouble());
        const std::optional<FatorConversao> f = loads::fatorDaUnidade(store.db(), 99100);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->multiplicador, c.m);
        EXPECT_EQ(f->sinal, c.s);
        EXPECT_EQ(f->expoente, c.e);
        EXPECT_DOUBLE_EQ(loads::converter(250, *f), c.converted250);
    }
}

TEST(UnitsOfMeasure, LookupByCode)
{
    TestStore store;
    // A group heading is found like any unit; code 0 is no unit.
    EXPECT_TRUE(loads::fatorDaUnidade(store.db(), 9100));
    EXPECT_FALSE(loads::fatorDaUnidade(store.db(), 0));
    const std::optional<FatorConversao> mgPerLitre = loads::fatorDaUnidade(store.db(), 9101);
    ASSERT_TRUE(mgPerLitre);
    EXPECT_EQ(loads::converter(250, *mgPerLitre), 0.25);
}

TEST(UnitsOfMeasure, NullOrHugeFactorPartsFail)
{
    TestStore store;
    store.db().execute("INSERT INTO DICNRUNIDDMEDDA (CUNIDDMEDDA, NCONVRMULTP, ISINALOPERC, NEXPNT) VALUES "
                       "(99101, NULL, '+', 0), (99102, 1, '+', NULL), (99103, 3e9, '+', 0)");
    // Gives the number of the error thrown, or 0 when there is none, so a lookup that succeeds
    // fails the checks below.
    const auto number = [&](int code) {
        try {
            loads::fatorDaUnidade(store.db(), code);
        } catch (const core::ProgramError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number(99101), 94);
    EXPECT_EQ(number(99102), 94);
    // 3e9 is above 2,147,483,647, the largest qint32.
    EXPECT_EQ(number(99103), 6);
}

}  // namespace
