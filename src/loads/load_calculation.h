#pragma once

#include "platform/database.h"

#include <QVariant>

#include <functional>

namespace loads {

// A concentration as mantissa, sign and exponent of its power of ten, and
// unit. The mantissa is a stored number or a typed text (regional format);
// null or an empty text is no concentration.
struct Concentracao {
    QVariant mantissa;
    QVariant sinal;
    QVariant expoente;
    QVariant unidade;  // a null unit is not looked up
};

// What the load arithmetic works from. The flows are read when first
// needed, so a flow that is not a number fails only where it is used.
struct DadosCarga {
    qint64 npolnt = 0;
    Concentracao bruta;
    Concentracao final;
    std::function<double()> vazaoBruta;
    std::function<double()> vazaoFinal;
    // The sanitary effluent's rows may have no final unit at all: that ends
    // the work quietly, like a unit the dictionary lacks.
    bool semUnidadeFinalEncerra = false;
};

// Where the results go, each as soon as it is known: a failure later on
// leaves the earlier ones in place.
struct DestinoCarga {
    std::function<void(double)> cargaBruta;
    std::function<void(double)> cargaFinal;
    std::function<void(float)> eficiencia;
};

// How the arithmetic ended.
enum class FimCarga {
    Concluida,
    UnidadeBrutaAusente,   // the raw unit is not in the dictionary: nothing given
    SemCarga,              // pollutants 100 to 103
    UnidadeFinalAusente,   // the final unit is not in the dictionary: the raw load given only
    UnidadesIncoerentes,   // a final concentration against a raw one of 0: no efficiency
};

// Raw load (raw flow x raw concentration in kg/m3), final load (final flow x
// final concentration) and treatment efficiency, in that order. A null final
// unit is "invalid use of Null" unless semUnidadeFinalEncerra; every other
// failure of the data (a text that is no number, an overflow) is thrown too.
FimCarga calcularCargas(platform::Database& db, const DadosCarga& dados, const DestinoCarga& destino);

}  // namespace loads
