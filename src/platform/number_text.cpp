/*
 * Turns doubles and floats into text with a point as decimal separator, and regional text back
 * into doubles. One formatter fills a caller's character buffer with 15 or 7 significant digits;
 * thin wrappers make a QString of it or append it to a byte array. The regional functions work on
 * top of that text and ask Regional for its separators at each call.
 */
#include "platform/number_text.h"

#include "platform/regional.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The text of value with the given number of significant digits into out
// (room for 32 characters); its length. Without a QString, for a writer of
// many numbers.
int format(double value, int digits, char* out)
{
    auto put = [out](const char* text) {
        const int n = int(std::strlen(text));
        std::memcpy(out, text, n);
        return n;
    };
    if (std::isnan(value))
        return put("NaN");
    if (std::isinf(value))
        return put(value < 0 ? "-Inf" : "Inf");
    if (value == 0)
        return put("0");
    // Significant digits (trailing zeros dropped) and decimal exponent,
    // rounded to the number of digits.
    char buf[64];
    // One digit stands before the point, so the precision is digits - 1. Rounding here, before a
    // form is chosen, lets a carry reach the exponent: 9.9999999 at 7 digits becomes 1.000000e+01
    // and prints as "10".
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, digits - 1);
    char m[32];
    int mn = 0;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            m[mn++] = *p;
    int e = 0;
    // from_chars takes a minus sign but not a plus, so a plus is stepped over.
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, e);
    while (mn > 1 && m[mn - 1] == '0')
        --mn;

    int n = 0;
    if (value < 0)
        out[n++] = '-';
    // Dropped trailing zeros are filled in again: 1200 has m "12" and e 3, giving "1200".
    if (e >= 0 && e < digits) {
        for (int i = 0; i <= e; ++i)
            out[n++] = i < mn ? m[i] : '0';
        if (mn > e + 1) {
            out[n++] = '.';
            for (int i = e + 1; i < mn; ++i)
                out[n++] = m[i];
        }
        return n;
    }
    // Zeros after the point count towards the limit: 0.07 needs 1 + 1 digits and stays plain, 1/30
    // needs 1 + 15 and takes the exponent form.
    if (e < 0 && (-e - 1) + mn <= digits) {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = 0; i < -e - 1; ++i)
            out[n++] = '0';
        for (int i = 0; i < mn; ++i)
            out[n++] = m[i];
        return n;
    }
    out[n++] = m[0];
    if (mn > 1) {
        out[n++] = '.';
        for (int i = 1; i < mn; ++i)
            out[n++] = m[i];
    }
    out[n++] = 'E';
    out[n++] = e < 0 ? '-' : '+';
    const int a = std::abs(e);
    if (a < 10)
        out[n++] = '0';
    n = int(std::to_chars(out + n, out + 32, a).ptr - out);
    return n;
}

QString format(double value, int digits)
{
    char text[32];
    return QString::fromLatin1(text, format(value, digits, text));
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

void appendDoubleText(QByteArray& out, double value)
{
    char text[32];
    out.append(text, format(value, 15, text));
}

void appendSingleText(QByteArray& out, float value)
{
    char text[32];
    out.append(text, format(double(value), 7, text));
}

QString regionalText(const QString& pointText)
{
    const QString decimal = Regional::decimalSeparator();
    QString text = pointText;
    return decimal.isEmpty() ? text : text.replace(u'.', decimal);
}

QString regionalCell(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return regionalText(doubleText(value.toDouble()));
    return value.toString();
}

std::optional<double> parseRegional(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    QString t = text.trimmed();
    const QString thousand = Regional::thousandSeparator();
    const QString decimal = Regional::decimalSeparator();
    // Grouping must go before the decimal separator becomes a point: "1.234,5" turns into
    // "1234,5", then "1234.5". The other order would remove the decimal point too.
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
    // nearbyint follows the current rounding mode, so it is set for the call and the caller's mode
    // put back.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return r;
}

}  // namespace platform
