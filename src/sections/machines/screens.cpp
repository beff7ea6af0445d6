#include "sections/machines/screens.h"

#include "core/navigator.h"

namespace machines {

void registerScreens(core::Navigator&)
{
}

}  // namespace machines
