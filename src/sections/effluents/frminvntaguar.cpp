/*
 * Shows a unit's liquid effluents as four linked lists: process steps, the effluents of the
 * selected step, and the pollutants and treatments of the selected effluent. Data flows downwards:
 * a new step row reloads the three lists below it, a new effluent row the last two. The ticked
 * option says which list the include, alter and exclude commands act on, and actingOn_ carries
 * that choice across a visit to an edit screen. Edits are handed over as an EffluentTask; newly
 * included rows come back through selectIncluded, wait in included_ and are used up as the lists
 * reload from the top.
 */
#include "sections/effluents/frminvntaguar.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/errors.h"
#include "core/field_layout.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/monitoring_summary.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/grid.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace effluents {

namespace form = platform::form;
using list_rules::Option;
using platform::Icon;

namespace {

constexpr core::ScreenId kEffluentForm = core::ScreenId::frminvntagua;
constexpr core::ScreenId kPollutantForm = core::ScreenId::frminvaguap;
constexpr core::ScreenId kTreatmentForm = core::ScreenId::frminvttrat;

// Stands from construction until an option is first chosen; optOperacao_Click then replaces it
// with the entry of kTopics for that option.
const QString kTopic = QStringLiteral("20_fontes_de_poluição_da_água.htm");
// By option index.
const QString kTopics[4] = {
    QStringLiteral("22_fontes_de_poluição_da_água_efluentes_despejo.htm"),
    QStringLiteral("23_fontes_de_poluição_da_água_efluentes_parametro.htm"),
    QStringLiteral("24_fontes_de_poluição_da_água_efluentes_tratamento.htm"),
    QStringLiteral("21_fontes_de_poluição_da_água_efluentes_processo.htm"),
};

// The third column has no title and no width: Carrega_Etapas still fills it, with the step's
// nprocs, so the rows have three cells although two are meant to be read.
const core::ListLayout kProcessLayout{{QStringLiteral("Nº"), QStringLiteral("Nome do Processo"), QString()}, {705, 10255, 0}, 1};
const core::ListLayout kEffluentLayout{{QStringLiteral("Código"), QStringLiteral("Id."), QStringLiteral("Descrição"),
                              QStringLiteral("Contínuo(m³/d)"), QStringLiteral("Descont.(m³/d)"),
                              QStringLiteral("Lançam.(m³/d)"), QStringLiteral("Disp.Final"),
                              QStringLiteral("Descrição")},
                             {630, 390, 3210, 1150, 1150, 1150, 795, 2450},
                             -1};
// Columns 4, 7, 10 and 12, counted from 0, are the exponents and have width 0. They keep their
// places all the same: Carrega_Parametros appends its cells and buildControls lists its column
// tips by position, so adding or dropping a column here means changing both.
const core::ListLayout kPollutantLayout{{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Obtenção"),
                               QStringLiteral("Conc.Bruta"), QStringLiteral("Exp."), QStringLiteral("Unid."),
                               QStringLiteral("Carga Bruta"), QStringLiteral("Exp."), QStringLiteral("Conc.Final"),
                               QStringLiteral("Unid."), QStringLiteral("Exp."), QStringLiteral("Carga Final"),
                               QStringLiteral("Exp."), QStringLiteral("Efic.(%)"), QStringLiteral("Mon?"),
                               QStringLiteral("Periodicidade")},
                              {570, 1405, 1745, 870, 0, 630, 930, 0, 870, 630, 0, 900, 0, 615, 500, 1200},
                              -1};
const core::ListLayout kTreatmentLayout{{QStringLiteral("Código"), QStringLiteral("Seqüência"), QStringLiteral("Repetição"),
                               QStringLiteral("Descrição")},
                              {600, 870, 855, 8575},
                              3};

// The remembered row back, at the top of the grid when it is not the first.
void restore(core::ListKit* list, int dataRows)
{
    // Moving the row would emit RowColChange, whose handlers reload the lists below and refresh
    // the buttons. The loading methods do that themselves afterwards, in their own order, so the
    // grid stays silent until this function returns.
    const QSignalBlocker quiet(list->grid());
    const int row = list->restore(dataRows);
    if (row > 1)
        list->grid()->setTopRow(row);
}

// The first row the key matches made current and scrolled to the top.
void reselect(core::ListKit* list, int dataRows, const std::function<bool(int)>& matches)
{
    // Silent for the same reason as in restore. The number given to the predicate counts data rows
    // from 0, so callers use it directly as an index into the list they filled the grid from.
    const QSignalBlocker quiet(list->grid());
    list->reselectAtTop(dataRows, matches);
}

// A code handed back by an edit screen, as a number; none when it is no number.
std::optional<qint64> waiting(const QString& text)
{
    // The whole trimmed text must be a number: " 12 " gives 12, while "12a" gives none. Callers
    // read none as "no row was included" and go back to the remembered row.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

using list_rules::cellText;

}  // namespace

// The controls and list kits must exist before Form_Load fills them. The option and the focus are
// settled later, by Form_Activate.
frminvntaguar::frminvntaguar(core::Context& context) : core::Screen(context, core::ScreenId::frminvntaguar)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição da Água  -  Efluentes Líquidos "));
    setHelpTopic(kTopic);
    buildControls();
    core::handled(ctx, [&] { Form_Load(); });
    form::fitCaptions(this);
}

