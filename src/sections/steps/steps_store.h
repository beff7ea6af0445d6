#pragma once

namespace steps {
}  // namespace steps
