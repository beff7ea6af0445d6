/*
 * Declares the call that makes this section's screens known to the navigator.
 */
#pragma once

namespace core {
class Navigator;
}

namespace water_balance {

void registerScreens(core::Navigator& navigator);

}  // namespace water_balance
