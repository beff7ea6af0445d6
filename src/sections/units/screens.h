#pragma once

namespace core {
class Navigator;
}

namespace units {

// Registers the section's screens with the navigator, by form name.
void registerScreens(core::Navigator& navigator);

}  // namespace units
