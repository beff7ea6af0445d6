/*
 * Lists the wastes of one unit in a top grid and the selected waste's destinations in four grids
 * below, and runs include, alter and delete on whichever list the option buttons pick. The
 * option's value is the common index for grids, layouts, row keys and pending codes; destinations_
 * and kKinds sit one lower, since wastes have no kind. Loading runs downward: loadWastes fills and
 * positions the top grid, then Carrega_Destinos reads the rows of the waste found there. Edits
 * leave through openEdit, and what they included is picked up by position at the next load. Both
 * ways out of the screen first pass Verificar_Destinos.
 */
#include "sections/waste/frmResduConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/errors.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/grid.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace waste {

namespace form = platform::form;
using list_rules::Option;
using list_store::Kind;
using platform::Icon;

namespace {

// The visible widths add up to 10020 in this layout and in the two below, so the quantity column
// ends at the same place in all five grids; a change to one width has to be balanced by another.
// This constant stays above kLayouts, which copies it during static initialisation.
const core::ListLayout kWasteLayout{{QStringLiteral("Código"), QStringLiteral("Id."), QStringLiteral("Descrição"),
                           QStringLiteral("Estado Físico"), QStringLiteral("Classe"), QStringLiteral("Qtde. (t/ano)"),
                           QString()},
                          {600, 345, 6370, 1150, 550, 1005, 0},
                          2};

// Storage is headed in t and disposal in t/ano, hence the heading as a parameter. The last two
// columns have no heading and no width.
core::ListLayout insideLayout(const QString& quantity)
{
    return {{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("UTM-N (m)"),
             QStringLiteral("UTM-E (m)"), quantity, QString(), QString()},
            {600, 6715, 850, 850, 1005, 0, 0},
            1};
}

core::ListLayout outsideLayout(const QString& quantity, bool withLicence)
{
    core::ListLayout l{{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Local"),
              QStringLiteral("UTM-N (m)"), QStringLiteral("UTM-E (m)"), quantity},
             {600, 3650, 3065, 850, 850, 1005},
             1};
    // Six columns are visible; the loop adds zero-width ones up to the full count, so storage gets
    // 8 more for 14 columns and disposal, with the licence, 9 more for 15.
    for (int c = 6; c < (withLicence ? 15 : 14); ++c) {
        l.headings << QString();
        l.widths << 0;
    }
    return l;
}

// By option index.
const core::ListLayout kLayouts[5] = {kWasteLayout, insideLayout(QStringLiteral("Qtde. (t)")),
                            outsideLayout(QStringLiteral("Qtde. (t)"), false),
                            insideLayout(QStringLiteral("Qtde. (t/ano)")),
                            outsideLayout(QStringLiteral("Qtde. (t/ano)"), true)};
// By option less one: option 3 (Disposto) reads kKinds[2], which is Disps.
const Kind kKinds[4] = {Kind::Armzn, Kind::ArmznFora, Kind::Disps, Kind::DispsFora};
// Addresses rather than copies, so no key's text is read until the lists are built in
// buildControls.
const QString* const kGridKeys[5] = {&core::grid_keys::gLinhaGradeResdu, &core::grid_keys::gLinhaGradeResduArmzn,
                                     &core::grid_keys::gLinhaGradeResduArmznFora,
                                     &core::grid_keys::gLinhaGradeResduDisps,
                                     &core::grid_keys::gLinhaGradeResduDispsFora};

// A row just included is selected by its code and scrolled to the top while
// the include is the last operation; a code not found stays pending. Else
// the remembered row comes back.
void position(WasteOperation lastOperation, core::ListKit* list, Option o, QString& pending,
              const QStringList& codes)
{
    // Moving the row would otherwise fire RowColChange, and the handler on the waste grid would
    // load destinations in the middle of a load that does so itself.
    const QSignalBlocker quiet(list->grid());
    // The operation is compared with the include of this very option, so after IncludeStorage the
    // storage list can look for its code while the other four restore their remembered rows.
    if (lastOperation == list_rules::includeOperation(o) && !pending.isEmpty()) {
        if (list->reselectAtTop(int(codes.size()), [&](int r) { return codes[r] == pending; }) > 0)
            pending.clear();
        return;
    }
    list->restore(int(codes.size()));
}

}  // namespace

