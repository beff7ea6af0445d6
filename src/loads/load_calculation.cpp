/*
 * Works out a pollutant's raw load, final load and efficiency from flows and concentrations. Each
 * result goes to destino as soon as it is known, and the returned FimCarga tells how the
 * calculation ended. An early return or an exception therefore does not take back a raw load
 * already handed over.
 */
#include "loads/load_calculation.h"

#include "core/errors.h"
#include "loads/load_rules.h"
#include "loads/units.h"
#include "platform/number_text.h"

#include <cmath>
#include <optional>

namespace loads {

namespace {

// An empty text counts as missing, like null; a stored 0 is present.
bool present(const QVariant& mantissa)
{
    if (mantissa.isNull())
        return false;
    return mantissa.typeId() != QMetaType::QString || !mantissa.toString().isEmpty();
}

double mantissaOf(const QVariant& mantissa)
{
    if (mantissa.typeId() == QMetaType::QString) {
        const std::optional<double> number = platform::parseRegional(mantissa.toString());
        // The next line relies on typeMismatch not returning.
        if (!number)
            core::typeMismatch();
        return *number;
    }
    return mantissa.toDouble();
}

// The concentration in kilograms per cubic metre.
double converted(const Concentracao& c, const FatorConversao& fator)
{
    const double value = finite(mantissaOf(c.mantissa) * std::pow(10.0, exponentOf(c.sinal, c.expoente)));
    return converter(value, fator);
}

}  // namespace

FimCarga calcularCargas(platform::Database& db, const DadosCarga& dados, const DestinoCarga& destino)
{
    const bool temBruta = present(dados.bruta.mantissa);
    const bool temFinal = present(dados.final.mantissa);

    // Without a raw unit the raw factor stays 0, and so does the raw load.
    FatorConversao fatorBruto;
    if (temBruta && !dados.bruta.unidade.isNull()) {
        const std::optional<FatorConversao> fator = fatorDaUnidade(db, dados.bruta.unidade);
        if (!fator)
            return FimCarga::UnidadeBrutaAusente;
        fatorBruto = *fator;
    }
    const double vazaoBruta = dados.vazaoBruta();
    // Tested after the raw unit, so an unknown raw unit is reported even for a pollutant without
    // load.
    if (semCarga(dados.npolnt))
        return FimCarga::SemCarga;

    double cB = 0;
    if (temBruta) {
        cB = converted(dados.bruta, fatorBruto);
        const double cargaBruta = finite(vazaoBruta * cB);
        if (!cargaNaoGravada(dados.npolnt))
            destino.cargaBruta(cargaBruta);
    }

    // The final unit is required even when there is no final concentration.
    if (dados.final.unidade.isNull()) {
        if (dados.semUnidadeFinalEncerra)
            return FimCarga::UnidadeFinalAusente;
        throw core::ProgramError(94, QStringLiteral("Uso inválido de Null"));
    }
    const std::optional<FatorConversao> fatorFinal = fatorDaUnidade(db, dados.final.unidade);
    if (!fatorFinal)
        return FimCarga::UnidadeFinalAusente;

    double cF = 0;
    double cargaFinal = 0;
    if (temFinal) {
        cF = converted(dados.final, *fatorFinal);
        cargaFinal = finite(dados.vazaoFinal() * cF);
    }
    // Without a final concentration this hands over 0.
    if (!cargaNaoGravada(dados.npolnt))
        destino.cargaFinal(cargaFinal);

    if (!temBruta)
        return FimCarga::Concluida;
    // Comes before the zero test, so two zero concentrations give efficiency 0 and not
    // UnidadesIncoerentes.
    if (cF == cB) {
        destino.eficiencia(0);
        return FimCarga::Concluida;
    }
    if (cB == 0)
        return FimCarga::UnidadesIncoerentes;
    // A fall from 0.2 to 0.05 gives 100 - 25 = 75; a rise from 0.2 to 0.3 gives -50.
    const double e = finite(100 - (cF * 100) / cB);
    destino.eficiencia(cutEfficiency(e));
    return FimCarga::Concluida;
}

}  // namespace loads
