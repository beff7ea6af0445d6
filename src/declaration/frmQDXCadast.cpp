#include "declaration/frmQDXCadast.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/text_cleanup.h"
#include "declaration/registration_loader.h"
#include "declaration/registration_store.h"
#include "platform/cursor.h"
#include "platform/masked_edit.h"
#include "core/tables/declaration.h"
#include "core/tables/reference.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

using namespace core::tables;

namespace declaration {

namespace rules = registration_rules;

frmQDXCadast::frmQDXCadast(core::Context& context) : core::Screen(context, core::ScreenId::frmQDXCadast)
{
    setWindowTitle(QStringLiteral("Informações Cadastrais"));
    setHelpTopic(QStringLiteral("03_informacoes_cadastrais.htm"));
    buildControls();
    commands_ = core::EditCommands(cmkOk, cmdCancelar, cmdfechar);
    trackChanges();
    wireSewage();
    wireFields();

    onToggle(chkMEEPP, [this] { chkMEEPP_Click(); });
    for (int i = 0; i < chkSaznl.size(); ++i)
        onToggle(chkSaznl[i], [this, i] { chkSaznl_Click(i); });
    // A failure of the tick itself is not reported; the check reports its own.
    connect(timerFAlterou, &QTimer::timeout, this, [this] { core::handled(ctx, [&] { Verificar_Alteracao(); }); });

    core::handled(ctx, [&] { Form_Load(); });
    // Every way into the screen fills it from the open declaration's rows.
    core::handled(ctx, [&] { Carregar_Cadastro(ctx, *this); });
}

void frmQDXCadast::Form_Load()
{
    const core::CompanyCode code = core::openDeclarationKey(ctx).code;
    // The municipality of a coded declaration cannot be changed here.
    FraMunic->setEnabled(code == core::kTemporaryCode);
    {
        // Filling the list chooses nothing.
        const QSignalBlocker quiet(cboOutraDisps);
        cboOutraDisps->clear();
        for (const registration_store::Item& item : registration_store::sewageDisposals(ctx.db()))
            cboOutraDisps->addItem(item.text, item.code);
        cboOutraDisps->setCurrentIndex(-1);
        cboOutraDisps->setEditText(QString());
    }
    if (const auto objective = registration_store::objective(ctx.db(), code))
        txtqareaequpm->setEnabled(*objective != QStringLiteral("RENOVAÇÃO"));
    Txtqutmn->clear();
    Txtqutme->clear();
    cmbDDatum->setCurrentText(QStringLiteral("SAD69"));
    cmbDDatum->setEnabled(false);
    nMuncpInicial = 0;
    timerFAlterou->start();
    bInicialTomado = false;
}

void frmQDXCadast::Form_Activate()
{
    binder_.snapshot().take();
    cmdfechar->setText(txtdRazaoSocil->text().isEmpty() ? QStringLiteral("Fecha&r") : QStringLiteral("Continua&r"));
}

void frmQDXCadast::trackChanges()
{
    using B = rules::Boxes;
    const auto code = core::Typing::Code;
    const auto digits = core::Typing::Digits;
    // In the loader's order: a field's shown value may follow an earlier one's.
    // The names looked up, the activity and the ME/EPP answer are no change
    // of the user's; the datum and the sewage choice load through their own
    // rules and are compared as they stand.
    binder_.text(txtcibge, EMPRS::CIBGE, &B::txtcibge)
        .notCompared()
        .typed(txtnmuncp, EMPRSINVNT::NMUNCP, core::Typing::AsTyped, &B::txtnmuncp)
        .typed(txtnseqnc, EMPRSINVNT::NSEQNC, core::Typing::AsTyped)
        .text(txtdativd, EMPRS::DATIVD, &B::txtdativd)
        .text(txtnw, core::named("FATORW"))
        .notCompared()
        .wholeText(txtdRazaoSocil, EMPRS::DRAZAOSOCIL, &B::txtdRazaoSocil)
        .wholeText(txtdLogrd, EMPRS::DLOGRD, &B::txtdLogrd)
        .wholeText(txtnlogrd, EMPRS::NLOGRD, &B::txtnlogrd, {}, code)
        .wholeText(txtdlogrdcompm, EMPRS::DLOGRDCOMPM, &B::txtdlogrdcompm)
        .wholeText(txtdbairr, EMPRS::DBAIRR, &B::txtdbairr)
        .digits(txtccep, EMPRS::CCEP, &B::txtccepDigits)
        .typed(txtndddemprs, EMPRS::NDDD, code, &B::txtndddemprs)
        .digits(txtntelfnemprs, EMPRS::NTELFN, &B::txtntelfnemprsDigits)
        .digits(txtnfax, EMPRS::NTELEX, &B::txtnfaxDigits)
        .wholeText(txtdemail, EMPRS::DEMAIL, &B::txtdemail)
        .typed(txtcCnpj, EMPRS::CCGC, core::Typing::AsTyped, &B::txtcCnpj)
        .text(txtnBacia, EMPRS::NBACIA, &B::txtnBacia)
        .text(txtnUGRHI, EMPRS::NUGRHI, &B::txtnUGRHI);
    binder_.yesNo(chkMEEPP, EMPRSQUEST::SMICROEPP).notCompared();
    binder_.typed(Txtqutmn, EMPRS::QUTMN, digits, &B::Txtqutmn)
        .typed(Txtqutme, EMPRS::QUTME, digits, &B::Txtqutme)
        .typed(txtqalttd, EMPRS::QALTTD, code, &B::txtqalttd)
        .choice(cmbIFuso, EMPRS::IFUSO, {QStringLiteral("22"), QStringLiteral("23")}, &B::cmbIFuso)
        .compared(cmbDDatum)
        .text(txtqareaterrn, EMPRSINVNT::QAREATERRN, &B::txtqareaterrn)
        .text(txtqareaconst, EMPRSINVNT::QAREACONST, &B::txtqareaconst)
        .text(txtqareaarlivre, EMPRSINVNT::QAREAARLIVRE, &B::txtqareaarlivre)
        .text(txtqareaequpm, EMPRSINVNT::QAREAEQUPMNOVO, &B::txtqareaequpm)
        .text(txtqarealavra, EMPRSINVNT::QAREALAVRA, &B::txtqarealavra)
        .typed(txtqfuncnadmns, EMPRSINVNT::QFUNCNADMNS, code, &B::txtqfuncnadmns)
        .typed(txtqfuncnprodt, EMPRSINVNT::QFUNCNPRODT, code, &B::txtqfuncnprodt);
    // The checks read the hours as shown.
    binder_.digits(mskhInicProdc, EMPRSINVNT::HINICIPRODT);
    binder_.digits(mskhFimProdc, EMPRSINVNT::HTERMNPRODT);
    binder_.typed(txtnprodtmes, EMPRSINVNT::NPRODTMES, code, &B::txtnprodtmes)
        .typed(txtnprodtdia, EMPRSINVNT::NPRODTDIA, code, &B::txtnprodtdia)
        .wholeText(txtProdcSznl, EMPRSINVNT::DPRODCSAZNL, &B::txtProdcSznl);
    // Neither, one or the other: the checks take each box's own tick.
    binder_.yesNo(chkSaznl[0], kSeasonal, chkSaznl[1]);
    binder_.wholeText(txtdrespn, EMPRSINVNT::DRESPN, &B::txtdrespn)
        .typed(txtnDDDResps, EMPRSINVNT::NDDDRESPN, code, &B::txtnDDDResps)
        .digits(txtntelfnResps, EMPRSINVNT::NTELFNRESPN, &B::txtntelfnRespsDigits)
        .wholeText(txtdcontt, EMPRSINVNT::DCONTT, &B::txtdcontt)
        .typed(txtnDDDContt, EMPRSINVNT::NDDDCONTT, code, &B::txtnDDDContt)
        .digits(txtnTelfnContt, EMPRSINVNT::NTELFNCONTT, &B::txtnTelfnConttDigits)
        .wholeText(txtdemailcontt, EMPRSINVNT::DEMAILCONTT, &B::txtdemailcontt)
        .compared(optEsgtoOutro)
        .compared(optEsgtoPublc)
        .compared(cboOutraDisps)
        .compared(txtcomplemento)
        .text(txtvcusto, EMPRSINVNT::VCUSTO, &B::txtvcusto)
        .text(txtdmuncp, MUNCP::DMUNCP, &B::txtdmuncp)
        .notCompared()
        .typed(txtdBacia, BACIA::DBACIA, core::Typing::AsTyped)
        .notCompared()
        .typed(txtdUGRHI, UGRHI::DUGRHI, core::Typing::AsTyped)
        .notCompared();
    // The area codes of the company and of the responsible person count by
    // the number they hold: "05" and "5" are the same.
    binder_.snapshot().setReader([this](const QWidget* w) {
        if (w == txtndddemprs || w == txtnDDDResps) {
            const QString text = static_cast<const QLineEdit*>(w)->text();
            const std::optional<qint64> n = rules::wholePart(rules::leadingNumber(text));
            return n ? QString::number(*n) : text;
        }
        if (w == cboOutraDisps)
            return cboOutraDisps->currentText().trimmed();
        if (auto* t = qobject_cast<const QLineEdit*>(w))
            return t->text();
        return core::fieldValue(w);
    });
    // The tick catches what the user's edits do not: fields set by code.
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });
}

