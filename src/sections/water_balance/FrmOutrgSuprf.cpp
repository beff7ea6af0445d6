/*
 * Edits one grant point, either new or taken from the list. The list calls prepare with a task,
 * which sets the screen up for the kind and, for an alteration, loads the point; activation then
 * takes the snapshot that later edits are compared with. binder_ ties the ten boxes to their
 * columns and to the draft, so loading, change detection and saving use the same fields.
 * cmdOk_Click checks the draft and stores it, and cmdfechar_Click returns to the list with the
 * operation and the last point included.
 */
#include "sections/water_balance/FrmOutrgSuprf.h"
#include "sections/water_balance/FrmOutrgConsl.h"

#include "sections/water_balance/FrmOutrgConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/key_press.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "platform/masked_edit.h"
#include "sections/water_balance/grant_kinds.h"
#include "sections/water_balance/grant_point_store.h"
#include "core/tables/water_balance.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace core::tables;

namespace water_balance {

namespace form = platform::form;
namespace rules = grant_point_rules;
namespace store = grant_point_store;
using platform::Answer;

namespace {

constexpr core::ScreenId kList = core::ScreenId::FrmOutrgConsl;

// A number box under its caption: right-aligned, digits only, at most maxLength.
QLineEdit* numberBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength)
{
    QLineEdit* box = form::textBox(parent, name, left, top, width, 315, maxLength);
    box->setAlignment(Qt::AlignRight);
    // Pasted text passes the key filter; the box still holds digits only.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    return box;
}

// Null becomes an empty box, while a stored 0 is shown as "0", so the two stay distinct on screen.
QString numberShown(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

}  // namespace

// connectRules binds the boxes that buildControls creates, so the order is fixed. Form_Load
// returns false for GrantOperation::None after filling the header, and that result is of no
// interest here.
FrmOutrgSuprf::FrmOutrgSuprf(core::Context& context) : GrantPointScreen(context, core::ScreenId::FrmOutrgSuprf)
{
    setWindowTitle(QStringLiteral("  Captações e Lançamentos - Resumo"));
    buildControls();
    connectRules();
    // The operation comes with the list's task; until then only the header.
    core::handled(ctx, [&] { Form_Load(GrantOperation::None); });
}

void FrmOutrgSuprf::buildControls()
{
    constexpr int kWidth = 7005;
    form::size(this, kWidth, 5160);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, kWidth, false);
    header.fraCbclh->setEnabled(false);

    fraMatriPrima = form::frame(this, "fraMatriPrima", QString(), 120, 735, kWidth - 240, 3420);
    // Both titles occupy the same place; Form_Load makes exactly one of them visible.
    LblSup = form::label(fraMatriPrima, "LblSup", QString(), 120, 240, 6400, 255);
    LblSub = form::label(fraMatriPrima, "LblSub", QString(), 120, 240, 6400, 255);
    for (QLabel* title : {LblSup, LblSub}) {
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
    }

    form::label(fraMatriPrima, "lblPonto", QStringLiteral("Ponto"), 120, 630, 900, 255);
    // The length bounds the value as well: three digits allow points up to 999. The other boxes
    // are limited in the same way, for instance seven digits for UTM-N and six for UTM-E.
    Txtnlocal = numberBox(fraMatriPrima, "Txtnlocal", 120, 900, 900, 3);
    form::label(fraMatriPrima, "lblOutorga", QStringLiteral("Nº Outorga"), 1140, 630, 1200, 255);
    Txtnoutrg = numberBox(fraMatriPrima, "Txtnoutrg", 1140, 900, 1200, 7);
    form::label(fraMatriPrima, "lblValidade", QStringLiteral("Data Validade"), 2460, 630, 1320, 255);
    mskaoutrg = form::maskedBox(fraMatriPrima, "mskaoutrg", QStringLiteral("##/##/####"), 2460, 900, 1320, 315);
    form::label(fraMatriPrima, "lblVazao", QStringLiteral("  Vazão                 (m³/h)  "), 3900, 630, 2400,
                255);
    txtqVazao = numberBox(fraMatriPrima, "txtqVazao", 3900, 900, 1200, 6);

