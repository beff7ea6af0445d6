#include "platform/leave_check.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A rule that sends the focus on does so only as the user goes forward:
// Shift+Tab and a click take the focus where the user sent it.
TEST(LeaveChecks, ARuleSendsTheFocusOnOnlyGoingForward)
{
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    QLineEdit* boxes[4];
    for (QLineEdit*& b : boxes)
        layout->addWidget(b = new QLineEdit);
    QLineEdit *a = boxes[0], *b = boxes[1], *c = boxes[2], *d = boxes[3];
    platform::LeaveChecks fields(&screen);
    int leftB = 0;
    fields.onLeave(b, [&] {
        ++leftB;
        d->setFocus();
    });
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    const struct {
        const char* how;
        std::function<void()> leave;
        QLineEdit* lands;
    } cases[] = {
        {"Tab", [&] { QTest::keyClick(b, Qt::Key_Tab); }, d},
        {"Shift+Tab", [&] { QTest::keyClick(b, Qt::Key_Backtab, Qt::ShiftModifier); }, a},
        {"a click", [&] { QTest::mouseClick(c, Qt::LeftButton); }, c},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Tab);
        ASSERT_TRUE(b->hasFocus());
        const int before = leftB;
        k.leave();
        EXPECT_EQ(leftB, before + 1);  // the field's rule still runs
        EXPECT_TRUE(k.lands->hasFocus()) << QApplication::focusWidget();
    }
}

}  // namespace

namespace {

// An Alt+letter whose button is disabled types nothing into the box; one
// whose button is enabled presses it.
TEST(LeaveChecks, AnAltLetterIsNeverTypedIntoABox)
{
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* box = new QLineEdit;
    auto* ok = new QPushButton(QStringLiteral("&Ok"));
    layout->addWidget(box);
    layout->addWidget(ok);
    platform::LeaveChecks fields(&screen);
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    box->setFocus();
    QTest::keyClicks(box, "Caldeira");
    ok->setEnabled(false);
    QTest::keyClick(screen.windowHandle(), Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(screen.windowHandle(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(box->text(), "Caldeira");
    EXPECT_EQ(pressed, 0);
    ok->setEnabled(true);
    QTest::keyClick(screen.windowHandle(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed == 1; }));  // a pressed access key clicks a moment later
    EXPECT_EQ(box->text(), "Caldeira");
}

}  // namespace

namespace {

// Tab enters an option group at its checked option; the arrows move the
// check with the focus, round the group; Tab leaves it.
TEST(LeaveChecks, OptionGroupsTakeTabAtTheCheckedOptionAndTheArrowsMoveTheCheck)
{
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* before = new QLineEdit;
    auto* group = new QGroupBox;
    auto* inGroup = new QVBoxLayout(group);
    QRadioButton* options[3];
    for (QRadioButton*& o : options)
        inGroup->addWidget(o = new QRadioButton(QStringLiteral("Opção")));
    auto* after = new QLineEdit;
    layout->addWidget(before);
    layout->addWidget(group);
    layout->addWidget(after);
    platform::LeaveChecks fields(&screen);
    int clicks = 0;
    for (QRadioButton* o : options)
        QObject::connect(o, &QRadioButton::clicked, [&] { ++clicks; });
    options[1]->setChecked(true);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(options[1]->hasFocus());
    QTest::keyClick(options[1], Qt::Key_Down);
    EXPECT_TRUE(options[2]->hasFocus());
    EXPECT_TRUE(options[2]->isChecked());
    QTest::keyClick(options[2], Qt::Key_Down);
    EXPECT_TRUE(options[0]->hasFocus() && options[0]->isChecked());
    QTest::keyClick(options[0], Qt::Key_Up);
    EXPECT_TRUE(options[2]->hasFocus() && options[2]->isChecked());
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(options[2], Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(options[2]->hasFocus());
}

}  // namespace

namespace {

// A list's options each send the focus to its Incluir when chosen: walked
// by the arrows, the focus stays on the options, so every one is reached,
// and Tab goes on to Incluir.
TEST(LeaveChecks, TheArrowsWalkEveryOptionOfAGroupWhoseChoiceFocusesACommand)
{
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* group = new QGroupBox;
    auto* inGroup = new QVBoxLayout(group);
    QRadioButton* options[4];
    for (QRadioButton*& o : options)
        inGroup->addWidget(o = new QRadioButton(QStringLiteral("Opção")));
    auto* include = new QPushButton(QStringLiteral("&Incluir"));
    auto* change = new QPushButton(QStringLiteral("&Alterar"));
    layout->addWidget(group);
    layout->addWidget(include);
    layout->addWidget(change);
    platform::LeaveChecks fields(&screen);
    for (QRadioButton* o : options)
        QObject::connect(o, &QRadioButton::clicked, include, [include] { include->setFocus(); });
    options[0]->setChecked(true);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    options[0]->setFocus();
    for (int i = 1; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_TRUE(options[i]->isChecked()) << i;
        EXPECT_TRUE(options[i]->hasFocus()) << i;
    }
    QTest::keyClick(options[3], Qt::Key_Tab);
    EXPECT_TRUE(include->hasFocus());
    // A click still sends the focus where the option's choice sends it.
    QTest::mouseClick(options[1], Qt::LeftButton);
    EXPECT_TRUE(options[1]->isChecked());
    EXPECT_TRUE(include->hasFocus());
}

}  // namespace
