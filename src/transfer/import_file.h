#pragma once

// The import of one transfer file into the store.
namespace transfer {
}  // namespace transfer
