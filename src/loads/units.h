#pragma once

#include "platform/database.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace loads {

// The conversion factor of a unit of measure: it brings a concentration in
// that unit to kilograms per cubic metre.
struct FatorConversao {
    qint32 multiplicador = 0;
    QString sinal;  // "+" multiplies by the power of ten, anything else divides
    qint32 expoente = 0;
};

// The factor of a DICNRUNIDDMEDDA row. Multiplier and exponent are used as
// whole numbers (halves to even); a null one is "invalid use of Null", one
// beyond 32 bits an overflow. An empty or null sign counts as "+".
FatorConversao fatorDe(const platform::Row& unidade);

// The factor of a unit code, or nothing when the dictionary has no such
// unit (code 0 included).
std::optional<FatorConversao> fatorDaUnidade(platform::Database& db, const QVariant& codigo);

// (value x multiplier) x 10^exponent for "+", / 10^exponent otherwise.
double converter(double valor, const FatorConversao& fator);

}  // namespace loads
