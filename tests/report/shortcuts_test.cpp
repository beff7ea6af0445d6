/*
 * Works the report viewer by keyboard and mouse, checking its shortcuts, the movement of the
 * focus, the keyboard help and the dragging of the section panel. Keys go to whichever widget
 * holds the focus, so a test first places the focus and then reads the result from the page index,
 * the visible panels or the print runs. Where the focus rests decides what a key does: a button
 * lets shortcuts through, the unit list gives up the focus first, and the page keeps its keys.
 * Boxes are announced to store.dialogs before the key that raises them.
 */
#include "viewer_fixture.h"

#include "platform/browser.h"
#include "support/screen_reader.h"
#include "support/widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

using namespace viewer_test;
using testing_support::click;
using testing_support::focused;
using testing_support::control;

namespace {

// Sends the key to the focused widget, as a real keyboard would. The assertion ends only this
// helper when nothing has the focus; the calling test goes on and fails at its next check.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* w = focused();
    ASSERT_TRUE(w);
    QTest::keyClick(w, Qt::Key(key), modifiers);
}

class Shortcuts : public ViewerTest {
protected:
    // Leaves the focus on a command button, from where the shortcuts work. The unit list and the
    // page would treat the same keys differently.
    report::frmImpQdx* ready()
    {
        auto* v = open();
        control<QPushButton>(v, "Command4")->setFocus();
        return v;
    }
};

TEST_F(Shortcuts, KeypadFourAndSixTurnThePages)
{
    auto* v = ready();
    // The viewer opens on the cover, where there is no page to go back to. The cover shows only
    // the total, "12", while later pages show their number as well, as in "1 / 12".
    press(Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), "12");
    press(Qt::Key_6, Qt::KeypadModifier);
    EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), "1 / 12");
    press(Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), "12");
    // Num Lock off: the keypad sends arrows, which are no shortcut.
    press(Qt::Key_Right, Qt::KeypadModifier);
    EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), "12");
    // On the last page the forward key has nowhere to go and the label stays as it is.
    v->mostra(12);
    press(Qt::Key_6, Qt::KeypadModifier);
    EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), "12 / 12");
}

TEST_F(Shortcuts, DigitsShowTheChosenUnitsSectionsWhileThePanelIsOpen)
{
    struct Case {
        const char* unit;
        bool panel;
        int key;
        int page;
    };
    // The first two rows are refusals and stay on the cover: no single unit is chosen, or the
    // panel is closed. The others jump to a page, so that digit 2 with unit 1 chosen shows page 7.
    const Case cases[] = {
        {"Todas Unidades", true, Qt::Key_1, 0},
        {" 1", false, Qt::Key_1, 0},
        {" 1", true, Qt::Key_1, 5},
        {" 1", true, Qt::Key_2, 7},
        {" 2", true, Qt::Key_8, 9},
        // A section the unit lacks: whatever the table holds for it.
        {" 2", true, Qt::Key_1, 8},
    };
    auto* v = ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " key " + std::to_string(c.key - Qt::Key_0));
        // Back to the cover each time, since a refused key would otherwise leave the page of the
        // case before and look like a jump.
        v->mostra(0);
        control<QComboBox>(v, "cmbunidade")->setCurrentIndex(control<QComboBox>(v, "cmbunidade")->findText(c.unit));
        control<QGroupBox>(v, "fr")->setVisible(c.panel);
        // The focus is set last, so that neither the new unit nor showing or hiding the panel
        // decides who receives the key.
        control<QPushButton>(v, "Command4")->setFocus();
        press(c.key);
        EXPECT_EQ(v->ord.ListIndex(), c.page);
    }
}

TEST_F(Shortcuts, ADigitInTheUnitListOnlyMovesTheFocus)
{
    auto* v = ready();
    control<QComboBox>(v, "cmbunidade")->setCurrentIndex(0);
    control<QComboBox>(v, "cmbunidade")->setFocus();
    // The first digit is spent on leaving the list: neither the selection nor the page changes.
    // The second one reaches the button and shows page 5, the start of section 1 of the unit
    // chosen.
    press(Qt::Key_1);
    EXPECT_EQ(focused(), control<QPushButton>(v, "Command4"));
    EXPECT_EQ(control<QComboBox>(v, "cmbunidade")->currentIndex(), 0);
    EXPECT_EQ(v->ord.ListIndex(), 0);
    press(Qt::Key_1);
    EXPECT_EQ(v->ord.ListIndex(), 5);
}

