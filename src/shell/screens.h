#pragma once

namespace core {
class Navigator;
}

namespace shell {

// Registers every screen of the program with the navigator, by form name.
void registerScreens(core::Navigator& navigator);

}  // namespace shell