    form::label(fraMatriPrima, "lblPosicao", QStringLiteral("Posição Geográfica"), 120, 1380, 4200, 255);
    form::label(fraMatriPrima, "lblUtmN", QStringLiteral("UTM-N (m)"), 120, 1650, 1320, 255);
    Txtqutmn = numberBox(fraMatriPrima, "Txtqutmn", 120, 1920, 1320, 7);
    form::label(fraMatriPrima, "lblUtmE", QStringLiteral("UTM-E (m)"), 1560, 1650, 1320, 255);
    Txtqutme = numberBox(fraMatriPrima, "Txtqutme", 1560, 1920, 1320, 6);
    form::label(fraMatriPrima, "lblAltitude", QStringLiteral("Altitude (m)"), 3000, 1650, 1320, 255);
    TxtAlttd = numberBox(fraMatriPrima, "TxtAlttd", 3000, 1920, 1200, 4);

    // These labels are kept as members, unlike the captions above, because Form_Load hides them
    // together with their boxes when the point is not groundwater.
    LblNivel = form::label(fraMatriPrima, "LblNivel", QStringLiteral("Nível d'Água"), 120, 2400, 2760, 255);
    LblDinmc = form::label(fraMatriPrima, "LblDinmc", QStringLiteral("Dinâmico (m)"), 120, 2670, 1320, 255);
    TxtQDinmc = numberBox(fraMatriPrima, "TxtQDinmc", 120, 2940, 1320, 4);
    LblEsttc = form::label(fraMatriPrima, "LblEsttc", QStringLiteral("Estático (m)"), 1560, 2670, 1320, 255);
    TxtQEsttc = numberBox(fraMatriPrima, "TxtQEsttc", 1560, 2940, 1320, 4);
    LblProfn = form::label(fraMatriPrima, "LblProfn", QStringLiteral("   Prof.                (m)"), 3000, 2670, 1800,
                           255);
    TxtQProfn = numberBox(fraMatriPrima, "TxtQProfn", 3000, 2940, 1200, 4);

    // Cancelar and Fechar run the same handler: both leave the screen without storing and without
    // asking.
    Frame1 = core::buildCommandFrame(
        *this,
        core::editFrame("Frame1", kWidth - 3525, 4260,
                        {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                         {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), [this] { cmdfechar_Click(); }},
                         {&cmdfechar, "cmdfechar", QStringLiteral("&Fechar"), [this] { cmdfechar_Click(); }}}));
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    commands_.changed(false);
    form::fitCaptions(this);

    tabOrder({Txtnlocal, Txtnoutrg, mskaoutrg, txtqVazao, Txtqutmn, Txtqutme, TxtAlttd, TxtQDinmc, TxtQEsttc,
              TxtQProfn, cmdOk, cmdCancelar, cmdfechar});
}

