/*
 * Drives the real balloon window through its static entry point and checks its placement, contents
 * and closing. A single instance serves successive calls, so several tests show it twice to prove
 * that the second layout replaces the first. The scripted screen fixes the font and width, which
 * is what makes exact pixel positions possible. Since the instance outlives the call that shows
 * it, each test ends by unloading it.
 */
#include "core/frmBalloon.h"

#include "core/balloon_geometry.h"
#include "scripted_screen.h"
#include "support/widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

using core::frmBalloon;
using testing_support::ScriptedScreen;

namespace {

// The window itself, with the scripted screen's font and width.
class BalloonWindow : public ::testing::Test {
protected:
    // Runs while the scripted screen still exists, as fixture members are destroyed only after
    // TearDown. Without the unload, the next test would start with this one's balloon.
    void TearDown() override
    {
        frmBalloon::unload();
        testing_support::settle();
    }

    frmBalloon* show(int X, int Y, int icon = 2, qint16 closeTimer = 0, const QString& text = "Texto curto")
    {
        frmBalloon::Mostrar_Balao(QStringLiteral("Ajuda"), text, X, Y, icon, closeTimer, screen);
        return frmBalloon::instance();
    }

    template <class W>
    W* part(const char* name)
    {
        return testing_support::find<W>(frmBalloon::instance(), QString::fromLatin1(name));
    }

    ScriptedScreen screen;
};

TEST_F(BalloonWindow, ShowsOneBalloonWithoutTakingTheActivation)
{
    QWidget host;
    host.resize(300, 200);
    testing_support::showActive(&host);

    frmBalloon* w = show(500, 400);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    // The left edge is 15 left of X, 500 - 15 = 485, and the bottom edge rests on Y, 322 + 78 =
    // 400, so the balloon stands above the point.
    EXPECT_EQ(w->geometry(), QRect(485, 322, 86, 78));
    EXPECT_EQ(w->mask(), core::balloonRegion(core::balloonShape(86, 78, true, true, 500, 1024)));
    EXPECT_EQ(w->palette().color(QPalette::Window), QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase));
    EXPECT_EQ(part<QLabel>("lblTitle")->text(), "Ajuda");
    EXPECT_EQ(part<QLabel>("lblText")->text(), "Texto curto");
    EXPECT_EQ(part<QLabel>("lblTitle")->font().bold(), true);
    // Pending events run first, so that an activation arriving late would still be caught.
    testing_support::settle();
    EXPECT_EQ(QApplication::activeWindow(), &host);

    // Black outline on the tooltip colour.
    const QImage image = w->grab().toImage();
    EXPECT_EQ(image.pixelColor(43, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(43, 57), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(60, 20), w->palette().color(QPalette::Window));

    // A second balloon lays out the same window.
    EXPECT_EQ(show(600, 50), w);
    // Above Y = 50 a height of 78 would start at -28, off the screen. The balloon goes below
    // instead, with its top at Y.
    EXPECT_EQ(w->geometry(), QRect(585, 50, 86, 78));
    EXPECT_FALSE(w->BalloonAbove());
}

// The first call moves everything away from the design: below the point the title sits 20 lower,
// and without an icon it starts at 8 instead of 32. The second call must undo both, along with the
// word wrap and the hidden icon.
TEST_F(BalloonWindow, ContentsGoBackToTheirDesignPlaces)
{
    show(500, 50, 0, 0, QString(100, 'x'));  // below, no icon, wrapped
    EXPECT_EQ(part<QLabel>("lblTitle")->pos(), QPoint(8, 28));
    EXPECT_EQ(part<QLabel>("lblText")->pos(), QPoint(8, 52));
    EXPECT_TRUE(part<QLabel>("lblText")->wordWrap());
    EXPECT_TRUE(part<QLabel>("imgDisplayIcon")->isHidden());

    show(500, 400, 2);
    EXPECT_EQ(part<QLabel>("lblTitle")->pos(), QPoint(32, 8));
    EXPECT_EQ(part<QLabel>("lblText")->geometry(), QRect(8, 32, 66, 13));
    EXPECT_FALSE(part<QLabel>("lblText")->wordWrap());
    EXPECT_FALSE(part<QLabel>("imgDisplayIcon")->isHidden());
    EXPECT_EQ(part<QLabel>("imgDisplayIcon")->geometry(), QRect(8, 8, 16, 16));
    EXPECT_EQ(part<QLabel>("imgDisplayIcon")->pixmap().size(), QSize(16, 16));
}

TEST_F(BalloonWindow, IconStylesShowTheirOwnPictures)
{
    QList<QImage> pictures;
    for (int style : {2, 3, 4}) {
        show(500, 400, style);
        pictures << part<QLabel>("imgDisplayIcon")->pixmap().toImage();
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_NE(pictures[0], pictures[2]);
}

TEST_F(BalloonWindow, ClickAnywhereOnItClosesIt)
{
    // The empty name stands for the window itself. Its point, x = 80, lies right of the text
    // label, which ends before x = 74, so no child takes the click.
    const std::pair<const char*, QPoint> targets[] = {
        {"imgDisplayIcon", {4, 4}}, {"lblTitle", {4, 4}}, {"lblText", {4, 4}}, {"", {80, 50}}};
    for (auto [name, at] : targets) {
        // Shown anew for each target, because the previous click has destroyed the window.
        frmBalloon* w = show(500, 400);
        QWidget* target = *name ? w->findChild<QWidget*>(name) : w;
        ASSERT_TRUE(target) << name;
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        testing_support::settle();
        EXPECT_EQ(frmBalloon::instance(), nullptr) << name;
    }
}

TEST_F(BalloonWindow, CloseTimeClosesItByItself)
{
    show(500, 400, 2, 0);
    EXPECT_FALSE(part<QTimer>("timAutoClose")->isActive());
    // QPointer turns null when the window is deleted, so the wait below proves that it is
    // destroyed and not merely hidden.
    QPointer<frmBalloon> w = show(500, 400, 2, 20);
    EXPECT_TRUE(part<QTimer>("timAutoClose")->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 2000));
    EXPECT_EQ(frmBalloon::instance(), nullptr);
}

}  // namespace
