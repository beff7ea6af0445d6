/*
 * Carries the request screen's answers into the database and the shared context when OK is
 * pressed. cmdOk_Click takes one snapshot of the widgets with draft, lets passesChecks refuse it
 * or warn about it, and hands the same snapshot to write, which creates the declaration or works
 * on the existing one. The context's code, activity and answers are assigned only after the
 * database step has succeeded, and leaving the screen comes last.
 */
#include "declaration/request_save.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/transaction.h"
#include "declaration/activity_picker.h"
#include "declaration/frmObjtv.h"
#include "declaration/request_store.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace declaration {

using namespace rules;
using platform::Buttons;
using platform::Icon;
using core::CompanyCode;

namespace {

const QString kTemporaryTaken = QStringLiteral(
    "Já existe cadastro com código '100 0000000' sem informações cadastrais do empreendimento. A inclusão do "
    "cadastro só é possível após a complementação ou exclusão do cadastro acima referido!");

// Blanks alone count as empty, in line with numberOf, which trims as well.
bool filled(const QString& text)
{
    return !text.trimmed().isEmpty();
}

}  // namespace

// Each yes/no answer is compared with true and with false separately, so an open question leaves
// both flags false and firstProblem can report it.
RequestDraft RequestSave::draft() const
{
    RequestDraft d;
    d.activityText = f.cmbCNAEbusca->currentText();
    d.activityChosen = f.lstCNAEbusca->currentRow() >= 0;
    const frmObjtv::Answers a = f.answers();
    d.objective = objectiveIndex(a.objective);
    d.lpEnabled = f.optobjto[kLP]->isEnabled();
    d.novoEstabelecimento = a.newEstablishment == true;
    d.ampliacao = a.expansion == true;
    d.novosEquipamentos = a.newEquipment == true;
    d.reformaModificacao = a.refurbishment == true;
    d.edificioExistente = a.existingBuilding == true;
    d.edificioAConstruir = a.existingBuilding == false;
    d.ampliacaoSim = a.expansionOfActivity == true;
    d.ampliacaoNao = a.expansionOfActivity == false;
    d.situationText = f.cmbProcsIndstN->currentText();
    d.nmuncp = a.nmuncp;
    d.nseqnc = a.nseqnc;
    d.microEppSim = a.microEpp == true;
    d.microEppNao = a.microEpp == false;
    d.alteracaoSim = a.altered == true;
    d.alteracaoNao = a.altered == false;
    return d;
}

bool RequestSave::passesChecks(const RequestDraft& d)
{
    if (const core::CheckResult p = firstProblem(d)) {
        // The number is asked for, so the boxes must take one, also those of
        // the temporary declaration.
        if (p->control == QLatin1String("txtnmuncp")) {
            f.txtnmuncp->setReadOnly(false);
            f.txtnseqnc->setReadOnly(false);
        }
        return f.refuse(*p);
    }
    if (const std::optional<CodeProblem> c = codeProblem(d)) {
        if (!c->checkDigit || f.txtnseqnc->isEnabled())
            return f.refuse(c->problem);
        // A number the user cannot change is only warned about.
        f.inform(c->problem.message, c->problem.icon);
    }
    // A duplicate is looked for only in mode "Incluir" and only with a complete number whose
    // sequence is not 0. This test goes by the inventory row, whereas write decides by the request
    // row.
    const CompanyCode typed{qint32(numberOf(d.nmuncp)), qint32(numberOf(d.nseqnc))};
    if (filled(d.nmuncp) && filled(d.nseqnc) && typed.nseqnc != 0 &&
        ctx.gModo == QLatin1String("Incluir") && store::inventoryExists(ctx.db(), typed)) {
        f.inform(QStringLiteral("Tentativa de Cadastrar Empresa Já Cadastrada"), Icon::Exclamation);
        if (f.txtnseqnc->isEnabled())
            f.txtnseqnc->setFocus();
        return false;
    }
    return true;
}

