#pragma once

#include <QList>

class QLabel;
class QWidget;

namespace platform {
class Grid;
}

namespace chimneys {

// The chimney grids are headed by two-line labels above them, not by a
// heading row: `Label2(0)` to `Label2(7)`, their runs of blanks wrapping
// each caption. The grid's own heading row keeps the same texts, hidden.
// `left` and `top` place the first label in `frame`; the gas columns'
// labels are hidden unless `withGases`.
QList<QLabel*> headChimneyGrid(QWidget* frame, platform::Grid* grid, int left, int top, bool withGases);

}  // namespace chimneys
