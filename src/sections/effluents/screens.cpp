/*
 * Hands the navigator a factory for four effluent screens, each under its own id. A factory
 * captures nothing and makes a new screen with new from the context passed to it, so what it
 * builds depends on that context alone.
 */
#include "sections/effluents/screens.h"

#include "core/navigator.h"
#include "sections/effluents/frminvaguap.h"
#include "sections/effluents/frminvntagua.h"
#include "sections/effluents/frminvntaguar.h"
#include "sections/effluents/frminvttrat.h"

namespace effluents {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frminvntaguar, [](core::Context& ctx) { return new frminvntaguar(ctx); });

    navigator.registerScreen(core::ScreenId::frminvntagua, [](core::Context& ctx) { return new frminvntagua(ctx); });

    navigator.registerScreen(core::ScreenId::frminvaguap, [](core::Context& ctx) { return new frminvaguap(ctx); });

    navigator.registerScreen(core::ScreenId::frminvttrat, [](core::Context& ctx) { return new frminvttrat(ctx); });
}

}  // namespace effluents
