#pragma once

// The export of one declaration to a transfer file.
namespace transfer {
}  // namespace transfer
