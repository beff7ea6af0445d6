// The pollutant edit screen: its checks, its saves and the monitoring rows
// they keep.
#include "chimney_pollutants_fixture.h"

#include <QPushButton>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using chimney_pollutants::frmChamnPolnt;
using testing_support::control;

namespace {

const QString kMais = QStringLiteral("Incluído com Sucesso. Deseja incluir mais?");
const QString kAlterado = QStringLiteral("Alterado com Sucesso");

class PollutantScreen : public ChimneyPollutantsTest {};

// ---- The monitoring rows after a save ----

enum class Seed { Nothing, ParameterWithoutPollutant, UnmonitoredPollutant };

struct Monitoring {
    const char* name;
    Seed seed;
    int chimneyRow;    // 1 or 2 in the list
    int pollutantRow;  // 0: an include of "Material particulado" (501)
    bool sim;
    const char* periodicity;
    QStringList after;
};

void PrintTo(const Monitoring& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class MonitoringRows : public PollutantScreen, public ::testing::WithParamInterface<Monitoring> {};

TEST_P(MonitoringRows, FollowTheAnswer)
{
    const Monitoring& m = GetParam();
    if (m.seed == Seed::ParameterWithoutPollutant) {
        addPoint(2);
        addParameter(2, 501, 3);
    } else if (m.seed == Seed::UnmonitoredPollutant) {
        addPollutant(m.chimneyRow, 501);
    }
    const QStringList otherBefore = monitoring(other);
    frmChamnPolnt* edit = openEdit(m.chimneyRow, m.pollutantRow);
    ASSERT_TRUE(edit);
    if (m.pollutantRow == 0) {
        pick(edit, "Mat");
        ASSERT_EQ(control<QLineEdit>(edit, "txtnPolnt")->text(), "501");
        testing_support::type(control<QLineEdit>(edit, "txtqEmiss"), "12,5");
    }
    tick(m.sim ? control<QRadioButton>(edit, "optMontr") : control<QRadioButton>(edit, "optnmontr"));
    if (*m.periodicity)
        choosePeriodicity(edit, QString::fromUtf8(m.periodicity));
    store.dialogs.expect(m.pollutantRow == 0 ? kMais : kAlterado, m.pollutantRow == 0 ? Answer::No : Answer::Ok,
                         std::nullopt, Icon::Information, "QDX");
    ASSERT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(monitoring(), m.after);
    EXPECT_EQ(monitoring(other), otherBefore);
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    testing_support::settle();
    EXPECT_TRUE(current<chimney_pollutants::frmChamnPolntConsl>());
}

const QStringList kFixture = {"point 1", "1/503 every 9"};

INSTANTIATE_TEST_SUITE_P(
    BeforeAndAfter, MonitoringRows,
    ::testing::Values(
        Monitoring{"IncludeNaoWithoutPoint", Seed::Nothing, 2, 0, false, "", kFixture},
        Monitoring{"IncludeSimWithoutPoint", Seed::Nothing, 2, 0, true, "Mensal",
                   {"point 1", "point 2", "1/503 every 9", "2/501 every 5"}},
        Monitoring{"IncludeSimBesideAnother", Seed::Nothing, 1, 0, true, "Diária",
                   {"point 1", "1/501 every 2", "1/503 every 9"}},
        Monitoring{"IncludeNaoBesideAnother", Seed::Nothing, 1, 0, false, "", kFixture},
        Monitoring{"IncludeNaoOverAStrayParameter", Seed::ParameterWithoutPollutant, 2, 0, false, "", kFixture},
        Monitoring{"IncludeSimOverAStrayParameter", Seed::ParameterWithoutPollutant, 2, 0, true, "Mensal",
                   {"point 1", "point 2", "1/503 every 9", "2/501 every 5"}},
        // Chimney 1's rows: 501 "Material particulado" then 503 "Óxidos de nitrogênio".
        Monitoring{"AlterSimToNao", Seed::Nothing, 1, 1, false, "", {}},
        Monitoring{"AlterSimOtherPeriodicity", Seed::Nothing, 1, 1, true, "Anual", {"point 1", "1/503 every 10"}},
        Monitoring{"AlterNaoToSim", Seed::UnmonitoredPollutant, 1, 1, true, "Contínua",
                   {"point 1", "1/501 every 1", "1/503 every 9"}},
        Monitoring{"AlterNaoToSimWithoutPoint", Seed::UnmonitoredPollutant, 2, 1, true, "Semanal",
                   {"point 1", "point 2", "1/503 every 9", "2/501 every 3"}}),
    [](const ::testing::TestParamInfo<Monitoring>& p) { return std::string(p.param.name); });

// ---- What an include and an alteration write besides ----

// Chimney 2's diameter is 0.5: the list and the editor's header show it alike.
TEST_F(PollutantScreen, TheChimneysDecimalsShowTheRegionalComma)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(1, 5), "0,8");
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(2, 5), "0,5");
    frmChamnPolnt* edit = openEdit(2);
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtqdiamt")->text(), "0,5");
    EXPECT_EQ(control<QLineEdit>(edit, "Txtqutmn")->text(), "7465020");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqAltra")->text(), "12");
}

