/*
 * Shows two linked grids: the declaration's points, and the parameters of the point selected in
 * the first. Moving to another point row reads its parameters again, and the option buttons decide
 * whether the commands act on a point or on a parameter. No row object is kept: hidden cells hold
 * the keys, which points_rules turns back into a PointKey when a command runs. Deletions go
 * through points_store and reload both grids, while new and altered parameters are handed to the
 * editor screen as a task. Row 0 is the heading in both grids, so a selected row of 0 means that
 * nothing is selected.
 */
#include "sections/monitoring/frmMontrEmissConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/monitoring_summary.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "sections/monitoring/points_store.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace monitoring {

namespace form = platform::form;
namespace rules = points_rules;
namespace store = points_store;
using platform::Icon;

namespace {

constexpr core::ScreenId kEditor = core::ScreenId::frmMontrEmiss;

// The description gives up width for the other columns to be read whole;
// the last two columns keep the point's key out of sight.
const core::ListLayout kPointLayout{{QStringLiteral("Tipo"), QStringLiteral("Unidade"),
                                     QStringLiteral("Despejo/Chaminé"), QStringLiteral("Nº Etapa (se despejo)"),
                                     QString(), QString()},
                                    {795, 1795, 4905, 1855, 0, 0},
                                    2};
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
// One entry per heading of kPointLayout, hidden columns included: head() indexes this list by
// heading number, so a column added to one must be added to the other.
const QList<Qt::Alignment> kPointHeadAlign{Qt::AlignCenter, Qt::AlignCenter, kLeft, Qt::AlignCenter, kLeft, kLeft};

// The pollutant's code rides along unseen.
const core::ListLayout kParameterLayout{{QStringLiteral("Parâmetro"), QStringLiteral("Periodicidade"), QString()},
                                        {6950, 2480, 0},
                                        0};
const QList<Qt::Alignment> kParameterHeadAlign{kLeft, kLeft, kLeft};

// Touches row 0 alone. Both lists call it after each fill, while head() sets up the grid before
// there is any data.
void alignHeadings(platform::Grid* g, const QList<Qt::Alignment>& align)
{
    for (int c = 0; c < align.size(); ++c)
        g->setCellAlignment(0, c, align[c]);
}

// Headings and widths as the list shows them before its first fill.
void head(platform::Grid* g, const core::ListLayout& layout, const QList<Qt::Alignment>& align)
{
    for (int c = 0; c < layout.headings.size(); ++c) {
        g->setTextMatrix(0, c, layout.headings[c]);
        g->setCellAlignment(0, c, align[c]);
        g->setColWidth(c, layout.widths[c]);
    }
}

}  // namespace

frmMontrEmissConsl::frmMontrEmissConsl(core::Context& context)
    : core::Screen(context, core::ScreenId::frmMontrEmissConsl)
{
    setWindowTitle(QStringLiteral("Monitoramento de Emissões de Poluentes"));
    setHelpTopic(QStringLiteral("34_monitoramento_de_emissões_de_pol.htm"));
    buildControls();
    // Form_Load fills the grids and sets the button states, so it can run only once buildControls
    // has created them.
    core::handled(ctx, [&] { Form_Load(); });
}

