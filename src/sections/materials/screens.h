#pragma once

namespace core {
class Navigator;
}

namespace materials {

// Registers the section's screens with the navigator, by form name.
void registerScreens(core::Navigator& navigator);

}  // namespace materials
