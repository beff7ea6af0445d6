/*
 * Declares the function that makes this module's screen known to a Navigator.
 */
#pragma once

namespace core {
class Navigator;
}

namespace licence_form {

void registerScreens(core::Navigator& navigator);

}  // namespace licence_form