void FrmOutrgSuprf::connectRules()
{
    // The ten fields, as the list hands a point over and the change check compares them.
    // Digits only, typed or pasted; the date's mask takes its own keys.
    using D = rules::Draft;
    const auto digits = core::Typing::Digits;
    // Each call ties a box to its column, its key filter, its draft member and the function that
    // turns a stored value into text. The column must be one that store::byColumn supplies,
    // otherwise fill finds no value for it and the box stays blank.
    binder_.typed(Txtnlocal, AGUAOUTRG::NLOCAL, digits, &D::nlocal, numberShown)
        .typed(Txtnoutrg, AGUAOUTRG::NOUTRG, digits, &D::noutrg, numberShown)
        .typed(mskaoutrg, AGUAOUTRG::AOUTRGVALDD, core::Typing::AsTyped, &D::aoutrgvaldd, rules::dateShown)
        .typed(txtqVazao, AGUAOUTRG::QVAZAO, digits, &D::qvazao, numberShown)
        .typed(Txtqutmn, AGUAOUTRG::QUTMN, digits, &D::qutmn, numberShown)
        .typed(Txtqutme, AGUAOUTRG::QUTME, digits, &D::qutme, numberShown)
        .typed(TxtAlttd, AGUAOUTRG::QALTTD, digits, &D::qalttd, numberShown)
        .typed(TxtQDinmc, AGUAOUTRG::QNIVELAGUADINMC, digits, &D::dinmc, numberShown)
        .typed(TxtQEsttc, AGUAOUTRG::QNIVELAGUAESTTC, digits, &D::esttc, numberShown)
        .typed(TxtQProfn, AGUAOUTRG::QPROFN, digits, &D::profn, numberShown);
    // Comes after the ten bindings, so that the snapshot covers all of them.
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });

    for (QLineEdit* box : {Txtnlocal, Txtnoutrg, txtqVazao, Txtqutmn, Txtqutme, TxtAlttd, TxtQDinmc, TxtQEsttc,
                           TxtQProfn}) {
        fields().onLeave(box, [this] { Verificar_Alteracao(); });
    }
    // The date box has a check of its own on leaving, besides the comparison that the other boxes
    // make. The check returns false when leaveDate refuses the text.
    fields().rule(mskaoutrg, {{}, [this](QWidget*) { return passes(rules::leaveDate(mskaoutrg->text())); },
                              [this] { Verificar_Alteracao(); }});
}

// Adapts the screen to the kind and to including or altering. The header is filled first and in
// any case; false means that the operation stands for no kind, and operation_ and the controls are
// then left as they were.
bool FrmOutrgSuprf::Form_Load(GrantOperation operation)
{
    platform::WaitCursor wait;
    header.fill(ctx);
    const auto op = rules::operationOf(operation);
    if (!op)
        return false;
    operation_ = *op;
    const bool sub = operation_.kind == kSub;
    LblSup->setVisible(!sub);
    LblSub->setVisible(sub);
    // Surface water and effluents share LblSup and differ only in its text; groundwater has its
    // own label.
    if (operation_.kind == kSup)
        LblSup->setText(QStringLiteral("Outorga - Águas Superficiais"));
    else if (sub)
        LblSub->setText(QStringLiteral("Outorga - Águas Subterrâneas"));
    else
        LblSup->setText(QStringLiteral("Outorga - Efluentes"));
    for (QWidget* w : std::initializer_list<QWidget*>{LblNivel, LblDinmc, TxtQDinmc, LblEsttc, TxtQEsttc, LblProfn,
                                                      TxtQProfn})
        w->setVisible(sub);
    // The number is part of what identifies the point. It can be typed only for a new one; in an
    // alteration it must stay as loaded, because store::alter receives it with the values.
    Txtnlocal->setEnabled(operation_.include);
    return true;
}

// Tells the navigator whether the screen may be shown. fill runs only for an alteration, so the 0
// in an including task is never looked up. ready starts as false, so an error raised inside also
// counts as a refusal. The operation is kept in handed_ for cmdfechar_Click to give back.
bool FrmOutrgSuprf::prepare(const GrantTask& task)
{
    handed_ = task.operation.value();
    bool ready = false;
    core::handled(ctx, [&] {
        ready = Form_Load(handed_) && (operation_.include || fill(task.nlocal));
    });
    return ready;
}

// The point as the list shows it; the levels and the depth of a groundwater point only.
bool FrmOutrgSuprf::fill(qint32 nlocal)
{
    const auto point = store::read(ctx.db(), core::openDeclarationKey(ctx), operation_.kind, nlocal);
    if (!point)
        return false;
    store::Point shown = *point;
    // Cleared in the copy before loading, so the hidden boxes are blank and do not carry values
    // the user cannot see.
    if (operation_.kind != kSub)
        shown.dinmc = shown.esttc = shown.profn = QVariant();
    const QVariantMap columns = store::byColumn(shown);
    // A column missing from the map yields an invalid variant, which numberShown turns into an
    // empty text.
    binder_.load([&](const QString& column) { return columns.value(column); });
    return true;
}

