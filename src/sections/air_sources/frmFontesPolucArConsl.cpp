/*
 * Shows the air sources of a unit as dependent grids: the process steps, the sources of the
 * current step, and the materials, pollutants and equipment of the current source. Filling runs
 * downwards, each fill calling the next, and a change of row in the upper two grids starts it
 * again from there. The record lists run parallel to the grid rows, so the commands find the
 * record behind the current row through them. The option buttons hold the level that the commands
 * act on, and clicking or entering a grid ticks its option. The constructor loads the rows; they
 * are selected later, once, when the list is told what the edit screen did or is first activated.
 */
#include "sections/air_sources/frmFontesPolucArConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/errors.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "sections/air_sources/air_list_rules.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

namespace air_sources {

namespace form = platform::form;
using platform::Icon;

namespace {

constexpr core::ScreenId kEditForm = core::ScreenId::frmfontepolucatmsf;
const QString kTopic = QStringLiteral("14_fontes_de_poluição_do_ar.htm");

// What differs from level to level: the help topic, the operations handed to the edit screen, and
// the words that end the deletion question, as in "Confirma a Exclusão da Fonte?".
struct LevelText {
    const char* topic;
    AirOperation include;
    AirOperation alter;
    const char* noun;
};
// Indexed by level, so the order must stay that of the grids and options. Steps have no
// alteration: cmdAlterar_Click returns for them before reading this entry.
const LevelText kLevels[5] = {
    {"15_fontes_de_poluicao_do_ar_etapa_processo.htm", AirOperation::IncludeStep, AirOperation::None, "do Processo"},
    {"16_fontes_de_poluicao_do_ar_fonte.htm", AirOperation::IncludeSource, AirOperation::AlterSource, "da Fonte"},
    {"17_fontes_de_poluicao_do_ar_material.htm", AirOperation::IncludeMaterial, AirOperation::AlterMaterial,
     "do Material"},
    {"18_fontes_de_poluição_do_ar_poluentes.htm", AirOperation::IncludePollutant, AirOperation::AlterPollutant,
     "do Poluente do Processo"},
    {"19_fontes_de_poluição_do_ar_equipamentos.htm", AirOperation::IncludeEquipment, AirOperation::AlterEquipment,
     "do ECP do Processo"},
};

// Each level's grid; a code column of width 0 is hidden, and the description
// gives up room for the other columns to be read whole.
const core::ListLayout kLayouts[5] = {
    {{QStringLiteral("Nº "), QStringLiteral("Nome do Processo"), QString()}, {705, 9255, 0}, 1},
    {{QString(), QStringLiteral("Descrição"), QStringLiteral("ID"), QStringLiteral("h/dia"),
      QStringLiteral("dias/ano"), QStringLiteral("Chaminé")},
     {0, 6805, 500, 800, 800, 800},
     1},
    {{QString(), QStringLiteral("Descrição"), QStringLiteral("Quantidade"), QStringLiteral("Unidade")},
     {0, 6005, 1995, 1505},
     1},
    {{QString(), QStringLiteral("Poluente"), QStringLiteral("Concentração"), QStringLiteral("Unidade"), QString(),
      QStringLiteral("Forma Obtenção"), QStringLiteral("Taxa Emissão"), QStringLiteral("Unidade"), QString(),
      QString()},
     {0, 2800, 1200, 800, 0, 1300, 1200, 800, 0, 0},
     1},
    {{QString(), QStringLiteral("Descrição"), QStringLiteral("Seqüência"), QStringLiteral("Repetição"),
      QStringLiteral("Quantidade")},
     {0, 4465, 1505, 1505, 1995},
     1},
};

// A grid emptied because nothing above it is selected shows no headings.
// Below the steps, the description first takes the grid's spare width; the
// other columns then take from it what they need to be read whole.
core::ListLayout shownLayout(const platform::Grid* grid, int level, bool emptied)
{
    core::ListLayout shown = kLayouts[level];
    if (emptied) {
        // One blank heading for each column, so the number of columns still agrees with the
        // widths.
        shown.headings = QStringList(shown.headings.size(), QString());
        return shown;
    }
    if (level == frmFontesPolucArConsl::Processos)
        return shown;
    // Each width is cut to whole pixels on its own before adding. Were a pixel 15 twips, the
    // sources' columns would take 453 + 33 + 53 + 53 + 53 = 645 pixels; in a viewport of 660 the
    // spare 15 would make the description (453 + 15) * 15 = 7020 twips.
    int used = 0;
    for (int twips : std::as_const(shown.widths))
        used += twips / form::kTwipsPerPixel;
    const int spare = grid->viewport()->width() - used;
    if (spare > 0)
        shown.widths[1] = (shown.widths[1] / form::kTwipsPerPixel + spare) * form::kTwipsPerPixel;
    return shown;
}

void fill(core::ListKit& list, int level, const QList<QStringList>& rows, bool emptied)
{
    list.fill(shownLayout(list.grid(), level, emptied), rows);
    // Row 0 holds the headings: this aligns the heading of the description column, which can be
    // much wider than its text.
    if (level != frmFontesPolucArConsl::Processos)
        list.grid()->setCellAlignment(0, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

using list_rules::cellText;

}  // namespace

frmFontesPolucArConsl::frmFontesPolucArConsl(core::Context& context)
    : core::Screen(context, core::ScreenId::frmFontesPolucArConsl)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição do Ar"));
    setHelpTopic(kTopic);
    buildControls();
    // Comes after buildControls because it fills the header and the grids made there.
    core::handled(ctx, [&] { Form_Load(); });
    form::fitCaptions(this);
}

void frmFontesPolucArConsl::buildControls()
{
    constexpr int width = 10800;
    form::size(this, width, 10020);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, width, true);
    header.fraCbclh->setEnabled(false);