bool RequestSave::write(const RequestDraft& d)
{
    // Each box falls back to the temporary code on its own, but a single empty box is enough to
    // make bothFilled false and so to take the temporary declaration's path below.
    const bool bothFilled = filled(d.nmuncp) && filled(d.nseqnc);
    // Empty boxes stand for the temporary code.
    const CompanyCode code{filled(d.nmuncp) ? qint32(numberOf(d.nmuncp)) : core::kTemporaryCode.nmuncp,
                           filled(d.nseqnc) ? qint32(numberOf(d.nseqnc)) : core::kTemporaryCode.nseqnc};
    const int situation = f.cmbProcsIndstN->currentIndex() >= 0 ? f.cmbProcsIndstN->currentData().toInt() : 0;
    const RequestValues values = requestValues(d, situation);
    // Without a selected entry the key is empty, and the store then writes a null activity.
    const QString key = f.lstCNAEbusca->currentRow() >= 0 ? f.lstCNAEbusca->currentItem()->text() : QString();
    const QString description = f.cmbCNAEbusca->currentText();

    if (!store::requestExists(ctx.db(), code)) {
        const QDate today = QDate::currentDate();
        // The context takes the new code and date only after Salvar reports success, so a failed
        // save returns before they are assigned.
        if (!core::Salvar(ctx, [&] { store::createDeclaration(ctx.db(), {code, today, values, key, description}); }))
            return false;
        ctx.gNMUNCP = code.nmuncp;
        ctx.gNSEQNC = code.nseqnc;
        ctx.gAINFRM = today;
    } else {
        // numberOf gives 0 for an empty box, so this stops a second request without a number. Mode
        // "Alterar" passes, because there the waiting declaration itself may be edited.
        if (numberOf(d.nmuncp) == 0 && ctx.gModo != QLatin1String("Alterar")) {
            // One declaration at a time may wait for its number.
            f.inform(kTemporaryTaken, Icon::None, QString());
            return false;
        }
        // The code the context holds so far, read before it is overwritten below. If it equals the
        // typed code, this is a plain update; if it differs, the change is refused. A municipality
        // of 0 means that no declaration is open: nothing is written and the typed code is
        // adopted.
        const CompanyCode open{ctx.gNMUNCP, ctx.gNSEQNC};
        if (!bothFilled) {
            // The temporary declaration: its company header keeps what it had but the activity.
            if (!core::Salvar(ctx, [&] { store::updateDeclaration(ctx.db(), code, {values, key, std::nullopt}); }))
                return false;
        } else if (code == open) {
            if (!core::Salvar(ctx, [&] { store::updateDeclaration(ctx.db(), code, {values, key, description}); }))
                return false;
        } else if (open.nmuncp != 0) {
            f.inform(QStringLiteral("Tentativa de alteração de código de cadastro da empresa"), Icon::Exclamation);
            return false;
        }
        // A new declaration whose code already has a request goes on with that code.
        if (bothFilled) {
            ctx.gNMUNCP = code.nmuncp;
            ctx.gNSEQNC = code.nseqnc;
        }
    }
    // Both paths end here. The description is published as the screen shows it, while the store
    // replaces apostrophes in its own copy.
    ctx.gDescAtividade = description;
    ctx.gCodAtividade = key;
    return true;
}

void RequestSave::cmdOk_Click()
{
    const RequestDraft d = draft();
    if (!passesChecks(d) || !write(d))
        return;
    ctx.gMicroEPP = d.microEppSim;
    ctx.gFatorW = core::numberOrNone(f.vFatorWAtual);
    // firstProblem has refused an objective of -1 by now, so the index always names a tag.
    ctx.gObjeto = kObjectiveTags.value(d.objective);
    ctx.gSimplificado = f.cmbProcsIndstN->currentIndex() >= 0 ? QStringLiteral("sim") : QString();
    // Comes last, so that the fields above are already set when the screen is left.
    f.leaveTo(core::ScreenId::frmQDXCadast);
}

}  // namespace declaration
