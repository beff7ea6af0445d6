#pragma once

namespace core {

// What an edit screen was opened to do with its row: none until its list
// prepares it.
enum class Operation { None, Include, Alter };

}  // namespace core
