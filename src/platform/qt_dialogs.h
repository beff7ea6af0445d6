#pragma once

#include "platform/dialogs.h"

namespace platform {

// The real boxes, shown modally over the active window.
class QtDialogs : public Dialogs {
public:
    Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                  std::optional<Answer> defaultButton) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
};

}  // namespace platform
