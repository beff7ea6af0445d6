/*
 * Gives a list grid its shared behaviour: filling, choosing, tool tips and a row remembered
 * between visits. Grid row 0 holds the headings, so data row i stands on grid row i + 1, and
 * methods taking dataRows expect the count without the heading. A screen fills the grid first and
 * then calls restore, reselect or keepRow, which set the current row among the rows present. The
 * remembered row lives outside the kit, in the context's map or in a caller's variable, and is
 * written back when the screen closes. User actions run their handlers through handled() with the
 * screen's context.
 */
#include "core/list_kit.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/screen.h"
#include "platform/events.h"
#include "platform/grid.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>

namespace core {

// The grid is the kit's parent, so the kit and its connections end with the grid.
ListKit::ListKit(Screen& screen, platform::Grid* grid, const QString& rememberAs)
    : QObject(grid), ctx_(screen.ctx), screen_(screen), grid_(grid), key_(rememberAs)
{
    wire();
}

// The kit keeps this pointer without owning it, so the variable must outlive the kit.
ListKit::ListKit(Screen& screen, platform::Grid* grid, qint16* rememberIn)
    : QObject(grid), ctx_(screen.ctx), screen_(screen), grid_(grid), own_(rememberIn)
{
    wire();
}

void ListKit::wire()
{
    // Whatever closes the screen, its row is kept for the next visit.
    platform::onEvent(&screen_, {QEvent::Close}, [this](QEvent*) {
        remember();
        return false;
    });
}

qint16& ListKit::slot() const
{
    // Returned by reference, so reading, storing and forgetting all work on the same place,
    // whichever constructor was used.
    return own_ ? *own_ : ctx_.gLinhaGrade[key_];
}

void ListKit::onClick(std::function<void()> handler)
{
    connect(grid_, &platform::Grid::cellClicked, this, [this, handler] { handled(ctx_, handler); });
}

void ListKit::onClickOffRows(std::function<void()> handler)
{
    platform::onEvent(grid_->viewport(), {QEvent::MouseButtonRelease}, [this, handler](QEvent* e) {
        const auto* click = static_cast<QMouseEvent*>(e);
        // An invalid index means that no cell lies under the pointer, so clicks on cells are left
        // to onClick.
        if (click->button() == Qt::LeftButton && !grid_->indexAt(click->position().toPoint()).isValid())
            handled(ctx_, handler);
        return false;
    });
    // The headings are a separate widget whose clicks do not reach the viewport, hence the second
    // connection.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, handler] { handled(ctx_, handler); });
}

void ListKit::onChoose(std::function<void()> handler, ChooseKeys keys)
{
    // The grid reports a double click also where there is no cell.
    connect(grid_, &platform::Grid::DblClick, this, [this, handler] { handled(ctx_, handler); });
    // Enter acts as a double click, whatever the shift state. On the press:
    // the release of an Enter that closed a message box or another screen
    // lands here too.
    platform::onKeyDown(grid_, [this, handler, keys](QKeyEvent* k) {
        const bool space = keys == ChooseKeys::EnterAndSpace && k->key() == Qt::Key_Space;
        // Auto-repeat is ignored, so holding Enter down chooses only once.
        if ((!platform::isEnter(k) && !space) || k->isAutoRepeat())
            return false;
        handled(ctx_, handler);
        return true;
    });
}

void ListKit::onEntered(std::function<void()> handler)
{
    platform::onEvent(grid_, {QEvent::FocusIn}, [this, handler](QEvent* e) {
        // The reason tells a user's move from one made by code: focusAfterRemoval passes
        // OtherFocusReason, which falls to the default and runs nothing.
        switch (static_cast<QFocusEvent*>(e)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            handled(ctx_, handler);
            break;
        default:
            break;
        }
        return false;
    });
}

void ListKit::setColumnTips(const QStringList& tips)
{
    tips_ = tips;
    // Without tracking, move events arrive only while a mouse button is held.
    grid_->viewport()->setMouseTracking(true);
    // columnAt gives -1 past the last column, which clears the tip instead of leaving the previous
    // one.
    const auto tipAt = [this](int col) { grid_->setToolTip(col >= 0 && col < tips_.size() ? tips_[col] : QString()); };
    platform::onEvent(grid_->viewport(), {QEvent::MouseMove}, [this, tipAt](QEvent* e) {
        tipAt(grid_->columnAt(int(static_cast<QMouseEvent*>(e)->position().x())));
        return false;
    });
    for (int c = 0; c < tips.size() && c < grid_->columnCount(); ++c)
        if (QTableWidgetItem* heading = grid_->horizontalHeaderItem(c))
            heading->setToolTip(tips[c]);
}

int ListKit::remembered() const
{
    return slot();
}

void ListKit::remember()
{
    // A negative row, as when nothing is current, is stored as 0.
    slot() = qint16(qMax(0, grid_->Row()));
}

void ListKit::forget()
{
    slot() = 0;
}

int ListKit::restore(int dataRows)
{
    if (dataRows <= 0)
        return 0;
    // With 5 data rows, a remembered 0 becomes 1 and a remembered 9 becomes 5.
    const int row = qBound(1, remembered(), dataRows);
    // The corrected row is stored too, so the slot agrees with the grid.
    slot() = qint16(row);
    grid_->setRow(row);
    return row;
}

int ListKit::reselect(int dataRows, const std::function<bool(int)>& matches)
{
    for (int i = 0; i < dataRows; ++i) {
        if (!matches(i))
            continue;
        grid_->setRow(i + 1);
        slot() = qint16(i + 1);
        return i + 1;
    }
    // Without a match, both the current row and the remembered one stay as they were.
    return 0;
}

int ListKit::restoreAtTop(int dataRows)
{
    const int row = restore(dataRows);
    if (row > 0)
        grid_->setTopRow(row);
    return row;
}

int ListKit::reselectAtTop(int dataRows, const std::function<bool(int)>& matches)
{
    const int row = reselect(dataRows, matches);
    if (row > 0)
        grid_->setTopRow(row);
    return row;
}

int ListKit::keepRow(int row, int dataRows)
{
    if (dataRows <= 0)
        return 0;
    // Unlike restore, this leaves the remembered row alone.
    row = qBound(1, row, dataRows);
    grid_->setRow(row);
    return row;
}

void ListKit::fill(const ListLayout& layout, const QList<QStringList>& rows)
{
    // A blocker given null blocks nothing; otherwise it lasts to the end of the function, so the
    // final setRow is silent too.
    const QSignalBlocker quiet(layout.quiet ? grid_ : nullptr);
    // One row more than the data, for the headings.
    grid_->setRows(int(rows.size()) + 1);
    for (int c = 0; c < layout.headings.size(); ++c)
        grid_->setTextMatrix(0, c, layout.headings[c]);
    for (int c = 0; c < layout.widths.size(); ++c)
        if (layout.widths[c] >= 0)
            grid_->setColWidth(c, layout.widths[c]);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            grid_->setTextMatrix(r + 1, c, rows[r][c]);
        for (int c = 0; c < layout.cellAlignments.size(); ++c)
            if (layout.cellAlignments[c])
                grid_->setCellAlignment(r + 1, c, layout.cellAlignments[c]);
    }
    for (int c = 0; c < layout.headingAlignments.size(); ++c)
        if (layout.headingAlignments[c])
            grid_->setCellAlignment(0, c, layout.headingAlignments[c]);
    // Done once the texts are in, since the widths are fitted to them.
    if (layout.widenToText)
        grid_->fitColumnsTo(layout.room);
    if (layout.firstRowCurrent)
        grid_->setRow(rows.isEmpty() ? 0 : 1);
}

