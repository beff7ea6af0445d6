/*
 * Declares the call that registers the monitoring screens with a navigator.
 */
#pragma once

namespace core {
class Navigator;
}

namespace monitoring {

void registerScreens(core::Navigator& navigator);

}  // namespace monitoring
