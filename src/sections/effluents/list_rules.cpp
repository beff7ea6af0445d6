/*
 * Turns stored values of the effluent list into the text its grids show, and decides which option
 * and commands apply. The functions keep no state: each works from its arguments alone. Nulls are
 * settled here, as zero in arithmetic and mostly as empty text in display. Loads are stored as
 * mantissa, sign and power of ten, and are put together before they are compared.
 */
#include "sections/effluents/list_rules.h"

#include "platform/number_text.h"

#include <QtMath>

#include <cmath>

namespace effluents::list_rules {

namespace {

constexpr qint32 kDbo = 106;
constexpr qint32 kDqo = 107;
constexpr qint32 kSanitaryDisposal = 831;

// A value in the fixed four decimals of currency arithmetic.
qint64 currency(const QVariant& v)
{
    // Whole ten-thousandths keep sums free of binary fractions: 1.23456 becomes 12346.
    return v.isNull() ? 0 : qint64(std::llround(v.toDouble() * 10000.0));
}

double scaled(const QVariant& mantissa, const QVariant& sign, const QVariant& exponent)
{
    if (mantissa.isNull())
        return 0;
    const int power = exponent.isNull() ? 0 : exponent.toInt();
    // Only a trimmed "-" makes the power negative, so 2.5 with "-" and 3 gives 0.0025; a null sign
    // counts as plus.
    return mantissa.toDouble() * std::pow(10.0, sign.toString().trimmed() == QLatin1String("-") ? -power : power);
}

QString ratio(double dbo, double dqo)
{
    // Guards the division, and leaves the text empty when a load is absent, since absent loads
    // arrive as 0.
    if (dbo == 0 || dqo == 0)
        return {};
    return platform::regionalText(QString::number(dbo / dqo, 'f', 2));
}

}  // namespace

Option optionOf(EffluentOperation operation)
{
    switch (operation) {
    case EffluentOperation::IncludeEffluent:
    case EffluentOperation::AlterEffluent: return Despejos;
    case EffluentOperation::IncludePollutant:
    case EffluentOperation::AlterPollutant: return Parametros;
    case EffluentOperation::IncludeTreatment:
    case EffluentOperation::AlterTreatment: return Tratamentos;
    case EffluentOperation::IncludeStep:
    case EffluentOperation::None: break;
    }
    return Processos;
}

QString cellText(const QVariant& value)
{
    return platform::regionalCell(value);
}

QString discontinuousShown(const QVariant& released, const QVariant& continuous, const QVariant& recirculated)
{
    if (released.isNull() && continuous.isNull() && recirculated.isNull())
        return {};
    // Released 10.5, continuous 4.25 and recirculated 1 give 105000 - 42500 + 10000 = 72500, shown
    // as 7.25.
    const qint64 flow = currency(released) - currency(continuous) + currency(recirculated);
    return cellText(QVariant(double(flow) / 10000.0));
}

QString methodShown(const QVariant& method)
{
    const QString m = method.isNull() ? QString() : method.toString();
    if (m == QLatin1String("T"))
        return QStringLiteral("Dado Teórico");
    if (m == QLatin1String("S"))
        return QStringLiteral("Amostragem Simples");
    // Any code other than T and S ends here, null included.
    return QStringLiteral("Amostragem Composta");
}

QString exponentShown(const QVariant& sign, const QVariant& exponent)
{
    return (sign.isNull() ? QString() : sign.toString()) + (exponent.isNull() ? QString() : exponent.toString());
}

Ratios dboDqo(const QList<list_store::Pollutant>& pollutants)
{
    // A load with no row stays 0, which ratio turns into empty text.
    double dboRaw = 0, dboFinal = 0, dqoRaw = 0, dqoFinal = 0;
    // A later row of the same code replaces an earlier one.
    for (const list_store::Pollutant& p : pollutants) {
        if (p.npolnt != kDbo && p.npolnt != kDqo)
            continue;
        const double raw = scaled(p.rawLoad, p.rawLoadSign, p.rawLoadExponent);
        const double final = scaled(p.finalLoad, p.finalLoadSign, p.finalLoadExponent);
        (p.npolnt == kDbo ? dboRaw : dqoRaw) = raw;
        (p.npolnt == kDbo ? dboFinal : dqoFinal) = final;
    }
    return {ratio(dboRaw, dqoRaw), ratio(dboFinal, dqoFinal)};
}

bool effluentCommands(int effluentCount, const list_store::Effluent* selected)
{
    // The null test must come before the selected row is read below.
    if (effluentCount < 1 || !selected)
        return false;
    return selected->nprocs != kSanitary || selected->ndispsfinal == kSanitaryDisposal;
}

}  // namespace effluents::list_rules
