#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace testing_support {

// Answers the program's boxes from a script. Every box must be expected, in
// order; an unexpected box, a different text or an answer the box does not
// offer fails the test, and so does an expected box that never came.
class ScriptedDialogs : public platform::Dialogs {
public:
    struct Box {
        QString text;
        platform::Buttons buttons;
        platform::Icon icon;
        QString title;  // as shown: the program's name when none was passed
        std::optional<platform::Answer> defaultButton;
    };

    ~ScriptedDialogs() override;

    // The next box shows this text and is answered with answer. Buttons,
    // icon and title are checked when given.
    ScriptedDialogs& expect(const QString& text, platform::Answer answer = platform::Answer::Ok,
                            std::optional<platform::Buttons> buttons = std::nullopt,
                            std::optional<platform::Icon> icon = std::nullopt,
                            std::optional<QString> title = std::nullopt);
    // Runs when the next expected box is shown, before it is answered.
    ScriptedDialogs& whenShown(std::function<void()> check);
    ScriptedDialogs& expectInput(const QString& prompt, const QString& reply);

    const QList<Box>& shown() const { return shown_; }
    bool done() const { return script_.isEmpty(); }
    void verifyDone();

    platform::Answer msgBox(const QString& text, platform::Buttons buttons, platform::Icon icon,
                            const QString& title, std::optional<platform::Answer> defaultButton) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    struct Step {
        bool input = false;
        QString text;
        platform::Answer answer = platform::Answer::Ok;
        std::optional<platform::Buttons> buttons;
        std::optional<platform::Icon> icon;
        std::optional<QString> title;
        QString reply;
        std::function<void()> onShown;
    };
    QList<Step> script_;
    QList<Box> shown_;
};

}  // namespace testing_support
