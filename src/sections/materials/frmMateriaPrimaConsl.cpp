/*
 * Runs the list of a unit's raw materials or of its products, one class serving both modes, with
 * the storages of the selected item in a second grid. Loading fills the items, then the storages
 * of the current row, and then looks for the row to select; after that each change of item row
 * reloads the storages. Two option buttons decide which grid the include, alter and delete
 * commands act on, and clicking or entering a grid moves the option. Including and altering hand a
 * task to the editing screen, while deletion is done here. Both ways out first check that the
 * items have storages.
 */
#include "sections/materials/frmMateriaPrimaConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/number_text.h"
#include "sections/materials/frmMateriaPrima.h"
#include "sections/materials/materials_rules.h"
#include "sections/materials/storage_rules.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace materials {

namespace form = platform::form;
using platform::Icon;

namespace {


constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// A null value leaves the cell empty, so a missing quantity or capacity does not look like a zero.
QString numberShown(const QVariant& v)
{
    return v.isNull() ? QString() : platform::regionalText(platform::doubleText(v.toDouble()));
}

// The description column gives the room the codes and headings need. The
// grid's signals are heard while it fills: the storages follow the item.
const core::ListLayout kItemLayout{
    .headings = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qt. Média Ano"),
                 QStringLiteral("Unid.")},
    .widths = {840, 6565, 1125, 795},
    .room = 1,
    .cellAlignments = {kCentre, kLeft, kRight, kCentre},
    .headingAlignments = {kCentre, kLeft, kCentre, kCentre},
    .quiet = false,
    // The screen brings back the item it shows.
    .firstRowCurrent = false};

// The storages' cells are aligned as their headings; the description gives
// the room.
core::ListLayout storagesShown(core::ListLayout layout)
{
    // Columns count from zero, so 2 is the form's name, after the form code and the identifier. A
    // change in the order of the cells in fillStorages has to be matched here.
    layout.room = 2;
    layout.cellAlignments = layout.headingAlignments;
    layout.quiet = false;
    return layout;
}

}  // namespace

frmMateriaPrimaConsl::frmMateriaPrimaConsl(core::Context& context)
    : ItemList(context, core::ScreenId::frmMateriaPrimaConsl)
{
    // The controls come first because Form_Load fills the grids and the header built here.
    buildControls();
    core::handled(ctx, [&] { Form_Load(); });
    form::fitCaptions(this);
}

bool frmMateriaPrimaConsl::products() const
{
    // Read from the context at each call and not kept by the screen, so the answer changes as soon
    // as gTipoMatriPrima does. Any value other than "P" counts as raw materials.
    return ctx.gTipoMatriPrima == QLatin1String("P");
}

core::DeclarationKey frmMateriaPrimaConsl::key() const
{
    return core::openDeclarationKey(ctx);
}

qint32 frmMateriaPrimaConsl::unit() const
{
    return ctx.gNUnidd;
}

storage::Owner frmMateriaPrimaConsl::owner(qint64 code) const
{
    // The type letter is part of the owner and has to be the one fillItems loads with, or the
    // storages looked up would belong to the other kind of item.
    return storage::Owner::material(key(), unit(), code, products() ? QStringLiteral("P") : QStringLiteral("M"));
}

