/*
 * Checks the price and payment note printed for a declaration, at two levels. The FeePage tests
 * build Inputs in memory from a Company and pass them to feePage, or to compute under the rules of
 * the delivery screen and of the printed page. The FeeOnThePage tests put the same kind of data
 * into database rows and call CalcularReceita, which fills the two texts and gCodAtividade or
 * shows a refusal. The note has to agree with the price's unit, UFESP or Reais.
 */
#include "report/engine/fee_page.h"

#include "core/errors.h"
#include "support/fixtures.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

using core::fee::Category;
using core::fee::Inputs;
using core::fee::Inventory;

namespace {

// The closing paragraph the page adds to the payment note.
const QString kClosing = QStringLiteral(
    "\r\n<br>"
    "<br>"
    "<b>IMPORTANTE:</b><br>"
    "Apesar de o sistema calcular e apresentar o valor relativo ao pre&ccedil;o da an&aacute;lise da sua solicita&ccedil;&atilde;o,<br>"
    "o pagamento desse valor somente dever&aacute; ser realizado por meio da Ficha de Compensa&ccedil;&atilde;o a  ser emitida <br>"
    " pela Ag&ecirc;ncia Ambiental da ORVALE. ");
// The delivery screen's notes, as HTML.
const QString kUfespText =
    QStringLiteral(
        "O valor acima indicado, em UFESP , é o preço relativo à análise da sua solicitação. Ao protocolar o pedido de "
        "Licença, a Agência Ambiental emitirá a Ficha de Compensação com o preço da solicitação da Licença, que poderá "
        "ser recolhido em qualquer banco, até o vencimento. Após o vencimento, somente poderá ser recolhido no Banco "
        "Nossa Caixa, num prazo de 10 dias. Decorrido este prazo, uma nova Ficha de Compensação deverá ser obtida junto "
        "à Agência Ambiental da ORVALE. Salienta-se que a análise de sua solicitação somente terá início após o "
        "pagamento da Ficha de Compensação e a entrega de toda documentação complementar descrita no texto "
        "&quot;Orientações Gerais&quot;, constante da Tela Inicial deste programa.") +
    kClosing;
// The note in Reais differs from the other one in the unit phrase alone. The copy leaves
// kUfespText untouched, and the order matters: constants in one source file are set up from top to
// bottom, so kUfespText has to come first.
const QString kReaisText = QString(kUfespText).replace("em UFESP ,", "Reais (R$) ,");

// A company with its activity, weight, inventory and request; areas in m².
struct Company {
    // The last three digits are a sequence number and the ones before them the activity:
    // 2222600000 is activity 2222600, sequence 0.
    qint64 cibge = 2222600000;
    QVariant w = 2.0;
    // The companies below are initialised by position, so reordering these fields would silently
    // move their values. Fields left out of a list keep these defaults. QVariant is used so that a
    // value can also be null.
    QVariant built = 100.0, openAir = 0.0, equipment = 0.0, mining = 0.0, terrain = 0.0;
    QVariant cost = 0.0;
    QVariant objective = "LO";
    const char* micro = "N";

