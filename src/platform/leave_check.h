#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QFocusEvent;
class QWidget;

namespace platform {

// The field engine of a screen: what each field does as the focus comes
// into it, the check it makes before the focus leaves it, and what it does
// once left. A check that refuses keeps the focus in its field, and the
// click that was taking the focus away (on a button, an option, another
// box) is dropped with it. Coming back from a message box or a drop-down
// list is neither leaving nor entering.
class LeaveChecks : public QObject {
    Q_OBJECT
public:
    // Gets the control the focus is going to (null when none); returns
    // whether it may go there. It may show a box or move the focus itself.
    using Check = std::function<bool(QWidget* next)>;
    using Action = std::function<void()>;
    // Runs a rule under the program's error handler.
    using Guard = std::function<void(const Action&)>;

    struct Field {
        Action entered;  // the focus came into the field
        Check check;     // before it leaves
        Action left;     // once it has left (the check passed)
    };

    explicit LeaveChecks(QWidget* screen, Guard guard = {});

    // The field's rules; the parts given add to what the field already has.
    void rule(QWidget* field, Field rules);
    void add(QWidget* field, Check check) { rule(field, {{}, std::move(check), {}}); }
    void onEnter(QWidget* field, Action entered) { rule(field, {std::move(entered), {}, {}}); }
    void onLeave(QWidget* field, Action left) { rule(field, {{}, {}, std::move(left)}); }

    // A command run without taking the focus (the program clicking it)
    // first checks the focused field as if the focus went to the command;
    // false when the field refused, and the command must not run.
    bool leaveFor(QWidget* command);

    // A screen that is being left or unloaded runs no rule.
    void suspend(bool suspended) { suspended_ = suspended; }

    // Whether the field being left now is left by a mouse click: a rule that
    // sends the focus on to another field does not when the user clicked
    // where the focus must go. (Nor does it by Shift+Tab: where a rule sent
    // the focus on then, the engine takes it where the user sent it.)
    bool leavingByClick() const { return byClick_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ours(const QWidget* w) const;
    void enter(QWidget* field);
    bool check(QWidget* field, QWidget* next);
    void left(QWidget* field);
    bool focusOut(QWidget* field, const QFocusEvent* event);

    QWidget* screen_;
    Guard guard_;
    QHash<QObject*, Field> fields_;
    QPointer<QWidget> entered_;  // the field the user is in
    bool leaving_ = false;       // a field's rules are running as it is left
    bool byClick_ = false;
    bool suspended_ = false;
};

// Puts the focus in a field as a check does: the text is selected, so a
// wrong value is typed over at once.
void focusField(QWidget* field);

// Drops the next mouse press on the control, if it comes at once: the click
// that took the focus from a field that refused to be left does not happen.
void dropNextPress(QWidget* control);

// Whether the focus left for another control of the program (a key, a
// click, a shortcut or the program itself), not for another window or a popup.
bool movedWithin(const QFocusEvent* event);

}  // namespace platform
