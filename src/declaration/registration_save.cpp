// The registration's "&Ok": the checks, the company code, the header rows
// and the sanitary effluent in one transaction, then the next screen.
#include "declaration/frmQDXCadast.h"

#include "core/context.h"
#include "core/declaration_key.h"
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
#include "core/tables/declaration.h"

#include <QLineEdit>

using namespace core::tables;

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

}  // namespace

void frmQDXCadast::Consistir_Dados()
{
    const rules::Boxes b = boxes();
    const rules::Request request{ctx.gObjeto, rules::wholeOrOverflow(rules::leadingNumber(ctx.gCodAtividade))};
    // The typed municipality is checked here; it becomes the open declaration's
    // only when a save commits it.
    const rules::Verdict verdict = rules::Consistir_Dados(b, request, [&](const QString& cep) {
        qint32 nregnl = 0;
        return consscep(cep, codePart(txtnmuncp), nregnl).isEmpty();
    });
    if (verdict.gCNPJ)
        cnpj_ = *verdict.gCNPJ;
    if (verdict.hours) {
        productionStart_ = verdict.hours->first;
        productionEnd_ = verdict.hours->second;
    }
    if (verdict.refusal) {
        refuse(*verdict.refusal);
        return;
    }
    dataConsistent_ = true;
    ctx.gRazaoSocial = txtdRazaoSocil->text();
}

records::Checked frmQDXCadast::checked() const
{
    return {ctx.gRazaoSocial, cnpj_, productionStart_, productionEnd_};
}

void frmQDXCadast::cmkOk_Click()
{
    core::Retirar_Caracter(this);
    platform::WaitCursor wait;
    dataConsistent_ = false;
    Consistir_Dados();
    if (!dataConsistent_)
        return;
    ctx.gTipoMatriPrima = QStringLiteral("M");
    const QString mode = ctx.gModo;
    if (mode == QLatin1String("Incluir"))
        saveNew();
    else if (mode == QLatin1String("Alterar"))
        saveChanges();
}

// The key is made the open declaration's only once its rows are committed, so
// a failed save leaves the context as it found it.
void frmQDXCadast::saveNew()
{
    dataConsistent_ = false;
    const core::DeclarationKey open = core::openDeclarationKey(ctx);
    core::DeclarationKey key = open;
    // Under the temporary code the declaration is coded now; with its
    // registration number its rows are there already.
    const bool recode = open.code.nseqnc == 0;
    if (recode) {
        const qint32 nmuncp = codePart(txtnmuncp);
        const auto sequence = rules::creationSequence(store::highestSequenceBelow15(ctx.db(), nmuncp));
        if (!sequence) {
            inform(QStringLiteral("Não é possível cadastrar mais novos empreendimentos para este município"),
                   Icon::Exclamation);
            return;
        }
        key = {{nmuncp, *sequence}, QDate::currentDate()};
    } else if (const QDate stored = store::declarationDate(ctx.db(), open.code); stored.isValid()) {
        // Every row of the declaration carries its own date, not the one opened last.
        key.ainfrm = stored;
    }
    const bool saved = core::Salvar(ctx, [&] {
        if (recode)
            writeRecoded(key);
        else
            writeKept(key);
        sanitaryEffluent(key);
    });
    if (!saved)
        return;
    core::setOpenDeclarationKey(ctx, key);
    inform(QStringLiteral("Incluído com Sucesso"));
    ctx.gTransacao.clear();
    if (ctx.gSimplificado == QLatin1String("sim"))
        ctx.navigator->show(core::ScreenId::frmEntrg);
    else
        ctx.navigator->show(core::ScreenId::frmChamnConsl);
}

