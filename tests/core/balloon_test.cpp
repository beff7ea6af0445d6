/*
 * Drives hover balloons against a scripted screen, with no real pointer or waiting. A test
 * registers controls, moves the scripted cursor and calls the polling slot by hand; that slot
 * finds the entry under the cursor, raises enter and exit notifications and arms the delay timer.
 * Calling the delay timer's slot then opens the single balloon window, whose labels and geometry
 * are read back. Polling must come before the delay slot, since a balloon opens only for a current
 * entry. The last test repeats the path with the real Qt platform and cursor.
 */
#include "core/Balloon.h"
#include "core/frmBalloon.h"

#include "core/errors.h"
#include "scripted_screen.h"
#include "support/widgets.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using core::Balloon;
using core::frmBalloon;
using core::TipRect;
using testing_support::ScriptedScreen;

namespace {

// The parent owns the label. The object name matters: entries are registered, changed and removed
// by it.
QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

// A host form with two labels, a button and a frame holding a third label.
class BalloonTips : public ::testing::Test {
protected:
    // The geometries set here are the source of the rectangles and cursor points expected in the
    // tests, so moving a control means recomputing them.
    void SetUp() override
    {
        host.setObjectName(QStringLiteral("frmHost"));
        host.resize(400, 300);
        lblAtalho = label(&host, "lblAtalho", {30, 40, 100, 20}, QStringLiteral("Ctrl+P"));
        // The "Tag" property supplies the balloon's text when a control is registered; lblOutro
        // has none, which gives an empty text.
        lblAtalho->setProperty("Tag", QStringLiteral("Imprime a página"));
        lblOutro = label(&host, "lblOutro", {30, 80, 100, 20}, QStringLiteral("Ctrl+F"));
        cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), &host);
        cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
        cmdImprimir->setGeometry(30, 120, 100, 25);
        fraGrupo = new QFrame(&host);
        fraGrupo->setObjectName(QStringLiteral("fraGrupo"));
        fraGrupo->setGeometry(200, 100, 150, 100);
        fraGrupo->setProperty("Tag", QStringLiteral("Grupo de atalhos"));
        lblDentro = label(fraGrupo, "lblDentro", {10, 10, 80, 20}, QStringLiteral("Dentro"));
        // The host has to be visible before any tick, because a hidden host is not scanned.
        host.show();

        tip = new Balloon(&host, screen);
        // The handler answers through the reference: setting cancel stops the balloon for this
        // entry. removeOne uses the name up, so the next entry into the same control goes through.
        QObject::connect(tip, &Balloon::MouseEnterControl, [this](const QString& name, bool& cancel) {
            events << "enter:" + name;
            if (cancelFor.removeOne(name))
                cancel = true;
        });
        QObject::connect(tip, &Balloon::MouseExitControl, [this](const QString& name) { events << "exit:" + name; });
    }

    void TearDown() override
    {
        // The window is reached through a static instance, not through the fixture, so one left
        // open would show up in the next test.
        frmBalloon::unload();
        testing_support::settle();
    }

    // The cursor over the middle of a control.
    void over(QWidget* w) { pointAt(w->mapTo(&host, w->rect().center())); }
    // Coordinates are relative to the host, as mapTo gives them.
    void pointAt(QPoint p) { screen.pointAt(p.x(), p.y()); }
    // Inside the 400 by 300 host but clear of its controls; the frame ends before x 350 and y 200.
    void nowhere() { screen.pointAt(390, 290); }

    // One tick of the polling timer; returns the notifications it raised.
    QStringList tick()
    {
        // Cleared first, so the result holds this tick's notifications alone, in the order they
        // were raised.
        events.clear();
        tip->CtrlTimer_Timer();
        return events;
    }

    // Finds the timer by object name, so renaming one in Balloon makes this return null.
    QTimer* timer(const char* name) { return tip->findChild<QTimer*>(QString::fromLatin1(name)); }

    frmBalloon* window()
    {
        // Pending events are handled first, so that a balloon just closed is not still found. Null
        // means that none is open.
        testing_support::settle();
        return frmBalloon::instance();
    }

    // This and the next two need an open balloon: they follow window() without a check, so tests
    // assert it or open one first.
    QString shownTitle() { return window()->findChild<QLabel*>("lblTitle")->text(); }
    QString shownText() { return window()->findChild<QLabel*>("lblText")->text(); }
    // isHidden asks about the icon itself; isVisible would also depend on the window around it.
    bool iconShown() { return !window()->findChild<QLabel*>("imgDisplayIcon")->isHidden(); }

    // Read at each tick, so a test may change it midway. Declared before host, it is destroyed
    // after the host and its children.
    ScriptedScreen screen;
    QWidget host;
    // The host owns these controls. A test that deletes one itself must not use the pointer
    // afterwards.
    QLabel* lblAtalho;
    QLabel* lblOutro;
    QPushButton* cmdImprimir;
    QFrame* fraGrupo;
    QLabel* lblDentro;
    Balloon* tip;
    QStringList events;
    // Names whose next entry is to be cancelled, one cancellation for each time a name is listed.
    QStringList cancelFor;
};