TEST_F(Shortcuts, EscClosesTheHelpThenThePanelThenAsksToLeave)
{
    auto* v = ready();
    press(Qt::Key_T);
    ASSERT_TRUE(control<QGroupBox>(v, "frteclado")->isVisible());
    // Each press of Esc closes one thing, the help before the panel. Only with both closed does
    // the question about leaving appear.
    press(Qt::Key_Escape);
    EXPECT_FALSE(control<QGroupBox>(v, "frteclado")->isVisible());
    EXPECT_TRUE(control<QGroupBox>(v, "fr")->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(control<QGroupBox>(v, "fr")->isVisible());
    store.dialogs.expect("Tem certeza que deseja sair ?", platform::Answer::No, platform::Buttons::YesNo,
                         std::nullopt, QString("QDX"));
    press(Qt::Key_Escape);
    // Lets pending events run, so that a viewer about to close in spite of the answer No would be
    // gone before the check.
    testing_support::settle();
    ASSERT_TRUE(viewer);
    // Hidden here so that finding it visible at the end shows that leaving the viewer brought it
    // back.
    home.hide();
    store.dialogs.expect("Tem certeza que deseja sair ?", platform::Answer::Yes);
    control<QPushButton>(v, "Command4")->setFocus();
    press(Qt::Key_Escape);
    testing_support::settle();
    EXPECT_FALSE(viewer);
    EXPECT_TRUE(home.isVisible());
}

TEST_F(Shortcuts, LettersRunTheirCommands)
{
    auto* v = ready();
    press(Qt::Key_O);
    EXPECT_FALSE(control<QGroupBox>(v, "fr")->isVisible());
    press(Qt::Key_O);
    EXPECT_TRUE(control<QGroupBox>(v, "fr")->isVisible());
    press(Qt::Key_T);
    EXPECT_TRUE(control<QGroupBox>(v, "frteclado")->isVisible());
    press(Qt::Key_T);
    EXPECT_FALSE(control<QGroupBox>(v, "frteclado")->isVisible());
    // The answer typed into the box is a position in the page list, so "3" leads to index 3.
    store.dialogs.expectInput("Digite o número da página que deseja ver :", "3");
    press(Qt::Key_P);
    EXPECT_EQ(v->ord.ListIndex(), 3);
    store.dialogs.expect("Deseja imprimir ?", platform::Answer::No);
    control<QPushButton>(v, "Command4")->setFocus();
    press(Qt::Key_S);
    EXPECT_TRUE(runs.isEmpty());
    press(Qt::Key_I);
    EXPECT_EQ(runs.size(), 1);
    store.dialogs.verifyDone();
}

TEST_F(Shortcuts, UOpensTheUnitList)
{
    auto* v = ready();
    // With the panel hidden, U has to do both: show the panel and drop the list down.
    control<QGroupBox>(v, "fr")->hide();
    press(Qt::Key_U);
    EXPECT_TRUE(control<QGroupBox>(v, "fr")->isVisible());
    EXPECT_TRUE(control<QComboBox>(v, "cmbunidade")->view()->isVisible());
    // The open list is a popup of its own, so it is closed before asking which widget has the
    // focus.
    control<QComboBox>(v, "cmbunidade")->hidePopup();
    EXPECT_EQ(focused(), control<QComboBox>(v, "cmbunidade"));
}

TEST_F(Shortcuts, TheFocusComesBackFromThePageAfterHalfASecond)
{
    auto* v = ready();
    // A browser is clicked on its viewport, the child widget that receives the mouse, while the
    // focus goes to the browser itself.
    QTest::mouseClick(control<platform::Browser>(v, "web")->viewport(), Qt::LeftButton);
    ASSERT_EQ(focused(), control<platform::Browser>(v, "web"));
    // The page hands no key to the shortcuts.
    press(Qt::Key_6, Qt::KeypadModifier);
    EXPECT_EQ(v->ord.ListIndex(), 0);
    // The two waits enclose the half second: after 300 ms the page still has the focus, after 700
    // ms it is back on the button. The timer has then stopped, so it does not go on pulling the
    // focus away.
    QTest::qWait(300);
    EXPECT_EQ(focused(), control<platform::Browser>(v, "web"));
    QTest::qWait(400);
    EXPECT_EQ(focused(), control<QPushButton>(v, "Command4"));
    EXPECT_FALSE(v->tira_foc->isActive());
    press(Qt::Key_6, Qt::KeypadModifier);
    EXPECT_EQ(v->ord.ListIndex(), 1);
}

// The viewer is worked by Tab alone: it opens with the focus on its first
// command, each Tab or Shift+Tab moves once, every command is reached both
// ways, and the page reached so keeps the focus and reads as its text.
TEST_F(Shortcuts, TheKeysReachEveryCommandBothWaysAndThePageToRead)
{
    // Records the focus changes while the window opens. Only the last one counts, as the focus may
    // pass through other widgets on its way.
    QList<QWidget*> opening;
    const auto hear =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) { opening << now; });
    auto* v = open();
    testing_support::settle();
    // The handler writes to a local list, so it must not outlive this test; it would also go on
    // adding the moves made below.
    QObject::disconnect(hear);
    ASSERT_FALSE(opening.isEmpty());
    EXPECT_EQ(opening.last(), control<QPushButton>(v, "cmdproximo"));
    ASSERT_TRUE(testing_support::readerFocus(v));
    EXPECT_EQ(testing_support::readerFocus(v)->text(QAccessible::Name), "Próximo>>");

    auto* web = control<platform::Browser>(v, "web");
    // The help has a button of its own among the stops, which can be reached only while the help
    // is open. The click also puts the focus on bteclado, where both rounds begin.
    click(control<QPushButton>(v, "bteclado"));
    ASSERT_TRUE(control<QGroupBox>(v, "frteclado")->isVisible());
    const QStringList stops{"cmdproximo", "Command1", "Command4", "bteclado", "cmdfechr", "bverindice",
                            "bver0",      "Command3", "birpara",  "cmdfechar", "bfechar2", "web"};
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::ShiftModifier}}) {
        SCOPED_TRACE(modifiers ? "Shift+Tab" : "Tab");
        QWidget* start = focused();
        ASSERT_EQ(start, control<QPushButton>(v, "bteclado"));
        QStringList reached;
        // A round ends when it comes back to its start. The limit of 100 steps ends one that never
        // does, and a second round would then fail its check of the starting button.
        for (int step = 0; step < 100; ++step) {
            const QList<QWidget*> moves = testing_support::movesOf(focused(), key, modifiers);
            ASSERT_EQ(moves.size(), 1) << "after " << reached.join(", ").toStdString();
            if (moves[0] == web) {
                // Longer than the half second after which a mouse click into the page loses the
                // focus. Reached by Tab, the page has to keep it, or it could not be read.
                QTest::qWait(600);
                ASSERT_EQ(focused(), web);
                QAccessibleTextInterface* text = testing_support::readerFocus(v)->textInterface();
                ASSERT_TRUE(text);
                EXPECT_EQ(text->text(0, text->characterCount()), "capa");
            }
            reached << moves[0]->objectName();
            if (moves[0] == start)
                break;
        }
        for (const QString& stop : stops)
            EXPECT_TRUE(reached.contains(stop)) << stop.toStdString() << " not in " << reached.join(", ").toStdString();
        EXPECT_FALSE(reached.contains("cmdanterior"));  // off on the cover
    }
}

