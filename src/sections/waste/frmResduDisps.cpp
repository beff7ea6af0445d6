/*
 * Builds DestinationScreen with its own screen id and false, then sets the title.
 */
#include "sections/waste/frmResduDisps.h"

namespace waste {

frmResduDisps::frmResduDisps(core::Context& ctx) : DestinationScreen(ctx, core::ScreenId::frmResduDisps, false)
{
    setWindowTitle(QStringLiteral("Tratamento / Disposição na Própria Indústria"));
}

}  // namespace waste
