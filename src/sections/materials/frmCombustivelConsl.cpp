/*
 * Lists the fuels of the chosen unit in one grid and the storages of the selected fuel in a second
 * one, and applies the include, alter and delete commands to whichever grid the pair of options
 * points at. fuels_ and storages_ keep the rows as read, in grid order, and the selected row is
 * looked up in them, so a grid and its list have to be refilled together. Moving to another fuel
 * rereads the storages. Inclusions and alterations are handed to the edit screen, deletions run
 * here in a transaction, and leaving in either direction first checks for fuels without a storage.
 */
#include "sections/materials/frmCombustivelConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "sections/materials/frmCombustivel.h"
#include "sections/materials/fuels_rules.h"
#include "sections/materials/storage_rules.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace materials {

namespace form = platform::form;
using platform::Icon;

namespace {

// Six headed columns and a seventh for the unit's code; both grids share the count.
constexpr int kCols = 7;
const QString kFuelTopic = QStringLiteral("12_combustivel.htm");
const QString kStorageTopic = QStringLiteral("13_combustiveis_estocagem.htm");

// The columns keep the widths given, whatever their text; the unit's
// column keeps the grid's own, and the last one carries the unit's code
// unseen.
const core::ListLayout kFuelLayout{
    .headings = {QStringLiteral("Código"), QStringLiteral("Ident."), QStringLiteral("Descrição"),
                 QStringLiteral("Teor S %"), QStringLiteral("Quantidade"), QStringLiteral("Unid.")},
    .widths = {795, 795, 4905, 855, 1095, -1, 0},
    .headingAlignments = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                          Qt::AlignCenter, Qt::AlignCenter},
    .widenToText = false};

// The storages as the fuels: widths as given, the unit's code unseen.
core::ListLayout storagesShown(core::ListLayout layout)
{
    // The zero goes after the widths the shared layout already has, so it hides the unit's code as
    // long as that layout sizes the six columns before it.
    layout.widths << 0;
    layout.widenToText = false;
    return layout;
}

}  // namespace

frmCombustivelConsl::frmCombustivelConsl(core::Context& context)
    : ItemList(context, core::ScreenId::frmCombustivelConsl)
{
    setWindowTitle(QStringLiteral("Combustível"));
    setHelpTopic(kFuelTopic);
    buildControls();
    // The load fills fuelList_ and storageList_, which buildControls creates, so it cannot run
    // earlier.
    core::handled(ctx, [&] { Form_Load(); });
    form::fitCaptions(this);
}

