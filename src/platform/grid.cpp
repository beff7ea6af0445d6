#include "platform/grid.h"

#include "platform/grid_model.h"

#include <QAccessible>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyledItemDelegate>

#include <cmath>

namespace platform {

namespace {
constexpr int kTwipsPerPixel = 15;

// A heading is drawn in the part of its column the grid shows, so that the
// heading of a column running past the grid's edge is still read there.
// One too wide for that part is drawn over its whole column and cut at the
// edge, as the cells are: centred in the part, it would lose both its ends.
class GridHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const QRect shown = rect.intersected(viewport()->rect());
        const int needed = fontMetrics().horizontalAdvance(
                               model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()) +
                           2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        QHeaderView::paintSection(painter, shown.isEmpty() || shown.width() < needed ? rect : shown, logicalIndex);
    }
};

// A grid shows text: a cell's check state is there for a screen reader, and
// the screen that gives one draws its tick and takes its clicks itself.
class TextCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override
    {
        return false;
    }
};

// A cell handed out as a table item: it holds nothing of its own.
class CellItem : public QTableWidgetItem {
public:
    CellItem(GridModel* cells, int row, int col) : cells_(cells), row_(row), col_(col) {}

    QVariant data(int role) const override { return cells_->value(row_, col_, role); }
    void setData(int role, const QVariant& value) override { cells_->setValue(row_, col_, role, value); }

private:
    GridModel* cells_;
    int row_;
    int col_;
};

qint64 itemKey(int row, int col)
{
    return (qint64(row + 1) << 32) | quint32(col);
}

}  // namespace

Grid::Grid(QWidget* parent) : QTableView(parent), cells_(new GridModel(this))
{
    setModel(cells_);
    setItemDelegate(new TextCells(this));
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    horizontalHeader()->setSectionsClickable(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One tab stop: Tab and Shift+Tab leave the grid, the arrows move its row.
    setTabKeyNavigation(false);
    // The current row shows the highlight only while the grid has the focus,
    // so a keyboard user sees where the keys go.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Midlight).darker(115));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::Text));
    setPalette(p);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setColumnCount(2);
    setRowCount(1);
    blankHeadings();
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
            });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& at) { emit cellClicked(at.row(), at.column()); });
    connect(this, &Grid::currentCellChanged, this, [this](int r, int c, int pr, int pc) {
        if (r != pr || c != pc)
            emit RowColChange();
    });
    // Cells that go take their items along, as a table widget's do.
    connect(cells_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { dropItems(first, last, 0, columnCount() - 1); });
    connect(cells_, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { dropItems(-1, rowCount() - 1, first, last); });
}

Grid::~Grid()
{
    qDeleteAll(items_);
}

int Grid::rowCount() const
{
    return cells_->rowCount();
}

int Grid::columnCount() const
{
    return cells_->columnCount();
}

void Grid::setRowCount(int rows)
{
    cells_->setRowCount(rows);
}

void Grid::setColumnCount(int cols)
{
    cells_->setColumnCount(cols);
}

void Grid::setCurrentCell(int row, int col)
{
    setCurrentIndex(cells_->index(row, col));
}

QTableWidgetItem* Grid::itemAt(int row, int col) const
{
    QTableWidgetItem*& item = items_[itemKey(row, col)];
    if (!item)
        item = new CellItem(cells_, row, col);
    return item;
}

void Grid::dropItems(int firstRow, int lastRow, int firstCol, int lastCol)
{
    for (auto it = items_.begin(); it != items_.end();) {
        const int row = int(it.key() >> 32) - 1, col = int(quint32(it.key()));
        if (row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol) {
            delete it.value();
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
}

QTableWidgetItem* Grid::item(int row, int col) const
{
    return cells_->isSet(row, col) && row >= 0 ? itemAt(row, col) : nullptr;
}

QTableWidgetItem* Grid::horizontalHeaderItem(int col) const
{
    return cells_->isSet(-1, col) ? itemAt(-1, col) : nullptr;
}

QList<QTableWidgetItem*> Grid::findItems(const QString& text, Qt::MatchFlags flags) const
{
    QList<QTableWidgetItem*> found;
    for (int c = 0; c < columnCount(); ++c)
        for (const QModelIndex& at : cells_->match(cells_->index(0, c), Qt::DisplayRole, text, -1, flags))
            found << item(at.row(), at.column());
    return found;
}

void Grid::fillRows(int rows, std::function<QString(int, int)> text, const QList<QVariant>& alignments)
{
    cells_->setSource(rows, std::move(text), alignments);
    const int cols = columnCount();
    if (cols > 0) {
        emit cells_->headerDataChanged(Qt::Horizontal, 0, cols - 1);
        if (rowCount() > 0)
            emit cells_->dataChanged(cells_->index(0, 0), cells_->index(rowCount() - 1, cols - 1));
    }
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
    blankHeadings();
}

void Grid::blankHeadings()
{
    for (int c = 0; c < columnCount(); ++c)
        cells_->touch(-1, c);
}

void Grid::focusInEvent(QFocusEvent* event)
{
    const QScopedValueRollback taking(takingFocus_, true);
    QTableView::focusInEvent(event);
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The first cell the view makes current as it takes the focus is told
    // by the focus event that follows (a reader is told the current cell of
    // a grid reached): telling it here too would say it twice.
    if (takingFocus_)
        QAbstractItemView::currentChanged(current, previous);
    else
        QTableView::currentChanged(current, previous);
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit DblClick();
    return QTableView::eventFilter(watched, event);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

QString Grid::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return {};
    return cells_->value(row < fixedRows_ ? -1 : row - fixedRows_, col, Qt::DisplayRole).toString();
}

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    setCellText(row, col, text, {});
}

void Grid::setTextMatrix(int row, int col, const QString& text, Qt::Alignment alignment)
{
    setCellText(row, col, text, int(alignment));
}

void Grid::setCellText(int row, int col, const QString& text, const QVariant& alignment)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    const int at = row < fixedRows_ ? -1 : row - fixedRows_;
    // A new cell gets its text before it joins the grid: the grid hears of it once.
    if (at >= 0 && !cells_->isSet(at, col)) {
        cells_->setNew(at, col, text, alignment);
        return;
    }
    cells_->setValue(at, col, Qt::DisplayRole, text);
    if (alignment.isValid())
        cells_->setValue(at, col, Qt::TextAlignmentRole, QVariant::fromValue(Qt::Alignment(alignment.toInt())));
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
    cells_->touch(row - fixedRows_, 0);
    scrollTo(cells_->index(row - fixedRows_, 0), QAbstractItemView::PositionAtTop);
}

