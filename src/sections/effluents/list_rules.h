#pragma once

namespace effluents::list_rules {
}  // namespace effluents::list_rules
