#pragma once

#include "core/errors.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

namespace core {

struct Context;

// A screen of the program: a form with its name, its help topic and its
// activation (shown, or handed control back by another screen).
class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(Context& ctx, const QString& formName, QWidget* parent = nullptr);

    const QString& formName() const { return formName_; }
    const QString& helpTopic() const { return helpTopic_; }

    // Form_Activate: called by the frame when the screen is shown and when
    // another screen of the program hands control back to it.
    void activate();

protected:
    virtual void Form_Activate() {}
    // Form_Unload: the screen is closing, by its own choice or with the frame.
    virtual void Form_Unload() {}
    void closeEvent(QCloseEvent* event) override;
    // F1 opens the screen's help topic.
    void keyPressEvent(QKeyEvent* event) override;
    void setHelpTopic(const QString& topic) { helpTopic_ = topic; }

    // Runs a handler of the screen on a click of the button, through the
    // error handler every procedure has.
    template <class S>
    void onClick(QAbstractButton* button, void (S::*handler)())
    {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { handled(ctx, [&] { (static_cast<S*>(this)->*handler)(); }); });
    }

    Context& ctx;

private:
    QString formName_;
    QString helpTopic_;
};

// Opens a topic of the manual, or says that the manual is not there.
void showHelp(Context& ctx, const QString& topic);

}  // namespace core
