#pragma once

namespace machines {
}  // namespace machines
