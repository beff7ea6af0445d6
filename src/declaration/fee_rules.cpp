/*
 * Runs the shared fee routine under the delivery screen's rules and reshapes its result, adding
 * the unit and note of the price's category.
 */
#include "declaration/fee_rules.h"

namespace declaration::fee {

namespace {

Outcome screenFee(const core::fee::Outcome& outcome)
{
    // Without a price the fee stays empty and the refusal is passed on.
    if (!outcome.price)
        return {std::nullopt, outcome.refusal};
    const core::fee::Price& p = *outcome.price;
    const core::fee::Wording wording = core::fee::wordingOf(p.category);
    return {Fee{p.category, p.amount, p.amountText, wording.unit, wording.note}, QString()};
}

}  // namespace

Outcome compute(const Inputs& inputs)
{
    return screenFee(core::fee::compute(inputs, core::fee::kDeliveryScreen));
}

Outcome workOut(const Inputs& inputs)
{
    return screenFee(core::fee::workOut(inputs, core::fee::kDeliveryScreen));
}

}  // namespace declaration::fee
