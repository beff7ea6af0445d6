#pragma once

namespace effluents::pollutant_store {
}  // namespace effluents::pollutant_store
