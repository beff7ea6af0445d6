#include "sections/water_balance/FrmOutrgConsl.h"

#include "core/context.h"

namespace water_balance {

FrmOutrgConsl::FrmOutrgConsl(core::Context& ctx) : core::Screen(ctx, QStringLiteral("FrmOutrgConsl"))
{
    setWindowTitle(QStringLiteral(" Captações e Lançamentos - Resumo"));
}

}  // namespace water_balance
