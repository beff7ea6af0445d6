/*
 * Gives the navigator a factory for each of this section's three screens. Nothing is built at
 * registration: a screen is constructed from the context passed in when its factory runs.
 */
#include "sections/water_balance/screens.h"

#include "core/navigator.h"
#include "sections/water_balance/FrmOutrgConsl.h"
#include "sections/water_balance/FrmOutrgSuprf.h"
#include "sections/water_balance/frmBalancHidrc.h"

namespace water_balance {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmBalancHidrc, [](core::Context& ctx) { return new frmBalancHidrc(ctx); });

    navigator.registerScreen(core::ScreenId::FrmOutrgConsl, [](core::Context& ctx) { return new FrmOutrgConsl(ctx); });

    navigator.registerScreen(core::ScreenId::FrmOutrgSuprf, [](core::Context& ctx) { return new FrmOutrgSuprf(ctx); });
}

}  // namespace water_balance