    Inputs inputs() const
    {
        Inputs in;
        in.company = Inputs::Company{core::fee::activityOf(cibge), micro};
        in.weight = w;
        in.inventory = Inventory{built, openAir, equipment, mining, terrain, cost};
        in.dobjto = objective;
        return in;
    }
};

Company with(Company c, const char* objective, const char* micro = "N")
{
    // The company is passed by value, so the shared constants stay as they are and each case gets
    // its own variant.
    c.objective = objective;
    c.micro = micro;
    return c;
}

// Plain defaults: weight 2, 100 built, no other area, a full licence and not a micro company. Its
// price of 100,00 is the base for many cases below.
const Company industry;
const Company mine{1490001001, 3.0, 2500.0, 0.0, 0.0, 4.0};
// The seventh value is the terrain; the four areas before it are 0, so the price rests on the
// terrain and the weight.
const Company cemetery{9303302001, 1.5, 0.0, 0.0, 0.0, 0.0, 10000.0};
// Stops after the weight, so the built area keeps its default of 100.
const Company collection{9000099002, 0.0};
// The eighth value is the cost. With no weight, this company is priced from it: 5.000,00 on
// 1,000,000 is half a percent.
const Company urbanService{9001901000, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1000000.0};

TEST(FeePage, PricesEveryCategoryInItsUnit)
{
    Company weightless = industry;
    weightless.w = QVariant();
    Company urbanWithWeight = urbanService;
    // Once it has a weight, the same activity is priced in UFESP like the industry, and its cost
    // no longer counts: weight 2 and 100 built give 100,00 again.
    urbanWithWeight.w = 2.0;
    urbanWithWeight.built = 100.0;
    Company nullAreas = industry;
    nullAreas.openAir = nullAreas.equipment = nullAreas.mining = QVariant();
    Company subdivision{7090001001, QVariant(), 0.0, 0.0, 0.0, 0.0, QVariant()};
    Company eightDigits = industry;
    // As a number, the code 0050030100 loses its leading zeros. The activity has to be padded back
    // to seven digits, as checked at the end of this test.
    eightDigits.cibge = 50030100;
    Company pesticide{9000099003, 2.0, 100.0};

    // The expected prices show the reductions. A preliminary licence costs 30 percent (100,00 to
    // 30,00), a micro industry 15 percent, and renewal halves the price, so a micro renewal comes
    // to 7,50. Mining keeps 304,00 for renewal and micro alike, and collection keeps 70,00 for
    // micro but is halved for renewal.
    const struct {
        const char* what;
        Company company;
        const char* preco;
    } cases[] = {
        {"industry", industry, "100,00 <b>UFESP</b>"},
        {"industry, preliminary", with(industry, "LP"), "30,00 <b>UFESP</b>"},
        {"industry, micro", with(industry, "LO", "S"), "15,00 <b>UFESP</b>"},
        {"industry, renewal, micro", with(industry, "RENOVAÇÃO", "S"), "7,50 <b>UFESP</b>"},
        {"industry without weight", weightless, "70,00 <b>UFESP</b>"},
        {"null areas count as 0", nullAreas, "100,00 <b>UFESP</b>"},
        {"code that lost two leading zeros", eightDigits, "100,00 <b>UFESP</b>"},
        {"urban service without weight", urbanService, "5.000,00 <b>Reais</b>"},
        {"urban service, preliminary", with(urbanService, "LP"), "1.500,00 <b>Reais</b>"},
        {"urban service with weight", urbanWithWeight, "100,00 <b>UFESP</b>"},
        {"collection", collection, "70,00 <b>UFESP</b>"},
        {"collection, renewal", with(collection, "RENOVAÇÃO"), "35,00 <b>UFESP</b>"},
        {"collection, micro", with(collection, "LO", "S"), "70,00 <b>UFESP</b>"},
        {"pesticide, micro", with(pesticide, "LO", "S"), "15,00 <b>UFESP</b>"},
        {"mining", mine, "304,00 <b>UFESP</b>"},
        {"mining, renewal", with(mine, "RENOVAÇÃO"), "304,00 <b>UFESP</b>"},
        {"mining, micro", with(mine, "LO", "S"), "304,00 <b>UFESP</b>"},
        {"cemetery", cemetery, "85,00 <b>UFESP</b>"},
        {"cemetery, renewal", with(cemetery, "RENOVAÇÃO"), "42,50 <b>UFESP</b>"},
        {"subdivision without terrain", subdivision, "70,00 <b>UFESP</b>"},
    };
    for (const auto& c : cases) {
        const report::FeePage page = report::feePage(c.company.inputs());
        // texts is empty when the page refuses to price, so it has to be tested before it is read;
        // the refusal then explains the failure.
        ASSERT_TRUE(page.texts) << c.what << ": " << page.refusal.toStdString();
        EXPECT_EQ(page.texts->preco, c.preco) << c.what;
        // The unit in the price decides which note is expected, so a price in Reais beside a note
        // in UFESP fails.
        const bool reais = QString(c.preco).contains("Reais");
        EXPECT_EQ(page.texts->texto, reais ? kReaisText : kUfespText) << c.what;
    }
    EXPECT_EQ(report::feePage(eightDigits.inputs()).codAtividade, "0050030");
}

// Where the delivery screen and the printed page part ways, the same inputs
// give each its own price.
TEST(FeePage, TheScreenAndThePageKeepTheirOwnRules)
{
    Company powerPlant = industry;
    // This activity is priced from its cost even though the company has a weight and an area: half
    // a percent of 1,000,000 is 5.000,00 under both sets of rules.
    powerPlant.cibge = 4011800000;
    powerPlant.cost = 1000000.0;
    Company nullArea = industry;
    nullArea.mining = QVariant();

    const struct {
        const char* what;
        Company company;
        Category screen;
        const char* screenAmount;
        Category page;
        const char* pageAmount;
    } cases[] = {
        {"collection renewal", with(collection, "RENOVAÇÃO"), Category::ServicoColeta, "70,00",
         Category::ServicoColeta, "35,00"},
        {"a code both call public", powerPlant, Category::SistemaPublico, "5.000,00", Category::SistemaPublico,
         "5.000,00"},
    };
    for (const auto& c : cases) {
        // Both calls get equal inputs and differ in the rule set alone, so a difference in the
        // result comes from the rules.
        const auto screen = core::fee::compute(c.company.inputs(), core::fee::kDeliveryScreen);
        const auto page = core::fee::compute(c.company.inputs(), core::fee::kPrintedPage);
        ASSERT_TRUE(screen.price && page.price) << c.what;
        EXPECT_EQ(screen.price->category, c.screen) << c.what;
        EXPECT_EQ(screen.price->amountText, c.screenAmount) << c.what;
        EXPECT_EQ(page.price->category, c.page) << c.what;
        EXPECT_EQ(page.price->amountText, c.pageAmount) << c.what;
    }

    // A null area fails on the screen and counts as 0 on the page.
    EXPECT_THROW(core::fee::compute(nullArea.inputs(), core::fee::kDeliveryScreen), core::ProgramError);
    // The same 100,00 as the industry whose mining area is 0.
    EXPECT_EQ(core::fee::compute(nullArea.inputs(), core::fee::kPrintedPage).price->amountText, "100,00");
    // An area that is no number fails on both.
    Company wordArea = industry;
    // Counting null as 0 does not stretch to other values: a text that is no number raises an
    // error on the page too.
    wordArea.built = "muito";
    EXPECT_THROW(core::fee::compute(wordArea.inputs(), core::fee::kPrintedPage), core::ProgramError);
}

// One declaration, one statement: the page prices in the unit the delivery
// screen shows and explains the payment in the screen's words (its licence,
// its bank), whichever category the declaration's activity falls in.
TEST(FeePage, StatesTheUnitAndTheNoteOfTheDeliveryScreen)
{
    Company waterWorks = urbanService;
    waterWorks.cibge = 4011800000;
    Company nearWaterWorks = industry;
    nearWaterWorks.cibge = 4050000000;
    // The cost is filled in so that the case can tell the difference: a code wrongly taken for a
    // public system would give 5.000,00 Reais instead of 100,00 UFESP.
    nearWaterWorks.cost = 1000000.0;

    const struct {
        const char* what;
        Company company;
        const char* preco;
        Category screen;
    } cases[] = {
        {"industry, preliminary licence", with(industry, "LP"), "30,00 <b>UFESP</b>", Category::Industria},
        {"mining", mine, "304,00 <b>UFESP</b>", Category::Mineraria},
        {"public system", waterWorks, "5.000,00 <b>Reais</b>", Category::SistemaPublico},
        {"urban service without weight", urbanService, "5.000,00 <b>Reais</b>", Category::SistemaPublico},
        {"a code beside the public systems is an industry", nearWaterWorks, "100,00 <b>UFESP</b>",
         Category::Industria},
    };
    for (const auto& c : cases) {
        const report::FeePage page = report::feePage(c.company.inputs());
        ASSERT_TRUE(page.texts) << c.what << ": " << page.refusal.toStdString();
        EXPECT_EQ(page.texts->preco, c.preco) << c.what;
        // The expected note follows from the category the screen should give, which is checked
        // just below, so page and screen are tied together here.
        EXPECT_EQ(page.texts->texto, c.screen == Category::SistemaPublico ? kReaisText : kUfespText) << c.what;
        const auto screen = core::fee::compute(c.company.inputs(), core::fee::kDeliveryScreen);
        ASSERT_TRUE(screen.price) << c.what;
        EXPECT_EQ(screen.price->category, c.screen) << c.what;
        for (const char* other : {"DARVO", "Vertana", "Renova"})
            EXPECT_FALSE(page.texts->preco.contains(other) || page.texts->texto.contains(other)) << c.what;
    }
}

// Stores a declaration whose rows describe the same industry as above, so an untouched fixture is
// priced at 100,00 UFESP.
class FeeOnThePage : public ::testing::Test {
protected:
    FeeOnThePage()
    {
        key = testing_support::simplifiedDeclaration(store.db());
        setActivity(qint64(2222600000), 2.0);
        store.db().execute("UPDATE EMPRSINVNT SET QAREACONST = 100, QAREAARLIVRE = 0, QAREAEQUPMNOVO = 0, "
                           "QAREALAVRA = 0 WHERE NMUNCP = ? AND NSEQNC = ?",
                           {key.code.nmuncp, key.code.nseqnc});
        store.db().execute("UPDATE EMPRSQUEST SET DOBJTO = 'LO' WHERE NMUNCP = ? AND NSEQNC = ?",
                           {key.code.nmuncp, key.code.nseqnc});
        store.db().execute("UPDATE EMPRS SET SMICROEMPRS = 'N' WHERE NMUNCP = ? AND NSEQNC = ?",
                           {key.code.nmuncp, key.code.nseqnc});
    }

