#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QRadioButton;
class QWidget;

namespace platform {
class Grid;
}

namespace core {

class Screen;
struct Context;

// How a list shows its rows: the headings, the widths in twips and the
// column that gives up width for the others to be read whole (-1: none, the
// grid scrolls).
struct ListLayout {
    QStringList headings;
    QList<int> widths;
    int room = -1;
    // For a list whose rows are not read to size it: the widest text each
    // column must show whole (none or empty: as wide as given).
    QStringList samples = {};
    // How fill shows them. Each column's alignment of its cells and of its
    // heading (none, or no flags: the grid's own).
    QList<Qt::Alignment> cellAlignments = {};
    QList<Qt::Alignment> headingAlignments = {};
    // Whether the shown columns are widened to their text, the room column
    // giving up what they grow.
    bool widenToText = true;
    // Whether the grid's signals are held while it fills: a screen that
    // follows the current row through them hears of the change when not.
    bool quiet = true;
    // Whether the first row is made current (none in an empty list); when
    // not, the current row is what the new row count leaves.
    bool firstRowCurrent = true;
};

// What every list screen's grid does: a click on a row, a choice (double
// click anywhere on the grid, also on an empty one, or Enter), column tool
// tips, the row remembered across screens, the re-selection of a row by its
// key values and the commands that need a selected row.
class ListKit : public QObject {
    Q_OBJECT
public:
    // The row is remembered under the grid's key (Context::gLinhaGrade,
    // core/grid_keys.h), or in a member of the context of its own.
    ListKit(Screen& screen, platform::Grid* grid, const QString& rememberAs);
    ListKit(Screen& screen, platform::Grid* grid, qint16* rememberIn);

    platform::Grid* grid() const { return grid_; }

    // The data row under the grid's current row, counted from 0; -1 on the
    // heading row or in an empty list.
    int currentIndex() const;
    // The screen's kept row for the grid's current data row, or null.
    template <class T>
    const T* currentOf(const QList<T>& rows) const
    {
        const int i = currentIndex();
        return i >= 0 && i < rows.size() ? &rows[i] : nullptr;
    }

    void onClick(std::function<void()> handler);
    // A click where there is no data row: the blank area or the headings.
    void onClickOffRows(std::function<void()> handler);
    // The keys that choose as the double click does: Enter, or Space too on
    // a grid whose choice nothing else on its screen reaches.
    enum class ChooseKeys { Enter, EnterAndSpace };
    void onChoose(std::function<void()> handler, ChooseKeys keys = ChooseKeys::Enter);
    // The user moving the focus into the grid: Tab, Shift+Tab, an arrow on
    // the control beside it, a click or an access key. Not the focus put
    // there by code, nor the one coming back with the window (after a
    // message box, a menu or another window).
    void onEntered(std::function<void()> handler);
    // The tip shown over each column, the heading included.
    void setColumnTips(const QStringList& tips);

    // The remembered row; it is stored when the screen unloads.
    int remembered() const;
    void remember();
    void forget();
    // Makes the remembered row current, within the first and last data rows
    // (a row beyond the last becomes the last); 0 when the list is empty.
    int restore(int dataRows);
    // Makes current the first data row i (0-based) for which matches(i)
    // holds; its grid row, or 0 when none matches.
    int reselect(int dataRows, const std::function<bool(int)>& matches);
    // restore() and reselect() that also scroll the row to the top of the
    // grid, as a list that has just come back to its row shows it.
    int restoreAtTop(int dataRows);
    int reselectAtTop(int dataRows, const std::function<bool(int)>& matches);
    // After the list is filled again: the row that was current stays so,
    // or the last one when fewer are left; 0 in an empty list.
    int keepRow(int row, int dataRows);

    // Fills the grid with its headings, widths and rows, as the layout's
    // options say. No headings or widths: the grid keeps its own; a width
    // below 0 keeps that column's.
    void fill(const ListLayout& layout, const QList<QStringList>& rows);

    // A list of thousands of rows, sized once and filled as often as it is
    // read. size: the layout's widths, each column with a sample widened to
    // it and the room column narrowed by what they grew. fillRows hands the
    // grid its rows (platform::Grid::fillRows), a cell made text as it is
    // drawn, and writes the headings; writeHeadings writes them again.
    void size(const ListLayout& layout);
    void fillRows(const ListLayout& layout, int count, std::function<QString(int row, int col)> text,
                  const QList<QVariant>& alignments);
    void writeHeadings(const ListLayout& layout);

    // Commands that act on the selected row: enabled only while there is one.
    void setRowCommands(const QList<QAbstractButton*>& commands);
    void updateCommands(bool hasRow);

    // After a deletion from this grid: core::focusAfterRemoval.
    void focusAfterRemoval(QWidget* include) const;

private:
    void wire();
    qint16& slot() const;

    Context& ctx_;
    Screen& screen_;
    platform::Grid* grid_;
    QString key_;
    qint16* own_ = nullptr;
    QStringList tips_;
    QList<QPointer<QAbstractButton>> rowCommands_;
};

// The options that choose which of a screen's lists its commands act on.
// The index of the ticked one; none when none is ticked.
int tickedOption(const QList<QRadioButton*>& options, int none);
// Ticks the option without running its handlers, so that the screen runs
// its handling once, whether it was ticked before or not.
void tickQuietly(const QList<QRadioButton*>& options, int index);

// One of the grids a screen's options choose between, and its option.
struct OptionGrid {
    ListKit* list;
    int option;
};
// On a screen whose options pick the grid its commands act on, the user
// entering a grid (ListKit::onEntered) chooses the grid's option as a click
// on it does, so that the commands act on the grid the focus is in.
// choose(option) ticks it and runs the screen's handling of it, leaving the
// focus in the grid. Every grid of the screen in one call.
void chooseOptionOnEntry(const QList<OptionGrid>& grids, std::function<void(int option)> choose);

// After a deletion the focus goes where the next Enter keeps the user on the
// screen, never on to its exit: the grid while it has data rows, else
// include; the empty grid itself when include is off. A screen without a
// grid passes none. Called before the commands are turned off. Nothing moves
// on a screen not shown.
void focusAfterRemoval(platform::Grid* grid, QWidget* include);

}  // namespace core
