#include "sections/waste/frmResduArmznFora.h"

namespace waste {

frmResduArmznFora::frmResduArmznFora(core::Context& ctx) : OutsideScreen(ctx, QStringLiteral("frmResduArmznFora"), true)
{
}

}  // namespace waste
