#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace core {

// What the balloon tips ask of the window system, so that their logic also
// runs against a scripted screen.
class BalloonPlatform {
public:
    virtual ~BalloonPlatform() = default;

    virtual QPoint cursorPos() const = 0;
    // Whether the host's window is the one the user is working in.
    virtual bool isForeground(const QWidget* host) const = 0;
    // The host's window rectangle in screen pixels, decoration included.
    virtual QRect windowRect(const QWidget* host) const = 0;
    // Pixels from the top of windowRect() to the top of the host's client area.
    virtual int titleBarHeight(const QWidget* host) const = 0;
    // Whether the host has a menu bar outside its client area.
    virtual bool hasMenuBar(const QWidget* host) const = 0;
    virtual int screenWidth() const = 0;
    virtual int twipsPerPixel() const = 0;
    // The size of a text in the balloon's font, on one line (wrapWidth 0) or
    // wrapped at wrapWidth pixels.
    virtual QSize textSize(const QString& text, bool bold, int wrapWidth) const = 0;
};

// The balloon's font: Tahoma 8.25 pt, or the sans-serif face the system
// puts in its place.
QFont balloonFont(bool bold);

// The window system itself.
class QtBalloonPlatform : public BalloonPlatform {
public:
    static const QtBalloonPlatform& instance();

    QPoint cursorPos() const override;
    bool isForeground(const QWidget* host) const override;
    QRect windowRect(const QWidget* host) const override;
    int titleBarHeight(const QWidget* host) const override;
    bool hasMenuBar(const QWidget* host) const override;
    int screenWidth() const override;
    int twipsPerPixel() const override;
    QSize textSize(const QString& text, bool bold, int wrapWidth) const override;
};

}  // namespace core
