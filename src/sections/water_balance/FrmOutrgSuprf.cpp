#include "sections/water_balance/FrmOutrgSuprf.h"

#include "core/context.h"

namespace water_balance {

FrmOutrgSuprf::FrmOutrgSuprf(core::Context& ctx) : GrantPointScreen(ctx, QStringLiteral("FrmOutrgSuprf"))
{
    setWindowTitle(QStringLiteral("  Captações e Lançamentos - Resumo"));
}

bool FrmOutrgSuprf::prepare(const GrantTask&)
{
    return true;
}

}  // namespace water_balance
