#include "platform/number_text.h"

#include "platform/regional.h"

#include <QRegularExpression>

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Significant digits (trailing zeros dropped) and decimal exponent of value,
// rounded to the given number of digits.
void decompose(double value, int digits, QString& mantissa, int& exponent)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(value));
    const QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf(u'e');
    mantissa = s.left(e).remove(u'.');
    while (mantissa.size() > 1 && mantissa.endsWith(u'0'))
        mantissa.chop(1);
    exponent = s.mid(e + 1).toInt();
}

QString format(double value, int digits)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (value == 0)
        return QStringLiteral("0");
    QString m;
    int e = 0;
    decompose(value, digits, m, e);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    if (e >= 0 && e < digits) {
        QString whole = m.left(e + 1);
        whole += QString(e + 1 - whole.size(), u'0');
        const QString fraction = m.mid(e + 1);
        return sign + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
    }
    if (e < 0 && (-e - 1) + m.size() <= digits)
        return sign + QStringLiteral("0.") + QString(-e - 1, u'0') + m;
    QString text = sign + m.left(1);
    if (m.size() > 1)
        text += u'.' + m.mid(1);
    return text + QStringLiteral("E%1%2").arg(QChar(e < 0 ? u'-' : u'+')).arg(std::abs(e), 2, 10, QChar(u'0'));
}

}  // namespace

QString doubleText(double value)
{
    return format(value, 15);
}

QString singleText(float value)
{
    return format(double(value), 7);
}

QString regionalText(const QString& pointText)
{
    const QString decimal = Regional::decimalSeparator();
    QString text = pointText;
    return decimal.isEmpty() ? text : text.replace(u'.', decimal);
}

std::optional<double> parseRegional(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    QString t = text.trimmed();
    const QString thousand = Regional::thousandSeparator();
    const QString decimal = Regional::decimalSeparator();
    if (!thousand.isEmpty() && thousand != decimal)
        t.remove(thousand);
    if (!decimal.isEmpty() && decimal != QStringLiteral("."))
        t.replace(decimal, QStringLiteral("."));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    // Beyond the range of a double ("1e309") is no number, not an infinity.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double roundHalfEven(double value)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return r;
}

}  // namespace platform