void frmCombustivelConsl::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    fraCombs = form::frame(this, "fraCombs", QStringLiteral("Combustível"), 120, 735, 11475, 3000);
    form::captionStyle(fraCombs, QColor(0x00, 0x00, 0x80));
    fgrCombs = form::grid(fraCombs, "fgrCombs", 120, 300, 11235, 2580);
    fgrCombs->setCols(kCols);
    fuelList_ = new core::ListKit(*this, fgrCombs, core::grid_keys::gLinhaGradeCombs);

    fraCombsEstcg = form::frame(this, "fraCombsEstcg", QStringLiteral("Formas de Estocagem"), 120, 3800, 11475, 2700);
    form::captionStyle(fraCombsEstcg, QColor(0x00, 0x00, 0x80));
    fgrCombsEstcg = form::grid(fraCombsEstcg, "fgrCombsEstcg", 120, 300, 11235, 2280);
    fgrCombsEstcg->setCols(kCols);
    storageList_ = new core::ListKit(*this, fgrCombsEstcg, core::grid_keys::gLinhaGradeEstcgCombs);

    const QColor highlight = palette().color(QPalette::Highlight);
    fraOperacao = form::frame(this, "fraOperacao", QStringLiteral("Operação"), 120, 6600, 2900, 780);
    form::captionStyle(fraOperacao, highlight, 8.25, false);
    // The order matters: index 0 stands for the fuels and index 1 for the storages in
    // storageChosen, in the entry handler below and in the grids' click handlers.
    optOperacao << form::make<QRadioButton>(fraOperacao, "optOperacao(0)", 150, 330, 1400, 315,
                                            QStringLiteral("Combustível"))
                << form::make<QRadioButton>(fraOperacao, "optOperacao(1)", 1600, 330, 1200, 315,
                                            QStringLiteral("Estocagem"));
    // The fuels are the starting target, so the first setCommands, run from Form_Load, looks at
    // the fuel list.
    optOperacao[0]->setChecked(true);
    // Each option read with its own mark.
    form::spreadOptions({optOperacao.begin(), optOperacao.end()}, fraOperacao->width() - 8);

    // The options have the caption; the commands' frames have none here.
    core::CommandFrame records = recordCommands(QString(), 3200, "fraComandos");
    records.highlighted = false;
    fraComandos = core::buildCommandFrame(*this, records);

    core::CommandFrame exits = core::operationFrame(
        "fraSaida", {{&cmdVoltar, "cmdVoltar", QStringLiteral("&Voltar")},
                     {&cmdContinuar, "cmdContinuar", QStringLiteral("&Continuar")}});
    exits.caption.clear();
    exits.highlighted = false;
    fraSaida = core::buildCommandFrame(*this, exits);

    tabOrder({fgrCombs, fgrCombsEstcg, optOperacao[0], optOperacao[1], cmdIncluir, cmdAlterar, cmdExcluir, cmdVoltar,
              cmdContinuar});

    connectCommands();

    fuelList_->onClick([this] { fgrCombs_Click(); });
    // A click beside the rows counts as a click on the grid, so an empty grid can still be chosen
    // and leads to the inclusion command.
    fuelList_->onClickOffRows([this] { fgrCombs_Click(); });
    fuelList_->onChoose([this] { fgrCombs_DblClick(); });
    storageList_->onClick([this] { fgrCombsEstcg_Click(); });
    storageList_->onClickOffRows([this] { fgrCombsEstcg_Click(); });
    storageList_->onChoose([this] { fgrCombsEstcg_DblClick(); });
    // A grid the user enters points the commands at it as a click does; the
    // focus stays in it, also in an empty one.
    core::chooseOptionOnEntry({{fuelList_, 0}, {storageList_, 1}}, [this](int o) {
        // showOption is called directly and not optOperacao_Click, which would move the focus to
        // cmdIncluir when the list is empty.
        core::tickQuietly(optOperacao, o);
        showOption();
    });
    fuelList_->setColumnTips({QString(), QStringLiteral("Identificador"), QString(), QStringLiteral("Teor de Enxofre (%)"),
                              QString(), QStringLiteral("Unidade de Medida de Quantidade de Combustível"), QString()});
    storageList_->setColumnTips({QString(), QStringLiteral("Identificador"), QString(), QString(), QString(),
                                 QStringLiteral("Unidade de Medida de Capacidade"), QString()});

    // The storages follow the selected fuel, however its row was reached.
    connect(fgrCombs, &platform::Grid::RowColChange, this, [this] {
        core::handled(ctx, [this] {
            platform::WaitCursor wait;
            fillStorages();
            // The row is also set from code, for instance in Form_Activate and after a deletion.
            // Without the focus test such a move would turn the commands back to the fuels while
            // the user works on the storages.
            if (fgrCombs->hasFocus())
                optOperacao[0]->setChecked(true);
        });
    });
    // Moving in a grid makes the commands act on it.
    connect(fgrCombsEstcg, &platform::Grid::RowColChange, this, [this] {
        // The same test as for the fuels: a refill that follows a change of fuel must not claim
        // the commands for the storages.
        if (fgrCombsEstcg->hasFocus())
            optOperacao[1]->setChecked(true);
    });
}

core::DeclarationKey frmCombustivelConsl::key() const
{
    return core::openDeclarationKey(ctx);
}

qint32 frmCombustivelConsl::unit() const
{
    return ctx.gNUnidd;
}

// A storage belongs to a fuel by declaration, unit, fuel code and identifier together; the code
// alone is not enough, as rows are told apart by both numbers.
storage::Owner frmCombustivelConsl::owner(const fuels::Fuel& f) const
{
    return storage::Owner::fuel(key(), unit(), f.code, f.ident);
}

