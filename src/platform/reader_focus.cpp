#include "platform/reader_focus.h"

#include "platform/grid.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace platform {

namespace {

QAccessible::UpdateHandler listening = nullptr;

void pass(QAccessibleEvent* event)
{
    if (listening) {
        listening(event);
        return;
    }
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility* bridge = integration ? integration->accessibility() : nullptr)
        bridge->notifyAccessibilityUpdate(event);
}

// Qt tells the control a move was headed for once the move is over, also
// when the control's own handlers sent the focus on meanwhile.
bool passedThrough(const QWidget* w)
{
    const QWidget* now = QApplication::focusWidget();
    return now && now != w && !qobject_cast<const QMenu*>(w) && !qobject_cast<const QMenuBar*>(w);
}

// The grid's cell the keys are on, as its table's child; -1 for none. A
// cell of a hidden column stands for its row by the row's first shown cell.
int currentCell(Grid* grid, QAccessibleInterface* table)
{
    QModelIndex at = grid->currentIndex();
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    if (!at.isValid() || !cells)
        return -1;
    for (int c = 0; grid->isColumnHidden(at.column()); ++c) {
        if (c >= grid->columnCount())
            return -1;
        at = at.siblingAtColumn(c);
    }
    QAccessibleInterface* cell = cells->cellAt(at.row(), at.column());
    return cell ? table->indexOfChild(cell) : -1;
}

void tell(QAccessibleEvent* event)
{
    auto* w = event->type() == QAccessible::Focus && event->child() < 0 ? qobject_cast<QWidget*>(event->object())
                                                                         : nullptr;
    if (w && passedThrough(w))
        return;
    if (auto* grid = qobject_cast<Grid*>(w)) {
        const int cell = currentCell(grid, event->accessibleInterface());
        if (cell >= 0) {
            QAccessibleEvent onCell(grid, QAccessible::Focus);
            onCell.setChild(cell);
            pass(&onCell);
            return;
        }
    }
    pass(event);
}

}  // namespace

void tellFocusWhereItLands()
{
    static const bool installed = [] {
        QAccessible::installUpdateHandler(&tell);
        return true;
    }();
    (void)installed;
}

void tellInto(QAccessible::UpdateHandler listener)
{
    listening = listener;
}

}  // namespace platform
