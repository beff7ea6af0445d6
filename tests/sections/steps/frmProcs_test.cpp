/*
 * Drives the edit screen of a process step through its own widgets and checks field contents,
 * button states, focus, dialogs and the rows stored in EMPRSPROCS. The tests start from a
 * declaration whose unit 1 holds step 1, and they reach the edit screen by way of the list screen,
 * with cmdIncluir for a new step or cmdAlterar for a stored one. A new step is therefore offered
 * as number 2. Dialogs are scripted: the expected text and its answer are queued with
 * store.dialogs.expect before the action that raises them, and verifyDone closes the exchange.
 * Saved values are read back from the database, not from the screen.
 */
#include "steps_fixture.h"

#include "core/list_search.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::focused;

using core::DeclarationKey;
using testing_support::control;

namespace {

// Shown after a step is inserted. Answering No goes back to the list, answering Yes keeps the edit
// screen open for the next number.
const QString kIncluido = QStringLiteral("Incluído com Sucesso. Deseja incluir mais?");

class StepEdit : public steps_testing::StepsTest {
protected:
    StepEdit()
    {
        // The key has to exist before openOn puts it in the context. openOn also supplies the unit
        // name LINHA, which the first test reads back from txtdUniddProdt.
        k = testing_support::fullDeclarationWithOneUnit(db());  // unit 1, step 1 "Extrusão"
        openOn(k, 1);
    }

    // Goes through a newly opened list, so the number offered follows the steps stored at that
    // moment. The result is null when the click did not lead to the edit screen. The screen is
    // made active because the tests check keyboard focus, which Qt gives only within an active
    // window.
    steps::frmProcs* include()
    {
        testing_support::click(control<QPushButton>(openList(), "cmdIncluir"));
        auto* edit = editScreen();
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }

    // The row counts the grid's header, so 1 is the first step. The row is clicked first because
    // cmdAlterar works on the current row.
    steps::frmProcs* alter(int row)
    {
        auto* list = openList();
        clickRow(control<platform::Grid>(list, "fgrProcs"), row);
        testing_support::click(control<QPushButton>(list, "cmdAlterar"));
        auto* edit = editScreen();
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }

    // Quick search and Enter: the first process that begins with the text.
    void chooseQuickly(steps::frmProcs* edit, const QString& beginning)
    {
        // The text must be in the box before Enter, since Enter takes the entry that the search
        // has found for it.
        testing_support::type(control<QLineEdit>(edit, "txtdProces"), beginning);
        QTest::keyClick(control<QLineEdit>(edit, "txtdProces"), Qt::Key_Return);
    }

    // A double click on an entry as the window system sends it: a click, then the double click.
    static void doubleClick(QListWidget* list, int row)
    {
        // visualItemRect answers in viewport coordinates, so the events go to the viewport and not
        // to the list widget itself.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Reads one step of unit 1 only, by sequence number and step number. The result is empty when
    // the step does not exist, which the tests use to show that nothing was saved.
    std::optional<platform::Row> stored(int number)
    {
        return db().first("SELECT NPROCS, DPROCS, DPROCSCOMPL FROM EMPRSPROCS WHERE NSEQNC = ? AND NUNIDD = 1 "
                          "AND NPROCSIDENT = ?",
                          {k.code.nseqnc, number});
    }

    DeclarationKey k;
};

TEST_F(StepEdit, IncludesTheChosenProcessAndTheListSelectsIt)
{
    auto* edit = include();
    ASSERT_TRUE(edit);
    // The unit holds step 1, so the next free number, 2, is offered.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnProcsIdent")->text(), "2");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdUniddProdt")->text(), "LINHA");
    EXPECT_TRUE(control<QLineEdit>(edit, "txtdProcs")->isReadOnly());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdProces"));
    // With no process chosen there is nothing to save: OK is off and the screen may be closed.
    // Choosing a process turns both buttons round.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    // The search ignores case: "pint" finds "Pintura", whose code 1034 goes into txtnprocs.
    chooseQuickly(edit, "pint");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdProcs")->text(), "Pintura");
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "1034");
    EXPECT_FALSE(control<QGroupBox>(edit, "fraPesquisa")->isVisible());
    EXPECT_EQ(focused(), control<QPlainTextEdit>(edit, "txtdProcsCompl"));
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    // The outer blanks and the apostrophe are there on purpose: the stored description is trimmed
    // and the apostrophe becomes a backtick, giving "Pintura d`agua".
    QTest::keyClicks(control<QPlainTextEdit>(edit, "txtdProcsCompl"), "  Pintura d'agua  ");
    // Queued before the click, because the dialog is raised and answered while the click is being
    // handled.
    store.dialogs.expect(kIncluido, Answer::No, Buttons::YesNo, Icon::Information, "QDX");
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();

