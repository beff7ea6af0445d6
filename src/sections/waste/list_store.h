#pragma once

namespace waste::list_store {
}  // namespace waste::list_store
