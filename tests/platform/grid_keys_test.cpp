#include "platform/grid.h"

#include <QApplication>
#include <QPushButton>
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

}  // namespace