    // Points the company at an activity and makes sure that the activity exists with the given
    // weight.
    void setActivity(qint64 cibge, const QVariant& w)
    {
        store.db().execute("UPDATE EMPRS SET CIBGE = ? WHERE NMUNCP = ? AND NSEQNC = ?",
                           {cibge, key.code.nmuncp, key.code.nseqnc});
        // 4100901000 splits into activity 4100901 and sequence 0. In CNAE the NSEQNC column takes
        // this sequence, while in EMPRS it is part of the declaration's key.
        const qint64 code = cibge / 1000;
        const int sequence = int(cibge % 1000);
        // Removed first because a row for this activity may already be there, for instance when a
        // test sets the same activity twice; a leftover would keep its old weight.
        store.db().execute("DELETE FROM CNAE WHERE NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?", {code, sequence});
        store.db().execute("INSERT INTO CNAE (NNIVEL, CCNAE, NSEQNC, DCNAE, W) VALUES (4, ?, ?, 'ATIVIDADE', ?)",
                           {code, sequence, w});
    }

    // The statement needs exactly two placeholders, first for NMUNCP and then for NSEQNC. It is
    // read as Latin-1, so accented text does not belong in it.
    void exec(const char* sql)
    {
        store.db().execute(QString::fromLatin1(sql), {key.code.nmuncp, key.code.nseqnc});
    }

