/*
 * Shows message and input boxes over the active window and waits for the user's answer. A message
 * box is driven by a list that ties each Qt button to the program's answer and a Portuguese
 * caption: the same list adds the buttons, picks the default and Esc ones and, once the box
 * closes, turns the clicked button back into an answer. An input box has its line edit guarded
 * before it is shown.
 */
#include "platform/qt_dialogs.h"

#include "platform/text_guard.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

struct ButtonSpec {
    QMessageBox::StandardButton button;
    Answer answer;
    // Held as UTF-8, since "&Não" is not ASCII; the ampersand marks the shortcut letter.
    const char* caption;
};

// The order of each list matters to msgBox(): the first entry is the default button unless the
// caller names another, and the last is what Esc answers.
QList<ButtonSpec> buttonsOf(Buttons buttons)
{
    using B = QMessageBox;
    switch (buttons) {
    case Buttons::Ok: return {{B::Ok, Answer::Ok, "OK"}};
    case Buttons::OkCancel: return {{B::Ok, Answer::Ok, "OK"}, {B::Cancel, Answer::Cancel, "Cancelar"}};
    case Buttons::AbortRetryIgnore:
        return {{B::Abort, Answer::Abort, "&Anular"}, {B::Retry, Answer::Retry, "&Repetir"},
                {B::Ignore, Answer::Ignore, "&Ignorar"}};
    case Buttons::YesNoCancel:
        return {{B::Yes, Answer::Yes, "&Sim"}, {B::No, Answer::No, "&Não"}, {B::Cancel, Answer::Cancel, "Cancelar"}};
    case Buttons::YesNo: return {{B::Yes, Answer::Yes, "&Sim"}, {B::No, Answer::No, "&Não"}};
    case Buttons::RetryCancel:
        return {{B::Retry, Answer::Retry, "&Repetir"}, {B::Cancel, Answer::Cancel, "Cancelar"}};
    }
    return {};
}

QMessageBox::Icon iconOf(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The texts were written for a box that took a line feed and a carriage
// return side by side, in either order, as one line break, and either one
// alone as a break too.
QString shownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r') {
            shown += c;
            continue;
        }
        // The break is written before its partner is skipped. In "\r\n\n" the first two characters
        // give one break and the last another, while "\n\n" gives two, since a line feed pairs
        // only with a carriage return.
        shown += u'\n';
        const QChar pair = c == u'\n' ? u'\r' : u'\n';
        if (i + 1 < text.size() && text.at(i + 1) == pair)
            ++i;
    }
    return shown;
}

}  // namespace

Answer QtDialogs::msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                         std::optional<Answer> defaultButton)
{
    QMessageBox box(iconOf(icon), title.isEmpty() ? kProgramTitle : title, shownText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<ButtonSpec> specs = buttonsOf(buttons);
    for (const ButtonSpec& s : specs)
        box.addButton(s.button)->setText(QString::fromUtf8(s.caption));
    box.setDefaultButton(specs.first().button);
    // An answer that has no button in this box matches nothing, and the first button stays the
    // default.
    for (const ButtonSpec& s : specs)
        if (defaultButton && s.answer == *defaultButton)
            box.setDefaultButton(s.button);
    // Closing the box with Esc or its close button answers as its last button.
    box.setEscapeButton(specs.size() == 1 ? specs.first().button : specs.last().button);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonSpec& s : specs)
        if (s.button == clicked)
            return s.answer;
    // Reached when the clicked button is none of the list's; the result is then the same as for
    // Esc.
    return specs.last().answer;
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title.isEmpty() ? kProgramTitle : title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    // Its box takes what every box of the program takes.
    if (auto* box = dialog.findChild<QLineEdit*>())
        guardText(box);
    // Cancelling and accepting an empty box both give an empty string, so isEmpty() does not tell
    // them apart.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

}  // namespace platform
