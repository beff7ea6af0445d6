#pragma once

namespace waste::destination_store {
}  // namespace waste::destination_store
