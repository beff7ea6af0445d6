#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVariant>

#include <functional>
#include <utility>

namespace platform {

// The cells of a Grid, held as a table widget holds its items: a cell set at
// least once keeps a value per role (the edit role is the display role), and
// tells the view of each change; a cell never set holds nothing. The headings
// are cells of their own, one a column (row -1). Every value lives in one
// array, so that a list of thousands of rows needs no object per cell.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Rows and columns come and go at the end, the others keep their cells.
    void setRowCount(int rows);
    void setColumnCount(int cols);

    bool isSet(int row, int col) const;
    QVariant value(int row, int col, int role) const;
    // A value the role holds already changes nothing and tells nothing.
    void setValue(int row, int col, int role, const QVariant& value);
    // Makes a cell never set one that holds nothing yet, as a new item does.
    void touch(int row, int col);
    // A data cell never set, given its text and its alignment (null for
    // none) at once: the view is told once.
    void setNew(int row, int col, const QString& text, const QVariant& alignment);

    // The data rows become the caller's, read as they are drawn or asked
    // for: each cell holds text(row, col) and its column's alignment, as
    // if set so, until it is set. The count changes as setRowCount changes
    // it; the view is told of nothing else.
    using RowText = std::function<QString(int row, int col)>;
    void setSource(int rows, RowText text, const QList<QVariant>& alignments);

private:
    struct Cell {
        bool set = false;
        QVariant text;
        QVariant alignment;
        QList<std::pair<int, QVariant>> other;
    };

    bool inRange(int row, int col) const { return col >= 0 && col < cols_ && row >= -1 && row < rows_; }
    bool fromSource(int row) const { return row >= 0 && row < sourceRows_; }
    static qint64 key(int row, int col) { return (qint64(row) << 32) | quint32(col); }
    // The cell as stored: null for a cell of the source's rows not set since.
    const Cell* stored(int row, int col) const;
    // The cell as stored, a cell of the source's rows taken in as it stands.
    Cell* forChange(int row, int col);
    void told(int row, int col, int role);
    void resizeRows(int rows);

    int rows_ = 0;
    int cols_ = 0;
    QList<Cell> headings_;
    // Rows [0, sourceRows_) come from the source, those set since in
    // sourced_; the others row after row in cells_.
    int sourceRows_ = 0;
    RowText sourceText_;
    QList<QVariant> sourceAlignments_;
    QHash<qint64, Cell> sourced_;
    QList<Cell> cells_;
};

}  // namespace platform
