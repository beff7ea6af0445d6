/*
 * Turns stored delivery values into box texts, judges what is typed, and converts drafts back into
 * numbers to store. Two readings of a number exist side by side: leadingNumber is lenient and
 * serves the checks on leaving a box, while wholeNumber accepts digits only and serves the final
 * check and the stored values. The functions keep no state and touch no widget; refusals come back
 * as results, and only the conversions for storing throw.
 */
#include "declaration/delivery_rules.h"

#include "core/errors.h"
#include "core/text_cleanup.h"
#include "declaration/telephone_rules.h"

namespace declaration::delivery_rules {

namespace {

// The number a text begins with, as the runtime's Val read it: blanks
// skipped, digits up to the first other character.
qint64 leadingNumber(const QString& text)
{
    // "1 2a3" gives 12: the blank is skipped and the letter ends the reading. A text that starts
    // with no digit gives 0.
    qint64 n = 0;
    for (const QChar c : text) {
        if (c == u' ')
            continue;
        if (!c.isDigit() || c.unicode() > 0x7F)
            break;
        n = n * 10 + (c.unicode() - u'0');
        // Stopping just past eleven digits keeps a long text from overflowing the 64-bit number.
        if (n > 99999999999LL)
            break;
    }
    return n;
}

// Gives nothing for blank text, a sign, a decimal point or a number too large for 64 bits; "007"
// gives 7.
std::optional<qint64> wholeNumber(const QString& text)
{
    const QString t = core::trimBlanks(text);
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

qint64 strictNumber(const QString& text)
{
    const std::optional<qint64> n = wholeNumber(text);
    if (!n)
        core::typeMismatch();
    return *n;
}

}  // namespace


QString telephoneShown(const QString& digits)
{
    return telephone_rules::packedRight(digits);
}

// 5 shows as "05"; a longer number is not cut.
QString dddShown(const QVariant& nddd)
{
    return nddd.isNull() ? QString() : QString::number(nddd.toLongLong()).rightJustified(2, u'0');
}

QString quantityShown(const QVariant& nquant)
{
    return nquant.isNull() || nquant.toLongLong() == 0 ? QString() : QString::number(nquant.toLongLong());
}

QString telephoneDigits(const QVariant& ntelfn)
{
    return ntelfn.isNull() ? QString() : QString::number(ntelfn.toLongLong());
}

Leave leaveDdd(const QString& text)
{
    if (text.isEmpty())
        return {true, text};
    // Two characters reach 10 only when both are digits and the first is not 0, so "07", "1 " and
    // "1a" are refused. The refused text is kept.
    if (text.size() == 2) {
        const qint64 value = leadingNumber(text);
        if (value >= 10)
            return {true, QString::number(value)};
    }
    return {false, text};
}

Leave leaveTelephone(const QString& digits)
{
    if (digits.isEmpty())
        return {true, telephoneShown(digits)};
    // The value counts, not the length: "0999999" is refused and "1000000" accepted. Unlike the
    // area code, a refused telephone comes back empty.
    if (leadingNumber(digits) <= 999999)
        return {false, QString()};
    return {true, telephoneShown(digits)};
}

core::CheckResult check(const Draft& d)
{
    using platform::Icon;
    const QString qdx = platform::kProgramTitle;
    if (d.dnome.isEmpty())
        return core::CheckFailure{"txtDNOME", QStringLiteral("Preenchimento obrigatório do Nome"), Icon::Critical, qdx};
    if (d.dcargo.isEmpty())
        return core::CheckFailure{"txtDCARGO",
                       QStringLiteral("Preenchimento obrigatório do Cargo do Representante do Empreendimento"),
                       Icon::None, QString()};
    if (d.nrg.isEmpty())
        return core::CheckFailure{"txtNRG", QStringLiteral("Preenchimento obrigatório do RG"), Icon::Critical, qdx};
    if (core::trimBlanks(d.nddd).isEmpty())
        return core::CheckFailure{"txtnDDD", QStringLiteral("Preenchimento Obrigatório do Nº de DDD "), Icon::Critical, qdx};
    if (d.telephoneDigits.size() < 6)
        return core::CheckFailure{"txtntelfn", kTelephoneRefused + u' ', Icon::Critical, qdx};
    // Catches the case where neither option is chosen; the dereference of anexo below depends on
    // this return. The quantity matters only for "Sim", where "2x" reads as 0 and fails.
    if (!d.anexo)
        return core::CheckFailure{"optANEXO(1)",
                       QStringLiteral("Preenchimento obrigatório da existência ou não de documentos anexos"),
                       Icon::Critical, qdx};
    // A quantity that is no whole number reads as none.
    if (*d.anexo && wholeNumber(d.quantity).value_or(0) <= 0)
        return core::CheckFailure{"txtNQUANT", QStringLiteral("Preenchimento obrigatório da quantidade de anexos"),
                       Icon::Critical, qdx};
    return std::nullopt;
}

// A blank or null draft throws here, whereas quantityStored turns it into 0. Nine telephone
// digits, at most 999999999, fit an int.
QVariant wholeStored(const QVariant& draft)
{
    return int(strictNumber(draft.toString()));
}

QVariant quantityStored(const QVariant& draft)
{
    return core::trimBlanks(draft.toString()).isEmpty() ? 0 : int(strictNumber(draft.toString()));
}

}  // namespace declaration::delivery_rules
