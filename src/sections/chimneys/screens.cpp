/*
 * Ties the ids of this section's list and edit screens to factories, which build a new screen on
 * the context they are handed.
 */
#include "sections/chimneys/screens.h"

#include "core/navigator.h"
#include "sections/chimneys/frmChamn.h"
#include "sections/chimneys/frmChamnConsl.h"

namespace chimneys {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmChamnConsl,
                             [](core::Context& ctx) { return new frmChamnConsl(ctx); });
    navigator.registerScreen(core::ScreenId::frmChamn, [](core::Context& ctx) { return new frmChamn(ctx); });
}

}  // namespace chimneys
