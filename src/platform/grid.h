#pragma once

#include <QTableWidget>

namespace platform {

// A read-only grid in the vocabulary the screens use: rows and columns count
// the fixed header row (row 0 when FixedRows is 1), cells are addressed by
// TextMatrix, widths are in twips, and the current row is Row.
class Grid : public QTableWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    int Rows() const;
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int fixed);  // 0 or 1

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
    void setColWidth(int col, int twips);
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    // Widens the column so that its heading, its cells and the sample text
    // can be read whole; returns the pixels it grew by.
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

signals:
    // The current cell moved (another row or column).
    void RowColChange();
    // A double click anywhere on the grid: on a cell, a heading or the blank
    // area below the rows.
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidgetItem* cell(int row, int col) const;
    // The text, and the alignment when one is given.
    void setCellText(int row, int col, const QString& text, const QVariant& alignment);
    // Headings start blank, never with the view's column numbers.
    void blankHeadings();

    int fixedRows_ = 1;
};

}  // namespace platform
