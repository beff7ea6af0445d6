/*
 * Connects the waste section's seven screen ids to the classes that implement them. Each id gets a
 * small factory that builds its screen from the context it is given.
 */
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

// The factories capture nothing, so they depend on no object that could be gone when they run.
// Each returns a bare pointer from new, and the caller takes charge of it.
void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmResduConsl, [](core::Context& ctx) { return new frmResduConsl(ctx); });
    navigator.registerScreen(core::ScreenId::frmResdu, [](core::Context& ctx) { return new frmResdu(ctx); });
    navigator.registerScreen(core::ScreenId::frmResduCompl, [](core::Context& ctx) { return new frmResduCompl(ctx); });

    navigator.registerScreen(core::ScreenId::frmResduArmzn, [](core::Context& ctx) { return new frmResduArmzn(ctx); });
    navigator.registerScreen(core::ScreenId::frmResduDisps, [](core::Context& ctx) { return new frmResduDisps(ctx); });

    navigator.registerScreen(core::ScreenId::frmResduArmznFora,
                             [](core::Context& ctx) { return new frmResduArmznFora(ctx); });
    // Spelled with a capital F in the id, the class and the header name, unlike its siblings.
    navigator.registerScreen(core::ScreenId::FrmResduDispsFora,
                             [](core::Context& ctx) { return new FrmResduDispsFora(ctx); });
}

}  // namespace waste
