#include "platform/reader_focus.h"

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

void tell(QAccessibleEvent* event)
{
    auto* w = event->type() == QAccessible::Focus && event->child() < 0 ? qobject_cast<QWidget*>(event->object())
                                                                         : nullptr;
    if (w && passedThrough(w))
        return;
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
