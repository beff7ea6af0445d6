/*
 * Turns a unit of measure's dictionary row into a factor and applies it to a value. fatorDaUnidade
 * finds the row, fatorDe checks and reads it, and converter does the arithmetic; an unknown unit
 * gives nothing, while a bad number in a known one throws.
 */
#include "loads/units.h"

#include "core/errors.h"
#include "core/row_values.h"
#include "core/tables/dictionaries.h"
#include "loads/load_rules.h"
#include "loads/loads_store.h"
#include "platform/number_text.h"

#include <cmath>
#include <limits>

using namespace core::tables;

namespace loads {

namespace {

qint32 wholeNumber(const QVariant& value)
{
    if (value.isNull())
        throw core::ProgramError(94, QStringLiteral("Uso inválido de Null"));
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        core::typeMismatch();
    // Rounded before the range test: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = platform::roundHalfEven(number);
    // Stated as a negated range so that a NaN, which fails both comparisons, throws as well.
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        throw core::ProgramError(6, QStringLiteral("Estouro"));
    return qint32(rounded);
}

}  // namespace

FatorConversao fatorDe(const platform::Row& unidade)
{
    FatorConversao fator;
    fator.multiplicador = wholeNumber(at(unidade, DICNRUNIDDMEDDA::NCONVRMULTP));
    const QVariant sinal = at(unidade, DICNRUNIDDMEDDA::ISINALOPERC);
    fator.sinal = sinal.isNull() || sinal.toString().isEmpty() ? QStringLiteral("+") : sinal.toString();
    fator.expoente = wholeNumber(at(unidade, DICNRUNIDDMEDDA::NEXPNT));
    return fator;
}

std::optional<FatorConversao> fatorDaUnidade(platform::Database& db, const QVariant& codigo)
{
    const std::optional<platform::Row> unidade = loads_store::unitOfMeasure(db, codigo);
    if (!unidade)
        return std::nullopt;
    return fatorDe(*unidade);
}

double converter(double valor, const FatorConversao& fator)
{
    // With multiplier 2 and exponent 3, a value of 5 becomes 10000 for "+" and 0.01 otherwise.
    const double t = valor * fator.multiplicador;
    const double power = std::pow(10.0, fator.expoente);
    return finite(fator.sinal == QLatin1String("+") ? t * power : t / power);
}

}  // namespace loads
