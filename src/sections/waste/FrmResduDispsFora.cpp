/*
 * Sets OutsideScreen up under this form's id, adding no behaviour.
 */
#include "sections/waste/FrmResduDispsFora.h"

namespace waste {

FrmResduDispsFora::FrmResduDispsFora(core::Context& ctx) : OutsideScreen(ctx, core::ScreenId::FrmResduDispsFora, false)
{
}

}  // namespace waste
