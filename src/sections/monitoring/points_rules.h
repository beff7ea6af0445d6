#pragma once

#include "sections/monitoring/monitoring_keys.h"
#include "sections/monitoring/points_store.h"

#include <QString>
#include <QStringList>

// What the monitored points list shows and reads back from its grids.
namespace monitoring::points_rules {

// The operation choice, by option index.
enum Option { Despejo = 0, Chamine = 1, Parametro = 2 };

// The kind of point a grid row shows: "Despejo" is an effluent point, any
// other text a chimney.
Option optionOf(const QString& kindCell);

// The six cells of a point row: kind, unit, effluent or chimney, step, and
// the hidden point code and unit code.
QStringList pointCells(const points_store::PointRow& row);

// The number at the start of a cell, 0 for an empty one.
qint32 leadingNumber(const QString& text);

// The point of a grid row, from its kind cell and its step, code and unit
// cells.
PointKey pointOf(const QString& kind, const QString& step, const QString& code, const QString& unit);

}  // namespace monitoring::points_rules
