/*
 * Gives the navigator one factory for each of the three monitoring screens. Registering builds no
 * screen: each is created, with the context passed in, when its factory runs, and the caller
 * receives a raw pointer.
 */
#include "sections/monitoring/screens.h"

#include "core/navigator.h"
#include "sections/monitoring/frmMontrConsl.h"
#include "sections/monitoring/frmMontrEmiss.h"
#include "sections/monitoring/frmMontrEmissConsl.h"

namespace monitoring {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmMontrConsl, [](core::Context& ctx) { return new frmMontrConsl(ctx); });
    navigator.registerScreen(core::ScreenId::frmMontrEmissConsl,
                             [](core::Context& ctx) { return new frmMontrEmissConsl(ctx); });

    navigator.registerScreen(core::ScreenId::frmMontrEmiss, [](core::Context& ctx) { return new frmMontrEmiss(ctx); });
}

}  // namespace monitoring
