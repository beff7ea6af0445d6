#include "platform/leave_check.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace platform {

LeaveChecks::LeaveChecks(QWidget* screen) : QObject(screen)
{
    // Focus changes come before the press that caused them reaches its control.
    qApp->installEventFilter(this);
}

void LeaveChecks::add(QWidget* field, Check check)
{
    checks_.insert(field, std::move(check));
    connect(field, &QObject::destroyed, this, [this, field] { checks_.remove(field); });
}

bool LeaveChecks::run(QWidget* field, QWidget* next)
{
    busy_ = true;
    bool accepted = true;
    try {
        accepted = checks_.value(field)(next);
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
    return accepted;
}

bool LeaveChecks::leaveFor(QWidget* command)
{
    QWidget* focused = QApplication::focusWidget();
    if (busy_ || !focused || focused == command || !checks_.contains(focused))
        return true;
    return run(focused, command);
}

bool LeaveChecks::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && dropPressOn_ &&
        watched == dropPressOn_) {
        dropPressOn_ = nullptr;
        return true;
    }
    if (type == QEvent::FocusIn && watched->isWidgetType())
        holder_ = watched;
    if (type != QEvent::FocusOut || busy_ || !checks_.contains(watched) || holder_ != watched)
        return false;
    auto* field = static_cast<QWidget*>(watched);
    // A field being disabled or hidden is left without a check.
    if (!movedWithin(static_cast<QFocusEvent*>(event)) || !field->isEnabled() || !field->isVisible())
        return false;
    QWidget* next = QApplication::focusWidget();
    if (next && next->window() != field->window())
        return false;
    dropPressOn_ = nullptr;
    if (run(field, next))
        return false;
    dropPressOn_ = next;
    busy_ = true;
    field->setFocus(Qt::OtherFocusReason);
    busy_ = false;
    return false;
}

namespace {

class PressDrop : public QObject {
public:
    explicit PressDrop(QWidget* control) : QObject(control) { control->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        watched->removeEventFilter(this);
        deleteLater();
        return true;
    }
};

}  // namespace

void dropNextPress(QWidget* control)
{
    new PressDrop(control);
}

bool movedWithin(const QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

}  // namespace platform