void frmMateriaPrimaConsl::buildControls()
{
    namespace keys = core::grid_keys;
    // The mode is read once for the captions, the help topic and the grid keys. A change of mode
    // therefore needs a newly built screen, which is how cmdContinuar_Click and cmdVoltar_Click
    // switch between the two.
    const bool p = products();
    const QString caption = p ? QStringLiteral("Produtos") : QStringLiteral("Matéria Prima");
    setWindowTitle(caption);
    setHelpTopic(p ? QStringLiteral("08_produtos.HTM") : QStringLiteral("06_materia_prima.HTM"));
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    fraDescr = form::frame(this, "fraDescr", caption, 120, 735, 11475, 3045);
    form::captionStyle(fraDescr, QColor(0x00, 0x00, 0x80));
    fgrProdt = form::grid(fraDescr, "fgrProdt", 120, 300, 11235, 2625);
    fgrProdt->setCols(int(kItemLayout.headings.size()));
    // Each mode passes its own key, so the raw materials and the products do not share one for
    // their grid; the storage grid below does the same.
    items_ = new core::ListKit(*this, fgrProdt, p ? keys::gLinhaGradeProdt : keys::gLinhaGradeMatriPrima);

    Frame2 = form::frame(this, "Frame2", QStringLiteral("Formas de Estocagem"), 120, 3840, 11475, 2640);
    form::captionStyle(Frame2, QColor(0x00, 0x00, 0x80));
    fgrEstcg = form::grid(Frame2, "fgrEstcg", 120, 300, 11235, 2220);
    fgrEstcg->setCols(int(storageLayout().headings.size()));
    storageList_ =
        new core::ListKit(*this, fgrEstcg, p ? keys::gLinhaGradeEstcgProdt : keys::gLinhaGradeEstcgMatriPrima);

    const QColor highlight = palette().color(QPalette::Highlight);
    Frame3 = form::frame(this, "Frame3", p ? QStringLiteral("Produtos") : QStringLiteral("Matérias-primas"), 120,
                         6600, 5895, 780);
    form::captionStyle(Frame3, highlight, 8.25, false);
    optOperacao << form::make<QRadioButton>(Frame3, "optOperacao(0)", 150, 330, p ? 850 : 1275, 255,
                                            p ? QStringLiteral("Produto") : QStringLiteral("Máteria Prima"));
    optOperacao << form::make<QRadioButton>(Frame3, "optOperacao(1)", 1500, 330, 1100, 255,
                                            QStringLiteral("Estocagem"));
    optOperacao[0]->setChecked(true);
    // Each option read with its own mark, short of the commands (at 2745).
    form::spreadOptions({optOperacao.begin(), optOperacao.end()}, 2745 / form::kTwipsPerPixel - 8);
    // Beside the options, in their frame.
    core::CommandFrame records = recordCommands(QString(), 0);
    // The commands share Frame3 with the options instead of having a named frame. Position and
    // step must fit its width of 5895: from 2745, three steps of 1035 reach 5850.
    records.name = nullptr;
    records.first.moveLeft(2745);
    records.step = 1035;
    core::buildCommandFrame(*this, records, Frame3);

    buildOperation(Operation::BackThenContinue);

    connectCommands();

    // Both grids get the same handlers, each with its own copy of storageGrid to tell them apart.
    // Clicks off the rows are handled too, so an empty grid can still be chosen for an inclusion.
    for (const bool storageGrid : {false, true}) {
        core::ListKit* list = storageGrid ? storageList_ : items_;
        list->onClick([this, storageGrid] { gridClick(storageGrid); });
        list->onClickOffRows([this, storageGrid] { gridClick(storageGrid); });
        list->onChoose([this, storageGrid] { gridDblClick(storageGrid); });
        list->setRowCommands({cmdAlterar, cmdExcluir});
        // A cell the user moves into points the commands at its grid.
        platform::Grid* grid = list->grid();
        // The current cell also changes when code fills a grid or selects a row. Without the focus
        // test, moving through the items would refill the storage grid and could switch the option
        // to the storages.
        connect(grid, &platform::Grid::currentCellChanged, this, [this, grid, storageGrid] {
            if (grid->hasFocus())
                choose(storageGrid);
        });
    }
    // A grid the user enters points the commands at it as a click does.
    core::chooseOptionOnEntry({{items_, 0}, {storageList_, 1}}, [this](int o) { choose(o == 1); });
    items_->setColumnTips({QString(), QString(), QStringLiteral("Quantidade Média Anual"),
                           QStringLiteral("Unidade de Medida")});
    storageList_->setColumnTips({QString(), QStringLiteral("Identificador"), QString(), QString(), QString(),
                                 QStringLiteral("Unidade de Medida")});
    connect(fgrProdt, &platform::Grid::RowColChange, this,
            [this] { core::handled(ctx, [this] { fgrProdt_RowColChange(); }); });
}

void frmMateriaPrimaConsl::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    loadRows();
}

// The order matters. The storages are loaded for whatever row the fill left current, selectItem
// may then move to another item and so reload them, and selectStorage comes last because it
// searches the storages of the item finally selected.
void frmMateriaPrimaConsl::loadRows()
{
    fillItems();
    fgrProdt_RowColChange();
    selectItem();
    selectStorage();
    items_->updateCommands(!rows_.isEmpty());
}