void frmQDXCadast::saveChanges()
{
    dataConsistent_ = false;
    Verificar_Alteracao();
    if (!binder_.snapshot().changed())
        return;
    if (!ask(QStringLiteral("Confirma Alterações?")))
        return;
    core::DeclarationKey key = core::openDeclarationKey(ctx);
    // A temporary declaration whose municipality was picked is coded now.
    const bool recode = nMuncpInicial == core::kTemporaryCode.nmuncp;
    if (recode) {
        const qint32 nmuncp = codePart(txtnmuncp);
        key = {{nmuncp, rules::recodingSequence(store::highestSequence(ctx.db(), nmuncp))}, QDate::currentDate()};
    }
    const bool saved = core::Salvar(
        ctx,
        [&] {
            if (recode)
                writeRecoded(key);
            else
                writeKept(key);
            sanitaryEffluent(key);
        },
        core::Success::Alterado);
    if (!saved)
        return;
    core::setOpenDeclarationKey(ctx, key);
    ctx.gTransacao.clear();
    core::Atualizar_Situacao(ctx);
    if (ctx.gSimplificado == QLatin1String("sim"))
        ctx.navigator->show(core::ScreenId::frmEntrg);
    else
        ctx.navigator->show(core::ScreenId::frmChamnConsl);
}

void frmQDXCadast::writeRecoded(const core::DeclarationKey& key)
{
    Incluir_Empresa(key);
    Incluir_EmprsInvnt(key);
    Incluir_EmprsQuest(key);
    // What the declaration already holds under the temporary code goes with it.
    store::moveDeclarationRows(ctx.db(), key.code, core::kTemporaryCode, key.ainfrm);
    store::deleteHeaders(ctx.db(), core::kTemporaryCode);
}

void frmQDXCadast::writeKept(const core::DeclarationKey& key)
{
    Alterar_Empresa(key);
    Alterar_EmprsInvnt(key);
}

void frmQDXCadast::sanitaryEffluent(const core::DeclarationKey& key)
{
    // Looked for under the code just written, so a re-coded declaration finds its own.
    if (loads::temEsgotoSanitario(ctx, key))
        Alterar_Despejo(key);
    else
        Incluir_Despejo(key);
}

loads::CaixasCadastro frmQDXCadast::caixas() const
{
    return {txtqfuncnprodt->text(), txtqfuncnadmns->text(), tmpDisps->text(), txtcomplemento->text()};
}

void frmQDXCadast::Incluir_Despejo(const core::DeclarationKey& key)
{
    loads::cadastro::Incluir_Despejo(ctx, key.code, caixas());
}

void frmQDXCadast::Alterar_Despejo(const core::DeclarationKey& key)
{
    loads::cadastro::Alterar_Despejo(ctx, key, caixas());
}

void frmQDXCadast::Incluir_Empresa(const core::DeclarationKey& key)
{
    store::insertCompany(ctx.db(), key.code, core::kTemporaryCode, key.ainfrm,
                         records::empresa(boxes(), checked(), true, binder_.draftOf(EMPRS::table)));
}

void frmQDXCadast::Incluir_EmprsInvnt(const core::DeclarationKey& key)
{
    store::insertInventory(ctx.db(), key.code, core::kTemporaryCode, key.ainfrm,
                           records::inventario(boxes(), checked(), true, binder_.draftOf(EMPRSINVNT::table)));
}

void frmQDXCadast::Incluir_EmprsQuest(const core::DeclarationKey& key)
{
    store::copyRequest(ctx.db(), key.code, core::kTemporaryCode, key.ainfrm,
                       rules::moreThan40(txtqfuncnadmns->text(), txtqfuncnprodt->text()));
}

void frmQDXCadast::Alterar_Empresa(const core::DeclarationKey& key)
{
    // The declaration's own municipality: a coded one cannot change it here.
    store::updateCompany(ctx.db(), {codePart(txtnmuncp), key.code.nseqnc},
                         records::empresa(boxes(), checked(), false, binder_.draftOf(EMPRS::table)));
    store::updateStaffAnswer(ctx.db(), key.code, key.ainfrm,
                             rules::moreThan40(txtqfuncnadmns->text(), txtqfuncnprodt->text()));
}

void frmQDXCadast::Alterar_EmprsInvnt(const core::DeclarationKey& key)
{
    store::updateInventory(ctx.db(), key.code, records::inventario(boxes(), checked(), false, binder_.draftOf(EMPRSINVNT::table)));
}

}  // namespace declaration
