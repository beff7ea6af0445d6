#include "platform/form.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A caption too long for its place is widened; inside a hidden part (a
// panel, or a panel within one) it is widened when that part shows, also
// when the part shows again later with a new text.
TEST(FitCaptions, HiddenPartsAreFittedAsTheyShow)
{
    QWidget screen;
    screen.resize(600, 300);
    auto* outer = new QFrame(&screen);
    outer->setGeometry(0, 0, 600, 300);
    auto* inner = new QFrame(outer);
    inner->setGeometry(0, 100, 600, 100);
    const QString text = QStringLiteral("Uma legenda longa demais para o seu lugar");
    auto* seen = new QLabel(text, &screen);
    auto* inOuter = new QLabel(text, outer);
    auto* inInner = new QLabel(text, inner);
    for (QLabel* l : {seen, inOuter, inInner})
        l->setGeometry(10, 10, 40, 20);
    inner->hide();
    outer->hide();
    const auto fits = [](QLabel* l) { return l->width() >= l->fontMetrics().horizontalAdvance(l->text()); };

    platform::form::fitCaptions(&screen);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_TRUE(fits(seen));

    outer->show();
    EXPECT_TRUE(fits(inOuter));
    inner->show();
    EXPECT_TRUE(fits(inInner));

    inner->hide();
    inInner->setText(text + QStringLiteral(" e ainda mais longa"));
    platform::form::fitCaptions(&screen);
    inner->show();
    EXPECT_TRUE(fits(inInner));
}

}  // namespace

// A filled or left box shows the start of a long text; typing still goes
// where it went before: at the end after a fill, over the whole text when
// the box is reached by Tab.
TEST(TextBoxes, ShowTheStartOfALongTextAndTypingGoesWhereItWent)
{
    QWidget screen;
    auto* box = platform::form::textBox(&screen, "txtLongo", 150, 150, 1500, 315);
    auto* next = platform::form::textBox(&screen, "txtOutro", 150, 600, 1500, 315);
    screen.resize(200, 100);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    next->setFocus();
    const QString longText = QStringLiteral("Compostos orgânicos voláteis e outras emissões");
    // Where the box starts drawing its text, after it painted.
    const auto start = [&] {
        box->grab();
        const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return box->fontMetrics().horizontalAdvance(box->text().left(box->cursorPosition())) -
               (caret.center().x() - box->contentsRect().left());
    };

    box->setText(longText);
    EXPECT_LE(start(), 1);
    box->setFocus();
    QTest::keyClicks(box, "X");
    EXPECT_EQ(box->text(), longText + "X");
    EXPECT_GT(start(), 100);  // the caret at the end shows the end while typing

    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_TRUE(next->hasFocus());
    EXPECT_LE(start(), 1);
    QTest::keyClick(next, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), longText + "X");
    QTest::keyClicks(box, "Novo");
    EXPECT_EQ(box->text(), "Novo");

    // Keys sent to a box out of focus, and the same text set again.
    next->setFocus();
    box->setText(longText);
    QTest::keyClicks(box, "YZ");
    EXPECT_EQ(box->text(), longText + "YZ");
    box->setText(box->text());
    EXPECT_LE(start(), 1);
    QTest::keyClicks(box, "!");
    EXPECT_EQ(box->text(), longText + "YZ!");
}
