/*
 * Builds a placeholder screen, titled with the given caption, that shows a not-available notice
 * and a button leading on to the pollutant list.
 */
#include "sections/chimney_pollutants/stand_in.h"

#include "core/context.h"
#include "core/navigator.h"
#include "platform/form.h"

#include <QLabel>
#include <QPushButton>

namespace chimney_pollutants {

namespace form = platform::form;

StandIn::StandIn(core::Context& context, const QString& formName, const QString& caption)
    : core::Screen(context, formName)
{
    setWindowTitle(caption);
    form::size(this, 11715, 7620);
    form::greyBackground(this);
    QLabel* text = form::label(this, "lblAviso",
                               QStringLiteral("Esta etapa do preenchimento ainda não está disponível nesta versão."),
                               900, 3000, 9900, 600);
    text->setAlignment(Qt::AlignCenter);
    QPushButton* next = form::button(this, "cmdContinuar", QStringLiteral("&Continuar"), 5250, 4200, 1200, 345);
    // The target is fixed, whatever formName the screen was built with, and nothing is stored on
    // the way.
    onClick(next, [this] { ctx.navigator->show(QStringLiteral("frmChamnPolntConsl")); });
}

}  // namespace chimney_pollutants
