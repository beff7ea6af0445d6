#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {

// A text box takes, of what the user types, pastes (Ctrl+V, its menu, the
// middle button), drops or composes into it, only the characters Windows-1252
// holds, the code page of the transfer file: any other is not taken, and the
// rest of a pasted text is. What the program sets is left as it is. Guarding
// a box again changes nothing.
void guardText(QLineEdit* box);
void guardText(QPlainTextEdit* box);
// An editable list's box, once the list makes it.
void guardText(QComboBox* list);
// Any of those; other controls are left alone.
void guardText(QWidget* control);

// The box takes at most max characters from the user, a line break counting
// as one: a key that would pass the limit is refused, and of a pasted or
// dropped text only what fits is taken. Each refusal calls tell with a
// message naming the box by its caption. The box is guarded as well.
void limitText(QPlainTextEdit* box, int max, const QString& caption, std::function<void(const QString&)> tell);
QString tooLongMessage(const QString& caption, int max);

}  // namespace platform
