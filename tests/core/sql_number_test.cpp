/*
 * Checks core::Troca_Virgula, which turns a value, either a number or text written with the
 * regional separators, into the point-decimal text a statement takes. The separators are settings
 * shared by the whole program, so the last test changes them and the fixture puts them back after
 * each test.
 */
#include "core/sql_number.h"

#include "core/errors.h"
#include "platform/regional.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// The regional settings are the program's; each test leaves the Brazilian ones.
class TrocaVirgula : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::Regional::setDecimalSeparator(",");
        platform::Regional::setThousandSeparator(".");
    }
};

TEST_F(TrocaVirgula, GivesTheNumberTextOfAStatement)
{
    // The doubles show that the text is rounded: 0.1 + 0.2 is held as 0.30000000000000004 and
    // still gives 0.3. Dates, booleans and nulls give an empty text, not an error.
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {"1.234,56", "1234.56"},
        {"12.345", "12345"},
        {"0,5", "0.5"},
        {"-1.000.000,25", "-1000000.25"},
        {"1,5E+308", "1.5E+308"},
        {2.5, "2.5"},
        {0.07, "0.07"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"},
        {QVariant(0.1f), "0.1"},
        {qint16(-7), "-7"},
        {qint32(123456), "123456"},
        {QVariant::fromValue<qlonglong>(99990001), "99990001"},  // integers read from the store
        {"", ""},
        {QVariant(), ""},
        {QDate(2024, 3, 1), ""},
        {true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::Troca_Virgula(c.value).toStdString(), c.text) << c.value.toString().toStdString();
}

TEST_F(TrocaVirgula, RefusesWhatIsNoNumber)
{
    // 1,8E+308 lies just past the largest double, about 1.797E+308, while 1,5E+308 in the table
    // above still fits.
    for (const char* text : {"1,2,3", "abc", "12 5", " ", "1,5E", "1e309", "-1e309", "1,8E+308"}) {
        try {
            core::Troca_Virgula(QString::fromUtf8(text));
            ADD_FAILURE() << "no error for " << text;
        } catch (const core::ProgramError& e) {
            EXPECT_EQ(e.number(), core::kErrTypeMismatch) << text;
        }
    }
}

TEST_F(TrocaVirgula, FollowsTheRegionalSeparators)
{
    platform::Regional::setThousandSeparator("");  // a blank
    EXPECT_EQ(core::Troca_Virgula("1 234 567,5"), "1234567.5");

    platform::Regional::setDecimalSeparator(".");
    platform::Regional::setThousandSeparator(",");
    EXPECT_EQ(core::Troca_Virgula("1,234.5"), "1234.5");
    // The same text as under the comma: a double does not follow the separators.
    EXPECT_EQ(core::Troca_Virgula(2.5), "2.5");
}

}  // namespace