void frmCombustivelConsl::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    fillFuels();
    setCommands();
}

// The cells are built in the order of fuels_, which is what lets currentFuel turn the selected row
// into an entry. A fuel without a unit gets an empty code cell.
void frmCombustivelConsl::fillFuels()
{
    fuels_ = fuels::fuels(ctx.db(), key(), unit());
    QList<QStringList> cells;
    for (const fuels::Fuel& f : std::as_const(fuels_))
        cells << QStringList{QString::number(f.code),
                             QString::number(f.ident),
                             f.description,
                             fuel_rules::numberShown(f.sulphur),
                             fuel_rules::numberShown(f.quantity),
                             f.unitSymbol,
                             f.unit.isNull() ? QString() : f.unit.toString()};
    fuelList_->fill(kFuelLayout, cells);
    // Called outright, so that the storages match the new list without depending on the fill to
    // report a change of row.
    fillStorages();
}

void frmCombustivelConsl::fillStorages()
{
    static const core::ListLayout shown = storagesShown(storageLayout());
    const fuels::Fuel* f = currentFuel();
    // Without a current fuel the list becomes empty and the grid is cleared, so the storages of an
    // earlier fuel do not stay on show.
    storages_ = f ? storage::storages(ctx.db(), owner(*f)) : QList<storage::Stored>();
    QList<QStringList> cells;
    for (const storage::Stored& st : std::as_const(storages_))
        cells << QStringList{QString::number(st.form),
                             QString::number(st.ident),
                             st.formName,
                             storage_rules::positionText(st.position),
                             fuel_rules::numberShown(st.capacity),
                             st.unitSymbol,
                             st.unit.isNull() ? QString() : st.unit.toString()};
    storageList_->fill(shown, cells);
}

// The pointer leads into fuels_ and is good until the next fillFuels; it is null when no fuel is
// selected. Callers that open a screen or delete take a copy first.
const fuels::Fuel* frmCombustivelConsl::currentFuel() const
{
    return fuelList_->currentOf(fuels_);
}

// As with the fuel, the pointer lasts until storages_ is read again, and a mere change of fuel row
// does that.
const storage::Stored* frmCombustivelConsl::currentStorage() const
{
    return storageList_->currentOf(storages_);
}

bool frmCombustivelConsl::storageChosen() const
{
    return optOperacao[1]->isChecked();
}

void frmCombustivelConsl::setCommands()
{
    // Looks at the list behind the chosen option and not at the selected row: with three fuels and
    // no storages, altering and deleting are enabled under the first option and disabled under the
    // second. The commands test the current row themselves.
    const bool hasRow = storageChosen() ? !storages_.isEmpty() : !fuels_.isEmpty();
    cmdAlterar->setEnabled(hasRow);
    cmdExcluir->setEnabled(hasRow);
}

// Brings the selection back, the fuel before the storage, because selecting a fuel row rereads
// storages_, which the second search goes through. A kept key of "3" and "2" means fuel 3 with
// identifier 2 after a fuel's inclusion, but storage form 3 with identifier 2 after a storage's.
void frmCombustivelConsl::Form_Activate()
{
    const bool savedKey = !included_.first.isEmpty() && !included_.second.isEmpty();
    const qint32 first = included_.first.trimmed().toInt();
    const qint32 second = included_.second.trimmed().toInt();
    const bool fuelIncluded = savedKey && cameBackFrom_ == ItemOperation::IncludeItem;
    const bool storageIncluded = savedKey && cameBackFrom_ == ItemOperation::IncludeStorage;
    // The two numbers are already copied, so the key can be dropped before the search and serves a
    // single activation.
    if (fuelIncluded || storageIncluded)
        included_ = {};

    // A row just included is found by its key values; otherwise the row
    // of the last visit comes back.
    int row = 0;
    if (fuelIncluded)
        row = fuelList_->reselect(int(fuels_.size()),
                                  [&](int i) { return fuels_[i].code == first && fuels_[i].ident == second; });
    else
        row = fuelList_->restore(int(fuels_.size()));
    // Zero means that no row was found, and the scroll position is then left alone.
    if (row > 0)
        fgrCombs->setTopRow(row);
    // With fuels in the list one of them has to be current, or the storage grid would have no
    // owner to show.
    if (fgrCombs->Row() < 1 && !fuels_.isEmpty())
        fgrCombs->setRow(1);

    row = 0;
    // After a fuel's inclusion neither branch runs: the remembered storage row was chosen under
    // another fuel and means nothing for the new one.
    if (storageIncluded)
        row = storageList_->reselect(int(storages_.size()), [&](int i) {
            return storages_[i].form == first && storages_[i].ident == second;
        });
    else if (!fuelIncluded)
        row = storageList_->restore(int(storages_.size()));
    if (row > 0)
        fgrCombsEstcg->setTopRow(row);
    setCommands();
}

