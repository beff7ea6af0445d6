#include "core/screen.h"

#include "core/context.h"
#include "platform/dialogs.h"
#include "platform/help.h"

#include <QKeyEvent>

namespace core {

Screen::Screen(Context& context, const QString& formName, QWidget* parent)
    : QWidget(parent), ctx(context), formName_(formName)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose);
}

void Screen::activate()
{
    Form_Activate();
}

void Screen::closeEvent(QCloseEvent* event)
{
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

void showHelp(Context& ctx, const QString& topic)
{
    if (platform::Help::show(topic))
        return;
    ctx.dialogs->msgBox(QStringLiteral("O Manual de Preenchimento não está instalado na pasta do programa."),
                        platform::Buttons::Ok, platform::Icon::Information, platform::kProgramTitle);
}

}  // namespace core
