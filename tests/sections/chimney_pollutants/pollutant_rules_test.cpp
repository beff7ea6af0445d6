// The checks of the pollutant edit screen that need no widget.
#include "chimney_pollutants_fixture.h"
#include "sections/chimney_pollutants/chimney_pollutants_rules.h"

namespace rules = chimney_pollutants::rules;

namespace {

struct EmissionCase {
    const char* text;
    const char* message;  // empty: passes
};

void PrintTo(const EmissionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class EmissionCheck : public ::testing::TestWithParam<EmissionCase> {};

// A check result holds a value when the input is refused and none when it passes, so a true r
// means a refusal.
TEST_P(EmissionCheck, RefusesWithItsMessageAndKeepsTheFocus)
{
    const EmissionCase& c = GetParam();
    const core::CheckResult r = rules::emission(QString::fromUtf8(c.text));
    if (!*c.message) {
        // The text after << is evaluated only when the expectation fails, that is when r does hold
        // a refusal. Reading r->message outside that place would dereference an empty result.
        EXPECT_FALSE(r) << r->message.toStdString();
        return;
    }
    // ASSERT rather than EXPECT, because the lines below dereference r.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, QString::fromUtf8(c.message));
    EXPECT_EQ(r->control, "txtqEmiss");
    EXPECT_EQ(r->icon, platform::Icon::Critical);
    EXPECT_EQ(r->title, "QDX");
}

// The upper bound is inclusive: 9999999,99 passes and 10000000 is refused. A missing digit before
// the comma is fine (",5"), but a comma with no digit at all counts as zero. The empty text passes
// here; a missing emission is refused by the save checks below.
INSTANTIATE_TEST_SUITE_P(
    Texts, EmissionCheck,
    ::testing::Values(EmissionCase{"", ""}, EmissionCase{"9999999,99", ""}, EmissionCase{"9999999,9", ""},
                      EmissionCase{"0,01", ""}, EmissionCase{",5", ""},
                      EmissionCase{"1,2.3", "Preenchimento Incorreto"},
                      EmissionCase{"10000000", "Emissão Amostrada Não Pode Ser Superior a 9999999,99"},
                      EmissionCase{"9999999999", "Emissão Amostrada Não Pode Ser Superior a 9999999,99"},
                      EmissionCase{"0", "Emissão Amostrada Não Deve Ser Zero"},
                      EmissionCase{"0,00", "Emissão Amostrada Não Deve Ser Zero"},
                      EmissionCase{",", "Emissão Amostrada Não Deve Ser Zero"}));

struct SaveCase {
    const char* name;
    rules::Draft draft;
    // Chooses the rule under test: true runs include, false runs alter.
    bool inserting;
    // Empty when the save must pass.
    QString message;
    // Compared as it stands, so an empty text demands a refusal that names no control.
    QString control;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class SaveChecks : public ChimneyPollutantsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveChecks, StopTheSaveWithTheirMessage)
{
    const SaveCase& c = GetParam();
    const core::DeclarationKey k{{key.code.nmuncp, key.code.nseqnc}, key.ainfrm};
    // include also receives the declaration, since whether a pollutant is already registered
    // depends on the rows stored for it. alter works from the draft and the database alone.
    const core::CheckResult r = c.inserting ? rules::include(db(), k, c.draft) : rules::alter(db(), c.draft);
    if (c.message.isEmpty()) {
        EXPECT_FALSE(r) << r->message.toStdString();
        return;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, c.message);
    EXPECT_EQ(r->control, c.control);
    EXPECT_EQ(r->icon, platform::Icon::Critical);
}

// Builds a draft from the four fields the cases vary. nao is set so that the monitoring question
// is already answered and the outcome of a case depends on those four fields.
rules::Draft draft(const char* chimney, const char* pollutant, const char* emission, const char* unit)
{
    rules::Draft d;
    d.nchamnident = chimney;
    d.npolnt = pollutant;
    d.qemiss = emission;
    d.cuniddmedda = unit;
    d.nao = true;
    return d;
}

// A case that must be refused has one field wrong and the others valid, so its message points to
// one rule. Pollutant 503 is already stored at chimney 1: including it there is refused, including
// it at chimney 2 passes, and altering it at chimney 1 passes because there the row is meant to
// exist.
INSTANTIATE_TEST_SUITE_P(
    Saves, SaveChecks,
    ::testing::Values(
        SaveCase{"NoPollutant", draft("1", "", "1", "2412"), true, "Preenchimento Obrigatório do Poluente",
                 "txtdPolntConsl"},
        SaveCase{"NoEmission", draft("1", "501", "", "2412"), true, "Preenchimento Obrigatório da Emissão", "txtqEmiss"},
        SaveCase{"NoUnit", draft("1", "501", "1", ""), true, "Preenchimento Obrigatório da Unidade de Medida", ""},
        SaveCase{"UnknownPollutant", draft("1", "7777", "1", "2412"), true, "Poluente Inválido", ""},
        SaveCase{"UnknownUnit", draft("1", "501", "1", "77"), true, "Unidade não Cadastrada", ""},
        SaveCase{"AlreadyAtTheChimney", draft("1", "503", "1", "2412"), true, "Poluente já cadastrado",
                 "txtdPolntConsl"},
        SaveCase{"AtAnotherChimney", draft("2", "503", "1", "2412"), true, "", ""},
        SaveCase{"AlterNoEmission", draft("1", "503", "", "2412"), false, "Preenchimento Obrigatório da Emissão",
                 "txtqEmiss"},
        SaveCase{"AlterUnknownUnit", draft("1", "503", "1", "77"), false, "Unidade não Cadastrada", ""},
        SaveCase{"AlterPasses", draft("1", "503", "1", "9107"), false, "", ""}),
    [](const ::testing::TestParamInfo<SaveCase>& p) { return std::string(p.param.name); });

// The answer is demanded first, and the periodicity only after a yes. An empty draft is stopped at
// optMontr, sim without a periodicity at cmbPerdc, and sim with nperdc 3 passes.
TEST(AnswerCheck, DemandsTheAnswerAndThePeriodicity)
{
    rules::Draft d;
    ASSERT_TRUE(rules::answer(d));
    EXPECT_EQ(rules::answer(d)->message, "Seleção Obrigatória da Existência do Monitoramento");
    EXPECT_EQ(rules::answer(d)->control, "optMontr");
    d.sim = true;
    ASSERT_TRUE(rules::answer(d));
    EXPECT_EQ(rules::answer(d)->message, "Seleção Obrigatória da Periodicidade");
    EXPECT_EQ(rules::answer(d)->control, "cmbPerdc");
    d.nperdc = 3;
    EXPECT_FALSE(rules::answer(d));
    // Starts over from an empty draft, so that neither sim nor the periodicity set above can make
    // the next check pass. nao needs no periodicity.
    d = {};
    d.nao = true;
    EXPECT_FALSE(rules::answer(d));
}

}  // namespace
