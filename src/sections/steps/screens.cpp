/*
 * Registers factories for the step list and the step editor, which open each other through the
 * navigator and so both need an entry there.
 */
#include "sections/steps/screens.h"

#include "core/navigator.h"
#include "sections/steps/frmProcs.h"
#include "sections/steps/frmProcsConsl.h"

namespace steps {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmProcsConsl,
                             [](core::Context& ctx) { return new frmProcsConsl(ctx); });
    navigator.registerScreen(core::ScreenId::frmProcs, [](core::Context& ctx) { return new frmProcs(ctx); });
}

}  // namespace steps
