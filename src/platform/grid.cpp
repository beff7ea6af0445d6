#include "platform/grid.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <cmath>

namespace platform {

namespace {
constexpr int kTwipsPerPixel = 15;

// A heading is drawn in the part of its column the grid shows, so that the
// heading of a column running past the grid's edge is still read there.
class GridHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const QRect shown = rect.intersected(viewport()->rect());
        QHeaderView::paintSection(painter, shown.isEmpty() ? rect : shown, logicalIndex);
    }
};

// A cell made by the grid keeps the text and alignment it was made with
// itself, so that a list of thousands of rows needs no list of values per
// cell. Any later change goes through the item's own storage, which tells
// the grid of it, and wins from then on.
class Cell : public QTableWidgetItem {
public:
    explicit Cell(const QString& text, const QVariant& alignment = {}) : text_(text), alignment_(alignment) {}

    QVariant data(int role) const override
    {
        if (QVariant v = QTableWidgetItem::data(role); v.isValid())
            return v;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return text_;
        if (role == Qt::TextAlignmentRole)
            return alignment_;
        return {};
    }

    void setData(int role, const QVariant& value) override
    {
        QVariant* kept = role == Qt::DisplayRole || role == Qt::EditRole ? &text_
                         : role == Qt::TextAlignmentRole                 ? &alignment_
                                                                         : nullptr;
        if (kept && kept->isValid()) {
            // The value it already shows changes nothing, as in the item's own storage.
            if (*kept == value)
                return;
            *kept = QVariant();
        }
        QTableWidgetItem::setData(role, value);
    }

    QTableWidgetItem* clone() const override { return new Cell(*this); }

private:
    QVariant text_;
    QVariant alignment_;
};

}  // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent)
{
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
    blankHeadings();
}

void Grid::blankHeadings()
{
    for (int c = 0; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem);
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit DblClick();
    return QTableWidget::eventFilter(watched, event);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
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
    // A new cell gets its text before it joins the grid: the grid hears of it once.
    if (row >= fixedRows_ && !QTableWidget::item(row - fixedRows_, col)) {
        setItem(row - fixedRows_, col, new Cell(text, alignment));
        return;
    }
    QTableWidgetItem* item = cell(row, col);
    item->setText(text);
    if (alignment.isValid())
        item->setTextAlignment(Qt::Alignment(alignment.toInt()));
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
    cell(row, col)->setTextAlignment(alignment);
}

int Grid::widenColToText(int col, const QString& sample)
{
    if (col < 0 || col >= Cols())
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
        if (const QTableWidgetItem* i = QTableWidget::item(r, col); i && !i->text().isEmpty()) {
            const QFont font = i->data(Qt::FontRole).isValid() ? i->font() : this->font();
            needed = qMax(needed, advance(font, i->text()) + cellMargin);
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
        for (int c = 0; c < Cols(); ++c)
            if (r < fixedRows_ ? horizontalHeaderItem(c) != nullptr : QTableWidget::item(r - fixedRows_, c) != nullptr)
                cell(r, c)->setText(QString());
}

}  // namespace platform
