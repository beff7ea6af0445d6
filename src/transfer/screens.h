/*
 * Declares the call that hands the import's screen to a navigator.
 */
#pragma once

namespace core {
class Navigator;
}

namespace transfer {

void registerScreens(core::Navigator& navigator);

}  // namespace transfer
