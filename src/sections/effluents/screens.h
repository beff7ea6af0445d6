/*
 * Declares the one call that registers the effluent screens with a navigator.
 */
#pragma once

namespace core {
class Navigator;
}

namespace effluents {

void registerScreens(core::Navigator& navigator);

}  // namespace effluents
