#pragma once

namespace waste::destination_rules {
}  // namespace waste::destination_rules
