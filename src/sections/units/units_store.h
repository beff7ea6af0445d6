#pragma once

namespace units {
}  // namespace units
