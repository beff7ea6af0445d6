/*
 * Turns a worked-out fee into the two HTML fields of the delivery page, or into a refusal. feePage
 * does this from inputs already read, touching neither store nor dialogs. CalcularReceita reads
 * those inputs, calls feePage and copies the result to the viewer's variables and the context.
 */
#include "report/engine/fee_page.h"

#include "core/context.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"

namespace report {

namespace {

// Already HTML, entities included, so it is appended unescaped; escaping it would print the tags
// as text.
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
    // Taken before the fee is worked out, so a refused page carries the code too.
    if (inputs.company)
        page.codAtividade = inputs.company->activity.code;
    const core::fee::Outcome outcome = core::fee::workOut(inputs, core::fee::kPrintedPage);
    if (!outcome.price) {
        page.refusal = outcome.refusal;
        return page;
    }
    // The unit and the note the delivery screen shows for the same declaration.
    const core::fee::Wording wording = core::fee::wordingOf(outcome.price->category);
    page.texts = FeeTexts{
        outcome.price->amountText + QStringLiteral(" <b>") + wording.unit.toHtmlEscaped() + QStringLiteral("</b>"),
        wording.note.toHtmlEscaped() + QStringLiteral("\r\n") + kClosingText};
    return page;
}

void CalcularReceita(core::Context& ctx, platform::Database& banco, QString& preco, QString& texto, qint32 nmuncp,
                     qint32 nseqnc)
{
    const FeePage page = feePage(core::fee::readInputs(banco, nmuncp, nseqnc));
    // Null means no company row was read, and the context then keeps its earlier code.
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
