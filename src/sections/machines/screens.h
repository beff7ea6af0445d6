#pragma once

namespace core {
class Navigator;
}

namespace machines {

// Registers the section's screens with the navigator, by form name.
void registerScreens(core::Navigator& navigator);

}  // namespace machines
