/*
 * Registers a factory for the import screen; each call of it returns a newly allocated
 * frmImportacao.
 */
#include "transfer/screens.h"

#include "core/navigator.h"
#include "transfer/frmImportacao.h"

namespace transfer {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(core::ScreenId::frmImportacao,
                             [](core::Context& ctx) { return new frmImportacao(ctx); });
}

}  // namespace transfer
