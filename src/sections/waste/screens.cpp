#include "sections/waste/screens.h"

#include "core/navigator.h"
#include "sections/waste/FrmResduDispsFora.h"
#include "sections/waste/frmResdu.h"
#include "sections/waste/frmResduArmzn.h"
#include "sections/waste/frmResduArmznFora.h"
#include "sections/waste/frmResduCompl.h"
#include "sections/waste/frmResduConsl.h"
#include "sections/waste/frmResduDisps.h"

namespace waste {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(QStringLiteral("frmResduConsl"), [](core::Context& ctx) { return new frmResduConsl(ctx); });
    navigator.registerScreen(QStringLiteral("frmResdu"), [](core::Context& ctx) { return new frmResdu(ctx); });
    navigator.registerScreen(QStringLiteral("frmResduCompl"), [](core::Context& ctx) { return new frmResduCompl(ctx); });

    navigator.registerScreen(QStringLiteral("frmResduArmzn"), [](core::Context& ctx) { return new frmResduArmzn(ctx); });
    navigator.registerScreen(QStringLiteral("frmResduDisps"), [](core::Context& ctx) { return new frmResduDisps(ctx); });

    navigator.registerScreen(QStringLiteral("frmResduArmznFora"),
                             [](core::Context& ctx) { return new frmResduArmznFora(ctx); });
    navigator.registerScreen(QStringLiteral("FrmResduDispsFora"),
                             [](core::Context& ctx) { return new FrmResduDispsFora(ctx); });
}

}  // namespace waste