// The grids in their frames, the options the commands act on and the ratios.
const core::FieldLayout<frminvntaguar, NoDraft>& frminvntaguar::layout()
{
    using S = frminvntaguar;
    using Row = core::FieldRow<S, NoDraft>;
    using core::Control;
    // Built at the first call and shared from then on. The rows hold member pointers, not widgets,
    // so the same table can serve each instance passed to build().
    static const core::FieldLayout<S, NoDraft> rows{
        {},
        QColor(0x00, 0x00, 0x80),
        {
            Row(Control::Frame, "fraECP", {37, 450, 11580, 6090}).text("Etapas do Processo").keep(&S::fraECP),
            Row(Control::Grid, "fgrProces", {150, 195, 11325, 1005}).in("fraECP").keep(&S::fgrProces),
            Row(Control::Frame, "FrameDespj", {75, 1245, 11385, 1575}).in("fraECP").text("Despejos").keep(&S::FrameDespj),
            Row(Control::Grid, "grdDespj", {105, 210, 11175, 1260}).in("FrameDespj").keep(&S::grdDespj),
            Row(Control::Frame, "FramePolnt", {75, 2850, 11400, 1590}).in("fraECP").text("Parâmetros").keep(&S::FramePolnt),
            Row(Control::Grid, "grdPolnt", {105, 210, 11190, 1275}).in("FramePolnt").keep(&S::grdPolnt),
            Row(Control::Frame, "FrameTratm", {75, 4440, 11415, 1575}).in("fraECP").text("Tratamentos").keep(&S::FrameTratm),
            Row(Control::Grid, "grdTratm", {105, 210, 11205, 1260}).in("FrameTratm").keep(&S::grdTratm),

            // Untitled on screen; a reader names the group that picks what the commands act on.
            Row(Control::Frame, "Framemantn", {100, 6600, 4575, 780}).plain().named("Manutenção").keep(&S::Framemantn),
            // By index, shown in the order Processos, Despejos, Parâmetros, Tratam.
            Row(Control::Option, "optOperacao(0)", {1260, 120, 1140}).in("Framemantn").text("Despejos")
                .keepIn(&S::optOperacao),
            Row(Control::Option, "optOperacao(1)", {2400, 120, 1140}).in("Framemantn").text("Parâmetros")
                .keepIn(&S::optOperacao),
            Row(Control::Option, "optOperacao(2)", {3540, 120, 960}).in("Framemantn").text("Tratam.")
                .keepIn(&S::optOperacao),
            Row(Control::Option, "optOperacao(3)", {120, 120, 1140}).in("Framemantn").text("Processos")
                .keepIn(&S::optOperacao),

            // One heading over both ratios, and one line naming each.
            Row(Control::Caption, "Label2", {4770, 6615, 2175, 210}).text("DBO / DQO").align(Qt::AlignCenter)
                .keep(&S::Label2),
            Row(Control::Caption, "Label52", {4770, 6825, 2175, 210}).text("      BRUTO     /    FINAL").keep(&S::Label52),
            Row(Control::Frame, "FrameDBODQO", {4770, 7035, 2175, 360}).plain().keep(&S::FrameDBODQO),
            Row(Control::Display, "txtqdbodqobruto", {60, 45, 1000, 285}).in("FrameDBODQO").named("DBO / DQO, bruto")
                .keep(&S::txtqdbodqobruto),
            Row(Control::Display, "txtdbodqofinal", {1110, 45, 1000, 285}).in("FrameDBODQO").named("DBO / DQO, final")
                .keep(&S::txtdbodqofinal),
        }};
    return rows;
}

