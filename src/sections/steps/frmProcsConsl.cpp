/*
 * Lists the steps of the chosen unit and leads to including, altering or deleting one, or to the
 * neighbouring screens. fillGrid() reads the steps into rows_ and draws one grid row for each in
 * the same order, so a row's position finds its step. Include and alter open the edit screen,
 * preparing it before handing over values; that screen passes a number back through
 * selectIncluded(), which the next activation uses up. Continue and back both go through
 * leaveFor(), which updates the effluent data before the screen closes.
 */
#include "sections/steps/frmProcsConsl.h"

#include "core/section_header.h"
#include "core/declaration_key.h"
#include "core/context.h"
#include "core/errors.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "loads/sanitary.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/regional.h"
#include "sections/steps/frmProcs.h"
#include "sections/steps/steps_rules.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace steps {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;

namespace {

const QStringList kHeadings = {QStringLiteral("Número"), QStringLiteral("Nome da Etapa"),
                               QStringLiteral("Descrição")};
// Widths set at each fill; the row current is the one the screen restores,
// and the grid's own signals are heard as it fills.
const core::ListLayout kStepRows{.headings = kHeadings,
                                 .widths = {905, 5295, 17095},
                                 .widenToText = false,
                                 .quiet = false,
                                 .firstRowCurrent = false};
const QString kAviso = QStringLiteral("Foram detectados dados associados para esta etapa de processo. ");

}  // namespace

frmProcsConsl::frmProcsConsl(core::Context& context) : core::RecordListScreen(context, core::ScreenId::frmProcsConsl)
{
    setWindowTitle(QStringLiteral("Etapas do Processo"));
    setHelpTopic(QStringLiteral("10_etapas_do_processo.htm"));
    buildControls();
    core::handled(ctx, [&] { Form_Load(); });
}

void frmProcsConsl::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    Frame2 = form::frame(this, "Frame2", QStringLiteral("Etapas do Processo"), 120, 735, 11475, 5745);
    form::captionStyle(Frame2, QColor(0x00, 0x00, 0x80));
    fgrProcs = form::grid(Frame2, "fgrProcs", 120, 300, 11235, 5325);
    fgrProcs->setCols(3);
    list_ = new core::ListKit(*this, fgrProcs, core::grid_keys::gLinhaGradeProcs);

    buildRecordCommands(QStringLiteral("Etapas do Processo"), 120);
    buildOperation(Operation::BackThenContinue);
    form::fitCaptions(this);

    tabOrder({fgrProcs, cmdIncluir, cmdAlterar, cmdExcluir, cmdVoltar, cmdContinuar});

    wireCommands();
    // Rows() counts the heading row too, so 2 means at least one step.
    const auto anyStep = [this] { return fgrProcs->Rows() >= 2; };
    focusCommandOnClick(*list_, anyStep, true);
    alterOrIncludeOnChoose(*list_, anyStep);
    list_->setColumnTips(kHeadings);
    list_->setRowCommands({cmdAlterar, cmdExcluir, cmdContinuar});
    list_->updateCommands(false);
}

core::DeclarationKey frmProcsConsl::key() const
{
    return core::openDeclarationKey(ctx);
}

qint32 frmProcsConsl::unit() const
{
    return ctx.gNUnidd;
}

void frmProcsConsl::Form_Load()
{
    header.fill(ctx);
    fillGrid();
}

// Refills rows_ and the grid together; changing one alone would make current() return the wrong
// step. Pointers obtained from current() do not survive this call, because rows_ is replaced.
void frmProcsConsl::fillGrid()
{
    platform::WaitCursor wait;
    rows_ = store::steps(ctx.db(), key(), unit());
    QList<QStringList> cells;
    for (const store::Step& s : std::as_const(rows_))
        cells << QStringList{QString::number(s.nprocsident), s.dprocs, s.dprocscompl};
    list_->fill(kStepRows, cells);
}

const store::Step* frmProcsConsl::current() const
{
    return list_->currentOf(rows_);
}