void frmMateriaPrimaConsl::selectIncluded(const IncludedKey& key)
{
    // The key's meaning depends on the operation come back from: after an item, first is its code;
    // after a storage, first is the form and second the identifier. The rows are reloaded because
    // the included one is not in the lists yet.
    if (key.first.isEmpty() && key.second.isEmpty())
        return;
    included_ = key;
    loadRows();
}

void frmMateriaPrimaConsl::fillItems()
{
    // Replaced before the grid is filled, since the fill raises row changes and fillStorages looks
    // the current item up in rows_.
    rows_ = store::materials(ctx.db(), key(), unit(), products() ? QStringLiteral("P") : QStringLiteral("M"));
    QList<QStringList> cells;
    for (const store::Material& m : std::as_const(rows_))
        cells << QStringList{QString::number(m.code), m.description, numberShown(m.quantity), m.unitSymbol};
    items_->fill(kItemLayout, cells);
    // After a refill the same row number may hold another item, so the next row change must not be
    // taken for a repeat.
    storagesOfRow_ = kNoRow;
}

void frmMateriaPrimaConsl::fillStorages()
{
    static const core::ListLayout shown = storagesShown(storageLayout());
    const store::Material* item = items_->currentOf(rows_);
    // With no current item the list is emptied, which also clears the storage grid of the previous
    // item's rows.
    storages_ = item ? storage::storages(ctx.db(), owner(item->code)) : QList<storage::Stored>();
    QList<QStringList> cells;
    for (const storage::Stored& st : std::as_const(storages_))
        cells << QStringList{QString::number(st.form), QString::number(st.ident), st.formName,
                             storage_rules::positionText(st.position), numberShown(st.capacity), st.unitSymbol};
    storageList_->fill(shown, cells);
}

void frmMateriaPrimaConsl::fgrProdt_RowColChange()
{
    // Another column of the same row shows the same storages.
    if (fgrProdt->Row() == storagesOfRow_)
        return;
    // Noted before the load, so a repeated signal for this row stops at the test above. Code that
    // changes what a row holds must reset this to kNoRow (-2, no row number) to force a reload.
    storagesOfRow_ = fgrProdt->Row();
    fillStorages();
}

void frmMateriaPrimaConsl::selectItem()
{
    const int dataRows = int(rows_.size());
    if (cameBackFrom_ == ItemOperation::IncludeItem && !included_.first.isEmpty()) {
        // The item just included, by its code.
        const qint64 code = included_.first.toLongLong();
        // The test takes an index into rows_, from 0, while the result is a grid row, from 1 below
        // the headings: rows_[2] is row 3. A result above 0 therefore means found.
        const int row = items_->reselect(dataRows, [&](int i) { return rows_[i].code == code; });
        if (row > 0) {
            // Forgotten once found, so that a later load restores the usual row instead of jumping
            // back to this one.
            included_.first.clear();
            if (products())
                fgrProdt->setTopRow(row);
            return;
        }
    }
    items_->restore(dataRows);
}

void frmMateriaPrimaConsl::selectStorage()
{
    const int dataRows = int(storages_.size());
    if (cameBackFrom_ == ItemOperation::IncludeStorage && !included_.first.isEmpty() &&
        !included_.second.isEmpty()) {
        // The storage just included, by its form and identifier.
        const qint32 formCode = included_.first.toInt();
        const qint32 ident = included_.second.toInt();
        // Form and identifier are compared together, because one form can occur with several
        // identifiers. Only the selected item's storages are searched, so selectItem must already
        // have brought back their owner.
        const int row = storageList_->reselect(
            dataRows, [&](int i) { return storages_[i].form == formCode && storages_[i].ident == ident; });
        if (row > 0) {
            included_ = {};
            fgrEstcg->setTopRow(row);
            return;
        }
    }
    storageList_->restore(dataRows);
}

bool frmMateriaPrimaConsl::storageChosen() const
{
    return optOperacao[1]->isChecked();
}

void frmMateriaPrimaConsl::optOperacao_Click()
{
    // The state of the commands comes from the list behind the chosen option: an item without
    // storages has nothing to alter or delete under the storage option, though the item itself
    // does.
    const bool storageGrid = storageChosen();
    (storageGrid ? storageList_ : items_)->updateCommands(storageGrid ? !storages_.isEmpty() : !rows_.isEmpty());
    if (storageGrid)
        setHelpTopic(products() ? QStringLiteral("09_produtos_estocagem.HTM")
                                : QStringLiteral("07_materia_prima_estocagem.HTM"));
}

