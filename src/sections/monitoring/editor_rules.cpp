/*
 * Finds the first mandatory choice the editor still lacks and formats stored numbers for its
 * boxes.
 */
#include "sections/monitoring/editor_rules.h"

#include "platform/number_text.h"

namespace monitoring::editor_rules {

core::CheckResult check(const Draft& draft)
{
    // Presence is tested, not the number, so a chosen code of 0 would still count as a choice.
    if (!draft.npolnt)
        return core::CheckFailure{QStringLiteral("cmbPolnt"), QStringLiteral("Seleção Obrigatória do Poluente")};
    if (!draft.nperdc)
        return core::CheckFailure{QStringLiteral("cmbPerdc"),
                                  QStringLiteral("Seleção Obrigatória da Periodicidade")};
    return std::nullopt;
}

QString shown(const QVariant& value)
{
    if (value.isNull())
        return QString();
    return platform::regionalText(platform::doubleText(value.toDouble()));
}

}  // namespace monitoring::editor_rules
