#include "sections/steps/screens.h"

#include "core/navigator.h"

namespace steps {

void registerScreens(core::Navigator&)
{
}

}  // namespace steps