    const QColor navy(0x00, 0x00, 0x80);
    fraECP = form::frame(this, "fraECP", QStringLiteral("Etapas do Processo"), 120, 735, 10560, 8280);
    form::captionStyle(fraECP, navy);
    // The frame's tip shows over its bare area only, never over what it holds.
    platform::onEvent(fraECP, {QEvent::ToolTip}, [this](QEvent* e) {
        const auto* help = static_cast<QHelpEvent*>(e);
        if (fraECP->childAt(help->pos()))
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QStringLiteral("Equipamento de Controle de Poluição"), fraECP);
        return true;
    });
    fgrProces = form::grid(fraECP, "fgrProces", 120, 300, 10320, 1300);

    fraFonte = form::frame(fraECP, "fraFonte", QStringLiteral("Fonte"), 120, 1680, 10320, 6480);
    form::captionStyle(fraFonte, navy);
    fgrFonte = form::grid(fraFonte, "fgrFonte", 120, 300, 10080, 1300);

    fraMatrl = form::frame(fraFonte, "fraMatrl", QStringLiteral("Material Processado"), 120, 1680, 10080, 1540);
    fgrMatrl = form::grid(fraMatrl, "fgrMatrl", 120, 270, 9840, 1150);
    fraProcesPolnt =
        form::frame(fraFonte, "fraProcesPolnt", QStringLiteral("Poluentes do Processo"), 120, 3280, 10080, 1540);
    fgrProcesPolnt = form::grid(fraProcesPolnt, "fgrProcesPolnt", 120, 270, 9840, 1150);
    fraProcesECP = form::frame(fraFonte, "fraProcesECP", QStringLiteral("Equipamento de Controle de Poluição"), 120,
                               4880, 10080, 1540);
    fgrProcesECP = form::grid(fraProcesECP, "fgrProcesECP", 120, 270, 9840, 1150);

