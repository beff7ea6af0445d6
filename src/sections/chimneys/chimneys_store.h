#pragma once

namespace chimneys {
}  // namespace chimneys
