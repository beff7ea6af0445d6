#include "core/balloon_platform.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace core {

QFont balloonFont(bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

const QtBalloonPlatform& QtBalloonPlatform::instance()
{
    static const QtBalloonPlatform platform;
    return platform;
}

QPoint QtBalloonPlatform::cursorPos() const
{
    return QCursor::pos();
}

bool QtBalloonPlatform::isForeground(const QWidget* host) const
{
    return host && host->window() == QApplication::activeWindow();
}

QRect QtBalloonPlatform::windowRect(const QWidget* host) const
{
    // A host inside another window has no frame of its own.
    if (host->isWindow())
        return host->frameGeometry();
    return QRect(host->mapToGlobal(QPoint(0, 0)), host->size());
}

int QtBalloonPlatform::titleBarHeight(const QWidget* host) const
{
    // The whole decoration above the client area: title bar and frame edge.
    if (!host->isWindow())
        return 0;
    return host->geometry().top() - host->frameGeometry().top();
}

bool QtBalloonPlatform::hasMenuBar(const QWidget*) const
{
    // A Qt menu bar is a child inside the client area: the walk up the
    // containers already counts it.
    return false;
}

int QtBalloonPlatform::screenWidth() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int QtBalloonPlatform::twipsPerPixel() const
{
    return 15;
}

QSize QtBalloonPlatform::textSize(const QString& text, bool bold, int wrapWidth) const
{
    const QFontMetrics fm(balloonFont(bold));
    if (wrapWidth <= 0)
        return fm.boundingRect(QRect(), Qt::TextExpandTabs, text).size();
    return fm.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextExpandTabs | Qt::TextWordWrap, text).size();
}

}  // namespace core
