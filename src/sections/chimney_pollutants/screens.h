#pragma once

namespace core {
class Navigator;
}

namespace chimney_pollutants {

// Registers the section's screens with the navigator, by form name.
void registerScreens(core::Navigator& navigator);

}  // namespace chimney_pollutants
