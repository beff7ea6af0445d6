#include "declaration/registration_loader.h"

#include "core/context.h"
#include "core/text_boxes.h"
#include "declaration/frmQDXCadast.h"
#include "declaration/registration_rules.h"
#include "declaration/registration_store.h"
#include "core/tables/declaration.h"
#include "core/tables/reference.h"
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

#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace core::tables;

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

// A telephone as its box shows it: the digits its masks hold, packed to the right.
QString telephone(const QVariant& v)
{
    QString held;
    if (!v.isNull())
        for (const QChar c : QString::number(v.toLongLong()))
            if (c.isDigit() && held.size() < 9)
                held += c;
    return registration_rules::telephoneAligned(held);
}

// The name of a stored code; none for no code or one not in the dictionary.
QString nameOf(const QVariant& code, const std::function<std::optional<QString>()>& lookup)
{
    if (code.isNull())
        return QString();
    const std::optional<QString> name = lookup();
    return name ? *name : QString();
}

}  // namespace

// Outside the unnamed namespace: the screen lets it reach its sewage controls.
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

namespace {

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

    const bool temporary = core::openDeclarationKey(ctx).code == core::kTemporaryCode;
    // How each field shows its stored value, by its column: none given, the text as stored.
    using Shown = std::function<QVariant(const QVariant& v)>;
    const auto notZeroShown = [](const QVariant& v) -> QVariant { return notZero(v) ? shown(v) : QString(); };
    const auto hours = [&](bool end) -> Shown {
        // A company still unnamed has no working hours yet.
        return [&r, end](const QVariant& v) -> QVariant {
            return textOf(r["DRAZAOSOCIL"]) == kUnregistered ? QString() : hourText(v, end);
        };
    };
    const std::vector<std::pair<core::ColumnName, Shown>> shownBy = {
        {EMPRS::CIBGE, textOf},
        {EMPRSINVNT::NMUNCP, [&](const QVariant&) { return QString::number(ctx.gNMUNCP); }},
        {EMPRSINVNT::NSEQNC, [&](const QVariant&) { return QString::number(ctx.gNSEQNC); }},
        {EMPRS::DATIVD, [&](const QVariant&) { return ctx.gDescAtividade; }},
        {core::named(QStringLiteral("FATORW")),
         [&](const QVariant&) { return ctx.gFatorW ? shown(*ctx.gFatorW) : QString(); }},
        {EMPRS::CCEP, [](const QVariant& v) { return notZero(v) ? digits(v, 8) : QString(); }},
        {EMPRS::NDDD, [](const QVariant& v) { return notZero(v) ? digits(v, 2) : QString(); }},
        {EMPRS::CCGC, [](const QVariant& v) { return notZero(v) ? digits(v, 14) : QString(); }},
        // Stored numbers without their leading zeros stand at the right of the box.
        {EMPRS::NTELFN, [](const QVariant& v) { return telephone(notZero(v) ? v : QVariant()); }},
        {EMPRS::NTELEX, [](const QVariant& v) { return telephone(notZero(v) ? v : QVariant()); }},
        {EMPRSINVNT::NTELFNRESPN, telephone},
        {EMPRSINVNT::NTELFNCONTT, telephone},
        {EMPRSINVNT::NDDDRESPN, [](const QVariant& v) { return v.isNull() ? QString() : digits(v, 2); }},
        {EMPRSINVNT::NDDDCONTT, [](const QVariant& v) { return v.isNull() ? QString() : digits(v, 2); }},
        {EMPRSQUEST::SMICROEPP, [&](const QVariant&) { return ctx.gMicroEPP.value_or(false); }},
        {EMPRS::QALTTD,
         [&](const QVariant& v) {
             return !v.isNull() && v.toDouble() > -1 && notZero(r["QUTMN"]) ? shown(v) : QString();
         }},
        {EMPRS::IFUSO, notZeroShown},
        {EMPRSINVNT::HINICIPRODT, hours(false)},
        {EMPRSINVNT::HTERMNPRODT, hours(true)},
        {core::named(QStringLiteral("SAZONAL")), [&](const QVariant&) { return !textOf(r["DPRODCSAZNL"]).isEmpty(); }},
        {MUNCP::DMUNCP,
         [&](const QVariant&) {
             const auto name = store::municipalityName(ctx.db(), r["NMUNCP"]);
             return name && !temporary ? *name : QString();
         }},
        {BACIA::DBACIA,
         [&](const QVariant&) { return nameOf(r["NBACIA"], [&] { return store::basinName(ctx.db(), r["NBACIA"]); }); }},
        {UGRHI::DUGRHI,
         [&](const QVariant&) { return nameOf(r["NUGRHI"], [&] { return store::ugrhiName(ctx.db(), r["NUGRHI"]); }); }},
        // The numbers shown only when not zero.
        {EMPRS::NBACIA, notZeroShown},
        {EMPRS::NUGRHI, notZeroShown},
        {EMPRS::QUTMN, notZeroShown},
        {EMPRS::QUTME, notZeroShown},
        {EMPRSINVNT::QAREATERRN, notZeroShown},
        {EMPRSINVNT::QAREACONST, notZeroShown},
        {EMPRSINVNT::QAREAARLIVRE, notZeroShown},
        {EMPRSINVNT::QAREAEQUPMNOVO, notZeroShown},
        {EMPRSINVNT::QAREALAVRA, notZeroShown},
        {EMPRSINVNT::QFUNCNADMNS, notZeroShown},
        {EMPRSINVNT::QFUNCNPRODT, notZeroShown},
        {EMPRSINVNT::NPRODTMES, notZeroShown},
        {EMPRSINVNT::NPRODTDIA, notZeroShown},
        {EMPRSINVNT::VCUSTO, notZeroShown},
    };
    f.loadFields([&](const QString& column) -> QVariant {
        const QVariant v = r.has(column) ? r[column] : QVariant();
        for (const auto& [name, show] : shownBy)
            if (name.name() == column)
                return show(v);
        return textOf(v);
    });
    // Typing into a loaded masked box starts at its first position.
    for (platform::MaskedEdit* box : {f.txtccep, f.txtntelfnemprs, f.txtnfax, f.mskhInicProdc, f.mskhFimProdc,
                                      f.txtntelfnResps, f.txtnTelfnContt})
        box->setCursorPosition(0);
    // The screen knows one datum.
    if (!r["DDATUM"].isNull())
        f.cmbDDatum->setCurrentText(QStringLiteral("SAD69"));
    restoreSewage(ctx, f);

    const QString key = (QStringLiteral("00") + f.txtcibge->text()).right(10);
    const qint64 activity = key.left(7).toLongLong();
    ctx.gCodAtividade = QString::number(activity);
    const std::optional<bool> cost = showCostFrame(ctx, activity, key.right(3).toLongLong(), key.left(7));
    f.Frame1->setVisible(cost.value_or(false));
    f.storedCost_ = r["VCUSTO"];
    // Without its activity the CNPJ stays as stored; no CNPJ stays empty.
    if (cost && !f.txtcCnpj->text().isEmpty())
        core::Formatar_Mascara(f.txtcCnpj);
}

}  // namespace declaration
