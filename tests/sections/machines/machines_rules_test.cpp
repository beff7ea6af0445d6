/*
 * Checks the machine rules on plain drafts, with no screen or database. The first test changes one
 * valid draft in many ways and compares the first failure that check reports. The second follows a
 * draft into the values that an inclusion and an alteration store, which differ when a unit is
 * missing. The last covers how step numbers are read from text and where a number becomes too
 * large.
 */
#include "sections/machines/machines_rules.h"

#include <gtest/gtest.h>

#include <functional>

using machines::rules::Draft;

namespace {

// A machine that passes every check: 2 of code 1001, 10 kW, at step 1.
Draft valid()
{
    // The capacity fields stay empty, so the power alone meets the rule that one of the two must
    // be given.
    Draft d;
    d.cfonte = "1001";
    d.ident = "1";
    d.dfonte = "Caldeira aquatubular";
    d.qfonte = "2";
    d.power = "10";
    d.powerSymbol = "kW";
    d.powerTag = "3401";
    d.step = "1 - Extrusão";
    return d;
}

// Pairs a change to the valid draft with the failure expected first. When message is empty the
// loop moves on early, so control and unitList are not compared.
struct Case {
    const char* name;
    std::function<void(Draft&)> change;
    const char* message;  // empty: the save goes on
    const char* control;
    const char* unitList;
};

TEST(MachineSaveChecks, FirstFailingCheckInOrder)
{
    // The equipment case clears the quantity as well and still expects the equipment message,
    // which fixes that check ahead of the quantity one.
    const Case cases[] = {
        {"valid", [](Draft&) {}, "", "", ""},
        {"no equipment", [](Draft& d) { d.cfonte.clear(); d.qfonte.clear(); },
         "Preenchimento Obrigatório do Equipamento", "txtdMaqEquConsl", ""},
        {"no quantity", [](Draft& d) { d.qfonte.clear(); }, "Preenchimento Obrigatório da Quantidade", "txtqFonte",
         ""},
        {"quantity 0", [](Draft& d) { d.qfonte = "0"; }, "Preenchimento Obrigatório da Quantidade", "txtqFonte", ""},
        {"power without unit", [](Draft& d) { d.powerSymbol.clear(); },
         "Preenchimento Obrigatório da Unidade de Medida da Potência", "txtdUniddMedda", "Potencia"},
        {"unit without power", [](Draft& d) { d.power.clear(); }, "Preenchimento Obrigatório da Potência",
         "txtqPotncFonte", ""},
        {"unit with power 0", [](Draft& d) { d.power = "0"; }, "Preenchimento Obrigatório da Potência",
         "txtqPotncFonte", ""},
        {"unit with a lone comma", [](Draft& d) { d.power = ","; }, "Preenchimento Obrigatório da Potência",
         "txtqPotncFonte", ""},
        {"NA without power", [](Draft& d) { d.power.clear(); d.powerSymbol = "NA"; }, "", "", ""},
        {"N/A without power", [](Draft& d) { d.power.clear(); d.powerSymbol = "N/A"; }, "", "", ""},
        {"capacity without unit", [](Draft& d) { d.capacity = "5,5"; },
         "Preenchimento Obrigatório da Unidade de Medida da Capacidade", "txtdUniddMedda", "Capacidade"},
        {"capacity unit without capacity", [](Draft& d) { d.capacitySymbol = "kg/h"; },
         "Preenchimento Obrigatório da Capacidade", "txtqCapcdFonte", ""},
        {"capacity N/A without capacity", [](Draft& d) { d.capacitySymbol = "N/A"; }, "", "", ""},
        {"neither unit, both values empty",
         [](Draft& d) {
             d.power.clear();
             d.powerSymbol.clear();
         },
         "Preenchimento obrigatório da Potência ou da Capacidade", "txtqPotncFonte", ""},
        {"capacity alone", [](Draft& d) {
             d.power.clear();
             d.powerSymbol.clear();
             d.capacity = "3";
             d.capacitySymbol = "t/h";
         }, "", "", ""},
        {"no step", [](Draft& d) { d.step = "  "; }, "Seleção Obrigatória do Número da Etapa", "txtdetapa", ""},
    };
    for (const Case& c : cases) {
        // A fresh draft for each case keeps one change from leaking into the next.
        Draft d = valid();
        c.change(d);
        const machines::rules::SaveCheck result = machines::rules::check(d);
        if (!*c.message) {
            EXPECT_FALSE(result.failure) << c.name;
            continue;
        }
        // Stops the test here, because the lines below read through failure.
        ASSERT_TRUE(result.failure) << c.name;
        EXPECT_EQ(result.failure->message.toStdString(), c.message) << c.name;
        EXPECT_EQ(result.failure->control.toStdString(), c.control) << c.name;
        EXPECT_EQ(result.failure->icon, platform::Icon::None) << c.name;
        EXPECT_TRUE(result.failure->title.isEmpty()) << c.name;
        // Both missing units point at the control txtdUniddMedda, so unitList is what tells the
        // power list from the capacity list.
        EXPECT_EQ(result.unitList.toStdString(), c.unitList) << c.name;
    }
}

TEST(MachineSaveValues, MissingUnitsAsIncludeAndAlterStoreThem)
{
    Draft d = valid();
    d.power.clear();
    d.powerSymbol.clear();
    d.capacity = "12,75";
    d.capacitySymbol = "t/h";
    d.capacityTag = "2402";
    // The decimal comma is converted on the way, so "12,75" becomes 12.75, and the step is cut
    // from "1 - Extrusão" to 1.
    const machines::store::Values inc = machines::rules::includeValues(d);
    EXPECT_TRUE(inc.qpotnc.isNull());
    EXPECT_TRUE(inc.powerUnit.isNull());
    EXPECT_DOUBLE_EQ(inc.qcapcd.toDouble(), 12.75);
    EXPECT_EQ(inc.capacityUnit.toInt(), 2402);
    EXPECT_EQ(inc.step, 1);
    // A dictionary code keeps no description of its own.
    EXPECT_TRUE(inc.dfonte.isEmpty());
    // The same draft without a power unit gives null when included but 3406 when altered.
    const machines::store::Values alt = machines::rules::alterValues(d);
    EXPECT_EQ(alt.powerUnit.toInt(), 3406);

    // The tag 2402 is still in the draft; clearing the symbol is enough for the capacity unit to
    // fall back to 3406.
    d.capacitySymbol.clear();
    // Unlike 1001 above, this code keeps the typed description.
    d.cfonte = "999004";
    EXPECT_EQ(machines::rules::includeValues(d).capacityUnit.toInt(), 3406);
    EXPECT_EQ(machines::rules::includeValues(d).dfonte, "Caldeira aquatubular");
    // A lone comma stores nothing.
    d.power = ",";
    EXPECT_TRUE(machines::rules::includeValues(d).qpotnc.isNull());
}

TEST(MachineFieldRules, KeysStepsAndLimits)
{
    // The number in front of the dash is the step, a bare number is accepted, and empty text gives
    // 0.
    EXPECT_EQ(machines::rules::stepNumber("12 - Pintura"), 12);
    EXPECT_EQ(machines::rules::stepNumber("3"), 3);
    EXPECT_EQ(machines::rules::stepNumber(""), 0);
    EXPECT_FALSE(machines::rules::tooLarge("99999999"));
    EXPECT_TRUE(machines::rules::tooLarge("100000000"));
    // The comma ends the number read on leaving.
    EXPECT_FALSE(machines::rules::tooLarge("9999999,99"));
    // Only 123456789 counts here, and it is over the limit of 99999999. An exponent is honoured
    // too, so "1e9" is over it, while "1e" has no exponent digits and stays below.
    EXPECT_TRUE(machines::rules::tooLarge("123456789,5"));
    EXPECT_TRUE(machines::rules::tooLarge("1e9"));
    EXPECT_FALSE(machines::rules::tooLarge("1e"));
}

}  // namespace
