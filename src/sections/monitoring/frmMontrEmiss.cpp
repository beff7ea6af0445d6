#include "sections/monitoring/frmMontrEmiss.h"

#include "core/context.h"

namespace monitoring {

frmMontrEmiss::frmMontrEmiss(core::Context& ctx) : MonitoringEditScreen(ctx, QStringLiteral("frmMontrEmiss"))
{
    setWindowTitle(QStringLiteral("Monitoramento"));
}

bool frmMontrEmiss::prepare(const MonitoringTask&)
{
    return true;
}

}  // namespace monitoring
