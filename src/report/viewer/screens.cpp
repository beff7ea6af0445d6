#include "report/viewer/screens.h"

#include "core/navigator.h"
#include "report/viewer/frmImpQdx.h"

namespace report {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(QStringLiteral("frmImpQdx"), [](core::Context& ctx) { return new frmImpQdx(ctx); });
}

}  // namespace report
