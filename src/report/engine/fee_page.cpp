#include "report/engine/fee_page.h"

#include "core/context.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"

namespace report {

namespace {

const QString kDarvoText = QStringLiteral(
    "O valor acima indicado, em DARVO, &eacute; o pre&ccedil;o relativo &agrave; an&aacute;lise da sua solicita&ccedil;&atilde;o. Ao protocolar o pedido<br>"
    "de Licen&ccedil;a, a Ag&ecirc;ncia Ambiental emitir&aacute; a Ficha de Compensa&ccedil;&atilde;o com o pre&ccedil;o da solicita&ccedil;&atilde;o  da <br>"
    "Renova&ccedil;&atilde;o da Licen&ccedil;a de Opera&ccedil;&atilde;o, que poder&aacute; ser recolhido em qualquer banco, at&eacute; o vencimento. <br>"
    "Ap&oacute;s o vencimento, somente poder&aacute; ser recolhido no Banco Vertana, num prazo de 10 dias. Decorrido <br>"
    "este prazo, uma nova Ficha de Compensa&ccedil;&atilde;o dever&aacute; ser obtida junto &agrave; Ag&ecirc;ncia Ambiental da ORVALE.<br>"
    " Salienta-se que a an&aacute;lise de sua solicita&ccedil;&atilde;o somente ter&aacute; in&iacute;cio ap&oacute;s o pagamento da Ficha de Compensa&ccedil;&atilde;o<br>"
    " e a entrega de toda documenta&ccedil;&atilde;o complementar descrita no texto&quot;Orienta&ccedil;&otilde;es Gerais&quot;,");
// Public systems pay in Reais.
const QString kReaisText = QStringLiteral(
    "O valor acima indicado, em Reais(R$), &eacute; o pre&ccedil;o relativo &agrave; an&aacute;lise da sua solicita&ccedil;&atilde;o. Ao protocolar o pedido<br>"
    "de Licen&ccedil;a, a Ag&ecirc;ncia Ambiental emitir&aacute; a Ficha de Compensa&ccedil;&atilde;o com o pre&ccedil;o da solicita&ccedil;&atilde;o da Renova&ccedil;&atilde;o da<br>"
    "Licen&ccedil;a de Opera&ccedil;&atilde;o , que poder&aacute; ser recolhido em qualquer banco, at&eacute; o vencimento. Ap&oacute;s o vencimento,<br>"
    "somente poder&aacute; ser recolhido no Banco Vertana, num prazo de 10 dias. Decorrido este prazo, uma nova<br>"
    "Ficha de Compensa&ccedil;&atilde;o dever&aacute; ser obtida junto &agrave; Ag&ecirc;ncia Ambiental da ORVALE. Salienta-se que a an&aacute;lise de<br>"
    "sua solicita&ccedil;&atilde;o somente ter&aacute; in&iacute;cio ap&oacute;s o pagamento da Ficha de Compensa&ccedil;&atilde;o e a entrega de toda <br>"
    "documenta&ccedil;&atilde;o complementar descrita no texto&quot;Orienta&ccedil;&otilde;es Gerais&quot;, constante da Tela Inicial deste programa. ");
const QString kDarvoEnd = QStringLiteral(" constante da Tela<br>  Inicial deste programa. ");
const QString kClosingText = QStringLiteral(
    "<br>"
    "<br>"
    "<b>IMPORTANTE:</b><br>"
    "Apesar de o sistema calcular e apresentar o valor relativo ao pre&ccedil;o da an&aacute;lise da sua solicita&ccedil;&atilde;o,<br>"
    "o pagamento desse valor somente dever&aacute; ser realizado por meio da Ficha de Compensa&ccedil;&atilde;o a  ser emitida <br>"
    " pela Ag&ecirc;ncia Ambiental da ORVALE. ");

}  // namespace

FeePage feePage(const core::fee::Inputs& inputs)
{
    FeePage page;
    if (inputs.company)
        page.codAtividade = inputs.company->activity.code;
    const core::fee::Outcome outcome = core::fee::workOut(inputs, core::fee::kPrintedPage);
    if (!outcome.price) {
        page.refusal = outcome.refusal;
        return page;
    }
    const bool inReais = outcome.price->category == core::fee::Category::SistemaPublico;
    page.texts = FeeTexts{
        outcome.price->amountText + (inReais ? QStringLiteral(" <b>Reais</b>") : QStringLiteral(" <b>DARVO</b>")),
        (inReais ? kReaisText : kDarvoText + kDarvoEnd) + QStringLiteral("\r\n") + kClosingText};
    return page;
}

void CalcularReceita(core::Context& ctx, platform::Database& banco, QString& preco, QString& texto, qint32 nmuncp,
                     qint32 nseqnc)
{
    const FeePage page = feePage(core::fee::readInputs(banco, nmuncp, nseqnc));
    if (!page.codAtividade.isNull())
        ctx.gCodAtividade = page.codAtividade;
    if (!page.texts) {
        ctx.dialogs->msgBox(page.refusal, platform::Buttons::Ok, platform::Icon::None, QString());
        platform::restoreDefaultCursor();
        return;
    }
    preco = page.texts->preco;
    texto = page.texts->texto;
}

}  // namespace report
