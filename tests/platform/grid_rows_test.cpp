// Rows handed to a grid from the caller's, turned into text only as they are
// drawn or read, hold, walk, search and change as rows set cell by cell.
#include "platform/grid.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kRows = 500;

QString text(int row, int col)
{
    return col == 0 ? QString::number(row * 10) : QStringLiteral("linha %1").arg(row);
}

// The same rows twice: set cell by cell, and handed over.
struct TwoGrids {
    TwoGrids()
    {
        for (platform::Grid* g : {&bySetting, &byRows}) {
            g->setCols(2);
            g->setTextMatrix(0, 1, QStringLiteral("Nome"));
        }
        bySetting.setRows(kRows + 1);
        for (int r = 0; r < kRows; ++r) {
            bySetting.setTextMatrix(r + 1, 0, text(r, 0), Qt::AlignCenter);
            bySetting.setTextMatrix(r + 1, 1, text(r, 1));
        }
        byRows.fillRows(kRows, text, {int(Qt::AlignCenter), {}});
    }

    platform::Grid bySetting;
    platform::Grid byRows;
};

TEST(GridRows, RowsHandedOverHoldWhatRowsSetCellByCellHold)
{
    TwoGrids g;
    ASSERT_EQ(g.byRows.Rows(), kRows + 1);
    const QAbstractItemModel* set = g.bySetting.model();
    const QAbstractItemModel* handed = g.byRows.model();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(g.byRows.TextMatrix(r + 1, c), text(r, c));
            for (int role : {Qt::DisplayRole, Qt::EditRole, Qt::TextAlignmentRole, Qt::FontRole, Qt::ToolTipRole})
                EXPECT_EQ(handed->data(handed->index(r, c), role), set->data(set->index(r, c), role))
                    << r << "," << c << " role " << role;
            ASSERT_TRUE(g.byRows.item(r, c));
            EXPECT_EQ(g.byRows.item(r, c)->text(), text(r, c));
        }
    EXPECT_EQ(g.byRows.TextMatrix(0, 1), "Nome");
    EXPECT_EQ(g.byRows.findItems("linha 321", Qt::MatchExactly).size(), 1);
    EXPECT_EQ(g.byRows.findItems("linha 32", Qt::MatchStartsWith).size(),
              g.bySetting.findItems("linha 32", Qt::MatchStartsWith).size());
    // A screen reader reads a row far from the view as any other.
    for (platform::Grid* grid : {&g.bySetting, &g.byRows}) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        ASSERT_TRUE(table && table->tableInterface());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(400, 1);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text(QAccessible::Name), "linha 400");
    }
}

TEST(GridRows, RowsHandedOverAreWalkedAndSearchedByKeys)
{
    TwoGrids g;
    for (platform::Grid* grid : {&g.bySetting, &g.byRows}) {
        grid->resize(300, 200);
        grid->show();
        grid->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid));
        grid->setFocus();
        grid->setRow(1);
        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_EQ(grid->Row(), 2);
        // A typed number goes to the first row whose code starts with it.
        QTest::keyClicks(grid, "4");
        EXPECT_EQ(grid->Row(), 5);
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(grid->Row(), kRows);
        grid->hide();
    }
}

TEST(GridRows, ACellOfRowsHandedOverChangesAsAnyOtherAndNewRowsReplaceThem)
{
    TwoGrids g;
    platform::Grid& grid = g.byRows;
    QSignalSpy told(grid.model(), &QAbstractItemModel::dataChanged);
    grid.setTextMatrix(3, 1, text(2, 1));
    EXPECT_EQ(told.count(), 0);
    grid.setTextMatrix(3, 1, QStringLiteral("EXPORTADO"));
    grid.setCellAlignment(3, 1, Qt::AlignRight);
    EXPECT_EQ(told.count(), 2);
    EXPECT_EQ(grid.TextMatrix(3, 1), "EXPORTADO");
    EXPECT_EQ(grid.item(2, 1)->textAlignment(), int(Qt::AlignRight));
    EXPECT_EQ(grid.item(2, 0)->textAlignment(), int(Qt::AlignCenter));

    // Rows taken away and given again come back empty, as any grid's do.
    grid.setRows(3);
    grid.setRows(6);
    EXPECT_EQ(grid.TextMatrix(2, 1), "linha 1");
    EXPECT_EQ(grid.TextMatrix(4, 1), "");
    EXPECT_FALSE(grid.item(3, 1));

    // New rows handed over stand alone, under the same headings.
    grid.fillRows(2, [](int r, int c) { return QStringLiteral("novo %1 %2").arg(r).arg(c); });
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Nome");
    EXPECT_EQ(grid.TextMatrix(2, 1), "novo 1 1");
    EXPECT_EQ(grid.item(1, 0)->textAlignment(), 0);
}

}  // namespace

// A column running past the grid's edge shows the start of its heading, cut
// at the edge as its cells are, when the heading is wider than what shows.
TEST(GridHeadings, AHeadingTooWideForTheShownPartIsCutAtTheEdge)
{
    platform::Grid grid;
    grid.setCols(2);
    grid.setRows(2);
    grid.setColWidth(0, 1500);
    grid.setColWidth(1, 1500);
    grid.setTextMatrix(0, 0, QStringLiteral("Nº"));
    grid.setTextMatrix(0, 1, QStringLiteral("Periodicidade"));
    grid.setTextMatrix(1, 1, QStringLiteral("Mensal"));
    QHeaderView* head = grid.horizontalHeader();
    const int section = grid.columnWidth(1);
    ASSERT_LT(QFontMetrics(head->font()).horizontalAdvance(QStringLiteral("Periodicidade")), section);
    grid.resize(grid.columnWidth(0) + section + 40, 80);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QImage whole = head->viewport()->grab().toImage();
    // Half the column out of view: less than the heading needs.
    grid.resize(grid.width() - 40 - section / 2, 80);
    QApplication::processEvents();
    const QImage cut = head->viewport()->grab().toImage();
    const int start = head->sectionViewportPosition(1);
    const int shown = head->viewport()->width() - start - 1;
    ASSERT_GT(shown, 10);
    const qreal ratio = whole.devicePixelRatio();
    const QRect part(QPoint(start, 0) * ratio, QSize(shown, head->height()) * ratio);
    EXPECT_EQ(cut.copy(part), whole.copy(part));
}