void ListKit::size(const ListLayout& layout)
{
    // Each width is applied as given; the skip for values below 0 exists only in fill.
    for (int c = 0; c < layout.widths.size(); ++c)
        grid_->setColWidth(c, layout.widths[c]);
    int grown = 0;
    for (int c = 0; c < layout.samples.size(); ++c)
        if (!layout.samples[c].isEmpty())
            grown += grid_->widenColToText(c, layout.samples[c]);
    // If two columns grew by 12 and 8, a room column 200 wide becomes 180, and the total width is
    // unchanged.
    if (layout.room >= 0)
        grid_->setColumnWidth(layout.room, grid_->columnWidth(layout.room) - grown);
}

void ListKit::fillRows(const ListLayout& layout, int count, std::function<QString(int, int)> text,
                       const QList<QVariant>& alignments)
{
    grid_->fillRows(count, std::move(text), alignments);
    writeHeadings(layout);
}

void ListKit::writeHeadings(const ListLayout& layout)
{
    for (int c = 0; c < layout.headings.size(); ++c)
        grid_->setTextMatrix(0, c, layout.headings[c]);
}

void ListKit::setRowCommands(const QList<QAbstractButton*>& commands)
{
    rowCommands_.clear();
    for (QAbstractButton* b : commands)
        rowCommands_ << b;
}

void ListKit::updateCommands(bool hasRow)
{
    // The pointers are QPointers, which turn null when a button is destroyed, so a command that is
    // gone is skipped.
    for (const QPointer<QAbstractButton>& b : std::as_const(rowCommands_))
        if (b)
            b->setEnabled(hasRow);
}

void ListKit::focusAfterRemoval(QWidget* include) const
{
    core::focusAfterRemoval(grid_, include);
}

int ListKit::currentIndex() const
{
    // With one fixed row, grid row 3 is index 2, and the heading row gives -1.
    return grid_->Row() - grid_->FixedRows();
}

int tickedOption(const QList<QRadioButton*>& options, int none)
{
    for (int i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return i;
    return none;
}

void tickQuietly(const QList<QRadioButton*>& options, int index)
{
    // All the options are silenced, not just the chosen one, because ticking a radio button can
    // untick another, which would signal as well.
    for (QRadioButton* o : options)
        o->blockSignals(true);
    // The index is not checked, so it must be a valid position in options; the none value of
    // tickedOption may not be.
    options[index]->setChecked(true);
    for (QRadioButton* o : options)
        o->blockSignals(false);
}

void chooseOptionOnEntry(const QList<OptionGrid>& grids, std::function<void(int option)> choose)
{
    // The option number is copied into the handler, as g is gone by the time the grid is entered.
    for (const OptionGrid& g : grids)
        g.list->onEntered([choose, option = g.option] { choose(option); });
}

void focusAfterRemoval(platform::Grid* grid, QWidget* include)
{
    const auto reachable = [](QWidget* w) { return w && w->isVisible() && w->isEnabled(); };
    // The screen is found from the grid, or from include when there is no grid; with neither,
    // nothing happens.
    QWidget* const screen = grid ? grid->window() : include ? include->window() : nullptr;
    if (!screen || !screen->isVisible())
        return;
    // The grid comes first only while it has data rows; an empty one is the last resort, after
    // include.
    const bool rows = grid && grid->Rows() > grid->FixedRows();
    QWidget* target = nullptr;
    if (rows && reachable(grid))
        target = grid;
    else if (reachable(include))
        target = include;
    else if (reachable(grid))
        target = grid;
    // When neither can take the focus, it stays where it is.
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

}  // namespace core