// Taken after prepare has filled the boxes, so the loaded values are the baseline and do not count
// as changes.
void FrmOutrgSuprf::Form_Activate()
{
    binder_.snapshot().take();
}

// Compares with the snapshot each time instead of setting a flag, so typing a value and then
// restoring it counts as unchanged.
void FrmOutrgSuprf::Verificar_Alteracao()
{
    commands_.changed(binder_.snapshot().changed());
}

rules::Draft FrmOutrgSuprf::draft() const
{
    return binder_.draft();
}

void FrmOutrgSuprf::cmdOk_Click()
{
    // Runs before draft() so that the checks and the save see the boxes as this call leaves them.
    core::Retirar_Caracter(this);
    // Preset to Yes because include reads it after the save: only a No set in the meantime closes
    // the screen.
    ctx.gResposta = Answer::Yes;
    const rules::Draft d = draft();
    if (!passes(rules::check(d)))
        return;
    if (operation_.include)
        include(d);
    else
        alter(d);
}

// Stores a new point and stays open for another unless the answer is No. The number must be free
// within its kind: point 7 under "SUP" does not stand in the way of point 7 under "SUB".
void FrmOutrgSuprf::include(const rules::Draft& d)
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const rules::Values values = rules::valuesOf(d, operation_.kind);
    if (store::exists(ctx.db(), key, operation_.kind, values.nlocal)) {
        refuse({QStringLiteral("Txtnlocal"), QStringLiteral("Ponto de Captação já cadastrado")});
        return;
    }
    if (!core::Salvar(
            ctx, [&] { store::include(ctx.db(), key, operation_.kind, values); }, core::Success::Incluido))
        return;  // rolled back: the entries stay, and no key is handed to the list
    // Set only after a successful save, with the number as typed. Each further point replaces it,
    // so the list selects the last one included.
    included_ = {d.nlocal, operation_.kind};
    emptyFields();
    if (ctx.gResposta == Answer::No) {
        cmdfechar_Click();
        return;
    }
    // The snapshot is not taken again here; the emptied boxes are compared with the one from
    // activation.
    Verificar_Alteracao();
    Txtnlocal->setFocus();
}

// Kind and number pick the stored point, and the remaining values replace its own. The screen
// closes only after a successful save.
void FrmOutrgSuprf::alter(const rules::Draft& d)
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const rules::Values values = rules::valuesOf(d, operation_.kind);
    if (!core::Salvar(
            ctx, [&] { store::alter(ctx.db(), key, operation_.kind, values); }, core::Success::Alterado))
        return;  // rolled back: the entries stay
    cmdfechar_Click();
}

// The ten entry fields only; the header keeps the declaration.
void FrmOutrgSuprf::emptyFields()
{
    // The general clearing comes first, so the masked box ends with the empty form of its date and
    // not with what clear() left.
    binder_.clear();
    mskaoutrg->setText(rules::kEmptyDate);
}

void FrmOutrgSuprf::cmdfechar_Click()
{
    platform::WaitCursor wait;
    // Suspended before close(), since closing takes the focus from a box and a half-typed date
    // would otherwise meet its leaving check.
    fields().suspend(true);
    close();
    const GrantOperation done = handed_;
    // The list receives both values before it is shown, as its Form_Activate reads them. If
    // nothing was included, included_ is empty and the list goes back to its remembered row.
    ctx.navigator->showPrepared(kList, [&](core::Screen* s) {
        if (auto* list = qobject_cast<FrmOutrgConsl*>(s)) {
            list->cameBackFrom(done);
            list->selectIncluded(included_);
        }
    });
}

}  // namespace water_balance