void frmMateriaPrimaConsl::choose(bool storageGrid)
{
    // The two radio buttons exclude each other, so checking one is enough to release the other.
    optOperacao[storageGrid ? 1 : 0]->setChecked(true);
}

void frmMateriaPrimaConsl::gridClick(bool storageGrid)
{
    choose(storageGrid);
    // The focus depends on whether the grid has any rows, not on where the click fell: a filled
    // grid leads to altering, an empty one to including.
    const bool hasRow = storageGrid ? !storages_.isEmpty() : !rows_.isEmpty();
    (hasRow ? cmdAlterar : cmdIncluir)->setFocus();
}

void frmMateriaPrimaConsl::gridDblClick(bool storageGrid)
{
    choose(storageGrid);
    // Without a current row there is nothing to alter, so the double click starts an inclusion
    // instead.
    const bool onRow = storageGrid ? storageList_->currentOf(storages_) != nullptr : items_->currentOf(rows_) != nullptr;
    if (onRow)
        cmdAlterar_Click();
    else
        cmdIncluir_Click();
}

void frmMateriaPrimaConsl::cmdIncluir_Click()
{
    frmMateriaPrima::Task task;
    task.help = helpTopic();
    if (!storageChosen()) {
        task.operation = ItemOperation::IncludeItem;
    } else {
        // A storage belongs to an item, so including one needs a current item, whose code goes
        // along in the task.
        const store::Material* item = items_->currentOf(rows_);
        if (!item) {
            if (products()) {
                inform(QStringLiteral("Cadastrar Produto para Estocagem"), Icon::Critical);
            } else {
                inform(QStringLiteral("Cadastrar Matéria Prima para Estocagem"), Icon::Critical);
                choose(false);
            }
            return;
        }
        task.operation = ItemOperation::IncludeStorage;
        task.code = item->code;
    }
    // The task is captured by reference and lives in this method, so prepare has to run before
    // showPrepared returns.
    ctx.navigator->showPrepared(core::ScreenId::frmMateriaPrima, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmMateriaPrima*>(s))
            edit->prepare(task);
    });
}

void frmMateriaPrimaConsl::cmdAlterar_Click()
{
    const store::Material* item = items_->currentOf(rows_);
    if (!item)
        return;
    platform::WaitCursor wait;
    frmMateriaPrima::Task task;
    task.help = helpTopic();
    task.code = item->code;
    if (storageChosen()) {
        const storage::Stored* s = storageList_->currentOf(storages_);
        if (!s)
            return;
        // Form and identifier pick the storage within the item; when the item itself is altered
        // they stay at zero.
        task.form = s->form;
        task.ident = s->ident;
        task.operation = ItemOperation::AlterStorage;
    } else {
        task.operation = ItemOperation::AlterItem;
    }
    ctx.gModo = QStringLiteral("Alterar");
    ctx.navigator->showPrepared(core::ScreenId::frmMateriaPrima, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmMateriaPrima*>(s))
            edit->prepare(task);
    });
}