TEST_F(PollutantScreen, AnIncludeWritesThePollutantAndTheGases)
{
    frmChamnPolnt* edit = openEdit(2);
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnChamnIdent")->text(), "2");
    EXPECT_FALSE(control<QLineEdit>(edit, "txtnChamnIdent")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    pick(edit, "hid");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdPolnt")->text(), "Hidrocarbonetos totais");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcSiglaPolnt")->text(), "HCT");
    EXPECT_EQ(testing_support::focused(), control<QLineEdit>(edit, "txtqEmiss"));
    testing_support::type(control<QLineEdit>(edit, "txtqEmiss"), "12,5");
    testing_support::type(control<QLineEdit>(edit, "txtqTempr"), "150");
    testing_support::type(control<QLineEdit>(edit, "txtqVazao"), "900");
    tick(control<QRadioButton>(edit, "optnmontr"));
    store.dialogs.expect(kMais, Answer::Yes, Buttons::YesNo, Icon::Information, "QDX");
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(pollutantRows().contains("2/505 12.5 2412"));
    EXPECT_EQ(gases(2), "150/900");
    EXPECT_EQ(edit->included(), "505");
    // Yes: the screen waits for the chimney's next pollutant.
    EXPECT_EQ(host.currentScreen(), edit);
    EXPECT_TRUE(control<QLineEdit>(edit, "txtnPolnt")->text().isEmpty());
    EXPECT_FALSE(control<QRadioButton>(edit, "optMontr")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(edit, "optnmontr")->isChecked());
    EXPECT_FALSE(control<QComboBox>(edit, "cmbPerdc")->isVisible());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(edit, "txtqTempr")->text(), "150");
}

TEST_F(PollutantScreen, AnAlterationKeepsTheStoredUnitAndEmptiesTheGases)
{
    addPollutant(1, 501, 3.5, 9107);
    frmChamnPolnt* edit = openEdit(1, 1);
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtcSiglaUnidd")->text(), "mg/Nm³");
    control<QLineEdit>(edit, "txtqEmiss")->selectAll();
    testing_support::type(control<QLineEdit>(edit, "txtqEmiss"), "4,75");
    control<QLineEdit>(edit, "txtqTempr")->clear();
    control<QLineEdit>(edit, "txtqVazao")->clear();
    tick(control<QRadioButton>(edit, "optnmontr"));
    store.dialogs.expect(kAlterado);
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(pollutantRows().contains("1/501 4.75 9107"));
    EXPECT_EQ(gases(1), "/");
}

// ---- The alteration opens as the list filled it ----