    const std::optional<platform::Row> row = stored(2);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["NPROCS"].toInt(), 1034);
    EXPECT_EQ((*row)["DPROCS"].toString(), "Pintura");
    EXPECT_EQ((*row)["DPROCSCOMPL"].toString(), "Pintura d`agua");
    auto* list = qobject_cast<steps::frmProcsConsl*>(host.currentScreen());
    ASSERT_TRUE(list);
    // Row 0 is the header, so step 2 stands in row 2. The list has made the new step current, and
    // included() is empty by then.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->Row(), 2);
    EXPECT_TRUE(list->included().isEmpty());
}

// A process is chosen by keyboard on every road to its list, as by a double
// click: each key goes to the control that has the focus.
TEST_F(StepEdit, AProcessIsChosenByKeyboard)
{
    // One way of reaching an entry by keyboard. The first Down only moves from the box to the
    // list, on the entry already found, so one Down gives below = 0 and two give below = 1. Two
    // Tabs are needed because there is another stop between the box and the list. In the keyword
    // search a Return must come first, to run the search.
    const struct Road {
        const char* name;
        bool keyword;
        QList<Qt::Key> keys;  // after the search text, before Enter
        const char* enterOn;
        int below;  // the entry chosen, counted from the one the search found
    } roads[] = {
        {"Enter in the box", false, {}, "txtdProces", 0},
        {"Down, Enter on the list", false, {Qt::Key_Down}, "lstdProces", 0},
        {"Down twice, Enter on the next entry", false, {Qt::Key_Down, Qt::Key_Down}, "lstdProces", 1},
        {"Tab to the list, Enter", false, {Qt::Key_Tab, Qt::Key_Tab}, "lstdProces", 0},
        {"keyword search, Tab to its list, Enter", true, {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Tab}, "lstdProces2",
         0},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        auto* edit = include();
        ASSERT_TRUE(edit);
        // Index 1 is the keyword search. Clicking it must leave the focus in the search box, or
        // the typing below would go elsewhere.
        if (r.keyword)
            testing_support::click(control<QRadioButton>(edit, "OptPesquisa", 1));
        ASSERT_EQ(focused(), control<QLineEdit>(edit, "txtdProces"));
        QTest::keyClicks(focused(), r.keyword ? "Embalagem" : "Emb");
        // The focused control is looked up anew for each key, so a key that moves the focus
        // decides where the next one lands.
        for (Qt::Key key : r.keys)
            QTest::keyClick(focused(), key);
        ASSERT_EQ(focused(), edit->findChild<QWidget*>(r.enterOn));
        QListWidget* list =
            r.keyword ? control<QListWidget>(edit, "lstdProces2") : control<QListWidget>(edit, "lstdProces");
        // value(0) is null when no entry has this exact text, and row() then gives -1, which the
        // next assertion stops. With the entry found at 5 and below = 1, the wanted entry is 6.
        const int found = list->row(list->findItems("Embalagem", Qt::MatchExactly).value(0));
        ASSERT_GE(found, 0);
        const QListWidgetItem* wanted = list->item(found + r.below);
        ASSERT_EQ(list->currentItem(), wanted);

        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(control<QLineEdit>(edit, "txtdProcs")->text(), wanted->text());
        // The list keeps the process code under the role core::kItemData, and the choice must copy
        // that same code into txtnprocs.
        EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), wanted->data(core::kItemData).toString());
        EXPECT_EQ(focused(), control<QPlainTextEdit>(edit, "txtdProcsCompl"));
        EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
        // Cancelling drops the choice. Nothing is saved in this loop, so each road starts from the
        // same unit with one step.
        testing_support::click(control<QPushButton>(edit, "cmdCancelar"));
    }
}

