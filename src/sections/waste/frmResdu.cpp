#include "sections/waste/frmResdu.h"

#include "core/context.h"

namespace waste {

frmResdu::frmResdu(core::Context& ctx) : WasteEditScreen(ctx, QStringLiteral("frmResdu"))
{
    setWindowTitle(QStringLiteral("Resíduo"));
}

bool frmResdu::prepare(const WasteTask&)
{
    return true;
}

}  // namespace waste
