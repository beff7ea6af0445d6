/*
 * Sets up DestinationScreen for storage on the industry's own premises, adding a window title.
 */
#include "sections/waste/frmResduArmzn.h"

namespace waste {

frmResduArmzn::frmResduArmzn(core::Context& ctx) : DestinationScreen(ctx, core::ScreenId::frmResduArmzn, true)
{
    setWindowTitle(QStringLiteral("Armazenamento de Resíduos na Própria Indústria"));
}

}  // namespace waste