void frmCombustivelConsl::showOption()
{
    setHelpTopic(storageChosen() ? kStorageTopic : kFuelTopic);
    setCommands();
}

void frmCombustivelConsl::optOperacao_Click()
{
    showOption();
    // Altering is disabled exactly when the chosen list is empty, and including is then the
    // command to offer.
    if (!cmdAlterar->isEnabled())
        cmdIncluir->setFocus();
}

void frmCombustivelConsl::fgrCombs_Click()
{
    optOperacao[0]->setChecked(true);
    if (fuels_.isEmpty())
        cmdIncluir->setFocus();
    else
        cmdAlterar->setFocus();
}

void frmCombustivelConsl::fgrCombs_DblClick()
{
    // The option is set first because both commands read it to decide between a fuel and a
    // storage.
    optOperacao[0]->setChecked(true);
    if (currentFuel())
        cmdAlterar_Click();
    else
        cmdIncluir_Click();
}

void frmCombustivelConsl::fgrCombsEstcg_Click()
{
    optOperacao[1]->setChecked(true);
    if (storages_.isEmpty())
        cmdIncluir->setFocus();
    else
        cmdAlterar->setFocus();
}

void frmCombustivelConsl::fgrCombsEstcg_DblClick()
{
    optOperacao[1]->setChecked(true);
    // A storage needs a fuel to belong to, so this is tested before a storage is looked for.
    if (!currentFuel()) {
        inform(QStringLiteral("Cadastrar Combustível para Estocagem"), Icon::Critical);
        return;
    }
    if (currentStorage())
        cmdAlterar_Click();
    else
        cmdIncluir_Click();
}

void frmCombustivelConsl::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    if (!storageChosen()) {
        ctx.navigator->showPrepared(core::ScreenId::frmCombustivel, [](core::Screen* s) {
            if (auto* edit = qobject_cast<frmCombustivel*>(s))
                edit->prepare(ItemOperation::IncludeItem);
        });
        return;
    }
    const fuels::Fuel* f = currentFuel();
    if (!f) {
        inform(QStringLiteral("Cadastrar Combustível para Estocagem"), Icon::Critical);
        return;
    }
    // The test is on the code alone, so natural gas is turned away whatever its identifier.
    if (f->code == fuels::kNaturalGas) {
        inform(QStringLiteral("Para Gás Natural não é preenchida a forma de estocagem"), Icon::None, QString());
        return;
    }
    // A copy, since f points into a list that a refill replaces. The function below holds the copy
    // by reference and so has to run before this method returns.
    const fuels::Fuel fuel = *f;
    ctx.navigator->showPrepared(core::ScreenId::frmCombustivel, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmCombustivel*>(s)) {
            // The operation goes first, as prepare loads the lists it needs before the fuel's
            // values arrive.
            edit->prepare(ItemOperation::IncludeStorage);
            edit->receiveFuel(fuel);
        }
    });
}