void frmProcsConsl::Form_Activate()
{
    const int dataRows = int(rows_.size());
    // With no steps there is no row to restore, so a number waiting in included_ is kept until an
    // activation that finds rows.
    if (dataRows == 0) {
        fgrProcs->clearSelection();
        return;
    }
    list_->updateCommands(true);
    cmdContinuar->setFocus();
    if (!included_.isEmpty()) {
        // The step the edit screen just included, found by its number.
        const QString number = included_;
        // Used once: the copy serves the search while the member is cleared, so later activations
        // restore the usual row. A number such as 8, offered for a next step that was never saved,
        // matches no row.
        included_.clear();
        list_->reselectAtTop(dataRows, [&](int i) { return QString::number(rows_[i].nprocsident) == number; });
        return;
    }
    list_->restoreAtTop(dataRows);
}

void frmProcsConsl::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    const qint32 proposed = rules::proposedNumber(ctx.db(), key(), unit());
    ctx.navigator->showPrepared(core::ScreenId::frmProcs, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmProcs*>(s)) {
            edit->prepare(core::Operation::Include);
            edit->Receber(QString::number(proposed));
        }
    });
}

void frmProcsConsl::cmdAlterar_Click()
{
    const store::Step* chosen = current();
    if (!chosen)
        return;
    platform::WaitCursor wait;
    const std::optional<store::Step> stored = store::step(ctx.db(), key(), unit(), chosen->nprocsident);
    // The stored step is read afresh for its process code. If it can no longer be found, the name
    // stays editable.
    const bool nameEnabled = !stored || !rules::nameIsFixed(stored->nprocs);
    // Copied so that the handover does not rely on a pointer into rows_, which a refill would
    // invalidate.
    const store::Step shown = *chosen;
    ctx.navigator->showPrepared(core::ScreenId::frmProcs, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmProcs*>(s)) {
            edit->prepare(core::Operation::Alter);
            edit->Receber(QString::number(shown.nprocsident), shown.dprocs, shown.dprocscompl, nameEnabled);
        }
    });
}

// Deletes the current step after a confirmation that defaults to No. Whether dependents exist is
// looked up once and used twice: it adds the warning to the question and tells the store what to
// remove. A refusal or a failed save leaves the grid untouched.
void frmProcsConsl::cmdExcluir_Click()
{
    const store::Step* chosen = current();
    if (!chosen)
        return;
    platform::WaitCursor wait;
    // The number is copied because it is needed after the question, independently of the row.
    const qint32 number = chosen->nprocsident;
    const bool dependents = store::hasDependents(ctx.db(), key(), unit(), number);
    const QString warning = dependents ? kAviso : QString();
    if (!ask(warning + QStringLiteral("Confirma a Exclusão?"), Icon::Question, Answer::No))
        return;
    const bool removed = core::Salvar(ctx, [&] { store::remove(ctx.db(), key(), unit(), number, dependents); },
                                      core::Success::Excluido);
    if (!removed)
        return;
    fillGrid();
    list_->focusAfterRemoval(cmdIncluir);
    if (rows_.isEmpty()) {
        list_->updateCommands(false);
        fgrProcs->clearSelection();
    }
}

// The effluent update runs before close(), so it is already done when the next screen is shown.
void frmProcsConsl::leaveFor(core::ScreenId form)
{
    platform::WaitCursor wait;
    loads::etapas::Alterar_Despejo(ctx, key(), QString::number(ctx.gNUnidd));
    close();
    ctx.navigator->show(form);
}

void frmProcsConsl::cmdContinuar_Click()
{
    leaveFor(core::ScreenId::frmMaqnsEqptosConsl);
}

void frmProcsConsl::cmdVoltar_Click()
{
    // Set before leaving, so the value is in place when the materials screen is shown.
    ctx.gTipoMatriPrima = QStringLiteral("P");
    leaveFor(core::ScreenId::frmMateriaPrimaConsl);
}

}  // namespace steps
