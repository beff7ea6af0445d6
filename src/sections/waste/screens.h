/*
 * Declares the call that enters the waste screens in a navigator.
 */
#pragma once

namespace core {
class Navigator;
}

namespace waste {

void registerScreens(core::Navigator& navigator);

}  // namespace waste