    // Grids, remembered-row keys and layouts share one index, which is also the level. A grid out
    // of place here would show another level's columns and act on its records.
    platform::Grid* grids[5] = {fgrProces, fgrFonte, fgrMatrl, fgrProcesPolnt, fgrProcesECP};
    const QString* keys[5] = {&core::grid_keys::gLinhaGradeProces, &core::grid_keys::gLinhaGradeFonte,
                              &core::grid_keys::gLinhaGradeMatrl, &core::grid_keys::gLinhaGradeProcesPolnt,
                              &core::grid_keys::gLinhaGradeProcesECP};
    QList<core::OptionGrid> levels;
    for (int i = 0; i < 5; ++i) {
        grids[i]->setCols(int(kLayouts[i].widths.size()));
        lists_[i] = new core::ListKit(*this, grids[i], *keys[i]);
        lists_[i]->onClick([this, i] { gridClick(i); });
        // A click below the rows counts as a click on the grid, so an empty grid can still choose
        // its level and offer Incluir.
        lists_[i]->onClickOffRows([this, i] { gridClick(i); });
        lists_[i]->onChoose([this, i] { gridDblClick(i); });
        levels.append({lists_[i], i});
    }
    core::chooseOptionOnEntry(levels, [this](int l) { enterLevel(l); });
    // One tip for each column in layout order; an empty text stands for a column without one.
    lists_[Fontes]->setColumnTips({QString(), QString(), QString(), QStringLiteral("horas diárias de funcionamento"),
                                   QStringLiteral("dias por ano de funcionamento"), QString()});
    lists_[ECP]->setColumnTips({QStringLiteral("Código"), QString(), QStringLiteral("Sequência do ECP"),
                                QStringLiteral("Repetição"), QStringLiteral("Quantidade")});

    const QColor highlight = palette().color(QPalette::Highlight);
    fraOperacao = form::frame(this, "fraOperacao", QStringLiteral("Operação"), 120, 9090, 8000, 780);
    form::captionStyle(fraOperacao, highlight, 8.25, false);
    const char* names[5] = {"optOperacao(0)", "optOperacao(1)", "optOperacao(2)", "optOperacao(3)", "optOperacao(4)"};
    const QString captions[5] = {QStringLiteral("Processos"), QStringLiteral("Fontes"), QStringLiteral("Material"),
                                 QStringLiteral("Poluentes Proc."), QStringLiteral("ECP")};
    // Each option starts where the one before it ends: 120 + 1140 = 1260, 1260 + 960 = 2220, and
    // so on. The last ends at 4680 + 720 = 5400, 60 twips before the commands.
    const int lefts[5] = {120, 1260, 2220, 3300, 4680};
    const int widths[5] = {1140, 960, 1080, 1380, 720};
    for (int i = 0; i < 5; ++i)
        optOperacao << form::make<QRadioButton>(fraOperacao, names[i], lefts[i], 330, widths[i], 315, captions[i]);
    optOperacao[0]->setChecked(true);
    // Each option read with its own mark, short of the commands (at 5460);
    // the row is set smaller where they are too near.
    form::spreadOptions({optOperacao.begin(), optOperacao.end()}, 5460 / form::kTwipsPerPixel - 12);
    // The record commands beside the options that choose the level they act on.
    core::buildCommandFrame(
        *this,
        {.first = {5460, 300, 810, 345},
         .step = 840,
         .commands = {{&cmdIncluir, "cmdIncluir", QStringLiteral("&Incluir"), [this] { cmdIncluir_Click(); }},
                      {&cmdAlterar, "cmdAlterar", QStringLiteral("&Alterar"), [this] { cmdAlterar_Click(); }},
                      {&cmdExcluir, "cmdExcluir", QStringLiteral("&Excluir"), [this] { cmdExcluir_Click(); }}}},
        fraOperacao);
    // Nothing can be altered or deleted until the handling of a level or the activation finds a
    // row for it.
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);

    // The way back and on, uncaptioned, beside them.
    core::CommandFrame exits = core::operationFrame(
        "fraSaida", {{&cmdVoltar, "cmdVoltar", QStringLiteral("&Voltar"), [this] { cmdVoltar_Click(); }},
                     {&cmdContinuar, "cmdContinuar", QStringLiteral("&Continuar"), [this] { cmdContinuar_Click(); }}});
    exits.caption.clear();
    exits.highlighted = false;
    exits.at.moveTo(8280, 9090);
    fraSaida = core::buildCommandFrame(*this, exits);

    tabOrder({fgrProces, fgrFonte, fgrMatrl, fgrProcesPolnt, fgrProcesECP, optOperacao[0], optOperacao[1],
              optOperacao[2], optOperacao[3], optOperacao[4], cmdIncluir, cmdAlterar, cmdExcluir, cmdVoltar,
              cmdContinuar});

    // Connected only now, after the first option was checked above, so that building the screen
    // does not run the level handling.
    for (QRadioButton* o : optOperacao)
        onSelected(o, [this] { optOperacao_Click(); });

    // Each grid's rows follow the row selected above it.
    connect(fgrProces, &platform::Grid::RowColChange, this, [this] {
        core::handled(ctx, [this] {
            platform::WaitCursor wait;
            fillSources();
        });
    });
    // A change of source leaves the steps and sources as they are, so only the three detail grids
    // are read again.
    connect(fgrFonte, &platform::Grid::RowColChange, this, [this] {
        core::handled(ctx, [this] {
            platform::WaitCursor wait;
            fillDetails();
        });
    });
}

