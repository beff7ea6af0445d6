#include "shell/home_widgets.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace shell {

namespace {

// What a screen reader sees of a link: a button named by its caption, whose
// press is a click. Qt would expose the label as static text.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        return link()->pressable() ? QAccessible::Button : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return link()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled() && link()->pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction())
            return QAccessibleWidget::doAction(action);
        // Neither a click nor a key reaches a disabled link.
        if (widget()->isEnabled())
            link()->click();
    }

private:
    LinkLabel* link() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* linkAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(LinkLabel::staticMetaObject.className()))
        if (auto* link = qobject_cast<LinkLabel*>(object))
            return new LinkAccessible(link);
    return nullptr;
}

}  // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    static const bool accessible = (QAccessible::installFactory(linkAccessible), true);
    Q_UNUSED(accessible);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

bool LinkLabel::pressable() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&LinkLabel::clicked));
}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    update();
    emit focusEntered();
}

void LinkLabel::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    // The look the keys gave it goes with them.
    setUnderline(false);
    update();
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A link has no frame of its own: the focus is a dotted one, in the caption's colour.
    QPainter p(this);
    p.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat() &&
        !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        event->accept();
        emit clicked();
        return;
    }
    // The arrows walk the links as Tab does.
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        event->accept();
        focusNextPrevChild(key == Qt::Key_Down);
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::setUnderline(bool on)
{
    QFont f = font();
    if (f.underline() == on)
        return;
    f.setUnderline(on);
    setFont(f);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    // The move is this label's alone: the panel and screen under it must not see it.
    event->accept();
    emit hovered();
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

HoverPanel::HoverPanel(QWidget* parent) : QFrame(parent)
{
    setMouseTracking(true);
}

void HoverPanel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit hovered();
}

void HoverPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

QCursor rightArrowCursor()
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    const QPointF arrow[] = {{2, 10}, {16, 10}, {16, 4}, {28, 15}, {16, 26}, {16, 20}, {2, 20}};
    p.drawPolygon(arrow, 7);
    p.end();
    return QCursor(pix, 28, 15);
}

}  // namespace shell