// Saves step 2, answers Yes and expects the same screen object, cleared and ready for step 3.
TEST_F(StepEdit, SimKeepsTheScreenOpenForTheNextNumber)
{
    auto* edit = include();
    chooseQuickly(edit, "mist");
    QTest::keyClicks(control<QPlainTextEdit>(edit, "txtdProcsCompl"), "Mistura das cargas");
    store.dialogs.expect(kIncluido, Answer::Yes);
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    ASSERT_EQ(editScreen(), edit);
    // Step 2 has just been stored, so the number moves on to 3 while name, description and search
    // text are emptied.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnProcsIdent")->text(), "3");
    EXPECT_TRUE(control<QLineEdit>(edit, "txtdProcs")->text().isEmpty());
    EXPECT_TRUE(control<QPlainTextEdit>(edit, "txtdProcsCompl")->toPlainText().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(edit, "txtQDX")->text().isEmpty());
    // Closing stays disabled here although the fields are empty, so the way out is cmdCancelar.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechar")->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(edit, "fraPesquisa")->isVisible());
    // The process list is filled and the search is back on the quick mode, index 0, ready for
    // another choice.
    EXPECT_GT(control<QListWidget>(edit, "lstdProces")->count(), 0);
    EXPECT_TRUE(control<QRadioButton>(edit, "OptPesquisa", 0)->isChecked());

    // Leaving now looks for step 3, which does not exist.
    testing_support::click(control<QPushButton>(edit, "cmdCancelar"));
    auto* list = qobject_cast<steps::frmProcsConsl*>(host.currentScreen());
    ASSERT_TRUE(list);
    // The three rows are the header, step 1 and the saved step 2. The number 3 handed back matches
    // no row, and this must not upset the list.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->Rows(), 3);
    EXPECT_TRUE(list->included().isEmpty());
}

// Runs OK against one bad field at a time and checks the message, its icon and the field that
// receives the focus.
TEST_F(StepEdit, OkChecksTheFieldsInOrder)
{
    // Each case spoils one field and leaves the other three acceptable, so the message can only
    // come from that field. An empty number, "0" and a lone "," all count as a missing number, and
    // blanks or line breaks alone count as missing text. In the last case the number 1 is well
    // formed but already belongs to the stored step.
    struct Case {
        const char *number, *name, *description, *process;
        QString message;
        Icon icon;
        const char* focus;
    } cases[] = {
        {"", "Pintura", "Linha", "1034", "Preenchimento Obrigatório do Número da Etapas do Processo", Icon::None,
         "txtnProcsIdent"},
        {"0", "Pintura", "Linha", "1034", "Preenchimento Obrigatório do Número da Etapas do Processo", Icon::None,
         "txtnProcsIdent"},
        {",", "Pintura", "Linha", "1034", "Preenchimento Obrigatório do Número da Etapas do Processo", Icon::None,
         "txtnProcsIdent"},
        {"7", "   ", "Linha", "1034", "Preenchimento Obrigatório da Descrição da Etapas do Processo", Icon::None,
         "txtdProcs"},
        {"7", "Pintura", "  \n ", "1034",
         "Preenchimento Obrigatório da Descrição Completa das Etapas do Processo", Icon::None, "txtdProcsCompl"},
        {"7", "Pintura", "Linha", "", "Seleção Obrigatória do Processo", Icon::Critical, "txtdProces"},
        {"1", "Pintura", "Linha", "1034", "Etapa do Processo já cadastrada", Icon::Critical, "txtnProcsIdent"},
    };
    auto* edit = include();
    for (const Case& c : cases) {
        // The number is part of the trace because the first three cases share one message.
        SCOPED_TRACE(c.message.toStdString() + " / " + c.number);
        // Setting the text by code also reaches fields that are read-only to the user, so a blank
        // name or a missing process can be tried without a search.
        control<QLineEdit>(edit, "txtnProcsIdent")->setText(c.number);
        control<QLineEdit>(edit, "txtdProcs")->setText(c.name);
        control<QPlainTextEdit>(edit, "txtdProcsCompl")->setPlainText(c.description);
        control<QLineEdit>(edit, "txtnprocs")->setText(c.process);
        // A click on a disabled button does nothing in Qt, so OK is switched on by hand to reach
        // its checks.
        control<QPushButton>(edit, "cmdOk")->setEnabled(true);
        // The focus is parked on a control that no case expects, so finding it on the right field
        // proves that OK moved it there.
        control<QListWidget>(edit, "lstdProces")->setFocus();
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, c.icon, "QDX");
        testing_support::click(control<QPushButton>(edit, "cmdOk"));
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), edit->findChild<QWidget*>(c.focus));
        // Only the step from the set-up may be there: a refused OK inserts nothing.
        EXPECT_EQ(rows("EMPRSPROCS", k), 1);
    }
}

