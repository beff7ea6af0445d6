/*
 * Shows the wait cursor through Qt's override stack, one entry for each WaitCursor scope, and can
 * clear the whole stack at once.
 */
#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

namespace {
int depth = 0;  // the error routine may clear the cursor inside a scope
}

WaitCursor::WaitCursor()
{
    ++depth;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    // After restoreDefaultCursor the depth is 0, so scopes still open have nothing to pop.
    if (depth > 0) {
        --depth;
        QGuiApplication::restoreOverrideCursor();
    }
}

void restoreDefaultCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    depth = 0;
}

bool isWaitCursor()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

}  // namespace platform