// The order matters here: the layout creates the grids and options, the command frames create the
// buttons, the list kits wrap the grids, and the handlers that use all of these are connected
// last.
void frminvntaguar::buildControls()
{
    constexpr int width = 11715;
    form::size(this, width, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, width, true);
    // Qt disables the children of a disabled widget too, so the header can be read but takes
    // neither input nor focus.
    header.fraCbclh->setEnabled(false);

    layout().build(*this);
    // The column counts come from the width lists, which gives 3, 8, 16 and 4 columns, so a column
    // added to a layout needs no change here.
    fgrProces->setCols(int(kProcessLayout.widths.size()));
    grdDespj->setCols(int(kEffluentLayout.widths.size()));
    grdPolnt->setCols(int(kPollutantLayout.widths.size()));
    grdTratm->setCols(int(kTreatmentLayout.widths.size()));

    // Ticked while nothing listens yet. The option handlers are connected at the end of this
    // method because they run Habilita_Botoes, which needs buttons that are only made below.
    optOperacao[list_rules::Processos]->setChecked(true);
    core::CommandFrame records = core::underOptions(
        120, 330,
        {{&cmdInclr, "cmdInclr", QStringLiteral("&Incluir"), [this] { cmdInclr_Click(); }},
         {&cmdAltrr, "cmdAltrr", QStringLiteral("&Alterar"), [this] { cmdAltrr_Click(); }},
         {&cmdExclr, "cmdExclr", QStringLiteral("&Excluir"), [this] { cmdExclr_Click(); }}});
    // The options stand closer to the top here.
    records.first.moveTop(390);
    core::buildCommandFrame(*this, records, Framemantn);
    // Nothing is loaded yet, so there is no row to alter or exclude. Habilita_Botoes sets both
    // again once the lists are filled.
    cmdAltrr->setEnabled(false);
    cmdExclr->setEnabled(false);
    // Each option in the screen's font whole and read with its own mark: the
    // row, and the frame, grow to the right into the free room before the
    // ratios, which move along.
    // The ratios may move as far as the frame of the way on (at 9225).
    const int room = (9225 - (4770 + 2175)) / form::kTwipsPerPixel - 8;
    // The options are passed in the order they are shown, not by index. The limit is the frame's
    // present inner edge plus the free room, so the row cannot be asked to spread beyond what the
    // ratios can give way.
    const int optionsRight = form::spreadOptions(
        {optOperacao[list_rules::Processos], optOperacao[0], optOperacao[1], optOperacao[2]},
        Framemantn->width() - 8 + room);
    // Eight pixels stay free to the right of the last option. With a frame 305 wide and options
    // ending at 400, it grows by 400 + 8 - 305 = 103; when the options already fit, the result is
    // 0 and the frame is never made narrower.
    const int grown = qMax(0, optionsRight + 8 - Framemantn->width());
    Framemantn->resize(Framemantn->width() + grown, Framemantn->height());

    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label52, FrameDBODQO})
        w->move(w->x() + grown, w->y());

    // The other lists' way back and on, in a frame of the usual size, uncoloured.
    core::CommandFrame exits = core::tallOperationFrame(
        "FrameOperc", 9225, 6600, false,
        {{&cmdVoltr, "cmdVoltr", QStringLiteral("&Voltar"), [this] { cmdVoltr_Click(); }},
         {&cmdContn, "cmdContn", QStringLiteral("&Continuar"), [this] { cmdContn_Click(); }}});
    exits.at.setSize({2400, 780});
    exits.first.moveTop(300);
    FrameOperc = core::buildCommandFrame(*this, exits);

    // Option 3 comes before 0, 1 and 2 because the steps' option stands leftmost; the Tab key
    // follows the screen, not the index.
    tabOrder({fgrProces, grdDespj, grdPolnt, grdTratm, optOperacao[3], optOperacao[0], optOperacao[1], optOperacao[2],
              cmdInclr, cmdAltrr, cmdExclr, cmdVoltr, cmdContn});

    // From here on the selected row is read through these kits: the current...() methods ask them
    // which entry of the loaded list it belongs to, and the remembered rows are kept by them as
    // well.
    processes_ = new core::ListKit(*this, fgrProces, core::grid_keys::gLinhaGradeProces);
    effluentList_ = new core::ListKit(*this, grdDespj, core::grid_keys::gLinhaGradeDespj);
    pollutantList_ = new core::ListKit(*this, grdPolnt, core::grid_keys::gLinhaGradePolnt);
    treatmentList_ = new core::ListKit(*this, grdTratm, core::grid_keys::gLinhaGradeTratm);

    processes_->onClick([this] { fgrProces_Click(); });
    // A click beside the rows counts too, so the steps can be chosen as the target of the commands
    // even when the list is empty.
    processes_->onClickOffRows([this] { fgrProces_Click(); });
    // A double click or Enter on the effluents opens the one selected, or
    // an include when the step has none.
    effluentList_->onChoose([this] { grdDespj_DblClick(); });
    // Delete goes straight to the exclusion without asking whether cmdExclr is enabled. The checks
    // inside cmdExclr_Click therefore have to hold on their own.
    platform::onKeyDown(grdDespj, [this](QKeyEvent* k) {
        if (k->key() != Qt::Key_Delete)
            return false;
        core::handled(ctx, [this] { cmdExclr_Click(); });
        return true;
    });
    effluentList_->setColumnTips({QString(), QStringLiteral("Identificador"), QString(), QString(), QString(),
                                  QString(), QStringLiteral("Disposição Final")});
    // Enter does nothing on the pollutants and the treatments.
    connect(grdPolnt, &platform::Grid::DblClick, this, [this] { core::handled(ctx, [this] { grdPolnt_DblClick(); }); });
    connect(grdTratm, &platform::Grid::DblClick, this, [this] { core::handled(ctx, [this] { grdTratm_DblClick(); }); });
    pollutantList_->setColumnTips({QString(), QString(), QString(), QStringLiteral("Concentração Bruta"), QString(),
                                   QStringLiteral("Unidade de Medida de Concentração Bruta"), QString(),
                                   QStringLiteral("Expoente da Carga Bruta"), QStringLiteral("Concentração Final"),
                                   QStringLiteral("Unidade de Medida de Concentração Final"),
                                   QStringLiteral("Expoente da Concentração Final"), QString(),
                                   QStringLiteral("Expoente da Carga Final"), QStringLiteral("Eficiência")});
    treatmentList_->setColumnTips({QString(), QString(), QStringLiteral("Repetição do Sistema de Tratamento")});

    // A grid the user enters chooses its option.
    core::chooseOptionOnEntry({{processes_, list_rules::Processos},
                               {effluentList_, list_rules::Despejos},
                               {pollutantList_, list_rules::Parametros},
                               {treatmentList_, list_rules::Tratamentos}},
                              [this](int o) { chooseOption(Option(o), false); });

    // With fewer than two rows there is only the heading, so no step to load for. Otherwise the
    // move changes the parent of the three lists below, and all of them are read again.
    connect(fgrProces, &platform::Grid::RowColChange, this, [this] {
        core::handled(ctx, [this] {
            if (fgrProces->Rows() < 2)
                return;
            platform::WaitCursor wait;
            Atualiza_Grades();
        });
    });
    // The row is remembered at each move, so that a later reload returns to it. Only the
    // pollutants and treatments depend on the effluent, which is why the effluents themselves are
    // not read again.
    connect(grdDespj, &platform::Grid::RowColChange, this, [this] {
        core::handled(ctx, [this] {
            effluentList_->remember();
            platform::WaitCursor wait;
            Carrega_Detalhes();
            Habilita_Botoes();
        });
    });
    // The signal also comes for a move between columns. Nothing hangs below a pollutant, so only a
    // change of row matters, and then just for the buttons.
    connect(grdPolnt, &platform::Grid::RowColChange, this, [this] {
        if (pollutantList_->remembered() != grdPolnt->Row()) {
            pollutantList_->remember();
            Habilita_Botoes();
        }
    });
    connect(grdTratm, &platform::Grid::RowColChange, this, [this] {
        if (treatmentList_->remembered() != grdTratm->Row()) {
            treatmentList_->remember();
            Habilita_Botoes();
        }
    });

    // A choice made by the user also moves the focus to the matching grid. The loop index is the
    // option's number, the one kTopics and the grid arrays are ordered by.
    for (int i = 0; i < 4; ++i)
        onSelected(optOperacao[i], [this, i] { optOperacao_Click(Option(i), true); });
}

