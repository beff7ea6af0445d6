#pragma once

namespace waste::outside_rules {
}  // namespace waste::outside_rules