TEST_F(Shortcuts, TheHelpMarksTheKeysWithTheirHotSpots)
{
    auto* v = ready();
    click(control<QPushButton>(v, "bteclado"));
    ASSERT_TRUE(control<QGroupBox>(v, "frteclado")->isVisible());
    EXPECT_EQ(control<QWidget>(v, "Image1")->size(), QSize(607, 153));
    for (QLabel* hot :
         {control<QLabel>(v, "l1"), control<QLabel>(v, "l2"), control<QLabel>(v, "l3"), control<QLabel>(v, "l4"),
          control<QLabel>(v, "l5"), control<QLabel>(v, "l6"), control<QLabel>(v, "l7"), control<QLabel>(v, "l8"),
          control<QLabel>(v, "lt"), control<QLabel>(v, "lu"), control<QLabel>(v, "li"), control<QLabel>(v, "lo"),
          control<QLabel>(v, "lp"), control<QLabel>(v, "ls"), control<QLabel>(v, "la4"), control<QLabel>(v, "la6")}) {
        SCOPED_TRACE(hot->objectName().toStdString());
        EXPECT_TRUE(hot->isVisible());
        EXPECT_TRUE(hot->text().isEmpty());
        // A geometry is relative to the parent widget, so the comparison holds for labels that
        // share the picture's parent.
        EXPECT_TRUE(control<QWidget>(v, "Image1")->geometry().contains(hot->geometry()));
        EXPECT_FALSE(hot->property("Tag").toString().isEmpty());
    }
    // The digits lie in a row, keypad 4 and 6 right of the letters.
    EXPECT_LT(control<QLabel>(v, "l1")->x(), control<QLabel>(v, "l8")->x());
    EXPECT_EQ(control<QLabel>(v, "l1")->y(), control<QLabel>(v, "l8")->y());
    EXPECT_GT(control<QLabel>(v, "la4")->x(), control<QLabel>(v, "lp")->x());
    EXPECT_EQ(control<QLabel>(v, "l4")->property("Tag").toString(),
              "Vai para asMáquinas e Equipamentos  da Unidade selecionada");
    // The explanation kept in the label's Tag turns up as its tooltip, here once the mouse is over
    // it and below after a click.
    testing_support::hover(control<QLabel>(v, "la6"));
    EXPECT_EQ(control<QLabel>(v, "la6")->toolTip(), "Vai para Próxima  pagina");
    // A hot spot only explains its key.
    click(control<QLabel>(v, "ls"));
    EXPECT_EQ(control<QLabel>(v, "ls")->toolTip(), "Imprime somente a pagina que você esta Visualizando");
    click(control<QPushButton>(v, "bfechar2"));
    EXPECT_FALSE(control<QGroupBox>(v, "frteclado")->isVisible());
}

