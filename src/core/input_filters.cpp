/*
 * Decides, one character code at a time, what may be typed into a box. typedKey picks the filter
 * for a kind of content, and the filters change the code in place, 0 meaning that the key is
 * dropped. The decimal filters also need the text already in the box, since they count its
 * separators before letting a comma in.
 */
#include "core/input_filters.h"

#include "core/context.h"
#include "platform/dialogs.h"

namespace core {

namespace {

constexpr qint16 kBackspace = 8;
constexpr qint16 kEnter = 13;
constexpr qint16 kComma = 44;
constexpr qint16 kApostrophe = 39;
constexpr qint16 kBackquote = 96;
constexpr qint16 kBar = 124;

bool isDigit(qint16 k)
{
    // Only the ASCII digits pass; digits of other scripts have codes outside this range.
    return k >= '0' && k <= '9';
}

qint16 countOf(const QString& valor, QChar a, QChar b)
{
    qint16 n = 0;
    for (const QChar c : valor)
        if (c == a || c == b)
            ++n;
    return n;
}

}  // namespace

void Somente_Numeros(qint16& KeyAscii)
{
    if (!isDigit(KeyAscii) && KeyAscii != kBackspace && KeyAscii != kEnter)
        KeyAscii = 0;
}

void Somente_Numeros_Virgula(qint16& KeyAscii)
{
    if (!isDigit(KeyAscii) && KeyAscii != kBackspace && KeyAscii != kComma)
        KeyAscii = 0;
}

void Troca_Apostrofo(qint16& KeyAscii)
{
    if (KeyAscii == kApostrophe)
        KeyAscii = kBackquote;
}

qint16 Verificar_Separador(Context& ctx, const QString& valor)
{
    const qint16 n = Contar_Separadores(valor);
    if (n > 1)
        ctx.dialogs->msgBox(QStringLiteral("Preenchimento Incorreto"), platform::Buttons::Ok, platform::Icon::None);
    return n;
}

void Tecla_Decimal(qint16& KeyAscii, const QString& valor)
{
    // The point is turned into a comma first, so the separator test below covers both keys: with
    // "1,5" in the box, a typed point becomes a comma and is then dropped.
    if (KeyAscii == '.')
        KeyAscii = ',';
    if (KeyAscii == ',' && Contar_Separadores(valor) >= 1) {
        KeyAscii = 0;
        return;
    }
    Somente_Numeros_Virgula(KeyAscii);
}

void Tecla_Decimal_Virgula(qint16& KeyAscii, const QString& valor)
{
    if (KeyAscii == '.')
        KeyAscii = ',';
    // With "1.234,5" the count is 2, so the comma passes here, where Tecla_Decimal drops it.
    if (KeyAscii == ',' && Contar_Separadores(valor) == 1) {
        KeyAscii = 0;
        return;
    }
    Somente_Numeros_Virgula(KeyAscii);
}

qint16 typedKey(Typing kind, qint16 key, const QString& text)
{
    // key is this function's own copy, so the filters change it without touching the caller's.
    switch (kind) {
    case Typing::AsTyped: break;
    case Typing::Text: Troca_Apostrofo(key); break;
    case Typing::TextNoBar:
        Troca_Apostrofo(key);
        if (key == kBar)
            key = 0;
        break;
    case Typing::Code: Somente_Numeros(key); break;
    case Typing::Digits:
        if (key != kBackspace && !isDigit(key))
            key = 0;
        break;
    case Typing::Decimal: Tecla_Decimal(key, text); break;
    case Typing::DecimalComma: Tecla_Decimal_Virgula(key, text); break;
    }
    return key;
}

qint16 Contar_Separadores(const QString& valor)
{
    return countOf(valor, u',', u'.');
}

qint16 Contar_Pontos(const QString& valor)
{
    return countOf(valor, u'.', u'/');
}

}  // namespace core
