#include "sections/chimneys/screens.h"

#include "core/navigator.h"

namespace chimneys {

void registerScreens(core::Navigator&)
{
}

}  // namespace chimneys
