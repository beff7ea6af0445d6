#pragma once

namespace effluents::list_store {
}  // namespace effluents::list_store
