/*
 * Shows the declaration's grant points in a grid and starts adding, altering or deleting one. The
 * rows read from the store stay in rows_, and the commands find their point there through the
 * grid's current row. Adding and altering hand a task to the point screen; on the way back that
 * screen leaves its operation and any point just included, which Form_Activate uses to restore the
 * selection and the option. Both ways out of the screen first pass Verificar_Outorgas.
 */
#include "sections/water_balance/FrmOutrgConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "platform/option_groups.h"
#include "platform/grid.h"
#include "sections/water_balance/edit_task.h"
#include "sections/water_balance/grant_kinds.h"
#include "sections/water_balance/grant_list_rules.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace water_balance {

namespace form = platform::form;
namespace rules = grant_list_rules;
using platform::Icon;

namespace {

const QString kRemembered = QStringLiteral("gLinhaOutrg");
constexpr core::ScreenId kPointScreen = core::ScreenId::FrmOutrgSuprf;

// The flow heading takes a little more than the others so it reads whole;
// the levels and the depth ride along unseen. Given once: a list filled
// again keeps what the user made of them.
const core::ListLayout kGrantLayout{
    {QStringLiteral("Tipo"), QStringLiteral("Ponto"), QStringLiteral("Nº Outorga"), QStringLiteral("Data Validade"),
     QStringLiteral("Vazão (m³/h)"), QStringLiteral("UTM-N (m)"), QStringLiteral("UTM-E (m)"),
     QStringLiteral("Altitude (m)")},
    {800, 1000, 1000, 1600, 1300, 1100, 1100, 1100, 0, 0, 0}};
// Only the third column, the grant number, is given an alignment of its own.
const core::ListLayout kGrantRows{.cellAlignments = {{}, {}, Qt::AlignCenter}, .widenToText = false, .quiet = false};

// The comparison is exact: an empty flag, or "Sim" with a capital, counts as not applying.
bool applies(const QString& flag)
{
    return flag == QStringLiteral("sim");
}

}  // namespace

// The controls must exist before Form_Load, which fills the grid and sets the option buttons.
FrmOutrgConsl::FrmOutrgConsl(core::Context& context) : core::Screen(context, core::ScreenId::FrmOutrgConsl)
{
    setWindowTitle(QStringLiteral(" Captações e Lançamentos - Resumo"));
    setHelpTopic(QStringLiteral("31_captações_e_lançamentos.htm"));
    buildControls();
    core::handled(ctx, [&] { Form_Load(); });
}

void FrmOutrgConsl::buildControls()
{
    constexpr int width = 11715;
    form::size(this, width, 7800);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, width, false);

    Frame1 = form::frame(this, "Frame1", QStringLiteral(" Captações e Lançamentos - Resumo"), 120, 750, 11475, 5700);
    form::captionStyle(Frame1, QColor(0x00, 0x00, 0x80));
    fgrOutrg = form::grid(Frame1, "fgrOutrg", 120, 300, 11235, 5280);
    // Counted from the widths, not the headings: eleven columns under eight titles. The last three
    // have width 0 and hold the levels and the depth.
    fgrOutrg->setCols(int(kGrantLayout.widths.size()));
    // The current row is marked only while the grid has the focus.
    QPalette marking = fgrOutrg->palette();
    marking.setColor(QPalette::Inactive, QPalette::Highlight, marking.color(QPalette::Active, QPalette::Base));
    marking.setColor(QPalette::Inactive, QPalette::HighlightedText, marking.color(QPalette::Active, QPalette::Text));
    fgrOutrg->setPalette(marking);
    list_ = new core::ListKit(*this, fgrOutrg, kRemembered);
    list_->writeHeadings(kGrantLayout);
    list_->size(kGrantLayout);
    list_->setColumnTips({QStringLiteral("Tipo de Outorga"), QStringLiteral("Ponto"), QStringLiteral("Nº da Outorga"),
                          QStringLiteral("Data Validade da Outorga"), QStringLiteral("Vazão Autorizada (m³/h)"),
                          QStringLiteral("UTM-N (m)"), QStringLiteral("UTM-E (m)"), QStringLiteral("Altitude (m)")});

    Framemantn = form::frame(this, "Framemantn", QString(), 120, 6600, 4500, 1020);
    // Untitled on screen; a reader names the group that picks what the commands act on.
    Framemantn->setAccessibleName(QStringLiteral("Manutenção"));
    // The index of a button is the index of its kind throughout the class: 0 for "SUP", 1 for
    // "SUB", 2 for "EFL". The flags in Form_Load and Verificar_Outorgas are listed in the same
    // order and must stay so.
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = QStringLiteral("optOperacao(%1)").arg(i).toLatin1();
        optOperacao << form::make<QRadioButton>(Framemantn, name.constData(), 150 + i * 1100, 180, 900, 255,
                                                rules::kindOf(i));
    }
    optOperacao[0]->setChecked(true);
    core::buildCommandFrame(
        *this,
        core::underOptions(
            150, 345,
            {{&cmdIncluir, "cmdIncluir", QStringLiteral("&Incluir"), [this] { cmdIncluir_Click(); }},
             {&cmdAlterar, "cmdAlterar", QStringLiteral("&Alterar"), [this] { cmdAlterar_Click(); }},
             {&cmdExcluir, "cmdExcluir", QStringLiteral("&Excluir"), [this] { cmdExcluir_Click(); }}}),
        Framemantn);
    // Both need a point to act on, so they stay off until Form_Activate finds rows.
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);

    Frame4 = core::buildCommandFrame(
        *this, core::tallOperationFrame(
                   "Frame4", 9225, 6600, true,
                   {{&cmdVoltar, "cmdVoltar", QStringLiteral("&Voltar"), [this] { cmdVoltar_Click(); }},
                    {&cmdContinuar, "cmdContinuar", QStringLiteral("&Continuar"), [this] { cmdContinuar_Click(); }}}));
    form::fitCaptions(this);

    tabOrder({fgrOutrg, optOperacao[0], optOperacao[1], optOperacao[2], cmdIncluir, cmdAlterar, cmdExcluir, cmdVoltar,
              cmdContinuar});

    // Clicks on and off the rows share one handler, so a click on an empty grid still moves the
    // focus, to cmdIncluir.
    list_->onClick([this] { fgrOutrg_Click(); });
    list_->onClickOffRows([this] { fgrOutrg_Click(); });
    list_->onChoose([this] { fgrOutrg_DblClick(); });
}

