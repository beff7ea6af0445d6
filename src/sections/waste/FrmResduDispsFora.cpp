#include "sections/waste/FrmResduDispsFora.h"

namespace waste {

FrmResduDispsFora::FrmResduDispsFora(core::Context& ctx) : OutsideScreen(ctx, QStringLiteral("FrmResduDispsFora"), false)
{
}

}  // namespace waste
