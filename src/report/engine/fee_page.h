#pragma once

// The fee for the agency's analysis as the printed delivery page states it.
namespace report {
}  // namespace report
