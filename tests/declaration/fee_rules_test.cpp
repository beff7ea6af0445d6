/*
 * Checks the licence fee, from splitting the activity code to printing the amount in the regional
 * format. A Company holds plain figures, and inputs() turns it into the Inputs that compute and
 * workOut take; the outcome carries either a fee or a refusal text. An area that cannot be used
 * makes compute throw a ProgramError, while workOut answers with a refusal naming the area.
 * Amounts are in UFESP, except for public systems, which are priced from their cost in Reais.
 */
#include "declaration/fee_rules.h"

#include "core/errors.h"
#include "platform/regional.h"
#include "support/system_language.h"

#include <gtest/gtest.h>

using declaration::fee::Category;
using declaration::fee::Inputs;
using declaration::fee::Inventory;

namespace {

const QString kUfespNote = QStringLiteral(
    "O valor acima indicado, em UFESP , é o preço relativo à análise da sua solicitação. Ao protocolar o pedido de "
    "Licença, a Agência Ambiental emitirá a Ficha de Compensação com o preço da solicitação da Licença, que poderá "
    "ser recolhido em qualquer banco, até o vencimento. Após o vencimento, somente poderá ser recolhido no Banco "
    "Nossa Caixa, num prazo de 10 dias. Decorrido este prazo, uma nova Ficha de Compensação deverá ser obtida junto "
    "à Agência Ambiental da ORVALE. Salienta-se que a análise de sua solicitação somente terá início após o "
    "pagamento da Ficha de Compensação e a entrega de toda documentação complementar descrita no texto "
    "\"Orientações Gerais\", constante da Tela Inicial deste programa.");

QString reaisNote()
{
    // replace() changes a string in place, so it runs on a copy of the constant. The word "em"
    // goes too, leaving "indicado, Reais (R$) , é".
    return QString(kUfespNote).replace("em UFESP ,", "Reais (R$) ,");
}

// A company with its activity, weight, inventory and request; areas in m².
struct Company {
    // Ten digits: seven of activity code, then three of sequence. The defaults here describe an
    // industry whose built, open-air and equipment areas add up to 10000, which makes the root an
    // easy 100.
    qint64 cibge = 2222600000;
    // A null value still means that the activity was found, only without a weight. An activity
    // that is not registered is expressed by resetting Inputs::weight instead.
    QVariant w = 2.0;
    double built = 6000, openAir = 3000, equipment = 1000, mining = 0, terrain = 0;
    QVariant cost = 0.0;
    QVariant objective = "LO";
    const char* micro = "N";

