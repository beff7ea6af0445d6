#include "sections/waste/FrmResduDispsFora.h"

#include "core/context.h"

namespace waste {

FrmResduDispsFora::FrmResduDispsFora(core::Context& ctx) : WasteEditScreen(ctx, QStringLiteral("FrmResduDispsFora"))
{
    setWindowTitle(QStringLiteral(" Tratamento / Disposição Fora da Indústria"));
}

bool FrmResduDispsFora::prepare(const WasteTask&)
{
    return true;
}

}  // namespace waste
