#pragma once

namespace waste::waste_rules {
}  // namespace waste::waste_rules
