#include "core/cgc.h"

#include "core/text_cleanup.h"

#include <array>

namespace core {

namespace {

int checkDigitCnpj(const std::array<int, 15>& a, int count)
{
    // Weights run 2 to 9 from the right, starting again after 9.
    int sum = 0;
    int weight = 2;
    for (int i = count; i >= 1; --i) {
        sum += weight * a[i];
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

int checkDigitCpf(const std::array<int, 15>& a, int first)
{
    int sum = 0;
    for (int w = 1; w <= 9; ++w)
        sum += w * a[first + w - 1];
    const int r = sum % 11;
    return r == 10 ? 0 : r;
}

}  // namespace

bool Validar_CGC(const QString& sCGC)
{
    const QString trimmed = trimBlanks(sCGC);
    const QString text = sCGC.size() > 14 ? trimmed : sCGC;
    if (text.size() > 14)
        return false;
    const QString places = QString(14 - text.size(), u' ') + text;
    std::array<int, 15> a{};  // a[1] to a[14]
    bool anyDigit = false;
    for (int i = 1; i <= 14; ++i) {
        const QChar c = places[i - 1];
        const bool digit = c >= u'0' && c <= u'9';
        a[i] = digit ? c.unicode() - u'0' : 0;
        anyDigit = anyDigit || digit;
    }
    // Places without a digit count as 0, but a text without any is no number.
    if (!anyDigit)
        return false;
    if (trimmed.size() > 11)
        return checkDigitCnpj(a, 12) == a[13] && checkDigitCnpj(a, 13) == a[14];
    return checkDigitCpf(a, 4) == a[13] && checkDigitCpf(a, 5) == a[14];
}

}  // namespace core