    // The viewer's call: both results start empty, as the load passes them.
    void calcular(qint32 nmuncp = 0)
    {
        // Cleared on each call, so a text left by an earlier call cannot pass for a result of this
        // one.
        preco.clear();
        txt.clear();
        // 0 stands for the fixture's own declaration; another number asks for a company that is
        // not stored.
        report::CalcularReceita(store.ctx, store.db(), preco, txt, nmuncp ? nmuncp : key.code.nmuncp,
                                key.code.nseqnc);
    }

    testing_support::TestStore store;
    core::DeclarationKey key;
    QString preco, txt;
};

TEST_F(FeeOnThePage, ReadsTheCompanysRowsWhateverTheDeclarationDate)
{
    store.db().execute("UPDATE EMPRS SET CIBGE = 50030100 WHERE NMUNCP = ? AND NSEQNC = ?",
                       {key.code.nmuncp, key.code.nseqnc});
    // The activity row is stored under the bare number 50030, so the lookup has to work with the
    // number, while gCodAtividade gets the padded text 0050030.
    store.db().execute("INSERT INTO CNAE (NNIVEL, CCNAE, NSEQNC, DCNAE, W) VALUES (4, 50030, 100, 'X', 2)");
    calcular();
    EXPECT_EQ(preco, "100,00 <b>UFESP</b>");
    EXPECT_EQ(txt, kUfespText);
    EXPECT_EQ(store.ctx.gCodAtividade, "0050030");
}

TEST_F(FeeOnThePage, ARefusalIsShownAndLeavesBothFieldsEmpty)
{
    const struct {
        const char* what;
        std::function<void()> prepare;
        qint32 nmuncp;
        QString message;
        const char* activity;  // what gCodAtividade holds after, null when untouched
    } cases[] = {
        {"no company", [] {}, 999, "Empresa Não Cadastrada", nullptr},
        {"activity missing",
         [&] {
             // Nine digits give activity 500301, padded to 0500301, for which no CNAE row exists.
             // The code is reported even though the lookup fails.
             exec("UPDATE EMPRS SET CIBGE = 500301001 WHERE NMUNCP = ? AND NSEQNC = ?");
         },
         0, "Código da Atividade 0500301 Não Cadastrado", "0500301"},
        {"public system without cost",
         [&] {
             setActivity(qint64(4100901000), 0.0);
             exec("UPDATE EMPRSINVNT SET VCUSTO = NULL WHERE NMUNCP = ? AND NSEQNC = ?");
         },
         0, "Informar o Custo do Empreemdimento em Informações Cadastrais", "4100901"},
        {"no request",
         [&] {
             // Puts the industry back after the public system case, so that the missing request is
             // the one reason left to refuse.
             setActivity(qint64(2222600000), 2.0);
             exec("DELETE FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");
         },
         0, "Empresa não cadastrada", "2222600"},
        {"no inventory", [&] { exec("DELETE FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?"); }, 0,
         "Empresa Não Cadastrada", "2222600"},
    };
    for (const auto& c : cases) {
        c.prepare();
        // A null string, unlike an empty one, shows afterwards whether the call assigned the code
        // at all. With no company found, it must stay null.
        store.ctx.gCodAtividade = QString();
        // The message has to be scripted before the call that shows it.
        store.dialogs.expect(c.message, platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None, "QDX");
        calcular(c.nmuncp);
        EXPECT_EQ(preco, "") << c.what;
        EXPECT_EQ(txt, "") << c.what;
        if (c.activity)
            EXPECT_EQ(store.ctx.gCodAtividade, c.activity) << c.what;
        else
            EXPECT_TRUE(store.ctx.gCodAtividade.isNull()) << c.what;
    }
    // Confirms that the scripted messages were all used, so a refusal that stayed silent is
    // noticed.
    store.dialogs.verifyDone();
}

}  // namespace
