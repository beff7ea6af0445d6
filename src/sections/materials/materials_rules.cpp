/*
 * Decides what the raw-material and product screens accept and words what they ask, keeping no
 * state. A failure comes back as the name of a control with a message, and nullopt means the value
 * passes. The leave checks judge one field on its own, while check judges the whole draft. The
 * description functions rest on isOwnCode, because only own materials carry a description of their
 * own.
 */
#include "sections/materials/materials_rules.h"

#include "core/text_cleanup.h"
#include "sections/materials/materials_store.h"
#include "sections/materials/storage_rules.h"

namespace materials::rules {

namespace {

core::CheckFailure failure(const char* control, const QString& message)
{
    return {QString::fromLatin1(control), message};
}

bool products(const QString& kind)
{
    return kind == QLatin1String("P");
}

}  // namespace

// The limit itself is not an own code: 99990000 gives false, 99990001 gives true.
bool isOwnCode(qint64 code)
{
    return code > store::kOwnCodes;
}

core::CheckResult quantityLeave(const QString& text)
{
    // An empty text passes here because requiring a quantity is left to check. 99999999 passes and
    // 100000000 is refused.
    if (!text.isEmpty() && storage_rules::wholePart(text) > 99999999)
        return failure("txtqMatriPrima",
                       QStringLiteral("Quantidade de Matéria Prima Inválida. Valor tem de ser inferior a 100000000"));
    return std::nullopt;
}

core::CheckResult descriptionLeave(const QString& text)
{
    if (core::trimBlanks(text).isEmpty())
        return failure("txtdMatriPrima", QStringLiteral("Descrição da Matéria Prima Não Pode Ser Vazia"));
    return std::nullopt;
}

core::CheckResult check(const Draft& d)
{
    if (d.code.isEmpty())
        return failure("txtPesquisa", QStringLiteral("Seleção Obrigatória ") +
                                          (products(d.kind) ? QStringLiteral("do Produto")
                                                            : QStringLiteral("da Matéria Prima")));
    if (d.quantity.isEmpty())
        return failure("txtqMatriPrima", QStringLiteral("Preenchimento Obrigatório da Quantidade Média Anual"));
    if (d.unit.isEmpty())
        return failure("txtPesquisa_Medidas", QStringLiteral("Seleção Obrigatória da Unidade de Medida"));
    if (!d.storage)
        return std::nullopt;
    // Only a tank needs a position. It is asked before the form, so a tank draft lacking both
    // reports the position.
    if (d.position.isEmpty() && d.tank)
        return failure("cboiPoscaEstcg", QStringLiteral("Seleção Obrigatória da Posição de Estocagem"));
    if (d.form.isEmpty())
        return failure("txtPesquisa", QStringLiteral("Preenchimento Obrigatório da Estocagem"));
    if (d.capacity.isEmpty())
        return failure("txtqCapcdNomnl", QStringLiteral("Preenchimento Obrigatório da Capacidade Nominal"));
    if (d.capacityUnit.isEmpty())
        return failure("txtPesquisa_Medidas", QStringLiteral("Seleção Obrigatória da Unidade de Medida"));
    // Comes after the emptiness checks, so an empty capacity gets its own message and a missing
    // unit is reported before a zero.
    if (storage_rules::typedValue(d.capacity) == 0)
        return failure("txtqCapcdNomnl",
                       QStringLiteral("A Capacidade Nominal é campo obrigatório, não pode ser nulo ou igual a zero."));
    return std::nullopt;
}

QString includedDescription(qint64 code, const QString& typed)
{
    return isOwnCode(code) ? core::trimBlanks(typed) : QString();
}

std::optional<QString> alteredDescription(qint64 code, const QString& shown, const QString& typed)
{
    // The texts are compared untrimmed, so an added end blank counts as a change. Given to
    // store::update, nullopt leaves the column out, while an empty text would be written.
    if (!isOwnCode(code) || typed == shown)
        return std::nullopt;
    return typed;
}

QString deletionQuestion(const QString& kind, bool itemWithStorage)
{
    if (!itemWithStorage)
        return QStringLiteral(" Confirma Exclusão?");
    return QStringLiteral("Existem dados de estocagem associados para ") +
           (products(kind) ? QStringLiteral("este produto.") : QStringLiteral("esta matéria-prima.")) +
           QStringLiteral(" Confirma Exclusão?");
}

}  // namespace materials::rules
