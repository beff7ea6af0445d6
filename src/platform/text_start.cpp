#include "platform/text_start.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace platform {

namespace {

class TextStart : public QObject {
public:
    explicit TextStart(QLineEdit* box) : QObject(box), box_(box)
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!box_->hasFocus())
                park();
        });
        // Setting the same text again moves the caret to the end without a
        // change; a caret the program places out of focus is where typing
        // resumes. A selection made stays as it is.
        connect(box, &QLineEdit::cursorPositionChanged, this, [this] {
            if (moving_)
                return;
            if (box_->hasFocus() || box_->hasSelectedText())
                parked_ = false;
            else
                park();
        });
        if (!box->hasFocus())
            park();
    }

    void selectOnEntry() { selectsOnEntry_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A box being destroyed with the focus hears it go as a plain widget:
        // it is no line edit any more.
        if (!qobject_cast<QLineEdit*>(watched))
            return false;
        switch (e->type()) {
        case QEvent::FocusIn: {
            resume();
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (selectsOnEntry_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                box_->selectAll();
            break;
        }
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            resume();
            break;
        case QEvent::FocusOut: {
            // A message box or a menu over the box does not end its editing.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                park();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void park()
    {
        if (box_->cursorPosition() == 0)
            return;
        resumeAt_ = box_->cursorPosition();
        moveTo(0);
        parked_ = true;
    }

    void resume()
    {
        if (!parked_)
            return;
        parked_ = false;
        moveTo(int(qMin<qsizetype>(resumeAt_, box_->text().size())));
    }

    void moveTo(int position)
    {
        moving_ = true;
        box_->setCursorPosition(position);
        moving_ = false;
    }

    QLineEdit* box_;
    int resumeAt_ = 0;
    bool parked_ = false;
    bool moving_ = false;
    bool selectsOnEntry_ = false;
};

}  // namespace

namespace {

TextStart* textStartOf(QLineEdit* box)
{
    for (QObject* child : box->children())
        if (auto* start = dynamic_cast<TextStart*>(child))
            return start;
    return new TextStart(box);
}

}  // namespace

void showTextStart(QLineEdit* box)
{
    textStartOf(box);
}

void selectOnEntry(QLineEdit* box)
{
    textStartOf(box)->selectOnEntry();
}

}  // namespace platform
