#pragma once

#include "core/check.h"
#include "core/errors.h"
#include "core/screen_id.h"
#include "platform/leave_check.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace core {

struct Context;

// The control of a screen by its name and kind; error 424 when there is none.
QWidget* requiredControl(const QWidget* screen, const QString& name, const QMetaObject& kind);
template <class W = QWidget>
W* requiredControl(const QWidget* screen, const QString& name)
{
    return static_cast<W*>(requiredControl(screen, name, W::staticMetaObject));
}

// A screen of the program: a form with its name, its help topic, its
// activation (shown, or handed control back by another screen) and its
// field engine.
class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(Context& ctx, ScreenId id, QWidget* parent = nullptr) : Screen(ctx, core::formName(id), parent) {}
    // A stand-in screen by a name of its own (tests).
    Screen(Context& ctx, const QString& formName, QWidget* parent = nullptr);

    const QString& formName() const { return formName_; }
    const QString& helpTopic() const { return helpTopic_; }
    // The topic F1 opens: the screen's own, else the one in force.
    QString helpTopicInForce() const;

    // Form_Activate: called by the frame when the screen is shown and when
    // another screen of the program hands control back to it. A screen in
    // the frame comes out of it with a control in focus: the one its
    // preparation or activation chose, else its first field the user can
    // change, else its first command.
    void activate();
    // Gives the focus to the first field the user can change, else to the
    // first command, unless a control of the screen has it already.
    void focusFirstField();
    void setVisible(bool visible) override;

    // What the fields do as the focus comes and goes.
    platform::LeaveChecks& fields() { return *fields_; }

    // Shows the failure and gives its control the focus with the text
    // selected; false, so that a check can return it.
    bool refuse(const CheckFailure& failure);
    // Whether the check passed; a failure is shown as refuse shows it.
    bool passes(const CheckResult& result) { return !result || refuse(*result); }
    // A box with the program's title: a notice, and a question answered Yes or No.
    void inform(const QString& text, platform::Icon icon = platform::Icon::Information,
                const QString& title = platform::kProgramTitle);
    bool ask(const QString& text, platform::Icon icon = platform::Icon::Question,
             std::optional<platform::Answer> defaultButton = std::nullopt,
             const QString& title = platform::kProgramTitle);

    // The control of the screen by its name; error 424 when there is none.
    template <class W = QWidget>
    W* control(const QString& name) const
    {
        return requiredControl<W>(this, name);
    }

    Context& ctx;

protected:
    virtual void Form_Activate() {}
    // Form_Unload: the screen is closing, by its own choice or with the frame.
    virtual void Form_Unload() {}
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // F1 opens the screen's help topic.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab go round the screen's own controls: in the frame the
    // window around it never takes the focus in between.
    bool focusNextPrevChild(bool next) override;
    void setHelpTopic(const QString& topic);
    // For a window of its own beside the frame: its topic, which leaves the
    // one in force for the frame's screens as it was.
    void setOwnHelpTopic(const QString& topic) { helpTopic_ = topic; }

    // Runs a handler of the screen on a click of the button (or its
    // shortcut), through the error handler every procedure has. A field
    // that refuses to be left keeps the command from running.
    void onClick(QAbstractButton* button, std::function<void()> handler);
    template <class S>
    void onClick(QAbstractButton* button, void (S::*handler)())
    {
        onClick(button, [this, handler] { (static_cast<S*>(this)->*handler)(); });
    }
    // Runs a handler when the option or check box is ticked or cleared by the
    // user or by the program; selected() only when it becomes ticked.
    void onToggle(QAbstractButton* box, std::function<void()> handler);
    void onSelected(QAbstractButton* option, std::function<void()> handler);

    // The order Tab takes through the controls.
    void tabOrder(std::initializer_list<QWidget*> order);

    // For a screen the program may open where it is not seen (the frame
    // behind the home screen at the start): its controls and its load run
    // once, as it is first shown or activated, whichever comes first.
    void buildWhenShown(std::function<void()> build) { build_ = std::move(build); }

private:
    void ensureBuilt();

    std::function<void()> build_;
    QString formName_;
    QString helpTopic_;
    platform::LeaveChecks* fields_;
    // The control focused while the screen was prepared, before its host
    // took it in (which clears the focus).
    QPointer<QWidget> prepared_;
    bool fieldsNamed_ = false;
};

// Opens a topic of the manual, or says that the manual is not there; a page
// that several screens share opens at the screen's part of it.
void showHelp(Context& ctx, const QString& topic, const QString& formName = {});

}  // namespace core