TEST_F(PollutantScreen, AnAlterationOpensUnchangedOnTheStoredPeriodicity)
{
    // Codes with a gap: the entry is found by its code, not its position.
    db().execute("DELETE FROM DICNRPERDC WHERE NPERDC = 1");
    frmChamnPolnt* edit = openEdit(1, 1);
    ASSERT_TRUE(edit);
    EXPECT_TRUE(control<QRadioButton>(edit, "optMontr")->isChecked());
    EXPECT_EQ(control<QComboBox>(edit, "cmbPerdc")->currentText(), "Semestral");
    EXPECT_TRUE(control<QComboBox>(edit, "cmbPerdc")->isVisible());
    EXPECT_EQ(control<QLineEdit>(edit, "txtqEmiss")->text(), "1,25");
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdCancelar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(edit, "txtdPolntConsl")->isVisible());
    // Leaving a field unchanged changes nothing; a changed flow marks it.
    QTest::keyClick(control<QLineEdit>(edit, "txtqEmiss"), Qt::Key_Tab);
    QTest::keyClick(control<QLineEdit>(edit, "txtqTempr"), Qt::Key_Tab);
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    testing_support::type(control<QLineEdit>(edit, "txtqVazao"), "5");
    QTest::keyClick(control<QLineEdit>(edit, "txtqVazao"), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechar")->isEnabled());
}

TEST_F(PollutantScreen, CancellingWritesNothingAndEscOnlyClosesUnchanged)
{
    const QString before = gases(1);
    frmChamnPolnt* edit = openEdit(1, 1);
    ASSERT_TRUE(edit);
    testing_support::type(control<QLineEdit>(edit, "txtqVazao"), "1");
    QTest::keyClick(control<QLineEdit>(edit, "txtqVazao"), Qt::Key_Tab);
    QTest::keyClick(testing_support::focused(), Qt::Key_Escape);
    EXPECT_EQ(host.currentScreen(), edit) << "Esc while \"&Fechar\" is disabled";
    testing_support::click(control<QPushButton>(edit, "cmdCancelar"));
    testing_support::settle();
    EXPECT_TRUE(current<chimney_pollutants::frmChamnPolntConsl>());
    EXPECT_EQ(gases(1), before);
    EXPECT_EQ(monitoring(), kFixture);
}

// ---- Checks of "&Ok", as the user meets them ----

struct OkCheck {
    const char* name;
    int pollutantRow;  // 0: an include
    const char* emission;
    int answer;  // 0 none, 1 "Sim", 2 "Não"
    QString message;
    QString focus;
};

