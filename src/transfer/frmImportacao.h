#pragma once

// The import of a folder of transfer files.
namespace transfer {
}  // namespace transfer
