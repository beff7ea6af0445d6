/*
 * Lists the declaration's chimneys and starts their inclusion, alteration and deletion. `fillList`
 * loads `rows_` and builds the grid from it in the same order, so the current grid row leads back
 * to its `Chimney`. Moving to another row loads that chimney's pollutants into a second, hidden
 * grid, which the deletion later consults. The edit screen reports its operation and the included
 * number on the way back, and `Form_Activate` uses them to choose between selecting the new
 * chimney and restoring the remembered row.
 */
#include "sections/chimneys/frmChamnConsl.h"

#include "core/command_frame.h"
#include "sections/chimneys/chimney_headings.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "sections/chimneys/chimneys_rules.h"
#include "sections/chimneys/frmChamn.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace chimneys {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;

namespace {

constexpr int kCols = 8;

// The widths are given once, under the two-line captions; a list filled
// again keeps them, and the current row is the one the screen restores.
const core::ListLayout kChimneyRows{.widenToText = false, .quiet = false, .firstRowCurrent = false};
// Pollutant names are read whole.
const core::ListLayout kPollutantRows{.headings = {QStringLiteral("Código"), QStringLiteral("Poluente"),
                                                   QStringLiteral("Sigla"), QStringLiteral("Emissão"),
                                                   QStringLiteral("Unidade")},
                                      .quiet = false,
                                      .firstRowCurrent = false};

}  // namespace

frmChamnConsl::frmChamnConsl(core::Context& context)
    : core::RecordListScreen(context, core::ScreenId::frmChamnConsl)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição do Ar"));
    setHelpTopic(QStringLiteral("04_fontes_de_poluicao_do_ar.htm"));
    buildControls();
    core::handled(ctx, [&] { Form_Load(); });
}

void frmChamnConsl::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, false);

    fraChamines = form::frame(this, "fraChamines", QStringLiteral("Chaminés"), 2000, 450, 7350, 4650);
    form::captionStyle(fraChamines, QColor(0x00, 0x00, 0x80));
    fgrCham = form::grid(fraChamines, "fgrCham", 135, 660, 7100, 3855);
    // The columns must exist before `headChimneyGrid` writes texts into all eight of them.
    fgrCham->setCols(kCols);
    headChimneyGrid(fraChamines, fgrCham, 135, 210, false);
    // The gas columns are carried for the edit screen, never shown.
    const int widths[kCols] = {1200, 1150, 1200, 1140, 1150, 1170, 0, 0};
    // The two zero widths keep the gas columns out of sight, matching the `false` given to
    // `headChimneyGrid`.
    for (int c = 0; c < kCols; ++c)
        fgrCham->setColWidth(c, widths[c]);
    list_ = new core::ListKit(*this, fgrCham, core::grid_keys::gLinhaGradeChamn);

    fraPoluentes = form::frame(fraChamines, "fraPoluentes", QStringLiteral("Poluentes da Chaminé"), 135, 300, 7100,
                               4215);
    fgrPolnt = form::grid(fraPoluentes, "fgrPolnt", 120, 300, 6860, 3800);
    fgrPolnt->setCols(5);
    // Hidden but not idle: `Excluir_Chamine` reads this grid's row count to tell whether the
    // chimney has pollutants.
    fraPoluentes->hide();
    pollutants_ = new core::ListKit(*this, fgrPolnt, core::grid_keys::gLinhaGradeChamnPolnt);

    // The record commands stand a little closer than the kit's, uncaptioned,
    // over the hidden options.
    Frame3 = core::buildCommandFrame(*this, {.name = "Frame3",
                                             .at = {100, 6600, 3375, 780},
                                             .first = {150, 300, 870, 345},
                                             .step = 1095,
                                             .commands = {{&cmdIncluir, "cmdIncluir", QStringLiteral("&Incluir")},
                                                          {&cmdAlterar, "cmdAlterar", QStringLiteral("&Alterar")},
                                                          {&cmdExcluir, "cmdExcluir", QStringLiteral("&Excluir")}}});
    // Untitled on screen; a reader names the group that picks what the commands act on.
    Frame3->setAccessibleName(QStringLiteral("Manutenção"));
    const char* choices[] = {"Chaminés", "Poluentes"};
    for (int i = 0; i < 2; ++i) {
        const QByteArray name = QStringLiteral("optOperacao(%1)").arg(i).toLatin1();
        optOperacao << form::make<QRadioButton>(Frame3, name.constData(), 150 + i * 1500, 60, 1400, 255,
                                                QString::fromUtf8(choices[i]));
        optOperacao.last()->hide();
    }
    optOperacao[0]->setChecked(true);

    buildOperation(Operation::BackThenContinue);
    form::fitCaptions(this);

    tabOrder({cmdContinuar, cmdVoltar, cmdIncluir, cmdAlterar, cmdExcluir, fgrCham});

    wireCommands();
    // Asked when a command is used, not now: the list has no rows until `Form_Load` fills it.
    const auto anyChimney = [this] { return !empty(); };
    focusCommandOnClick(*list_, anyChimney, true);
    alterOrIncludeOnChoose(*list_, anyChimney);
    list_->setRowCommands({cmdAlterar, cmdExcluir});
    list_->updateCommands(false);
    // Wrapped because the database may fail while the pollutants load, and an exception must not
    // leave a Qt slot.
    connect(fgrCham, &platform::Grid::RowColChange, this,
            [this] { core::handled(ctx, [&] { fgrCham_RowColChange(); }); });
}

