#include "declaration/registration_loader.h"

#include "core/context.h"
#include "core/text_boxes.h"
#include "declaration/frmQDXCadast.h"
#include "declaration/registration_rules.h"
#include "declaration/registration_store.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/masked_edit.h"
#include "platform/number_text.h"
#include "platform/regional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>

#include <optional>

namespace declaration {

namespace store = registration_store;

namespace {

const QString kUnregistered = QString(QChar(0x00A0));

bool notZero(const QVariant& v)
{
    return !v.isNull() && v.toDouble() != 0;
}

// A number as the user's regional format shows it.
QString shown(const QVariant& v)
{
    if (v.isNull())
        return QString();
    return platform::regionalText(platform::doubleText(v.toDouble()));
}

QString digits(const QVariant& v, int width)
{
    return QStringLiteral("%1").arg(v.toLongLong(), width, 10, QChar(u'0'));
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A stored text longer than its box allows is shown whole, so that saving
// the screen again does not cut it.
void setStored(QLineEdit* box, const QVariant& v)
{
    const QString text = textOf(v);
    if (text.size() > box->maxLength())
        box->setMaxLength(int(text.size()));
    box->setText(text);
}

// A stored time of day in the program's time format ("HH:mm:ss").
QString timeText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QTime)
        return platform::Regional::formatTime(v.toTime());
    // A bare number is a fraction of a day.
    return platform::Regional::formatTime(QTime(0, 0).addSecs(int(platform::roundHalfEven(v.toDouble() * 86400))));
}

// What an hour box is given: hours, minutes and seconds; the box keeps the first two.
QString hourText(const QVariant& v, bool end)
{
    QString t = (QStringLiteral("00:00:00") + timeText(v)).right(8);
    if (end && t == QLatin1String("23:59:59"))
        t = QStringLiteral("24:00:00");
    return t;
}

void fillIfNotZero(QLineEdit* box, const QVariant& v)
{
    if (notZero(v))
        box->setText(shown(v));
}

void restoreSewage(core::Context& ctx, frmQDXCadast& f)
{
    const auto choice = store::sewageChoice(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC});
    if (!choice)
        return;
    if (choice->disposal == store::kPublicSewer) {
        f.optEsgtoPublc->setChecked(true);
        f.tmpDisps->setText(QString::number(choice->disposal));
        return;
    }
    f.optEsgtoOutro->setChecked(true);
    f.tmpDisps->setText(QString::number(choice->disposal));
    // The description chooses its entry, as typing it would.
    const int entry = f.cboOutraDisps->findText(choice->description, Qt::MatchFixedString);
    if (entry >= 0)
        f.cboOutraDisps->setCurrentIndex(entry);
    else
        f.cboOutraDisps->setEditText(choice->description);
    const QString text = f.cboOutraDisps->currentText();
    if (text == QLatin1String("Outros") || text == QStringLiteral("Rio, ribeirão ou córrego")) {
        f.cboOutraDisps_Click();
        setStored(f.txtcomplemento, choice->complement);
    }
}

// Only public water and sewage systems, and the sanitation activities
// without a factor, declare the cost of the undertaking. Nothing when the
// activity is missing from the dictionary, which the user is told.
std::optional<bool> showCostFrame(core::Context& ctx, qint64 activity, qint64 sequence, const QString& activityText)
{
    if (activity == 4011800 || activity == 4100901)
        return true;
    if (activity < 9000000 || activity > 9099999)
        return false;
    const auto w = store::activityFactor(ctx.db(), activity, sequence);
    if (!w) {
        ctx.dialogs->msgBox(QStringLiteral("Código da Atividade ") + activityText + QStringLiteral(" Não Cadastrado"));
        platform::restoreDefaultCursor();
        return std::nullopt;
    }
    if (w->toDouble() != 0)
        return false;
    return !(activity == 9000099 && sequence == 2);
}

}  // namespace

