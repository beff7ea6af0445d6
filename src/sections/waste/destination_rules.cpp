/*
 * Checks the destination fields as typed and converts the quantity to a number. Each check returns
 * the first failure with the control it belongs to, or none. quantity serves the moment its box is
 * left, while save runs when the whole draft is to be stored and reuses the two UTM checks.
 */
#include "sections/waste/destination_rules.h"

#include "core/text_cleanup.h"

namespace waste::destination_rules {

namespace {

core::CheckFailure critical(const char* control, const QString& message)
{
    return core::CheckFailure{QLatin1String(control), message};
}

// Digits only reach the boxes; anything else reads as 0 and is refused by
// the range.
qint64 whole(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

}  // namespace

// Turns the comma into a point before converting: "12,5" gives 12.5. With a thousands point,
// "1.234,5" becomes "1.234.5", which doesn't convert and gives 0.
double number(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok ? n : 0;
}

core::CheckResult utmN(const QString& text)
{
    if (text.trimmed().isEmpty())
        return critical("Txtqutmn", QStringLiteral("Preenchimento Obrigatório da Quantidade UTM-N"));
    const qint64 n = whole(text);
    // 7190000 passes and 7189999 fails; a text that whole reads as 0 fails here as well.
    if (n < 7190000 || n > 7850000)
        return critical("Txtqutmn", QStringLiteral("Quantidade de UTM-N Inválida. Valor deve ser superior a "
                                                   "7190000 e inferior a 7850000"));
    return std::nullopt;
}

core::CheckResult utmE(const QString& text)
{
    if (text.trimmed().isEmpty())
        return critical("Txtqutme", QStringLiteral("Preenchimento Obrigatório da Quantidade UTM-E"));
    const qint64 n = whole(text);
    if (n < 50000 || n > 850000)
        return critical("Txtqutme", QStringLiteral("Quantidade de UTM-E Inválida. Valor deve ser superior a "
                                                   "50000 e inferior a 850000"));
    return std::nullopt;
}

core::CheckResult quantity(const QString& text, bool emptied)
{
    // An empty box may be left; save is what demands a quantity. 99999999,99 passes and 100000000
    // fails.
    if (text.trimmed().isEmpty() || number(text) <= 99999999.99)
        return std::nullopt;
    core::CheckFailure f =
        critical("txtqresduarmzn", QStringLiteral("Quantidade Inválida. Valor tem de ser inferior a 100000000"));
    f.emptiesControl = emptied;
    return f;
}

core::CheckResult save(const Draft& d)
{
    if (d.cdestnresdu.trimmed().isEmpty())
        return critical("txtRes", QStringLiteral("Preenchimento Obrigatório do código do destino do resíduo"));
    if (d.qresdu.trimmed().isEmpty())
        return critical("txtqresduarmzn", QStringLiteral("Preenchimento Obrigatório quantidade"));
    // Position last, UTM-N before UTM-E, so a single message is shown at a time.
    if (auto f = utmN(d.qutmn))
        return f;
    return utmE(d.qutme);
}

}  // namespace waste::destination_rules
