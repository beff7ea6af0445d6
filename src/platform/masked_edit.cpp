/*
 * Runs a line edit that holds digits at fixed places among literal characters, with an optional
 * second, longer mask that it switches to and back from by itself. The text on display is the only
 * store of the digits: free helpers lay a value into a mask and read it back. Keys and pastes work
 * on a copy of that text through typeAt, then displayEdited picks the mask and display writes it.
 * Texts set from outside go through shownFor instead, which also settles mask_, so it must run
 * before the text is shown. An accessibility interface gives readers the same text without its
 * trailing prompts.
 */
#include "platform/masked_edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

namespace {

// A reader hears what was typed: an empty box is empty, not a row of
// prompts, and a half-typed one keeps its literals ("1234-____" as
// "1234-"). The keys still go to the box as they do without a reader.
class AccessibleMasked : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleMasked(MaskedEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}
    MaskedEdit* box() const { return static_cast<MaskedEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The class has two bases, so the cast to the text base adjusts the pointer; a plain cast
        // to void* would hand Qt the wrong address.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString heard() const
    {
        // Asks for the typed digits, not the shown text, which is never empty under a mask because
        // its literals stay.
        if (box()->clipText().isEmpty())
            return {};
        QString shown = box()->text();
        // Only prompts at the end go; one between digits stays, so "12__-5___" is heard as
        // "12__-5".
        while (shown.endsWith(MaskedEdit::kPrompt))
            shown.chop(1);
        return shown;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return heard();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        return s;
    }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The caret can stand among prompts that heard() cut off, so it is held to the end of the
    // heard text to keep offsets consistent with characterCount().
    int cursorPosition() const override { return qMin(box()->cursorPosition(), characterCount()); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        const QString all = heard();
        // A negative or too large end means the end of the heard text; start is then bound to it,
        // so the length taken is never negative.
        if (end < 0 || end > all.size())
            end = int(all.size());
        start = qBound(0, start, end);
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(heard().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

QAccessibleInterface* maskedFactory(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<MaskedEdit*>(object))
        return new AccessibleMasked(box);
    // Qt asks the factory about objects of other classes too; null leaves those to their usual
    // interface.
    return nullptr;
}

bool positionIn(const QString& mask, int i)
{
    return mask[i] == u'#';
}

int positionCount(const QString& mask)
{
    return int(mask.count(u'#'));
}

QString emptyIn(const QString& mask)
{
    QString shown = mask;
    for (int i = 0; i < shown.size(); ++i)
        if (positionIn(mask, i))
            shown[i] = MaskedEdit::kPrompt;
    return shown;
}

// A value typed into the mask from its first position.
QString typedInto(const QString& mask, const QString& value)
{
    QString shown = emptyIn(mask);
    int i = 0;
    for (const QChar c : value) {
        bool takenUp = false;
        // Passes the literals before the next position. A character equal to one of them is used
        // up by it; any other goes on to be tried at the position.
        while (i < mask.size() && !positionIn(mask, i)) {
            takenUp = c == mask[i];
            ++i;
            if (takenUp)
                break;
        }
        if (takenUp)
            continue;
        if (i >= mask.size())
            break;
        // A prompt in the value skips its position, so a shown text with a gap comes back with the
        // gap in the same place.
        if (c == MaskedEdit::kPrompt) {
            ++i;
        } else if (c >= u'0' && c <= u'9') {
            shown[i] = c;
            ++i;
        }
    }
    return shown;
}

// The typed characters of a shown text, in their order.
QString typedOf(const QString& mask, const QString& shown)
{
    QString typed;
    for (int i = 0; i < shown.size() && i < mask.size(); ++i)
        if (positionIn(mask, i) && shown[i] != MaskedEdit::kPrompt)
            typed += shown[i];
    return typed;
}

// No empty position comes before a filled one.
bool packed(const QString& mask, const QString& shown)
{
    bool empty = false;
    for (int i = 0; i < shown.size() && i < mask.size(); ++i) {
        if (!positionIn(mask, i))
            continue;
        if (shown[i] == MaskedEdit::kPrompt)
            empty = true;
        else if (empty)
            return false;
    }
    return true;
}

// The caret's place in the other mask: before as many positions.
int caretIn(const QString& from, int caret, const QString& to)
{
    int before = 0;
    for (int i = 0; i < caret && i < from.size(); ++i)
        before += positionIn(from, i);
    // The count runs down only at positions: from "##-##" with the caret at 3, two positions lie
    // before it, which is index 2 in "###-##". When the other mask has no further position, the
    // caret goes to its end.
    for (int i = 0; i < to.size(); ++i)
        if (positionIn(to, i) && before-- == 0)
            return i;
    return int(to.size());
}

}  // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : MaskedEdit(QString(), parent) {}

MaskedEdit::MaskedEdit(const QString& mask, QWidget* parent) : QLineEdit(parent)
{
    // A paste or drop would bypass the positions; pastes come through the keys.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &MaskedEdit::retypeForeignText);
    setEditMask(mask);
    static const bool readable = [] {
        QAccessible::installFactory(maskedFactory);
        return true;
    }();
    (void)readable;
    // The line edit's text set while it was being made cached the line
    // edit's own interface: it gives way to this box's.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(this);
        cached && !dynamic_cast<AccessibleMasked*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

void MaskedEdit::setEditMask(const QString& mask)
{
    setEditMask(mask, QString());
}

void MaskedEdit::setEditMask(const QString& mask, const QString& longer)
{
    mask_ = mask;
    shorter_ = longer.isEmpty() ? QString() : mask;
    // Either mask may come to be shown, so the room is that of the larger. Without a mask the
    // limit is QLineEdit's default.
    longer_ = longer;
    // A text set through QLineEdit must not be cut before the box reads it.
    setMaxLength(mask.isEmpty() ? 32767 : int(qMax(mask.size(), longer.size())));
    // Setting a mask discards what the box held.
    display(emptyText(), 0);
}

void MaskedEdit::setText(const QString& value)
{
    if (mask_.isEmpty()) {
        QLineEdit::setText(value);
        return;
    }
    const QString shown = shownFor(value);
    display(shown, 0);
}

QString MaskedEdit::shownFor(const QString& value)
{
    if (!longer_.isEmpty()) {
        const QString inLonger = typedInto(longer_, value);
        // The longer mask is taken when the digits overflow the shorter one, or when the value is
        // exactly a longer text with a gap, such as "1_3-45" in "###-##"; the shorter mask would
        // move its digits to other groups.
        if (typedOf(longer_, inLonger).size() > positionCount(shorter_) ||
            (value == inLonger && !packed(longer_, inLonger))) {
            mask_ = longer_;
            return inLonger;
        }
        mask_ = shorter_;
    }
    return typedIn(value);
}

QString MaskedEdit::clipText() const
{
    if (mask_.isEmpty())
        return text();
    return typedOf(mask_, text());
}

bool MaskedEdit::isPosition(int i) const
{
    return mask_[i] == u'#';
}

bool MaskedEdit::fits(int i, QChar c) const
{
    return isPosition(i) && c >= u'0' && c <= u'9';
}

int MaskedEdit::nextPosition(int from) const
{
    int i = from;
    while (i < mask_.size() && !isPosition(i))
        ++i;
    return i;
}

QString MaskedEdit::emptyText() const
{
    return emptyIn(mask_);
}

QString MaskedEdit::typedIn(const QString& value) const
{
    return typedInto(mask_, value);
}

QString MaskedEdit::cleared(int from, int to) const
{
    // Digits to the right do not move up: clearing leaves a gap and keeps the literals.
    QString shown = text();
    for (int i = from; i < to && i < mask_.size(); ++i)
        if (isPosition(i))
            shown[i] = kPrompt;
    return shown;
}

// Writes one character over the position at or after the caret, without shifting the rest, and
// moves the caret to the next position. Returns false when the character has no place.
bool MaskedEdit::typeAt(QString& shown, int& caret, QChar c)
{
    if (caret < mask_.size() && !isPosition(caret) && c == mask_[caret]) {
        caret = nextPosition(caret + 1);
        return true;
    }
    int i = nextPosition(caret);
    // A digit past the end of a full box goes on in the longer mask.
    if (i >= mask_.size() && !longer_.isEmpty() && mask_ == shorter_ && c >= u'0' && c <= u'9' &&
        typedOf(mask_, shown).size() == positionCount(mask_)) {
        // With "##-##" and "###-##", typing 5 at the end of "12-34" relays the digits as "123-4_",
        // puts the caret at 5 and gives "123-45". The caret and digits are read under the old
        // mask, so mask_ changes last.
        caret = caretIn(mask_, caret, longer_);
        shown = typedInto(longer_, typedOf(mask_, shown));
        mask_ = longer_;
        i = nextPosition(caret);
    }
    if (i >= mask_.size() || !fits(i, c))
        return false;
    shown[i] = c;
    caret = nextPosition(i + 1);
    return true;
}

void MaskedEdit::displayEdited(QString shown, int caret)
{
    // The way back to the shorter mask, taken only without gaps: "123-4_" becomes "12-34", but
    // "1_3-45" stays, since closing its gap would shift digits while the user is still correcting
    // one.
    if (!longer_.isEmpty() && mask_ == longer_ && packed(mask_, shown) &&
        typedOf(mask_, shown).size() <= positionCount(shorter_)) {
        caret = caretIn(mask_, caret, shorter_);
        shown = typedInto(shorter_, typedOf(mask_, shown));
        mask_ = shorter_;
    }
    display(shown, caret);
}

void MaskedEdit::display(const QString& shown, int caret)
{
    // QLineEdit::setText emits textChanged at once; the flag keeps retypeForeignText from treating
    // the box's own text as foreign. The caret is set afterwards because setText moves it to the
    // end.
    showing_ = true;
    QLineEdit::setText(shown);
    setCursorPosition(caret);
    showing_ = false;
}

void MaskedEdit::retypeForeignText(const QString& text)
{
    if (showing_ || mask_.isEmpty())
        return;
    // Runs even when the text turns out to need no change, because it also sets mask_ to the mask
    // that text belongs to.
    const QString shown = shownFor(text);
    if (shown != text)
        display(shown, qMin(cursorPosition(), int(shown.size())));
}

void MaskedEdit::mousePressEvent(QMouseEvent* event)
{
    // The base class places the caret first; in a box with no digits it then goes back to the
    // start, wherever the click fell.
    QLineEdit::mousePressEvent(event);
    if (clipText().isEmpty() && !hasSelectedText())
        setCursorPosition(0);
}

void MaskedEdit::keyPressEvent(QKeyEvent* event)
{
    if (mask_.isEmpty() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool selected = hasSelectedText();
    const int start = selected ? selectionStart() : cursorPosition();
    const int end = selected ? start + int(selectedText().size()) : start;

    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (selected) {
            displayEdited(cleared(start, end), start);
        } else if (event->key() == Qt::Key_Backspace) {
            // Steps back over literals: in "1234-56__" with the caret at 5, the 4 at index 3 is
            // cleared and the caret goes there. At the start nothing is found and the key does
            // nothing.
            int i = start - 1;
            while (i >= 0 && !isPosition(i))
                --i;
            if (i >= 0)
                displayEdited(cleared(i, i + 1), i);
        } else {
            // Delete clears the next position but leaves the caret where it was.
            const int i = nextPosition(start);
            if (i < mask_.size())
                displayEdited(cleared(i, i + 1), start);
        }
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        if (event->matches(QKeySequence::Cut) && selected) {
            // Copies before the text is replaced, which drops the selection. Undo, Redo and a Cut
            // with no selection are accepted without effect, so QLineEdit does not act on them.
            copy();
            displayEdited(cleared(start, end), start);
        } else if (event->matches(QKeySequence::Paste)) {
            QString shown = selected ? cleared(start, end) : text();
            int caret = start;
            bool any = false;
            for (const QChar c : QGuiApplication::clipboard()->text())
                any = typeAt(shown, caret, c) || any;
            if (any)
                displayEdited(shown, caret);
        }
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!printable) {
        QLineEdit::keyPressEvent(event);  // caret moves, Enter, Tab, copy
        return;
    }
    // A key no position takes is refused and leaves the selection as it was.
    QString shown = selected ? cleared(start, end) : text();
    int caret = start;
    if (typeAt(shown, caret, typed[0]))
        displayEdited(shown, caret);
    event->accept();
}

}  // namespace platform