// Read from the context at each call, not kept, so each query and removal works on the declaration
// and unit that are open at that moment.
list_store::Unit frminvntaguar::unit() const
{
    return {core::openDeclarationKey(ctx), ctx.gNUnidd};
}

// The ticked button, which may differ from actingOn_ for a while: openEdit changes actingOn_
// alone, and Form_Activate brings the two together again.
Option frminvntaguar::option() const
{
    return Option(core::tickedOption(optOperacao, list_rules::Processos));
}

// The result belongs to steps_ and is good only until that list is loaded again; copy the
// identifiers out of it if they must outlive a reload. It can be null, and callers test for that.
// The three methods below work the same way on their own lists.
const list_store::Step* frminvntaguar::currentStep() const
{
    return processes_->currentOf(steps_);
}

const list_store::Effluent* frminvntaguar::currentEffluent() const
{
    return effluentList_->currentOf(effluents_);
}

const list_store::Pollutant* frminvntaguar::currentPollutant() const
{
    return pollutantList_->currentOf(pollutants_);
}

const list_store::Treatment* frminvntaguar::currentTreatment() const
{
    return treatmentList_->currentOf(treatments_);
}

// The steps come first because Atualiza_Grades starts from the selected step.
void frminvntaguar::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    Carrega_Etapas();
    Atualiza_Grades();
    // The list always opens on the steps.
    actingOn_ = list_rules::Processos;
}

// Runs on the way back from an edit screen as well. openEdit left in actingOn_ the kind of record
// that was edited, so the user lands on that list with its option ticked and its grid focused.
void frminvntaguar::Form_Activate()
{
    chooseOption(actingOn_, true);
}