// The list keeps one vacant entry, with an empty name, when nothing is registered. The first
// registration takes it over instead of appending, and Clear returns to that state with both
// timers stopped.
TEST_F(BalloonTips, RegistrationFillsTheVacantEntryThenAppends)
{
    ASSERT_EQ(tip->Tips().size(), 1);
    EXPECT_TRUE(tip->Tips()[0].CtrlName.isEmpty());

    tip->AddTip(lblAtalho);
    ASSERT_EQ(tip->Tips().size(), 1);
    EXPECT_EQ(tip->Tips()[0].CtrlName, "lblAtalho");
    tip->AddTip(lblOutro);
    ASSERT_EQ(tip->Tips().size(), 2);
    EXPECT_EQ(tip->Tips()[1].CtrlName, "lblOutro");

    tip->Clear();
    ASSERT_EQ(tip->Tips().size(), 1);
    EXPECT_TRUE(tip->Tips()[0].CtrlName.isEmpty());
    EXPECT_EQ(tip->CurrentTip(), -1);
    EXPECT_FALSE(timer("CtrlTimer")->isActive());
    EXPECT_FALSE(timer("BalloonTimer")->isActive());

    tip->AddTip(lblOutro);
    ASSERT_EQ(tip->Tips().size(), 1);
    EXPECT_EQ(tip->Tips()[0].CtrlName, "lblOutro");
    // Registering the first control after a Clear starts polling again, every 200 ms.
    EXPECT_TRUE(timer("CtrlTimer")->isActive());
    EXPECT_EQ(timer("CtrlTimer")->interval(), 200);
}

TEST_F(BalloonTips, EntryTakesItsTitleTextAndPlaceFromTheControl)
{
    tip->AddTip(lblAtalho);
    tip->AddTip(cmdImprimir);
    tip->AddTip(lblOutro, QStringLiteral("Atalho"), 3);
    tip->AddTip(fraGrupo);
    tip->AddTip(lblDentro);
    const auto& t = tip->Tips();
    EXPECT_EQ(t[0].BalloonTitle, "Ctrl+P");
    EXPECT_EQ(t[0].BalloonTip, "Imprime a página");
    EXPECT_EQ(t[0].BalloonIcon, 0);
    // The caption is taken as it stands, with the ampersand of its shortcut.
    EXPECT_EQ(t[1].BalloonTitle, "&Imprimir");
    EXPECT_EQ(t[2].BalloonTitle, "Atalho");
    EXPECT_EQ(t[2].BalloonIcon, 3);
    EXPECT_TRUE(t[3].BalloonTitle.isEmpty());  // a frame has no caption
    EXPECT_EQ(t[3].BalloonTip, "Grupo de atalhos");
    EXPECT_TRUE(t[2].BalloonTip.isEmpty());

    // 20 twips per level: one pixel right on the form, three inside the frame.
    EXPECT_EQ(t[0].CtrlRect, (TipRect{31, 40, 131, 60}));
    // The label is at 10 in a frame at 200, so 210 px; two levels add 40 twips, 2.67 px at 15
    // twips a pixel, rounded to 3. The top gets no such addition: 10 + 100 = 110.
    EXPECT_EQ(t[4].CtrlRect, (TipRect{213, 110, 293, 130}));
}

