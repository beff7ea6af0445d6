#include "sections/waste/frmResduConsl.h"

#include "core/context.h"

namespace waste {

frmResduConsl::frmResduConsl(core::Context& ctx) : core::Screen(ctx, QStringLiteral("frmResduConsl"))
{
    setWindowTitle(QStringLiteral("Resíduo"));
}

}  // namespace waste
