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
    // Each field is bound by its row of the layout; what the snapshot
    // compares is said there. The area codes of the company and of the responsible person count by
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
