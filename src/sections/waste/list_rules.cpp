/*
 * Answers the waste list's questions about an option: its operations, edit screen, help topic and
 * messages, and whether a waste has the destinations it needs. The functions hold no changing
 * state and touch neither database nor widgets; the screen acts on what they return. Four of them
 * index a table by the option's value, 0 to 4, without a range check, so a change in the order of
 * Option must be made in those tables too.
 */
#include "sections/waste/list_rules.h"

namespace waste::list_rules {

// Besides starting an include, the list compares this result with its last operation to tell which
// grid should look for a new code.
WasteOperation includeOperation(Option o)
{
    static constexpr WasteOperation operations[5] = {WasteOperation::IncludeWaste, WasteOperation::IncludeStorage,
                                                     WasteOperation::IncludeStorageOutside,
                                                     WasteOperation::IncludeDisposal,
                                                     WasteOperation::IncludeDisposalOutside};
    return operations[o];
}

WasteOperation alterOperation(Option o)
{
    static constexpr WasteOperation operations[5] = {WasteOperation::AlterWaste, WasteOperation::AlterStorage,
                                                     WasteOperation::AlterStorageOutside, WasteOperation::AlterDisposal,
                                                     WasteOperation::AlterDisposalOutside};
    return operations[o];
}

core::ScreenId editorForm(Option o)
{
    static constexpr core::ScreenId forms[5] = {core::ScreenId::frmResdu, core::ScreenId::frmResduArmzn,
                                                core::ScreenId::frmResduArmznFora, core::ScreenId::frmResduDisps,
                                                core::ScreenId::FrmResduDispsFora};
    return forms[o];
}

QString helpTopic(Option o)
{
    static const QString topics[5] = {
        QStringLiteral("25_resíduos_sólidos.htm"),
        QStringLiteral("26_resíduos_sólidos_armazenamento_na_indsutria.htm"),
        QStringLiteral("27_resíduos_sólidos_armazenamento_fora_indsutria.htm"),
        QStringLiteral("28_resíduos_sólidos_tratamento_arm_na_industria.htm"),
        QStringLiteral("29_resíduos_sólidos_tratamento_arm_fora_industria.htm"),
    };
    return topics[o];
}

QString noWasteMessage(Option o)
{
    switch (o) {
    case Armazenado:
        return QStringLiteral("Cadastrar Resíduo para Armazenamento");
    case ArmazenadoFora:
        return QStringLiteral("Cadastrar Resíduo para Armazenamento Fora da Empresa");
    case Disposto:
        return QStringLiteral("Cadastrar Resíduo para Tratamento");
    case DispostoFora:
        return QStringLiteral("Cadastrar Resíduo para Tratamento Fora da Empresa");
    // The wastes themselves need no parent waste, so there is no message for them. Naming the case
    // instead of using a default lets the compiler point out an option added later.
    case Resduos:
        break;
    }
    return QString();
}

QString outsideQuestion(Option o)
{
    if (o == ArmazenadoFora)
        return QStringLiteral("O Armazenamento do Resíduo é no Município do Estado de São Paulo?");
    if (o == DispostoFora)
        return QStringLiteral("O Tratamento/Disposição do Resíduo é no Município do Estado de São Paulo?");
    return QString();
}

// Decides three things in the list: whether the place is asked on an include, whether it is
// derived on an alteration, and which removal is made.
bool isOutside(Option o)
{
    return o == ArmazenadoFora || o == DispostoFora;
}

// Storage is tested first, so a waste with neither kind gets the storage message. The controls
// named are the inside options, 1 and 3, though an outside row would satisfy the rule as well.
core::CheckResult destinationsCheck(bool hasStorage, bool hasDisposal)
{
    if (!hasStorage)
        return core::CheckFailure{QStringLiteral("optOperacao(1)"),
                                  QStringLiteral("Preechimento Obrigatório do Armazenado."),
                                  platform::Icon::Information};
    if (!hasDisposal)
        return core::CheckFailure{QStringLiteral("optOperacao(3)"),
                                  QStringLiteral("Preechimento Obrigatório do Recuperado / Tratado / Disposto."),
                                  platform::Icon::Information};
    return std::nullopt;
}

// From 100 upward the answer is SP: "100" gives SP and "99" gives Outrs. Text that is not a number
// converts to 0 and so gives Outrs.
QString localOf(const QString& municipalityCode)
{
    return municipalityCode.trimmed().toInt() >= 100 ? QStringLiteral("SP") : QStringLiteral("Outrs");
}

}  // namespace waste::list_rules
