#pragma once

namespace chimney_pollutants {
}  // namespace chimney_pollutants