void frmMontrEmissConsl::buildControls()
{
    constexpr int width = 10215;
    form::size(this, width, 7245);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, width, false);
    // The unit goes along unseen.
    header.txtdUniddProdt = form::displayBox(header.fraCbclh, "txtdUniddProdt", 120, 225, 1455, 285);
    header.txtdUniddProdt->hide();

    const QColor navy(0x00, 0x00, 0x80);
    fraDescr = form::frame(this, "fraDescr", QStringLiteral("Emissão"), 120, 750, 9975, 2790);
    form::captionStyle(fraDescr, navy);
    fgrMontrEmiss = form::grid(fraDescr, "fgrMontrEmiss", 120, 270, 9735, 2400);
    // The columns must exist before head() writes a heading, an alignment and a width into each.
    fgrMontrEmiss->setCols(int(kPointLayout.headings.size()));
    head(fgrMontrEmiss, kPointLayout, kPointHeadAlign);
    points_ = new core::ListKit(*this, fgrMontrEmiss, core::grid_keys::gLinhaGradeMontrEmiss);

    Frame2 = form::frame(this, "Frame2", QStringLiteral("Parâmetros"), 120, 3600, 9975, 2310);
    form::captionStyle(Frame2, navy);
    fgrEmissParmt = form::grid(Frame2, "fgrEmissParmt", 120, 270, 9735, 1920);
    fgrEmissParmt->setCols(int(kParameterLayout.headings.size()));
    head(fgrEmissParmt, kParameterLayout, kParameterHeadAlign);
    parameters_ = new core::ListKit(*this, fgrEmissParmt, core::grid_keys::gLinhaGradeEmissParmt);

    Frame3 = form::frame(this, "Frame3", QString(), 120, 6015, 4800, 1020);
    // Untitled on screen; a reader names the group that picks what the commands act on.
    Frame3->setAccessibleName(QStringLiteral("Manutenção"));
    const QString captions[3] = {QStringLiteral("Despejo"), QStringLiteral("Chaminé"), QStringLiteral("Parâmetro")};
    // A button's place in optOperacao is its Option value: selected() casts the index and select()
    // indexes by the option, so the captions must keep the order of the enum. The left edges come
    // out at 150, 1290 and 2430.
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = QStringLiteral("optOperacao(%1)").arg(i).toLatin1();
        optOperacao << form::make<QRadioButton>(Frame3, name.constData(), 150 + i * 1140, 180, 1100, 255,
                                                captions[i]);
    }
    // Checked before onSelected is connected below, so optOperacao_Click does not run while the
    // command buttons it sets are still to be created.
    optOperacao[rules::Despejo]->setChecked(true);
    core::buildCommandFrame(
        *this,
        core::underOptions(
            150, 345,
            {{&cmdIncluir, "cmdIncluir", QStringLiteral("&Incluir"), [this] { cmdIncluir_Click(); }},
             {&cmdAlterar, "cmdAlterar", QStringLiteral("&Alterar"), [this] { cmdAlterar_Click(); }},
             {&cmdExcluir, "cmdExcluir", QStringLiteral("&Excluir"), [this] { cmdExcluir_Click(); }}}),
        Frame3);

    // The left edge is 10215 - 120 - 2390 = 7705, which keeps the same margin of 120 on the right
    // as the grids' frames have on the left.
    Frame4 = core::buildCommandFrame(
        *this, core::tallOperationFrame(
                   "Frame4", width - 120 - 2390, 6015, true,
                   {{&cmdVoltar, "cmdVoltar", QStringLiteral("&Voltar"), [this] { cmdVoltar_Click(); }},
                    {&cmdContinuar, "cmdContinuar", QStringLiteral("&Continuar"), [this] { cmdContinuar_Click(); }}}));
    form::fitCaptions(this);

    tabOrder({fgrMontrEmiss, fgrEmissParmt, optOperacao[0], optOperacao[1], optOperacao[2], cmdIncluir, cmdAlterar,
              cmdExcluir, cmdVoltar, cmdContinuar});

    for (QRadioButton* o : std::as_const(optOperacao))
        onSelected(o, [this] { optOperacao_Click(); });

    // Another point, by the user or by code, brings its parameters.
    connect(fgrMontrEmiss, &platform::Grid::RowColChange, this, [this] {
        // The order matters: the first handler refills the parameters, and the second reads
        // parameterRow() to decide on "&Excluir", so it has to see the new point's list.
        core::handled(ctx, [this] {
            fgrMontrEmiss_RowColChange();
            fgrMontrEmiss_EnterCell();
        });
    });
    points_->onClick([this] { fgrMontrEmiss_Click(); });
    points_->onClickOffRows([this] { fgrMontrEmiss_Click(); });
    connect(fgrEmissParmt, &platform::Grid::RowColChange, this,
            [this] { core::handled(ctx, [this] { fgrEmissParmt_EnterCell(); }); });
    parameters_->onClick([this] { fgrEmissParmt_Click(); });
    parameters_->onClickOffRows([this] { fgrEmissParmt_Click(); });
    // "&Incluir" stays off here: the keys reach the editor as the double click does.
    parameters_->onChoose([this] { fgrEmissParmt_DblClick(); }, core::ListKit::ChooseKeys::EnterAndSpace);
    // A grid the user enters chooses its option as a click on it does: the
    // points their selected point's kind.
    core::chooseOptionOnEntry({{points_, rules::Despejo}, {parameters_, rules::Parametro}}, [this](int o) {
        if (o == rules::Parametro) {
            choose(rules::Parametro);
            return;
        }
        // choose does nothing when the option is already the right one, so "&Alterar" is turned
        // off separately: it applies to parameters only.
        choose(rules::optionOf(pointCell(0)));
        cmdAlterar->setEnabled(false);
    });
}