void FrmOutrgConsl::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    fillList();
    // The first kind that applies is the one chosen.
    const bool kinds[3] = {applies(ctx.gOutorgaSup), applies(ctx.gOutorgaSub), applies(ctx.gOutorgaEfl)};
    // Stays -1 when no kind applies, and choose then clears all three options. With only the
    // second and third flags at "sim" it ends as 1.
    int first = -1;
    for (int i = 0; i < 3; ++i) {
        optOperacao[i]->setEnabled(kinds[i]);
        if (kinds[i] && first < 0)
            first = i;
    }
    choose(first);
}

// Reads the points again and rewrites the grid, one line for each element of rows_ in the same
// order. The commands rely on that match to get from the current line to its point, so the two are
// replaced together.
void FrmOutrgConsl::fillList()
{
    rows_ = grant_list_store::points(ctx.db(), core::openDeclarationKey(ctx).code);
    QList<QStringList> cells;
    for (const grant_list_store::GrantRow& row : std::as_const(rows_))
        cells << rules::cells(row);
    list_->fill(kGrantRows, cells);
    if (empty())
        fgrOutrg->clearSelection();
}

// Qt does not let the checked button of an exclusive group be unchecked from code, so exclusivity
// is lifted while the states are set. Without that, choose(-1) would leave the old option checked.
// It is restored afterwards so that the user can again pick only one.
void FrmOutrgConsl::choose(int option)
{
    for (QRadioButton* o : optOperacao)
        o->setAutoExclusive(false);
    for (int i = 0; i < optOperacao.size(); ++i)
        optOperacao[i]->setChecked(i == option);
    for (QRadioButton* o : optOperacao)
        o->setAutoExclusive(true);
    if (!optOperacao.isEmpty())
        platform::fixOptionTabFocus(optOperacao[0]->parentWidget());
}

// Sets the commands by whether there are points, then restores the place in the list. A point just
// included takes precedence over the remembered row, and the option follows the last operation in
// either case.
void FrmOutrgConsl::Form_Activate()
{
    const int dataRows = int(rows_.size());
    if (dataRows == 0) {
        fgrOutrg->clearSelection();
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        return;
    }
    cmdAlterar->setEnabled(true);
    cmdExcluir->setEnabled(true);
    const int last = rules::optionOf(lastOperation_);
    // Both parts are needed, since the same number may occur under another kind. They are empty
    // when the point screen closed without including anything.
    if (!included_.nlocal.isEmpty() && !included_.kind.isEmpty()) {
        // The point just included, by its number as typed: "07" finds no 7.
        const int row = list_->reselect(dataRows, [&](int i) {
            return rows_[i].ioutrg == included_.kind && QString::number(rows_[i].nlocal) == included_.nlocal;
        });
        // Grid rows count from the heading at 0, so only a positive result is a point's row to
        // scroll to.
        if (row > 0)
            fgrOutrg->setTopRow(row);
        if (last >= 0)
            choose(last);
        // Cleared even when no row matched, so the next activation goes by the remembered row
        // instead.
        included_ = {};
        return;
    }
    // With one fixed row, a remembered row 1 is already the first data row and needs no scrolling;
    // from row 2 on the grid is moved.
    if (list_->remembered() > fgrOutrg->FixedRows())
        fgrOutrg->setTopRow(list_->restore(dataRows));
    if (last >= 0 && optOperacao[last]->isEnabled())
        choose(last);
}

