/*
 * Exercises the list of process steps: its commands, the row it selects, what it hands to the edit
 * screen and what leaving it does to the sanitary effluent. withSteps() seeds the steps and makes
 * their unit current, then openList() loads them, so steps added by a test must be in place before
 * that call. The selected row survives between lists in the context's gLinhaGrade, which the tests
 * both preset and read. Leaving through Continuar also updates effluent and monitoring rows, and
 * these are counted in the database with rows().
 */
#include "steps_fixture.h"

#include "loads/sanitary.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::Answer;
using testing_support::focused;

using core::DeclarationKey;
using testing_support::control;

namespace {

// Entry of gLinhaGrade under which this list keeps its selected row.
const QString kRemembered = core::grid_keys::gLinhaGradeProcs;

class StepList : public steps_testing::StepsTest {
protected:
    // Returns the key so that a test can add further steps or attach an effluent to the same
    // declaration. Each number becomes a step called "Mistura n" in the given unit.
    DeclarationKey withSteps(std::initializer_list<int> numbers, int unit = 1)
    {
        const DeclarationKey k = testing_support::fullDeclarationWithOneUnit(db());
        // Clears the steps that the seeded declaration may bring, so grid row counts follow from
        // the numbers alone: {1, 2, 5} gives one header row plus three.
        db().execute("DELETE FROM EMPRSPROCS");
        for (int n : numbers)
            step(k, unit, n, 1014, QStringLiteral("Mistura %1").arg(n));
        openOn(k, unit);
        return k;
    }
};

TEST_F(StepList, AUnitWithoutStepsCanOnlyIncludeOrGoBack)
{
    withSteps({});
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Etapas do Processo");
    EXPECT_EQ(list->helpTopic(), "10_etapas_do_processo.htm");
    // The header counts as a row, so 1 means that no step is listed.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->Rows(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->TextMatrix(0, 1), "Nome da Etapa");
    for (QPushButton* b : {control<QPushButton>(list, "cmdAlterar"), control<QPushButton>(list, "cmdExcluir"),
                           control<QPushButton>(list, "cmdContinuar")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    QTest::mouseClick(control<platform::Grid>(list, "fgrProcs")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdIncluir"));
    QTest::keyClick(control<platform::Grid>(list, "fgrProcs"), Qt::Key_Return);  // Enter on an empty grid includes
    auto* edit = editScreen();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->operation(), core::Operation::Include);
    // With no step to take a highest number from, the proposal starts at 1.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnProcsIdent")->text(), "1");
}

TEST_F(StepList, IncluirProposesTheHighestNumberPlusOne)
{
    withSteps({1, 2, 5});
    auto* list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->Rows(), 4);
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->TextMatrix(3, 0), "5");
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdContinuar"));
    testing_support::click(control<QPushButton>(list, "cmdIncluir"));
    auto* edit = editScreen();
    ASSERT_TRUE(edit);
    // Neither the gap at 3 nor the count plus one, 4, is proposed: the highest number is 5, so the
    // result is 6. The field stays editable, so this is a suggestion the user may replace.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnProcsIdent")->text(), "6");
    EXPECT_FALSE(control<QLineEdit>(edit, "txtnProcsIdent")->isReadOnly());
}

// The two steps differ in their process number: 1014 keeps its name locked, while 999004 carries a
// name of its own that may be edited. The first is opened with the button and the second by double
// click, so both ways into the edit screen are covered.
TEST_F(StepList, AlterarHandsTheStepOverAndFreesOnlyAnOwnName)
{
    const DeclarationKey k = withSteps({1});
    step(k, 1, 2, 999004, "ENVASE MANUAL", "Envase em bombonas");
    auto* list = openList();

    clickRow(control<platform::Grid>(list, "fgrProcs"), 1);
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdAlterar"));
    testing_support::click(control<QPushButton>(list, "cmdAlterar"));
    auto* edit = editScreen();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->operation(), core::Operation::Alter);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnProcsIdent")->text(), "1");
    EXPECT_FALSE(control<QGroupBox>(edit, "FramenProcs")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(edit, "txtdProcs")->isEnabled());  // a dictionary process keeps its name
    EXPECT_EQ(control<QPlainTextEdit>(edit, "txtdProcsCompl")->toPlainText(), "Descrição da etapa");
    EXPECT_FALSE(control<QListWidget>(edit, "lstdProces")->isVisible());
    testing_support::click(control<QPushButton>(edit, "cmdfechar"));
    // The list is fetched from the host again rather than through the old pointer, which need not
    // be the screen now on display.
    list = qobject_cast<steps::frmProcsConsl*>(host.currentScreen());
    ASSERT_TRUE(list);
    testing_support::showActive(list);
    // Model rows leave out the header, so index 1 is grid row 2, the step "ENVASE MANUAL". The
    // list has to be shown first, since visualRect() depends on the laid-out view.
    const QRect second = control<platform::Grid>(list, "fgrProcs")
                             ->visualRect(control<platform::Grid>(list, "fgrProcs")->model()->index(1, 1));
    QTest::mouseDClick(control<platform::Grid>(list, "fgrProcs")->viewport(), Qt::LeftButton, {}, second.center());
    edit = editScreen();
    ASSERT_TRUE(edit);
    // A widget gets keyboard focus only in an active window, so the focus check below depends on
    // this.
    testing_support::showActive(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtdProcs")->text(), "ENVASE MANUAL");
    EXPECT_TRUE(control<QLineEdit>(edit, "txtdProcs")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdProcs"));
}

// The remembered row is brought into the range of existing steps, and the corrected value is
// written back on opening. With three steps, 5 becomes 3 and 0 becomes 1, the header not being a
// valid choice, while 2 is kept.
TEST_F(StepList, RestoresTheRememberedRowWithinTheSteps)
{
    withSteps({1, 2, 3});
    struct Case {
        int remembered, current, stored;
    } cases[] = {{5, 3, 3}, {2, 2, 2}, {0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        // The list that closes keeps its own row; the case's row is set after.
        if (host.currentScreen())
            host.currentScreen()->close();
        store.ctx.gLinhaGrade[kRemembered] = qint16(c.remembered);
        auto* list = openList();
        EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->Row(), c.current);
        EXPECT_EQ(store.ctx.gLinhaGrade[kRemembered], c.stored);
    }
    // Whatever closes the list, its row is kept.
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrProcs"), 2);
    list->close();
    testing_support::settle();
    EXPECT_EQ(store.ctx.gLinhaGrade[kRemembered], 2);
}

TEST_F(StepList, SelectsTheStepJustIncludedOnce)
{
    withSteps({1, 2, 3});
    store.ctx.gLinhaGrade[kRemembered] = 1;
    auto* list = openList("2");
    // The step just included takes precedence over the remembered row, which was 1. Its number is
    // then cleared so that it cannot select the row a second time.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->Row(), 2);
    EXPECT_TRUE(list->included().isEmpty());

    // A number no row shows is only forgotten.
    list = openList("4");
    EXPECT_TRUE(list->included().isEmpty());
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->Rows(), 4);
}

// The effluent starts on step 7, which is not in the list, and must end on the lowest one, 2. Its
// water, treatment, monitoring and point rows are counted separately because they have to move
// together.
TEST_F(StepList, LeavingTakesTheSanitaryEffluentAndItsPointToTheLowestStep)
{
    const DeclarationKey k = withSteps({2, 3});
    attachSanitary(k, 1, 7);
    sanitaryPointAndTreatment(k, 1, 7);

    // The close box moves nothing.
    openList()->close();
    testing_support::settle();
    // Still on 7: closing the window is not the same as leaving through a command, and the next
    // part relies on the effluent not having moved yet.
    EXPECT_EQ(rows("AGUA", k, "NPROCS = 999901 AND NPROCSIDENT = 7"), 1);

    testing_support::click(control<QPushButton>(openList(), "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmMaqnsEqptosConsl");
    EXPECT_EQ(rows("AGUA", k, "NPROCS = 999901 AND NUNIDD = 1 AND NPROCSIDENT = 2"), 1);
    EXPECT_EQ(rows("AGUATRATM", k, "NPROCS = 999901 AND NPROCSIDENT = 2"), 1);
    EXPECT_EQ(rows("EMPRSMONTR", k, "NMONTR = 999901 AND NUNIDD = 1 AND NMONTRIDENT = 2"), 1);
    EXPECT_EQ(rows("EMPRSMONTRPOLNT", k, "NMONTR = 999901 AND NUNIDD = 1 AND NMONTRIDENT = 2"), 1);

    // From another unit's list the effluent stays where it is.
    step(k, 5, 1, 1014, "Mistura");
    openOn(k, 5);
    auto* list = openList();
    testing_support::click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmMateriaPrimaConsl");
    EXPECT_EQ(store.ctx.gTipoMatriPrima, "P");
    EXPECT_EQ(rows("AGUA", k, "NPROCS = 999901 AND NUNIDD = 1 AND NPROCSIDENT = 2"), 1);
    EXPECT_EQ(rows("EMPRSMONTR", k, "NMONTR = 999901 AND NUNIDD = 1 AND NMONTRIDENT = 2"), 1);
}

// Calls the move directly instead of going through the list, and makes one of its updates fail.
TEST_F(StepList, AFailedMoveKeepsTheEffluentAndItsPointTogether)
{
    const DeclarationKey k = withSteps({2});
    attachSanitary(k, 1, 7);
    sanitaryPointAndTreatment(k, 1, 7);
    // ABORT undoes just the failing statement. Updates already made to the other tables would stay
    // pending, so finding them on 7 afterwards requires the whole transaction to be rolled back.
    db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE UPDATE ON EMPRSMONTRPOLNT "
                       "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    loads::etapas::Alterar_Despejo(store.ctx, k, 1);
    store.dialogs.verifyDone();
    EXPECT_EQ(rows("AGUA", k, "NPROCS = 999901 AND NPROCSIDENT = 7"), 1);
    EXPECT_EQ(rows("AGUATRATM", k, "NPROCS = 999901 AND NPROCSIDENT = 7"), 1);
    EXPECT_EQ(rows("EMPRSMONTR", k, "NMONTR = 999901 AND NMONTRIDENT = 7"), 1);
    // An entry left here would mean that the failed move still counts as an open transaction.
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

}  // namespace
