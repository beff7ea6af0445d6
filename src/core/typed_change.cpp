/*
 * Watches one box and switches the save commands as its text starts or stops counting as a change.
 */
#include "core/typed_change.h"

#include <QEvent>
#include <QLineEdit>

#include <optional>

namespace core {

namespace {

// What the commands were before the typing turned them on, until the box is left.
class Typing : public QObject {
public:
    Typing(QLineEdit* box, TypedChange change) : QObject(box), change_(std::move(change))
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this] { edited(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Forgets the stored state without restoring it, so the commands stay as they are for the
        // leave check.
        if (event->type() == QEvent::FocusOut)
            onBefore_.reset();
        return QObject::eventFilter(watched, event);
    }

private:
    void edited()
    {
        if (change_.counts()) {
            // Stored on the first counting edit only; a later one would read back the true set
            // below.
            if (!onBefore_)
                onBefore_ = change_.isOn();
            change_.set(true);
        } else if (onBefore_) {
            change_.set(*onBefore_);
            onBefore_.reset();
        }
    }

    TypedChange change_;
    std::optional<bool> onBefore_;
};

}  // namespace

void followTyping(QLineEdit* box, TypedChange change)
{
    // The box is the parent, so Qt deletes the watcher with it.
    new Typing(box, std::move(change));
}

}  // namespace core