// Built from the context at each call, so every read and deletion works on the declaration and
// unit open at that moment.
list::Unit frmFontesPolucArConsl::unit() const
{
    return {core::openDeclarationKey(ctx), ctx.gNUnidd};
}

int frmFontesPolucArConsl::level() const
{
    return core::tickedOption(optOperacao, Processos);
}

// The result belongs to steps_ and is null when no row is current. Do not keep it across
// fillSteps, which replaces the list.
const list::Step* frmFontesPolucArConsl::currentStep() const
{
    return lists_[Processos]->currentOf(steps_);
}

const list::Source* frmFontesPolucArConsl::currentSource() const
{
    return lists_[Fontes]->currentOf(sources_);
}

void frmFontesPolucArConsl::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    ctx.gTransacao.clear();
    // Fills all five grids through the cascade. No row is reselected yet, as the operation that
    // led back here is not known while the screen is being constructed.
    fillSteps();
}

void frmFontesPolucArConsl::cameBackFrom(const Operation& operation)
{
    // Stored before selectRows, whose reselection reads it. Had the screen already been activated,
    // the selection would be done and this call would only record the operation.
    cameBackFrom_ = operation;
    selectRows();
}

// Once, when the list knows what the edit screen that brought it back did:
// as it is told, else as it first shows.
void frmFontesPolucArConsl::selectRows()
{
    if (rowsSelected_)
        return;
    // Set before the work, so a reselection that fails is not tried again at each later
    // activation.
    rowsSelected_ = true;
    core::handled(ctx, [this] { reselectIncluded(); });
}

// Unlike selectRows this is not limited to one run. The key is used only if cameBackFrom_ names an
// inclusion at the same level; otherwise that grid goes back to its remembered row. The level
// indexes a five-entry array and must be 0 to 4.
void frmFontesPolucArConsl::selectIncluded(int level, const QString& key)
{
    included_[level] = key;
    fillSteps();
    reselectIncluded();
}

