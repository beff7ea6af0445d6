/*
 * Lets a handler see, change or drop the character keys typed into a widget. An event filter turns
 * each key press into a character code and runs the handler on it; an unchanged code lets the
 * original event through, 0 swallows it, and another code is sent to the widget as a new key
 * event. typing() builds such a handler from a Typing kind, followed by the screen's own handler.
 */
#include "core/key_press.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <optional>

namespace core {

namespace {

std::optional<qint16> keyAscii(const QKeyEvent* e)
{
    switch (e->key()) {
    // Backspace, Enter and Escape are named here because their text is not printable and the test
    // at the end would discard them.
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return std::nullopt;
    default: break;
    }
    // Selecting the whole text changes nothing, so no filter may drop it.
    if (e->matches(QKeySequence::SelectAll))
        return std::nullopt;
    // Ctrl with a letter gives its place in the alphabet: Ctrl+C gives 3.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return qint16(e->key() - Qt::Key_A + 1);
    const QString text = e->text();
    // Codes above 0x7FFF would turn negative in a qint16, so such characters go to the box
    // unfiltered.
    if (text.isEmpty() || text[0].unicode() > 0x7FFF || !text[0].isPrint())
        return std::nullopt;
    return qint16(text[0].unicode());
}

// The key event for a character code a handler put in place of the typed one.
QKeyEvent replacement(qint16 code)
{
    switch (code) {
    case 8: return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    case 13: return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case 27: return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    default: break;
    }
    const QChar c{char16_t(quint16(code))};
    // Qt's key codes for letters are the capitals, so "a" is sent with the key of "A" while its
    // text stays "a".
    const int key = c.unicode() >= 0x20 && c.unicode() < 0x7F ? c.toUpper().unicode() : int(Qt::Key_unknown);
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
}

class KeyPressFilter : public QObject {
public:
    // The box is the filter's parent, so the filter and its handler are destroyed with it.
    KeyPressFilter(QWidget* box, KeyPress handler) : QObject(box), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The replacement event passes through this same filter; the flag keeps the handler from
        // running on it a second time.
        if (event->type() != QEvent::KeyPress || replaying_)
            return false;
        const auto typed = keyAscii(static_cast<QKeyEvent*>(event));
        if (!typed)
            return false;
        qint16 code = *typed;
        handler_(code);
        if (code == *typed)
            return false;
        if (code != 0) {
            QKeyEvent replaced = replacement(code);
            replaying_ = true;
            QCoreApplication::sendEvent(watched, &replaced);
            replaying_ = false;
        }
        // The original event stops here, whether its key was dropped or already replaced.
        return true;
    }

private:
    KeyPress handler_;
    bool replaying_ = false;
};

}  // namespace

void onKeyPress(QWidget* box, KeyPress handler)
{
    box->installEventFilter(new KeyPressFilter(box, std::move(handler)));
}

namespace {

// The text a decimal filter counts the separators of; a list's typed text.
QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    // A widget without a currentText property yields an empty text, which counts as no separators.
    return box->property("currentText").toString();
}

}  // namespace

void typing(QWidget* box, Typing kind, KeyPress then)
{
    if (kind == Typing::AsTyped && !then)
        return;
    onKeyPress(box, [box, kind, then = std::move(then)](qint16& key) {
        const bool decimal = kind == Typing::Decimal || kind == Typing::DecimalComma;
        key = typedKey(kind, key, decimal ? textOf(box) : QString());
        // A key the kind dropped is not offered to the screen's handler.
        if (key != 0 && then)
            then(key);
    });
}

}  // namespace core
