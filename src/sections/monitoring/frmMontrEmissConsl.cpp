#include "sections/monitoring/frmMontrEmissConsl.h"

#include "core/context.h"

namespace monitoring {

frmMontrEmissConsl::frmMontrEmissConsl(core::Context& ctx) : core::Screen(ctx, QStringLiteral("frmMontrEmissConsl"))
{
    setWindowTitle(QStringLiteral("Monitoramento de Emissões de Poluentes"));
}

}  // namespace monitoring