// The row just included comes back selected and at the top of its grid;
// every other grid returns to its remembered row.
void frmFontesPolucArConsl::reselectIncluded()
{
    QString* included[5] = {&included_[0], &included_[1], &included_[2], &included_[3], &included_[4]};
    for (int i = 0; i < 5; ++i) {
        // Counted inside the loop, from the top level down: placing the step can refill the
        // sources, and placing the source can refill the details, so a count taken earlier could
        // belong to another parent's rows.
        const int n = i == Processos  ? int(steps_.size())
                      : i == Fontes   ? int(sources_.size())
                      : i == Material ? int(materials_.size())
                      : i == Poluentes ? int(pollutants_.size())
                                       : int(equipment_.size());
        // Compares the edit screen's Level with the grid index, so the two enumerations must keep
        // the same order.
        const bool cameBackIncluding = cameBackFrom_ && cameBackFrom_->include && int(cameBackFrom_->level) == i;
        if (cameBackIncluding && !included[i]->isEmpty()) {
            // The key arrives as text. Text that is not a number becomes 0 and is then looked for
            // like any other code.
            const qint64 wanted = included[i]->trimmed().toLongLong();
            const int row = lists_[i]->reselectAtTop(n, [&](int r) {
                switch (i) {
                case Processos: return steps_[r].nprocsident == wanted;
                case Fontes: return sources_[r].cfonte == wanted;
                case Material: return materials_[r].code == wanted;
                case Poluentes: return pollutants_[r].code == wanted;
                default: return equipment_[r].code == wanted;
                }
            });
            // The key is dropped once its row is found, so a later pass does not pull the grid
            // back to it. If the row is not found the key stays.
            if (row > 0)
                included[i]->clear();
        } else {
            lists_[i]->restore(n);
        }
    }
}

void frmFontesPolucArConsl::Form_Activate()
{
    // Does nothing if cameBackFrom has already placed the rows.
    selectRows();
    if (!steps_.isEmpty() && level() == Processos) {
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(true);
    }
}

void frmFontesPolucArConsl::fillSteps()
{
    steps_ = list::steps(ctx.db(), unit());
    QList<QStringList> rows;
    // The third value goes to a column of width 0, so the user sees only the number and the name.
    for (const list::Step& s : steps_)
        rows.append({QString::number(s.nprocsident), s.name, QString::number(s.nprocs)});
    // Steps have no level above them, so their headings stay even when there are no rows.
    fill(*lists_[Processos], Processos, rows, false);
    // Called here as well as on a change of row, so the grids below are also emptied when no step
    // is left.
    fillSources();
}

void frmFontesPolucArConsl::fillSources()
{
    // Without a current step no query is made, and the grid is filled empty with blank headings.
    const list::Step* step = currentStep();
    sources_ = step ? list::sources(ctx.db(), unit(), *step) : QList<list::Source>();
    QList<QStringList> rows;
    for (const list::Source& s : sources_)
        rows.append({QString::number(s.cfonte), s.description, QString::number(s.nfonteident), cellText(s.hours),
                     cellText(s.days), cellText(s.chimney)});
    fill(*lists_[Fontes], Fontes, rows, !step);
    fillDetails();
}

void frmFontesPolucArConsl::fillDetails()
{
    const list::Step* step = currentStep();
    // A source counts only under a current step. Without one the three lists stay empty and their
    // grids lose rows and headings alike.
    const list::Source* source = step ? currentSource() : nullptr;
    materials_.clear();
    pollutants_.clear();
    equipment_.clear();
    if (source) {
        materials_ = list::materials(ctx.db(), unit(), *step, *source);
        equipment_ = list::equipment(ctx.db(), unit(), *step, *source);
        pollutants_ = list::pollutants(ctx.db(), unit(), *step, *source);
    }
    QList<QStringList> rows;
    for (const list::Material& m : materials_)
        rows.append({QString::number(m.code), m.description, cellText(m.quantity), m.unitSymbol});
    fill(*lists_[Material], Material, rows, !source);
    rows.clear();
    // Ten values for the ten columns of the layout. The pollutant code, both unit codes and the
    // closing blank fall in columns of width 0, so leaving one out would shift the visible values
    // under the wrong headings.
    for (const list::Pollutant& p : pollutants_)
        rows.append({QString::number(p.code), p.name, cellText(p.concentration), p.concentrationUnit,
                     cellText(p.concentrationUnitCode), list_rules::methodShown(p.method), cellText(p.rate),
                     p.rateUnit, cellText(p.rateUnitCode), QString()});
    fill(*lists_[Poluentes], Poluentes, rows, !source);
    rows.clear();
    for (const list::Equipment& e : equipment_)
        rows.append({QString::number(e.code), e.name, QString::number(e.sequence), e.repetition,
                     cellText(e.quantity)});
    fill(*lists_[ECP], ECP, rows, !source);
}