// Records the operation without loading anything. selectIncluded loads at once, so lastOperation_
// must already hold the matching include by the time it is called.
void frmResduConsl::cameBackFrom(WasteTaskOperation operation)
{
    lastOperation_ = operation.value();
}

frmResduConsl::frmResduConsl(core::Context& context) : core::Screen(context, core::ScreenId::frmResduConsl)
{
    setWindowTitle(QStringLiteral("Resíduo"));
    setHelpTopic(list_rules::helpTopic(list_rules::Resduos));
    buildControls();
    // Comes after buildControls because the load fills the grids and sets the buttons made there.
    core::handled(ctx, [&] { Form_Load(); });
    form::fitCaptions(this);
}

void frmResduConsl::buildControls()
{
    constexpr int width = 11715;
    form::size(this, width, 8310);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, width, true);
    header.fraCbclh->setEnabled(false);

    const QColor navy(0x00, 0x00, 0x80);
    fraResdu = form::frame(this, "fraResdu", QStringLiteral("Resíduos"), 37, 450, 11580, 1620);
    form::captionStyle(fraResdu, navy);
    fgrResdu = form::grid(fraResdu, "fgrResdu", 105, 210, 11370, 1320);

    fraArmzn = form::frame(this, "fraArmzn", QStringLiteral("Armazenamento na própria indústria"), 37, 2100, 11580,
                           2220);
    form::captionStyle(fraArmzn, navy);
    fgrResduArmzn = form::grid(fraArmzn, "fgrResduArmzn", 105, 210, 11370, 900);
    // A child of fraArmzn, so its position counts from that frame: it ends at 1140 + 1020 = 2160,
    // inside the parent's 2220. The disposal pair below is nested the same way.
    fraArmznFora = form::frame(fraArmzn, "fraArmznFora", QStringLiteral("Armazenamento fora da indústria"), 60, 1140,
                               11460, 1020);
    form::captionStyle(fraArmznFora, navy);
    fgrResduArmznFora = form::grid(fraArmznFora, "fgrResduArmznFora", 45, 210, 11370, 750);

    fraDisps = form::frame(this, "fraDisps", QStringLiteral("Tratamento/Disposição na própria indústria "), 37, 4350,
                           11580, 2220);
    form::captionStyle(fraDisps, navy);
    fgrResduDisps = form::grid(fraDisps, "fgrResduDisps", 105, 210, 11370, 900);
    fraDispsFora = form::frame(fraDisps, "fraDispsFora", QStringLiteral("Tratamento/Disposição fora da indústria"), 60,
                               1140, 11460, 1020);
    form::captionStyle(fraDispsFora, navy);
    fgrResduDispsFora = form::grid(fraDispsFora, "fgrResduDispsFora", 45, 210, 11370, 750);

    grids_[0] = fgrResdu;
    grids_[1] = fgrResduArmzn;
    grids_[2] = fgrResduArmznFora;
    grids_[3] = fgrResduDisps;
    grids_[4] = fgrResduDispsFora;
    // The column counts come from the layouts (7, 7, 14, 7 and 15), so a column added to a layout
    // needs no change here.
    for (int i = 0; i < 5; ++i)
        grids_[i]->setCols(int(kLayouts[i].widths.size()));

    fraOpcao = form::frame(this, "fraOpcao", QString(), 37, 6600, 8900, 1020);
    // Untitled on screen; a reader names the group that picks what the commands act on.
    fraOpcao->setAccessibleName(QStringLiteral("Manutenção"));
    const char* names[5] = {"optOperacao(0)", "optOperacao(1)", "optOperacao(2)", "optOperacao(3)", "optOperacao(4)"};
    const QString captions[5] = {QStringLiteral("Resíduos"), QStringLiteral("Armazenado"),
                                 QStringLiteral("Armazenado Fora"), QStringLiteral("Disposto"),
                                 QStringLiteral("Disposto Fora")};
    const int lefts[5] = {120, 1500, 2940, 4740, 6180};
    const int widths[5] = {1260, 1320, 1680, 1320, 1620};
    for (int i = 0; i < 5; ++i)
        optOperacao << form::make<QRadioButton>(fraOpcao, names[i], lefts[i], 180, widths[i], 255, captions[i]);
    // Ticked before the handlers are connected at the end of this method, so optOperacao_Click
    // does not run on a half-built screen.
    optOperacao[0]->setChecked(true);
    // Each option whole in the screen's font and read with its own mark.
    form::spreadOptions({optOperacao.begin(), optOperacao.end()}, fraOpcao->width() - 8);
    core::buildCommandFrame(
        *this,
        core::underOptions(
            120, 330,
            {{&cmdIncluir, "cmdIncluir", QStringLiteral("&Incluir"), [this] { cmdIncluir_Click(); }},
             {&cmdAlterar, "cmdAlterar", QStringLiteral("&Alterar"), [this] { cmdAlterar_Click(); }},
             {&cmdExcluir, "cmdExcluir", QStringLiteral("&Excluir"), [this] { cmdExcluir_Click(); }}}),
        fraOpcao);

    fraOperacao = core::buildCommandFrame(
        *this, core::tallOperationFrame(
                   "fraOperacao", 9225, 6600, false,
                   {{&cmdVoltar, "cmdVoltar", QStringLiteral("&Voltar"), [this] { cmdVoltar_Click(); }},
                    {&cmdContinuar, "cmdContinuar", QStringLiteral("&Continuar"), [this] { cmdContinuar_Click(); }}}));

    tabOrder({fgrResdu, fgrResduArmzn, fgrResduArmznFora, fgrResduDisps, fgrResduDispsFora, optOperacao[0],
              optOperacao[1], optOperacao[2], optOperacao[3], optOperacao[4], cmdIncluir, cmdAlterar, cmdExcluir,
              cmdVoltar, cmdContinuar});

    const QStringList tips[5] = {
        {QString(), QStringLiteral("Identificação do Resíduo"), QString(), QString(), QString(),
         QStringLiteral("Quantidade Gerada de Resíduo"), QStringLiteral("Unidade de Medida")},
        {QString(), QString(), QString(), QString(), QStringLiteral("Quantidade de Resíduo Armazenado"),
         QStringLiteral("Unidade de Medida")},
        {QString(), QString(), QString(), QString(), QString(), QStringLiteral("Quantidade de Resíduo Armazenado")},
        {QString(), QString(), QString(), QString(), QStringLiteral("Quantidade de Resíduo Disposto"),
         QStringLiteral("Unidade de Medida")},
        {QString(), QString(), QString(), QString(), QString(), QStringLiteral("Quantidade de Resíduo Disposto")},
    };
    QList<core::OptionGrid> levels;
    for (int i = 0; i < 5; ++i) {
        lists_[i] = new core::ListKit(*this, grids_[i], *kGridKeys[i]);
        // A copy for the handlers to capture by value; the loop variable is gone by the time they
        // run.
        const Option o = Option(i);
        lists_[i]->onClick([this, o] { grid_Click(o); });
        lists_[i]->onClickOffRows([this, o] { grid_Click(o); });
        lists_[i]->onChoose([this, o] { grid_DblClick(o); });
        lists_[i]->setColumnTips(tips[i]);
        levels.append({lists_[i], i});
    }
    // Entering a grid makes the commands act on it; the focus stays.
    core::chooseOptionOnEntry(levels, [this](int o) { chooseOption(Option(o), false); });

    // Another waste row, by the user or by code, brings its destinations.
    connect(fgrResdu, &platform::Grid::RowColChange, this, [this] {
        // The signal also comes when the current cell moves within a row. Comparing with
        // loadedWaste_ spares the four destination queries when the waste is still the one loaded.
        core::handled(ctx, [this] {
            if (lists_[0]->currentIndex() == loadedWaste_)
                return;
            platform::WaitCursor wait;
            Carrega_Destinos();
        });
    });

    // A tick made by the user moves the focus on to a command, unlike entering a grid, which
    // passes false.
    for (int i = 0; i < 5; ++i)
        onSelected(optOperacao[i], [this, i] { optOperacao_Click(Option(i), true); });
}

