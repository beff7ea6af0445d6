#include "core/cgc.h"

#include <gtest/gtest.h>

namespace {

TEST(ValidarCGC, AcceptsTheNumbersWithRightCheckDigits)
{
    for (const char* number : {
             "11222333000181",   // CNPJ
             "00456789000190",   //
             "456789000190",     // the same without its leading zeros: 12 digits are a CNPJ
             "0012345000165",    // 13 digits
             "12345678909",      // CPF
             "52998224725",      //
             "1234567890",       // CPF 01234567890 without its leading zero
             "19100",            // CPF 00000019100
             "  12345678909",    // blanks before it do not make it a CNPJ
             "00000000000000",   // no rule against repeated digits
             "00000000000",      //
         })
        EXPECT_TRUE(core::Validar_CGC(number)) << number;
}

TEST(ValidarCGC, RefusesWrongDigitsAndFormattedNumbers)
{
    for (const char* number : {
             "11222333000182",      // second check digit wrong
             "12345678900",         // CPF with wrong digits
             "52998224752",         //
             "11.222.333/0001-81",  // formatted: callers pass the bare digits
             "123.456.789-09",      //
             "",                    // no digit at all is no number, though zeros are
             "null",                //
             "11222333000181000",   // longer than any number
         })
        EXPECT_FALSE(core::Validar_CGC(number)) << number;
    // A wrong first check digit fails whatever the second.
    for (char second = '0'; second <= '9'; ++second)
        EXPECT_FALSE(core::Validar_CGC(QStringLiteral("1122233300019") + QChar(second))) << second;
}

}  // namespace
