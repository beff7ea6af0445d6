#include "core/screen.h"

#include "core/context.h"
#include "platform/dialogs.h"
#include "platform/help.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace core {

Screen::Screen(Context& context, const QString& formName, QWidget* parent)
    : QWidget(parent), ctx(context), formName_(formName)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose);
    fields_ = new platform::LeaveChecks(this, [this](const platform::LeaveChecks::Action& body) { handled(ctx, body); });
}

void Screen::activate()
{
    Form_Activate();
}

void Screen::closeEvent(QCloseEvent* event)
{
    // An unloading screen checks no field that loses the focus.
    fields_->suspend(true);
    Form_Unload();
    QWidget::closeEvent(event);
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp(ctx, helpTopic_);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Screen::onClick(QAbstractButton* button, std::function<void()> handler)
{
    connect(button, &QAbstractButton::clicked, this, [this, button, handler = std::move(handler)] {
        if (!fields_->leaveFor(button))
            return;
        handled(ctx, handler);
    });
}

void Screen::onToggle(QAbstractButton* box, std::function<void()> handler)
{
    connect(box, &QAbstractButton::toggled, this, [this, handler = std::move(handler)] { handled(ctx, handler); });
}

void Screen::onSelected(QAbstractButton* option, std::function<void()> handler)
{
    connect(option, &QAbstractButton::toggled, this, [this, handler = std::move(handler)](bool on) {
        if (on)
            handled(ctx, handler);
    });
}

bool Screen::refuse(const CheckFailure& failure)
{
    ctx.dialogs->msgBox(failure.message, platform::Buttons::Ok, failure.icon, failure.title);
    if (failure.control.isEmpty())
        return false;
    if (QWidget* w = findChild<QWidget*>(failure.control)) {
        if (failure.emptiesControl)
            if (auto* box = qobject_cast<QLineEdit*>(w))
                box->clear();
        platform::focusField(w);
    }
    return false;
}

void Screen::inform(const QString& text, platform::Icon icon, const QString& title)
{
    ctx.dialogs->msgBox(text, platform::Buttons::Ok, icon, title);
}

bool Screen::ask(const QString& text, platform::Icon icon, std::optional<platform::Answer> defaultButton,
                 const QString& title)
{
    return ctx.dialogs->msgBox(text, platform::Buttons::YesNo, icon, title, defaultButton) == platform::Answer::Yes;
}

void Screen::tabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

QWidget* requiredControl(const QWidget* screen, const QString& name, const QMetaObject& kind)
{
    for (QWidget* w : screen->findChildren<QWidget*>(name))
        if (kind.cast(w))
            return w;
    throw ProgramError(424, QStringLiteral("Objeto obrigatório: ") + name);
}

void showHelp(Context& ctx, const QString& topic)
{
    if (platform::Help::show(topic))
        return;
    ctx.dialogs->msgBox(QStringLiteral("O Manual de Preenchimento não está instalado na pasta do programa."),
                        platform::Buttons::Ok, platform::Icon::Information, platform::kProgramTitle);
}

}  // namespace core
