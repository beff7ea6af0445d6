#include "sections/waste/frmResduArmznFora.h"

#include "core/context.h"

namespace waste {

frmResduArmznFora::frmResduArmznFora(core::Context& ctx) : WasteEditScreen(ctx, QStringLiteral("frmResduArmznFora"))
{
    setWindowTitle(QStringLiteral(" Armazenamento de Resíduos Fora da Indústria"));
}

bool frmResduArmznFora::prepare(const WasteTask&)
{
    return true;
}

}  // namespace waste
