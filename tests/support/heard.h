#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace testing_support {

// What the program tells a screen reader while it lives: each accessibility
// event that reaches the platform's bridge, with the object it is about as
// the reader would read it then.
class Heard {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;  // the widget the event came from
        QAccessible::Role role;
        QString name;
        QString description;
        bool focused;
        QPointer<QObject> parent;  // the widget of the object's parent
        QStringList headings;      // a table cell's column headings
    };

    // Qt tells nothing while no reader listens, and the offscreen platform
    // runs no bridge: the platform's accessibility is made active meanwhile.
    Heard();
    ~Heard();
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    void clear() { events.clear(); }

    // The events of a kind, in the order they came.
    QList<Event> of(QAccessible::Event type) const
    {
        QList<Event> found;
        for (const Event& e : events)
            if (e.type == type)
                found << e;
        return found;
    }

    // The names told by focus moves, in order.
    QStringList focusNames() const
    {
        QStringList names;
        for (const Event& e : of(QAccessible::Focus))
            names << e.name;
        return names;
    }

    QList<Event> events;

private:
    static void record(QAccessibleEvent* event);

    bool wasActive_ = false;
};

}  // namespace testing_support