list_store::Unit frmResduConsl::unit() const
{
    return {core::openDeclarationKey(ctx), ctx.gNUnidd};
}

Option frmResduConsl::option() const
{
    return Option(core::tickedOption(optOperacao, list_rules::Resduos));
}

const list_store::WasteRow* frmResduConsl::currentWaste() const
{
    return lists_[0]->currentOf(wastes_);
}

// Wastes have no destination list, and without this test Resduos would index destinations_ at -1.
// Null therefore means either that option or no selected row.
const list_store::DestinationRow* frmResduConsl::currentDestination(Option o) const
{
    return o == list_rules::Resduos ? nullptr : lists_[o]->currentOf(destinations_[o - 1]);
}

int frmResduConsl::dataRows(Option o) const
{
    return o == list_rules::Resduos ? int(wastes_.size()) : int(destinations_[o - 1].size());
}

// The buttons are set from the wastes because Resduos is the option ticked at this point. The load
// methods leave the buttons alone, so a caller that changes the number of rows has to update them.
void frmResduConsl::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    loadWastes();
    const bool any = !wastes_.isEmpty();
    cmdIncluir->setEnabled(true);
    cmdAlterar->setEnabled(any);
    cmdExcluir->setEnabled(any);
}

void frmResduConsl::selectIncluded(Option option, const QString& code)
{
    // Stored before the load, which reads it in position. A destination's code is looked for among
    // the rows of the waste that the load selects, not across the unit.
    included_[option] = code;
    loadWastes();
}

