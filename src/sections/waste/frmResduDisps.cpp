#include "sections/waste/frmResduDisps.h"

namespace waste {

frmResduDisps::frmResduDisps(core::Context& ctx) : DestinationScreen(ctx, QStringLiteral("frmResduDisps"), false)
{
    setWindowTitle(QStringLiteral("Tratamento / Disposição na Própria Indústria"));
}

}  // namespace waste
