#pragma once

#include "core/operation.h"
#include "core/screen.h"
#include "sections/monitoring/monitoring_keys.h"

#include <QString>

// What the monitored points list hands the point editor.
namespace monitoring {

struct MonitoringTask {
    core::Operation operation = core::Operation::None;  // a parameter included, or one altered
    PointKey point;     // the point selected in the list, from its hidden key columns
    qint32 npolnt = 0;  // the parameter altered (its pollutant); 0 on an include
};

// The point editor as the list sees it. prepare presets the editor's frames
// and choosers for the point (by its key, not by shown texts) and, on an
// alteration, reads the parameter; false when a row it needs is not there
// (the list then reports it and stays).
class MonitoringEditScreen : public core::Screen {
    Q_OBJECT
public:
    using core::Screen::Screen;
    virtual bool prepare(const MonitoringTask& task) = 0;
};

}  // namespace monitoring
