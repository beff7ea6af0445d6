#pragma once

namespace waste::list_rules {
}  // namespace waste::list_rules
