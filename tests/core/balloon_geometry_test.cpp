/*
 * Checks the arithmetic behind a balloon tip, from the hover rectangle of a control to the outline
 * of the window. Twips are rounded into a pixel rectangle for hit tests; a layout is computed from
 * title, text, point and icon on a scripted screen; the shape and its region follow from the
 * layout's size and its two placement flags. The tests take these steps one by one, and one of
 * them chains layout and shape to see where the pointer's tip lands. Expected numbers rest on the
 * scripted screen's fixed character sizes and its width of 1024 pixels.
 */
#include "core/balloon_geometry.h"

#include "scripted_screen.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::ScriptedScreen;

namespace {

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; rounding halves away from
// zero would fail at 2.5, 0.5 and -2.5.
TEST(BalloonGeometry, RoundsHalvesToTheEvenNeighbour)
{
    const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {-3.5, -4},
                                            {1.4999, 1}, {1.5001, 2}, {-0.04, 0}, {7.0, 7}};
    for (auto [v, expected] : cases)
        EXPECT_EQ(roundHalfEven(v), expected) << v;
}

// The control's own level counts along with its containers, and the 20 twips go to the left side
// only. Inside the frame, (150 + 300 + 2 * 20) / 15 = 32.67 gives left 33, while top is (150 +
// 450) / 15 = 40.
TEST(BalloonGeometry, TipRectangleAddsTwentyTwipsPerLevelAndRounds)
{
    struct Case {
        const char* what;
        TwipsBox control;
        QList<TwipsBox> containers;
        double twips;
        TipRect expected;
    };
    // Position and size are rounded apart and then added. In "halves down to even", left is 30 /
    // 12 = 2.5, so 2, and the width 30 / 12 is also 2, so right is 4; rounding the right edge in
    // one go, 60 / 12, would give 5.
    const Case cases[] = {
        {"at 0 on the form", {0, 0, 1500, 300}, {}, 15, {1, 0, 101, 20}},
        {"inside a frame", {150, 150, 750, 300}, {{300, 450, 3000, 3000}}, 15, {33, 40, 83, 60}},
        {"two empty levels", {0, 0, 150, 150}, {{0, 0, 1, 1}, {0, 0, 1, 1}}, 15, {4, 0, 14, 10}},
        // At 12 twips a pixel the divisions land on halves.
        {"halves down to even", {10, 6, 30, 18}, {}, 12, {2, 0, 4, 2}},
        {"halves up to even", {22, 18, 18, 30}, {}, 12, {4, 2, 6, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcTipRect(c.control, c.containers, c.twips, c.twips), c.expected) << c.what;
}

TEST(BalloonGeometry, TipRectangleHoldsLeftAndTopButNotRightAndBottom)
{
    const TipRect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_TRUE(r.contains({29, 39}));
    EXPECT_FALSE(r.contains({30, 25}));
    EXPECT_FALSE(r.contains({15, 40}));
    EXPECT_FALSE(r.contains({9, 25}));
    EXPECT_EQ(r.offset(100, 5), (TipRect{110, 25, 130, 45}));
    // Refresh leaves such a rectangle in the entry of a control that is gone, so it must not hold
    // even the origin.
    EXPECT_FALSE(TipRect().contains({0, 0}));
}

// Title of 5 bold characters (35 px), text of 11 (66 by 13): 86 by 78.
const QString kTitle = QStringLiteral("Ajuda");
// The width is the larger of text + 20 and title + 40: here 66 + 20 = 86 against 35 + 40 = 75. The
// height is 65 plus 13 for each line of text.
const QString kText = QStringLiteral("Texto curto");

// The window normally starts 15 px left of X and ends at Y. At 78 high it needs Y of at least 79
// to stay above. To the right, X 937 ends at 937 - 15 + 86 = 1008 and fits; X 938 does not, so the
// window starts at 938 + 15 - 86 = 867 instead.
TEST(BalloonGeometry, LayoutPlacesTheBalloonAroundThePoint)
{
    struct Case {
        const char* what;
        QString title, text;
        int X, Y, icon;
        QRect window;
        bool above, right;
        QPoint titlePos;
        QRect text_;
        bool wrap;
    };
    // At 6 px a character this is 600 px, more than the 492 that half the screen leaves after the
    // margins (512 - 20), so it takes two lines, 26 px. 82 characters are exactly 492 and stay on
    // one.
    const QString longText(100, 'x');
    const Case cases[] = {
        {"above, to the right", kTitle, kText, 500, 400, 2, {485, 322, 86, 78}, true, true, {32, 8}, {8, 32, 66, 13}, false},
        {"title wider than the text", QStringLiteral("Declaração de fontes"), kText, 500, 400, 2,
         {485, 322, 180, 78}, true, true, {32, 8}, {8, 32, 66, 13}, false},
        {"wraps at half the screen", kTitle, longText, 100, 400, 2, {85, 309, 512, 91}, true, true, {32, 8},
         {8, 32, 492, 26}, true},
        {"just fits without wrapping", kTitle, QString(82, 'x'), 100, 400, 2, {85, 322, 512, 78}, true, true,
         {32, 8}, {8, 32, 492, 13}, false},
        {"wrapped under a wider title", QString(80, 'T'), longText, 100, 400, 2, {85, 309, 600, 91}, true, true,
         {32, 8}, {8, 32, 492, 26}, true},
        {"no room above: below, contents lower", kTitle, kText, 500, 78, 2, {485, 78, 86, 78}, false, true,
         {32, 28}, {8, 52, 66, 13}, false},
        {"room above by one pixel", kTitle, kText, 500, 79, 2, {485, 1, 86, 78}, true, true, {32, 8},
         {8, 32, 66, 13}, false},
        {"left edge at x 15", kTitle, kText, 15, 400, 2, {0, 322, 86, 78}, true, true, {32, 8}, {8, 32, 66, 13}, false},
        {"left edge past x 15", kTitle, kText, 16, 400, 2, {1, 322, 86, 78}, true, true, {32, 8}, {8, 32, 66, 13}, false},
        {"just fits to the right", kTitle, kText, 937, 400, 2, {922, 322, 86, 78}, true, true, {32, 8},
         {8, 32, 66, 13}, false},
        {"does not fit to the right", kTitle, kText, 938, 400, 2, {867, 322, 86, 78}, true, false, {32, 8},
         {8, 32, 66, 13}, false},
        {"right edge, 15 px away", kTitle, kText, 1009, 400, 2, {938, 322, 86, 78}, true, false, {32, 8},
         {8, 32, 66, 13}, false},
        {"near the right edge", kTitle, kText, 1000, 400, 2, {929, 322, 86, 78}, true, false, {32, 8},
         {8, 32, 66, 13}, false},
        {"no icon: title at 8", kTitle, kText, 500, 400, 0, {485, 322, 86, 78}, true, true, {8, 8}, {8, 32, 66, 13}, false},
    };
    ScriptedScreen screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BalloonLayout b = layoutBalloon(screen, c.title, c.text, c.X, c.Y, c.icon);
        EXPECT_EQ(b.window, c.window);
        EXPECT_EQ(b.BalloonAbove, c.above);
        EXPECT_EQ(b.BalloonRight, c.right);
        // Only the corner is compared; the table holds no size for the title.
        EXPECT_EQ(b.title.topLeft(), c.titlePos);
        EXPECT_EQ(b.text, c.text_);
        EXPECT_EQ(b.wordWrap, c.wrap);
        // The icon's rectangle is filled in even for style 0, where no picture is drawn and the
        // title moves to x 8. Below the point it drops by 20 px with the other contents.
        EXPECT_EQ(b.icon, QRect(8, c.above ? 8 : 28, 16, 16));
    }
}

TEST(BalloonGeometry, IconStylesPickTheirPictures)
{
    // Styles 3 and 4 map crosswise, to pictures 2 and 1. Any other style tried here, negative ones
    // included, gives -1, no picture.
    const std::pair<int, int> cases[] = {{2, 0}, {3, 2}, {4, 1}, {0, -1}, {1, -1}, {5, -1}, {-2, -1}};
    for (auto [style, picture] : cases)
        EXPECT_EQ(iconPictureFor(style), picture) << style;
}

// The body leaves 20 of the 78 rows to the pointer, below it or above it. The base corners keep
// their places on each side, x 15 and 34 or mirrored 71 and 52; near a screen edge only the apex,
// the second point, moves.
TEST(BalloonGeometry, ShapePutsThePointerOnTheSideThePlacementChose)
{
    struct Case {
        const char* what;
        bool above, right;
        int X;
        QRect body;
        QPolygon pointer;
    };
    const Case cases[] = {
        {"above, right", true, true, 500, {0, 0, 86, 58}, QPolygon({{15, 57}, {15, 76}, {34, 57}})},
        {"below, right", false, true, 500, {0, 20, 86, 58}, QPolygon({{15, 21}, {15, 2}, {34, 21}})},
        {"above, left", true, false, 1000, {0, 0, 86, 58}, QPolygon({{71, 57}, {71, 76}, {52, 57}})},
        {"left, at the right screen edge", true, false, 1010, {0, 0, 86, 58}, QPolygon({{71, 57}, {86, 76}, {52, 57}})},
        {"right, at the left screen edge", true, true, 14, {0, 0, 86, 58}, QPolygon({{15, 57}, {1, 76}, {34, 57}})},
        {"right, nearer the left edge", true, true, 10, {0, 0, 86, 58}, QPolygon({{15, 57}, {0, 76}, {34, 57}})},
        {"right, off the screen", false, true, -1, {0, 20, 86, 58}, QPolygon({{15, 21}, {0, 2}, {34, 21}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BalloonShape s = balloonShape(86, 78, c.above, c.right, c.X, 1024);
        EXPECT_EQ(s.body, c.body);
        EXPECT_EQ(s.pointer, c.pointer);
    }
}

TEST(BalloonGeometry, ApexTouchesThePointTwoPixelsOff)
{
    struct Case {
        QPoint point;
        QPoint apex;
    };
    // For (500, 400) the window starts at (485, 322) and the apex is (15, 76) within it, so it
    // lands on (500, 398). At X 1015 the window is held at 1024 - 86 = 938 and the apex at 86,
    // which gives 1024, not 1015.
    const Case cases[] = {
        {{500, 400}, {500, 398}},  // above
        {{500, 50}, {500, 52}},    // below
        {{1000, 400}, {1000, 398}},  // to the left
        {{20, 400}, {20, 398}},
        {{1015, 400}, {1024, 398}},  // flush right: apex on the window's edge
    };
    ScriptedScreen screen;
    for (const Case& c : cases) {
        const BalloonLayout b = layoutBalloon(screen, kTitle, kText, c.point.x(), c.point.y(), 2);
        // The shape must get the layout's own flags and the same X; otherwise the pointer would be
        // drawn for another placement.
        const BalloonShape s = balloonShape(b.window.width(), b.window.height(), b.BalloonAbove, b.BalloonRight,
                                            c.point.x(), screen.width);
        EXPECT_EQ(s.pointer.point(1) + b.window.topLeft(), c.apex) << c.point.x() << "," << c.point.y();
    }
}

TEST(BalloonGeometry, RegionIsTheRoundedBodyWithThePointerAndItsFrameIsOnePixel)
{
    const QRegion region = balloonRegion(balloonShape(86, 78, true, true, 500, 1024));
    EXPECT_TRUE(region.contains(QPoint(43, 29)));
    EXPECT_TRUE(region.contains(QPoint(43, 0)));
    EXPECT_TRUE(region.contains(QPoint(0, 29)));
    EXPECT_TRUE(region.contains(QPoint(85, 29)));
    // The body covers columns 0 to 85, so 86 is the first one outside.
    EXPECT_FALSE(region.contains(QPoint(86, 29)));
    // Rounded corners.
    for (QPoint corner : {QPoint(0, 0), QPoint(85, 0), QPoint(0, 57), QPoint(85, 57)})
        EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
    // The pointer hangs below the body, on its left.
    EXPECT_TRUE(region.contains(QPoint(17, 65)));
    // Level with the point just tested but right of the pointer, which narrows towards its apex.
    EXPECT_FALSE(region.contains(QPoint(40, 65)));
    EXPECT_FALSE(region.contains(QPoint(43, 58)));

    const QRegion frame = regionFrame(region);
    EXPECT_TRUE(frame.contains(QPoint(43, 0)));
    EXPECT_FALSE(frame.contains(QPoint(43, 1)));
    EXPECT_TRUE(frame.contains(QPoint(0, 29)));
    EXPECT_FALSE(frame.contains(QPoint(1, 29)));
    EXPECT_FALSE(frame.contains(QPoint(43, 29)));
    EXPECT_TRUE(frame.contains(QPoint(43, 57)));  // the body's bottom, beside the pointer
    // Taking the frame away and putting it back restores the region only if no frame pixel lies
    // outside it.
    EXPECT_TRUE(region.subtracted(frame).united(frame) == region);
}

}  // namespace