// Selecting a level by code runs its handling once, checked before or not.
void frmFontesPolucArConsl::selectLevel(int chosen, bool moveFocus)
{
    core::tickQuietly(optOperacao, chosen);
    optOperacao_Click(moveFocus);
}

// A grid the user enters takes its level as a click on it does, the focus
// staying in it. A level not yet open (no step, no source) leaves the one
// above chosen without the click's message: Tab passes the empty grids.
void frmFontesPolucArConsl::enterLevel(int entered)
{
    // With no steps, entering the equipment grid gives Processos; with steps but no sources it
    // gives Fontes; with both it stays at equipment. The comparisons rely on the levels being
    // numbered from the top down.
    int l = entered;
    if (l >= Fontes && steps_.isEmpty())
        l = Processos;
    else if (l >= Material && sources_.isEmpty())
        l = Fontes;
    selectLevel(l, false);
}

void frmFontesPolucArConsl::optOperacao_Click(bool moveFocus)
{
    const int l = level();
    setHelpTopic(QString::fromUtf8(kLevels[l].topic));
    // selectLevel calls this method again for the level above. That ends after one turn: Processos
    // passes both tests, and Fontes is chosen below only when there are steps. The return keeps
    // the refused level from setting the commands afterwards.
    if (l >= Fontes && steps_.isEmpty()) {
        inform(QStringLiteral("É necessário Cadastrar Processo"), Icon::None);
        selectLevel(Processos);
        return;
    }
    if (l >= Material && sources_.isEmpty()) {
        inform(QStringLiteral("É necessário Cadastrar Fonte"), Icon::None);
        selectLevel(Fontes);
        return;
    }
    cmdIncluir->setEnabled(true);
    // A step can be included or deleted but not altered, so Alterar stays off whatever row is
    // current.
    if (l == Processos) {
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(!steps_.isEmpty());
        return;
    }
    const bool hasRow = lists_[l]->currentIndex() >= 0;
    cmdAlterar->setEnabled(hasRow);
    cmdExcluir->setEnabled(hasRow);
    // Only the material level moves the focus here; for the other grids gridClick does it. A
    // caller passing false keeps the focus where it is, as enterLevel needs.
    if (moveFocus && l == Material && hasRow)
        cmdAlterar->setFocus();
}

void frmFontesPolucArConsl::gridClick(int grid)
{
    // Comes first because it may settle on a level above. The clicked grid is empty in that case,
    // so hasRow is false and Incluir, which then acts on that upper level, gets the focus.
    selectLevel(grid);
    const bool hasRow = lists_[grid]->currentIndex() >= 0;
    // The level handling has already set the commands for materials, so only the focus is left to
    // place.
    if (grid == Material) {
        if (cmdAlterar->isEnabled())
            cmdAlterar->setFocus();
        return;
    }
    cmdIncluir->setEnabled(true);
    cmdAlterar->setEnabled(hasRow && grid != Processos);
    cmdExcluir->setEnabled(hasRow);
    if (hasRow && grid != Processos)
        cmdAlterar->setFocus();
    else
        cmdIncluir->setFocus();
}

void frmFontesPolucArConsl::gridDblClick(int grid)
{
    gridClick(grid);
    const bool hasRow = lists_[grid]->currentIndex() >= 0;
    // On an empty grid a double click includes, and it does so at the level gridClick settled on:
    // with steps but no sources, a double click in the pollutants opens a new source. On a step's
    // row it does no more than a click.
    if (!hasRow)
        cmdIncluir_Click();
    else if (grid != Processos)
        cmdAlterar_Click();
}