void frmCombustivelConsl::cmdAlterar_Click()
{
    const fuels::Fuel* f = currentFuel();
    // Both kinds of alteration need the fuel, also that of a storage, whose owner it is.
    if (!f)
        return;
    const storage::Stored* s = currentStorage();
    if (storageChosen() && !s)
        return;
    platform::WaitCursor wait;
    const bool storageAltered = storageChosen();
    const fuels::Fuel fuel = *f;
    // Stays blank when a fuel is altered without a current storage; it is handed over for a
    // storage's alteration alone, and the check above has then ensured a real one.
    const storage::Stored stored = s ? *s : storage::Stored();
    ctx.navigator->showPrepared(core::ScreenId::frmCombustivel, [&](core::Screen* screen) {
        auto* edit = qobject_cast<frmCombustivel*>(screen);
        if (!edit)
            return;
        edit->prepare(storageAltered ? ItemOperation::AlterStorage : ItemOperation::AlterItem);
        if (storageAltered)
            edit->receiveStorage(stored);
        edit->receiveFuel(fuel);
    });
}

void frmCombustivelConsl::cmdExcluir_Click()
{
    const fuels::Fuel* f = currentFuel();
    if (!f)
        return;
    const bool storageDeleted = storageChosen();
    const storage::Stored* s = currentStorage();
    if (storageDeleted && !s)
        return;
    platform::WaitCursor wait;
    // The row is noted before anything is deleted, since the refill further down loses it.
    fuelList_->remember();
    // The warning concerns the deletion of a fuel that has storages; deleting a storage asks the
    // bare question.
    const QString warning = !storageDeleted && !storages_.isEmpty()
                                ? QStringLiteral("Existem dados de estocagem associados para este combustível.")
                                : QString();
    if (!ask(warning + QStringLiteral(" Confirma Exclusão?"))) {
        fgrCombs->setRow(fgrCombs->Row());
        return;
    }
    // The copies outlive the refill of both lists, and the deletion works from them.
    const fuels::Fuel fuel = *f;
    const storage::Stored stored = s ? *s : storage::Stored();
    const bool removed = core::Salvar(
        ctx,
        [&] {
            if (storageDeleted)
                storage::remove(ctx.db(), owner(fuel), stored.form, stored.ident);
            else
                fuels::remove(ctx.db(), key(), unit(), fuel.code, fuel.ident);
        },
        core::Success::Excluido);
    // A failed deletion has changed nothing.
    if (!removed)
        return;
    const int before = fuelList_->remembered();
    fillFuels();
    // Selects the row that moved into the gap, or the last one. Deleting row 2 of 5 leaves row 2,
    // now the next fuel; deleting row 5 gives qBound(1, 5, 4), so row 4. After a storage's
    // deletion the number of fuels is unchanged and the same fuel stays selected.
    if (!fuels_.isEmpty())
        fgrCombs->setRow(qBound(1, before, int(fuels_.size())));
    (storageDeleted ? storageList_ : fuelList_)->focusAfterRemoval(cmdIncluir);
    setCommands();
}

// Tells whether the screen may be left, and moves the selection as it does so. A unit without
// fuels has nothing to check.
bool frmCombustivelConsl::Consistir_Estocagem()
{
    if (fuels_.isEmpty())
        return true;
    const std::optional<int> missing = fuel_rules::firstWithoutStorage(ctx.db(), key(), unit(), fuels_);
    if (missing) {
        // The result is an index into fuels_ and grid rows count from 1, so index 2 selects row 3.
        // The move also shows that fuel's storages, where the entry is wanted.
        fgrCombs->setRow(*missing + 1);
        inform(QStringLiteral("Preechimento Obrigatório da Estocagem."));
        return false;
    }
    fgrCombs->setRow(int(fuels_.size()));
    return true;
}

void frmCombustivelConsl::cmdContinuar_Click()
{
    if (!Consistir_Estocagem())
        return;
    platform::WaitCursor wait;
    close();
    ctx.navigator->show(core::ScreenId::frmFontesPolucArConsl);
}

// Going back is held to the same check as going on, so neither way leaves a fuel that still needs
// its storage.
void frmCombustivelConsl::cmdVoltar_Click()
{
    if (!Consistir_Estocagem())
        return;
    platform::WaitCursor wait;
    close();
    ctx.navigator->show(core::ScreenId::frmMaqnsEqptosConsl);
}

}  // namespace materials
