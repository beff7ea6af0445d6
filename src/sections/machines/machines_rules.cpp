/*
 * Checks the text of the edit screen and turns it into the values the store writes, and turns
 * stored values back into the text the list shows. Nothing here queries the database or keeps
 * state between calls. The conversions report no errors of their own, so in a save check() has to
 * come before them.
 */
#include "sections/machines/machines_rules.h"

#include "core/input_filters.h"
#include "core/text_cleanup.h"
#include "platform/number_text.h"

namespace machines::rules {

using core::CheckFailure;
using platform::Icon;

namespace {

// The save's messages have no icon and no title of their own.
CheckFailure plain(const char* control, const char* message)
{
    return {QString::fromLatin1(control), QString::fromUtf8(message), Icon::None, QString()};
}

double value(QString text)
{
    return core::Limpar_Numero(text);
}

// Null for an empty box and for one holding only the comma.
QVariant decimal(QString text)
{
    // The number is read first: text is this function's own copy, and the test for blanks below
    // looks at what the reading left in it.
    const double v = core::Limpar_Numero(text);
    if (core::trimBlanks(text).isEmpty())
        return {};
    return v;
}

QVariant unitCode(const QString& symbol, const QString& tag, const QVariant& none)
{
    // The symbol decides, not the tag: with an empty symbol a leftover tag is ignored and the
    // caller's none is returned, either null or kNoUnit.
    if (symbol.isEmpty())
        return none;
    return tag.trimmed().toLongLong();
}

store::Values common(const Draft& d)
{
    // powerUnit is not set here, since an include and an alteration store a missing one
    // differently.
    store::Values v;
    v.cfonte = d.cfonte.trimmed().toLongLong();
    v.ident = d.ident.trimmed().toInt();
    v.qfonte = qint64(value(d.qfonte));
    v.qpotnc = decimal(d.power);
    v.qcapcd = decimal(d.capacity);
    v.capacityUnit = unitCode(d.capacitySymbol, d.capacityTag, store::kNoUnit);
    v.dfonte = isOwnCode(d.cfonte) ? d.dfonte : QString();
    v.step = stepNumber(d.step);
    return v;
}

// The leading number of a text, as Val reads it.
double leadingNumber(const QString& text)
{
    // Reading stops at the first character that does not fit: "3 - Pintura" gives 3 and "12,5"
    // gives 12.
    QString digits;
    int i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        digits += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == u'.' && !point) {
            point = true;
            digits += c;
        } else
            break;
    }
    // An exponent counts too, as Val read "1E9".
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        // The exponent counts only if digits follow it, so "5E" stays 5; a d is rewritten as e, so
        // "2d3" becomes "2e3", which is 2000.
        int j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+'))
            exponent += text[j++];
        const int digitsFrom = j;
        while (j < text.size() && text[j].isDigit() && text[j].unicode() < 128)
            exponent += text[j++];
        if (j > digitsFrom)
            digits += exponent;
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    // Text without a leading number, such as "abc" or a lone sign, counts as 0.
    return ok ? v : 0;
}

}  // namespace

bool isNoUnit(const QString& symbol)
{
    return symbol == QLatin1String("NA") || symbol == QLatin1String("N/A");
}

// Returns at the first failure, so later tests can rely on earlier ones. A power of 0 with the
// symbol "kW" fails for want of the power, whereas with "NA" it passes that test.
SaveCheck check(const Draft& d)
{
    if (d.cfonte.isEmpty())
        return {plain("txtdMaqEquConsl", "Preenchimento Obrigatório do Equipamento"), {}};
    if (value(d.qfonte) == 0)
        return {plain("txtqFonte", "Preenchimento Obrigatório da Quantidade"), {}};
    const double power = value(d.power);
    if (power != 0 && d.powerSymbol.isEmpty())
        return {plain("txtdUniddMedda", "Preenchimento Obrigatório da Unidade de Medida da Potência"), kPotencia};
    if (power == 0 && !d.powerSymbol.isEmpty() && !isNoUnit(d.powerSymbol))
        return {plain("txtqPotncFonte", "Preenchimento Obrigatório da Potência"), {}};
    const double capacity = value(d.capacity);
    if (capacity != 0 && d.capacitySymbol.isEmpty())
        return {plain("txtdUniddMedda", "Preenchimento Obrigatório da Unidade de Medida da Capacidade"),
                kCapacidade};
    if (capacity == 0 && !d.capacitySymbol.isEmpty() && !isNoUnit(d.capacitySymbol))
        return {plain("txtqCapcdFonte", "Preenchimento Obrigatório da Capacidade"), {}};
    // A number without a symbol has already failed above, so two empty symbols mean that neither
    // power nor capacity was given.
    if (d.powerSymbol.isEmpty() && d.capacitySymbol.isEmpty())
        return {plain("txtqPotncFonte", "Preenchimento obrigatório da Potência ou da Capacidade"), {}};
    if (core::trimBlanks(d.step).isEmpty())
        return {plain("txtdetapa", "Seleção Obrigatória do Número da Etapa"), {}};
    return {};
}

bool isOwnCode(const QString& cfonte)
{
    // The bound itself is not an own code, in line with the strict comparisons in the store's
    // statements.
    return cfonte.trimmed().toLongLong() > store::kOwnCodes;
}

store::Values includeValues(const Draft& d)
{
    store::Values v = common(d);
    v.powerUnit = unitCode(d.powerSymbol, d.powerTag, QVariant());
    return v;
}

store::Values alterValues(const Draft& d)
{
    store::Values v = common(d);
    v.powerUnit = unitCode(d.powerSymbol, d.powerTag, store::kNoUnit);
    return v;
}

bool writesDescription(const Draft& d, const QString& shownAtActivation)
{
    return isOwnCode(d.cfonte) && d.dfonte != shownAtActivation;
}

qint32 stepNumber(const QString& text)
{
    return qint32(leadingNumber(text));
}

QString stepItem(const store::Step& step)
{
    return QString::number(step.number) + QStringLiteral(" - ") + step.description;
}

QString stepShown(const store::Listed& m)
{
    if (m.step.isNull())
        return {};
    // A step number whose step was not found shows alone, as "4"; one that was found shows as "4 -
    // Pintura".
    if (!m.stepFound)
        return m.step.toString();
    return stepItem({m.step.toInt(), m.stepDescription});
}

bool tooLarge(const QString& text)
{
    // 99999999 itself still passes, while "1E8" is 100000000 and too large.
    return leadingNumber(text) > 99999999.0;
}

CheckFailure tooLargePower()
{
    return {QStringLiteral("txtqPotncFonte"), QStringLiteral("Preenchimento Incorreto da Potência"), Icon::None,
            QString()};
}

CheckFailure tooLargeCapacity()
{
    return {QStringLiteral("txtqCapcdFonte"), QStringLiteral("Preenchimento Incorreto da Capacidade")};
}

QString numberShown(const QVariant& value)
{
    // Only null gives an empty text; a stored 0 still goes through the formatting.
    if (value.isNull())
        return {};
    return platform::regionalText(platform::doubleText(value.toDouble()));
}

QString unitShown(const QString& symbol, const QString& valueShown)
{
    // "N/A" beside a number stays, and "NA" stays with or without one.
    return symbol == QLatin1String("N/A") && valueShown.isEmpty() ? QString() : symbol;
}


}  // namespace machines::rules