void frmFontesPolucArConsl::openEdit(const EditTask& task)
{
    // prepare runs before the screen is shown, and its false keeps the list in place. A screen
    // that is not an AirEditScreen casts to null and ends in the same message.
    core::Screen* shown = ctx.navigator->showIfPrepared(kEditForm, [&](core::Screen* s) {
        auto* edit = qobject_cast<AirEditScreen*>(s);
        return edit && edit->prepare(task);
    });
    // A hand-over that finds nothing leaves the list as it was.
    if (shown)
        return;
    inform(QStringLiteral("Registro não encontrado."), Icon::Critical);
}

void frmFontesPolucArConsl::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    const int l = level();
    const list::Step* step = currentStep();
    if ((l == Poluentes || l == ECP) && !step) {
        inform(l == Poluentes ? QStringLiteral("Cadastrar Processo para o Poluente")
                              : QStringLiteral("Cadastrar Processo para o ECP"),
               Icon::Critical);
        selectLevel(Material);
        return;
    }
    EditTask task;
    task.operation = kLevels[l].include;
    // The hand-over grows with the depth: a new step takes no key, a new source takes its step,
    // and the levels below take step and source. A missing parent row ends the command without
    // opening anything.
    if (l >= Fontes) {
        if (!step)
            return;
        task.step = StepKey{step->nprocsident, step->nprocs};
    }
    if (l >= Material) {
        const list::Source* source = currentSource();
        if (!source)
            return;
        task.source = SourceKey{source->cfonte, source->nfonteident};
    }
    if (l == Processos)
        setHelpTopic(QString::fromUtf8(kLevels[l].topic));
    openEdit(task);
}

void frmFontesPolucArConsl::cmdAlterar_Click()
{
    const int l = level();
    const list::Step* step = currentStep();
    const list::Source* source = currentSource();
    // All alterations, that of a source included, need both keys, so this one test covers every
    // level before the pointers are used.
    if (l == Processos || !step || !source)
        return;
    EditTask task;
    task.operation = kLevels[l].alter;
    task.step = StepKey{step->nprocsident, step->nprocs};
    task.source = SourceKey{source->cfonte, source->nfonteident};
    // For the source itself item stays 0, since task.source already names it. The levels below add
    // the code of their current row, and equipment its sequence too.
    if (l == Material) {
        const list::Material* m = lists_[l]->currentOf(materials_);
        if (!m)
            return;
        task.item = m->code;
    } else if (l == Poluentes) {
        const list::Pollutant* p = lists_[l]->currentOf(pollutants_);
        if (!p)
            return;
        task.item = p->code;
    } else if (l == ECP) {
        const list::Equipment* e = lists_[l]->currentOf(equipment_);
        if (!e)
            return;
        task.item = e->code;
        task.itemSequence = e->sequence;
    }
    platform::WaitCursor wait;
    openEdit(task);
}

void frmFontesPolucArConsl::cmdExcluir_Click()
{
    // Remembered before the deletion refills the grids, so that restore below can return to the
    // step the user was on.
    lists_[Processos]->remember();
    const int l = level();
    // Excluir_Processo uses the current step and the current row of the chosen level without
    // testing them; these two checks are what allows that.
    if (!currentStep())
        return;
    if (l >= Fontes && lists_[l]->currentIndex() < 0)
        return;
    const bool removed = Excluir_Processo(QString::fromUtf8(kLevels[l].noun));
    // After a removal the focus is left to focusAfterRemoval, so the level handling is told not to
    // move it to Alterar.
    optOperacao_Click(!removed);
    lists_[Processos]->restore(int(steps_.size()));
    if (removed)
        lists_[l]->focusAfterRemoval(cmdIncluir);
}

