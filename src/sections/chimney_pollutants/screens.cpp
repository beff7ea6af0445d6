/*
 * Ties the section's list and edit screens to their ids through factories; each factory call
 * creates a new screen on the context it receives and returns it as a raw pointer.
 */
#include "sections/chimney_pollutants/screens.h"

#include "core/navigator.h"
#include "sections/chimney_pollutants/frmChamnPolnt.h"
#include "sections/chimney_pollutants/frmChamnPolntConsl.h"

namespace chimney_pollutants {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmChamnPolntConsl,
                             [](core::Context& ctx) { return new frmChamnPolntConsl(ctx); });
    navigator.registerScreen(core::ScreenId::frmChamnPolnt,
                             [](core::Context& ctx) { return new frmChamnPolnt(ctx); });
}

}  // namespace chimney_pollutants