TEST_F(BalloonTips, ControlsOutsideTheHostAreRefused)
{
    QLabel stray;
    stray.setObjectName(QStringLiteral("lblFora"));
    // This one does belong to the host, but has no name to be registered under.
    QLabel* unnamed = label(&host, "", {0, 0, 10, 10});
    for (QWidget* w : {static_cast<QWidget*>(&stray), static_cast<QWidget*>(unnamed)}) {
        try {
            tip->AddTip(w, QStringLiteral("Título"));
            ADD_FAILURE() << "registered " << w->objectName().toStdString();
        } catch (const core::ProgramError& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
    // A refusal must come before anything is stored: the vacant entry has not even taken the title
    // passed in.
    ASSERT_EQ(tip->Tips().size(), 1);
    EXPECT_TRUE(tip->Tips()[0].CtrlName.isEmpty());
    EXPECT_TRUE(tip->Tips()[0].BalloonTitle.isEmpty());
}

TEST_F(BalloonTips, ListHoldsAtMost32768Entries)
{
    // The same control may be registered again and again; each call adds an entry. The indexes
    // then run from 0 to 32767, the top of a signed 16-bit integer, and one more raises error 6.
    for (int i = 0; i < 32768; ++i)
        tip->AddTip(lblAtalho);
    try {
        tip->AddTip(lblOutro);
        ADD_FAILURE() << "no overflow";
    } catch (const core::ProgramError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    // The failed call leaves the list as it was.
    EXPECT_EQ(tip->Tips().size(), 32768);
    EXPECT_EQ(tip->Tips().last().CtrlName, "lblAtalho");
}

TEST_F(BalloonTips, RemoveTipIgnoresLetterCaseAndClosesTheGap)
{
    tip->AddTip(lblAtalho);
    tip->AddTip(lblOutro);
    tip->AddTip(cmdImprimir);
    tip->RemoveTip(QStringLiteral("LBLATALHO"));
    ASSERT_EQ(tip->Tips().size(), 2);
    EXPECT_EQ(tip->Tips()[0].CtrlName, "lblOutro");
    EXPECT_EQ(tip->Tips()[1].CtrlName, "cmdImprimir");

    // A name that matches nothing, or an empty one, removes nothing and raises no error.
    tip->RemoveTip(QStringLiteral("lblNenhum"));
    tip->RemoveTip(QString());
    EXPECT_EQ(tip->Tips().size(), 2);

    tip->RemoveTip(QStringLiteral("lbloutro"));
    tip->RemoveTip(QStringLiteral("cmdImprimir"));
    // Removing the last named entry brings back the vacant one and stops polling.
    ASSERT_EQ(tip->Tips().size(), 1);
    EXPECT_TRUE(tip->Tips()[0].CtrlName.isEmpty());
    EXPECT_FALSE(timer("CtrlTimer")->isActive());
}

TEST_F(BalloonTips, RemovingEntriesKeepsTheCurrentOneInPlace)
{
    tip->AddTip(lblAtalho);
    tip->AddTip(lblOutro);
    tip->AddTip(cmdImprimir);
    over(cmdImprimir);
    EXPECT_EQ(tick(), QStringList{"enter:cmdImprimir"});

    // The entry goes from index 2 to 1 as the gap closes. If the current index did not follow, the
    // next tick would take the pointer for one that had moved to another entry.
    tip->RemoveTip(QStringLiteral("lblAtalho"));
    EXPECT_EQ(tip->CurrentTip(), 1);
    EXPECT_EQ(tick(), QStringList());  // still over the same entry

    // The current entry itself goes: nothing is current, no balloon is pending.
    tip->RemoveTip(QStringLiteral("cmdImprimir"));
    EXPECT_EQ(tip->CurrentTip(), -1);
    EXPECT_FALSE(timer("BalloonTimer")->isActive());
    // Called by hand, as a late timer event might do: with no current entry it must open nothing.
    tip->BalloonTimer_Timer();
    EXPECT_EQ(window(), nullptr);
    over(lblOutro);
    EXPECT_EQ(tick(), QStringList{"enter:lblOutro"});
}

TEST_F(BalloonTips, HoverBalloonShowsTheEntryOrTheDefaults)
{
    tip->AddTip(fraGrupo);
    tip->AddTip(lblAtalho, QStringLiteral("Imprimir"), 4);
    screen.pointAt(300, 170);  // on the frame, off its label
    EXPECT_EQ(tick(), QStringList{"enter:fraGrupo"});
    tip->BalloonTimer_Timer();
    ASSERT_TRUE(window());
    // An entry without a title takes the default, and one with icon 0 takes the default icon,
    // style 2, as the layout below confirms.
    EXPECT_EQ(shownTitle(), "Description");
    EXPECT_EQ(shownText(), "Grupo de atalhos");
    EXPECT_TRUE(iconShown());
    // It points at the cursor.
    const QPoint c = screen.cursor;
    EXPECT_EQ(window()->geometry(),
              core::layoutBalloon(screen, "Description", "Grupo de atalhos", c.x(), c.y(), 2).window);

    // Only the name: title, text and icon fall back to the defaults.
    tip->setDefaultTitle(QStringLiteral("Dica"));
    tip->setDefaultIconStyle(5);
    // Arguments left out do not keep the old values: title and text become empty and the icon 0.
    // The text from "Tag" is not read again, so the balloon then shows none.
    tip->ChangeTip(QStringLiteral("LBLATALHO"));
    tip->ChangeTip(QStringLiteral("lblNenhum"), QStringLiteral("x"));
    EXPECT_EQ(tip->Tips()[1].BalloonTitle, "");
    EXPECT_EQ(tip->Tips()[1].BalloonIcon, 0);
    over(lblAtalho);
    tick();
    tip->BalloonTimer_Timer();
    EXPECT_EQ(shownTitle(), "Dica");
    EXPECT_EQ(shownText(), "");
    // Default style 5 has no picture, so falling back to it hides the icon.
    EXPECT_FALSE(iconShown());
}

TEST_F(BalloonTips, PointerEntersMovesAndLeaves)
{
    tip->AddTip(lblAtalho);
    tip->AddTip(lblOutro);
    over(lblAtalho);
    EXPECT_EQ(tick(), QStringList{"enter:lblAtalho"});
    EXPECT_EQ(tip->CurrentTip(), 0);
    // Entering only arms the 500 ms delay; the balloon itself opens from the timer's slot.
    EXPECT_TRUE(timer("BalloonTimer")->isActive());
    EXPECT_EQ(timer("BalloonTimer")->interval(), 500);
    // Staying over the same entry raises nothing more.
    EXPECT_EQ(tick(), QStringList());

    tip->BalloonTimer_Timer();
    // The slot stops its own timer, so one entry opens one balloon.
    EXPECT_FALSE(timer("BalloonTimer")->isActive());
    ASSERT_TRUE(window());

    over(lblOutro);
    // The old control's exit is raised before the new one's enter.
    EXPECT_EQ(tick(), QStringList({"exit:lblAtalho", "enter:lblOutro"}));
    EXPECT_TRUE(window());  // until the next one replaces it
    EXPECT_EQ(tip->CurrentTip(), 1);

    nowhere();
    EXPECT_EQ(tick(), QStringList{"exit:lblOutro"});
    EXPECT_EQ(tip->CurrentTip(), -1);
    EXPECT_FALSE(timer("BalloonTimer")->isActive());
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(tick(), QStringList());
}

TEST_F(BalloonTips, WithoutAutoHideTheBalloonOutlivesThePointer)
{
    // The exit is still raised and the current entry dropped; only the closing of the window is
    // left out.
    tip->setAutoHide(false);
    tip->AddTip(lblAtalho);
    over(lblAtalho);
    tick();
    tip->BalloonTimer_Timer();
    nowhere();
    EXPECT_EQ(tick(), QStringList{"exit:lblAtalho"});
    EXPECT_EQ(tip->CurrentTip(), -1);
    EXPECT_TRUE(window());
}

TEST_F(BalloonTips, CancelledBalloonWaitsForThePointerToComeBack)
{
    tip->AddTip(lblAtalho);
    cancelFor << "lblAtalho";
    over(lblAtalho);
    EXPECT_EQ(tick(), QStringList{"enter:lblAtalho"});
    // The entry is current despite the cancellation, which is why the next tick neither raises
    // enter again nor arms the delay.
    EXPECT_FALSE(timer("BalloonTimer")->isActive());
    EXPECT_EQ(tick(), QStringList());
    EXPECT_FALSE(timer("BalloonTimer")->isActive());

    // Leaving makes the entry no longer current, so coming back counts as a new one.
    nowhere();
    tick();
    over(lblAtalho);
    EXPECT_EQ(tick(), QStringList{"enter:lblAtalho"});
    EXPECT_TRUE(timer("BalloonTimer")->isActive());
}

TEST_F(BalloonTips, HiddenControlsAreNotEntered)
{
    // It starts 50 px left of the form, so half of it can still be pointed at; even there it is
    // not entered.
    QLabel* offForm = label(&host, "lblFora", {-50, 200, 100, 20});
    tip->AddTip(lblDentro);
    tip->AddTip(offForm);
    // Hiding the frame takes the label inside it out of play, though the label itself was not
    // hidden.
    fraGrupo->hide();
    over(lblDentro);
    EXPECT_EQ(tick(), QStringList());
    screen.pointAt(10, 210);  // the part of the label left on the form
    EXPECT_EQ(tick(), QStringList());

    fraGrupo->show();
    over(lblDentro);
    EXPECT_EQ(tick(), QStringList{"enter:lblDentro"});
}

TEST_F(BalloonTips, HiddenEntryOverTheCurrentOneMakesItAlternate)
{
    QLabel* hidden = label(&host, "lblOculto", lblAtalho->geometry());
    hidden->hide();
    // Registered first and with the same rectangle, so the hidden entry precedes the visible one
    // in the list. With the pointer at rest, each tick then switches between enter and exit.
    tip->AddTip(hidden);
    tip->AddTip(lblAtalho);
    over(lblAtalho);
    EXPECT_EQ(tick(), QStringList{"enter:lblAtalho"});
    EXPECT_EQ(tick(), QStringList{"exit:lblAtalho"});
    EXPECT_EQ(tick(), QStringList{"enter:lblAtalho"});
    EXPECT_EQ(tick(), QStringList{"exit:lblAtalho"});
}

TEST_F(BalloonTips, LosingTheForegroundClosesTheBalloonSilently)
{
    tip->AddTip(lblAtalho);
    over(lblAtalho);
    tick();
    tip->BalloonTimer_Timer();
    ASSERT_TRUE(window());

    screen.foreground = false;
    EXPECT_EQ(tick(), QStringList());
    EXPECT_EQ(window(), nullptr);
    // The entry stays current although the balloon is gone. That is why no enter follows on
    // return: the pointer must leave and come back first.
    EXPECT_EQ(tip->CurrentTip(), 0);

    // Back in front, still over the control: it does not come back.
    screen.foreground = true;
    EXPECT_EQ(tick(), QStringList());
    EXPECT_FALSE(timer("BalloonTimer")->isActive());
    EXPECT_EQ(window(), nullptr);

    // A pending balloon is dropped too.
    nowhere();
    tick();
    over(lblAtalho);
    tick();
    // This time the delay is still running, with no balloon open yet.
    screen.foreground = false;
    tick();
    EXPECT_FALSE(timer("BalloonTimer")->isActive());
}

TEST_F(BalloonTips, HiddenHostIsNotScanned)
{
    tip->AddTip(lblAtalho);
    over(lblAtalho);
    // Hidden before the first tick, so no entry ever becomes current.
    host.hide();
    EXPECT_EQ(tick(), QStringList());
    EXPECT_EQ(tip->CurrentTip(), -1);
}

TEST_F(BalloonTips, DelayOfZeroOrLessNeverShowsAHoverBalloon)
{
    tip->AddTip(lblAtalho);
    // Enter and exit are still raised; only the delay timer stays off. The pointer leaves at the
    // end of each round, or the second delay would see no new enter.
    for (qint16 delay : {qint16(0), qint16(-5)}) {
        tip->setOnTimer(delay);
        over(lblAtalho);
        EXPECT_EQ(tick(), QStringList{"enter:lblAtalho"});
        EXPECT_FALSE(timer("BalloonTimer")->isActive()) << delay;
        nowhere();
        EXPECT_EQ(tick(), QStringList{"exit:lblAtalho"});
    }
}

TEST_F(BalloonTips, DisplayTimeArmsTheBalloonsCloseTimer)
{
    tip->AddTip(lblAtalho);
    over(lblAtalho);
    tick();
    const std::pair<qint16, bool> cases[] = {{0, false}, {3000, true}, {-1, false}};
    for (auto [off, armed] : cases) {
        // Set before the slot runs, because the close timer is armed as the balloon opens. The
        // timer is looked up anew each round, since a new balloon replaces the one before.
        tip->setOffTimer(off);
        tip->BalloonTimer_Timer();
        QTimer* t = window()->findChild<QTimer*>("timAutoClose");
        EXPECT_EQ(t->isActive(), armed) << off;
        if (armed) {
            EXPECT_EQ(t->interval(), off);
        }
    }
}

TEST_F(BalloonTips, EnabledSwitchesPolling)
{
    tip->AddTip(lblAtalho);
    over(lblAtalho);
    tick();
    ASSERT_TRUE(timer("BalloonTimer")->isActive());
    // Opened directly, so that there is a window to outlive the switch-off below.
    tip->ShowBalloon(QStringLiteral("Aviso"), QStringLiteral("Texto"));

    tip->setEnabled(false);
    EXPECT_FALSE(timer("CtrlTimer")->isActive());
    EXPECT_FALSE(timer("BalloonTimer")->isActive());
    EXPECT_TRUE(window());  // an open balloon stays
    tip->Clear();
    tip->AddTip(lblAtalho);
    // Registering must not start polling while disabled; setEnabled(true) starts it for the entry
    // already listed.
    EXPECT_FALSE(timer("CtrlTimer")->isActive());

    tip->setEnabled(true);
    EXPECT_TRUE(timer("CtrlTimer")->isActive());
}

TEST_F(BalloonTips, TitleBarAndMenuAreMeasuredOnceAtTheFirstRegistration)
{
    // Both must be set before the first AddTip, which takes the measurements that later ticks use.
    screen.titleBar = 30;
    screen.menuBar = true;
    tip->AddTip(lblAtalho);
    screen.titleBar = 0;  // measured already
    screen.menuBar = false;
    // lblAtalho's rectangle starts 40 + 30 + 20 below the window's top.
    screen.cursor = screen.window.topLeft() + QPoint(31, 89);
    EXPECT_EQ(tick(), QStringList());
    screen.cursor = screen.window.topLeft() + QPoint(31, 90);
    EXPECT_EQ(tick(), QStringList{"enter:lblAtalho"});
    // The rectangle's left is 31 (30 plus the rounded 20 twips), so column 30 is the first one
    // outside.
    screen.cursor = screen.window.topLeft() + QPoint(30, 90);
    EXPECT_EQ(tick(), QStringList{"exit:lblAtalho"});
}

TEST_F(BalloonTips, RefreshFollowsMovedControlsAndForgetsGoneOnes)
{
    tip->AddTip(lblAtalho);
    tip->AddTip(lblOutro);
    lblAtalho->move(200, 200);
    // Moving a control does not update its entry; the stored rectangle stays until a refresh.
    EXPECT_EQ(tip->Tips()[0].CtrlRect, (TipRect{31, 40, 131, 60}));
    tip->RefreshTip(QStringLiteral("LBLATALHO"));
    EXPECT_EQ(tip->Tips()[0].CtrlRect, (TipRect{201, 200, 301, 220}));

    // Taken before the delete, since the label can no longer be asked afterwards.
    const QPoint oldPlace = lblOutro->geometry().center();
    delete lblOutro;
    lblOutro = nullptr;
    pointAt(oldPlace);
    EXPECT_EQ(tick(), QStringList());  // a control that is gone is passed over
    tip->Refresh();
    // The entry keeps its index and gets an empty rectangle, which no cursor position falls into.
    EXPECT_EQ(tip->Tips()[1].CtrlRect, TipRect());
    EXPECT_EQ(tick(), QStringList());
}

TEST_F(BalloonTips, ShowBalloonOpensAtAPointOrAtTheCursor)
{
    tip->AddTip(lblAtalho);
    // X is -1 here and taken as a real coordinate, not as "none given"; the cursor is used only
    // when the point is left out, as in the next call.
    tip->ShowBalloon(QString(), QStringLiteral("Texto"), 0, 0, -1, 5);
    ASSERT_TRUE(window());
    EXPECT_EQ(window()->geometry(), core::layoutBalloon(screen, QString(), "Texto", -1, 5, 0).window);
    EXPECT_EQ(shownTitle(), "");  // no default title, no default icon
    EXPECT_FALSE(iconShown());

    screen.cursor = QPoint(300, 400);
    tip->ShowBalloon(QStringLiteral("Aviso"), QStringLiteral("Texto"), 3, 0);
    ASSERT_TRUE(window());
    EXPECT_EQ(window()->geometry(), core::layoutBalloon(screen, "Aviso", "Texto", 300, 400, 3).window);
    // A balloon opened this way belongs to no entry.
    EXPECT_EQ(tip->CurrentTip(), -1);

    tip->HideBalloon();
    EXPECT_EQ(window(), nullptr);
    tip->HideBalloon();  // nothing open: nothing

    tip->ShowBalloon(QStringLiteral("Aviso"), QStringLiteral("Texto"));
    // Destroying the Balloon object closes the window it opened.
    delete tip;
    tip = nullptr;
    EXPECT_EQ(window(), nullptr);
}

TEST(BalloonQtPlatform, RectanglesLineUpWithTheClientArea)
{
    const auto& qt = core::QtBalloonPlatform::instance();
    QMainWindow main;
    main.setMenuBar(new QMenuBar);
    main.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    auto* central = new QWidget;
    main.setCentralWidget(central);
    QLabel* lbl = label(central, "lblAtalho", {30, 40, 100, 20}, QStringLiteral("Ctrl+P"));
    main.resize(400, 300);
    testing_support::showActive(&main);

    // Window top plus title bar must meet the top of the client area, because entries hold client
    // coordinates and are shifted by these measures for the hit test.
    EXPECT_EQ(qt.windowRect(&main).top() + qt.titleBarHeight(&main), main.mapToGlobal(QPoint(0, 0)).y());
    // False although there is a menu bar: in Qt it is a widget inside the client area, and adding
    // its height again would shift the rectangles down.
    EXPECT_FALSE(qt.hasMenuBar(&main));
    EXPECT_EQ(qt.windowRect(central).topLeft(), central->mapToGlobal(QPoint(0, 0)));
    // A child widget has no title bar, so its rectangle already starts at its client area.
    EXPECT_EQ(qt.titleBarHeight(central), 0);
    EXPECT_TRUE(qt.isForeground(central));

    // The menu bar sits inside the window, so the walk up the containers
    // counts it: the label's rectangle starts on the label's top.
    Balloon tip(&main, qt);
    tip.AddTip(lbl);
    const TipRect r = tip.Tips()[0].CtrlRect;
    const QPoint labelTop = lbl->mapTo(&main, QPoint(0, 0));
    EXPECT_EQ(r.top, labelTop.y());
    // Above 40 only if the menu bar's height came in through the central widget's position.
    EXPECT_GT(r.top, 40);
    EXPECT_EQ(r.left, labelTop.x() + 3);  // 20 twips for each of two levels

    QStringList entered;
    QObject::connect(&tip, &Balloon::MouseEnterControl, [&](const QString& name, bool&) { entered << name; });
    // 5 px into the label, so still inside the rectangle, which starts 3 px right of the label's
    // edge.
    QCursor::setPos(lbl->mapToGlobal(QPoint(5, 5)));
    // Stops here if the platform did not move the cursor, as the tick would then prove nothing.
    ASSERT_EQ(qt.cursorPos(), lbl->mapToGlobal(QPoint(5, 5)));
    tip.CtrlTimer_Timer();
    EXPECT_EQ(entered, QStringList{"lblAtalho"});
}

}  // namespace
