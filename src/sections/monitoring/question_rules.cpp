/*
 * Turns stored values into the answers and boxes of the monitoring question, and checks that a box
 * is ticked before saving. Null means not answered yet.
 */
#include "sections/monitoring/question_rules.h"

#include "core/monitoring_summary.h"

namespace monitoring::question_rules {

int sgaBox(const QVariant& isga)
{
    if (isga.isNull())
        return 0;
    bool ok = false;
    const int index = isga.toInt(&ok);
    // Null, text that is not a number, 0 and kSgaBoxes + 1 all give 0, no box.
    return ok && index >= 1 && index <= kSgaBoxes ? index : 0;
}

Answer loadedAnswer(const QVariant& imontr)
{
    if (imontr.isNull())
        return Answer::None;
    return imontr.toString() == core::kSemMonitoramento ? Answer::Nao : Answer::Sim;
}

Answer cancelledAnswer(const QVariant& isga, const QVariant& imontr)
{
    if (isga.isNull())
        return Answer::None;
    // Unlike loadedAnswer, a null imontr counts as Sim here once isga is stored.
    return !imontr.isNull() && imontr.toString() == core::kSemMonitoramento ? Answer::Nao : Answer::Sim;
}

core::CheckResult checkSave(int ticked)
{
    if (ticked == 0)
        return core::CheckFailure{QStringLiteral("chkSGA(1)"), QStringLiteral("Seleção obrigatória da situação do SGA")};
    return std::nullopt;
}

QString successText(core::Operation operation)
{
    return operation == core::Operation::Include ? QStringLiteral("Dados incluídos com Sucesso.")
                                                 : QStringLiteral("Dados alterados com Sucesso.");
}

}  // namespace monitoring::question_rules
