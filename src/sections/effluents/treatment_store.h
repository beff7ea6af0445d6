#pragma once

namespace effluents::treatment_store {
}  // namespace effluents::treatment_store
