// A list of thousands of rows on the list kit: sized once from its layout,
// its rows handed to the grid and its headings written over them.
#include "core/list_kit.h"
#include "core/screen.h"
#include "platform/grid.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <gtest/gtest.h>

namespace {

TEST(ListKitRows, SamplesAreReadWholeAtTheRoomColumnsCostAndRowsBecomeTextAsAsked)
{
    testing_support::TestStore store;
    auto* screen = new core::Screen(store.ctx, QStringLiteral("frmList"));
    auto* grid = new platform::Grid(screen);
    grid->resize(600, 200);
    grid->setCols(3);
    auto& list = *new core::ListKit(*screen, grid, QStringLiteral("gLinhaGradeChamn"));
    testing_support::showActive(screen);

    // A code far wider than its given width, a name that gives up the room.
    const QString wide = QStringLiteral("0000000000000000000000000");
    const core::ListLayout layout{{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Data")},
                                  {150, 3000, 600},
                                  1,
                                  {wide, QString(), QString()}};
    grid->setColWidth(0, 150);
    grid->setColWidth(1, 3000);
    grid->setColWidth(2, 600);
    const int given0 = grid->columnWidth(0), given1 = grid->columnWidth(1), given2 = grid->columnWidth(2);
    grid->setColWidth(0, 9000);  // what size() replaces

    list.size(layout);
    const int grown = grid->columnWidth(0) - given0;
    EXPECT_GT(grown, 0);
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(wide));
    EXPECT_EQ(grid->columnWidth(1), given1 - grown);
    EXPECT_EQ(grid->columnWidth(2), given2);  // no sample: as given

    int asked = 0;
    const QStringList names = {QStringLiteral("Alfa"), QStringLiteral("Beta")};
    const auto text = [&](int row, int col) {
        ++asked;
        return col == 1 ? names.at(row) : QString::number(row);
    };
    list.fillRows(layout, 2, text, {int(Qt::AlignCenter), {}, {}});
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 0), "Código");
    EXPECT_EQ(grid->TextMatrix(0, 2), "Data");
    EXPECT_EQ(grid->TextMatrix(2, 1), "Beta");
    EXPECT_GT(asked, 0);

    grid->setTextMatrix(0, 1, QStringLiteral("outro"));
    list.writeHeadings(layout);
    EXPECT_EQ(grid->TextMatrix(0, 1), "Nome");

    list.fillRows(layout, 0, text, {});
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(grid->TextMatrix(0, 1), "Nome");
    delete screen;
}

}  // namespace