// Keeps the identifiers of new rows and reloads from the top, where each loading method looks for
// its own. With only pollutant "12" given, the steps and effluents go back to their remembered
// rows and the pollutant numbered 12 is selected. When all four are empty there is nothing to
// find, and the lists are not read again.
void frminvntaguar::selectIncluded(const IncludedRows& rows)
{
    if (rows.effluent.isEmpty() && rows.step.isEmpty() && rows.pollutant.isEmpty() && rows.treatment.isEmpty())
        return;
    included_ = rows;
    Carrega_Etapas();
    Atualiza_Grades();
}

// The steps, with the one of an effluent just included selected, else the
// remembered one.
void frminvntaguar::Carrega_Etapas()
{
    steps_ = list_store::steps(ctx.db(), unit());
    QList<QStringList> rows;
    for (const list_store::Step& s : steps_)
        rows.append({QString::number(s.nprocsident), s.name, cellText(s.nprocs)});
    processes_->fill(kProcessLayout, rows);
    // Both values are needed, and they are only read here. Carrega_Despejos needs the same pair to
    // find the effluent within this step and clears it afterwards, so clearing it here would lose
    // the new row.
    const auto effluent = waiting(included_.effluent);
    const auto step = waiting(included_.step);
    if (effluent && step)
        reselect(processes_, int(steps_.size()), [&](int r) { return steps_[r].nprocsident == *step; });
    else
        restore(processes_, int(steps_.size()));
}

// Parents before children: the details are read for the effluent that Carrega_Despejos leaves
// selected, and the buttons depend on the counts and selections of all the lists.
void frminvntaguar::Atualiza_Grades()
{
    Carrega_Despejos();
    Carrega_Detalhes();
    Habilita_Botoes();
}

// Without a selected step the count is 0 and the list empty, which in turn empties the pollutants
// and treatments when Carrega_Detalhes runs next.
void frminvntaguar::Carrega_Despejos()
{
    const list_store::Step* step = currentStep();
    qtdDespejos_ = step ? list_store::effluentCount(ctx.db(), unit(), step->nprocsident) : 0;
    effluents_ = step ? list_store::effluents(ctx.db(), unit(), step->nprocsident) : QList<list_store::Effluent>();
    QList<QStringList> rows;
    // The cells follow kEffluentLayout. The discontinuous flow is not read as a value of its own:
    // it is worked out from the released, continuous and recirculated flows.
    for (const list_store::Effluent& e : effluents_)
        rows.append({QString::number(e.nprocs), QString::number(e.nprocsident), e.description, cellText(e.flow),
                     list_rules::discontinuousShown(e.released, e.flow, e.recirculated), cellText(e.released),
                     QString::number(e.ndispsfinal), e.disposal});
    effluentList_->fill(kEffluentLayout, rows);

    // An effluent just included comes back selected, found or not only once.
    const auto effluent = waiting(included_.effluent);
    const auto ident = waiting(included_.step);
    if (effluent && ident) {
        // The effluent's number alone is not enough: nprocs and nprocsident must both match, as
        // with effluent 5 of step 2.
        reselect(effluentList_, int(effluents_.size()), [&](int r) {
            return effluents_[r].nprocs == *effluent && effluents_[r].nprocsident == *ident;
        });
        included_.effluent.clear();
        included_.step.clear();
    } else {
        restore(effluentList_, int(effluents_.size()));
    }
}

void frminvntaguar::Carrega_Detalhes()
{
    Carrega_Parametros();
    Carrega_Tratamentos();
}

// Also called alone after a pollutant is excluded, so it has to leave the grid, the count and the
// ratios in agreement by itself. It does not touch the buttons; the caller refreshes them.
void frminvntaguar::Carrega_Parametros()
{
    const list_store::Effluent* e = currentEffluent();
    // Emptied before the test, so that when no effluent is selected the rows of the previous one
    // do not stay on screen.
    pollutants_.clear();
    qtdParametros_ = 0;
    if (e && qtdDespejos_ > 0) {
        qtdParametros_ = list_store::pollutantCount(ctx.db(), unit(), e->key());
        pollutants_ = list_store::pollutants(ctx.db(), unit(), e->key());
    }
    QList<QStringList> rows;
    for (const list_store::Pollutant& p : pollutants_)
        rows.append({QString::number(p.npolnt), p.name, list_rules::methodShown(p.method),
                     cellText(p.rawConcentration),
                     list_rules::exponentShown(p.rawConcentrationSign, p.rawConcentrationExponent), p.rawUnit,
                     cellText(p.rawLoad), list_rules::exponentShown(p.rawLoadSign, p.rawLoadExponent),
                     cellText(p.finalConcentration), p.finalUnit,
                     list_rules::exponentShown(p.finalConcentrationSign, p.finalConcentrationExponent),
                     cellText(p.finalLoad), list_rules::exponentShown(p.finalLoadSign, p.finalLoadExponent),
                     cellText(p.efficiency), p.monitored ? QStringLiteral("Sim") : QStringLiteral("Não"),
                     p.periodicity});
    pollutantList_->fill(kPollutantLayout, rows);
    // Worked out from the list just loaded, and also when it is empty, so that the ratios of the
    // effluent shown before are replaced.
    const list_rules::Ratios ratios = list_rules::dboDqo(pollutants_);
    txtqdbodqobruto->setText(ratios.raw);
    txtdbodqofinal->setText(ratios.final);

    const auto included = waiting(included_.pollutant);
    // Used up at once, whether the row is found or not. This method runs at each change of
    // effluent, and a value left here would keep pulling the selection back to the included
    // pollutant.
    included_.pollutant.clear();
    if (included)
        reselect(pollutantList_, int(pollutants_.size()), [&](int r) { return pollutants_[r].npolnt == *included; });
    else
        restore(pollutantList_, int(pollutants_.size()));
}

