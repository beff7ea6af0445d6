#pragma once

namespace monitoring {
}  // namespace monitoring
