/*
 * Checks how the licence form turns stored values into printed text. Values go in and exact
 * strings or numbers come out, with no database and no shared state, so the tests can run in any
 * order. A null value is tried in each test and has to give blank text or zero instead of an
 * error.
 */
#include "licence_form/licence_values.h"

#include <gtest/gtest.h>

using namespace licence_form;

TEST(LicenceValues, NumbersOnPatternsAreZeroPaddedAndKeepExtraDigits)
{
    struct Case {
        QVariant number;
        const char* pattern;
        const char* text;
    };
    // Digits fill the zeros of the pattern from the right: 45678 on 00000-0 puts 8 after the dash
    // and gains a zero in front. 1234567 has one digit more than that pattern has zeros, and it
    // stays at the front.
    const Case cases[] = {
        {1305010, "00000-000", "01305-010"},        // a CEP of seven digits
        {13050100, "00000-000", "13050-100"},
        {qint64(11222333000181), "00 000 000/0000-00", "11 222 333/0001-81"},
        {qint64(222333000181), "00 000 000/0000-00", "00 222 333/0001-81"},
        {1234567, "00000-0", "123456-7"},           // more digits than zeros: all kept
        {45678, "00000-0", "04567-8"},
        {9, "000", "009"},
        {5, "00", "05"},
        {32345678, "0000-0000", "3234-5678"},
        {123456789, "0000-0000", "12345-6789"},
        {QVariant(), "00000-000", ""},              // no value prints nothing
        {QStringLiteral("1305010"), "00000-000", "01305-010"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withPattern(c.number, c.pattern).toStdString(), c.text) << c.pattern;
}

TEST(LicenceValues, UnformattedNumbersGetTheBlankOfTheSign)
{
    EXPECT_EQ(asPrinted(qint64(244123456110)), " 244123456110");
    EXPECT_EQ(asPrinted(100), " 100");
    // The minus takes the place that the blank holds in a positive number.
    EXPECT_EQ(asPrinted(-7), "-7");
    EXPECT_EQ(asPrinted(QStringLiteral("100")), "100");  // a text stands as it is
    EXPECT_EQ(asPrinted(QVariant()), "");

    EXPECT_EQ(stateRegistrationText(qint64(123)), " 123");
    EXPECT_EQ(stateRegistrationText(0), "");
    EXPECT_EQ(stateRegistrationText(QVariant()), "");
    EXPECT_EQ(cnpjText(qint64(0)), "");
    EXPECT_EQ(cnpjText(QVariant()), "");
    EXPECT_EQ(phoneText(19, 32345678), "19 3234-5678");
    // With both parts null, the blank between area code and number is all that remains.
    EXPECT_EQ(phoneText(QVariant(), QVariant()), " ");
}

TEST(LicenceValues, CountsReadTheNumberAtTheStartOfTheirText)
{
    // Text that does not begin with a number counts as 0, just as empty text and null do.
    EXPECT_EQ(leadingNumber(2), 2);
    EXPECT_EQ(leadingNumber(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(leadingNumber(QStringLiteral("3 vezes")), 3);
    EXPECT_EQ(leadingNumber(QStringLiteral("sim")), 0);
    EXPECT_EQ(leadingNumber(QStringLiteral("")), 0);
    EXPECT_EQ(leadingNumber(QVariant()), 0);
}

TEST(LicenceValues, OnlyTheFourObjectivesNameALicence)
{
    // The match is exact, letter case included, so lp names nothing although LP does.
    const std::pair<const char*, const char*> cases[] = {
        {"LP", "Licença Prévia (35)"},
        {"LP/LI", "Licença Prévia/Licença de Instalação (36)"},
        {"LI", "Licença de Instalação (01)"},
        {"RENOVAÇÃO", "Licença de Operação - Renovação (02)"},
        {"LO", ""},
        {"renovação", ""},
        {"lp", ""},
        {"", ""},
    };
    for (const auto& [objective, type] : cases)
        EXPECT_EQ(licenceType(QString::fromUtf8(objective)).toStdString(), type) << objective;
    EXPECT_EQ(licenceType(QVariant()), "");
}
