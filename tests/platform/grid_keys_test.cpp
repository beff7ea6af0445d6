#include "platform/grid.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A list as the screens build it: a button, the grid, a button.
struct ListScreen {
    ListScreen()
    {
        auto* layout = new QVBoxLayout(&screen);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->setCols(2);
        grid->setRows(4);
        for (int r = 1; r < 4; ++r)
            grid->setTextMatrix(r, 0, QString::number(r));
        grid->setRow(1);
        screen.show();
        screen.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    QColor rowColour()
    {
        const QRect r = grid->visualRect(grid->model()->index(grid->Row() - 1, 0));
        return grid->viewport()->grab().toImage().pixelColor(r.center() + QPoint(r.width() / 3, 0));
    }

    QWidget screen;
    QPushButton* before = new QPushButton(QStringLiteral("Antes"));
    platform::Grid* grid = new platform::Grid;
    QPushButton* after = new QPushButton(QStringLiteral("Depois"));
};

// The grid is one tab stop: Tab and Shift+Tab leave it, the arrows move
// its row, and its row shows the focus only while it has it.
TEST(GridKeys, TabLeavesTheGridTheArrowsMoveItsRowAndTheRowShowsTheFocus)
{
    ListScreen s;
    s.before->setFocus();
    const QColor away = s.rowColour();
    QTest::keyClick(s.before, Qt::Key_Tab);
    ASSERT_TRUE(s.grid->hasFocus());
    EXPECT_NE(s.rowColour(), away);
    QTest::keyClick(s.grid, Qt::Key_Down);
    EXPECT_EQ(s.grid->Row(), 2);
    QTest::keyClick(s.grid, Qt::Key_Tab);
    EXPECT_TRUE(s.after->hasFocus());
    EXPECT_EQ(s.grid->Row(), 2);
    QTest::keyClick(s.after, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(s.grid->hasFocus());
    QTest::keyClick(s.grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(s.before->hasFocus());
    EXPECT_EQ(s.grid->Row(), 2);
    EXPECT_EQ(s.rowColour(), away);
}

// A column of width 0 is unseen: the arrows pass over it, its values stay
// for the code, and a width given again shows it.
TEST(GridKeys, TheArrowsPassOverAColumnOfNoWidth)
{
    ListScreen s;
    s.grid->setCols(3);
    s.grid->setTextMatrix(1, 1, QStringLiteral("oculto"));
    s.grid->setTextMatrix(1, 2, QStringLiteral("visto"));
    s.grid->setColWidth(1, 0);
    s.grid->setFocus();
    s.grid->setCurrentCell(0, 0);
    QTest::keyClick(s.grid, Qt::Key_Right);
    EXPECT_EQ(s.grid->currentColumn(), 2);
    QTest::keyClick(s.grid, Qt::Key_Left);
    EXPECT_EQ(s.grid->currentColumn(), 0);
    EXPECT_EQ(s.grid->ColWidth(1), 0);
    EXPECT_EQ(s.grid->TextMatrix(1, 1), "oculto");
    EXPECT_EQ(s.grid->widenColToText(1), 0);
    EXPECT_EQ(s.grid->ColWidth(1), 0);
    s.grid->setColWidth(1, 900);
    EXPECT_EQ(s.grid->ColWidth(1), 900);
    QTest::keyClick(s.grid, Qt::Key_Right);
    EXPECT_EQ(s.grid->currentColumn(), 1);
}

}  // namespace

namespace {

// Filled in one go, a grid reads, walks and changes as one filled cell by cell.
TEST(GridFilling, AGridFilledInOneGoReadsWalksAndChangesAsAnyOther)
{
    ListScreen s;
    {
        const platform::Grid::Filling filling(*s.grid, 6);
        s.grid->setTextMatrix(0, 1, QStringLiteral("Nome"));
        for (int r = 1; r < 6; ++r) {
            s.grid->setTextMatrix(r, 0, QString::number(r * 10), Qt::AlignCenter);
            s.grid->setTextMatrix(r, 1, QStringLiteral("linha %1").arg(r));
        }
    }
    ASSERT_EQ(s.grid->Rows(), 6);
    EXPECT_EQ(s.grid->TextMatrix(0, 1), "Nome");
    EXPECT_EQ(s.grid->TextMatrix(5, 0), "50");
    EXPECT_EQ(s.grid->TextMatrix(5, 1), "linha 5");
    EXPECT_EQ(s.grid->item(4, 0)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(s.grid->item(4, 1)->textAlignment(), 0);

    s.grid->setFocus();
    s.grid->setRow(4);
    QTest::keyClick(s.grid, Qt::Key_Down);
    EXPECT_EQ(s.grid->Row(), 5);

    // A change afterwards shows, and is told to the view; the same text again is no change.
    QSignalSpy told(s.grid->model(), &QAbstractItemModel::dataChanged);
    s.grid->setTextMatrix(2, 0, QStringLiteral("20"));
    EXPECT_EQ(told.count(), 0);
    s.grid->setTextMatrix(2, 0, QStringLiteral("21"));
    s.grid->setCellAlignment(2, 0, Qt::AlignRight);
    EXPECT_EQ(told.count(), 2);
    EXPECT_EQ(s.grid->TextMatrix(2, 0), "21");
    EXPECT_EQ(s.grid->item(1, 0)->textAlignment(), int(Qt::AlignRight));
    // Emptied, it holds what any item emptied holds.
    s.grid->setTextMatrix(2, 0, QString());
    QTableWidgetItem plain(QStringLiteral("21"));
    plain.setText(QString());
    EXPECT_EQ(s.grid->TextMatrix(2, 0), "");
    EXPECT_EQ(s.grid->item(1, 0)->data(Qt::DisplayRole), plain.data(Qt::DisplayRole));
}

}  // namespace