void frmChamnConsl::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    ctx.gTransacao.clear();
    fillList();
}

void frmChamnConsl::fillList()
{
    // `rows_` and the grid must change together, since the row position is the only link between
    // them.
    rows_ = store::chimneys(ctx.db(), core::openDeclarationKey(ctx));
    QList<QStringList> cells;
    for (const store::Chimney& r : std::as_const(rows_)) {
        QStringList row;
        for (const QVariant& v : QVariantList{r.nchamnident, r.qutmn, r.qutme, r.qalttd, r.qaltra, r.qdiamt, r.qtempr,
                                              r.qvazao})
            row << rules::cellText(v);
        cells << row;
    }
    list_->fill(kChimneyRows, cells);
    list_->updateCommands(!empty());
    // Called by hand so the pollutants also follow a refill that leaves the current row where it
    // was or empties the list.
    fgrCham_RowColChange();
}

void frmChamnConsl::fgrCham_RowColChange()
{
    QList<store::Pollutant> found;
    // Without a current chimney `found` stays empty, and the fill below then clears the pollutants
    // of the one before.
    if (const store::Chimney* chimney = list_->currentOf(rows_))
        found = store::pollutants(ctx.db(), core::openDeclarationKey(ctx), chimney->nchamnident);
    QList<QStringList> cells;
    for (const store::Pollutant& p : std::as_const(found))
        cells << QStringList{QString::number(p.npolnt), p.dpolnt, p.csiglapolnt, rules::cellText(p.qemiss),
                             p.csiglauniddmedda};
    pollutants_->fill(kPollutantRows, cells);
}

void frmChamnConsl::Form_Activate()
{
    cmdContinuar->setFocus();
    const int dataRows = int(rows_.size());
    if (dataRows == 0) {
        fgrCham->clearSelection();
        return;
    }
    // A chimney just included comes back selected, once; "05" is chimney 5.
    if (cameBackFrom_ == core::Operation::Include && !included_.isEmpty()) {
        const qint32 included = rules::wholeOf(included_);
        // A result above 0 means the chimney was found; otherwise, as when it is not in the list,
        // control falls through to the remembered row.
        if (list_->reselect(dataRows, [&](int i) { return rows_[i].nchamnident == included; }) > 0) {
            // Scrolls the chimney to the top of the visible rows; clearing the number then makes a
            // later activation restore the remembered row instead.
            fgrCham->setTopRow(fgrCham->Row());
            included_.clear();
            return;
        }
    }
    list_->restore(dataRows);
}

