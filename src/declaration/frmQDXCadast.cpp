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
    binder_.snapshot().take();
    cmdfechar->setText(txtdRazaoSocil->text().isEmpty() ? QStringLiteral("Fecha&r") : QStringLiteral("Continua&r"));
}

void frmQDXCadast::trackChanges()
{
    // In the loader's order: a field's shown value may follow an earlier one's.
    binder_.text(txtcibge, QStringLiteral("CIBGE"))
        .text(txtnmuncp, QStringLiteral("NMUNCP"))
        .text(txtnseqnc, QStringLiteral("NSEQNC"))
        .text(txtdativd, QStringLiteral("DATIVD"))
        .text(txtnw, QStringLiteral("FATORW"))
        .wholeText(txtdRazaoSocil, QStringLiteral("DRAZAOSOCIL"))
        .wholeText(txtdLogrd, QStringLiteral("DLOGRD"))
        .wholeText(txtnlogrd, QStringLiteral("NLOGRD"))
        .wholeText(txtdlogrdcompm, QStringLiteral("DLOGRDCOMPM"))
        .wholeText(txtdbairr, QStringLiteral("DBAIRR"))
        .digits(txtccep, QStringLiteral("CCEP"))
        .text(txtndddemprs, QStringLiteral("NDDD"))
        .digits(txtntelfnemprs, QStringLiteral("NTELFN"))
        .digits(txtnfax, QStringLiteral("NTELEX"))
        .wholeText(txtdemail, QStringLiteral("DEMAIL"))
        .text(txtcCnpj, QStringLiteral("CCGC"))
        .text(txtnBacia, QStringLiteral("NBACIA"))
        .text(txtnUGRHI, QStringLiteral("NUGRHI"))
        .yesNo(chkMEEPP, QStringLiteral("SMICROEPP"))
        .text(Txtqutmn, QStringLiteral("QUTMN"))
        .text(Txtqutme, QStringLiteral("QUTME"))
        .text(txtqalttd, QStringLiteral("QALTTD"))
        .choice(cmbIFuso, QStringLiteral("IFUSO"), {QStringLiteral("22"), QStringLiteral("23")})
        .text(txtqareaterrn, QStringLiteral("QAREATERRN"))
        .text(txtqareaconst, QStringLiteral("QAREACONST"))
        .text(txtqareaarlivre, QStringLiteral("QAREAARLIVRE"))
        .text(txtqareaequpm, QStringLiteral("QAREAEQUPMNOVO"))
        .text(txtqarealavra, QStringLiteral("QAREALAVRA"))
        .text(txtqfuncnadmns, QStringLiteral("QFUNCNADMNS"))
        .text(txtqfuncnprodt, QStringLiteral("QFUNCNPRODT"))
        .digits(mskhInicProdc, QStringLiteral("HINICIPRODT"))
        .digits(mskhFimProdc, QStringLiteral("HTERMNPRODT"))
        .text(txtnprodtmes, QStringLiteral("NPRODTMES"))
        .text(txtnprodtdia, QStringLiteral("NPRODTDIA"))
        .wholeText(txtProdcSznl, QStringLiteral("DPRODCSAZNL"))
        .yesNo(chkSaznl[0], QStringLiteral("SAZONAL"), chkSaznl[1])
        .wholeText(txtdrespn, QStringLiteral("DRESPN"))
        .text(txtnDDDResps, QStringLiteral("NDDDRESPN"))
        .digits(txtntelfnResps, QStringLiteral("NTELFNRESPN"))
        .wholeText(txtdcontt, QStringLiteral("DCONTT"))
        .text(txtnDDDContt, QStringLiteral("NDDDCONTT"))
        .digits(txtnTelfnContt, QStringLiteral("NTELFNCONTT"))
        .wholeText(txtdemailcontt, QStringLiteral("DEMAILCONTT"))
        .text(txtvcusto, QStringLiteral("VCUSTO"))
        .text(txtdmuncp, QStringLiteral("DMUNCP"))
        .text(txtdBacia, QStringLiteral("DBACIA"))
        .text(txtdUGRHI, QStringLiteral("DUGRHI"));
    // The datum and the sewage choice load through their own rules; the
    // names looked up and the ME/EPP answer are no change of the user's.
    binder_.snapshot().setFields({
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
    binder_.snapshot().apply(cmkOk, cmdCancelar, cmdfechar);
    cmdfechar->setText(txtdRazaoSocil->text().isEmpty() ? QStringLiteral("Fecha&r") : QStringLiteral("Continua&r"));
}

rules::Boxes frmQDXCadast::boxes() const
{
    const QVariantMap d = binder_.draft();
    const auto text = [&d](const char* column) { return d.value(QLatin1String(column)).toString(); };
    rules::Boxes b;
    b.txtdRazaoSocil = text("DRAZAOSOCIL");
    b.txtdLogrd = text("DLOGRD");
    b.txtnlogrd = text("NLOGRD");
    b.txtdlogrdcompm = text("DLOGRDCOMPM");
    b.txtdbairr = text("DBAIRR");
    // The checks read the postal code and the hours as shown, prompts and literals included.
    b.txtccep = txtccep->text();
    b.txtccepDigits = text("CCEP");
    b.txtdmuncp = text("DMUNCP");
    b.txtnmuncp = text("NMUNCP");
    b.txtndddemprs = text("NDDD");
    b.txtntelfnemprsDigits = text("NTELFN");
    b.txtnfaxDigits = text("NTELEX");
    b.txtdemail = text("DEMAIL");
    b.txtcCnpj = text("CCGC");
    b.txtnBacia = text("NBACIA");
    b.txtnUGRHI = text("NUGRHI");
    b.txtcibge = text("CIBGE");
    b.txtdativd = text("DATIVD");
    b.Txtqutmn = text("QUTMN");
    b.Txtqutme = text("QUTME");
    b.txtqalttd = text("QALTTD");
    b.cmbIFuso = text("IFUSO");
    b.cmbDDatum = cmbDDatum->currentText();
    b.txtqareaterrn = text("QAREATERRN");
    b.txtqareaconst = text("QAREACONST");
    b.txtqareaarlivre = text("QAREAARLIVRE");
    b.txtqareaequpm = text("QAREAEQUPMNOVO");
    b.txtqarealavra = text("QAREALAVRA");
    b.txtqfuncnadmns = text("QFUNCNADMNS");
    b.txtqfuncnprodt = text("QFUNCNPRODT");
    b.mskhInicProdc = mskhInicProdc->text();
    b.mskhFimProdc = mskhFimProdc->text();
    b.txtnprodtmes = text("NPRODTMES");
    b.txtnprodtdia = text("NPRODTDIA");
    const QVariant seasonal = d.value(QStringLiteral("SAZONAL"));
    b.chkSaznlSim = !seasonal.isNull() && seasonal.toBool();
    b.chkSaznlNao = !seasonal.isNull() && !seasonal.toBool();
    b.txtProdcSznl = text("DPRODCSAZNL");
    b.txtdrespn = text("DRESPN");
    b.txtnDDDResps = text("NDDDRESPN");
    b.txtntelfnRespsDigits = text("NTELFNRESPN");
    b.txtdcontt = text("DCONTT");
    b.txtnDDDContt = text("NDDDCONTT");
    b.txtnTelfnConttDigits = text("NTELFNCONTT");
    b.txtdemailcontt = text("DEMAILCONTT");
    // The sewage choice and its complement follow the list's own rules.
    b.optEsgtoPublc = optEsgtoPublc->isChecked();
    b.cboOutraDispsSelected = cboOutraDisps->currentIndex() >= 0;
    b.cboOutraDisps = cboOutraDisps->currentText();
    b.txtcomplementoShown = !txtcomplemento->isHidden();
    b.txtcomplemento = txtcomplemento->text();
    b.costShown = !Frame1->isHidden();
    b.txtvcusto = text("VCUSTO");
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
