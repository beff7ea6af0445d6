// The chimney pollutant list: its rows, the deletion and the way out.
#include "chimney_pollutants_fixture.h"
#include "core/grid_keys.h"

#include <QPushButton>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using chimney_pollutants::frmChamnPolntConsl;
using testing_support::control;

namespace {

const QString kConfirma = QStringLiteral("Confirma a Exclusão do Poluente?");

class PollutantList : public ChimneyPollutantsTest {};

TEST_F(PollutantList, ShowsEachChimneysPollutantsWithTheirMonitoring)
{
    addPollutant(1, 501, 2.5);
    addPollutant(1, 502, 1.0, 7777);  // its unit is in no dictionary
    auto* list = openList();
    ASSERT_TRUE(list);
    ASSERT_EQ(control<platform::Grid>(list, "fgrCham")->Rows(), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(1, 0), "1");
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(1, 6), "180");
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(2, 6), "");
    ASSERT_EQ(control<platform::Grid>(list, "fgrPolnt")->Rows(), 3);
    const QStringList first = {"501", "Material particulado", "MP", "2,5", "g/s", "Não", ""};
    const QStringList second = {"503", "Óxidos de nitrogênio", "NOx", "1,25", "g/s", "Sim", "Semestral"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(control<platform::Grid>(list, "fgrPolnt")->TextMatrix(1, c), first[c]) << c;
        EXPECT_EQ(control<platform::Grid>(list, "fgrPolnt")->TextMatrix(2, c), second[c]) << c;
    }
    // A chimney without pollutants leaves only "&Incluir".
    clickRow(control<platform::Grid>(list, "fgrCham"), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrPolnt")->Rows(), 1);
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
}

TEST_F(PollutantList, RemembersItsRowsAndLowersOnesBeyondTheList)
{
    addPollutant(1, 501);
    auto* list = openList();
    ASSERT_TRUE(list);
    clickRow(control<platform::Grid>(list, "fgrPolnt"), 2);
    store.navigator.show("frmMontrConsl");
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeChamn], 1);
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeChamnPolnt], 2);
    list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrPolnt")->Row(), 2);

    // Set while another screen is open: leaving the list stores its own rows.
    store.navigator.show("frmMontrConsl");
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeChamn] = 9;
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeChamnPolnt] = 9;
    list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->Row(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrPolnt")->Rows(), 1);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
}

TEST_F(PollutantList, AnIncludedPollutantComesBackSelected)
{
    addPollutant(1, 501);
    auto* list = openList();
    testing_support::click(control<QPushButton>(list, "cmdIncluir"));
    auto* edit = current<chimney_pollutants::frmChamnPolnt>();
    ASSERT_TRUE(edit);
    pick(edit, "Mon");
    testing_support::type(control<QLineEdit>(edit, "txtqEmiss"), "1");
    tick(control<QRadioButton>(edit, "optnmontr"));
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    testing_support::settle();
    list = current<frmChamnPolntConsl>();
    ASSERT_TRUE(list);
    EXPECT_EQ(
        control<platform::Grid>(list, "fgrPolnt")->TextMatrix(control<platform::Grid>(list, "fgrPolnt")->Row(), 0),
        "504");
    EXPECT_TRUE(list->included().isEmpty());
}

// ---- The deletion ----

struct Deletion {
    const char* name;
    bool anotherMonitored;  // chimney 1 keeps 501 monitored beside 503
    bool deleteUnmonitored; // delete 502, not monitored, in place of 503
    QStringList after;
};

