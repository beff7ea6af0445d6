/*
 * Builds the fixed texts that go with a price: a unit name and a note made of one opening sentence
 * and a shared paragraph on payment. Both public functions pass through noteFor, so a change to
 * that paragraph reaches the delivery note and the initial note alike.
 */
#include "core/fee.h"

namespace core::fee {

namespace {

// The paragraph starts with its own space, so firstSentence must end without one; quote goes on
// both sides of the title.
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

// Built during static initialisation, so another file's static initialiser must not call the
// functions below.
const QString kUfespSentence =
    QStringLiteral("O valor acima indicado, em UFESP , é o preço relativo à análise da sua solicitação.");
const QString kReaisSentence =
    QStringLiteral("O valor acima indicado, Reais (R$) , é o preço relativo à análise da sua solicitação.");

}  // namespace

Wording wordingOf(Category category)
{
    // A category added to the enum is stated in UFESP unless it gets a branch here.
    if (category == Category::SistemaPublico)
        return {QStringLiteral("Reais"), noteFor(kReaisSentence, QStringLiteral("da Licença"), QStringLiteral("\""))};
    return {QStringLiteral("UFESP"), noteFor(kUfespSentence, QStringLiteral("da Licença"), QStringLiteral("\""))};
}

QString initialNote()
{
    return noteFor(kUfespSentence, QStringLiteral("da Renovação da Licença de Operação "), QStringLiteral("\"\""));
}

}  // namespace core::fee
