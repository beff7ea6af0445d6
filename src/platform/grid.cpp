#include "platform/grid.h"

#include <QHeaderView>

namespace platform {

namespace {
constexpr int kTwipsPerPixel = 15;
}

Grid::Grid(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setColumnCount(2);
    setRowCount(1);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int pr, int pc) {
        if (r != pr || c != pc)
            emit RowColChange();
    });
}

int Grid::Rows() const
{
    return rowCount() + fixedRows_;
}

void Grid::setRows(int rows)
{
    setRowCount(qMax(0, rows - fixedRows_));
}

void Grid::setCols(int cols)
{
    setColumnCount(cols);
}

void Grid::setFixedRows(int fixed)
{
    const int rows = Rows();
    fixedRows_ = qBound(0, fixed, 1);
    horizontalHeader()->setVisible(fixedRows_ == 1);
    setRows(rows);
}

QTableWidgetItem* Grid::cell(int row, int col) const
{
    if (row < fixedRows_) {
        QTableWidgetItem* item = horizontalHeaderItem(col);
        if (!item) {
            item = new QTableWidgetItem;
            const_cast<Grid*>(this)->setHorizontalHeaderItem(col, item);
        }
        return item;
    }
    QTableWidgetItem* item = QTableWidget::item(row - fixedRows_, col);
    if (!item) {
        item = new QTableWidgetItem;
        const_cast<Grid*>(this)->setItem(row - fixedRows_, col, item);
    }
    return item;
}

QString Grid::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return {};
    if (row < fixedRows_) {
        const QTableWidgetItem* h = horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* i = QTableWidget::item(row - fixedRows_, col);
    return i ? i->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    cell(row, col)->setText(text);
}

int Grid::Row() const
{
    const int r = currentRow();
    return r < 0 ? -1 : r + fixedRows_;
}

void Grid::setRow(int row)
{
    if (row < fixedRows_ || row >= Rows())
        return;
    setCurrentCell(row - fixedRows_, qMax(0, currentColumn()));
    selectRow(row - fixedRows_);
}

void Grid::setTopRow(int row)
{
    if (row < fixedRows_ || row >= Rows())
        return;
    scrollToItem(cell(row, 0), QAbstractItemView::PositionAtTop);
}

int Grid::ColWidth(int col) const
{
    return columnWidth(col) * kTwipsPerPixel;
}

void Grid::setColWidth(int col, int twips)
{
    setColumnWidth(col, twips / kTwipsPerPixel);
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    cell(row, col)->setTextAlignment(alignment);
}

void Grid::clearCells()
{
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c)
            if (r < fixedRows_ ? horizontalHeaderItem(c) != nullptr : QTableWidget::item(r - fixedRows_, c) != nullptr)
                cell(r, c)->setText(QString());
}

}  // namespace platform