// The wastes, with the one just included or the remembered one selected.
void frmResduConsl::loadWastes()
{
    wastes_ = list_store::wastes(ctx.db(), unit());
    QList<QStringList> rows;
    QStringList codes;
    // Cells and codes are gathered in the same order, so index r in codes is the r-th data row;
    // position relies on this to find a code.
    for (const list_store::WasteRow& w : wastes_) {
        rows << w.cells;
        codes << w.key.cresdu;
    }
    lists_[0]->fill(kLayouts[0], rows);
    // Positioned first, so that the destinations are loaded once, for the
    // waste shown, and their remembered rows are not cut to another's.
    position(lastOperation_, lists_[0], list_rules::Resduos, included_[list_rules::Resduos], codes);
    // Called outright, since position blocks the signal that would otherwise bring the
    // destinations.
    Carrega_Destinos();
}

void frmResduConsl::Carrega_Destinos()
{
    // Notes which waste the lower grids belong to. The row handler and Verificar_Destinos compare
    // against it to decide whether a reload is needed.
    loadedWaste_ = lists_[0]->currentIndex();
    for (int k = 0; k < 4; ++k)
        loadDestinations(k);
}

// Fills one lower grid; k counts kinds, so its option is k + 1. With k = 2 the kind is Disps and
// the grid is fgrResduDisps. With no waste selected the list is emptied without a query.
void frmResduConsl::loadDestinations(int k)
{
    const list_store::WasteRow* w = currentWaste();
    destinations_[k] = w ? list_store::destinations(ctx.db(), unit(), w->key, kKinds[k])
                         : QList<list_store::DestinationRow>();
    QList<QStringList> rows;
    QStringList codes;
    for (const list_store::DestinationRow& d : destinations_[k]) {
        rows << d.cells;
        codes << d.cdestnresdu;
    }
    lists_[k + 1]->fill(kLayouts[k + 1], rows);
    position(lastOperation_, lists_[k + 1], Option(k + 1), included_[k + 1], codes);
}

// Choosing an option by code runs its handling once, chosen before or not.
void frmResduConsl::chooseOption(Option chosen, bool moveFocus)
{
    // Ticked quietly so that the handler connected to the button does not run as well as the call
    // below.
    core::tickQuietly(optOperacao, chosen);
    optOperacao_Click(chosen, moveFocus);
}