// Brings the option and lastOperation_ in line with the current row. With no current row, or a
// kind that optionOf does not know, both keep their values.
void FrmOutrgConsl::followCurrentRow()
{
    const grant_list_store::GrantRow* row = list_->currentOf(rows_);
    const int option = row ? rules::optionOf(row->ioutrg) : -1;
    if (option < 0)
        return;
    choose(option);
    lastOperation_ = rules::alterOperation(option);
}

// Rows() includes the heading, so more than 1 means at least one point is listed. The focus goes
// to the command a user would want next: altering when there are points, including when there are
// none.
void FrmOutrgConsl::fgrOutrg_Click()
{
    if (isVisible())
        (fgrOutrg->Rows() > 1 ? cmdAlterar : cmdIncluir)->setFocus(Qt::OtherFocusReason);
    followCurrentRow();
}

void FrmOutrgConsl::fgrOutrg_DblClick()
{
    platform::WaitCursor wait;
    if (fgrOutrg->Rows() >= 2)
        cmdAlterar_Click();
    else
        cmdIncluir_Click();
}

// The row is remembered before the screen changes, for Form_Activate to return to. The navigator
// shows the point screen only if the callback returns true; a screen of another class makes the
// cast null and counts as a refusal, as does a prepare that fails.
void FrmOutrgConsl::handOver(const GrantTask& task)
{
    list_->remember();
    core::Screen* shown = ctx.navigator->showIfPrepared(kPointScreen, [&](core::Screen* s) {
        auto* edit = qobject_cast<GrantPointScreen*>(s);
        return edit && edit->prepare(task);
    });
    // A point that is no longer there leaves the list as it was.
    if (!shown)
        inform(QStringLiteral("Registro não encontrado."), Icon::Critical);
}

// Acts on the option that is both checked and enabled, and does nothing when there is none. The
// task carries 0 as the point number because the user has yet to type it.
void FrmOutrgConsl::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    for (int i = 0; i < 3; ++i) {
        if (!optOperacao[i]->isChecked() || !optOperacao[i]->isEnabled())
            continue;
        lastOperation_ = rules::includeOperation(i);
        handOver(GrantTask{lastOperation_, 0});
        return;
    }
}

// followCurrentRow must run before handOver: it turns the row's kind into the alter operation that
// the task carries. The kind therefore comes from the row, not from the option the user may have
// checked since.
void FrmOutrgConsl::cmdAlterar_Click()
{
    platform::WaitCursor wait;
    const grant_list_store::GrantRow* row = list_->currentOf(rows_);
    if (!row)
        return;
    const qint32 nlocal = row->nlocal;
    followCurrentRow();
    handOver(GrantTask{lastOperation_, nlocal});
}

// Kind and number are copied out of the row before the question is asked, so the deletion depends
// neither on the pointer nor on a later change of rows_. The answer No is the default, and a
// deletion that Salvar does not complete leaves the list untouched.
void FrmOutrgConsl::cmdExcluir_Click()
{
    const grant_list_store::GrantRow* row = list_->currentOf(rows_);
    if (!row)
        return;
    const QString kind = row->ioutrg.trimmed();
    const qint32 nlocal = row->nlocal;
    if (!ask(QStringLiteral("Confirma a Exclusão?"), Icon::Question, platform::Answer::No))
        return;
    platform::WaitCursor wait;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    if (!core::Salvar(ctx, [&] { grant_list_store::remove(ctx.db(), key, kind, nlocal); }, core::Success::Excluido))
        return;
    fillList();
    list_->focusAfterRemoval(cmdIncluir);
    // The screen stays open here, so the buttons are switched off in the same way as Form_Activate
    // does for an empty list.
    if (empty()) {
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
    }
}

// Compares the kinds that apply with the kinds in rows_, the list as last filled, without a new
// query. For example, with the first and third flags at "sim" and only "SUP" points listed, the
// missing "EFL" point keeps the user on the screen.
bool FrmOutrgConsl::Verificar_Outorgas()
{
    QStringList listed;
    for (const grant_list_store::GrantRow& r : std::as_const(rows_))
        listed << r.ioutrg;
    return passes(rules::missingPoint(
        {applies(ctx.gOutorgaSup), applies(ctx.gOutorgaSub), applies(ctx.gOutorgaEfl)}, listed));
}

void FrmOutrgConsl::cmdContinuar_Click()
{
    platform::WaitCursor wait;
    if (!Verificar_Outorgas())
        return;
    // Asked while the screen is still open: if the query raises an error, close() is not reached
    // and the user keeps the list.
    const bool chimney = grant_list_store::hasChimney(ctx.db(), core::openDeclarationKey(ctx));
    close();
    ctx.navigator->show(chimney ? core::ScreenId::frmChamnPolntConsl : core::ScreenId::frmMontrConsl);
}

// Going back is held to the same check as going on, so a kind that applies but has no point blocks
// both.
void FrmOutrgConsl::cmdVoltar_Click()
{
    platform::WaitCursor wait;
    if (!Verificar_Outorgas())
        return;
    close();
    ctx.navigator->show(core::ScreenId::frmBalancHidrc);
}

}  // namespace water_balance
