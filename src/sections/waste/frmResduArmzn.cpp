#include "sections/waste/frmResduArmzn.h"

#include "core/context.h"

namespace waste {

frmResduArmzn::frmResduArmzn(core::Context& ctx) : WasteEditScreen(ctx, QStringLiteral("frmResduArmzn"))
{
    setWindowTitle(QStringLiteral("Armazenamento de Resíduos na Própria Indústria"));
}

bool frmResduArmzn::prepare(const WasteTask&)
{
    return true;
}

}  // namespace waste
