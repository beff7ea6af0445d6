/*
 * Shows two linked grids: the current row of the upper one picks a chimney, and the lower one
 * lists that chimney's pollutants, read from the store again at each fill. The lists chimneys_ and
 * pollutants_ stand behind the grids, and the handlers turn a grid's current row into an element
 * of them. Construction loads the chimneys; Form_Activate then restores the rows and fills the
 * pollutants. Include and alter prepare the edit screen with copies of the current rows, while a
 * deletion happens here and refills both grids. Both ways out store the monitoring summary before
 * they navigate.
 */
#include "sections/chimney_pollutants/frmChamnPolntConsl.h"

#include "sections/chimneys/chimney_headings.h"
#include "sections/chimneys/chimneys_rules.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/grants.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/monitoring_summary.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "sections/chimney_pollutants/chimney_pollutants_rules.h"
#include "sections/chimney_pollutants/frmChamnPolnt.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace chimney_pollutants {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;

namespace {

constexpr core::ScreenId kEdicao = core::ScreenId::frmChamnPolnt;

// Both grids keep the widths they are built with and the row they have, and
// are heard as they fill: the pollutants follow the chimney's row. The
// chimney headings are drawn over the grid.
const core::ListLayout kChimneyRows{.widenToText = false, .quiet = false, .firstRowCurrent = false};
const core::ListLayout kPollutantRows{.headings = {QStringLiteral("Código"), QStringLiteral("Descrição"),
                                                   QStringLiteral("Unid."), QStringLiteral("Amostrada"),
                                                   QStringLiteral("Unid."), QStringLiteral("Monitorado?"),
                                                   QStringLiteral("Periodicidade")},
                                      .widenToText = false,
                                      .quiet = false,
                                      .firstRowCurrent = false};

}  // namespace

frmChamnPolntConsl::frmChamnPolntConsl(core::Context& context)
    : core::RecordListScreen(context, core::ScreenId::frmChamnPolntConsl)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição do Ar"));
    setHelpTopic(QStringLiteral("32_fontes_de_poluição_do_ar_poluentes_chamine.htm"));
    buildControls();
    // Loading comes last because it writes to the header and to chimneyList_, which exist only
    // once buildControls has run.
    core::handled(ctx, [&] { Form_Load(); });
}

void frmChamnPolntConsl::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, 11715, false);

    fraChamines = form::frame(this, "fraChamines", QStringLiteral("Chaminés"), 120, 600, 11475, 5880);
    form::captionStyle(fraChamines, QColor(0x00, 0x00, 0x80));
    fgrCham = form::grid(fraChamines, "fgrCham", 120, 660, 11235, 2100);
    fgrCham->setCols(8);
    // One width for each of the eight values fillChimneys puts in a row; a change to the columns
    // has to be made in both places and in setCols.
    const int chimneyWidths[] = {1200, 1150, 1200, 1140, 1150, 1170, 1500, 1500};
    for (int c = 0; c < 8; ++c)
        fgrCham->setColWidth(c, chimneyWidths[c]);
    fgrCham->setRows(1);
    chimneys::headChimneyGrid(fraChamines, fgrCham, 120, 210, true);
    chimneyList_ = new core::ListKit(*this, fgrCham, core::grid_keys::gLinhaGradeChamn);

    fraPoluentes = form::frame(fraChamines, "fraPoluentes", QStringLiteral("Poluentes da Chaminé"), 120, 2880,
                               11235, 2880);
    fgrPolnt = form::grid(fraPoluentes, "fgrPolnt", 120, 300, 10995, 2460);
    fgrPolnt->setCols(7);
    // Column 2, which receives csiglapolnt, has width 0: its text is in the row but takes no
    // space. The other six add up to 10110, within the grid's 10995.
    const int pollutantWidths[] = {1005, 4105, 0, 1005, 1495, 1200, 1300};
    for (int c = 0; c < 7; ++c)
        fgrPolnt->setColWidth(c, pollutantWidths[c]);
    pollutantList_ = new core::ListKit(*this, fgrPolnt, core::grid_keys::gLinhaGradeChamnPolnt);

    buildRecordCommands(QStringLiteral("Poluentes"), 100);
    buildOperation(Operation::BackThenContinue);
    form::fitCaptions(this);

    tabOrder({fgrCham, fgrPolnt, cmdIncluir, cmdAlterar, cmdExcluir, cmdVoltar, cmdContinuar});

    wireCommands();
    // Connected only after pollutantList_ exists, since the handler fills that list, and the
    // chimney grid is not quiet while Form_Load fills it.
    connect(fgrCham, &platform::Grid::RowColChange, this,
            [this] { core::handled(ctx, [&] { fgrCham_RowColChange(); }); });
    pollutantList_->onClick([this] { fgrPolnt_Click(); });
    // Clicks on and off the rows share one handler, which checks for a current pollutant itself.
    pollutantList_->onClickOffRows([this] { fgrPolnt_Click(); });
    alterOrIncludeOnChoose(*pollutantList_, [this] { return currentPollutant() != nullptr; });
    pollutantList_->setColumnTips({QString(), QString(), QString(), QString(), QStringLiteral("Unidade de Medida")});
    pollutantList_->setRowCommands({cmdAlterar, cmdExcluir});
    pollutantList_->updateCommands(false);
}

