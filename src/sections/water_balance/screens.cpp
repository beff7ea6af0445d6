#include "sections/water_balance/screens.h"

#include "core/navigator.h"
#include "sections/water_balance/FrmOutrgSuprf.h"

namespace water_balance {

void registerScreens(core::Navigator& navigator)
{
    // The balance and the grant list are registered once they are built;
    // until then the road's stand-ins lead on and back.


    navigator.registerScreen(QStringLiteral("FrmOutrgSuprf"), [](core::Context& ctx) { return new FrmOutrgSuprf(ctx); });
}

}  // namespace water_balance
