#include "sections/waste/frmResduDisps.h"

#include "core/context.h"

namespace waste {

frmResduDisps::frmResduDisps(core::Context& ctx) : WasteEditScreen(ctx, QStringLiteral("frmResduDisps"))
{
    setWindowTitle(QStringLiteral("Tratamento / Disposição na Própria Indústria"));
}

bool frmResduDisps::prepare(const WasteTask&)
{
    return true;
}

}  // namespace waste