void PrintTo(const Deletion& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class PollutantDeletion : public PollutantList, public ::testing::WithParamInterface<Deletion> {};

TEST_P(PollutantDeletion, RemovesThePollutantItsParameterAndAnEmptiedPoint)
{
    const Deletion& d = GetParam();
    addPollutant(1, 501);
    if (d.anotherMonitored)
        addParameter(1, 501, 2);
    addPollutant(1, 502);
    const QStringList otherBefore = monitoring(other);
    auto* list = openList();
    ASSERT_TRUE(list);
    // Rows by description: 502 "Dióxido", 501 "Material", 503 "Óxidos".
    clickRow(control<platform::Grid>(list, "fgrPolnt"), d.deleteUnmonitored ? 1 : 3);
    store.dialogs.expect(kConfirma, Answer::Yes, Buttons::YesNo, Icon::Question, "QDX")
        .expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(monitoring(), d.after);
    EXPECT_EQ(monitoring(other), otherBefore);
    EXPECT_EQ(pollutantRows().size(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrPolnt")->Rows(), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->Row(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PollutantDeletion,
    ::testing::Values(Deletion{"TheOnlyMonitored", false, false, {}},
                      Deletion{"OneOfTwoMonitored", true, false, {"point 1", "1/501 every 2"}},
                      Deletion{"AnUnmonitored", true, true, {"point 1", "1/501 every 2", "1/503 every 9"}}),
    [](const ::testing::TestParamInfo<Deletion>& p) { return std::string(p.param.name); });

TEST_F(PollutantList, AFailingDeletionLeavesEveryRow)
{
    db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE DELETE ON EMPRSMONTR "
                       "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    const QStringList rows = pollutantRows();
    auto* list = openList();
    ASSERT_TRUE(list);
    clickRow(control<platform::Grid>(list, "fgrPolnt"), 1);
    store.dialogs.expect(kConfirma, Answer::Yes)
        .expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(pollutantRows(), rows);
    EXPECT_EQ(monitoring(), (QStringList{"point 1", "1/503 every 9"}));
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    EXPECT_EQ(control<platform::Grid>(list, "fgrPolnt")->Rows(), 2);
}

TEST_F(PollutantList, ANoToTheQuestionDeletesNothing)
{
    const QStringList rows = pollutantRows();
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrPolnt"), 1);
    store.dialogs.expect(kConfirma, Answer::No);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(pollutantRows(), rows);
}

// After a deletion the focus is on the pollutants while they have rows, else
// on "&Incluir": the next Enter never presses "&Voltar".
TEST_F(PollutantList, TheFocusStaysOnTheListAfterADeletion)
{
    addPollutant(1, 501);
    auto* list = openList();
    ASSERT_TRUE(list);
    for (const int left : {1, 0}) {
        clickRow(control<platform::Grid>(list, "fgrPolnt"), 1);
        store.dialogs.expect(kConfirma, Answer::Yes).expect("Excluído com Sucesso");
        testing_support::click(control<QPushButton>(list, "cmdExcluir"));
        store.dialogs.verifyDone();
        ASSERT_EQ(control<platform::Grid>(list, "fgrPolnt")->Rows() - 1, left);
        EXPECT_EQ(testing_support::focused(),
                  left > 0 ? static_cast<QWidget*>(control<platform::Grid>(list, "fgrPolnt"))
                           : control<QPushButton>(list, "cmdIncluir"));
    }
}

TEST_F(PollutantList, IncludingWithoutAChimneyIsRefused)
{
    db().execute("DELETE FROM ARCHAMNPOLNT WHERE NSEQNC = ?", {key.code.nseqnc});
    db().execute("DELETE FROM ARCHAMN WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* list = openList();
    ASSERT_TRUE(list);
    store.dialogs.expect("Cadastrar Chaminé para o Poluente", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    testing_support::click(control<QPushButton>(list, "cmdIncluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(host.currentScreen(), list);
}

// ---- The way out ----

TEST_F(PollutantList, ContinuingStoresTheSummaryAndOpensTheMonitoringQuestion)
{
    db().execute("UPDATE EMPRSINVNT SET IMONTR = NULL WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* list = openList();
    ASSERT_TRUE(list);
    testing_support::click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmMontrConsl");
    EXPECT_EQ(db().scalar("SELECT IMONTR FROM EMPRSINVNT WHERE NSEQNC = ?", {key.code.nseqnc}), QVariant("RG"));
}

TEST_F(PollutantList, GoingBackFollowsTheGrants)
{
    auto* list = openList();
    testing_support::click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(store.ctx.gOutorga, "sim");
    EXPECT_EQ(host.shown.last(), "FrmOutrgConsl");
    EXPECT_EQ(db().scalar("SELECT IMONTR FROM EMPRSINVNT WHERE NSEQNC = ?", {key.code.nseqnc}), QVariant("RG"));

    db().execute("DELETE FROM AGUABALNCHIDRC WHERE NSEQNC = ?", {key.code.nseqnc});
    list = openList();
    testing_support::click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(store.ctx.gOutorga, "nao");
    EXPECT_EQ(host.shown.last(), "frmBalancHidrc");
}

}  // namespace
