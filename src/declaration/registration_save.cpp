// The registration's "&Ok": the checks, the company code, the header rows
// and the sanitary effluent in one transaction, then the next screen.
#include "declaration/frmQDXCadast.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "declaration/registration_store.h"
#include "loads/sanitary.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/masked_edit.h"

#include <QLineEdit>

namespace declaration {

namespace rules = registration_rules;
namespace records = registration_records;
namespace store = registration_store;
using platform::Buttons;
using platform::Icon;

namespace {

qint32 codePart(const QLineEdit* box)
{
    return qint32(rules::leadingNumber(box->text()));
}

// After a failed save nothing was written: the declaration is still the
// temporary one, under the date it was opened with.
void restoreTemporary(core::Context& ctx, bool recode, const QDate& opened)
{
    if (recode) {
        ctx.gNMUNCP = store::kTemporary.nmuncp;
        ctx.gNSEQNC = store::kTemporary.nseqnc;
    }
    ctx.gAINFRM = opened;
}

}  // namespace

void frmQDXCadast::Consistir_Dados()
{
    const rules::Boxes b = boxes();
    const rules::Request request{ctx.gObjeto.toString(), qint64(rules::leadingNumber(ctx.gCodAtividade.toString()))};
    const rules::Verdict verdict = rules::Consistir_Dados(b, request, [&](const QString& cep) {
        ctx.gNMUNCP = codePart(txtnmuncp);
        qint32 nregnl = 0;
        return consscep(cep, ctx.gNMUNCP, nregnl).isEmpty();
    });
    if (verdict.gCNPJ)
        ctx.gCNPJ = *verdict.gCNPJ;
    if (verdict.hours) {
        ctx.gHoraInicioProducao = verdict.hours->first;
        ctx.gHoraFimProducao = verdict.hours->second;
    }
    if (verdict.refusal) {
        refuse(*verdict.refusal);
        return;
    }
    ctx.gDadosConsistentes = -1;
    ctx.gNMUNCP = codePart(txtnmuncp);
    ctx.gRazaoSocial = txtdRazaoSocil->text();
}

records::Checked frmQDXCadast::checked() const
{
    return {ctx.gRazaoSocial.toString(), ctx.gCNPJ, ctx.gHoraInicioProducao, ctx.gHoraFimProducao};
}

void frmQDXCadast::cmkOk_Click()
{
    core::Retirar_Caracter(this);
    platform::WaitCursor wait;
    ctx.gDadosConsistentes = 0;
    Consistir_Dados();
    if (!core::truthy(ctx.gDadosConsistentes))
        return;
    ctx.gTipoMatriPrima = QStringLiteral("M");
    const QString mode = ctx.gModo.toString();
    if (mode == QLatin1String("Incluir"))
        saveNew();
    else if (mode == QLatin1String("Alterar"))
        saveChanges();
}

void frmQDXCadast::saveNew()
{
    ctx.gDadosConsistentes = 0;
    const QDate opened = ctx.gAINFRM;
    // Under the temporary code the declaration is coded now; with its
    // registration number its rows are there already.
    const bool recode = ctx.gNSEQNC == 0;
    if (recode) {
        const auto sequence = rules::creationSequence(store::highestSequenceBelow15(ctx.db(), ctx.gNMUNCP));
        if (!sequence) {
            ctx.dialogs->msgBox(QStringLiteral("Não é possível cadastrar mais novos empreendimentos para este município"),
                                Buttons::Ok, Icon::Exclamation, platform::kProgramTitle);
            return;
        }
        ctx.gNSEQNC = *sequence;
        ctx.gAINFRM = QDate::currentDate();
    } else if (const QDate stored = store::declarationDate(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC}); stored.isValid()) {
        // Every row of the declaration carries its own date, not the one opened last.
        ctx.gAINFRM = stored;
    }
    const bool saved = core::Salvar(ctx, [&] {
        if (recode)
            writeRecoded();
        else
            writeKept();
        sanitaryEffluent();
    });
    if (!saved) {
        restoreTemporary(ctx, recode, opened);
        return;
    }
    ctx.dialogs->msgBox(QStringLiteral("Incluído com Sucesso"), Buttons::Ok, Icon::Information,
                        platform::kProgramTitle);
    ctx.gTransacao.clear();
    ctx.gOperacao.clear();
    if (ctx.gSimplificado.toString() == QLatin1String("sim"))
        ctx.navigator->show(QStringLiteral("frmEntrg"));
    else
        ctx.navigator->show(QStringLiteral("frmChamnConsl"));
}

