#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QFocusEvent;
class QWidget;

namespace platform {

// The checks fields make before the focus leaves them. A check that refuses
// keeps the focus in its field, and the click that was taking the focus
// away (on a button, an option, another box) is dropped with it.
class LeaveChecks : public QObject {
    Q_OBJECT
public:
    // Gets the control the focus is going to (null when none); returns
    // whether it may go there. It may show a box or move the focus itself.
    using Check = std::function<bool(QWidget* next)>;

    explicit LeaveChecks(QWidget* screen);

    void add(QWidget* field, Check check);

    // A command run without taking the focus (its shortcut) first leaves the
    // focused field as if the focus went to the command; false when the
    // field refused, and the command must not run.
    bool leaveFor(QWidget* command);

    // Whether a focus-out belongs to the control that really held the focus:
    // one that is only passed through while the focus is put back hears a
    // focus-out without ever having had the focus.
    bool heldFocus(const QObject* control) const { return holder_ == control; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool run(QWidget* field, QWidget* next);

    QHash<QObject*, Check> checks_;
    QPointer<QWidget> dropPressOn_;
    QPointer<QObject> holder_;
    bool busy_ = false;
};

// Drops the next mouse press on the control: the click that took the focus
// from a field that refused to be left does not happen.
void dropNextPress(QWidget* control);

// Whether the focus left for another control of the program (a key, a
// click, a shortcut or the program itself), not for another window or a popup.
bool movedWithin(const QFocusEvent* event);

}  // namespace platform