// Same course as Carrega_Parametros: empty first, load only under a selected effluent, then select
// the included treatment once or return to the remembered row.
void frminvntaguar::Carrega_Tratamentos()
{
    const list_store::Effluent* e = currentEffluent();
    treatments_.clear();
    qtdTratamentos_ = 0;
    if (e && qtdDespejos_ > 0) {
        qtdTratamentos_ = list_store::treatmentCount(ctx.db(), unit(), e->key());
        treatments_ = list_store::treatments(ctx.db(), unit(), e->key());
    }
    QList<QStringList> rows;
    for (const list_store::Treatment& t : treatments_)
        rows.append({QString::number(t.ntratm), QString::number(t.sequence), t.repetition, t.description});
    treatmentList_->fill(kTreatmentLayout, rows);

    const auto included = waiting(included_.treatment);
    included_.treatment.clear();
    if (included)
        reselect(treatmentList_, int(treatments_.size()), [&](int r) { return treatments_[r].ntratm == *included; });
    else
        restore(treatmentList_, int(treatments_.size()));
}

// "&Alterar" and "&Excluir" follow the chosen option and its selected row.
void frminvntaguar::Habilita_Botoes()
{
    bool enabled = false;
    switch (option()) {
    case list_rules::Despejos: enabled = list_rules::effluentCommands(qtdDespejos_, currentEffluent()); break;
    case list_rules::Parametros: enabled = qtdParametros_ > 0 && currentPollutant(); break;
    case list_rules::Tratamentos: enabled = qtdTratamentos_ > 0 && currentTreatment(); break;
    // Steps can be included or excluded but not altered, so this case sets all three buttons
    // itself and returns before the common lines, which would give "&Alterar" and "&Excluir" the
    // same state.
    case list_rules::Processos:
        cmdInclr->setEnabled(true);
        cmdAltrr->setEnabled(false);
        cmdExclr->setEnabled(!steps_.isEmpty());
        return;
    }
    cmdAltrr->setEnabled(enabled);
    cmdExclr->setEnabled(enabled);
}

// Choosing an option by code runs its handling once, chosen before or not.
void frminvntaguar::chooseOption(Option chosen, bool focusGrid)
{
    core::tickQuietly(optOperacao, chosen);
    optOperacao_Click(chosen, focusGrid);
}

// Shared by the user's click, by chooseOption and by a grid being entered. actingOn_ is set before
// the focus moves, because setFocus can come back here through the entry handler. That second pass
// carries the same option with focusGrid false, so it ends at the test below.
void frminvntaguar::optOperacao_Click(Option chosen, bool focusGrid)
{
    setHelpTopic(kTopics[chosen]);
    actingOn_ = chosen;
    Habilita_Botoes();
    if (!focusGrid || !isVisible())
        return;
    // Indexed by option number: 0 effluents, 1 pollutants, 2 treatments, 3 steps. The order has to
    // stay the same as in kTopics.
    platform::Grid* grids[4] = {grdDespj, grdPolnt, grdTratm, fgrProces};
    platform::Grid* grid = grids[chosen];
    if (grid->isVisible() && grid->isEnabled() && !grid->hasFocus())
        grid->setFocus(Qt::OtherFocusReason);
}

void frminvntaguar::fgrProces_Click()
{
    chooseOption(list_rules::Processos, false);
}

void frminvntaguar::openEdit(core::ScreenId form, const EffluentTask& task)
{
    // Taken from the task and not from the ticked option, so that the return lands on the list of
    // the record being edited, whichever way the edit was opened.
    actingOn_ = list_rules::optionOf(task.operation.value());
    core::Screen* shown = ctx.navigator->showIfPrepared(form, [&](core::Screen* s) {
        // A screen that is not an EffluentEditScreen counts as not prepared, just like one whose
        // prepare() refuses the task; either way the message below is shown.
        auto* edit = qobject_cast<EffluentEditScreen*>(s);
        return edit && edit->prepare(task);
    });
    // A hand-over that finds nothing leaves the list as it was.
    if (!shown)
        inform(QStringLiteral("Registro não encontrado."), Icon::Critical);
}

