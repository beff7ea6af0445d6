#pragma once

namespace effluents::effluent_store {
}  // namespace effluents::effluent_store
