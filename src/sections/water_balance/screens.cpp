#include "sections/water_balance/screens.h"

#include "core/navigator.h"
#include "sections/water_balance/FrmOutrgConsl.h"
#include "sections/water_balance/FrmOutrgSuprf.h"

namespace water_balance {

void registerScreens(core::Navigator& navigator)
{
    // The balance is registered once it is built; until then the road's
    // stand-in leads on and back.

    navigator.registerScreen(QStringLiteral("FrmOutrgConsl"), [](core::Context& ctx) { return new FrmOutrgConsl(ctx); });

    navigator.registerScreen(QStringLiteral("FrmOutrgSuprf"), [](core::Context& ctx) { return new FrmOutrgSuprf(ctx); });
}

}  // namespace water_balance
