/*
 * Exercises the questionnaire screen, where a grid lists the questions and a column of check boxes
 * beside it holds the answers. A tick may come from a box or from a key on the grid, and both have
 * to agree with each other, with what a screen reader hears and with the three buttons. Answers
 * are stored as -1 or 0 in numbered columns of EMPRSQUEST, and only when cmdOk is clicked. Boxes
 * count from 0 and grid rows from 1 below the headings, so box 2 belongs to row 3.
 */
#include "declaration/frmQuest.h"

#include "core/context.h"
#include "platform/grid.h"
#include "support/fixtures.h"
#include "support/screen_reader.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::DeclarationKey;
using testing_support::control;
using testing_support::controls;

namespace {

// Each test starts with one full declaration stored and open in the context. The order in the
// constructor matters: storing the declaration yields the key that opening it needs.
class Questionnaire : public ::testing::Test {
protected:
    Questionnaire()
    {
        for (const char* form : {"frmQDX", "frmQDXCadast"})
            host.standIn(form);
        store.navigator.registerScreen("frmQuest", [](core::Context& ctx) { return new declaration::frmQuest(ctx); });
        key = testing_support::fullDeclarationWithOneUnit(store.db());
        testing_support::openDeclaration(store.ctx, key);
    }

    declaration::frmQuest* open()
    {
        store.navigator.show("frmQuest");
        return qobject_cast<declaration::frmQuest*>(host.currentScreen());
    }

    // Reads the stored answer straight from the database, not from the screen. The question number
    // becomes a two-digit column suffix, so 5 reads SQUEST05.
    QVariant answer(int nquest)
    {
        return store.db().scalar(QString("SELECT SQUEST%1 FROM EMPRSQUEST WHERE NSEQNC = ?").arg(nquest, 2, 10, QChar('0')),
                                 {key.code.nseqnc});
    }

    // Tells whether the screen holds unsaved changes, judging by its buttons. They have two valid
    // patterns: cmdfechr alone enabled when clean, cmdOk and cmdCancl enabled without it when
    // changed. Any mixture fails the test. EXPECT is used because ASSERT cannot be used in a
    // function that returns a value.
    bool clean(declaration::frmQuest* q)
    {
        const bool isClean = !control<QPushButton>(q, "cmdOk")->isEnabled() &&
            !control<QPushButton>(q, "cmdCancl")->isEnabled() && control<QPushButton>(q, "cmdfechr")->isEnabled();
        const bool isChanged = control<QPushButton>(q, "cmdOk")->isEnabled() &&
            control<QPushButton>(q, "cmdCancl")->isEnabled() && !control<QPushButton>(q, "cmdfechr")->isEnabled();
        EXPECT_TRUE(isClean || isChanged);
        return isClean;
    }