void PrintTo(const OkCheck& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class OkChecks : public PollutantScreen, public ::testing::WithParamInterface<OkCheck> {};

TEST_P(OkChecks, StopTheSaveAndKeepTheEntries)
{
    const OkCheck& c = GetParam();
    const QStringList rowsBefore = pollutantRows();
    const QStringList monitoringBefore = monitoring();
    frmChamnPolnt* edit = openEdit(2 - (c.pollutantRow > 0), c.pollutantRow);
    ASSERT_TRUE(edit);
    if (c.pollutantRow == 0)
        pick(edit, "Mat");
    testing_support::type(control<QLineEdit>(edit, "txtqVazao"), "7");
    QTest::keyClick(control<QLineEdit>(edit, "txtqVazao"), Qt::Key_Tab);
    if (c.answer == 1)
        tick(control<QRadioButton>(edit, "optMontr"));
    if (c.answer == 2) {
        tick(control<QRadioButton>(edit, "optMontr"));
        tick(control<QRadioButton>(edit, "optnmontr"));
    }
    // The emission last: the click on "&Ok" is what leaves it.
    control<QLineEdit>(edit, "txtqEmiss")->clear();
    testing_support::type(control<QLineEdit>(edit, "txtqEmiss"), c.emission);
    store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(testing_support::focused()->objectName(), c.focus);
    EXPECT_EQ(host.currentScreen(), edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtqEmiss")->text(), c.emission);
    EXPECT_EQ(pollutantRows(), rowsBefore);
    EXPECT_EQ(monitoring(), monitoringBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, OkChecks,
    ::testing::Values(
        OkCheck{"NoAnswer", 0, "5", 0, "Seleção Obrigatória da Existência do Monitoramento", "optMontr"},
        OkCheck{"SimWithoutPeriodicity", 0, "5", 1, "Seleção Obrigatória da Periodicidade", "cmbPerdc"},
        OkCheck{"IncludeWithoutEmission", 0, "", 2, "Preenchimento Obrigatório da Emissão", "txtqEmiss"},
        OkCheck{"AlterWithoutEmission", 1, "", 2, "Preenchimento Obrigatório da Emissão", "txtqEmiss"},
        OkCheck{"ZeroEmissionRefusesTheClick", 1, "0", 2, "Emissão Amostrada Não Deve Ser Zero", "txtqEmiss"}),
    [](const ::testing::TestParamInfo<OkCheck>& p) { return std::string(p.param.name); });

TEST_F(PollutantScreen, TheEmissionRefusesToBeLeftByClickOrTab)
{
    frmChamnPolnt* edit = openEdit(1, 1);
    ASSERT_TRUE(edit);
    control<QLineEdit>(edit, "txtqEmiss")->clear();
    testing_support::type(control<QLineEdit>(edit, "txtqEmiss"), "10000000");
    store.dialogs.expect("Emissão Amostrada Não Pode Ser Superior a 9999999,99", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    QTest::mouseClick(control<QLineEdit>(edit, "txtqTempr"), Qt::LeftButton);
    store.dialogs.verifyDone();
    EXPECT_EQ(testing_support::focused(), control<QLineEdit>(edit, "txtqEmiss"));
    store.dialogs.expect("Emissão Amostrada Não Pode Ser Superior a 9999999,99");
    QTest::keyClick(control<QLineEdit>(edit, "txtqEmiss"), Qt::Key_Tab);
    store.dialogs.verifyDone();
    EXPECT_EQ(testing_support::focused(), control<QLineEdit>(edit, "txtqEmiss"));
}

TEST_F(PollutantScreen, TheEmissionKeysKeepOneCommaAndTwoDecimals)
{
    frmChamnPolnt* edit = openEdit(1, 1);
    ASSERT_TRUE(edit);
    control<QLineEdit>(edit, "txtqEmiss")->clear();
    testing_support::type(control<QLineEdit>(edit, "txtqEmiss"), "12.5,.a-");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqEmiss")->text(), "12,5");
    store.dialogs.expect("Digitar apenas 2 casas decimais", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    testing_support::type(control<QLineEdit>(edit, "txtqEmiss"), "67");
    testing_support::settle();
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(edit, "txtqEmiss")->text(), "12,56");
    control<QLineEdit>(edit, "txtqTempr")->clear();
    testing_support::type(control<QLineEdit>(edit, "txtqTempr"), "1a,234");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqTempr")->text(), "123");
}

// ---- A failing save ----

TEST_F(PollutantScreen, AFailingSaveWritesNothingAndKeepsTheScreen)
{
    db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON EMPRSMONTRPOLNT "
                       "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    const QStringList rowsBefore = pollutantRows();
    const QString gasesBefore = gases(2);
    frmChamnPolnt* edit = openEdit(2);
    ASSERT_TRUE(edit);
    pick(edit, "Mat");
    testing_support::type(control<QLineEdit>(edit, "txtqEmiss"), "3");
    testing_support::type(control<QLineEdit>(edit, "txtqTempr"), "99");
    tick(control<QRadioButton>(edit, "optMontr"));
    choosePeriodicity(edit, "Mensal");
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(pollutantRows(), rowsBefore);
    EXPECT_EQ(gases(2), gasesBefore);
    EXPECT_EQ(monitoring(), kFixture);
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    EXPECT_TRUE(edit->included().isEmpty());
    EXPECT_EQ(host.currentScreen(), edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnPolnt")->text(), "501");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqEmiss")->text(), "3");
    EXPECT_EQ(control<QComboBox>(edit, "cmbPerdc")->currentText(), "Mensal");
}

TEST_F(PollutantScreen, APollutantTheChimneyHasIsRefusedAtThePick)
{
    addPollutant(1, 504);
    frmChamnPolnt* edit = openEdit(1);
    ASSERT_TRUE(edit);
    store.dialogs.expect("Poluente já Cadastrado", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    pick(edit, "Mon");
    store.dialogs.verifyDone();
    EXPECT_TRUE(control<QLineEdit>(edit, "txtnPolnt")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(edit, "txtdPolntConsl")->text().isEmpty());
    EXPECT_EQ(control<QListWidget>(edit, "lstdPolnt")->currentRow(), 0);
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
}

}  // namespace
