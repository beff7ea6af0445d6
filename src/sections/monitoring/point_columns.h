#pragma once

#include "core/row_columns.h"
#include "sections/monitoring/monitoring_keys.h"

namespace monitoring {

// A point's columns after the declaration's key, in the stored tables' order.
inline const core::RowColumns<PointKey> kPointColumns{
    core::column("NUNIDD", &PointKey::nunidd),
    core::column("IMONTR", &PointKey::imontr),
    core::column("NMONTR", &PointKey::nmontr),
    core::column("NMONTRIDENT", &PointKey::nmontrident),
};

}  // namespace monitoring
