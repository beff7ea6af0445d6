#include "platform/option_groups.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace platform {

namespace {

// The auto-exclusive options of one parent.
QList<QAbstractButton*> groupIn(QWidget* parent)
{
    QList<QAbstractButton*> group;
    for (QAbstractButton* b : parent->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (b->isCheckable() && b->autoExclusive())
            group << b;
    return group;
}

// An option the user can reach whenever its group can be: shown and on
// within the group (a frame that is off turns the whole group off).
bool canTakeFocus(const QAbstractButton* b, const QWidget* parent)
{
    return !b->isHidden() && b->isEnabledTo(parent);
}

// A group that Tab no longer reaches, its one stop hidden or turned off,
// has its stops put right.
void keepReachable(QWidget* parent)
{
    const QList<QAbstractButton*> group = groupIn(parent);
    const bool reached = std::any_of(group.cbegin(), group.cend(), [parent](const QAbstractButton* b) {
        return canTakeFocus(b, parent) && (b->focusPolicy() & Qt::TabFocus);
    });
    if (!reached)
        fixOptionTabFocus(parent);
}

// Before Tab moves on from the control in focus: a group the program ticked
// another option of since the user left it (a list's grid entered ticks its
// option) is entered at that option, without passing through the one that
// had the focus last. The group the focus is in stays as the user left it.
void enterAtTicked(QWidget* focus)
{
    const QWidget* own = focus->inherits("QRadioButton") ? focus->parentWidget() : nullptr;
    for (QAbstractButton* b : focus->window()->findChildren<QRadioButton*>()) {
        QWidget* parent = b->parentWidget();
        if (!parent || parent == own || !b->autoExclusive() || !b->isChecked() || b->focusPolicy() == Qt::NoFocus ||
            !canTakeFocus(b, parent))
            continue;
        const QList<QAbstractButton*> group = groupIn(parent);
        const bool stale = !(b->focusPolicy() & Qt::TabFocus) ||
                           std::any_of(group.cbegin(), group.cend(), [b](const QAbstractButton* other) {
                               return other != b && (other->focusPolicy() & Qt::TabFocus);
                           });
        if (stale)
            fixOptionTabFocus(parent);
    }
}

bool isTab(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

class OptionGroups : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress && watched == QApplication::focusWidget() &&
            isTab(static_cast<QKeyEvent*>(event)))
            enterAtTicked(static_cast<QWidget*>(watched));
        if (type != QEvent::FocusIn && type != QEvent::KeyPress && type != QEvent::EnabledChange &&
            type != QEvent::ShowToParent && type != QEvent::HideToParent)
            return false;
        if (!watched->inherits("QRadioButton"))
            return false;
        auto* option = static_cast<QAbstractButton*>(watched);
        if (!option->autoExclusive())
            return false;
        if (type == QEvent::EnabledChange || type == QEvent::ShowToParent || type == QEvent::HideToParent) {
            if (QWidget* parent = option->parentWidget())
                keepReachable(parent);
            return false;
        }
        const QList<QAbstractButton*> group = groupOf(option);
        if (group.size() < 2)
            return false;
        if (type == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if ((reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) || option->isChecked())
                return false;
            for (QAbstractButton* b : group)
                if (b->isChecked()) {
                    b->setFocus(reason);
                    return true;
                }
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int step = 0;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
            step = 1;
        else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
            step = -1;
        if (step == 0)
            return false;
        const qsizetype at = group.indexOf(option);
        QAbstractButton* next = group.at((at + step + group.size()) % group.size());
        next->setFocus(Qt::OtherFocusReason);
        if (!next->isChecked())
            next->click();
        // Stepping through the options keeps the focus on them: an option
        // whose choice sends the focus to a command (a list's Incluir or
        // Alterar) does so for a click, and Tab goes on from the group.
        auto* now = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (now && now->window() == option->window())
            for (QAbstractButton* b : group)
                if (b->isChecked() && b->isVisible() && b->isEnabled()) {
                    b->setFocus(Qt::OtherFocusReason);
                    break;
                }
        return true;
    }

private:
    // The options of the same container that take the focus, in Tab order
    // (the unchecked ones of a checked group take it by a click only).
    static QList<QAbstractButton*> groupOf(QAbstractButton* option)
    {
        QList<QAbstractButton*> group;
        QWidget* w = option;
        do {
            auto* b = qobject_cast<QAbstractButton*>(w);
            if (b && b->inherits("QRadioButton") && b->autoExclusive() && b->parentWidget() == option->parentWidget() &&
                b->isVisible() && b->isEnabled() && b->focusPolicy() != Qt::NoFocus)
                group << b;
            w = w->nextInFocusChain();
        } while (w && w != option);
        return group;
    }
};

}  // namespace

void optionGroupKeys()
{
    static OptionGroups* filter = [] {
        auto* f = new OptionGroups;
        qApp->installEventFilter(f);
        return f;
    }();
    Q_UNUSED(filter);
}

void fixOptionTabFocus(QWidget* parent)
{
    if (!parent)
        return;
    const QList<QAbstractButton*> group = groupIn(parent);
    // A ticked option the user cannot reach leaves the group open at all of them.
    const auto ticked = std::find_if(group.cbegin(), group.cend(), [parent](const QAbstractButton* b) {
        return b->isChecked() && canTakeFocus(b, parent);
    });
    const QAbstractButton* at = ticked == group.cend() ? nullptr : *ticked;
    for (QAbstractButton* b : group) {
        const bool reached = !at || b == at;
        const int policy = reached ? (b->focusPolicy() | Qt::TabFocus) : (b->focusPolicy() & ~Qt::TabFocus);
        b->setFocusPolicy(Qt::FocusPolicy(policy));
    }
}

}  // namespace platform
