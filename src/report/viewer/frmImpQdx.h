#pragma once

// The report viewer.
namespace report {
}  // namespace report
