/*
 * Gives the navigator a factory for the unit list and one for the unit edit screen. A screen is
 * built only when its factory runs, with the context passed then.
 */
#include "sections/units/screens.h"

#include "core/navigator.h"
#include "sections/units/frmUniddProdt.h"
#include "sections/units/frmUniddProdtConsl.h"

namespace units {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmUniddProdtConsl,
                             [](core::Context& ctx) { return new frmUniddProdtConsl(ctx); });
    navigator.registerScreen(core::ScreenId::frmUniddProdt,
                             [](core::Context& ctx) { return new frmUniddProdt(ctx); });
}

}  // namespace units
