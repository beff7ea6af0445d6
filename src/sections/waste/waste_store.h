#pragma once

namespace waste::waste_store {
}  // namespace waste::waste_store
