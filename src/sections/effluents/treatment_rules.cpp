/*
 * Reads the treatment editor's box text as values and checks a draft before it joins an effluent's
 * chain. The checks stop at the first failure, which carries the control's name and the message;
 * an empty result means the draft passed. They read the database but write nothing to it.
 */
#include "sections/effluents/treatment_rules.h"

#include "core/text_cleanup.h"
#include "sections/effluents/treatment_store.h"

namespace effluents::treatment_rules {

namespace {

core::CheckFailure critical(const char* control, const QString& message)
{
    return core::CheckFailure{QLatin1String(control), message};
}

}  // namespace

// Text that is no whole number in the qint32 range gives 0, just like a typed zero: " 7 " gives 7,
// while "12a" and "" give 0.
qint32 number(const QString& text)
{
    bool ok = false;
    const qint32 n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QVariant repetition(const QString& text)
{
    const QString mark = core::trimBlanks(text);
    return mark.isEmpty() ? QVariant() : QVariant(mark);
}

core::CheckResult repetitionMark(const QString& upperCased)
{
    if (upperCased == QLatin1String("R") || upperCased.isEmpty())
        return std::nullopt;
    return critical("TXTSREPTCTRATM", QStringLiteral("Preenchimento inválido. Utilize R ou deixe em branco"));
}

core::CheckResult include(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                          const EffluentKey& effluent, const Draft& d)
{
    if (d.ntratm.trimmed().isEmpty())
        return critical("txtTrat", QStringLiteral("Preenchimento obrigatório do código do tratamento"));
    if (d.nseqnctratm.trimmed().isEmpty())
        return critical("TXTNSEQNCTRATM", QStringLiteral("Preenchimento obrigatório da seqüência do tratamento"));
    const qint32 position = number(d.nseqnctratm);
    if (position == 0)
        return critical("TXTNSEQNCTRATM", QStringLiteral("A seqüência do tratamento não pode ser zero "));
    // Treatment and position are looked up apart, so a chain with treatment 5 at position 1
    // refuses both 5 at position 2 and 8 at position 1.
    if (treatment_store::hasTreatment(db, key, unit, effluent, number(d.ntratm)))
        return critical("txtTrat", QStringLiteral("Tipo de tratamento já informado para o despejo"));
    if (treatment_store::hasPosition(db, key, unit, effluent, position))
        return critical("TXTNSEQNCTRATM", QStringLiteral("Seqüência de tratamento já informada"));
    if (d.newCode && core::trimBlanks(d.dtratm).isEmpty())
        return critical("txtDTRATM",
                        QStringLiteral("Preenchimento Obrigatório da Descrição da Unidade de Tratamento."));
    return std::nullopt;
}

}  // namespace effluents::treatment_rules
