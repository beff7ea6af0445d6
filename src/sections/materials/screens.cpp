#include "sections/materials/screens.h"

#include "core/navigator.h"

namespace materials {

void registerScreens(core::Navigator& navigator)
{
    (void)navigator;
}

}  // namespace materials
