/*
 * Collects accessibility events by switching the platform's accessibility on and giving
 * platform::tellInto a static function to call. That function has no object of its own, so it
 * finds the living Heard through a file-wide pointer; only one Heard can listen at a time.
 */
#include "support/heard.h"

#include "platform/reader_focus.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace testing_support {

namespace {

Heard* listening = nullptr;

QPlatformAccessibility* platformAccessibility()
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

}  // namespace

Heard::Heard()
{
    listening = this;
    platform::tellInto(&Heard::record);
    if (QPlatformAccessibility* a = platformAccessibility()) {
        // Noted before switching on, so that the destructor can put back the state it found.
        wasActive_ = a->isActive();
        a->setActive(true);
    }
}

Heard::~Heard()
{
    if (QPlatformAccessibility* a = platformAccessibility())
        a->setActive(wasActive_);
    platform::tellInto(nullptr);
    listening = nullptr;
}

void Heard::record(QAccessibleEvent* event)
{
    if (!listening)
        return;
    // Texts and state are copied at once, since the object may change or go before the test looks.
    // An event without an accessible interface is still kept, with NoRole and empty texts.
    Event e{event->type(), event->object(), QAccessible::NoRole, {}, {}, false, nullptr, {}};
    if (QAccessibleInterface* i = event->accessibleInterface()) {
        e.role = i->role();
        e.name = i->text(QAccessible::Name);
        e.description = i->text(QAccessible::Description);
        e.focused = i->state().focused;
        if (QAccessibleInterface* up = i->parent())
            e.parent = up->object();
        if (QAccessibleTableCellInterface* cell = i->tableCellInterface())
            for (QAccessibleInterface* heading : cell->columnHeaderCells()) {
                e.headings << heading->text(QAccessible::Name);
                // Qt makes each heading anew for its caller and keeps none: freed through its cache.
                QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(heading));
            }
    }
    listening->events << e;
}

}  // namespace testing_support
