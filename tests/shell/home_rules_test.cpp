/*
 * Checks the texts shown for a declaration's status, an office's cells and the version, by calling
 * plain functions with no window or store.
 */
#include "shell/home_rules.h"

#include <gtest/gtest.h>

using shell::home_rules::CellFormat;

namespace {

TEST(HomeRules, StatusTexts)
{
    // A null status counts as 0, and a number with no text of its own, such as 9, is shown as it
    // is.
    EXPECT_EQ(shell::home_rules::statusText(QVariant()), "INCOMPLETO");
    EXPECT_EQ(shell::home_rules::statusText(0), "INCOMPLETO");
    EXPECT_EQ(shell::home_rules::statusText(1), "A EXPORTAR");
    EXPECT_EQ(shell::home_rules::statusText(2), "EXPORTADO");
    EXPECT_EQ(shell::home_rules::statusText(9), "9");
}

TEST(HomeRules, OfficeCellsFollowTheirFormats)
{
    struct Case {
        QVariant value;
        CellFormat format;
        const char* shown;
    } cases[] = {
        {1234567, CellFormat::Cep, "01234-567"},  {13010000, CellFormat::Cep, "13010-000"},
        {11, CellFormat::Ddd, "011"},             {1234, CellFormat::Ddd, "1234"},
        {30306000, CellFormat::Phone, "3030-6000"}, {3030600, CellFormat::Phone, "303-0600"},
        {123456789, CellFormat::Phone, "12345-6789"}, {12345, CellFormat::Phone, "1-2345"},
        {0, CellFormat::Phone, "0-0000"},         {"0013", CellFormat::Ddd, "013"},
        {"sem número", CellFormat::Phone, "sem número"}, {QVariant(), CellFormat::Cep, ""},
        {"345A", CellFormat::None, "345A"},
    };
    // Hyphens are placed from the right: 12345 as Phone gives 1-2345. Cep is first filled to eight
    // digits. Text that reads as a number is treated as one, so "0013" becomes 013.
    for (const Case& c : cases)
        EXPECT_EQ(shell::home_rules::officeCell(c.value, c.format), c.shown) << c.value.toString().toStdString();
}

TEST(HomeRules, VersionComesFromTheLabel)
{
    EXPECT_EQ(shell::home_rules::versionFromLabel("VERSÃO 1.4"), "1.4");
}

}  // namespace
