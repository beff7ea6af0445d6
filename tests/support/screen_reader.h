#pragma once

// What a screen reader is told, read in the test's own process: the bridge to
// the reader does not run offscreen, so a test asks Qt's accessibility what
// the bridge would hand on.

#include <QAccessible>
#include <QApplication>
#include <QList>
#include <QTest>
#include <QWidget>

#include "support/widgets.h"

namespace testing_support {

// The focus moves one key gives; each is one focus event to a reader.
inline QList<QWidget*> movesOf(QWidget* from, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QList<QWidget*> moves;
    const auto hear =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) { moves << now; });
    QTest::keyClick(from, key, modifiers);
    settle();
    QObject::disconnect(hear);
    return moves;
}

// What a reader is told has the focus in the window: its focused control, or
// the item that control is on (a grid's current cell). Null for none.
inline QAccessibleInterface* readerFocus(QWidget* window)
{
    QAccessibleInterface* at = QAccessible::queryAccessibleInterface(window);
    while (at) {
        QAccessibleInterface* next = at->focusChild();
        if (!next || next == at)
            break;
        at = next;
    }
    return at && at->object() != window ? at : nullptr;
}

}  // namespace testing_support
