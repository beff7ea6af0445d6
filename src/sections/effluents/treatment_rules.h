#pragma once

namespace effluents::treatment_rules {
}  // namespace effluents::treatment_rules