int Grid::ColWidth(int col) const
{
    return columnWidth(col) * kTwipsPerPixel;
}

void Grid::setColWidth(int col, int twips)
{
    const int pixels = twips / kTwipsPerPixel;
    // Hidden, not merely narrow: the cursor would walk into a column of no width.
    setColumnHidden(col, pixels <= 0);
    if (pixels > 0)
        setColumnWidth(col, pixels);
}

Grid::Filling::Filling(Grid& grid, int rows) : grid_(grid)
{
    grid_.setRows(rows);
    wasBlocked_ = grid_.model()->blockSignals(true);
}

Grid::Filling::~Filling()
{
    QAbstractItemModel* model = grid_.model();
    model->blockSignals(wasBlocked_);
    const int rows = model->rowCount(), cols = model->columnCount();
    if (cols > 0) {
        emit model->headerDataChanged(Qt::Horizontal, 0, cols - 1);
        if (rows > 0)
            emit model->dataChanged(model->index(0, 0), model->index(rows - 1, cols - 1));
    }
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    cells_->setValue(row < fixedRows_ ? -1 : row - fixedRows_, col, Qt::TextAlignmentRole,
                     QVariant::fromValue(alignment));
}

void Grid::setCellChecked(int row, int col, bool checked)
{
    if (row < fixedRows_ || row >= Rows() || col < 0 || col >= Cols())
        return;
    const int at = row - fixedRows_;
    const QVariant state = int(checked ? Qt::Checked : Qt::Unchecked);
    if (cells_->value(at, col, Qt::CheckStateRole) == state)
        return;
    cells_->setValue(at, col, Qt::CheckStateRole, state);
    // The view tells a reader only that the data changed; a reader says
    // "checked" on hearing the state itself change.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* cell = table && table->tableInterface() ? table->tableInterface()->cellAt(at, col) : nullptr;
    if (!cell)
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
}

int Grid::widenColToText(int col, const QString& sample)
{
    if (col < 0 || col >= Cols() || isColumnHidden(col))
        return 0;
    // The room the view keeps on either side of a text, and the grid line.
    const int cellMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
    const int headMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    const auto advance = [](const QFont& font, const QString& text) {
        return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    };
    int needed = sample.isEmpty() ? 0 : advance(font(), sample) + cellMargin;
    if (fixedRows_ == 1)
        needed = qMax(needed, advance(horizontalHeader()->font(), TextMatrix(0, col)) + headMargin);
    for (int r = 0; r < rowCount(); ++r)
        if (const QString text = cells_->value(r, col, Qt::DisplayRole).toString(); !text.isEmpty()) {
            const QVariant cellFont = cells_->value(r, col, Qt::FontRole);
            const QFont shown = cellFont.isValid() ? qvariant_cast<QFont>(cellFont) : font();
            needed = qMax(needed, advance(shown, text) + cellMargin);
        }
    const int grown = needed - columnWidth(col);
    if (grown <= 0)
        return 0;
    setColumnWidth(col, needed);
    return grown;
}

void Grid::fitColumnsTo(int roomCol)
{
    int grown = 0;
    // A column of width 0 is hidden and stays so.
    for (int c = 0; c < Cols(); ++c)
        if (c != roomCol && columnWidth(c) > 0 && !isColumnHidden(c))
            grown += widenColToText(c);
    if (grown > 0 && roomCol >= 0 && roomCol < Cols())
        setColumnWidth(roomCol, qMax(columnWidth(roomCol) - grown, columnWidth(roomCol) / 2));
}

void Grid::clearCells()
{
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c) {
            const int at = r < fixedRows_ ? -1 : r - fixedRows_;
            if (cells_->isSet(at, c))
                cells_->setValue(at, c, Qt::DisplayRole, QString());
        }
}

}  // namespace platform