// Follows actingOn_. A step needs no parent, and an effluent takes the selected step along if
// there is one. Pollutants and treatments belong to an effluent, so without one the user is told
// to register it first and no screen opens.
void frminvntaguar::cmdInclr_Click()
{
    platform::WaitCursor wait;
    const list_store::Step* step = currentStep();
    const list_store::Effluent* effluent = currentEffluent();
    EffluentTask task;
    switch (actingOn_) {
    case list_rules::Processos:
        setHelpTopic(kTopics[list_rules::Processos]);
        task.operation = EffluentOperation::IncludeStep;
        openEdit(kEffluentForm, task);
        return;
    case list_rules::Despejos:
        task.operation = EffluentOperation::IncludeEffluent;
        if (step)
            task.step = step->nprocsident;
        openEdit(kEffluentForm, task);
        return;
    case list_rules::Parametros:
        if (!effluent) {
            inform(QStringLiteral("Cadastrar Despejo para Parâmetro"), Icon::Critical);
            return;
        }
        setHelpTopic(kTopics[list_rules::Parametros]);
        task.operation = EffluentOperation::IncludePollutant;
        task.effluent = effluent->key();
        openEdit(kPollutantForm, task);
        return;
    case list_rules::Tratamentos:
        if (!effluent) {
            inform(QStringLiteral("Cadastrar Despejo para Tratamento"), Icon::Critical);
            return;
        }
        setHelpTopic(kTopics[list_rules::Tratamentos]);
        task.operation = EffluentOperation::IncludeTreatment;
        task.effluent = effluent->key();
        openEdit(kTreatmentForm, task);
        return;
    }
}

// Alters through the same methods as a double click, so both ways share their checks. The steps
// have no branch because they cannot be altered.
void frminvntaguar::cmdAltrr_Click()
{
    if (actingOn_ == list_rules::Despejos)
        grdDespj_DblClick();
    else if (actingOn_ == list_rules::Parametros)
        grdPolnt_DblClick();
    else if (actingOn_ == list_rules::Tratamentos)
        grdTratm_DblClick();
}

// Both rows are remembered before leaving, as the lists are looked up again by them on a later
// reload.
void frminvntaguar::grdDespj_DblClick()
{
    platform::WaitCursor wait;
    effluentList_->remember();
    processes_->remember();
    EffluentTask task;
    if (qtdDespejos_ <= 0) {
        // A step without effluents: an include, nothing chosen or locked.
        task.operation = EffluentOperation::IncludeEffluent;
        openEdit(kEffluentForm, task);
        return;
    }
    const list_store::Effluent* effluent = currentEffluent();
    // The button alone proves little, since its state belongs to whichever option is ticked. The
    // effluent is therefore checked again by its own rule.
    if (!cmdAltrr->isEnabled() || !effluent || !list_rules::effluentCommands(qtdDespejos_, effluent))
        return;
    task.operation = EffluentOperation::AlterEffluent;
    task.step = effluent->nprocsident;
    task.effluent = effluent->key();
    openEdit(kEffluentForm, task);
}

// Opens the selected pollutant, or an include when the effluent has none. The effluent is tested
// first because its key goes into the task in both cases.
void frminvntaguar::grdPolnt_DblClick()
{
    platform::WaitCursor wait;
    pollutantList_->remember();
    const list_store::Effluent* effluent = currentEffluent();
    if (!effluent) {
        inform(QStringLiteral("Cadastrar Despejo para Parâmetro"), Icon::Critical);
        return;
    }
    EffluentTask task;
    task.effluent = effluent->key();
    setHelpTopic(kTopics[list_rules::Parametros]);
    if (qtdParametros_ < 1) {
        task.operation = EffluentOperation::IncludePollutant;
        openEdit(kPollutantForm, task);
        return;
    }
    const list_store::Pollutant* pollutant = currentPollutant();
    if (!pollutant)
        return;
    task.operation = EffluentOperation::AlterPollutant;
    task.pollutant = pollutant->npolnt;
    openEdit(kPollutantForm, task);
}

// The counterpart of grdPolnt_DblClick for treatments, except that a treatment is identified by a
// key of its own and not by a single number.
void frminvntaguar::grdTratm_DblClick()
{
    platform::WaitCursor wait;
    treatmentList_->remember();
    const list_store::Effluent* effluent = currentEffluent();
    if (!effluent) {
        inform(QStringLiteral("Cadastrar Despejo para Tratamento"), Icon::Critical);
        return;
    }
    EffluentTask task;
    task.effluent = effluent->key();
    setHelpTopic(kTopics[list_rules::Tratamentos]);
    if (qtdTratamentos_ < 1) {
        task.operation = EffluentOperation::IncludeTreatment;
        openEdit(kTreatmentForm, task);
        return;
    }
    const list_store::Treatment* treatment = currentTreatment();
    if (!treatment)
        return;
    task.operation = EffluentOperation::AlterTreatment;
    task.treatment = treatment->key();
    openEdit(kTreatmentForm, task);
}

