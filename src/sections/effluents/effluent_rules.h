#pragma once

namespace effluents::effluent_rules {
}  // namespace effluents::effluent_rules
