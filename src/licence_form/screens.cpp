/*
 * Registers a factory with the navigator that builds a new frmSolctimp from the context it is
 * given.
 */
#include "licence_form/screens.h"

#include "core/navigator.h"
#include "licence_form/frmSolctimp.h"

namespace licence_form {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmSolctimp, [](core::Context& ctx) { return new frmSolctimp(ctx); });
}

}  // namespace licence_form
