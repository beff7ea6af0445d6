#pragma once

#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QString>

namespace core {

class BalloonPlatform;

// To the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(double value);

// A tip's rectangle in pixels: left and top inside, right and bottom outside.
struct TipRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(QPoint p) const { return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom; }
    TipRect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const TipRect&, const TipRect&) = default;
};

// A control's place on its container, in twips.
struct TwipsBox {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// The rectangle of a control relative to the host form. containers: the
// boxes of the control's containers below the form, nearest first.
TipRect CalcTipRect(const TwipsBox& control, const QList<TwipsBox>& containers, double twipsPerPixelX,
                    double twipsPerPixelY);

// Where the balloon window goes and where its contents sit, in pixels.
struct BalloonLayout {
    QRect window;               // on the screen
    bool BalloonAbove = true;   // pointer at the bottom edge
    bool BalloonRight = true;   // pointer near the left edge
    int iconPicture = -1;       // index of the picture shown, -1: no icon
    QRect icon;                 // in the window
    QRect title;
    QRect text;
    bool wordWrap = false;
};

// The picture for an icon style: 0 information, 1 error, 2 warning, -1 none.
int iconPictureFor(int BalloonIcon);

BalloonLayout layoutBalloon(const BalloonPlatform& platform, const QString& BalloonTitle, const QString& BalloonTip,
                            int X, int Y, int BalloonIcon);

// The balloon's outline in window pixels: the body (right and bottom
// outside) and the pointer's three points, apex in the middle.
struct BalloonShape {
    QRect body;
    QPolygon pointer;
};

BalloonShape balloonShape(int width, int height, bool BalloonAbove, bool BalloonRight, int X, int screenWidth);

// A rectangle with corners rounded by an ellipse of the given size.
QRegion roundRectRegion(const QRect& r, int ellipseWidth, int ellipseHeight);

// The body united with the pointer.
QRegion balloonRegion(const BalloonShape& shape);

// The pixels of a region that touch its outside: its 1-pixel frame.
QRegion regionFrame(const QRegion& region);

}  // namespace core