    Inputs inputs() const
    {
        Inputs in;
        in.company = Inputs::Company{declaration::fee::activityOf(cibge), micro};
        in.weight = w;
        in.inventory = Inventory{built, openAir, equipment, mining, terrain, cost};
        in.dobjto = objective;
        return in;
    }
};

// Works on its own copy, so the shared constants stay as they are. micro is overwritten as well
// and becomes N when the argument is left out.
Company withObjective(Company c, const char* objective, const char* micro = "N")
{
    c.objective = objective;
    c.micro = micro;
    return c;
}

const Company industry;
// These are filled by position: code, weight, built, open air, equipment, mining, terrain, cost.
// Inserting a field in Company shifts the values, and fields left out at the end keep the
// defaults.
const Company mine{1490001001, 3.0, 2500, 0, 0, 4};
const Company cemetery{9303302001, 1.5, 0, 0, 0, 0, 10000};
// The 500 of built area does not show in its fee: without terrain it pays 70,00.
const Company subdivision{7090001001, QVariant(), 500, 0, 0, 0, 40000};
const Company collection{9000099002, 0.0, 500, 0, 0, 0, 0};
const Company pesticide{9000099003, 2.5, 6000, 3000, 1000};
const Company waterSupply{4100901000, 2.0, 6000, 3000, 1000, 0, 0, 1000000.0};

struct Case {
    const char* what;
    Company company;
    Category category;
    const char* amount;
    // Picks both the expected unit and the expected note.
    bool reais = false;
};

// Reductions multiply: LP leaves 30 %, RENOVAÇÃO 50 % and micro S 15 %, as in 370 × 0.3 × 0.15 =
// 16.65. Micro lowers the industry and pesticide fees but not the others here, and renewal does
// not lower mining or collection. The objective is matched with its case, so "lp" pays in full.
TEST(Fee, EveryCategoryWithAndWithoutItsReductions)
{
    Company weightless = industry;
    weightless.w = QVariant();
    Company zeroWeight = industry;
    zeroWeight.w = 0.0;
    Company noAreas = industry;
    noAreas.w = 5.0;
    noAreas.built = noAreas.openAir = noAreas.equipment = 0;
    Company leadingZero = industry;
    leadingZero.cibge = 500301001;
    Company vertical = cemetery;
    vertical.cibge = 9303302002;
    Company cemeteryAsIndustry = industry;
    cemeteryAsIndustry.cibge = 9303302003;
    // At weight 0 the pesticide code is priced as a public system, so this company needs a cost to
    // avoid a refusal.
    Company pesticideWithoutWeight = pesticide;
    pesticideWithoutWeight.w = 0.0;
    pesticideWithoutWeight.cost = 1000000.0;
    Company urbanWithoutWeight = waterSupply;
    urbanWithoutWeight.cibge = 9001901000;
    urbanWithoutWeight.w = 0.0;
    // With a weight of 2 the urban service is priced like the industry, and its cost of 0 does no
    // harm.
    Company urbanWithWeight = industry;
    urbanWithWeight.cibge = 9001902000;
    Company powerPlant = waterSupply;
    powerPlant.cibge = 4011800000;
    powerPlant.w = 0.0;
    Company bareSubdivision = subdivision;
    bareSubdivision.terrain = 0;
    Company nullObjective = industry;
    nullObjective.objective = QVariant();

    // The amounts fit these sums. Industry is 70 + 1.5 × weight × root of the summed areas: 70 +
    // 1.5 × 2 × 100 = 370. Mining adds two separate roots: 70 + 1.5 × 3 × (50 + 2) = 304. Cemetery
    // and subdivision agree with 70 + 0.15 × root of the terrain: 85 for 10000 and 100 for 40000.
    // A public system pays 0.5 % of its cost, 5000 for 1000000.
    const Case cases[] = {
        {"industry", industry, Category::Industria, "370,00"},
        {"industry, preliminary", withObjective(industry, "LP"), Category::Industria, "111,00"},
        {"industry, preliminary, micro", withObjective(industry, "LP", "S"), Category::Industria, "16,65"},
        {"industry, renewal", withObjective(industry, "RENOVAÇÃO"), Category::Industria, "185,00"},
        {"industry, renewal, micro", withObjective(industry, "RENOVAÇÃO", "S"), Category::Industria, "27,75"},
        {"industry, micro", withObjective(industry, "LO", "S"), Category::Industria, "55,50"},
        {"industry, LP/LI", withObjective(industry, "LP/LI"), Category::Industria, "370,00"},
        {"industry, LI", withObjective(industry, "LI"), Category::Industria, "370,00"},
        {"industry, lower-case objective", withObjective(industry, "lp"), Category::Industria, "370,00"},
        {"industry, no objective", nullObjective, Category::Industria, "370,00"},
        {"industry, no weight", weightless, Category::Industria, "70,00"},
        {"industry, weight 0", zeroWeight, Category::Industria, "70,00"},
        {"industry, no areas", noAreas, Category::Industria, "70,00"},
        {"code that lost its leading zero", leadingZero, Category::Industria, "370,00"},
        {"mining", mine, Category::Mineraria, "304,00"},
        {"mining, renewal", withObjective(mine, "RENOVAÇÃO"), Category::Mineraria, "304,00"},
        {"mining, preliminary", withObjective(mine, "LP"), Category::Mineraria, "91,20"},
        {"mining, micro", withObjective(mine, "LO", "S"), Category::Mineraria, "304,00"},
        {"cemetery", cemetery, Category::Cemiterio, "85,00"},
        {"vertical cemetery", vertical, Category::Cemiterio, "85,00"},
        {"cemetery, renewal", withObjective(cemetery, "RENOVAÇÃO"), Category::Cemiterio, "42,50"},
        {"cemetery, preliminary, micro", withObjective(cemetery, "LP", "S"), Category::Cemiterio, "25,50"},
        {"cemetery code, other sequence", cemeteryAsIndustry, Category::Industria, "370,00"},
        {"subdivision", subdivision, Category::Loteamento, "100,00"},
        {"subdivision without terrain", bareSubdivision, Category::Loteamento, "70,00"},
        {"subdivision, renewal, micro", withObjective(subdivision, "RENOVAÇÃO", "S"), Category::Loteamento,
         "50,00"},
        {"collection", collection, Category::ServicoColeta, "70,00"},
        {"collection, renewal", withObjective(collection, "RENOVAÇÃO"), Category::ServicoColeta, "70,00"},
        {"collection, preliminary", withObjective(collection, "LP"), Category::ServicoColeta, "21,00"},
        {"collection, micro", withObjective(collection, "LO", "S"), Category::ServicoColeta, "70,00"},
        {"pesticide", pesticide, Category::Agrotoxico, "445,00"},
        {"pesticide, micro", withObjective(pesticide, "LO", "S"), Category::Agrotoxico, "66,75"},
        {"pesticide, renewal, micro", withObjective(pesticide, "RENOVAÇÃO", "S"), Category::Agrotoxico, "33,38"},
        {"pesticide code without weight", pesticideWithoutWeight, Category::SistemaPublico, "5.000,00", true},
        {"water supply", waterSupply, Category::SistemaPublico, "5.000,00", true},
        {"water supply, preliminary", withObjective(waterSupply, "LP"), Category::SistemaPublico, "1.500,00",
         true},
        {"water supply, renewal, micro", withObjective(waterSupply, "RENOVAÇÃO", "S"), Category::SistemaPublico,
         "2.500,00", true},
        {"power plant", powerPlant, Category::SistemaPublico, "5.000,00", true},
        {"urban service without weight", urbanWithoutWeight, Category::SistemaPublico, "5.000,00", true},
        {"urban service with weight", urbanWithWeight, Category::Industria, "370,00"},
    };
    for (const Case& c : cases) {
        const auto outcome = declaration::fee::compute(c.company.inputs());
        // Fatal, because the lines after it dereference the fee.
        ASSERT_TRUE(outcome.fee) << c.what << ": " << outcome.refusal.toStdString();
        EXPECT_EQ(outcome.fee->category, c.category) << c.what;
        EXPECT_EQ(outcome.fee->amountText, c.amount) << c.what;
        EXPECT_EQ(outcome.fee->unit, c.reais ? "Reais" : "UFESP") << c.what;
        EXPECT_EQ(outcome.fee->note, c.reais ? reaisNote() : kUfespNote) << c.what;
    }
}

TEST(Fee, RefusesAtTheFirstMissingRowOrCost)
{
    const QString notRegistered = "Empresa Não Cadastrada";
    Inputs noCompany = industry.inputs();
    noCompany.company.reset();
    Company leadingZero = industry;
    leadingZero.cibge = 500301001;
    Inputs noActivity = leadingZero.inputs();
    noActivity.weight.reset();
    noActivity.inventory.reset();  // the activity is told first
    Inputs noInventory = industry.inputs();
    noInventory.inventory.reset();
    // A cost of 0 and a null cost are refused alike, since the price of a public system is a share
    // of it.
    Company noCost = waterSupply;
    noCost.cost = 0.0;
    Company nullCost = waterSupply;
    nullCost.cost = QVariant();
    // A missing request has its own text, which differs from the one for a missing company or
    // inventory in its lower case.
    Inputs noRequest = industry.inputs();
    noRequest.dobjto.reset();

    const struct {
        const char* what;
        Inputs inputs;
        QString message;
    } cases[] = {
        {"no company", noCompany, notRegistered},
        {"activity missing", noActivity, "Código da Atividade 0500301 Não Cadastrado"},
        {"no inventory", noInventory, notRegistered},
        {"public system, cost 0", noCost.inputs(), "Informar o Custo do Empreemdimento em Informações Cadastrais"},
        {"public system, no cost", nullCost.inputs(), "Informar o Custo do Empreemdimento em Informações Cadastrais"},
        {"no request", noRequest, "Empresa não cadastrada"},
    };
    for (const auto& c : cases) {
        const auto outcome = declaration::fee::compute(c.inputs);
        EXPECT_FALSE(outcome.fee) << c.what;
        EXPECT_EQ(outcome.refusal, c.message) << c.what;
    }
}

TEST(Fee, AnAreaThatIsNoNumberFailsAsTheRuntimeDid)
{
    // A null area gives error 94, text that is no number 13, and a negative mining area 5, because
    // its root is needed.
    const struct {
        Company company;
        QVariant area;
        int number;
    } cases[] = {
        // Every category reads the areas, a public system too.
        {waterSupply, QVariant(), 94},
        {waterSupply, QVariant("muito"), 13},
        {industry, QVariant(-4.0), 5},
    };
    for (const auto& c : cases) {
        Inputs in = c.company.inputs();
        in.inventory->qarealavra = c.area;
        try {
            declaration::fee::compute(in);
            ADD_FAILURE() << "no failure for " << c.area.toString().toStdString();
        } catch (const core::ProgramError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
}

TEST(Fee, AnAreaTheFeeCannotUseEndsItNamingTheArea)
{
    const QString lavra = "Preenchimento Incorreto da Área da Lavra em Informações Cadastrais";
    Company missingActivity = industry;
    missingActivity.cibge = 500301001;
    Company huge = industry;
    huge.built = 1.7e308;
    // With open air at -20000 the sum is -13000 and is refused. At -3000 it is 4000, whose root
    // 63.2456 gives 70 + 3 × 63.2456 = 259.74. Two areas of 1.7e308 exceed the largest double,
    // about 1.8e308, and the refusal names the equipment area.
    const struct {
        const char* what;
        Company company;
        QVariant Inventory::*area;
        QVariant value;
        QString refusal;  // empty: priced
        const char* amount;
    } cases[] = {
        {"negative mining area", industry, &Inventory::qarealavra, -4.0, lavra, nullptr},
        {"null mining area", industry, &Inventory::qarealavra, QVariant(), lavra, nullptr},
        {"a public system reads the areas too", waterSupply, &Inventory::qarealavra, QVariant(), lavra, nullptr},
        // The three areas are one sum: below zero it is named by its first area below zero.
        {"sum below zero", industry, &Inventory::qareaarlivre, -20000.0,
         "Preenchimento Incorreto da Área Livre em Informações Cadastrais", nullptr},
        {"sum still above zero", industry, &Inventory::qareaarlivre, -3000.0, {}, "259,74"},
        {"sum beyond a double", huge, &Inventory::qareaequpmnovo, 1.7e308,
         "Preenchimento Incorreto da Área de Equipamentos em Informações Cadastrais", nullptr},
        {"negative terrain of a cemetery", cemetery, &Inventory::qareaterrn, -1.0,
         "Preenchimento Incorreto da Área do Terreno em Informações Cadastrais", nullptr},
        {"no root taken for a public system", waterSupply, &Inventory::qarealavra, -4.0, {}, "5.000,00"},
        {"the activity is told first", missingActivity, &Inventory::qarealavra, -4.0,
         "Código da Atividade 0500301 Não Cadastrado", nullptr},
    };
    for (const auto& c : cases) {
        Inputs in = c.company.inputs();
        // The code marks the one case whose activity is not registered. Its mining area is set to
        // -4 as well, to show which of the two problems is reported.
        if (c.company.cibge == missingActivity.cibge)
            in.weight.reset();
        (*in.inventory).*c.area = c.value;
        const auto outcome = declaration::fee::workOut(in);
        EXPECT_EQ(outcome.refusal, c.refusal) << c.what;
        ASSERT_EQ(bool(outcome.fee), c.amount != nullptr) << c.what;
        if (c.amount) {
            EXPECT_EQ(outcome.fee->amountText, c.amount) << c.what;
        }
    }
}

TEST(Fee, TheActivityComesFromTheStoredKeyWhateverItsDigits)
{
    // The key is padded to ten digits before it is cut, so 500301001 gives 0500301 and 001. A null
    // key gives the code 00 and an empty sequence.
    const struct {
        QVariant cibge;
        const char* code;
        const char* sequence;
    } cases[] = {{qint64(2222600000), "2222600", "000"},
                 {qint64(500301001), "0500301", "001"},
                 {QVariant(), "00", ""}};
    for (const auto& c : cases) {
        const auto a = declaration::fee::activityOf(c.cibge);
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(a.sequence, c.sequence);
    }
    EXPECT_FALSE(declaration::fee::dictionaryKey(declaration::fee::activityOf(QVariant())));
    const auto key = declaration::fee::dictionaryKey(declaration::fee::activityOf(qint64(500301001)));
    ASSERT_TRUE(key);
    // The dictionary key is numeric, so the zeros in front of 0500301 and 001 are gone.
    EXPECT_EQ(key->first, 500301);
    EXPECT_EQ(key->second, 1);
}

TEST(Fee, AmountsRoundToCentsInTheRegionalFormat)
{
    // Half a cent goes up and not to the even cent: 10.005 becomes 10,01. 0.004 falls to 0,00, and
    // 999.999 carries into a new thousands group.
    const struct {
        double amount;
        const char* text;
    } cases[] = {{0, "0,00"},          {0.004, "0,00"},        {0.005, "0,01"},
                 {10.005, "10,01"},    {999.999, "1.000,00"},  {6172839.457, "6.172.839,46"},
                 {1e12, "1.000.000.000.000,00"}, {-5000, "-5.000,00"}};
    // The text must follow the regional separators and not the system language, so the results are
    // the same under every language in the list.
    for (const char* language : testing_support::kSystemLanguages) {
        const testing_support::SystemLanguage system(language);
        for (const auto& c : cases)
            EXPECT_EQ(declaration::fee::amountText(c.amount), c.text) << c.amount << " under " << language;
    }

    // The separators are shared state. They are put back before the ASSERT, which on failure
    // returns from the test and would leave them changed for later ones.
    platform::Regional::setDecimalSeparator(".");
    platform::Regional::setThousandSeparator(",");
    const auto outcome = declaration::fee::compute(waterSupply.inputs());
    platform::Regional::setDecimalSeparator(",");
    platform::Regional::setThousandSeparator(".");
    ASSERT_TRUE(outcome.fee);
    EXPECT_EQ(outcome.fee->amountText, "5,000.00");
}

}  // namespace