    testing_support::TestStore store;
    testing_support::TestHost host{store.navigator};
    DeclarationKey key;
};

TEST_F(Questionnaire, ShowsEveryQuestionWithItsStoredAnswer)
{
    // Stored answers use -1 for yes. Question 3 is the second one shown, so it appears as box 1,
    // and question 20 as the last box.
    store.db().execute("UPDATE EMPRSQUEST SET SQUEST03 = -1, SQUEST20 = -1 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* q = open();
    ASSERT_TRUE(q);
    // Question 1 is not shown on this screen, so the list starts at 2 and the expected count
    // leaves it out.
    const int questions = store.db().scalar("SELECT count(*) FROM DICNRQUEST WHERE NQUEST > 1").toInt();
    EXPECT_EQ(control<platform::Grid>(q, "grd1")->Rows(), questions + 1);
    EXPECT_EQ(controls<QCheckBox>(q, "chk").size(), questions);
    EXPECT_EQ(control<platform::Grid>(q, "grd1")->TextMatrix(0, 0), "Operações ou características da empresa");
    EXPECT_EQ(control<platform::Grid>(q, "grd1")->TextMatrix(1, 1), "2");
    EXPECT_FALSE(control<QCheckBox>(q, "chk", 0)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(q, "chk", 1)->isChecked());
    EXPECT_TRUE(controls<QCheckBox>(q, "chk").last()->isChecked());
    EXPECT_EQ(control<QPushButton>(q, "cmdfechr")->text(), "Continuar");
    EXPECT_TRUE(clean(q));
    // Each box sits level with its question.
    testing_support::settle();
    // Box and row have different parents, so both positions are converted to the screen's
    // coordinates before comparing, with two pixels of tolerance. Model row 2 is grid row 3, the
    // row of box 2.
    const int rowTop = control<platform::Grid>(q, "grd1")
                           ->viewport()
                           ->mapTo(q, QPoint(0, control<platform::Grid>(q, "grd1")->rowViewportPosition(2)))
                           .y();
    EXPECT_NEAR(control<QCheckBox>(q, "chk", 2)->mapTo(q, QPoint(0, 0)).y(), rowTop, 2);
}

TEST_F(Questionnaire, AChangeUndoneLeavesTheScreenClean)
{
    // Clean means equal to the stored answers, not untouched: ticking and unticking the same box
    // has to enable cmdfechr again.
    auto* q = open();
    testing_support::click(control<QCheckBox>(q, "chk", 0));
    EXPECT_FALSE(clean(q));
    testing_support::click(control<QCheckBox>(q, "chk", 0));
    EXPECT_TRUE(clean(q));

    control<platform::Grid>(q, "grd1")->setRow(3);
    // Space and Return each toggle the box of the current row, while a letter key has no effect.
    // Two toggles cancel out, so the screen ends clean.
    QTest::keyClick(control<platform::Grid>(q, "grd1"), Qt::Key_Space);
    EXPECT_TRUE(control<QCheckBox>(q, "chk", 2)->isChecked());
    QTest::keyClick(control<platform::Grid>(q, "grd1"), Qt::Key_Return);
    EXPECT_FALSE(control<QCheckBox>(q, "chk", 2)->isChecked());
    QTest::keyClick(control<platform::Grid>(q, "grd1"), Qt::Key_A);
    EXPECT_FALSE(control<QCheckBox>(q, "chk", 2)->isChecked());
    EXPECT_TRUE(clean(q));
}

// A reader walking the questions hears each answer: the question's cell is
// checked as its box is, by Space as by a click. The unseen columns keep
// their values for the code, out of the keys' and the reader's way.
TEST_F(Questionnaire, AReaderHearsEachAnswerAndNothingOfTheUnseenColumns)
{
    store.db().execute("UPDATE EMPRSQUEST SET SQUEST03 = -1 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* q = open();
    auto* grid = control<platform::Grid>(q, "grd1");
    testing_support::settle();
    // Takes the grid's own row numbers and subtracts 1, since the accessible table does not count
    // the headings. It looks the cell up on each call, so the same row can be read again after a
    // change.
    auto cell = [&](int row, int col = 0) {
        return QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(row - 1, col);
    };
    // One unticked and one ticked question: row 1 is question 2, row 2 is question 3, which was
    // stored as -1 above.
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(cell(row)->state().checkable);
        EXPECT_EQ(cell(row)->state().checked, row == 2);
        EXPECT_EQ(cell(row)->text(QAccessible::Name), grid->TextMatrix(row, 0));
        // Its row has no heading on screen, and none to hear.
        for (QAccessibleInterface* heading : cell(row)->tableCellInterface()->rowHeaderCells()) {
            EXPECT_EQ(heading->text(QAccessible::Name), "");
            // Qt makes each heading anew for its caller and keeps none: freed through its cache.
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(heading));
        }
    }
    // Pointed at, a box names its question.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QCheckBox>(q, "chk", 2))->text(QAccessible::Name),
              grid->TextMatrix(3, 0));