// Follows a number already in use through both searches. The quick search refuses it at the
// choice, while the keyword search lets a different process through and leaves the refusal to OK.
TEST_F(StepEdit, AChoiceRefusesANumberTheUnitUses)
{
    auto* edit = include();
    // Number 1 belongs to the stored step "Extrusão", so the process found by "pint" is turned
    // down and the focus returns to the number.
    control<QLineEdit>(edit, "txtnProcsIdent")->setText("1");

    store.dialogs.expect("Número da Etapa já Cadastrado", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    chooseQuickly(edit, "pint");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnProcsIdent"));
    EXPECT_TRUE(control<QLineEdit>(edit, "txtdProcs")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(edit, "txtdProces")->text().isEmpty());

    // The keyword list refuses only the process the step already holds.
    testing_support::click(control<QRadioButton>(edit, "OptPesquisa", 1));
    EXPECT_TRUE(control<QListWidget>(edit, "lstdProces2")->isVisible());
    // "xtrus" lies inside "Extrusão" and does not begin it: the keyword search matches within the
    // name, unlike the quick search.
    testing_support::type(control<QLineEdit>(edit, "txtdProces"), "xtrus");
    QTest::keyClick(control<QLineEdit>(edit, "txtdProces"), Qt::Key_Return);
    ASSERT_GT(control<QListWidget>(edit, "lstdProces2")->count(), 0);
    EXPECT_EQ(control<QListWidget>(edit, "lstdProces2")->item(0)->text(), "Extrusão");
    // The number is still 1 and its step already holds "Extrusão", so this choice is refused by
    // name, with the focus back in the search box.
    store.dialogs.expect("Nome da Etapa já Cadastrado", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    doubleClick(control<QListWidget>(edit, "lstdProces2"), 0);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdProces"));
    EXPECT_TRUE(control<QLineEdit>(edit, "txtdProcs")->text().isEmpty());

    testing_support::type(control<QLineEdit>(edit, "txtdProces"), "pintura");
    QTest::keyClick(control<QLineEdit>(edit, "txtdProces"), Qt::Key_Return);
    ASSERT_GT(control<QListWidget>(edit, "lstdProces2")->count(), 0);
    // The text is read before the double click, so that the name field can be compared with
    // whatever entry the search put first.
    const QString another = control<QListWidget>(edit, "lstdProces2")->item(0)->text();
    doubleClick(control<QListWidget>(edit, "lstdProces2"), 0);
    EXPECT_EQ(control<QLineEdit>(edit, "txtdProcs")->text(), another);
    QTest::keyClicks(control<QPlainTextEdit>(edit, "txtdProcsCompl"), "Linha");
    // The choice was accepted under number 1, so the clash comes up only here, when OK looks for
    // the number among the stored steps.
    store.dialogs.expect("Etapa do Processo já cadastrada", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnProcsIdent"));
}

// Registers a process that the keyword search does not find and then saves a step with it. The
// code, the free name and the refreshed list are checked in turn.
TEST_F(StepEdit, AnUnknownProcessIsRegisteredUnderTheNextOwnCode)
{
    // An own process of another company's declaration: offered here, and counted for the next code.
    const DeclarationKey other =
        testing_support::fullDeclarationWithOneUnit(db(), {258, 7654320, QDate(2023, 5, 2), "OUTRA"});
    // The code 999004 is the one to count on from, so the next own process gets 999004 + 1 =
    // 999005. It must be stored before the edit screen opens, to be in its list.
    step(other, 1, 2, 999004, "ENVASE MANUAL");
    auto* edit = include();
    EXPECT_EQ(control<QListWidget>(edit, "lstdProces")->findItems("ENVASE MANUAL", Qt::MatchExactly).size(), 1);
    testing_support::click(control<QRadioButton>(edit, "OptPesquisa", 1));
    testing_support::type(control<QLineEdit>(edit, "txtdProces"), "SOPRO");
    // A keyword without a hit raises this question. Yes takes the search text as the name, gives
    // it the next code and opens the name field for editing.
    store.dialogs.expect("Processo Inexistente Para Esta Procura. Cadastrar Processo?", Answer::Yes, Buttons::YesNo,
                         Icon::Question, "QDX");
    QTest::keyClick(control<QLineEdit>(edit, "txtdProces"), Qt::Key_Return);
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "999005");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdProcs")->text(), "SOPRO");
    EXPECT_FALSE(control<QLineEdit>(edit, "txtdProcs")->isReadOnly());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdProcs"));
    EXPECT_FALSE(control<QGroupBox>(edit, "fraPesquisa")->isVisible());

    // The typing goes on after the text already there: "SOPRO" becomes "SOPRO DE FRASCOS". The Tab
    // then carries the focus to the description.
    QTest::keyClicks(control<QLineEdit>(edit, "txtdProcs"), " DE FRASCOS");
    QTest::keyClick(control<QLineEdit>(edit, "txtdProcs"), Qt::Key_Tab);
    QTest::keyClicks(control<QPlainTextEdit>(edit, "txtdProcsCompl"), "Sopradoras");
    store.dialogs.expect(kIncluido, Answer::Yes);
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    const std::optional<platform::Row> row = stored(2);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["NPROCS"].toInt(), 999005);
    EXPECT_EQ((*row)["DPROCS"].toString(), "SOPRO DE FRASCOS");
    // After Yes the same screen already offers the new process, without being opened again.
    EXPECT_FALSE(control<QListWidget>(edit, "lstdProces")->findItems("SOPRO DE FRASCOS", Qt::MatchExactly).isEmpty());

    // The name stays open, but a step is not saved without a process.
    testing_support::type(control<QLineEdit>(edit, "txtdProcs"), "OUTRA");
    // Number, name and description are now all filled, so the missing process is the one thing
    // left for OK to refuse.
    control<QPlainTextEdit>(edit, "txtdProcsCompl")->setPlainText("Outra");
    store.dialogs.expect("Seleção Obrigatória do Processo", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdProces"));
    EXPECT_FALSE(stored(3));
}

// Changes the name of a stored step and checks that its process code stays and that the screen
// returns to the list.
TEST_F(StepEdit, AlterChangesOnlyTheNameAndDescriptionAsTyped)
{
    // Step 1 gets an own code, like the 999005 of the test above, whose name could be edited. The
    // update runs before the screen opens, so the screen loads the new values.
    db().execute("UPDATE EMPRSPROCS SET NPROCS = 999002, DPROCS = 'ENVASE' WHERE NSEQNC = ?", {k.code.nseqnc});
    auto* edit = alter(1);
    ASSERT_TRUE(edit);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdProcs"));
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    QTest::keyClicks(control<QLineEdit>(edit, "txtdProcs"), " MANUAL ");
    // The Tab leaves the name field before the state of OK is checked.
    QTest::keyClick(control<QLineEdit>(edit, "txtdProcs"), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    const std::optional<platform::Row> row = stored(1);
    ASSERT_TRUE(row);
    // "ENVASE" plus " MANUAL " is stored with its last blank: the name is kept as typed, whereas
    // the description of a new step was trimmed.
    EXPECT_EQ((*row)["DPROCS"].toString(), "ENVASE MANUAL ");
    EXPECT_EQ((*row)["NPROCS"].toInt(), 999002);
    EXPECT_EQ(host.shown.last(), "frmProcsConsl");
}

// Guards the way changes are detected: the fields must be compared one by one, not as one joined
// text.
TEST_F(StepEdit, TextMovedBetweenFieldsIsAChange)
{
    auto* edit = include();  // the snapshot holds the number "2" and two empty fields
    control<QLineEdit>(edit, "txtnProcsIdent")->setFocus();
    control<QLineEdit>(edit, "txtnProcsIdent")->selectAll();
    QTest::keyClick(control<QLineEdit>(edit, "txtnProcsIdent"), Qt::Key_Backspace);
    QTest::keyClick(control<QLineEdit>(edit, "txtnProcsIdent"), Qt::Key_Tab);
    QTest::keyClick(control<QLineEdit>(edit, "txtdProcs"), Qt::Key_Tab);
    ASSERT_EQ(focused(), control<QPlainTextEdit>(edit, "txtdProcsCompl"));
    // At the start the fields are "2", "" and "", joined "2". Now they are "", "" and "2", joined
    // "2" again, so a comparison of the joined text would see no change.
    QTest::keyClicks(control<QPlainTextEdit>(edit, "txtdProcsCompl"), "2");
    QTest::keyClick(control<QPlainTextEdit>(edit, "txtdProcsCompl"), Qt::Key_Tab);
    // The joined texts are as they were, the fields are not.
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdCancelar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    control<QPlainTextEdit>(edit, "txtdProcsCompl")->clear();
    control<QLineEdit>(edit, "txtnProcsIdent")->setText("2");
    // The values were put back by code, so the number field is entered and left with Tab, as a
    // user would, before the buttons are checked. All fields equal the snapshot again and closing
    // is allowed.
    control<QLineEdit>(edit, "txtnProcsIdent")->setFocus();
    QTest::keyClick(control<QLineEdit>(edit, "txtnProcsIdent"), Qt::Key_Tab);
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());
}

// The chosen process turns closing off, so Esc has no effect. On an unchanged stored step closing
// is on, and Esc leads back to the list.
TEST_F(StepEdit, EscClosesOnlyWhileFecharIsEnabled)
{
    auto* edit = include();
    chooseQuickly(edit, "pint");
    ASSERT_FALSE(control<QPushButton>(edit, "cmdfechar")->isEnabled());
    QTest::keyClick(control<QPlainTextEdit>(edit, "txtdProcsCompl"), Qt::Key_Escape);
    EXPECT_EQ(editScreen(), edit);

    // From here the pointer stands for the screen opened on step 1, not for the unsaved one above.
    edit = alter(1);
    ASSERT_TRUE(edit);
    QTest::keyClick(control<QPlainTextEdit>(edit, "txtdProcsCompl"), Qt::Key_Escape);
    EXPECT_EQ(host.shown.last(), "frmProcsConsl");
}

// Makes the database refuse the insert and checks that the error is shown, the screen stays and no
// step is left behind.
TEST_F(StepEdit, AFailedInsertSavesNothingAndKeepsTheScreen)
{
    // The trigger is created after the set-up has inserted step 1, so only the insert made by OK
    // meets it. Being temporary, it belongs to this connection alone.
    db().executeScript(
        "CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON EMPRSPROCS BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    auto* edit = include();
    chooseQuickly(edit, "pint");
    QTest::keyClicks(control<QPlainTextEdit>(edit, "txtdProcsCompl"), "Linha");
    // 1811 is SQLite's extended code for a constraint raised by a trigger, 19 + 7 * 256, and the
    // text after it comes from RAISE.
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    testing_support::click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(editScreen(), edit);
    EXPECT_FALSE(stored(2));
    // The failed save must also leave gTransacao empty in the context.
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

}  // namespace