void frmResduConsl::optOperacao_Click(Option chosen, bool moveFocus)
{
    setHelpTopic(list_rules::helpTopic(chosen));
    // Alter and delete go by whether the list has rows, not by a selected row; the commands check
    // the selection themselves.
    const bool any = dataRows(chosen) > 0;
    cmdIncluir->setEnabled(true);
    cmdAlterar->setEnabled(any);
    cmdExcluir->setEnabled(any);
    // Comes after the enabling above, because Qt gives no focus to a disabled button.
    if (moveFocus && isVisible())
        (any ? cmdAlterar : cmdIncluir)->setFocus(Qt::OtherFocusReason);
}

void frmResduConsl::grid_Click(Option o)
{
    // Must come first: it enables the buttons by row count, and the lines below then narrow that
    // to whether a row is selected. The other way round, a click off the rows would leave them
    // enabled.
    chooseOption(o, false);
    const bool selected = lists_[o]->currentIndex() >= 0;
    cmdIncluir->setEnabled(true);
    cmdAlterar->setEnabled(selected);
    cmdExcluir->setEnabled(selected);
    if (isVisible())
        (selected ? cmdAlterar : cmdIncluir)->setFocus(Qt::OtherFocusReason);
}

void frmResduConsl::grid_DblClick(Option o)
{
    // The commands take their target from option(), not from an argument, so the option has to be
    // switched before one is called.
    chooseOption(o, false);
    if (lists_[o]->currentIndex() >= 0)
        cmdAlterar_Click();
    else
        cmdIncluir_Click();
}

void frmResduConsl::openEdit(Option o, const WasteTask& task)
{
    lastOperation_ = task.operation.value();
    // The rows of all five lists are remembered, not just the edited one, so the whole screen can
    // come back as it was.
    for (core::ListKit* l : lists_)
        l->remember();
    core::Screen* shown = ctx.navigator->showIfPrepared(list_rules::editorForm(o), [&](core::Screen* s) {
        auto* edit = qobject_cast<WasteEditScreen*>(s);
        // False when the screen is not a WasteEditScreen or cannot prepare the task; either way
        // the message below is shown.
        return edit && edit->prepare(task);
    });
    // A hand-over that finds nothing leaves the list as it was.
    if (!shown)
        inform(QStringLiteral("Registro não encontrado."), Icon::Critical);
}

void frmResduConsl::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    const Option o = option();
    const list_store::WasteRow* w = currentWaste();
    WasteTask task;
    task.operation = list_rules::includeOperation(o);
    lastOperation_ = task.operation.value();
    if (o != list_rules::Resduos) {
        if (list_rules::isOutside(o)) {
            // The question comes before the refusal.
            const bool inState = ask(list_rules::outsideQuestion(o), Icon::Information);
            ctx.gResposta = inState ? platform::Answer::Yes : platform::Answer::No;
            // The same two values that localOf returns, so the edit screen gets one vocabulary for
            // includes and alterations.
            task.local = inState ? QStringLiteral("SP") : QStringLiteral("Outrs");
        }
        if (!w) {
            inform(list_rules::noWasteMessage(o), Icon::Critical);
            return;
        }
        // Set for destinations alone; a new waste goes out with the default key.
        task.waste = w->key;
    }
    openEdit(o, task);
}

// Turns into an include when nothing is selected. For a destination, both the waste and its row
// must be there.
void frmResduConsl::cmdAlterar_Click()
{
    platform::WaitCursor wait;
    const Option o = option();
    const list_store::WasteRow* w = currentWaste();
    WasteTask task;
    task.operation = list_rules::alterOperation(o);
    if (o == list_rules::Resduos) {
        if (!w) {
            cmdIncluir_Click();
            return;
        }
        task.waste = w->key;
        openEdit(o, task);
        return;
    }
    const list_store::DestinationRow* d = currentDestination(o);
    // With no row of the option selected there is nothing to alter: an include.
    if (!w || !d) {
        cmdIncluir_Click();
        return;
    }
    task.waste = w->key;
    task.destination = d->cdestnresdu;
    // An alteration asks no question: the place follows from the municipality already stored in
    // the row.
    if (list_rules::isOutside(o))
        task.local = list_rules::localOf(d->nmuncpresdu);
    openEdit(o, task);
}