    grid->setFocus();
    grid->setRow(1);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    // More presses than needed: the other columns are hidden, so the current column has to stay 0.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(grid, Qt::Key_Right);
    ASSERT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->currentColumn(), 0);
    ASSERT_TRUE(testing_support::readerFocus(q));
    EXPECT_EQ(testing_support::readerFocus(q)->text(QAccessible::Name), grid->TextMatrix(3, 0));

    const QRect shown = grid->visualRect(grid->model()->index(2, 0));
    // Taken with the grid already focused on this row, so that the tick is the only thing that
    // could differ in the later picture.
    const QImage unticked = grid->viewport()->grab(shown).toImage();
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(control<QCheckBox>(q, "chk", 2)->isChecked());
    EXPECT_TRUE(testing_support::readerFocus(q)->state().checked);
    // The box beside the grid is the tick on screen; the cell draws none.
    EXPECT_EQ(grid->viewport()->grab(shown).toImage(), unticked);
    // The other direction: a click on the box has to reach the state the reader hears in the cell.
    testing_support::click(control<QCheckBox>(q, "chk", 2));
    EXPECT_FALSE(cell(3)->state().checked);

    EXPECT_EQ(grid->TextMatrix(1, 1), "2");
    EXPECT_EQ(grid->TextMatrix(1, 2), "X");
    for (int c = 1; c < 5; ++c)
        EXPECT_TRUE(cell(1, c)->state().invisible) << c;
}

TEST_F(Questionnaire, OkStoresEveryAnswerUnderItsOwnQuestionNumber)
{
    // A dictionary with a gap: question 4 is gone, so the third question shown is number 5.
    store.db().execute("DELETE FROM DICNRQUEST WHERE NQUEST = 4");
    store.db().execute("UPDATE EMPRSQUEST SET SQUEST01 = -1, SQUEST04 = -1 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* q = open();
    // The boxes now stand for questions 2, 3 and 5. Counting from the box's position would give 2
    // + 2 = 4 and store the tick in SQUEST04, so the number has to come from the question itself.
    testing_support::click(control<QCheckBox>(q, "chk", 2));
    testing_support::click(control<QPushButton>(q, "cmdOk"));
    EXPECT_EQ(answer(5).toInt(), -1);
    EXPECT_EQ(answer(2).toInt(), 0);
    EXPECT_EQ(answer(4).toInt(), -1);  // no question of its own: untouched
    EXPECT_EQ(answer(1).toInt(), -1);  // the registration's, never written here
    ASSERT_EQ(host.shown.last(), "frmQDXCadast");
    EXPECT_EQ(host.currentScreen()->windowTitle(), "Plavendo - Alteração");
}

// A name of only a no-break space means the company is not registered yet, and the next screen is
// captioned Inclusão instead of Alteração.
TEST_F(Questionnaire, TheRegistrationCaptionTellsANewCompanyFromARegisteredOne)
{
    store.db().execute("UPDATE EMPRS SET DRAZAOSOCIL = ? WHERE NSEQNC = ?", {QString(QChar(0x00A0)), key.code.nseqnc});
    auto* q = open();
    testing_support::click(control<QCheckBox>(q, "chk", 0));
    testing_support::click(control<QPushButton>(q, "cmdOk"));
    EXPECT_EQ(host.currentScreen()->windowTitle(), "Plavendo - Inclusão");

    q = open();
    testing_support::click(
        control<QPushButton>(q, "cmdfechr"));  // "Continuar": nothing saved, the screen's own caption extended
    // The screen standing in for the registration has no caption of its own, so only the added
    // ending is left, unlike after cmdOk, which sets the whole caption.
    EXPECT_EQ(host.currentScreen()->windowTitle(), " - Inclusão");
}

// Cancelling returns to the list, not on to the registration, and the tick made on screen must not
// reach the database.
TEST_F(Questionnaire, CancelKeepsTheStoredAnswers)
{
    auto* q = open();
    testing_support::click(control<QCheckBox>(q, "chk", 0));
    testing_support::click(control<QPushButton>(q, "cmdCancl"));
    EXPECT_EQ(host.shown.last(), "frmQDX");
    EXPECT_EQ(answer(2).toInt(), 0);
}

}  // namespace
