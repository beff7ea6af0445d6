#include "sections/water_balance/frmBalancHidrc.h"

#include "core/context.h"

namespace water_balance {

frmBalancHidrc::frmBalancHidrc(core::Context& ctx) : core::Screen(ctx, QStringLiteral("frmBalancHidrc"))
{
    setWindowTitle(QStringLiteral("Balanço Hídrico"));
}

}  // namespace water_balance
