/*
 * Turns a control's box in twips into a pixel rectangle on its form, and works out where a balloon
 * window, its contents and its outline go. Nothing here keeps state. layoutBalloon measures
 * through the platform and chooses the side and direction; balloonShape repeats the same 15- and
 * 20-pixel offsets, so it needs the size, flags and X of that layout. balloonRegion then joins
 * body and pointer, and regionFrame cuts a region down to its edge.
 */
#include "core/balloon_geometry.h"

#include "core/balloon_platform.h"

#include <QList>

#include <algorithm>
#include "platform/number_text.h"

#include <cmath>

namespace core {

int roundHalfEven(double value)
{
    return static_cast<int>(platform::roundHalfEven(value));
}

TipRect CalcTipRect(const TwipsBox& control, const QList<TwipsBox>& containers, double twipsPerPixelX,
                    double twipsPerPixelY)
{
    const int tx = roundHalfEven(twipsPerPixelX);
    const int ty = roundHalfEven(twipsPerPixelY);
    // 20 twips per level for the container's edge.
    int L = roundHalfEven(control.Left + 20);
    int T = roundHalfEven(control.Top);
    for (const TwipsBox& c : containers) {
        L = roundHalfEven(c.Left + L + 20);
        T = roundHalfEven(c.Top + T);
    }
    TipRect r;
    // At 15 twips per pixel, Left 100 in a container at Left 200 makes L 120, then 340, so left is
    // 23 (from 22.67).
    r.left = roundHalfEven(double(L) / tx);
    // The width is added to the rounded left before rounding, so a half pixel can go either way:
    // 37.5 ends at 60 both from left 22 and from left 23.
    r.right = roundHalfEven(control.Width / tx + r.left);
    r.top = roundHalfEven(double(T) / ty);
    r.bottom = roundHalfEven(control.Height / ty + r.top);
    return r;
}

int iconPictureFor(int BalloonIcon)
{
    switch (BalloonIcon) {
    case 2:
        return 0;
    case 3:
        return 2;
    case 4:
        return 1;
    default:
        return -1;
    }
}

BalloonLayout layoutBalloon(const BalloonPlatform& platform, const QString& BalloonTitle, const QString& BalloonTip,
                            int X, int Y, int BalloonIcon)
{
    BalloonLayout b;
    QPoint iconPos(8, 8), titlePos(32, 8), textPos(8, 32);
    const QSize titleSize = platform.textSize(BalloonTitle, true, 0);
    QSize textSize = platform.textSize(BalloonTip, false, 0);

    const int sw = platform.screenWidth();
    const double half = sw / 2.0;
    if (textSize.width() + 20 > half) {
        // Wider than half the screen: wrap at that width and grow downwards.
        b.wordWrap = true;
        // On a screen 1024 wide a text of 492 still fits on one line; a wider one is wrapped at
        // 492, and the window keeps that full width even if the wrapped lines are shorter.
        const int wrapWidth = roundHalfEven(half - 20);
        textSize = QSize(wrapWidth, platform.textSize(BalloonTip, false, wrapWidth).height());
    }

    // The larger of title + 40 and text + 20: title 100 and text 130 give 150.
    const int W = titleSize.width() + 20 > textSize.width() ? titleSize.width() + 40 : textSize.width() + 20;
    int H = textSize.height() + 45;

    b.iconPicture = iconPictureFor(BalloonIcon);
    if (b.iconPicture < 0)
        titlePos.setX(8);

    H += 20;  // room for the pointer

    int top;
    if (Y - H > 0) {
        b.BalloonAbove = true;
        top = Y - H;
    } else {
        b.BalloonAbove = false;
        // The body now starts 20 pixels down, under the pointer, so the contents move down by the
        // same 20.
        iconPos.setY(28);
        titlePos.setY(28);
        textPos.setY(52);
        top = Y;
    }

    int left;
    if (sw > X + W) {
        b.BalloonRight = true;
        // The apex stands 15 pixels inside the window, so this puts it on X. Nearer the screen's
        // edge the window stops at 0 and balloonShape shifts the apex instead.
        left = X > 15 ? X - 15 : 0;
    } else {
        b.BalloonRight = false;
        // Mirrored: with a screen of 1024, X 900 and W 200, left is 715 and the apex, at 185 in
        // the window, falls on 900.
        left = sw - 15 > X ? X - W + 15 : sw - W;
    }

    b.window = QRect(left, top, W, H);
    b.icon = QRect(iconPos, QSize(16, 16));
    b.title = QRect(titlePos, titleSize);
    b.text = QRect(textPos, textSize);
    return b;
}

BalloonShape balloonShape(int width, int height, bool BalloonAbove, bool BalloonRight, int X, int screenWidth)
{
    BalloonShape s;
    const int top = BalloonAbove ? 0 : 20;
    const int bottom = BalloonAbove ? height - 20 : height;
    s.body = QRect(0, top, width, bottom - top);

    int x0, x1, x2;
    if (BalloonRight) {
        x0 = 15;
        x2 = 34;
        // Near the screen's left edge the apex goes to the window's edge:
        // the point read as HIMETRIC is at most 0.53 pixels.
        x1 = X < 15 ? roundHalfEven(X * 96.0 / 2540.0) : 15;
    } else {
        x0 = width - 15;
        x2 = width - 34;
        x1 = X > screenWidth - 15 ? width : x0;
    }
    int y0, y1;
    if (BalloonAbove) {
        // The base lies within the body, so the two unite without a gap: for height 100 it is at
        // 79 and the apex at 98.
        y0 = bottom - 1;
        y1 = y0 + 19;
    } else {
        y0 = top + 1;
        y1 = y0 - 19;
    }
    s.pointer = QPolygon({QPoint(x0, y0), QPoint(x1, y1), QPoint(x2, y0)});
    return s;
}

QRegion roundRectRegion(const QRect& r, int ellipseWidth, int ellipseHeight)
{
    const double rx = ellipseWidth / 2.0;
    const double ry = ellipseHeight / 2.0;
    QList<QRect> rows;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // Measured at the row's middle: with a 15 by 15 ellipse the first row is 7 from the
        // ellipse's centre, an inset of 4.8, rounded to 5.
        const double yc = y + 0.5;
        double dy = 0;
        if (yc < r.top() + ry)
            dy = r.top() + ry - yc;
        else if (yc > r.top() + r.height() - ry)
            dy = yc - (r.top() + r.height() - ry);
        int inset = 0;
        if (dy > 0 && ry > 0) {
            const double t = std::min(1.0, dy / ry);
            inset = roundHalfEven(rx - rx * std::sqrt(1 - t * t));
        }
        const QRect row(r.left() + inset, y, r.width() - 2 * inset, 1);
        if (row.isEmpty())
            continue;
        // Rows of the same span make one band.
        if (!rows.isEmpty() && rows.last().left() == row.left() && rows.last().right() == row.right()
            && rows.last().bottom() + 1 == y)
            rows.last().setBottom(y);
        else
            rows.append(row);
    }
    QRegion region;
    // setRects needs rectangles sorted from the top and not overlapping; the scan from top to
    // bottom gives them so.
    region.setRects(rows.constData(), int(rows.size()));
    return region;
}

QRegion balloonRegion(const BalloonShape& shape)
{
    return roundRectRegion(shape.body, 15, 15).united(QRegion(shape.pointer, Qt::WindingFill));
}

QRegion regionFrame(const QRegion& region)
{
    // A pixel is inner when its left, right, upper and lower neighbours all belong to the region;
    // diagonal ones don't count. A 3 by 3 square loses only its middle.
    const QRegion inner = region.intersected(region.translated(1, 0))
                              .intersected(region.translated(-1, 0))
                              .intersected(region.translated(0, 1))
                              .intersected(region.translated(0, -1));
    return region.subtracted(inner);
}

}  // namespace core
