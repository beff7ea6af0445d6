#pragma once

#include <QString>

#include <optional>

namespace platform {

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// The program's message and input boxes. Screens and the error routine reach
// the user only through this, so tests can answer every box from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty title shows the program's name. The first button is the
    // default unless another is named.
    virtual Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                          const QString& title = {}, std::optional<Answer> defaultButton = std::nullopt) = 0;
    // Returns the typed text, or the empty text when the user cancels.
    virtual QString inputBox(const QString& prompt, const QString& title = {},
                             const QString& defaultText = {}) = 0;
};

inline const QString kProgramTitle = QStringLiteral("QDX");

}  // namespace platform
