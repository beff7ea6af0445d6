#include "declaration/fee_rules.h"

namespace declaration::fee {

namespace {

const QString kUfesp = QStringLiteral("UFESP");
const QString kReais = QStringLiteral("Reais");

QString noteFor(const QString& firstSentence, const QString& licence, const QString& quote)
{
    return firstSentence +
           QStringLiteral(" Ao protocolar o pedido de Licença, a Agência Ambiental emitirá a Ficha de Compensação com o "
                          "preço da solicitação ") +
           licence +
           QStringLiteral(", que poderá ser recolhido em qualquer banco, até o vencimento. Após o vencimento, somente "
                          "poderá ser recolhido no Banco Nossa Caixa, num prazo de 10 dias. Decorrido este prazo, uma "
                          "nova Ficha de Compensação deverá ser obtida junto à Agência Ambiental da ORVALE. Salienta-se "
                          "que a análise de sua solicitação somente terá início após o pagamento da Ficha de "
                          "Compensação e a entrega de toda documentação complementar descrita no texto ") +
           quote + QStringLiteral("Orientações Gerais") + quote +
           QStringLiteral(", constante da Tela Inicial deste programa.");
}

const QString kUfespSentence =
    QStringLiteral("O valor acima indicado, em UFESP , é o preço relativo à análise da sua solicitação.");
const QString kReaisSentence =
    QStringLiteral("O valor acima indicado, Reais (R$) , é o preço relativo à análise da sua solicitação.");

}  // namespace

Category categoryOf(const Activity& activity, double weight)
{
    return core::fee::categoryOf(activity, weight, core::fee::kDeliveryScreen);
}

namespace {

Outcome screenFee(const core::fee::Outcome& outcome)
{
    if (!outcome.price)
        return {std::nullopt, outcome.refusal};
    const core::fee::Price& p = *outcome.price;
    const bool inReais = p.category == Category::SistemaPublico;
    return {Fee{p.category, p.amount, p.amountText, inReais ? kReais : kUfesp, inReais ? reaisNote() : ufespNote()},
            QString()};
}

}  // namespace

Outcome compute(const Inputs& inputs)
{
    return screenFee(core::fee::compute(inputs, core::fee::kDeliveryScreen));
}

Outcome workOut(const Inputs& inputs)
{
    return screenFee(core::fee::workOut(inputs, core::fee::kDeliveryScreen));
}

QString ufespNote()
{
    return noteFor(kUfespSentence, QStringLiteral("da Licença"), QStringLiteral("\""));
}

QString reaisNote()
{
    return noteFor(kReaisSentence, QStringLiteral("da Licença"), QStringLiteral("\""));
}

QString initialNote()
{
    return noteFor(kUfespSentence, QStringLiteral("da Renovação da Licença de Operação "), QStringLiteral("\"\""));
}

}  // namespace declaration::fee