void frmMontrEmissConsl::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    loadPoints();
    // Called directly because the parameters must match the current point even when loading left
    // the selection where it was or cleared it with signals blocked.
    fgrMontrEmiss_RowColChange();
    // The include command is still reached from here, through fgrEmissParmt_DblClick, which calls
    // its handler without the button.
    cmdIncluir->setEnabled(false);
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(pointRows() > 0);
    // Starts from the kind of the first row; restoring the remembered row afterwards can move the
    // option on to that row's kind.
    if (pointRows() > 0)
        choose(rules::optionOf(fgrMontrEmiss->TextMatrix(1, 0)));
    // The remembered rows, each change with its grid's rules.
    points_->restore(pointRows());
    // Must follow the points' restore: that can select another point and refill this grid, and
    // parameterRows() has to count the refilled list.
    parameters_->restore(parameterRows());
    carregadescrmontr();
}

void frmMontrEmissConsl::loadPoints()
{
    const QList<store::PointRow> rows = store::points(ctx.db(), core::openDeclarationKey(ctx));
    QList<QStringList> cells;
    for (const store::PointRow& row : rows)
        cells << rules::pointCells(row);
    points_->fill(kPointLayout, cells);
    // Aligning and clearing must not raise RowColChange here. Both callers run
    // fgrMontrEmiss_RowColChange themselves right after loadPoints, also when the list came back
    // empty.
    const QSignalBlocker quiet(fgrMontrEmiss);
    alignHeadings(fgrMontrEmiss, kPointHeadAlign);
    if (rows.isEmpty())
        fgrMontrEmiss->clearSelection();
}

// The parameters of the selected point; on the heading no point is asked for.
void frmMontrEmissConsl::fgrMontrEmiss_RowColChange()
{
    platform::WaitCursor wait;
    const QList<store::ParameterRow> rows =
        pointRow() > 0 ? store::parameters(ctx.db(), core::openDeclarationKey(ctx), selectedPoint())
                       : QList<store::ParameterRow>();
    // The third cell carries the pollutant's code, which cmdAlterar_Click and cmdExcluir_Click
    // read back from column 2.
    QList<QStringList> cells;
    for (const store::ParameterRow& row : rows)
        cells << QStringList{row.dpolnt, row.dperdc, QString::number(row.npolnt)};
    parameters_->fill(kParameterLayout, cells);
    // Without the blocker a change of cell here would run fgrEmissParmt_EnterCell and switch the
    // option to "Parâmetro" while the user is only moving among the points.
    const QSignalBlocker quiet(fgrEmissParmt);
    alignHeadings(fgrEmissParmt, kParameterHeadAlign);
    if (rows.isEmpty())
        fgrEmissParmt->clearSelection();
}

void frmMontrEmissConsl::carregadescrmontr()
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    for (int r = 1; r < fgrMontrEmiss->Rows(); ++r) {
        // Chimney rows are passed over, and so are discharges that already have a dictionary text.
        // Only column 2 is written, so the selection and the key cells stay as they are, and each
        // row left empty costs one query.
        if (fgrMontrEmiss->TextMatrix(r, 0) != QStringLiteral("Despejo") || !fgrMontrEmiss->TextMatrix(r, 2).isEmpty())
            continue;
        const PointKey point = rules::pointOf(fgrMontrEmiss->TextMatrix(r, 0), fgrMontrEmiss->TextMatrix(r, 3),
                                              fgrMontrEmiss->TextMatrix(r, 4), fgrMontrEmiss->TextMatrix(r, 5));
        fgrMontrEmiss->setTextMatrix(r, 2, store::effluentText(ctx.db(), key, point));
    }
}

int frmMontrEmissConsl::pointRows() const
{
    // The heading counts in Rows(), so a grid with Rows() of 1 has no points.
    return fgrMontrEmiss->Rows() - 1;
}

int frmMontrEmissConsl::parameterRows() const
{
    return fgrEmissParmt->Rows() - 1;
}

int frmMontrEmissConsl::pointRow() const
{
    // A negative row, with nothing selected, is read as the heading, so callers test for 0 alone.
    return qMax(0, fgrMontrEmiss->Row());
}

int frmMontrEmissConsl::parameterRow() const
{
    return qMax(0, fgrEmissParmt->Row());
}

QString frmMontrEmissConsl::pointCell(int col) const
{
    return fgrMontrEmiss->TextMatrix(pointRow(), col);
}

PointKey frmMontrEmissConsl::selectedPoint() const
{
    // Ask for it only when pointRow() > 0. On the heading the kind cell reads "Tipo", which
    // pointOf would turn into a chimney with number 0.
    return rules::pointOf(pointCell(0), pointCell(3), pointCell(4), pointCell(5));
}

