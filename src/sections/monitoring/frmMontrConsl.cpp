#include "sections/monitoring/frmMontrConsl.h"

#include "core/context.h"

namespace monitoring {

frmMontrConsl::frmMontrConsl(core::Context& ctx) : core::Screen(ctx, QStringLiteral("frmMontrConsl"))
{
    setWindowTitle(QStringLiteral("Monitoramento"));
}

}  // namespace monitoring