// Deletes the chosen item with its storages, or just the chosen storage. Everything that can stop
// it, a missing row, the user's answer or use by an air source, is settled before the transaction
// begins, so an early return leaves the data untouched.
void frmMateriaPrimaConsl::cmdExcluir_Click()
{
    const store::Material* current = items_->currentOf(rows_);
    if (!current)
        return;
    const bool storageGrid = storageChosen();
    const storage::Stored* currentStorage = storageList_->currentOf(storages_);
    if (storageGrid && !currentStorage)
        return;
    const QString kind = products() ? QStringLiteral("P") : QStringLiteral("M");
    // The second argument is true just when an item that still has storages is to go, as they are
    // deleted with it.
    if (!ask(rules::deletionQuestion(kind, !storageGrid && !storages_.isEmpty())))
        return;
    const store::Material item = *current;
    const storage::Owner itemOwner = owner(item.code);
    platform::Database& db = ctx.db();
    bool removed = false;
    if (!storageGrid) {
        if (store::usedByAirSource(db, key(), unit(), item.code)) {
            inform(QStringLiteral("Esta Matéria Prima não pode ser excluído porque consta na relação das Fontes de "
                                  "Poluição do AR. \r\nFavor excluir inicialmente  esta Matéria Prima da relação "
                                  "das Fontes de Poluição do AR."),
                   Icon::None, QString());
            return;
        }
        // The storages go with their item, or neither goes.
        removed = core::Salvar(
            ctx,
            [&] {
                storage::removeAll(db, itemOwner);
                store::remove(db, key(), unit(), kind, item.code);
            },
            core::Success::Excluido);
    } else {
        const storage::Stored s = *currentStorage;
        removed = core::Salvar(
            ctx, [&] { storage::remove(db, itemOwner, s.form, s.ident); }, core::Success::Excluido);
    }
    if (!removed)
        return;
    // Read before fillItems, because the refill can move the current row.
    const int itemRow = fgrProdt->Row();
    if (!storageGrid) {
        fillItems();
        // The selection stays at the same place, now held by the next item, or moves up to the new
        // last row. Of five items, deleting row 2 leaves row 2 selected, while deleting row 5
        // selects row 4.
        fgrProdt->setRow(qBound(1, itemRow, int(rows_.size())));
    }
    // The row number is often the same as before the deletion although its item or storages
    // changed, so the reload is forced.
    storagesOfRow_ = kNoRow;
    fgrProdt_RowColChange();
    (storageGrid ? storageList_ : items_)->focusAfterRemoval(cmdIncluir);
    // Both lists were given the same alter and delete buttons, so items_ can update them for the
    // storage grid as well.
    if (storageGrid ? storages_.isEmpty() : rows_.isEmpty())
        items_->updateCommands(false);
}

// Tells whether the screen may be left: true for an empty list or when each item has a storage. It
// also moves the selection, even when the check succeeds.
bool frmMateriaPrimaConsl::Consistir_Estocagem()
{
    if (rows_.isEmpty())
        return true;
    // Kept in the order of rows_, because the index that comes back is turned into a grid row:
    // index 2 selects row 3.
    QList<storage::Owner> owners;
    for (const store::Material& m : std::as_const(rows_))
        owners << owner(m.code);
    const std::optional<int> without = storage::firstWithout(ctx.db(), owners);
    // The first item without storage stays selected; else the last one.
    fgrProdt->setRow(without ? *without + 1 : int(rows_.size()));
    // Brings the storage grid in line with the row just set; if the row's own signal has already
    // done so, the call returns at once.
    fgrProdt_RowColChange();
    if (!without)
        return true;
    inform(QStringLiteral("Preechimento Obrigatório da Estocagem."));
    return false;
}

void frmMateriaPrimaConsl::cmdContinuar_Click()
{
    if (!Consistir_Estocagem())
        return;
    platform::WaitCursor wait;
    // Kept before the mode changes below, since products() would then answer for the next screen.
    const bool wasProducts = products();
    fields().suspend(true);
    close();
    if (wasProducts) {
        ctx.navigator->show(core::ScreenId::frmProcsConsl);
    } else {
        // The mode must be set before the screen is shown, because the constructor reads it to
        // build and load the list. The way forward is raw materials, then products, then
        // frmProcsConsl.
        ctx.gTipoMatriPrima = QStringLiteral("P");
        ctx.navigator->show(core::ScreenId::frmMateriaPrimaConsl);
    }
}

void frmMateriaPrimaConsl::cmdVoltar_Click()
{
    // Going back is held to the same check as going on, so an item without a storage keeps the
    // user here either way.
    if (!Consistir_Estocagem())
        return;
    platform::WaitCursor wait;
    const bool wasProducts = products();
    // The status is recomputed on the way back from the raw materials only.
    if (!wasProducts)
        core::Atualizar_Situacao(ctx);
    fields().suspend(true);
    close();
    if (wasProducts) {
        // The products step back to the raw materials through the same screen, so here too the
        // mode is changed before it is shown.
        ctx.gTipoMatriPrima = QStringLiteral("M");
        ctx.navigator->show(core::ScreenId::frmMateriaPrimaConsl);
    } else {
        ctx.navigator->show(core::ScreenId::frmUniddProdtConsl);
    }
}

}  // namespace materials
