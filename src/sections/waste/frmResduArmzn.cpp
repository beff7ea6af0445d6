#include "sections/waste/frmResduArmzn.h"

#include "core/context.h"
#include "sections/waste/destination_rules.h"

namespace waste {

namespace {

DestinationScreen::Kind storage()
{
    DestinationScreen::Kind k;
    k.storage = true;
    k.include = destination_rules::kIncluirArmzn;
    k.alter = destination_rules::kAlterarArmzn;
    k.duplicate = QStringLiteral("Armazenamento já Cadastrado");
    k.heading = QStringLiteral("Armazenado");
    k.wasteQuantity = QStringLiteral("Qtde. Gerada (t/ano)");
    k.utmE = QStringLiteral("UTM-E (m)");
    k.quantity = QStringLiteral("Qtde. (t)");
    k.hint = "lblMsgResduArmzn";
    k.unitSymbol = "txtcSiglaUnidd";
    k.helpTopic = QStringLiteral("26_resíduos_sólidos_armazenamento_na_indsutria.htm");
    k.pending = &core::Context::gCdestnArmznIncluido;
    return k;
}

}  // namespace

frmResduArmzn::frmResduArmzn(core::Context& ctx) : DestinationScreen(ctx, QStringLiteral("frmResduArmzn"), storage())
{
    setWindowTitle(QStringLiteral("Armazenamento de Resíduos na Própria Indústria"));
}

}  // namespace waste
