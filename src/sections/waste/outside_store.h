#pragma once

namespace waste::outside_store {
}  // namespace waste::outside_store
