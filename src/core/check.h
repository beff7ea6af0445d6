#pragma once

#include "platform/dialogs.h"

#include <QString>

#include <optional>

namespace core {

// Why a check stops a save or the leaving of a field: the box to show and
// the control that gets the focus (none: the focus stays where it is).
struct CheckFailure {
    QString control;
    QString message;
    platform::Icon icon = platform::Icon::Critical;
    QString title = platform::kProgramTitle;  // empty: the program's name
    bool emptiesControl = false;               // the control is emptied before it gets the focus
};

// A check's outcome: the first failure, or none.
using CheckResult = std::optional<CheckFailure>;

}  // namespace core
