#pragma once

#include "sections/monitoring/edit_task.h"

namespace monitoring {

class frmMontrEmiss : public MonitoringEditScreen {
    Q_OBJECT
public:
    explicit frmMontrEmiss(core::Context& ctx);
    bool prepare(const MonitoringTask& task) override;
};

}  // namespace monitoring
