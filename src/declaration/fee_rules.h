#pragma once

#include "core/fee.h"

#include <QString>
#include <QVariant>

#include <optional>

// The fee for the agency's analysis as the delivery screen shows it: the
// shared routine with the screen's rules, with the unit and the note the
// printed delivery page states too.
namespace declaration::fee {

using core::fee::Activity;
using core::fee::activityOf;
using core::fee::amountText;
using core::fee::Category;
using core::fee::categoryOf;
using core::fee::dictionaryKey;
using core::fee::initialNote;
using core::fee::Inputs;
using core::fee::Inventory;

struct Fee {
    Category category = Category::Industria;
    double amount = 0;
    QString amountText;  // "370,00" with the regional separators
    QString unit;        // "UFESP" or "Reais"
    QString note;        // how the amount is paid
};

// Either the fee or the message that says why it cannot be worked out.
struct Outcome {
    std::optional<Fee> fee;
    QString refusal;
};

// Works the fee out step by step, refusing at the first missing row or a
// public system without its cost. An area that is null or no number, or a
// negative one, throws the runtime's error (94, 13 or 5).
Outcome compute(const Inputs& inputs);
// The same, but an area the fee cannot use refuses like a missing row,
// naming the area: the screen works out the fee with it.
Outcome workOut(const Inputs& inputs);

}  // namespace declaration::fee
