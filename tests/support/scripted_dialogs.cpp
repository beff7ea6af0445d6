/*
 * Plays back a queue of expected boxes in place of real ones. The expect methods append steps
 * while the test is set up; msgBox and inputBox take one step from the front, compare it with what
 * was shown and return the scripted reply. Both kinds of box share the queue, so their order among
 * each other is checked too. A mismatch is reported as a test failure, yet the call still returns,
 * so the code that asked runs on.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace testing_support {

using platform::Answer;
using platform::Buttons;

namespace {

// The order counts: msgBox falls back on the last entry, so an unexpected YesNoCancel gets Cancel
// and an unexpected YesNo gets No.
QList<Answer> answersOf(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    return {};
}

}  // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    verifyDone();
}

void ScriptedDialogs::verifyDone()
{
    for (const Step& s : script_)
        ADD_FAILURE() << "expected box never shown: " << s.text.toStdString();
    // Emptied so that the destructor does not report the same steps again after a test has called
    // this itself.
    script_.clear();
}

ScriptedDialogs& ScriptedDialogs::expect(const QString& text, Answer answer, std::optional<Buttons> buttons,
                                         std::optional<platform::Icon> icon, std::optional<QString> title)
{
    Step s;
    s.text = text;
    s.answer = answer;
    s.buttons = buttons;
    s.icon = icon;
    s.title = title;
    script_.append(s);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::whenShown(std::function<void()> check)
{
    if (script_.isEmpty())
        ADD_FAILURE() << "whenShown needs an expected box";
    else
        script_.last().onShown = std::move(check);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& prompt, const QString& reply)
{
    Step s;
    s.input = true;
    s.text = prompt;
    s.reply = reply;
    script_.append(s);
    return *this;
}

Answer ScriptedDialogs::msgBox(const QString& text, Buttons buttons, platform::Icon icon, const QString& title,
                               std::optional<Answer> defaultButton)
{
    // Recorded before the checks, so shown() holds unexpected boxes too, and the title check below
    // reads the title from here.
    shown_.append({text, buttons, icon, title.isEmpty() ? platform::kProgramTitle : title, defaultButton});
    const QList<Answer> offered = answersOf(buttons);
    if (script_.isEmpty() || script_.first().input) {
        ADD_FAILURE() << "unexpected box: " << text.toStdString();
        return offered.last();
    }
    // Taken off before onShown runs, so a box opened from within the check meets the step after
    // this one.
    Step s = script_.takeFirst();
    EXPECT_EQ(text.toStdString(), s.text.toStdString());
    if (s.buttons) {
        EXPECT_EQ(int(buttons), int(*s.buttons)) << "buttons of: " << text.toStdString();
    }
    if (s.icon) {
        EXPECT_EQ(int(icon), int(*s.icon)) << "icon of: " << text.toStdString();
    }
    if (s.title) {
        EXPECT_EQ(shown_.last().title.toStdString(), s.title->toStdString());
    }
    if (!offered.contains(s.answer)) {
        ADD_FAILURE() << "the box does not offer the scripted answer: " << text.toStdString();
        return offered.last();
    }
    if (s.onShown)
        s.onShown();
    return s.answer;
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString&, const QString&)
{
    if (script_.isEmpty() || !script_.first().input) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return {};
    }
    Step s = script_.takeFirst();
    EXPECT_EQ(prompt.toStdString(), s.text.toStdString());
    return s.reply;
}

}  // namespace testing_support
