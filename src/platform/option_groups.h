#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace platform {

// Option groups as the platform's (the auto-exclusive options of one
// parent): Tab enters a group at its ticked option, and the arrows move the
// tick with the focus among the options the user can reach. A group whose
// ticked option is hidden or off (a value only a stored row gives, one the
// activity rules out) is still reached, at an option the user can reach; the
// focus alone ticks nothing. Installed once for the whole program.
void optionGroupKeys();

// Tab reaches a group at its ticked option only, or at every option while
// none is ticked or the ticked one is hidden or off. The group keeps that
// itself when the user ticks one; an option ticked or cleared with the group
// let go needs it put right.
void fixOptionTabFocus(QWidget* parent);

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