TEST_F(Shortcuts, ThePanelIsDraggedByThePointGrabbed)
{
    auto* v = ready();
    QWindow* window = v->windowHandle();
    // The position on opening, kept for the last check, where the reopened panel must be back at
    // it.
    const QPoint start = control<QGroupBox>(v, "fr")->pos();
    // Near the panel's right edge, off its controls.
    const QPoint grab(control<QGroupBox>(v, "fr")->width() - 6, 40);
    // Mouse events are sent to the window, so points on the panel are converted to window
    // coordinates first.
    QTest::mouseMove(window, control<QGroupBox>(v, "fr")->mapTo(v, grab));
    // The labels show the point under the mouse multiplied by 15: a y of 40 reads "600".
    EXPECT_EQ(control<QLabel>(v, "lx")->text(), QString::number(grab.x() * 15));
    EXPECT_EQ(control<QLabel>(v, "ly")->text(), QString::number(grab.y() * 15));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, control<QGroupBox>(v, "fr")->mapTo(v, grab));
    // Over the page, right of the panel.
    const QPoint drop(control<QGroupBox>(v, "fr")->geometry().right() + 20, 100);
    // Makes sure the drop lands on the page. Over another widget the panel might rightly stay
    // where it was.
    ASSERT_EQ(v->childAt(drop), control<platform::Browser>(v, "web")->viewport());
    QTest::mouseMove(window, drop);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, drop);
    // The grabbed point ends up under the mouse, not the panel's corner: dropped at y 100 and held
    // at y 40, the panel's top lies at 60.
    EXPECT_EQ(control<QGroupBox>(v, "fr")->pos(), drop - grab);

    // Dropped on the command bar it stays.
    const QPoint placed = control<QGroupBox>(v, "fr")->pos();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, control<QGroupBox>(v, "fr")->mapTo(v, grab));
    // Three pixels in from the bar's top right corner, so that the point is on the bar and not on
    // its edge.
    const QPoint bar = control<QFrame>(v, "SSPanel1")->geometry().topRight() + QPoint(-3, 3);
    QTest::mouseMove(window, bar);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, bar);
    EXPECT_EQ(control<QGroupBox>(v, "fr")->pos(), placed);

    // Reopened, it is centred again.
    click(control<QPushButton>(v, "Command4"));
    // The first click only closes the panel, which still has its dragged position; the second
    // opens it again and centres it.
    ASSERT_FALSE(control<QGroupBox>(v, "fr")->isVisible());
    click(control<QPushButton>(v, "Command4"));
    EXPECT_EQ(control<QGroupBox>(v, "fr")->pos(), start);
}

}  // namespace
