/*
 * Shows one balloon tip at a time in a frameless top-level window cut to shape by a mask.
 * Mostrar_Balao makes the window or reuses the open one, then layOut takes the rectangles from
 * layoutBalloon, fills the labels, sets the timer, shows the window and has SetBalloonShape cut
 * the outline. The static functions share the pointer to the open window. A left click, the timer
 * and unload all end in CloseBalloon, which clears that pointer before closing.
 */
#include "core/frmBalloon.h"

#include "platform/events.h"
#include "core/balloon_geometry.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

namespace core {

namespace {

// A QPointer turns null by itself when the window is destroyed, so instance() gives none rather
// than a dangling pointer even if the window went without CloseBalloon.
QPointer<frmBalloon> loaded;

QPixmap drawIcon(int picture)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case 0: {  // information: a blue "i" in a white speech bubble
        QPainterPath bubble;
        bubble.addEllipse(QRectF(0.5, 0.5, 15, 12.5));
        bubble.moveTo(4, 11);
        bubble.lineTo(3, 15.5);
        bubble.lineTo(8, 12);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(Qt::white);
        // simplified() merges ellipse and tail into one outline; otherwise the pen would draw the
        // seam between them and the odd-even fill would leave their overlap empty.
        p.drawPath(bubble.simplified());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x4f, 0xd0));
        p.drawEllipse(QRectF(6.8, 2.2, 2.4, 2.4));
        p.drawRect(QRectF(6.9, 5.5, 2.2, 5.5));
        break;
    }
    case 1:  // error: a white cross on a red disc
        p.setPen(QPen(QColor(0x80, 0, 0), 1));
        p.setBrush(QColor(0xd8, 0x10, 0x10));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    case 2:  // warning: a black "!" on a yellow triangle
        p.setPen(QPen(QColor(0x60, 0x50, 0), 1));
        p.setBrush(QColor(0xff, 0xd8, 0x20));
        p.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(15.5, 15), QPointF(0.5, 15)}));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(7, 4.5, 2, 6));
        p.drawRect(QRectF(7, 11.5, 2, 2));
        break;
    }
    return pm;
}

}  // namespace

frmBalloon* frmBalloon::instance()
{
    return loaded.data();
}

void frmBalloon::unload()
{
    if (loaded)
        loaded->CloseBalloon();
}

void frmBalloon::Mostrar_Balao(const QString& BalloonTitle, const QString& BalloonTip, qint32 X, qint32 Y,
                               qint32 BalloonIcon, qint16 CloseTimer, const BalloonPlatform& platform)
{
    // An open window is reused: its texts, place and timer are replaced, so a second tip never
    // stands beside the first.
    if (!loaded)
        loaded = new frmBalloon;
    loaded->layOut(BalloonTitle, BalloonTip, X, Y, BalloonIcon, CloseTimer, platform);
}

frmBalloon::frmBalloon()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmBalloon"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The window has no parent to own it, so closing must delete it, or each closed balloon would
    // stay in memory.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    // The position in the list is the picture number layOut looks up, so the order must stay 0, 1,
    // 2.
    for (int i = 0; i < 3; ++i)
        imgIconXP.append(drawIcon(i));

    imgDisplayIcon = new QLabel(this);
    imgDisplayIcon->setObjectName(QStringLiteral("imgDisplayIcon"));
    imgDisplayIcon->setGeometry(8, 8, 16, 16);

    lblTitle = new QLabel(QStringLiteral("<Title>"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(balloonFont(true));

    lblText = new QLabel(QStringLiteral("<Caption>"), this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setFont(balloonFont(false));

    for (QLabel* l : {imgDisplayIcon, lblTitle, lblText}) {
        l->setTextFormat(Qt::PlainText);  // a tip is shown as written, never as markup
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A click anywhere on the balloon closes it, its texts included.
        platform::onEvent(l, {QEvent::MouseButtonRelease}, [this](QEvent* e) {
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
                return false;
            CloseBalloon();
            return true;
        });
    }

    timAutoClose = new QTimer(this);
    timAutoClose->setObjectName(QStringLiteral("timAutoClose"));
    connect(timAutoClose, &QTimer::timeout, this, &frmBalloon::CloseBalloon);
}

void frmBalloon::layOut(const QString& BalloonTitle, const QString& BalloonTip, qint32 X, qint32 Y,
                        qint32 BalloonIcon, qint16 CloseTimer, const BalloonPlatform& platform)
{
    const BalloonLayout b = layoutBalloon(platform, BalloonTitle, BalloonTip, X, Y, BalloonIcon);

    // Read anew for each tip, so a changed tooltip palette shows at the next one. The labels
    // inherit the text colour from the window.
    const QPalette tip = QToolTip::palette();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, tip.color(QPalette::Inactive, QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, tip.color(QPalette::Inactive, QPalette::ToolTipText));
    setPalette(pal);

    lblTitle->setText(BalloonTitle);
    lblText->setText(BalloonTip);
    lblText->setWordWrap(b.wordWrap);
    lblTitle->setGeometry(b.title);
    lblText->setGeometry(b.text);
    imgDisplayIcon->setGeometry(b.icon);
    // A negative picture means no icon. The label must then be hidden, since a reused window may
    // still show the last tip's icon.
    if (b.iconPicture >= 0) {
        imgDisplayIcon->setPixmap(imgIconXP.at(b.iconPicture));
        imgDisplayIcon->show();
    } else {
        imgDisplayIcon->hide();
    }

    balloonAbove = b.BalloonAbove;
    balloonRight = b.BalloonRight;
    screenWidth = platform.screenWidth();

    // Milliseconds: 5000 closes after five seconds. Zero or less stops a timer the previous tip
    // may have left running, and start() begins the count again on a reused window.
    if (CloseTimer <= 0) {
        timAutoClose->stop();
    } else {
        timAutoClose->setInterval(CloseTimer);
        timAutoClose->start();
    }

    // The size must be set before SetBalloonShape, which reads width() and height() to build the
    // outline.
    setGeometry(b.window);
    QWidget::show();
    raise();
    SetBalloonShape(X, Y);
}

// Relies on the side flags and screen width that layOut stored. The region is kept as well as set
// as the mask, because paintEvent draws the border from it.
void frmBalloon::SetBalloonShape(qint32 X, qint32 /*Y*/)
{
    const BalloonShape s = balloonShape(width(), height(), balloonAbove, balloonRight, X, screenWidth);
    shapeRegion = balloonRegion(s);
    setMask(shapeRegion);
    update();
}

// The pointer is cleared first because close() only schedules the deletion: a tip asked for in
// between gets a new window, not the dying one. The comparison keeps a late call on an old window
// from forgetting its successor.
void frmBalloon::CloseBalloon()
{
    if (loaded == this)
        loaded = nullptr;
    timAutoClose->stop();
    close();
}

// The background is already filled from the palette when this runs, so only the black border along
// the mask's edge is left to draw.
void frmBalloon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (const QRect& r : regionFrame(shapeRegion))
        p.fillRect(r, Qt::black);
}

void frmBalloon::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        CloseBalloon();
}

}  // namespace core
