#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace platform {

// Tab reaches a group of options (the auto-exclusive buttons of one parent)
// at its ticked option only, or at every option while none is ticked. The
// group keeps that itself when the user ticks one; an option ticked or
// cleared with the group let go needs it put right.
inline void fixOptionTabFocus(QWidget* parent)
{
    if (!parent)
        return;
    QList<QAbstractButton*> group;
    bool anyChecked = false;
    for (QAbstractButton* b : parent->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (b->isCheckable() && b->autoExclusive()) {
            group << b;
            anyChecked = anyChecked || b->isChecked();
        }
    for (QAbstractButton* b : group) {
        const bool reached = !anyChecked || b->isChecked();
        const int policy = reached ? (b->focusPolicy() | Qt::TabFocus) : (b->focusPolicy() & ~Qt::TabFocus);
        b->setFocusPolicy(Qt::FocusPolicy(policy));
    }
}

// Ticks or clears an option without its group's say: a group lets a user
// only tick another option, never clear the ticked one.
inline void setOptionChecked(QAbstractButton* option, bool checked)
{
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(checked);
    option->setAutoExclusive(exclusive);
    if (exclusive)
        fixOptionTabFocus(option->parentWidget());
}

}  // namespace platform
