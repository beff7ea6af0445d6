/*
 * Ties each screen id of this section to a function that builds its form from the context it is
 * handed.
 */
#include "sections/materials/screens.h"

#include "core/navigator.h"
#include "sections/materials/frmCombustivel.h"
#include "sections/materials/frmCombustivelConsl.h"
#include "sections/materials/frmMateriaPrima.h"
#include "sections/materials/frmMateriaPrimaConsl.h"

namespace materials {

void registerScreens(core::Navigator& navigator)
{
    // What is passed on is a way to build the screen; the form itself is created when the lambda
    // is called, a new one at each call.
    navigator.registerScreen(core::ScreenId::frmMateriaPrimaConsl,
                             [](core::Context& ctx) { return new frmMateriaPrimaConsl(ctx); });
    navigator.registerScreen(core::ScreenId::frmMateriaPrima,
                             [](core::Context& ctx) { return new frmMateriaPrima(ctx); });
    navigator.registerScreen(core::ScreenId::frmCombustivelConsl,
                             [](core::Context& ctx) { return new frmCombustivelConsl(ctx); });
    navigator.registerScreen(core::ScreenId::frmCombustivel,
                             [](core::Context& ctx) { return new frmCombustivel(ctx); });
}

}  // namespace materials
