#include "platform/leave_check.h"

#include "platform/option_groups.h"
#include "platform/pick_lists.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

bool backFromBox(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// An Alt+letter is an access key, never a character: one whose control is
// disabled, or that names none, types nothing into the box the user is in.
class AltKeysTypeNothing : public QObject {
public:
    static void install()
    {
        static AltKeysTypeNothing* filter = [] {
            auto* f = new AltKeysTypeNothing;
            qApp->installEventFilter(f);
            return f;
        }();
        Q_UNUSED(filter);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier) || key->text().isEmpty() ||
            !key->text().at(0).isPrint())
            return false;
        return watched->inherits("QLineEdit") || watched->inherits("QAbstractSpinBox") ||
               watched->inherits("QTextEdit") || watched->inherits("QPlainTextEdit") ||
               (watched->inherits("QComboBox") && static_cast<QWidget*>(watched)->property("editable").toBool());
    }
};

}  // namespace

LeaveChecks::LeaveChecks(QWidget* screen, Guard guard) : QObject(screen), screen_(screen), guard_(std::move(guard))
{
    AltKeysTypeNothing::install();
    optionGroupKeys();
    firstArrowTakesFirstEntry();
    if (!guard_)
        guard_ = [](const Action& body) { body(); };
    // Focus changes come before the press that caused them reaches its control.
    qApp->installEventFilter(this);
}

void LeaveChecks::rule(QWidget* field, Field rules)
{
    const bool known = fields_.contains(field);
    Field& f = fields_[field];
    if (rules.entered)
        f.entered = std::move(rules.entered);
    if (rules.check)
        f.check = std::move(rules.check);
    if (rules.left)
        f.left = std::move(rules.left);
    if (!known)
        connect(field, &QObject::destroyed, this, [this, field] { fields_.remove(field); });
}

bool LeaveChecks::ours(const QWidget* w) const
{
    return w == screen_ || screen_->isAncestorOf(w);
}

void LeaveChecks::enter(QWidget* field)
{
    const auto it = fields_.constFind(field);
    if (it != fields_.cend() && it->entered) {
        const Action entered = it->entered;
        guard_(entered);
    }
}

bool LeaveChecks::check(QWidget* field, QWidget* next)
{
    const auto it = fields_.constFind(field);
    if (it == fields_.cend() || !it->check)
        return true;
    const Check c = it->check;
    bool accepted = true;
    guard_([&] { accepted = c(next); });
    return accepted;
}

void LeaveChecks::left(QWidget* field)
{
    const auto it = fields_.constFind(field);
    if (it != fields_.cend() && it->left) {
        const Action l = it->left;
        guard_(l);
    }
}

bool LeaveChecks::leaveFor(QWidget* command)
{
    QWidget* focused = QApplication::focusWidget();
    if (suspended_ || leaving_ || !focused || focused == command || !fields_.contains(focused) || !focused->isEnabled())
        return true;
    leaving_ = true;
    const bool accepted = check(focused, command);
    leaving_ = false;
    return accepted;
}

bool LeaveChecks::focusOut(QWidget* field, const QFocusEvent* event)
{
    QWidget* target = QApplication::focusWidget();
    // A field being disabled or hidden, or whose window closes, is left without its check.
    const bool checked = !field->isEnabled() || field->isHidden() || !field->window()->isVisible();
    leaving_ = true;
    byClick_ = event->reason() == Qt::MouseFocusReason;
    const bool accepted = checked || check(field, target);
    if (accepted) {
        left(field);
        // A rule sends the focus on only as the user goes forward: going
        // back, or clicking, takes it where the user sent it.
        const bool back = event->reason() == Qt::BacktabFocusReason || byClick_;
        if (back && target && target != field && QApplication::focusWidget() != target && target->isVisible() &&
            target->isEnabled() && target->focusPolicy() != Qt::NoFocus)
            target->setFocus(event->reason());
    } else {
        focusField(field);
        if (byClick_ && target && target != field)
            dropNextPress(target);
    }
    byClick_ = false;
    leaving_ = false;
    // Sent elsewhere by the rules: the field the focus ends in is entered now.
    QWidget* now = QApplication::focusWidget();
    if (!accepted) {
        entered_ = field;
    } else if (now && now != target && ours(now)) {
        entered_ = now;
        enter(now);
    }
    return accepted;
}

bool LeaveChecks::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !watched->isWidgetType() || leaving_ ||
        suspended_)
        return false;
    auto* w = static_cast<QWidget*>(watched);
    const auto* focus = static_cast<QFocusEvent*>(event);
    if (!ours(w))
        return false;
    if (type == QEvent::FocusIn) {
        // The field the user was in before a box or a list opened is not entered again.
        if (backFromBox(focus->reason()) && w == entered_)
            return false;
        // A field that sends the focus on as it is entered (to its list or
        // search box) is not told: only where the focus lands is.
        entered_ = w;
        enter(w);
        return false;
    }
    // Only the field the user is in is left; one the focus only passed
    // through on its way elsewhere was never entered.
    if (w != entered_ || backFromBox(focus->reason()) || !movedWithin(focus))
        return false;
    QWidget* next = QApplication::focusWidget();
    if (next && next->window() != w->window())
        return false;
    entered_ = nullptr;
    // A refused field keeps the focus: it must not hear that it lost it
    // (a box would drop its selection).
    return !focusOut(w, focus);
}

void focusField(QWidget* field)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(field))
        box->selectAll();
}

namespace {

class PressDrop : public QObject {
public:
    explicit PressDrop(QWidget* control) : QObject(control)
    {
        control->installEventFilter(this);
        // The press that moved the focus comes at once; a later one is the user's.
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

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
