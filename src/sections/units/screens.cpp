#include "sections/units/screens.h"

#include "core/navigator.h"

namespace units {

void registerScreens(core::Navigator&)
{
}

}  // namespace units
