/*
 * Sets up OutsideScreen under the outside storage screen's own identifier.
 */
#include "sections/waste/frmResduArmznFora.h"

namespace waste {

frmResduArmznFora::frmResduArmznFora(core::Context& ctx) : OutsideScreen(ctx, core::ScreenId::frmResduArmznFora, true)
{
}

}  // namespace waste