frmMontrEmissConsl::Option frmMontrEmissConsl::selected() const
{
    for (int i = 0; i < optOperacao.size(); ++i)
        if (optOperacao[i]->isChecked())
            return Option(i);
    return rules::Despejo;
}

void frmMontrEmissConsl::select(Option o)
{
    // The buttons exclude one another, so checking one also unchecks another. All of them are
    // silenced, or either change could run optOperacao_Click.
    for (QRadioButton* b : std::as_const(optOperacao))
        b->blockSignals(true);
    optOperacao[o]->setChecked(true);
    for (QRadioButton* b : std::as_const(optOperacao))
        b->blockSignals(false);
}

void frmMontrEmissConsl::choose(Option o)
{
    // With the option unchanged the button states are left alone; a caller that needs them set
    // again uses chooseAndRun or sets them itself.
    if (optOperacao[o]->isChecked())
        return;
    chooseAndRun(o);
}

void frmMontrEmissConsl::chooseAndRun(Option o)
{
    select(o);
    optOperacao_Click();
}

// A point option always follows the kind of the selected point.
void frmMontrEmissConsl::optOperacao_Click()
{
    // With "Parâmetro" both commands depend on the parameters listed. With a point option,
    // altering is off and deleting needs at least one point.
    if (selected() == rules::Parametro) {
        const bool any = parameterRows() > 0;
        cmdAlterar->setEnabled(any);
        cmdExcluir->setEnabled(any);
        return;
    }
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(pointRows() > 0);
    // Corrects a choice that disagrees with the grid: picking "Chaminé" while a "Despejo" row is
    // selected goes back to "Despejo". It uses select, which is silent, so this rule does not call
    // itself again.
    if (pointRows() > 0)
        select(rules::optionOf(pointCell(0)));
}

void frmMontrEmissConsl::fgrMontrEmiss_Click()
{
    choose(rules::optionOf(pointCell(0)));
    cmdAlterar->setEnabled(false);
}

void frmMontrEmissConsl::fgrMontrEmiss_EnterCell()
{
    // Read before choose below changes it: the state of "&Excluir" is judged by the option in
    // force when the user moved.
    const Option o = selected();
    cmdAlterar->setEnabled(false);
    if (parameterRow() == 0 && (o == rules::Chamine || o == rules::Parametro)) {
        cmdExcluir->setEnabled(false);
        if (cmdIncluir->isEnabled() && isVisible())
            cmdIncluir->setFocus(Qt::OtherFocusReason);
    } else {
        cmdExcluir->setEnabled(true);
    }
    // Comes last because a changed option runs optOperacao_Click, which sets "&Excluir" again.
    // Moving from "Parâmetro" to a point without parameters first turns it off, then the point
    // option turns it on.
    choose(rules::optionOf(pointCell(0)));
}

void frmMontrEmissConsl::fgrEmissParmt_Click()
{
    choose(rules::Parametro);
    if (parameterRows() > 0 && isVisible())
        cmdExcluir->setFocus(Qt::OtherFocusReason);
}

void frmMontrEmissConsl::fgrEmissParmt_EnterCell()
{
    choose(rules::Parametro);
}

void frmMontrEmissConsl::fgrEmissParmt_DblClick()
{
    platform::WaitCursor wait;
    choose(rules::Parametro);
    // A parameter needs a point to belong to, so with the heading selected the user gets a message
    // and neither command runs.
    if (pointRow() == 0) {
        inform(QStringLiteral("Cadastrar Emissão para Parâmetro"), Icon::Critical);
        return;
    }
    // A selected parameter is altered; on the heading, as when the point has no parameters, a new
    // one is included.
    if (parameterRow() > 0)
        cmdAlterar_Click();
    else
        cmdIncluir_Click();
}

void frmMontrEmissConsl::handOver(const MonitoringTask& task)
{
    // Both rows are noted before the editor takes over, so that Form_Load can restore them when
    // the list is opened again.
    points_->remember();
    parameters_->remember();
    core::Screen* shown = ctx.navigator->showIfPrepared(kEditor, [&](core::Screen* s) {
        auto* edit = qobject_cast<MonitoringEditScreen*>(s);
        return edit && edit->prepare(task);
    });
    // A point or parameter that is no longer there leaves the list as it was.
    if (!shown)
        inform(QStringLiteral("Registro não encontrado."), Icon::Critical);
}

