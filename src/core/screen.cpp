#include "core/screen.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "platform/dialogs.h"
#include "platform/field_names.h"
#include "platform/help.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace core {

Screen::Screen(Context& context, const QString& formName, QWidget* parent)
    : QWidget(parent), ctx(context), formName_(formName)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose);
    fields_ = new platform::LeaveChecks(this, [this](const platform::LeaveChecks::Action& body) { handled(ctx, body); });
}

namespace {

// A control that holds a value the user can change: a box, a list to
// choose from, an option or a check box; not a command or a grid.
bool isField(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return !box->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    if (qobject_cast<const QComboBox*>(w))
        return true;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isCheckable();
    return false;
}

// A control of the screen that can hold the focus as the screen stands.
bool takesFocus(const QWidget* screen, const QWidget* w)
{
    return w && w != screen && screen->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(screen) &&
           (w->focusPolicy() & Qt::TabFocus);
}

}  // namespace

void Screen::ensureBuilt()
{
    if (!build_)
        return;
    const std::function<void()> build = std::move(build_);
    build_ = nullptr;
    build();
}

void Screen::setVisible(bool visible)
{
    // Built before it shows, so that its controls show with it.
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

void Screen::activate()
{
    ensureBuilt();
    // First the control the preparation chose, as a window of its own would
    // have it when it shows; the activation may choose another.
    if (QWidget* asked = prepared_.data()) {
        prepared_.clear();
        if (takesFocus(this, asked))
            asked->setFocus();
    }
    Form_Activate();
    focusFirstField();
}

bool Screen::event(QEvent* event)
{
    // Taken into its host's window, the screen loses the focus its
    // preparation gave: the activation gives it back.
    if (event->type() == QEvent::ParentAboutToChange)
        if (QWidget* focus = focusWidget(); focus && isAncestorOf(focus))
            prepared_ = focus;
    // Built, prepared and about to be seen: each field is named by its caption.
    if (event->type() == QEvent::Show && !fieldsNamed_) {
        fieldsNamed_ = true;
        platform::form::nameFields(this);
    }
    return QWidget::event(event);
}

void Screen::focusFirstField()
{
    // A window of its own gives a control the focus as it is activated; the
    // frame's window gives it only to the screen's first control, and none
    // when that one is disabled, so that the keys typed would be lost.
    if (isWindow())
        return;
    if (takesFocus(this, focusWidget()))
        return;
    QWidget* command = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (takesFocus(this, w)) {
            if (isField(w)) {
                w->setFocus();
                return;
            }
            if (!command)
                command = w;
        }
    // A screen whose fields are all closed (a balance waiting for Incluir)
    // opens on its first command: Tab and Enter work from the start.
    if (command)
        command->setFocus();
}

bool Screen::focusNextPrevChild(bool next)
{
    QWidget* from = QApplication::focusWidget();
    if (isWindow() || !from || !isAncestorOf(from))
        return QWidget::focusNextPrevChild(next);
    // The chain passes through the frame's window when it wraps; a reader
    // would announce that window between the last control and the first.
    QWidget* w = from;
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return QWidget::focusNextPrevChild(next);
        if (takesFocus(this, w) && !w->focusProxy()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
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
        showHelp(ctx, helpTopicInForce(), formName());
        return;
    }
    QWidget::keyPressEvent(event);
}

void Screen::setHelpTopic(const QString& topic)
{
    helpTopic_ = topic;
    ctx.helpTopicInForce = topic;
}

QString Screen::helpTopicInForce() const
{
    return helpTopic_.isEmpty() ? ctx.helpTopicInForce : helpTopic_;
}

void Screen::onClick(QAbstractButton* button, std::function<void()> handler)
{
    runOnClick(*this, button, std::move(handler));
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

void showHelp(Context& ctx, const QString& topic, const QString& formName)
{
    if (platform::Help::show(topic, ctx.printChooser, formName))
        return;
    ctx.dialogs->msgBox(QStringLiteral("O Manual de Preenchimento não está instalado na pasta do programa."),
                        platform::Buttons::Ok, platform::Icon::Information, platform::kProgramTitle);
}

}  // namespace core
