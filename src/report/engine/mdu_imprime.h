#pragma once

// The HTML template engine of the report and its formatting functions.
namespace report {
}  // namespace report
