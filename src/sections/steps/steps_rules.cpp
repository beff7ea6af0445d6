/*
 * Turns the text typed for a process step into a verdict: each check yields nothing on a pass, or
 * a failure naming the control and carrying its message. The check of the whole draft looks only
 * at the text, while the checks on numbers and choices ask the store about one unit. They share a
 * single parser for the typed number, so they agree on what counts as one.
 */
#include "sections/steps/steps_rules.h"

#include "sections/steps/steps_store.h"

#include <limits>

namespace steps::rules {

namespace {

// The three required fields show a plain box: OK only, no icon, the program's name.
core::CheckFailure required(const char* control, const QString& message)
{
    return {QLatin1String(control), message, platform::Icon::None, QString()};
}

core::CheckFailure critical(const char* control, const QString& message)
{
    return {QLatin1String(control), message};
}

}  // namespace

std::optional<qint32> stepNumber(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    // Accepts 1 to 32767; 32768, "0" and text that is no whole number all give none.
    if (!ok || n < 1 || n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint32(n);
}

core::CheckResult check(const Draft& d, bool including)
{
    if (!stepNumber(d.number))
        return required("txtnProcsIdent", kNumeroObrigatorio);
    if (d.name.trimmed().isEmpty())
        return required("txtdProcs", kNomeObrigatorio);
    if (d.description.trimmed().isEmpty())
        return required("txtdProcsCompl", kDescricaoObrigatoria);
    bool ok = false;
    // The comma runs the conversion first, so that ok is set before it is tested. An alteration
    // skips this test altogether.
    if (including && (d.process.trimmed().toInt(&ok), !ok))
        return critical("txtdProces", kProcessoObrigatorio);
    return std::nullopt;
}

core::CheckResult checkNewNumber(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                                 qint32 nprocsident)
{
    if (store::numberTaken(db, key, nunidd, nprocsident))
        return critical("txtnProcsIdent", kEtapaJaCadastrada);
    return std::nullopt;
}

core::CheckResult checkQuickChoice(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                                   const QString& number)
{
    const std::optional<qint32> n = stepNumber(number);
    // An unreadable number passes here and is left for check to refuse.
    if (n && store::numberTaken(db, key, nunidd, *n))
        return critical("txtnProcsIdent", kNumeroJaCadastrado);
    return std::nullopt;
}

core::CheckResult checkKeywordChoice(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                                     const QString& number, qint32 nprocs)
{
    const std::optional<qint32> n = stepNumber(number);
    if (n && store::numberHoldsProcess(db, key, nunidd, *n, nprocs))
        return critical("txtdProces", kNomeJaCadastrado);
    return std::nullopt;
}

qint32 proposedNumber(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd)
{
    const QVariant highest = store::highestStep(db, key, nunidd);
    // Gaps are not filled: steps 1, 2 and 7 give 8.
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

bool nameIsFixed(const QVariant& nprocs)
{
    // Null is tested first, since its conversion to 0 would pass for a dictionary code.
    return !nprocs.isNull() && nprocs.toLongLong() < store::kPrimeiroCodigoProprio;
}

}  // namespace steps::rules

namespace steps::rules {


}  // namespace steps::rules
