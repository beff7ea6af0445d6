#pragma once

#include "sections/water_balance/balance_draft.h"

#include <QString>

#include <functional>
#include <optional>

// The checks "&OK" makes on an included or altered balance, in their order.
namespace water_balance::balance_check {

// The first check that failed. The screen shows message (critical icon, OK,
// "QDX") unless it is empty, empties the field when emptyField, and puts the
// focus on focus. When separator is set the field holds more than one
// separator: the screen runs the shared separator check on it, which shows
// its own message, and nothing else.
struct Failure {
    QString message;
    Target focus;
    bool emptyField = false;
    bool separator = false;
};

// The closing questions (Yes and No, No the default, question icon, "QDX");
// true on Yes.
using Ask = std::function<bool(const QString& text)>;

// The field values are read as typed numbers (0 for "" or ","); a text that
// is no number throws core::ProgramError (type mismatch) for the screen's
// error path. A No to a closing question is a Failure without a message.
std::optional<Failure> check(const BalanceDraft& draft, const Ask& ask);

}  // namespace water_balance::balance_check