void frmQDXCadast::saveChanges()
{
    ctx.gDadosConsistentes = 0;
    Verificar_Alteracao();
    if (!snapshot_.changed())
        return;
    if (ctx.dialogs->msgBox(QStringLiteral("Confirma Alterações?"), Buttons::YesNo, Icon::Question,
                            platform::kProgramTitle) != platform::Answer::Yes)
        return;
    const QDate opened = ctx.gAINFRM;
    // A temporary declaration whose municipality was picked is coded now.
    const bool recode = nMuncpInicial == 100;
    if (recode) {
        ctx.gNSEQNC = rules::recodingSequence(store::highestSequence(ctx.db(), ctx.gNMUNCP));
        ctx.gAINFRM = QDate::currentDate();
    }
    const bool saved = core::Salvar(
        ctx,
        [&] {
            if (recode)
                writeRecoded();
            else
                writeKept();
            sanitaryEffluent();
        },
        core::Success::Alterado);
    if (!saved) {
        restoreTemporary(ctx, recode, opened);
        return;
    }
    ctx.gTransacao.clear();
    core::Atualizar_Situacao(ctx);
    if (ctx.gSimplificado.toString() == QLatin1String("sim"))
        ctx.navigator->show(QStringLiteral("frmEntrg"));
    else
        ctx.navigator->show(QStringLiteral("frmChamnConsl"));
}

void frmQDXCadast::writeRecoded()
{
    Incluir_Empresa();
    Incluir_EmprsInvnt();
    Incluir_EmprsQuest();
    // What the declaration already holds under the temporary code goes with it.
    store::moveDeclarationRows(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC}, store::kTemporary, ctx.gAINFRM);
    store::deleteHeaders(ctx.db(), store::kTemporary);
}

void frmQDXCadast::writeKept()
{
    Alterar_Empresa();
    Alterar_EmprsInvnt();
}

void frmQDXCadast::sanitaryEffluent()
{
    // Looked for under the code just written, so a re-coded declaration finds its own.
    if (loads::temEsgotoSanitario(ctx))
        Alterar_Despejo();
    else
        Incluir_Despejo();
}

loads::CaixasCadastro frmQDXCadast::caixas() const
{
    return {txtqfuncnprodt->text(), txtqfuncnadmns->text(), tmpDisps->text(), txtcomplemento->text()};
}

void frmQDXCadast::Incluir_Despejo()
{
    loads::cadastro::Incluir_Despejo(ctx, caixas());
}

void frmQDXCadast::Alterar_Despejo()
{
    loads::cadastro::Alterar_Despejo(ctx, caixas());
}

void frmQDXCadast::Incluir_Empresa()
{
    store::insertCompany(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC}, store::kTemporary, ctx.gAINFRM,
                         records::empresa(boxes(), checked(), true));
}

void frmQDXCadast::Incluir_EmprsInvnt()
{
    store::insertInventory(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC}, store::kTemporary, ctx.gAINFRM,
                           records::inventario(boxes(), checked(), true));
}

void frmQDXCadast::Incluir_EmprsQuest()
{
    store::copyRequest(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC}, store::kTemporary, ctx.gAINFRM,
                       rules::moreThan40(txtqfuncnadmns->text(), txtqfuncnprodt->text()));
}

void frmQDXCadast::Alterar_Empresa()
{
    // The declaration's own municipality: a coded one cannot change it here.
    store::updateCompany(ctx.db(), {codePart(txtnmuncp), ctx.gNSEQNC}, records::empresa(boxes(), checked(), false));
    store::updateStaffAnswer(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC}, ctx.gAINFRM,
                             rules::moreThan40(txtqfuncnadmns->text(), txtqfuncnprodt->text()));
}

void frmQDXCadast::Alterar_EmprsInvnt()
{
    store::updateInventory(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC}, records::inventario(boxes(), checked(), false));
}

}  // namespace declaration