void frmQDXCadast::Verificar_Alteracao()
{
    // The first check after the load counts whatever the fields hold by then as unchanged.
    if (!bInicialTomado) {
        binder_.snapshot().take();
        bInicialTomado = true;
    }
    commands_.changed(binder_.snapshot().changed());
    cmdfechar->setText(txtdRazaoSocil->text().isEmpty() ? QStringLiteral("Fecha&r") : QStringLiteral("Continua&r"));
}

rules::Boxes frmQDXCadast::boxes() const
{
    rules::Boxes b = binder_.draft();
    // The checks read the postal code and the hours as shown, prompts and literals included.
    b.txtccep = txtccep->text();
    b.cmbDDatum = cmbDDatum->currentText();
    b.mskhInicProdc = mskhInicProdc->text();
    b.mskhFimProdc = mskhFimProdc->text();
    const QVariant seasonal = binder_.values().value(kSeasonal);
    b.chkSaznlSim = !seasonal.isNull() && seasonal.toBool();
    b.chkSaznlNao = !seasonal.isNull() && !seasonal.toBool();
    // The sewage choice and its complement follow the list's own rules.
    b.optEsgtoPublc = optEsgtoPublc->isChecked();
    b.cboOutraDispsSelected = cboOutraDisps->currentIndex() >= 0;
    b.cboOutraDisps = cboOutraDisps->currentText();
    b.txtcomplementoShown = !txtcomplemento->isHidden();
    b.txtcomplemento = txtcomplemento->text();
    b.costShown = !Frame1->isHidden();
    b.storedCost = storedCost_;
    return b;
}

