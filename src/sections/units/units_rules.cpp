/*
 * Decides whether a typed unit can be saved, and turns its type into the stored letter and the
 * shown word. check returns the first failure, or none, and leans on numberOf for the number.
 * duplicate only builds the failure; looking the number up is the caller's part.
 */
#include "sections/units/units_rules.h"

#include "core/text_cleanup.h"

namespace units::rules {

namespace {

// The check messages carry neither icon nor title of their own.
core::CheckFailure plain(const QString& control, const QString& message)
{
    return {control, message, platform::Icon::None, QString()};
}

}  // namespace

std::optional<qint32> numberOf(const QString& text)
{
    const QString digits = core::trimBlanks(text);
    if (digits.isEmpty())
        return std::nullopt;
    // isDigit also accepts digits of other scripts, hence the test against '9'. Signs fail too:
    // "007" gives 7, "-7" none.
    for (const QChar c : digits)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    bool ok = false;
    const qint32 n = digits.toInt(&ok);
    if (!ok || n == 0)
        return std::nullopt;
    return n;
}

core::CheckResult check(const Draft& draft, bool inserting)
{
    if (!numberOf(draft.number))
        return plain(inserting ? QStringLiteral("txtnUniddProdt") : QString(),
                     QStringLiteral("Preenchimento Obrigatório do Número da Unidade Produtiva"));
    if (core::trimBlanks(draft.description).isEmpty())
        return plain(QStringLiteral("txtdUniddProdt"),
                     QStringLiteral("Preenchimento Obrigatório da Descrição da Unidade Produtiva"));
    // Tests that a choice was made, not its value: false, "Utilidades", passes.
    if (!draft.produtiva)
        return plain(QStringLiteral("optUnidd(0)"), QStringLiteral("Seleção Obrigatória do Tipo da Unidade"));
    return std::nullopt;
}

core::CheckFailure duplicate()
{
    return {QStringLiteral("txtnUniddProdt"), QStringLiteral("Unidade Produtiva já cadastrada")};
}

QString typeOf(const Draft& draft)
{
    // Without a choice this would give "U", so check comes first.
    return draft.produtiva.value_or(false) ? QStringLiteral("P") : QStringLiteral("U");
}

QString typeWord(const QString& iunidd)
{
    return iunidd == QLatin1String("U") ? QStringLiteral("Utilidades") : QStringLiteral("Produtiva");
}


}  // namespace units::rules