void frminvntaguar::cmdExclr_Click()
{
    // Fixed for the whole run, so that the question, the removal and the reload all speak of the
    // same list.
    const Option chosen = actingOn_;
    const list_store::Unit u = unit();
    const list_store::Step* step = currentStep();
    const list_store::Effluent* effluent = currentEffluent();
    QString question;
    std::function<void()> removal;
    // Each case only prepares the question and the removal; nothing is deleted before Salvar runs
    // it. The lambdas take copies of the keys, so they do not depend on pointers into the loaded
    // lists.
    switch (chosen) {
    case list_rules::Processos: {
        if (!step)
            return;
        const qint32 ident = step->nprocsident;
        question = QStringLiteral("Confirma a exclusão do Processo selecionado,\rjuntamente com os dados de Despejos ?");
        removal = [this, u, ident] { list_store::removeStep(ctx.db(), u, ident); };
        break;
    }
    case list_rules::Despejos: {
        if (!effluent)
            return;
        const EffluentKey key = effluent->key();
        question = QStringLiteral(
            "Confirma a exclusão do Despejo selecionado,\rjuntamente com todos os seus Parâmetros e Tratamentos ?");
        removal = [this, u, key] { list_store::removeEffluent(ctx.db(), u, key); };
        break;
    }
    case list_rules::Parametros: {
        const list_store::Pollutant* pollutant = currentPollutant();
        if (!effluent || !pollutant)
            return;
        const EffluentKey key = effluent->key();
        const qint32 npolnt = pollutant->npolnt;
        question = QStringLiteral("Confirma a exclusão do Parâmetro selecionado ?");
        removal = [this, u, key, npolnt] { list_store::removePollutant(ctx.db(), u, key, npolnt); };
        break;
    }
    case list_rules::Tratamentos: {
        const list_store::Treatment* treatment = currentTreatment();
        if (!effluent || !treatment)
            return;
        const EffluentKey key = effluent->key();
        const TreatmentKey t = treatment->key();
        question = QStringLiteral("Confirma a exclusão do Tratamento selecionado ?");
        removal = [this, u, key, t] { list_store::removeTreatment(ctx.db(), u, key, t); };
        break;
    }
    }
    // effluent may be null for the steps, but the Despejos case has already returned on null, so
    // testing the option first makes the access valid.
    const bool sanitary = chosen == list_rules::Despejos && effluent->nprocs == kSanitary;
    if (!ask(question, Icon::Question, platform::Answer::No))
        return;
    // The refusal stands here and not only in the buttons' state, because the Delete key reaches
    // this method without them. It comes after the user has confirmed and before anything is
    // removed.
    if (sanitary) {
        inform(QStringLiteral("Esgoto Sanitário não pode ser Excluído"), Icon::Critical);
        return;
    }
    platform::WaitCursor wait;
    // The grids stay where they were, within what is left.
    processes_->remember();
    // When the removal is not carried through, the lists are left as they are, since they still
    // match what is stored.
    if (!core::Salvar(ctx, removal, core::Success::Excluido))
        return;
    // Losing a step or an effluent changes the lists below it, so everything is read again. A
    // pollutant or a treatment has nothing below it, and its own grid is enough.
    if (chosen == list_rules::Processos || chosen == list_rules::Despejos) {
        Carrega_Etapas();
        Atualiza_Grades();
    } else if (chosen == list_rules::Parametros) {
        Carrega_Parametros();
    } else {
        Carrega_Tratamentos();
    }
    // By option index.
    const core::ListKit* lists[4] = {effluentList_, pollutantList_, treatmentList_, processes_};
    lists[chosen]->focusAfterRemoval(cmdInclr);
    // Needed for the last two cases, which reload a single grid and leave the buttons alone: once
    // the only pollutant is gone, its count is 0 and "&Alterar" and "&Excluir" must go grey.
    Habilita_Botoes();
}

// Leaving, either way, stores the declaration's monitoring summary first; a
// failure keeps the user here.
void frminvntaguar::leave(core::ScreenId next)
{
    platform::WaitCursor wait;
    // Has to come before close(): an exception thrown here skips both the closing and the change
    // of screen.
    core::storeMonitoringSummary(ctx.db(), core::openDeclarationKey(ctx));
    close();
    ctx.navigator->show(next);
}

void frminvntaguar::cmdContn_Click()
{
    leave(core::ScreenId::frmResduConsl);
}

void frminvntaguar::cmdVoltr_Click()
{
    leave(core::ScreenId::frmFontesPolucArConsl);
}

}  // namespace effluents
