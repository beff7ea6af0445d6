#include "declaration/frmQDXCadast.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/text_cleanup.h"
#include "declaration/registration_loader.h"
#include "declaration/registration_store.h"
#include "platform/cursor.h"
#include "platform/masked_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace declaration {

namespace rules = registration_rules;

frmQDXCadast::frmQDXCadast(core::Context& context) : core::Screen(context, QStringLiteral("frmQDXCadast"))
{
    setWindowTitle(QStringLiteral("Informações Cadastrais"));
    setHelpTopic(QStringLiteral("03_informacoes_cadastrais.htm"));
    buildControls();
    trackChanges();
    wireSewage();
    wireFields();

    onClick(cmkOk, &frmQDXCadast::cmkOk_Click);
    onClick(cmdCancelar, &frmQDXCadast::cmdCancelar_Click);
    onClick(cmdfechar, &frmQDXCadast::cmdfechar_Click);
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
    snapshot_.take();
    cmdfechar->setText(txtdRazaoSocil->text().isEmpty() ? QStringLiteral("Fecha&r") : QStringLiteral("Continua&r"));
}

void frmQDXCadast::trackChanges()
{
    snapshot_.setFields({
        txtnmuncp,     txtnseqnc,      txtdRazaoSocil, txtdLogrd,       txtnlogrd,      txtdlogrdcompm,
        txtdbairr,     txtccep,        txtndddemprs,   txtntelfnemprs,  txtnfax,        txtdemail,
        txtcCnpj,      txtnBacia,      txtnUGRHI,      txtdativd,       Txtqutmn,       Txtqutme,
        txtqalttd,     cmbIFuso,       cmbDDatum,      txtProdcSznl,    chkSaznl[0],    chkSaznl[1],
        txtqareaterrn, txtqareaconst,  txtqareaarlivre, txtqareaequpm,  txtqarealavra,  txtqfuncnadmns,
        txtqfuncnprodt, mskhInicProdc, mskhFimProdc,   txtnprodtmes,    txtnprodtdia,   txtdrespn,
        txtnDDDResps,  txtntelfnResps, txtdcontt,      txtnDDDContt,    txtnTelfnContt, txtdemailcontt,
        optEsgtoOutro, optEsgtoPublc,  cboOutraDisps,  txtcomplemento,  txtvcusto,
    });
    // The area codes of the company and of the responsible person count by
    // the number they hold: "05" and "5" are the same.
    snapshot_.setReader([this](const QWidget* w) {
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
}

void frmQDXCadast::Verificar_Alteracao()
{
    // The first check after the load counts whatever the fields hold by then as unchanged.
    if (!bInicialTomado) {
        snapshot_.take();
        bInicialTomado = true;
    }
    snapshot_.apply(cmkOk, cmdCancelar, cmdfechar);
    cmdfechar->setText(txtdRazaoSocil->text().isEmpty() ? QStringLiteral("Fecha&r") : QStringLiteral("Continua&r"));
}

rules::Boxes frmQDXCadast::boxes() const
{
    rules::Boxes b;
    b.txtdRazaoSocil = txtdRazaoSocil->text();
    b.txtdLogrd = txtdLogrd->text();
    b.txtnlogrd = txtnlogrd->text();
    b.txtdlogrdcompm = txtdlogrdcompm->text();
    b.txtdbairr = txtdbairr->text();
    b.txtccep = txtccep->text();
    b.txtccepDigits = txtccep->clipText();
    b.txtdmuncp = txtdmuncp->text();
    b.txtnmuncp = txtnmuncp->text();
    b.txtndddemprs = txtndddemprs->text();
    b.txtntelfnemprsDigits = txtntelfnemprs->clipText();
    b.txtnfaxDigits = txtnfax->clipText();
    b.txtdemail = txtdemail->text();
    b.txtcCnpj = txtcCnpj->text();
    b.txtnBacia = txtnBacia->text();
    b.txtnUGRHI = txtnUGRHI->text();
    b.txtcibge = txtcibge->text();
    b.txtdativd = txtdativd->text();
    b.Txtqutmn = Txtqutmn->text();
    b.Txtqutme = Txtqutme->text();
    b.txtqalttd = txtqalttd->text();
    b.cmbIFuso = cmbIFuso->currentText();
    b.cmbDDatum = cmbDDatum->currentText();
    b.txtqareaterrn = txtqareaterrn->text();
    b.txtqareaconst = txtqareaconst->text();
    b.txtqareaarlivre = txtqareaarlivre->text();
    b.txtqareaequpm = txtqareaequpm->text();
    b.txtqarealavra = txtqarealavra->text();
    b.txtqfuncnadmns = txtqfuncnadmns->text();
    b.txtqfuncnprodt = txtqfuncnprodt->text();
    b.mskhInicProdc = mskhInicProdc->text();
    b.mskhFimProdc = mskhFimProdc->text();
    b.txtnprodtmes = txtnprodtmes->text();
    b.txtnprodtdia = txtnprodtdia->text();
    b.chkSaznlSim = chkSaznl[0]->isChecked();
    b.chkSaznlNao = chkSaznl[1]->isChecked();
    b.txtProdcSznl = txtProdcSznl->text();
    b.txtdrespn = txtdrespn->text();
    b.txtnDDDResps = txtnDDDResps->text();
    b.txtntelfnRespsDigits = txtntelfnResps->clipText();
    b.txtdcontt = txtdcontt->text();
    b.txtnDDDContt = txtnDDDContt->text();
    b.txtnTelfnConttDigits = txtnTelfnContt->clipText();
    b.txtdemailcontt = txtdemailcontt->text();
    b.optEsgtoPublc = optEsgtoPublc->isChecked();
    b.cboOutraDispsSelected = cboOutraDisps->currentIndex() >= 0;
    b.cboOutraDisps = cboOutraDisps->currentText();
    b.txtcomplementoShown = !txtcomplemento->isHidden();
    b.txtcomplemento = txtcomplemento->text();
    b.costShown = !Frame1->isHidden();
    b.txtvcusto = txtvcusto->text();
    return b;
}

void frmQDXCadast::cmdCancelar_Click()
{
    ctx.navigator->show(QStringLiteral("frmQDX"));
}

void frmQDXCadast::cmdfechar_Click()
{
    platform::WaitCursor wait;
    if (core::trimBlanks(txtdRazaoSocil->text()).isEmpty()) {
        ctx.navigator->show(QStringLiteral("frmQDX"));
        return;
    }
    if (ctx.gSimplificado.toString() == QLatin1String("sim")) {
        ctx.navigator->show(QStringLiteral("frmEntrg"));
        return;
    }
    ctx.gOperacao.clear();
    ctx.gTipoMatriPrima = QStringLiteral("M");
    ctx.navigator->show(QStringLiteral("frmChamnConsl"));
}

void frmQDXCadast::chkMEEPP_Click()
{
    // The answer belongs to the request screen.
    chkMEEPP->setChecked(core::truthy(ctx.gMicroEPP));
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
