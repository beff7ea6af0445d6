// The list kit's fill and the options a layout gives it: alignments, the
// widening of columns to their text, the grid's signals and the current row.
#include "core/list_kit.h"
#include "core/screen.h"
#include "platform/grid.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("Uma descrição muito mais longa do que a coluna que a mostra");

struct Shown {
    testing_support::TestStore store;
    core::Screen* screen = new core::Screen(store.ctx, QStringLiteral("frmList"));
    platform::Grid* grid = new platform::Grid(screen);
    core::ListKit* list = new core::ListKit(*screen, grid, QStringLiteral("gLinhaGradeChamn"));
    QPushButton* command = new QPushButton(QStringLiteral("Ok"), screen);
    int moves = 0;

    Shown()
    {
        grid->resize(600, 200);
        command->move(0, 220);
        grid->setCols(3);
        grid->setRows(1);  // the headings alone
        QObject::connect(grid, &platform::Grid::RowColChange, grid, [this] { ++moves; });
        testing_support::showActive(screen);
        command->setFocus();  // as a screen's command holds it
    }
};

QList<QStringList> rows()
{
    return {{QStringLiteral("1"), kLong, QStringLiteral("x")}, {QStringLiteral("2"), QStringLiteral("b"), kLong}};
}

int alignment(platform::Grid* grid, int row, int col)
{
    const QTableWidgetItem* cell = row == 0 ? grid->horizontalHeaderItem(col) : grid->item(row - 1, col);
    return cell ? cell->data(Qt::TextAlignmentRole).toInt() : -1;
}

TEST(ListKitFill, ByDefaultColumnsAreWidenedQuietlyAndTheFirstRowIsCurrent)
{
    Shown s;
    const core::ListLayout layout{{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Data")},
                                  {600, 6000, 600},
                                  1};
    s.list->fill(layout, rows());
    EXPECT_EQ(s.grid->TextMatrix(0, 1), "Nome");
    EXPECT_EQ(s.grid->TextMatrix(2, 2), kLong);
    EXPECT_GT(s.grid->columnWidth(2), 600 / 15);  // widened to its text
    EXPECT_LT(s.grid->columnWidth(1), 6000 / 15);  // the room column pays
    EXPECT_EQ(s.grid->Row(), 1);
    EXPECT_EQ(s.moves, 0);
    EXPECT_EQ(alignment(s.grid, 1, 0), 0);  // the grid's own

    s.list->fill(layout, {});
    EXPECT_EQ(s.grid->Rows(), 1);
    EXPECT_EQ(s.moves, 0);
}

TEST(ListKitFill, OptionsAlignColumnsKeepWidthsAndLeaveTheCurrentRowToTheGrid)
{
    Shown s;
    s.grid->setTextMatrix(0, 0, QStringLiteral("antes"));
    s.grid->setColWidth(0, 900);
    s.grid->setColWidth(2, 750);
    const int kept0 = s.grid->columnWidth(0);
    core::ListLayout layout;
    layout.widths = {-1, 3000, 600};
    layout.room = 1;
    layout.cellAlignments = {Qt::AlignCenter, {}, Qt::AlignRight | Qt::AlignVCenter};
    layout.headingAlignments = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter};
    layout.widenToText = false;
    layout.quiet = false;
    layout.firstRowCurrent = false;

    s.list->fill(layout, rows());
    EXPECT_EQ(s.grid->TextMatrix(0, 0), "antes");  // no headings: kept
    EXPECT_EQ(s.grid->columnWidth(0), kept0);      // below 0: kept
    EXPECT_EQ(s.grid->columnWidth(1), 3000 / 15);
    EXPECT_EQ(s.grid->columnWidth(2), 600 / 15);  // as given, not widened
    EXPECT_EQ(s.grid->Row(), -1);                 // none made current
    for (int row : {1, 2}) {
        EXPECT_EQ(alignment(s.grid, row, 0), int(Qt::AlignCenter));
        EXPECT_EQ(alignment(s.grid, row, 1), 0);
        EXPECT_EQ(alignment(s.grid, row, 2), int(Qt::AlignRight | Qt::AlignVCenter));
    }
    EXPECT_EQ(alignment(s.grid, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(alignment(s.grid, 0, 1), int(Qt::AlignCenter));

    // The grid is heard as fewer rows move its current row.
    s.grid->setRow(2);
    s.moves = 0;
    s.list->fill(layout, rows().mid(0, 1));
    EXPECT_EQ(s.grid->Row(), 1);
    EXPECT_GT(s.moves, 0);
}

}  // namespace
