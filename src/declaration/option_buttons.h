#pragma once

#include "platform/option_groups.h"

#include <QAbstractButton>

namespace declaration {

// Deselects an option button. Its group would refuse, since a user can only
// select another option; deselecting runs none of the button's rules.
inline void deselect(QAbstractButton* option)
{
    if (!option->isChecked())
        return;
    platform::setOptionChecked(option, false);
}

// Selecting runs the option's rules, unless it was already selected.
inline void select(QAbstractButton* option)
{
    option->setChecked(true);
}

}  // namespace declaration
