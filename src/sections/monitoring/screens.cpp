#include "sections/monitoring/screens.h"

#include "core/navigator.h"
#include "sections/monitoring/frmMontrEmiss.h"

namespace monitoring {

void registerScreens(core::Navigator& navigator)
{
    // The question and the points list are registered once they are built;
    // until then the road's stand-ins lead on and back.

    navigator.registerScreen(QStringLiteral("frmMontrEmiss"), [](core::Context& ctx) { return new frmMontrEmiss(ctx); });
}

}  // namespace monitoring
