#include "report/viewer/screens.h"

#include "core/navigator.h"

namespace report {

void registerScreens(core::Navigator&)
{
}

}  // namespace report