void frmQDXCadast::cmdCancelar_Click()
{
    ctx.navigator->show(core::ScreenId::frmQDX);
}

void frmQDXCadast::cmdfechar_Click()
{
    platform::WaitCursor wait;
    if (core::trimBlanks(txtdRazaoSocil->text()).isEmpty()) {
        ctx.navigator->show(core::ScreenId::frmQDX);
        return;
    }
    if (ctx.gSimplificado == QLatin1String("sim")) {
        ctx.navigator->show(core::ScreenId::frmEntrg);
        return;
    }
    ctx.gTipoMatriPrima = QStringLiteral("M");
    ctx.navigator->show(core::ScreenId::frmChamnConsl);
}

void frmQDXCadast::chkMEEPP_Click()
{
    // The answer belongs to the request screen.
    chkMEEPP->setChecked(ctx.gMicroEPP.value_or(false));
}

void frmQDXCadast::chkSaznl_Click(int index)
{
    if (!chkSaznl[index]->isChecked())
        return;
    if (index == 0) {
        txtProdcSznl->setEnabled(true);
        chkSaznl[1]->setChecked(false);
    } else {
        txtProdcSznl->clear();
        txtProdcSznl->setEnabled(false);
        chkSaznl[0]->setChecked(false);
    }
}

void frmQDXCadast::Form_Unload()
{
    timerFAlterou->stop();
}

}  // namespace declaration
