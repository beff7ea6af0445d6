/*
 * Tells the navigator how to make the program's screens. The five declaration screens are
 * registered here one by one, each under its ScreenId with a function that builds it from a
 * context; the other modules get the same navigator and register their own. No screen is built in
 * this function itself.
 */
#include "shell/screens.h"

#include "core/navigator.h"
#include "declaration/frmEntrg.h"
#include "declaration/frmObjtv.h"
#include "declaration/frmQDX.h"
#include "declaration/frmQDXCadast.h"
#include "declaration/frmQuest.h"
#include "sections/air_sources/screens.h"
#include "sections/chimney_pollutants/screens.h"
#include "sections/chimneys/screens.h"
#include "sections/effluents/screens.h"
#include "sections/machines/screens.h"
#include "sections/materials/screens.h"
#include "sections/monitoring/screens.h"
#include "sections/steps/screens.h"
#include "sections/units/screens.h"
#include "sections/waste/screens.h"
#include "sections/water_balance/screens.h"
#include "licence_form/screens.h"
#include "report/viewer/screens.h"
#include "transfer/screens.h"

namespace shell {

void registerScreens(core::Navigator& navigator)
{
    // The lambda captures nothing and makes a new screen on each call, with the context it is
    // handed then, so registering needs no context.
    navigator.registerScreen(core::ScreenId::frmQDX, [](core::Context& ctx) { return new declaration::frmQDX(ctx); });
    navigator.registerScreen(core::ScreenId::frmObjtv,
                             [](core::Context& ctx) { return new declaration::frmObjtv(ctx); });
    navigator.registerScreen(core::ScreenId::frmQuest,
                             [](core::Context& ctx) { return new declaration::frmQuest(ctx); });
    navigator.registerScreen(core::ScreenId::frmEntrg,
                             [](core::Context& ctx) { return new declaration::frmEntrg(ctx); });
    navigator.registerScreen(core::ScreenId::frmQDXCadast,
                             [](core::Context& ctx) { return new declaration::frmQDXCadast(ctx); });
    // From here on each module keeps its own list of screens. A screen added to one of them needs
    // no change here, but a new module needs its header above and its call in this list.
    chimneys::registerScreens(navigator);
    chimney_pollutants::registerScreens(navigator);
    units::registerScreens(navigator);
    steps::registerScreens(navigator);
    machines::registerScreens(navigator);
    materials::registerScreens(navigator);
    air_sources::registerScreens(navigator);
    effluents::registerScreens(navigator);
    waste::registerScreens(navigator);
    water_balance::registerScreens(navigator);
    monitoring::registerScreens(navigator);
    // These last three are not sections of the declaration, but they register in the same way.
    transfer::registerScreens(navigator);
    licence_form::registerScreens(navigator);
    report::registerScreens(navigator);
}

}  // namespace shell
