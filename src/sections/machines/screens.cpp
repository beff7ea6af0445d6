/*
 * Hands the navigator one factory for each of the two screens of the section; a form is built,
 * with its context, when the navigator calls its factory.
 */
#include "sections/machines/screens.h"

#include "core/navigator.h"
#include "sections/machines/frmMaqnsEqptos.h"
#include "sections/machines/frmMaqnsEqptosConsl.h"

namespace machines {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmMaqnsEqptosConsl,
                             [](core::Context& ctx) { return new frmMaqnsEqptosConsl(ctx); });
    navigator.registerScreen(core::ScreenId::frmMaqnsEqptos,
                             [](core::Context& ctx) { return new frmMaqnsEqptos(ctx); });
}

}  // namespace machines
