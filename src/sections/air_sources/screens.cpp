/*
 * Ties two screen ids to factories that make a new form from the context when called, so that
 * registering by itself creates no form.
 */
#include "sections/air_sources/screens.h"

#include "core/navigator.h"
#include "sections/air_sources/frmFontesPolucArConsl.h"
#include "sections/air_sources/frmfontepolucatmsf.h"

namespace air_sources {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmFontesPolucArConsl,
                             [](core::Context& ctx) { return new frmFontesPolucArConsl(ctx); });
    navigator.registerScreen(core::ScreenId::frmfontepolucatmsf,
                             [](core::Context& ctx) { return new frmfontepolucatmsf(ctx); });
}

}  // namespace air_sources
