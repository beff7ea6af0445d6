// The frame's menu and the shown screen's access keys.
#include "program_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

using FrameKeys = ProgramTest;

// Alt+A on the declaration list presses its "&Alterar", not the frame's
// "&Arquivo"; disabled, it does nothing and types nothing.
TEST_F(FrameKeys, TheScreensAccessKeysComeBeforeTheMenu)
{
    shell::MDIForm1* frame = shell::MDIForm1::load(store.ctx);
    core::Screen* list = showInFrame("frmQDX");
    ASSERT_TRUE(list);
    testing_support::showActive(frame);
    auto* alterar = testing_support::find<QAbstractButton>(list, "cmdAlterar");
    auto* menu = frame->findChild<QMenu*>("zMenuArquivo");
    ASSERT_TRUE(menu);

    alterar->setEnabled(false);
    QWidget* before = QApplication::focusWidget();
    QTest::keyClick(frame->windowHandle(), Qt::Key_A, Qt::AltModifier);
    testing_support::settle();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), before);

    // Enabled, it is pressed, also from a box the user is typing in, where
    // the letter types nothing.
    alterar->setEnabled(true);
    auto* box = new QLineEdit(list);
    box->show();
    box->setFocus();
    QTest::keyClicks(box, "Caldeira");
    QSignalSpy pressed(alterar, &QAbstractButton::pressed);
    QTest::keyClick(frame->windowHandle(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(box->text(), "Caldeira");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.count() == 1; }));
    EXPECT_FALSE(menu->isVisible());
}

// F10 opens the menu bar at "&Arquivo", from any control of a screen whose
// access keys take the menu's letters.
TEST_F(FrameKeys, F10OpensTheMenu)
{
    shell::MDIForm1* frame = shell::MDIForm1::load(store.ctx);
    core::Screen* list = showInFrame("frmQDX");
    ASSERT_TRUE(list);
    testing_support::showActive(frame);
    auto* menu = frame->findChild<QMenu*>("zMenuArquivo");
    ASSERT_TRUE(menu);
    testing_support::find<QAbstractButton>(list, "cmdAlterar")->setFocus();
    QTest::keyClick(frame->windowHandle(), Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    menu->close();
    testing_support::settle();
}

// The diskette question shown over the list takes a letter of its own:
// Alt+O answers "Não", and Alt+N is still the list's "&Novo".
TEST_F(FrameKeys, TheQuestionOverTheListHasItsOwnLetters)
{
    shell::MDIForm1* frame = shell::MDIForm1::load(store.ctx);
    core::Screen* list = showInFrame("frmQDX");
    ASSERT_TRUE(list);
    testing_support::showActive(frame);
    QWidget* question = testing_support::find<QWidget>(list, "frmdict");
    question->show();
    QSignalSpy nao(testing_support::find<QAbstractButton>(list, "bdisctN"), &QAbstractButton::pressed);
    QSignalSpy novo(testing_support::find<QAbstractButton>(list, "cmdIncluir"), &QAbstractButton::pressed);
    QTest::keyClick(frame->windowHandle(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return nao.count() == 1; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !question->isVisible(); }));
    EXPECT_EQ(novo.count(), 0);
    question->show();
    QTest::keyClick(frame->windowHandle(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return novo.count() == 1; }));
    EXPECT_EQ(nao.count(), 1);
}

}  // namespace
