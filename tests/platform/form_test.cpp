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
