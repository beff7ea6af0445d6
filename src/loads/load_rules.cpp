/*
 * Holds the numeric rules the load routines share: reading numbers out of texts, building a flow,
 * cutting an efficiency and preparing values for storage. The functions keep no state between
 * calls and touch no database. Bad input is thrown as a type mismatch, error 11 or error 6, so a
 * caller needs a handler or a transaction around them.
 */
#include "loads/load_rules.h"

#include "core/errors.h"
#include "core/sql_number.h"
#include "core/text_cleanup.h"
#include "platform/number_text.h"

#include <QRegularExpression>

#include <cmath>

namespace loads {

namespace {


// Null becomes an empty text, so both take the same branch in exponentOf.
QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

bool semCarga(qint64 npolnt)
{
    return npolnt >= 100 && npolnt <= 103;
}

bool cargaNaoGravada(qint64 npolnt)
{
    return npolnt == 401 || npolnt == 402;
}

double leadingNumber(const QString& text)
{
    // Blanks are dropped everywhere, not just in front: "1 2" reads as 12, while "12,5" stops at
    // the comma and gives 12.
    QString compact;
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            compact += c;
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch m = number.match(compact);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

double exponentOf(const QVariant& sign, const QVariant& exponent)
{
    const QString s = textOf(sign).trimmed();
    const QString e = textOf(exponent).trimmed();
    if (e.isEmpty()) {
        if (s == QLatin1String("+") || s == QLatin1String("-"))
            return 0;
        core::typeMismatch();
    }
    static const QRegularExpression whole(QStringLiteral(R"(^[+-]?\d+$)"));
    // Sign "-" and exponent "3" join to "-3"; an exponent with its own sign after a sign, "--3",
    // fails the match.
    const QString text = s + e;
    if (!whole.match(text).hasMatch())
        core::typeMismatch();
    return text.toDouble();
}

double rawFlowOf(const QString& continuous, const QString& volume, const QString& periodicity)
{
    QString v = volume;
    const double discharge = core::Limpar_Numero(v);
    double daily = 0;
    // An empty periodicity or a count of 0 skips the discharges, so it never reaches the division.
    // The parts are cut at fixed positions: volume 70 with "02/007" gives 70 x 2 / 7 = 20 a day.
    if (discharge != 0 && leadingNumber(periodicity) != 0) {
        QString times = periodicity.mid(0, 2);
        QString days = periodicity.mid(3, 3);
        const double n = core::Limpar_Numero(times);
        const double t = core::Limpar_Numero(days);
        if (t == 0)
            throw core::ProgramError(11, QStringLiteral("Divisão por zero"));
        daily = finite(discharge * n / t);
    }
    QString c = continuous;
    return finite(daily + core::Limpar_Numero(c));
}

float cutEfficiency(double e)
{
    // The count includes the point: 92.3456 keeps "92.345", 5.678 keeps "5.67" and 0.987 keeps
    // "0.9".
    int keep = 0;
    if (e >= 10 && e <= 100)
        keep = 6;
    else if (e >= 1 && e < 10)
        keep = 4;
    else if (e >= 0.1 && e < 1)
        keep = 3;
    else
        return 0;
    // The point stands for the regional separator: one character either way.
    return platform::doubleText(e).left(keep).toFloat();
}

double sqlDouble(double value)
{
    return core::Troca_Virgula(QVariant(finite(value))).toDouble();
}

double sqlSingle(float value)
{
    return core::Troca_Virgula(QVariant(value)).toDouble();
}

double roundTo2(double value)
{
    // 0.125 becomes 12.5, then 12, so the result is 0.12.
    return platform::roundHalfEven(value * 100) / 100;
}

double finite(double value)
{
    if (!std::isfinite(value))
        throw core::ProgramError(6, QStringLiteral("Estouro"));
    return value;
}

}  // namespace loads