const store::Chimney& frmChamnConsl::currentChimney() const
{
    // Callers need a current row: without one this ends in `typeMismatch` and gives no chimney.
    const store::Chimney* row = list_->currentOf(rows_);
    if (!row)
        core::typeMismatch();
    return *row;
}

void frmChamnConsl::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    // The operation has to be set before the edit screen activates, as `frmChamn` chooses its
    // first focus by it.
    ctx.navigator->showPrepared(core::ScreenId::frmChamn, [](core::Screen* s) {
        if (auto* edit = qobject_cast<frmChamn*>(s))
            edit->prepare(core::Operation::Include);
    });
}

void frmChamnConsl::cmdAlterar_Click()
{
    platform::WaitCursor wait;
    // A copy, so the chimney handed over does not depend on `rows_` while the screens change.
    const store::Chimney chimney = currentChimney();
    ctx.navigator->showPrepared(core::ScreenId::frmChamn, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmChamn*>(s)) {
            edit->prepare(core::Operation::Alter);
            edit->Exibir_Chamine(chimney);
        }
    });
}

void frmChamnConsl::cmdExcluir_Click()
{
    // Noted before the refill, which sets the grid's rows anew; `restore` below goes back to this
    // position.
    list_->remember();
    if (empty())
        return;
    // A deletion ends what the edit screen did: nothing comes back selected.
    cameBackFrom_ = core::Operation::None;
    const bool removed = Excluir_Chamine(currentChimney().nchamnident);
    // Refilled even when nothing was deleted, so the list shows what the database holds.
    fillList();
    if (empty())
        fgrCham->clearSelection();
    else
        list_->restore(int(rows_.size()));
    if (removed)
        list_->focusAfterRemoval(cmdIncluir);
}

// Whether the chimney went.
bool frmChamnConsl::Excluir_Chamine(qint32 nChamnExclusao)
{
    platform::WaitCursor wait;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // Sources rule the deletion out entirely, so they are looked at before any question is put.
    const int sources = store::sourcesUsing(ctx.db(), key, nChamnExclusao);
    if (sources > 0) {
        inform(rules::sourcesRefusal(sources), Icon::Critical);
        return false;
    }
    const int points = store::monitoringPoints(ctx.db(), key, nChamnExclusao);
    // Three cases follow. With monitoring points one question covers everything, and the chimney's
    // pollutants go too: 2 points and 3 pollutants are all deleted after one yes. Without points,
    // listed pollutants refuse the deletion; the grid counts its heading row, so 1 row means none
    // and 2 rows one pollutant. Only a chimney with neither gets the plain confirmation.
    if (points > 0) {
        if (!ask(rules::monitoringQuestion(points)))
            return false;
    } else if (fgrPolnt->Rows() > 1) {
        inform(QStringLiteral(
                   "Existem dados de poluentes associados para esta chaminé. Portanto, a mesma não pode ser excluída."),
               Icon::Question);
        return false;
    } else if (!ask(QStringLiteral("Confirma a Exclusão da Chaminé?"))) {
        return false;
    }
    // The monitoring goes with the chimney, or nothing goes.
    return core::Salvar(
        ctx,
        [&] {
            // Both removals share one transaction: if `remove` finds the chimney gone it throws,
            // and the monitoring just deleted is kept after all.
            if (points > 0)
                store::removeMonitoring(ctx.db(), key, nChamnExclusao);
            // This also clears pollutants the grid leaves out, those whose pollutant or unit no
            // dictionary knows.
            store::remove(ctx.db(), key, nChamnExclusao);
        },
        core::Success::Excluido);
}

void frmChamnConsl::cmdContinuar_Click()
{
    platform::WaitCursor wait;
    ctx.navigator->show(core::ScreenId::frmUniddProdtConsl);
}

void frmChamnConsl::cmdVoltar_Click()
{
    platform::WaitCursor wait;
    // Comes before the screen change, so the update is done by the time `frmQDX` appears.
    core::Atualizar_Situacao(ctx);
    ctx.navigator->show(core::ScreenId::frmQDX);
}

}  // namespace chimneys
