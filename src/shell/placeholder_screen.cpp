/*
 * Builds a screen with a notice that the step is not available, a button back and, where a next
 * screen is named, a button onwards; both buttons move by asking the navigator for a form name.
 */
#include "shell/placeholder_screen.h"

#include "core/context.h"
#include "core/navigator.h"
#include "platform/form.h"

#include <QLabel>
#include <QPushButton>

namespace shell {

namespace form = platform::form;

PlaceholderScreen::PlaceholderScreen(core::Context& context, const QString& formName, const QString& caption,
                                     const QString& continueTo, const QString& backTo)
    : core::Screen(context, formName)
{
    setWindowTitle(caption);
    form::size(this, 11715, 7620);
    form::greyBackground(this);
    QLabel* text = form::label(this, "lblAviso",
                               QStringLiteral("Esta etapa do preenchimento ainda não está disponível nesta versão."),
                               900, 3000, 9900, 600);
    text->setAlignment(Qt::AlignCenter);
    QPushButton* back = form::button(this, "cmdVoltar", QStringLiteral("&Voltar"), 5250, 4200, 1200, 345);
    // The name is captured by value, since the constructor's reference is gone by the time of the
    // click.
    onClick(back, [this, backTo] { ctx.navigator->show(backTo); });
    // With no next screen the back button is the only way on offer.
    if (continueTo.isEmpty())
        return;
    QPushButton* next = form::button(this, "cmdContinuar", QStringLiteral("&Continuar"), 6600, 4200, 1200, 345);
    onClick(next, [this, continueTo] { ctx.navigator->show(continueTo); });
}

}  // namespace shell
