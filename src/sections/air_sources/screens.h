#pragma once

namespace core {
class Navigator;
}

namespace air_sources {

// Registers the section's screens with the navigator, by form name.
void registerScreens(core::Navigator& navigator);

}  // namespace air_sources
