/*
 * Computes the loads and efficiency of a pollutant still being typed and returns them as texts.
 * The boxes are turned into a DadosCarga, calcularCargas passes each result to a DestinoCarga
 * callback, and the callbacks fill the optionals of one PreviaCarga. How the arithmetic ended then
 * decides between a message, a follow-up handler, both or neither.
 */
#include "loads/load_preview.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/text_cleanup.h"
#include "loads/load_calculation.h"
#include "loads/load_rules.h"
#include "platform/dialogs.h"
#include "platform/number_text.h"

namespace loads {

namespace {

// Hands Limpar_Numero a copy, so the box text stays as typed whatever the call does to its
// argument.
double valueOf(const QString& text)
{
    QString t = text;
    return core::Limpar_Numero(t);
}

QString regionalDouble(double value)
{
    return platform::regionalText(platform::doubleText(value));
}

}  // namespace

PreviaCarga calclcarg1(core::Context& ctx, const CaixasPoluente& caixas)
{
    // Lives outside the handled block, so texts set before a failure are still returned.
    PreviaCarga previa;
    core::handled(ctx, [&] {
        // An empty unit box is code 0, which no unit has.
        DadosCarga dados{qint64(valueOf(caixas.txtnPolnt)),
                         {caixas.txtqconcnbruta, caixas.TXTISINALCONCNBRUTA, caixas.TXTQEXPNTCONCNBRUTA,
                          valueOf(caixas.txtcuniddmedda)},
                         {caixas.TXTQCONCNFINAL, caixas.TXTISINALCONCNFINAL, caixas.TXTQEXPNTCONCNFINAL,
                          valueOf(caixas.txtcuniddmedda1)},
                         [&] { return rawFlowOf(caixas.txtqVazao, caixas.txtqdesct, caixas.txtnperdclancmdia); },
                         [&] { return valueOf(caixas.txtqvazaolancm); }};
        // The efficiency goes through singleText: as a double, the float 92.3 would show as
        // 92.3000030517578.
        const DestinoCarga destino{
            [&](double v) { previa.TXTQCARGABRUTA = regionalDouble(v); },
            [&](double v) { previa.TXTQCARGAFINAL = regionalDouble(v); },
            [&](float v) { previa.txttotalefici = platform::regionalText(platform::singleText(v)); }};
        switch (calcularCargas(ctx.db(), dados, destino)) {
        case FimCarga::UnidadeBrutaAusente:
            ctx.dialogs->msgBox(QStringLiteral("Unidade não Cadastrada"), platform::Buttons::Ok,
                                platform::Icon::Critical, platform::kProgramTitle);
            previa.seguir = PreviaCarga::Seguir::TXTQEXPNTCONCNBRUTA_LostFocus;
            break;
        case FimCarga::UnidadeFinalAusente:
            // No message in this case: the raw load is already filled in and only the handler to
            // run is named.
            previa.seguir = PreviaCarga::Seguir::TXTQEXPNTCONCNFINAL_LostFocus;
            break;
        case FimCarga::UnidadesIncoerentes:
            ctx.dialogs->msgBox(QStringLiteral("Verifique se as unidades de medida utilizadas estão coerentes"),
                                platform::Buttons::Ok, platform::Icon::None);
            break;
        case FimCarga::Concluida:
        case FimCarga::SemCarga:
            break;
        }
    });
    return previa;
}

}  // namespace loads
