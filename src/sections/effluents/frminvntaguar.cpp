#include "sections/effluents/frminvntaguar.h"

#include "core/context.h"
#include "core/navigator.h"
#include "platform/form.h"

#include <QPushButton>

namespace effluents {

frminvntaguar::frminvntaguar(core::Context& ctx) : core::Screen(ctx, QStringLiteral("frminvntaguar"))
{
    setWindowTitle(QStringLiteral("Fontes de Poluição da Água  -  Efluentes Líquidos "));
    platform::form::size(this, 11715, 7860);
    auto* cmdVoltar = platform::form::button(this, "cmdVoltar", QStringLiteral("&Voltar"), 8000, 7300, 1000, 345);
    auto* cmdContinuar = platform::form::button(this, "cmdContinuar", QStringLiteral("&Continuar"), 9100, 7300, 1000, 345);
    onClick(cmdVoltar, [this] {
        close();
        this->ctx.navigator->show(QStringLiteral("frmFontesPolucArConsl"));
    });
    onClick(cmdContinuar, [this] {
        close();
        this->ctx.navigator->show(QStringLiteral("frmResduConsl"));
    });
}

}  // namespace effluents
