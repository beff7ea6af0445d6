#include "transfer/screens.h"

#include "core/navigator.h"

namespace transfer {

void registerScreens(core::Navigator&)
{
}

}  // namespace transfer
