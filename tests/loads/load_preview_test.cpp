/*
 * Checks the load preview that is computed from the texts of a pollutant's boxes. Each case starts
 * from one worked example, changes a few boxes and compares the texts the preview returns for raw
 * load, final load and efficiency. A result without a value means that the box keeps what it
 * shows, and seguir names the handler to run next. The message tests register the expected dialog
 * before the calculation that raises it.
 */
#include "loads/load_preview.h"

#include "support/test_store.h"

#include <gtest/gtest.h>

using loads::CaixasPoluente;
using loads::PreviaCarga;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::TestStore;

namespace {

// The worked example: raw 25 and final 5 mg/L; 2 m3/d continuous plus 4 m3
// twice every 10 days; 2,5 m3/d discharged.
CaixasPoluente example()
{
    // The flow before treatment is 2 + 4 * 2 / 10 = 2.8 m3/d. At 25 mg/L, or 0.025 kg/m3, that
    // carries 0.07 kg/d. The discharge carries 2.5 * 0.005 = 0.0125 kg/d, and (25 - 5) / 25 gives
    // 80 percent.
    CaixasPoluente c;
    c.txtqconcnbruta = "25";
    c.TXTISINALCONCNBRUTA = "+";
    c.TXTQEXPNTCONCNBRUTA = "0";
    c.txtcuniddmedda = "9101";
    c.TXTQCONCNFINAL = "5";
    c.TXTISINALCONCNFINAL = "+";
    c.TXTQEXPNTCONCNFINAL = "0";
    c.txtcuniddmedda1 = "9101";
    c.txtnPolnt = "201";
    c.txtqVazao = "2";
    c.txtqdesct = "4";
    c.txtnperdclancmdia = "02/010";
    c.txtqvazaolancm = "2,5";
    return c;
}

// Makes a box left alone distinguishable from one that is set to empty text.
std::string shown(const std::optional<QString>& text)
{
    return text ? text->toStdString() : "(kept)";
}

struct PreviewCase {
    const char* name;
    // Applied to a fresh copy of the example, so no case sees the changes of another.
    std::function<void(CaixasPoluente&)> change;
    const char *raw, *final, *efficiency;
    PreviaCarga::Seguir then = PreviaCarga::Seguir::Nada;
};

// Efficiency rests on the concentrations alone, so it stays 80 when the flow boxes are emptied.
// Without a periodicity or a volume the raw flow falls back to the continuous 2 m3/d, which gives
// 0,05.
const PreviewCase kCases[] = {
    {"worked example", [](CaixasPoluente&) {}, "0,07", "0,0125", "80"},
    {"no final concentration", [](CaixasPoluente& c) { c.TXTQCONCNFINAL = ""; }, "0,07", "0", "100"},
    {"no discharged flow", [](CaixasPoluente& c) { c.txtqvazaolancm = ""; }, "0,07", "0", "80"},
    {"no periodicity", [](CaixasPoluente& c) { c.txtnperdclancmdia = ""; }, "0,05", "0,0125", "80"},
    {"no discharge volume", [](CaixasPoluente& c) { c.txtqdesct = ""; }, "0,05", "0,0125", "80"},
    {"pollutant 402", [](CaixasPoluente& c) { c.txtnPolnt = "402"; }, "(kept)", "(kept)", "80"},
    {"pollutant 101", [](CaixasPoluente& c) { c.txtnPolnt = "101"; }, "(kept)", "(kept)", "(kept)"},
    {"final divided by a thousand",
     [](CaixasPoluente& c) {
         // 5000 with sign minus and exponent 3 is 5 again, so the results equal the worked
         // example.
         c.TXTQCONCNFINAL = "5000";
         c.TXTISINALCONCNFINAL = "-";
         c.TXTQEXPNTCONCNFINAL = "3";
     },
     "0,07", "0,0125", "80"},
    {"two thirds removed",
     [](CaixasPoluente& c) {
         // 2 / 3 is 66.666... percent and is cut after three decimals, where rounding would give
         // 66,667.
         c.txtqconcnbruta = "3";
         c.TXTQCONCNFINAL = "1";
     },
     "0,0084", "0,0025", "66,666"},
    {"final unit missing", [](CaixasPoluente& c) { c.txtcuniddmedda1 = ""; }, "0,07", "(kept)", "(kept)",
     PreviaCarga::Seguir::TXTQEXPNTCONCNFINAL_LostFocus},
};

// Failures name the case, not its bytes.
void PrintTo(const PreviewCase& c, std::ostream* os)
{
    *os << c.name;
}

class Preview : public ::testing::TestWithParam<PreviewCase> {
protected:
    TestStore store;
};

TEST_P(Preview, BoxTexts)
{
    const PreviewCase& c = GetParam();
    CaixasPoluente boxes = example();
    c.change(boxes);
    const PreviaCarga p = loads::calclcarg1(store.ctx, boxes);
    EXPECT_EQ(shown(p.TXTQCARGABRUTA), c.raw);
    EXPECT_EQ(shown(p.TXTQCARGAFINAL), c.final);
    EXPECT_EQ(shown(p.txttotalefici), c.efficiency);
    EXPECT_EQ(p.seguir, c.then);
}

INSTANTIATE_TEST_SUITE_P(Loads, Preview, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PreviewCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so blanks are replaced.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(PreviewMessages, RawUnitMissingChangesNoBox)
{
    TestStore store;
    CaixasPoluente boxes = example();
    boxes.txtcuniddmedda = "";
    store.dialogs.expect("Unidade não Cadastrada", Answer::Ok, Buttons::Ok, Icon::Critical, QStringLiteral("QDX"));
    const PreviaCarga p = loads::calclcarg1(store.ctx, boxes);
    // Without the raw unit nothing is computed, not even the final load, whose own boxes are
    // complete.
    EXPECT_FALSE(p.TXTQCARGABRUTA || p.TXTQCARGAFINAL || p.txttotalefici);
    EXPECT_EQ(p.seguir, PreviaCarga::Seguir::TXTQEXPNTCONCNBRUTA_LostFocus);
}

TEST(PreviewMessages, FinalAgainstARawOfZero)
{
    TestStore store;
    CaixasPoluente boxes = example();
    boxes.txtqconcnbruta = "0";
    store.dialogs.expect("Verifique se as unidades de medida utilizadas estão coerentes", Answer::Ok, Buttons::Ok,
                         Icon::None, QStringLiteral("QDX"));
    // Both loads are still given, the raw one as 0; only the efficiency is withheld, as it would
    // divide by the raw value.
    const PreviaCarga p = loads::calclcarg1(store.ctx, boxes);
    EXPECT_EQ(shown(p.TXTQCARGABRUTA), "0");
    EXPECT_EQ(shown(p.TXTQCARGAFINAL), "0,0125");
    EXPECT_FALSE(p.txttotalefici);
}

TEST(PreviewMessages, ATextThatIsNoNumberKeepsWhatWasGiven)
{
    TestStore store;
    CaixasPoluente boxes = example();
    boxes.TXTQCONCNFINAL = "5x";
    store.dialogs.expect("Anote este Numero : <13> : Tipos incompatíveis", Answer::Ok);
    // The raw load is worked out before the final text is read, so it survives the type mismatch.
    const PreviaCarga p = loads::calclcarg1(store.ctx, boxes);
    EXPECT_EQ(shown(p.TXTQCARGABRUTA), "0,07");
    EXPECT_FALSE(p.TXTQCARGAFINAL || p.txttotalefici);
}

}  // namespace
