#include "sections/waste/frmResduCompl.h"

#include "core/context.h"

namespace waste {

frmResduCompl::frmResduCompl(core::Context& ctx) : WasteEditScreen(ctx, QStringLiteral("frmResduCompl"))
{
    setWindowTitle(QStringLiteral("Resíduo"));
}

bool frmResduCompl::prepare(const WasteTask&)
{
    return true;
}

}  // namespace waste
