#include "sections/chimney_pollutants/screens.h"

#include "core/navigator.h"

namespace chimney_pollutants {

void registerScreens(core::Navigator&)
{
}

}  // namespace chimney_pollutants
