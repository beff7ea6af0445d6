/*
 * Maps tank position letters to list texts and back, and judges typed capacities. One fixed table
 * of positions feeds the lookups in both directions, and the variant picks which of its two texts
 * is shown and matched. The capacity check reads the same text twice, by its leading digits for
 * the upper limit and as a regional number for zero.
 */
#include "sections/materials/storage_rules.h"

#include "core/input_filters.h"
#include "platform/number_text.h"

namespace materials::storage_rules {

namespace {

core::CheckFailure capacityFailure(const char* message)
{
    return {QStringLiteral("txtqCapcdNomnl"), QString::fromUtf8(message)};
}

}  // namespace

const QList<Position>& positions()
{
    static const QList<Position> all = {
        {QStringLiteral("A"), QStringLiteral("A - Aérea"), QStringLiteral("Aérea")},
        {QStringLiteral("E"), QStringLiteral("E - Enterrada"), QStringLiteral("Enterrada")},
        {QStringLiteral("P"), QStringLiteral("P - Apoiada"), QStringLiteral("Apoiada")},
        {QStringLiteral("S"), QStringLiteral("S - Semi-Enterrada"), QStringLiteral("Semi-Enterrada")},
        {QStringLiteral("O"), QStringLiteral("O - Outras"), QStringLiteral("Outras")},
    };
    return all;
}

QString positionText(const QString& letter)
{
    for (const Position& p : positions())
        if (p.letter == letter)
            return p.entry;
    return {};
}

QStringList comboEntries(Variant v)
{
    QStringList out;
    for (const Position& p : positions())
        out << (v == Variant::Fuel ? p.item : p.entry);
    return out;
}

QString letterOf(Variant v, const QString& comboText)
{
    for (const Position& p : positions())
        if ((v == Variant::Fuel ? p.item : p.entry) == comboText)
            return p.letter;
    return {};
}

double wholePart(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        // isDigit also accepts digits of other scripts, so the ASCII test is needed as well. A
        // sign, a space or a point ends the run too: "1.234" gives 1 and "-5" gives 0.
        if (!(c.isDigit() && c.unicode() < 128))
            break;
        digits += c;
    }
    return digits.isEmpty() ? 0 : digits.toDouble();
}

double typedValue(const QString& text)
{
    return platform::parseRegional(text).value_or(0);
}

core::CheckResult capacityLeave(Variant v, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Decimals play no part in the limit: "99999999,99" has the whole part 99999999 and passes,
    // "100000000" fails.
    const bool tooLarge = wholePart(text) > 99999999;
    // A text that cannot be read as a number counts as zero, so it gets the mandatory field
    // message before the separators are looked at.
    const bool zero = typedValue(text) == 0;
    const bool separators = core::Contar_Separadores(text) > 1;
    if (v == Variant::Material) {
        if (tooLarge)
            return capacityFailure("Capacidade Não Pode Ser Superior a 99999999,99");
        if (zero)
            return capacityFailure("A Capacidade Nominal é campo obrigatório, não pode ser nulo ou igual a zero.");
        if (separators)
            return capacityFailure("Entrada Incorreta");
        return std::nullopt;
    }
    if (zero)
        return capacityFailure("Preenchimento Obrigatório da Capacidade Nominal");
    if (separators)
        return capacityFailure("Preenchimento Incorreto");
    if (tooLarge)
        return capacityFailure("Capacidade Não Pode Ser Superior a 99999999,99");
    return std::nullopt;
}

bool capacityChanged(Variant v, const QString& shown, const QString& now)
{
    if (v == Variant::Material)
        return shown != now;
    // Two texts that cannot be read both count as 0 and so as unchanged.
    return typedValue(shown) != typedValue(now);
}

}  // namespace materials::storage_rules
