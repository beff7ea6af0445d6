#include "sections/water_balance/balance_check.h"

namespace water_balance::balance_check {

std::optional<Failure> check(const BalanceDraft&, const Ask&)
{
    return std::nullopt;
}

}  // namespace water_balance::balance_check
