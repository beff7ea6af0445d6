#pragma once

#include "core/balloon_platform.h"

#include <QList>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

class QLabel;
class QTimer;

namespace core {

// The one balloon window: icon, bold title and text in the tooltip colours,
// inside a rounded body with a pointer whose apex touches a screen point.
// It never takes the activation from the window the user works in.
class frmBalloon : public QWidget {
    Q_OBJECT
public:
    // Loads the window when it is not open, lays it out for the point
    // (X, Y), shows it and arms its own close timer (CloseTimer 0: none).
    static void Mostrar_Balao(const QString& BalloonTitle, const QString& BalloonTip, qint32 X, qint32 Y,
                              qint32 BalloonIcon, qint16 CloseTimer,
                              const BalloonPlatform& platform = QtBalloonPlatform::instance());
    // The open window, or none.
    static frmBalloon* instance();
    // Closes the window; nothing when none is open.
    static void unload();

    void CloseBalloon();
    void SetBalloonShape(qint32 X, qint32 Y);

    bool BalloonAbove() const { return balloonAbove; }
    bool BalloonRight() const { return balloonRight; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    frmBalloon();
    void layOut(const QString& BalloonTitle, const QString& BalloonTip, qint32 X, qint32 Y, qint32 BalloonIcon,
                qint16 CloseTimer, const BalloonPlatform& platform);

    QLabel* imgDisplayIcon;
    QLabel* lblTitle;
    QLabel* lblText;
    QList<QPixmap> imgIconXP;  // 0 information, 1 error, 2 warning
    QTimer* timAutoClose;

    bool balloonAbove = true;
    bool balloonRight = true;
    int screenWidth = 0;
    QRegion shapeRegion;
};

}  // namespace core
