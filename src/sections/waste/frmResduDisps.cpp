#include "sections/waste/frmResduDisps.h"

#include "core/context.h"
#include "sections/waste/destination_rules.h"

namespace waste {

namespace {

DestinationScreen::Kind disposal()
{
    DestinationScreen::Kind k;
    k.storage = false;
    k.include = destination_rules::kIncluirDisps;
    k.alter = destination_rules::kAlterarDisps;
    k.duplicate = QStringLiteral("Disposto já Cadastrado");
    k.heading = QStringLiteral("Tratado / Disposto");
    k.wasteQuantity = QStringLiteral("Qtde. Anual (t)");
    k.utmE = QStringLiteral("UTM-E");
    k.quantity = QStringLiteral("Qtde. (t/ano)");
    k.hint = "lblMsgResduDisps";
    k.unitSymbol = "txtcsiglauniddmedda";
    k.helpTopic = QStringLiteral("28_resíduos_sólidos_tratamento_arm_na_industria.htm");
    k.pending = &core::Context::gCdestnDispsIncluido;
    return k;
}

}  // namespace

frmResduDisps::frmResduDisps(core::Context& ctx) : DestinationScreen(ctx, QStringLiteral("frmResduDisps"), disposal())
{
    setWindowTitle(QStringLiteral("Tratamento / Disposição na Própria Indústria"));
}

}  // namespace waste
