#pragma once

#include "core/row_columns.h"
#include "sections/monitoring/monitoring_keys.h"
#include "core/tables/monitoring.h"

namespace monitoring {

// A point's columns after the declaration's key, in the stored tables' order.
namespace point_table = core::tables::EMPRSMONTR;

inline const core::RowColumns<PointKey> kPointColumns{
    core::column(point_table::NUNIDD, &PointKey::nunidd),
    core::column(point_table::IMONTR, &PointKey::imontr),
    core::column(point_table::NMONTR, &PointKey::nmontr),
    core::column(point_table::NMONTRIDENT, &PointKey::nmontrident),
};

}  // namespace monitoring
