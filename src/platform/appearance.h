#pragma once

namespace platform {

// The screens were drawn for an 8.25-point sans-serif face; the system's
// sans-serif face at that size keeps their captions inside their places.
void initAppearance();

}  // namespace platform
