#pragma once

#include <QHash>
#include <QTableView>
#include <QTableWidgetItem>

#include <functional>

namespace platform {

class GridModel;

// A read-only grid in the vocabulary the screens use: rows and columns count
// the fixed header row (row 0 when FixedRows is 1), cells are addressed by
// TextMatrix, widths are in twips, and the current row is Row. Its cells
// live in a model of their own, read as they are drawn: a list of thousands
// of rows costs its values, not an object per cell. It answers as a table
// widget does where the screens and their tests ask one (rowCount, item,
// horizontalHeaderItem, findItems, currentCellChanged, cellClicked).
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    int Rows() const;
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The text and its alignment at once, as the two calls would set them.
    void setTextMatrix(int row, int col, const QString& text, Qt::Alignment alignment);

    // Current row, in grid rows; -1 when none.
    int Row() const;
    void setRow(int row);
    // Makes the row the top visible row.
    void setTopRow(int row);

    int ColWidth(int col) const;
    // A width of 0 hides the column: its cells keep their values for the
    // code, but the keys and a screen reader pass over it.
    void setColWidth(int col, int twips);
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    // A yes or no the cell stands for, which a screen reader tells with its
    // text (checked or not). The grid draws no tick for it: a screen that
    // has one draws it beside the grid and takes the clicks there.
    void setCellChecked(int row, int col, bool checked);
    // Widens the column so that its heading, its cells and the sample text
    // can be read whole; returns the pixels it grew by. A hidden column
    // stays hidden.
    int widenColToText(int col, const QString& sample = {});
    // Widens every shown column but roomCol to its text and takes what they
    // grew from roomCol, so that the grid keeps its width.
    void fitColumnsTo(int roomCol);

    // Empties every cell, the header included; keeps the size.
    void clearCells();

    // Gives the grid its rows, then, while it lives, lets the cells be set
    // without the view being told of each one: it is told once at the end.
    // A list of thousands of rows fills at once. The row count stays as given.
    class Filling {
    public:
        Filling(Grid& grid, int rows);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        Grid& grid_;
        bool wasBlocked_;
    };

    // Gives the grid rows data rows read from the caller's as they are drawn
    // or asked for: a cell holds text(row, col), both counted from 0, and
    // its column's alignment (null for none), until it is set. The headings
    // stay; the view is told once. Nothing is made per cell, so that a list
    // of thousands of rows costs its read. The caller's rows must stay as
    // they are while the grid shows them.
    void fillRows(int rows, std::function<QString(int row, int col)> text, const QList<QVariant>& alignments = {});

    // As a table widget's: the data rows and columns, headings not counted.
    int rowCount() const;
    int columnCount() const;
    void setRowCount(int rows);
    void setColumnCount(int cols);
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void setCurrentCell(int row, int col);
    // A data cell as a table item, standing for the cell: reading or
    // changing it reads or changes the cell. Null for a cell never set.
    QTableWidgetItem* item(int row, int col) const;
    QTableWidgetItem* horizontalHeaderItem(int col) const;
    QList<QTableWidgetItem*> findItems(const QString& text, Qt::MatchFlags flags) const;

signals:
    // The current cell moved (another row or column).
    void RowColChange();
    // A double click anywhere on the grid: on a cell, a heading or the blank
    // area below the rows.
    void DblClick();
    void currentCellChanged(int row, int col, int previousRow, int previousCol);
    void cellClicked(int row, int col);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The cell's item, made when first asked for (row -1: the heading).
    QTableWidgetItem* itemAt(int row, int col) const;
    void dropItems(int firstRow, int lastRow, int firstCol, int lastCol);
    // The text, and the alignment when one is given.
    void setCellText(int row, int col, const QString& text, const QVariant& alignment);
    // Headings start blank, never with the view's column numbers.
    void blankHeadings();

    GridModel* cells_;
    mutable QHash<qint64, QTableWidgetItem*> items_;
    int fixedRows_ = 1;
    bool takingFocus_ = false;
};

}  // namespace platform