void frmChamnPolntConsl::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    fillChimneys();
}

// The new chimneys_ is in place before the grid is filled, because filling can set off
// fgrCham_RowColChange, which looks up the current chimney in that list. Pointers taken earlier
// from currentChimney must not be used after this.
void frmChamnPolntConsl::fillChimneys()
{
    chimneys_ = store::chimneys(ctx.db(), core::openDeclarationKey(ctx));
    QList<QStringList> cells;
    for (const store::Chimney& c : std::as_const(chimneys_)) {
        QStringList row;
        for (const QVariant& v : QVariantList{c.nchamnident, c.qutmn, c.qutme, c.qalttd, c.qaltra, c.qdiamt, c.qtempr,
                                              c.qvazao})
            row << chimneys::rules::cellText(v);
        cells << row;
    }
    chimneyList_->fill(kChimneyRows, cells);
}

void frmChamnPolntConsl::Form_Activate()
{
    const int chimneyRows = int(chimneys_.size());
    if (chimneyRows > 0)
        chimneyList_->restore(chimneyRows);
    // Filled here even if restore left the chimney row where it was, so changes made on the edit
    // screen show up. The chimneys themselves are not read again.
    fillPollutants();
    const int rows = int(pollutants_.size());
    // A pollutant just included comes back selected, once.
    const QString included = cameBackFrom_ == core::Operation::Include ? included_ : QString();
    bool found = false;
    if (!included.isEmpty() && rows > 0) {
        // Numbers are compared as text because included_ is a QString: "12" matches the row whose
        // npolnt is 12. included_ is cleared only on a match; without one it is kept and the
        // remembered row is restored instead.
        found = pollutantList_->reselectAtTop(
                    rows, [&](int i) { return QString::number(pollutants_[i].npolnt) == included; }) > 0;
        if (found)
            included_.clear();
    }
    if (!found && rows > 0)
        pollutantList_->restore(rows);
    // The buttons follow the chimney until a pollutant is clicked.
    setButtons(false);
    cmdIncluir->setEnabled(true);
    if (rows > 0) {
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    }
}

void frmChamnPolntConsl::fgrCham_RowColChange()
{
    fillPollutants();
    const bool any = !pollutants_.isEmpty();
    cmdIncluir->setEnabled(true);
    cmdAlterar->setEnabled(any);
    cmdExcluir->setEnabled(any);
}

// With no current chimney the store is not asked and the grid is filled with no rows, so no
// pollutants of a former chimney stay behind.
void frmChamnPolntConsl::fillPollutants()
{
    const store::Chimney* chimney = currentChimney();
    pollutants_ = chimney ? store::pollutants(ctx.db(), core::openDeclarationKey(ctx), chimney->nchamnident)
                          : QList<store::Pollutant>();
    QList<QStringList> cells;
    for (const store::Pollutant& p : std::as_const(pollutants_))
        cells << QStringList{QString::number(p.npolnt),
                             p.dpolnt,
                             p.csiglapolnt,
                             chimneys::rules::cellText(p.qemiss),
                             p.csiglauniddmedda,
                             p.monitorado ? QStringLiteral("Sim") : QStringLiteral("Não"),
                             p.dperdc};
    pollutantList_->fill(kPollutantRows, cells);
    // Pollutant rows count from 1, and the layout does not make the first one current. With three
    // pollutants, Row() 0 becomes 1, while Row() 2 stays.
    if (!pollutants_.isEmpty() && fgrPolnt->Row() < 1)
        fgrPolnt->setRow(1);
}

// The result belongs to chimneys_ and lasts only until the next fill, so handlers copy what they
// need before they navigate or refill.
const store::Chimney* frmChamnPolntConsl::currentChimney() const
{
    return chimneyList_->currentOf(chimneys_);
}

const store::Pollutant* frmChamnPolntConsl::currentPollutant() const
{
    return pollutantList_->currentOf(pollutants_);
}