// With no row of the option selected there is nothing to delete, and
// nothing is asked.
void frmResduConsl::cmdExcluir_Click()
{
    const Option o = option();
    const list_store::WasteRow* w = currentWaste();
    if (!w || (o != list_rules::Resduos && !currentDestination(o)))
        return;
    if (!ask(QStringLiteral("Confirma Exclusão?"), Icon::Question))
        return;
    platform::WaitCursor wait;
    const list_store::Unit u = unit();
    // The keys are copied here and captured by value, so the deletion does not depend on the row
    // pointers once it runs.
    const WasteKey waste = w->key;
    std::function<void()> removal;
    if (o == list_rules::Resduos) {
        removal = [this, u, waste] { list_store::removeWaste(ctx.db(), u, waste); };
    } else {
        const list_store::DestinationRow* d = currentDestination(o);
        const bool outside = list_rules::isOutside(o);
        const QString code = d->cdestnresdu;
        removal = [this, u, waste, outside, code] {
            list_store::removeDestination(ctx.db(), u, waste, outside, code);
        };
    }
    // A deletion ends what the edit screen did: nothing comes back selected.
    lastOperation_ = WasteOperation::None;
    // The grids stay where they were, within what is left.
    for (core::ListKit* l : lists_)
        l->remember();
    if (!core::Salvar(ctx, removal, core::Success::Excluido))
        return;
    // Deleting a waste changes which one is selected, so all the grids are read again; deleting a
    // destination touches just its own list.
    if (o == list_rules::Resduos)
        loadWastes();
    else
        loadDestinations(o - 1);
    lists_[o]->focusAfterRemoval(cmdIncluir);
    if (dataRows(o) == 0) {
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
    }
}

// Every waste needs a storage row and a treatment or disposal row; the
// first waste that lacks one is left selected with the missing kind's
// option chosen and focused.
bool frmResduConsl::Verificar_Destinos()
{
    // With no wastes the loop is skipped and the check passes. When every waste is complete, the
    // last one is left selected.
    for (int i = 0; i < wastes_.size(); ++i) {
        {
            // The block ends before the load below, so the signal is held back for the row change
            // alone and the destinations are read once, by the explicit call.
            const QSignalBlocker quiet(fgrResdu);
            fgrResdu->setRow(i + 1);
        }
        if (lists_[0]->currentIndex() != loadedWaste_)
            Carrega_Destinos();
        // Inside or outside counts equally: a waste stored only outside still has its storage.
        const bool storage = !destinations_[0].isEmpty() || !destinations_[1].isEmpty();
        const bool disposal = !destinations_[2].isEmpty() || !destinations_[3].isEmpty();
        const core::CheckResult missing = list_rules::destinationsCheck(storage, disposal);
        if (missing) {
            // Follows the order of destinationsCheck, where missing storage is reported first. A
            // waste lacking both kinds therefore leads to Armazenado, and Disposto is chosen when
            // storage exists.
            chooseOption(storage ? list_rules::Disposto : list_rules::Armazenado, false);
            return passes(missing);
        }
    }
    return true;
}

void frmResduConsl::leave(core::ScreenId next)
{
    platform::WaitCursor wait;
    close();
    ctx.navigator->show(next);
}

void frmResduConsl::cmdContinuar_Click()
{
    // The question about where to go next is asked after the check, so an incomplete waste keeps
    // the user here without it.
    if (!Verificar_Destinos())
        return;
    const bool units = ask(QStringLiteral("Deseja Retornar À Lista das Unidades Produtivas da Empresa?"),
                           Icon::Information);
    ctx.gResposta = units ? platform::Answer::Yes : platform::Answer::No;
    leave(units ? core::ScreenId::frmUniddProdtConsl : core::ScreenId::frmBalancHidrc);
}

void frmResduConsl::cmdVoltar_Click()
{
    // Going back is held to the same rule as going on.
    if (!Verificar_Destinos())
        return;
    leave(core::ScreenId::frminvntaguar);
}

}  // namespace waste