// Whether the row went.
bool frmFontesPolucArConsl::Excluir_Processo(const QString& noun)
{
    const int l = level();
    QString warning;
    // The warning only goes in front of the question. A source with materials gives "Existem dados
    // associados para esta fonte. Confirma a Exclusão da Fonte?", and a refusal leaves before
    // anything is deleted.
    if (l == Processos && !sources_.isEmpty())
        warning = QStringLiteral("Existem dados de fontes associados para este processo. ");
    else if (l == Fontes && (!materials_.isEmpty() || !pollutants_.isEmpty() || !equipment_.isEmpty()))
        warning = QStringLiteral("Existem dados associados para esta fonte. ");
    if (!ask(warning + QStringLiteral("Confirma a Exclusão ") + noun + QStringLiteral("?")))
        return false;

    platform::WaitCursor wait;
    const list::Unit u = unit();
    // Step and source are copied by value, so the deletion does not depend on pointers into lists
    // that the refill replaces.
    const list::Step step = *currentStep();
    const list::Source* s = currentSource();
    // A step may be deleted while it has no source; the default one then only fills the variable,
    // as removeStep does not take it.
    const list::Source source = s ? *s : list::Source();
    qint64 item = 0;
    qint32 sequence = 0;
    if (l == Material)
        item = lists_[l]->currentOf(materials_)->code;
    else if (l == Poluentes)
        item = lists_[l]->currentOf(pollutants_)->code;
    else if (l == ECP) {
        // A piece of equipment is deleted by code and sequence together; materials and pollutants
        // need only their code.
        item = lists_[l]->currentOf(equipment_)->code;
        sequence = lists_[l]->currentOf(equipment_)->sequence;
    }
    const bool removed = core::Salvar(
        ctx,
        [&] {
            platform::Database& db = ctx.db();
            switch (l) {
            case Processos: list::removeStep(db, u, step); break;
            case Fontes: list::removeSource(db, u, step, source); break;
            case Material: list::removeMaterial(db, u, step, source, item); break;
            case Poluentes: list::removePollutant(db, u, step, source, qint32(item)); break;
            default: list::removeEquipment(db, u, step, source, qint32(item), sequence); break;
            }
        },
        core::Success::Excluido);
    // A failed deletion has changed nothing; the grids stay as they were.
    if (!removed)
        return false;
    // Deleting a step or a source reads everything again from the steps down. A deletion below
    // them leaves the steps as they are, so reading starts at the sources, whose fill goes on to
    // the details.
    if (l <= Fontes)
        fillSteps();
    else
        fillSources();
    return true;
}

bool frmFontesPolucArConsl::Consistir_Fontes()
{
    // A unit without steps has nothing to complete, so the user may leave the screen.
    if (steps_.isEmpty())
        return true;
    const auto missing = list_rules::firstIncomplete(ctx.db(), unit(), steps_);
    // Row 0 holds the headings, so the step at index 2 is row 3. The incomplete step becomes
    // current, which brings its sources into view beside the message; with none incomplete the
    // last of, say, 5 steps is row 5.
    fgrProces->setRow(missing ? missing->step + 1 : int(steps_.size()));
    if (missing) {
        inform(missing->message);
        return false;
    }
    return true;
}

void frmFontesPolucArConsl::cmdContinuar_Click()
{
    // An incomplete step keeps the screen open, with the message already given by the check.
    if (!Consistir_Fontes())
        return;
    platform::WaitCursor wait;
    close();
    ctx.navigator->show(core::ScreenId::frminvntaguar);
}

void frmFontesPolucArConsl::cmdVoltar_Click()
{
    // Going back is held to the same check as going on, so neither way out passes over an
    // incomplete step.
    if (!Consistir_Fontes())
        return;
    platform::WaitCursor wait;
    close();
    ctx.navigator->show(core::ScreenId::frmCombustivelConsl);
}

}  // namespace air_sources