void Carregar_Cadastro(core::Context& ctx, frmQDXCadast& f)
{
    const auto found = store::registration(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC});
    if (!found)
        platform::noCurrentRecord();
    const platform::Row& r = *found;

    f.txtcibge->setText(textOf(r["CIBGE"]));
    f.txtnmuncp->setText(QString::number(ctx.gNMUNCP));
    f.txtnseqnc->setText(QString::number(ctx.gNSEQNC));
    f.txtdativd->setText(ctx.gDescAtividade.toString());
    f.txtnw->setText(ctx.gFatorW.isNull() || !ctx.gFatorW.isValid() ? QString() : shown(ctx.gFatorW));

    setStored(f.txtdRazaoSocil, r["DRAZAOSOCIL"]);
    setStored(f.txtdLogrd, r["DLOGRD"]);
    setStored(f.txtnlogrd, r["NLOGRD"]);
    setStored(f.txtdlogrdcompm, r["DLOGRDCOMPM"]);
    setStored(f.txtdbairr, r["DBAIRR"]);
    if (notZero(r["CCEP"]))
        f.txtccep->setText(digits(r["CCEP"], 8));
    if (notZero(r["NDDD"]))
        f.txtndddemprs->setText(digits(r["NDDD"], 2));
    if (notZero(r["NTELFN"]))
        f.txtntelfnemprs->setText(QString::number(r["NTELFN"].toLongLong()));
    if (notZero(r["NTELEX"]))
        f.txtnfax->setText(QString::number(r["NTELEX"].toLongLong()));
    setStored(f.txtdemail, r["DEMAIL"]);
    if (notZero(r["CCGC"]))
        f.txtcCnpj->setText(digits(r["CCGC"], 14));
    fillIfNotZero(f.txtnBacia, r["NBACIA"]);
    fillIfNotZero(f.txtnUGRHI, r["NUGRHI"]);
    f.chkMEEPP->setChecked(core::truthy(ctx.gMicroEPP));
    fillIfNotZero(f.Txtqutmn, r["QUTMN"]);
    fillIfNotZero(f.Txtqutme, r["QUTME"]);
    if (!r["QALTTD"].isNull() && r["QALTTD"].toDouble() > -1 && !f.Txtqutmn->text().isEmpty())
        f.txtqalttd->setText(shown(r["QALTTD"]));
    if (notZero(r["IFUSO"]))
        f.cmbIFuso->setCurrentIndex(f.cmbIFuso->findText(shown(r["IFUSO"])));
    // The screen knows one datum.
    if (!r["DDATUM"].isNull())
        f.cmbDDatum->setCurrentText(QStringLiteral("SAD69"));
    fillIfNotZero(f.txtqareaterrn, r["QAREATERRN"]);
    fillIfNotZero(f.txtqareaconst, r["QAREACONST"]);
    fillIfNotZero(f.txtqareaarlivre, r["QAREAARLIVRE"]);
    fillIfNotZero(f.txtqareaequpm, r["QAREAEQUPMNOVO"]);
    fillIfNotZero(f.txtqarealavra, r["QAREALAVRA"]);
    fillIfNotZero(f.txtqfuncnadmns, r["QFUNCNADMNS"]);
    fillIfNotZero(f.txtqfuncnprodt, r["QFUNCNPRODT"]);
    // A company still unnamed has no working hours yet.
    if (textOf(r["DRAZAOSOCIL"]) != kUnregistered) {
        f.mskhInicProdc->setText(hourText(r["HINICIPRODT"], false));
        f.mskhFimProdc->setText(hourText(r["HTERMNPRODT"], true));
    }
    fillIfNotZero(f.txtnprodtmes, r["NPRODTMES"]);
    fillIfNotZero(f.txtnprodtdia, r["NPRODTDIA"]);
    setStored(f.txtProdcSznl, r["DPRODCSAZNL"]);
    if (!f.txtProdcSznl->text().isEmpty()) {
        f.chkSaznl[0]->setChecked(true);
        f.chkSaznl[1]->setChecked(false);
    } else {
        f.chkSaznl[1]->setChecked(true);
        f.chkSaznl[0]->setChecked(false);
    }
    setStored(f.txtdrespn, r["DRESPN"]);
    f.txtnDDDResps->setText(r["NDDDRESPN"].isNull() ? QString() : digits(r["NDDDRESPN"], 2));
    f.txtntelfnResps->setText(r["NTELFNRESPN"].isNull() ? QString() : QString::number(r["NTELFNRESPN"].toLongLong()));
    setStored(f.txtdcontt, r["DCONTT"]);
    f.txtnDDDContt->setText(r["NDDDCONTT"].isNull() ? QString() : digits(r["NDDDCONTT"], 2));
    f.txtnTelfnContt->setText(r["NTELFNCONTT"].isNull() ? QString() : QString::number(r["NTELFNCONTT"].toLongLong()));
    setStored(f.txtdemailcontt, r["DEMAILCONTT"]);
    fillIfNotZero(f.txtvcusto, r["VCUSTO"]);

    if (const auto name = store::municipalityName(ctx.db(), r["NMUNCP"]))
        f.txtdmuncp->setText(*name);
    if (core::openDeclarationKey(ctx).code == core::kTemporaryCode)
        f.txtdmuncp->clear();

    if (!r["NBACIA"].isNull())
        if (const auto name = store::basinName(ctx.db(), r["NBACIA"]))
            f.txtdBacia->setText(*name);
    if (!r["NUGRHI"].isNull())
        if (const auto name = store::ugrhiName(ctx.db(), r["NUGRHI"]))
            f.txtdUGRHI->setText(*name);
    // Stored numbers without their leading zeros stand at the right of the box.
    for (platform::MaskedEdit* phone : {f.txtntelfnemprs, f.txtnfax, f.txtntelfnResps, f.txtnTelfnContt})
        phone->setText(registration_rules::telephoneAligned(phone->clipText()));
    restoreSewage(ctx, f);

    const QString key = (QStringLiteral("00") + f.txtcibge->text()).right(10);
    const qint64 activity = key.left(7).toLongLong();
    ctx.gCodAtividade = activity;
    const std::optional<bool> cost = showCostFrame(ctx, activity, key.right(3).toLongLong(), key.left(7));
    f.Frame1->setVisible(cost.value_or(false));
    // Without its activity the CNPJ stays as stored; no CNPJ stays empty.
    if (cost && !f.txtcCnpj->text().isEmpty())
        core::Formatar_Mascara(f.txtcCnpj);
}

}  // namespace declaration
