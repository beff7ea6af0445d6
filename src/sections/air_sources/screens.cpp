#include "sections/air_sources/screens.h"

#include "core/navigator.h"

namespace air_sources {

void registerScreens(core::Navigator& navigator)
{
    (void)navigator;
}

}  // namespace air_sources
