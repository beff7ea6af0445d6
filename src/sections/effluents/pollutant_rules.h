#pragma once

namespace effluents::pollutant_rules {
}  // namespace effluents::pollutant_rules
