#pragma once

namespace water_balance {
}  // namespace water_balance