// A first parameter for the selected point.
void frmMontrEmissConsl::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    if (pointRow() == 0)
        return;
    // The 0 stands where cmdAlterar_Click passes a pollutant's code: no parameter has been chosen
    // yet.
    handOver({core::Operation::Include, selectedPoint(), 0});
}

// Another periodicity for the selected parameter.
void frmMontrEmissConsl::cmdAlterar_Click()
{
    platform::WaitCursor wait;
    if (pointRow() == 0 || parameterRow() == 0)
        return;
    const qint32 npolnt = rules::leadingNumber(fgrEmissParmt->TextMatrix(parameterRow(), 2));
    handOver({core::Operation::Alter, selectedPoint(), npolnt});
}

void frmMontrEmissConsl::cmdExcluir_Click()
{
    const Option o = selected();
    // Nothing selected is nothing to delete, and nothing is asked.
    if (pointRow() == 0 || (o == rules::Parametro && parameterRow() == 0))
        return;
    platform::WaitCursor wait;
    // Noted before the reload below, which can move the selection; the number is kept in a local
    // for the return to that row at the end.
    points_->remember();
    const int remembered = points_->remembered();
    bool removed = false;
    if (ask(QStringLiteral("Confirma Exclusão?"))) {
        const core::DeclarationKey key = core::openDeclarationKey(ctx);
        const PointKey point = selectedPoint();
        // The key, the point and the pollutant are captured by value, so the deletion works on
        // what was selected when the user confirmed and reads no grid while it runs.
        std::function<void()> removal;
        if (o == rules::Parametro) {
            const qint32 npolnt = rules::leadingNumber(fgrEmissParmt->TextMatrix(parameterRow(), 2));
            removal = [this, key, point, npolnt] { store::removeParameter(ctx.db(), key, point, npolnt); };
        } else {
            removal = [this, key, point] { store::removePoint(ctx.db(), key, point); };
        }
        // A failed deletion leaves the store and the grids as they were.
        if (!core::Salvar(ctx, removal, core::Success::Excluido))
            return;
        removed = true;
        // Both grids are read again even for a single parameter, because removeParameter also
        // deletes the point when that was its last one. The descriptions follow, since the refill
        // has dropped those carregadescrmontr had filled in.
        loadPoints();
        fgrMontrEmiss_RowColChange();
        carregadescrmontr();
        // Looks at the grid the option was on: deleting a parameter can empty its list while
        // points remain.
        const bool emptied = o == rules::Parametro ? parameterRows() == 0 : pointRows() == 0;
        if (emptied) {
            cmdAlterar->setEnabled(false);
            cmdExcluir->setEnabled(false);
        } else if (o == rules::Parametro) {
            fgrEmissParmt->setRow(1);
        } else {
            fgrMontrEmiss->setRow(1);
        }
    }
    // Back to the remembered point, when the list still has it.
    fgrMontrEmiss->setRow(remembered);
    // Also reached when the user answers no, so the option leaves "Parâmetro" in that case too.
    // The first row's kind is only a start: optOperacao_Click then sets the option to the selected
    // row's kind.
    if (pointRow() > 0)
        chooseAndRun(rules::optionOf(fgrMontrEmiss->TextMatrix(1, 0)));
    // The list is back on the points, so the focus goes there ("&Incluir"
    // is off on this list).
    if (removed)
        points_->focusAfterRemoval(cmdIncluir);
}

bool frmMontrEmissConsl::Atualiza_IMontr()
{
    // The result is false when storing the summary fails, and both ways out of the screen then
    // stay where they are.
    return core::handled(ctx, [this] { core::storeMonitoringSummary(ctx.db(), core::openDeclarationKey(ctx)); });
}

void frmMontrEmissConsl::cmdContinuar_Click()
{
    if (!Atualiza_IMontr())
        return;
    platform::WaitCursor wait;
    close();
    ctx.navigator->show(core::ScreenId::frmEntrg);
}

void frmMontrEmissConsl::cmdVoltar_Click()
{
    if (!Atualiza_IMontr())
        return;
    platform::WaitCursor wait;
    // Counted while the screen is still open, because the grid belongs to it and the answer is
    // needed only after close().
    const bool noPoint = pointRows() == 0;
    close();
    core::Screen* question = ctx.navigator->show(core::ScreenId::frmMontrConsl);
    // With no point listed the question comes back answered "não".
    if (noPoint && question)
        if (auto* no = question->findChild<QAbstractButton*>(QStringLiteral("chkMontr(1)")))
            no->setChecked(true);
}

}  // namespace monitoring
