/*
 * Lets plain functions handle a Qt object's events without subclassing it, by installing a filter
 * object that passes the chosen event types to a handler.
 */
#include "platform/events.h"

#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QWidget>

namespace platform {

namespace {

class EventHook : public QObject {
public:
    // The target becomes the parent, so it deletes the hook with itself; whatever the handler
    // captures must stay valid until then.
    EventHook(QObject* target, std::initializer_list<QEvent::Type> types, std::function<bool(QEvent*)> handler)
        : QObject(target), types_(types), handler_(std::move(handler))
    {
        target->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type test short-circuits, so other events pass through without reaching the handler.
        return types_.contains(event->type()) && handler_(event);
    }

private:
    QList<QEvent::Type> types_;
    std::function<bool(QEvent*)> handler_;
};

}  // namespace

void onEvent(QObject* target, std::initializer_list<QEvent::Type> types, std::function<bool(QEvent*)> handler)
{
    new EventHook(target, types, std::move(handler));
}

void onKeyDown(QWidget* control, std::function<bool(QKeyEvent*)> handler)
{
    // Only KeyPress is registered, which makes the cast to QKeyEvent valid.
    onEvent(control, {QEvent::KeyPress},
            [handler = std::move(handler)](QEvent* e) { return handler(static_cast<QKeyEvent*>(e)); });
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace platform