void frmChamnPolntConsl::setButtons(bool hasPollutant)
{
    cmdIncluir->setEnabled(true);
    cmdAlterar->setEnabled(hasPollutant);
    cmdExcluir->setEnabled(hasPollutant);
}

// Moves the focus to the likely next command: alter when the click left a pollutant current,
// include when it did not.
void frmChamnPolntConsl::fgrPolnt_Click()
{
    const bool has = currentPollutant() != nullptr;
    setButtons(has);
    if (has)
        cmdAlterar->setFocus();
    else
        cmdIncluir->setFocus();
}

void frmChamnPolntConsl::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    const store::Chimney* current = currentChimney();
    if (!current) {
        inform(QStringLiteral("Cadastrar Chaminé para o Poluente"), Icon::Critical);
        return;
    }
    // Copied so that the edit screen's data does not depend on chimneys_ staying unchanged. The
    // callback captures this local by reference and so has to run before the handler returns.
    const store::Chimney chimney = *current;
    ctx.navigator->showPrepared(kEdicao, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmChamnPolnt*>(s)) {
            edit->prepare(core::Operation::Include);
            edit->Exibir_Chamine(chimney);
        }
    });
}

void frmChamnPolntConsl::cmdAlterar_Click()
{
    platform::WaitCursor wait;
    const store::Chimney* c = currentChimney();
    const store::Pollutant* p = currentPollutant();
    if (!c || !p)
        return;
    const store::Chimney chimney = *c;
    const store::Pollutant pollutant = *p;
    // The periodicity is not part of the listed row, which has only its description, so it is read
    // from the store for this chimney and pollutant.
    const auto nperdc =
        store::monitoring(ctx.db(), core::openDeclarationKey(ctx), chimney.nchamnident, pollutant.npolnt);
    ctx.navigator->showPrepared(kEdicao, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmChamnPolnt*>(s)) {
            edit->prepare(core::Operation::Alter);
            edit->Exibir_Chamine(chimney);
            edit->Exibir_Poluente(pollutant, nperdc);
        }
    });
}

void frmChamnPolntConsl::cmdExcluir_Click()
{
    const store::Chimney* c = currentChimney();
    const store::Pollutant* p = currentPollutant();
    if (!c || !p)
        return;
    // Plain numbers are kept because c and p point into lists that are replaced further down.
    const qint32 chimney = c->nchamnident;
    const qint32 pollutant = p->npolnt;
    // A deletion ends what the edit screen did: nothing comes back selected.
    cameBackFrom_ = core::Operation::None;
    if (!ask(QStringLiteral("Confirma a Exclusão do Poluente?"), Icon::Question))
        return;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // Both rows are noted before the refills, which can move them.
    const int chimneyRow = fgrCham->Row();
    const int pollutantRow = fgrPolnt->Row();
    const bool removed = core::Salvar(ctx, [&] { store::remove(ctx.db(), key, chimney, pollutant); },
                                      core::Success::Excluido);
    // If nothing was removed, the grids, rows and buttons stay as they were.
    if (!removed)
        return;
    // The order matters: the chimney row must be back in place before fillPollutants, which reads
    // the pollutants of whichever chimney is current. Only then can the pollutant row be set
    // against the new count.
    fillChimneys();
    chimneyList_->keepRow(chimneyRow, int(chimneys_.size()));
    fillPollutants();
    pollutantList_->keepRow(pollutantRow, int(pollutants_.size()));
    pollutantList_->focusAfterRemoval(cmdIncluir);
    setButtons(!pollutants_.isEmpty());
}

void frmChamnPolntConsl::cmdContinuar_Click()
{
    platform::WaitCursor wait;
    // Stored before navigating, so an exception here would keep the next screen from being shown.
    core::storeMonitoringSummary(ctx.db(), core::openDeclarationKey(ctx));
    ctx.navigator->show(core::ScreenId::frmMontrConsl);
}

void frmChamnPolntConsl::cmdVoltar_Click()
{
    platform::WaitCursor wait;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    core::storeMonitoringSummary(ctx.db(), key);
    core::Atualizar_Outorgas(ctx, key.code, key.ainfrm);
    // Read only after Atualizar_Outorgas, so the choice rests on the updated state. The comparison
    // is case-sensitive: "sim" leads to FrmOutrgConsl, while "Sim" or any other text leads to
    // frmBalancHidrc.
    const bool grants = ctx.gOutorga == QStringLiteral("sim");
    ctx.navigator->show(grants ? core::ScreenId::FrmOutrgConsl : core::ScreenId::frmBalancHidrc);
}

}  // namespace chimney_pollutants
