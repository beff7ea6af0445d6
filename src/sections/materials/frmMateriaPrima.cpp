/*
 * Edits one raw material or product of the chosen unit, or one storage of it, in four operations:
 * including or altering either. The list calls prepare, which sets operation_, loads the lists and
 * reads the stored record; Form_Activate then opens the fields and takes the values an alteration
 * is compared with. Material fields pass through binder_ and storage fields through storage_, and
 * draft() joins them for the checks that cmdOk_Click makes before it picks the save. After an
 * inclusion the screen is made ready for another entry, while an alteration closes it.
 */
#include "sections/materials/frmMateriaPrima.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/navigator.h"
#include "core/search_frame.h"
#include "core/text_boxes.h"
#include "core/text_cleanup.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/field_names.h"
#include "platform/form.h"
#include "sections/materials/storage_editor.h"
#include "sections/materials/storage_rules.h"
#include "core/tables/air_sources.h"
#include "core/tables/dictionaries.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace core::tables;

namespace materials {

namespace form = platform::form;
using platform::Answer;

namespace {


// The names bind the boxes to columns in buildControls and later fetch the taken values from
// binder_, so both places have to use the same ones.
const core::ColumnName kCode = ARFONTEMATRIPRIMA::CMATRIPRIMA;
const core::ColumnName kDescription = ARFONTEMATRIPRIMA::DMATRIPRIMA;
const core::ColumnName kQuantity = ARFONTEMATRIPRIMA::QMATRIPRIMA;
const core::ColumnName kUnit = ARFONTEMATRIPRIMA::CUNIDDMEDDA;
const core::ColumnName kUnitSymbol = DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA;

// For values that code fills in and the user does not type. The description is the exception:
// prepare unlocks it for a material with an own code.
QLineEdit* lockedBox(QWidget* parent, const char* name, int left, int top, int width)
{
    QLineEdit* box = form::textBox(parent, name, left, top, width, 315);
    box->setReadOnly(true);
    return box;
}

// A borderless holder laid over a frame. Qt disables the children of a disabled widget with it, so
// a field that must open separately needs a parent other than the frame.
QFrame* strip(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* f = form::make<QFrame>(parent, name, left, top, width, 315);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

}  // namespace

// No data is read here: the load depends on the operation, which arrives with prepare. The
// connections come after buildControls because they need the finished controls.
frmMateriaPrima::frmMateriaPrima(core::Context& context)
    : ItemEditor(context, core::ScreenId::frmMateriaPrima, core::ScreenId::frmMateriaPrimaConsl)
{
    setWindowTitle(QStringLiteral("Matéria Prima"));
    buildControls();
    connectMaterial();
    connectUnits();
}

void frmMateriaPrima::buildControls()
{
    buildWindow(8100);

    fraMatriPrima = form::frame(this, "fraMatriPrima", QString(), 120, 735, 11475, 975);
    // Opened by Form_Load for an item's alteration alone; in the other operations code and
    // description cannot be entered by hand here.
    fraMatriPrima->setEnabled(false);
    lblIdentForm = form::label(fraMatriPrima, "lblIdentForm", QStringLiteral("Produto"), 120, 60, 3000, 255);
    form::label(fraMatriPrima, "Label1", QStringLiteral("Código"), 120, 330, 900, 255);
    form::label(fraMatriPrima, "Label2", QStringLiteral(" Descrição"), 1110, 330, 3000, 255);
    Label19 = form::label(fraMatriPrima, "Label19", QStringLiteral("Qt. Média Ano"), 8220, 330, 1230, 255);
    form::label(fraMatriPrima, "Label4", QStringLiteral("Unidade"), 9540, 330, 1000, 255);
    Label19->setToolTip(QStringLiteral("Quantidade Média Anual"));
    txtcmatriprima = lockedBox(fraMatriPrima, "txtcmatriprima", 120, 600, 930);
    txtcmatriprima->setAlignment(Qt::AlignCenter);
    txtdMatriPrima = lockedBox(fraMatriPrima, "txtdMatriPrima", 1110, 600, 7050);
    txtcSiglaUnidd = lockedBox(fraMatriPrima, "txtcSiglaUnidd", 9540, 600, 1200);
    txtcSiglaUnidd->setAlignment(Qt::AlignCenter);
    // Holds the unit's code out of sight, next to the symbol the user reads. The code is what gets
    // saved.
    txtcUnidd = lockedBox(fraMatriPrima, "txtcUnidd", 10800, 600, 500);
    txtcUnidd->hide();
    // The quantity lies over the material frame, so that it can be typed
    // while the frame is disabled.
    fraMatriPrima1 = strip(this, "fraMatriPrima1", 120 + 8220, 735 + 600, 1230);
    fraMatriPrima1->setEnabled(false);
    txtqMatriPrima = form::textBox(fraMatriPrima1, "txtqMatriPrima", 0, 0, 1230, 315, 11);
    txtqMatriPrima->setAlignment(Qt::AlignRight);

    frmEstcg = form::frame(this, "frmEstcg", QString(), 120, 1770, 11475, 975);
    // Hidden and disabled until Form_Load finds a storage operation.
    frmEstcg->hide();
    frmEstcg->setEnabled(false);
    form::label(frmEstcg, "Label5", QStringLiteral("Formas de Estocagem"), 120, 60, 3000, 255);
    form::label(frmEstcg, "Label6", QStringLiteral("Código"), 120, 330, 700, 255);
    Label7 = form::label(frmEstcg, "Label7", QStringLiteral("Id."), 870, 330, 450, 255);
    form::label(frmEstcg, "Label8", QStringLiteral(" Descrição"), 1380, 330, 3000, 255);
    form::label(frmEstcg, "Label9", QStringLiteral(" Posição"), 5520, 330, 1500, 255);
    form::label(frmEstcg, "Label10", QStringLiteral("Capacidade"), 8220, 330, 1230, 255);
    form::label(frmEstcg, "Label11", QStringLiteral("Unidade"), 9540, 330, 1000, 255);
    Label7->setToolTip(QStringLiteral("Identificador"));
    txtcEstcg = form::textBox(frmEstcg, "txtcEstcg", 120, 600, 690, 315);
    txtcEstcg->setAlignment(Qt::AlignCenter);
    txtcEstcgIdent = form::textBox(frmEstcg, "txtcEstcgIdent", 870, 600, 450, 315);
    txtcEstcgIdent->setAlignment(Qt::AlignCenter);
    txtdEstcg = form::textBox(frmEstcg, "txtdEstcg", 1380, 600, 4080, 315);
    txtcSiglaUnidd1 = lockedBox(frmEstcg, "txtcSiglaUnidd1", 9540, 600, 1200);
    txtcSiglaUnidd1->setAlignment(Qt::AlignCenter);
    txtcUnidd1 = lockedBox(frmEstcg, "txtcUnidd1", 10800, 600, 500);
    txtcUnidd1->hide();
    // Position and capacity lie over the storage frame in the same way.
    frmEstcg1 = strip(this, "frmEstcg1", 120 + 5520, 1770 + 600, 3930);
    cboiPoscaEstcg = form::make<QComboBox>(frmEstcg1, "cboiPoscaEstcg", 0, 0, 2640, 315);
    txtqCapcdNomnl = form::textBox(frmEstcg1, "txtqCapcdNomnl", 2700, 0, 1230, 315, 11);
    txtqCapcdNomnl->setAlignment(Qt::AlignRight);
    txtiposcaestcg = form::textBox(this, "txtiposcaestcg", 10800, 2900, 300, 315);
    txtiposcaestcg->hide();
    // Both strips must lie above the frames they overlap, or the frames would cover them and take
    // their clicks.
    fraMatriPrima1->raise();
    frmEstcg1->raise();

    // Creates the search boxes and lists, among them lstEstcg, which the tab order and the storage
    // editor below need.
    buildSearch();

    Frame1 = buildCommands(
        "Frame1", QString(), 7080, [this] { cmdOk_Click(); }, [this] { cmdfechar_Click(); },
        [this] { cmdfechar_Click(); });

    tabOrder({txtPesquisa, lstdMatriPrima, lstEstcg, txtcmatriprima, txtdMatriPrima, txtqMatriPrima, txtcSiglaUnidd,
              txtcEstcg, txtcEstcgIdent, txtdEstcg, txtcSiglaUnidd1, txtPesquisa_Medidas, lstUniddMedda,
              OptPesquisa[1], OptPesquisa[0], cmdOk, cmdCancelar, cmdfechar, cboiPoscaEstcg, txtqCapcdNomnl,
              lstdMatriPrima2});


    buildStorageEditor(StorageEditor::Variant::Material, lstEstcg, frmEstcg1);

    using rules::Draft;
    // Four of the boxes feed a member of the draft. The unit's symbol has none: it is loaded for
    // display and does not take part in a save.
    binder_.text(txtcmatriprima, kCode, &Draft::code)
        .text(txtdMatriPrima, kDescription, &Draft::description)
        .number(txtqMatriPrima, kQuantity, &Draft::quantity)
        .text(txtcUnidd, kUnit, &Draft::unit)
        .text(txtcSiglaUnidd, kUnitSymbol);
}

// The two material lists and the storage forms share one place on the screen, so one of them is
// shown at a time. The unit search stays hidden until a quantity has been given or a material
// turns out to have no unit.
void frmMateriaPrima::buildSearch()
{
    lblMsgMatriPrima = form::label(this, "lblMsgMatriPrima", core::kHintQuick, 120, 2850, 6500, 255);
    txtPesquisa = form::textBox(this, "txtPesquisa", 120, 3120, 6500, 315);
    lstdMatriPrima = core::pickList(this, "lstdMatriPrima", 120, 3480, 6500, 2250);
    lstdMatriPrima2 = core::pickList(this, "lstdMatriPrima2", 120, 3480, 6500, 2250);
    lstdMatriPrima2->hide();
    lstEstcg = core::pickList(this, "lstEstcg", 120, 3480, 6500, 2250);
    lstEstcg->hide();

    lblMsgUniddMedda = form::label(this, "lblMsgUniddMedda", QStringLiteral("( Selecione com duplo clique )"), 6800,
                                   2850, 4800, 255);
    txtPesquisa_Medidas = form::textBox(this, "txtPesquisa_Medidas", 6800, 3120, 4800, 315);
    lstUniddMedda = core::pickList(this, "lstUniddMedda", 6800, 3480, 4800, 2250);
    for (QWidget* w : std::initializer_list<QWidget*>{lblMsgUniddMedda, txtPesquisa_Medidas, lstUniddMedda})
        w->hide();

    const QString keyword = QStringLiteral("Por Palavra-Chave");
    const core::SearchFrame search =
        core::SearchFrame::build(this, 120, 5850, 2010, {"Frame2", "Label3"}, keyword, core::searchNote(keyword));
    fraPesquisa = search.fraPesquisa;
    OptPesquisa = search.OptPesquisa;
}

void frmMateriaPrima::connectMaterial()
{
    core::typing(txtPesquisa_Medidas, core::Typing::Text);
    // A newly registered material's description starts as the keyword.
    core::DictionarySearchBox::Options search;
    search.kind = QStringLiteral("MatriPrima");
    search.skipBlank = true;
    // Cleared before each search, so that a code other than zero afterwards can come from this
    // search alone and not from an earlier one.
    search.before = [this](const core::DictionarySearchBox::Searched&) { ctx.gNovoCodigo = 0; };
    search.after = [this](const core::DictionarySearchBox::Searched& s) {
        if (ctx.gNovoCodigo != 0 && !txtcmatriprima->text().isEmpty())
            txtdMatriPrima->setText(s.keyword);
    };
    connectSearch({lblMsgMatriPrima, lstdMatriPrima, lstdMatriPrima2, lstEstcg, search});

    fields().add(txtdMatriPrima, [this](QWidget* next) {
        // Cancelling is let through unchecked; otherwise a description that fails the rule would
        // hold the user in the field.
        if (next == cmdCancelar)
            return true;
        if (!passes(rules::descriptionLeave(txtdMatriPrima->text())))
            return false;
        // An inclusion is marked as changed when a material is chosen, so the comparison with the
        // taken value concerns alterations.
        if (operation_ == ItemOperation::AlterItem && txtdMatriPrima->text() != binder_.taken(kDescription).toString())
            setChanged(true);
        // A move by keyboard goes on to the quantity, while a click keeps the target the user
        // picked.
        if (!fields().leavingByClick())
            txtqMatriPrima->setFocus();
        return true;
    });

    core::decimalEntry(ctx, txtqMatriPrima, {.check = core::DecimalCheck::OnEveryChange});
    fields().add(txtqMatriPrima, [this](QWidget* next) { return quantityLeaves(next); });

    // What the leave checks count as an alteration's change counts as it is typed.
    offerWhileTyped(txtdMatriPrima, [this] {
        // The rule gives an empty result for a text that passes, so a description counts as a
        // change once it is both valid and different.
        return operation_ == ItemOperation::AlterItem && !rules::descriptionLeave(txtdMatriPrima->text()) &&
               txtdMatriPrima->text() != binder_.taken(kDescription).toString();
    });
    offerWhileTyped(txtqMatriPrima, [this] {
        // Text is compared with text: the same amount written in another way counts as a change.
        return operation_ == ItemOperation::AlterItem && !rules::quantityLeave(txtqMatriPrima->text()) &&
               txtqMatriPrima->text() != binder_.taken(kQuantity).toString();
    });
}

void frmMateriaPrima::connectUnits()
{
    fields().onEnter(txtcSiglaUnidd, [this] {
        // A quantity whose whole part is 12 opens the list; with a whole part of 0 nothing opens.
        // In an item's alteration the list is opened by quantityLeaves or prepare instead.
        if (storage_rules::wholePart(txtqMatriPrima->text()) != 0 && operation_ != ItemOperation::AlterItem)
            openUnitList();
    });
    connectUnitSearch(txtPesquisa_Medidas, lstUniddMedda, [this] { chooseUnit(); });
    chooseBy(lstUniddMedda, ChoosingKeys::Enter, [this] { chooseUnit(); });
}

// Reduces the context's value to two cases: "P" for products and "M" for all else, an empty value
// included. The reads and writes of materials and the unit list depend on it.
QString frmMateriaPrima::kind() const
{
    return ctx.gTipoMatriPrima == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("M");
}

bool frmMateriaPrima::storageOperation() const
{
    return operation_ == ItemOperation::IncludeStorage || operation_ == ItemOperation::AlterStorage;
}

// A keyword list that is on show overrides the quick option, and the storage operations have no
// quick search at all.
bool frmMateriaPrima::quickSearching() const
{
    return !storageOperation() && OptPesquisa[0]->isChecked() && !lstdMatriPrima2->isVisible();
}

core::DeclarationKey frmMateriaPrima::key() const
{
    return core::openDeclarationKey(ctx);
}

qint32 frmMateriaPrima::unit() const
{
    return ctx.gNUnidd;
}

// Takes the code from the box, so it holds good once a material has been shown and until the texts
// are cleared. An empty box would give code 0.
storage::Owner frmMateriaPrima::owner() const
{
    return storage::Owner::material(key(), unit(), txtcmatriprima->text().toLongLong(), kind());
}

// The controls start out arranged for an item's inclusion, and each branch below changes what its
// own operation needs.
void frmMateriaPrima::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    const QString caption = kind() == QLatin1String("M") ? QStringLiteral("Matéria Prima") : QStringLiteral("Produtos");
    setWindowTitle(caption);
    lblIdentForm->setText(caption);
    if (operation_ == ItemOperation::IncludeStorage || operation_ == ItemOperation::AlterStorage)
        form::nameSearch(txtPesquisa, QStringLiteral("Formas de Estocagem"));
    else
        form::nameSearch(txtPesquisa, caption);
    form::nameSearch(nullptr, caption, {lstdMatriPrima, lstdMatriPrima2});
    form::nameSearch(nullptr, QStringLiteral("Formas de Estocagem"), {lstEstcg});
    form::nameSearch(txtPesquisa_Medidas, QStringLiteral("Unidade de Medida"), {lstUniddMedda});
    storage_->setIncluding(operation_ == ItemOperation::IncludeStorage);
    Carrega_Combos();
    const ItemOperation op = operation_;
    if (op == ItemOperation::IncludeItem) {
        // The strip belongs to the window and not to frmEstcg, so hiding that frame does not take
        // it along.
        frmEstcg1->hide();
    } else if (op == ItemOperation::IncludeStorage) {
        // The list of storage forms takes the place of the material list, and the choice between
        // quick and keyword search does not apply to it.
        lstdMatriPrima->hide();
        fraPesquisa->hide();
        frmEstcg->show();
        frmEstcg1->setEnabled(false);
        lstEstcg->show();
    } else if (op == ItemOperation::AlterItem) {
        // Lets the description be reached; whether it can be edited is decided in prepare, once
        // the code is known.
        fraMatriPrima->setEnabled(true);
        frmEstcg1->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{txtPesquisa, lblMsgMatriPrima, lstdMatriPrima})
            w->hide();
    } else if (op == ItemOperation::AlterStorage) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{txtPesquisa, lblMsgMatriPrima, lstdMatriPrima, lstEstcg, fraPesquisa})
            w->hide();
        frmEstcg->show();
        frmEstcg->setEnabled(true);
        // Form and identifier are the stored storage's key, and Alterar_Estocagem finds the record
        // by them, so they are shown but not open to change.
        for (QLineEdit* box : {txtcEstcg, txtcEstcgIdent, txtdEstcg}) {
            box->setReadOnly(true);
            box->setEnabled(false);
        }
    }
}

// Loads what the operation can use: positions for both storage operations, forms for a storage's
// inclusion, materials for an item's inclusion. The units are needed in all four and depend on the
// kind.
void frmMateriaPrima::Carrega_Combos()
{
    if (storageOperation())
        storage_->fillPositions();
    if (operation_ == ItemOperation::IncludeStorage) {
        storage_->fillForms();
    } else if (operation_ == ItemOperation::IncludeItem) {
        // Read once for both lists, so that quick and keyword search start from the same
        // materials.
        const QList<store::Item> choices = store::choices(ctx.db());
        fillList(lstdMatriPrima, choices);
        fillList(lstdMatriPrima2, choices);
    }
    fillList(lstUniddMedda, store::units(ctx.db(), kind()));
}

void frmMateriaPrima::prepare(ItemOperation operation)
{
    // The load needs the operation: it runs as the list hands it over.
    operation_ = operation;
    core::handled(ctx, [&] { Form_Load(); });
    // Comes after the load, which changes captions according to the kind.
    form::fitCaptions(this);
}

// Fills the screen for an operation on an existing record. The shorter prepare runs first, since
// the values shown afterwards need the loaded lists and operation_. task_ is kept because the
// alterations save under its keys. An item's inclusion has no record to show and falls through.
void frmMateriaPrima::prepare(const Task& task)
{
    prepare(task.operation);
    task_ = task;
    setHelpTopic(task.help);
    core::handled(ctx, [&] {
        const ItemOperation op = operation_;
        if (op == ItemOperation::IncludeStorage) {
            Exibir_MatriPrima(task.code);
        } else if (op == ItemOperation::AlterItem) {
            Exibir_MatriPrima(task.code);
            // A description can be altered for an own code alone; a code from the dictionary keeps
            // the field locked.
            const bool own = rules::isOwnCode(txtcmatriprima->text().toLongLong());
            txtdMatriPrima->setReadOnly(!own);
            txtdMatriPrima->setEnabled(own);
            // Kept for Alterar_MateriaPrima, which compares it with the unit being saved to decide
            // whether the storages must follow.
            sCUniddAnterior = txtcUnidd->text();
            // A material stored without a unit gets the unit search at once, without waiting for
            // the quantity to be left.
            if (core::trimBlanks(txtcUnidd->text()).isEmpty()) {
                txtPesquisa_Medidas->show();
                lblMsgUniddMedda->show();
                lstUniddMedda->show();
            }
        } else if (op == ItemOperation::AlterStorage) {
            Exibir_MatriPrima(task.code);
            Exibir_Estocagem(task.code, task.form, task.ident);
            // The position is a choice for tanks; for other forms Form_Activate disables the combo
            // and starts at the capacity.
            if (storage_->isTank()) {
                frmEstcg1->setEnabled(true);
                cboiPoscaEstcg->setEnabled(true);
            }
        }
    });
}

void frmMateriaPrima::Exibir_MatriPrima(qint64 code)
{
    const std::optional<store::Material> m = store::material(ctx.db(), key(), unit(), kind(), code);
    // The lines below rely on a record being there, so the case without one is dealt with first.
    if (!m)
        platform::noCurrentRecord();
    binder_.loadColumns(store::byColumn(*m));
    if (operation_ == ItemOperation::IncludeStorage) {
        // A new storage starts with the material's unit.
        txtcUnidd1->setText(txtcUnidd->text());
        txtcSiglaUnidd1->setText(txtcSiglaUnidd->text());
    }
}

// The owner is built from the code passed in and not from the text box. A storage that is not
// found leaves the storage fields as they are, with no message.
void frmMateriaPrima::Exibir_Estocagem(qint64 code, qint32 formCode, qint32 ident)
{
    const std::optional<storage::Stored> s =
        storage::storage(ctx.db(), storage::Owner::material(key(), unit(), code, kind()), formCode, ident);
    if (!s)
        return;
    storage_->show(*s);
}

// Puts the focus on the first field the user can change. For an item's alteration that is the
// description if it is unlocked, otherwise the quantity.
void frmMateriaPrima::Form_Activate()
{
    const ItemOperation op = operation_;
    if (op == ItemOperation::IncludeItem || op == ItemOperation::IncludeStorage) {
        txtPesquisa->setFocus();
    } else if (op == ItemOperation::AlterItem) {
        frmEstcg1->setEnabled(false);
        fraMatriPrima1->setEnabled(true);
        // Taken after prepare has filled the boxes, so the later comparisons are made with the
        // stored values and not with blanks.
        binder_.take();
        fraPesquisa->hide();
        (txtdMatriPrima->isReadOnly() ? txtqMatriPrima : txtdMatriPrima)->setFocus();
    } else if (op == ItemOperation::AlterStorage) {
        // The storage counterpart of binder_.take(): it too has to follow the loading of the
        // record.
        storage_->takeSnapshot();
        fraPesquisa->hide();
        if (storage_->isTank()) {
            frmEstcg1->setEnabled(true);
            cboiPoscaEstcg->setFocus();
        } else {
            cboiPoscaEstcg->setEnabled(false);
            txtqCapcdNomnl->setFocus();
        }
    }
}

// Puts the selected dictionary entry into the fields. Both the quick and the keyword list can be
// passed in, and nothing happens when the list is empty or has no current entry.
void frmMateriaPrima::chooseMaterial(QListWidget* list)
{
    QListWidgetItem* item = list->currentItem();
    if (list->count() == 0 || !item)
        return;
    const qint64 code = item->data(core::kItemData).toLongLong();
    // A code can be included once for the same declaration, unit and kind, so a second choice is
    // answered with a message and leaves the fields alone.
    if (store::exists(ctx.db(), key(), unit(), kind(), code)) {
        alreadyIncluded(list, kind() == QLatin1String("M") ? QStringLiteral("Matéria Prima já Cadastrada")
                                                           : QStringLiteral("Produto já Cadastrado"));
    } else {
        txtcmatriprima->setText(QString::number(code));
        txtdMatriPrima->setText(item->text());
        // The search options are out of the way while the quantity is typed; Incluir_MateriaPrima
        // brings them back after the save.
        fraPesquisa->hide();
        fraMatriPrima1->setEnabled(true);
        txtqMatriPrima->setFocus();
    }
    if (operation_ == ItemOperation::IncludeItem) {
        fraMatriPrima1->setEnabled(true);
        setChanged(true);
    }
}

// Decides whether the quantity may be left and leads on to the unit. A false result keeps the
// focus in the field, after passes has dealt with the failed rule.
bool frmMateriaPrima::quantityLeaves(QWidget* next)
{
    if (!passes(rules::quantityLeave(txtqMatriPrima->text())))
        return false;
    // Noted once, because each change of focus below depends on it: a keyboard move is led to the
    // unit search, while a click goes where the user aimed.
    const bool byClick = fields().leavingByClick();
    if (txtPesquisa_Medidas->isVisible() && !byClick)
        txtPesquisa_Medidas->setFocus();
    if (operation_ == ItemOperation::AlterItem && txtqMatriPrima->text() != binder_.taken(kQuantity).toString())
        setChanged(true);
    // The unit search opens by itself on the way to any other control, but not for someone who is
    // cancelling or closing.
    if (!lstUniddMedda->isVisible() && next != cmdCancelar && next != cmdfechar) {
        lstUniddMedda->show();
        // On the material's unit, so that Enter keeps it.
        core::selectCodeOrFirst(lstUniddMedda, txtcUnidd->text());
        txtPesquisa_Medidas->show();
        lblMsgUniddMedda->show();
        if (!byClick)
            txtPesquisa_Medidas->setFocus();
    }
    return true;
}

// Shows the three parts of the unit search together, with the material's present unit selected,
// and always takes the focus, unlike the opening in quantityLeaves.
void frmMateriaPrima::openUnitList()
{
    lstUniddMedda->show();
    core::selectCodeOrFirst(lstUniddMedda, txtcUnidd->text());
    txtPesquisa_Medidas->show();
    lblMsgUniddMedda->show();
    txtPesquisa_Medidas->setFocus();
}

// One unit list serves the material and the storage, and the operation decides which pair of boxes
// is filled: the hidden one with the code, the visible one with the symbol. A code without a
// symbol leaves the visible box empty.
void frmMateriaPrima::chooseUnit()
{
    QListWidgetItem* item = lstUniddMedda->currentItem();
    if (!item)
        return;
    const qint64 code = item->data(core::kItemData).toLongLong();
    const bool material = !storageOperation();
    (material ? txtcUnidd : txtcUnidd1)->setText(QString::number(code));
    (material ? txtcSiglaUnidd : txtcSiglaUnidd1)->setText(store::unitSymbol(ctx.db(), code).value_or(QString()));
    setChanged(true);
    // The unit is the last thing asked for, so the entry can be confirmed at once.
    cmdOk->setFocus();
}

// Gathers what the checks need from both editors, whatever the operation; the storage flag tells
// the rules which kind of entry it is. The saves do not use this joined draft but read binder_ or
// storage_ directly.
rules::Draft frmMateriaPrima::draft() const
{
    rules::Draft d = binder_.draft();
    d.kind = kind();
    d.storage = storageOperation();
    d.tank = storage_->isTank();
    // The checks name the position by the entry shown, not by its letter.
    d.position = cboiPoscaEstcg->currentText();
    const StorageEditor::Draft stored = storage_->draft();
    d.form = stored.form;
    d.capacity = stored.capacity;
    // The check gets the symbol on show, whereas the saves use the code in stored.unit.
    d.capacityUnit = stored.unitSymbol;
    return d;
}

void frmMateriaPrima::cmdOk_Click()
{
    // Has to run before draft() reads the boxes, so that checks and saves work on the cleaned
    // texts.
    core::Retirar_Caracter(this);
    // readyForNext closes the screen on a No, so an answer left over from an earlier question must
    // not remain here.
    ctx.gResposta = Answer::Yes;
    if (const core::CheckResult failed = rules::check(draft())) {
        // A disabled or hidden control cannot take the focus, so the one at fault is opened before
        // the refusal points to it.
        if (failed->control == QLatin1String("cboiPoscaEstcg"))
            cboiPoscaEstcg->setEnabled(true);
        if (failed->control == QLatin1String("txtPesquisa_Medidas") && !txtPesquisa_Medidas->isVisible()) {
            txtPesquisa_Medidas->show();
            lblMsgUniddMedda->show();
            lstUniddMedda->show();
        }
        refuse(*failed);
        return;
    }
    const ItemOperation op = operation_;
    if (op == ItemOperation::IncludeItem)
        Incluir_MateriaPrima();
    else if (op == ItemOperation::AlterItem)
        Alterar_MateriaPrima();
    else if (op == ItemOperation::IncludeStorage)
        Incluir_EstocagemMP();
    else if (op == ItemOperation::AlterStorage)
        Alterar_Estocagem();
}

void frmMateriaPrima::Incluir_MateriaPrima()
{
    const rules::Draft d = binder_.draft();
    store::Values v;
    v.code = d.code.toLongLong();
    // The rule gets the code as well as the text, so the description saved may differ from the one
    // typed.
    v.description = rules::includedDescription(v.code, d.description);
    v.quantity = storage_rules::typedValue(d.quantity);
    v.unit = d.unit.toInt();
    const bool saved = core::Salvar(
        ctx, [&] { store::insert(ctx.db(), key(), unit(), kind(), v); }, core::Success::Incluido);
    // A database failure leaves the entry as it was, to be put right.
    if (!saved && !ctx.gRetomar)
        return;
    // This point is also reached without a save when gRetomar is set; the key is then left alone,
    // so the list is not sent to a row that was not stored. The second half of the key is kept as
    // it was, since a material is known by its code alone.
    if (saved)
        included_ = {QString::number(v.code), included_.second};
    // The values are already in v, so the boxes can be emptied. The header lies on this screen too
    // and is filled again afterwards.
    core::Limpar_Textos(this);
    header.fill(ctx);
    lstdMatriPrima->show();
    // The next entry starts from quick search again, whichever search found the last one.
    if (!OptPesquisa[0]->isChecked()) {
        txtPesquisa->show();
        OptPesquisa[0]->setChecked(true);
    }
    if (lstdMatriPrima->count() > 0)
        lstdMatriPrima->setCurrentRow(0);
    txtPesquisa->show();
    lblMsgMatriPrima->show();
    // Puts back the locked state in which buildControls left the fields; choosing the next
    // material opens the quantity again.
    txtdMatriPrima->setReadOnly(true);
    fraMatriPrima->setEnabled(false);
    fraMatriPrima1->setEnabled(false);
    fraPesquisa->show();
    readyForNext();
}

void frmMateriaPrima::Alterar_MateriaPrima()
{
    const rules::Draft d = binder_.draft();
    // The key comes from the task and not from the box, so the record altered is the one that was
    // opened.
    const qint64 code = task_.code;
    const double quantity = storage_rules::typedValue(d.quantity);
    const qint32 newUnit = d.unit.toInt();
    const std::optional<QString> description =
        rules::alteredDescription(code, binder_.taken(kDescription).toString(), d.description);
    const storage::Owner itemOwner = storage::Owner::material(key(), unit(), code, kind());
    bool followed = false;
    // The storages follow a new unit in the same transaction; their
    // capacities are not converted.
    const bool saved = core::Salvar(ctx, [&] {
        store::update(ctx.db(), key(), unit(), kind(), code, quantity, newUnit, description);
        // With old unit 5 and new unit 7, the storages are set to 7 if at least one of them is in
        // unit 5. If the unit is unchanged, or no storage uses 5, they are left alone. Both sides
        // of the first comparison are code texts from the same hidden box.
        if (d.unit != sCUniddAnterior &&
            storage::anyWithUnit(ctx.db(), itemOwner, sCUniddAnterior.toInt())) {
            storage::setUnit(ctx.db(), itemOwner, newUnit);
            followed = true;
        }
    });
    // The message is given here and not through Salvar because its wording depends on whether
    // storages were changed, which is known after the transaction. The user is asked to check
    // capacities, as the numbers stay the same under the new unit.
    if (saved)
        inform(followed ? QStringLiteral("Alterado com Sucesso. A estocagem associada foi alterado com a mesma unidade "
                                         "de medida. Verificar se a quantidade da estocagem está correta")
                        : QStringLiteral("Alterado com Sucesso"));
    else if (!ctx.gRetomar)
        return;
    // An alteration ends the visit, also when it failed with gRetomar set; any other failure has
    // returned above with the entry still on screen.
    cmdfechar_Click();
}

void frmMateriaPrima::Incluir_EstocagemMP()
{
    txtPesquisa_Medidas->hide();
    lstUniddMedda->hide();
    txtPesquisa->show();
    lblMsgMatriPrima->show();
    // Read before storage_->clear() empties the fields, and used both for the insert and for the
    // key handed to the list.
    const storage::Values v = storage_->values(storage_->draft().unit.toInt());
    const bool saved = core::Salvar(
        ctx, [&] { storage::insert(ctx.db(), owner(), v); }, core::Success::Incluido);
    if (!saved && !ctx.gRetomar)
        return;
    if (saved) {
        // A storage is found again by form and identifier together, so both halves of the key are
        // set here.
        included_ = {QString::number(v.form), QString::number(v.ident)};
    }
    // Clears the storage fields alone: the material's code has to stay in its box, because owner()
    // reads it for the next storage.
    storage_->clear();
    lstEstcg->show();
    if (lstEstcg->count() > 0)
        lstEstcg->setCurrentRow(0);
    readyForNext();
}

// Common ending of both inclusions: either closes the screen or returns it to the search for
// another entry.
void frmMateriaPrima::readyForNext()
{
    // cmdOk_Click set the answer to Yes, so a No found here was given after that, and the series
    // of entries ends.
    if (ctx.gResposta == Answer::No) {
        cmdfechar_Click();
        return;
    }
    txtPesquisa->setFocus();
    for (QWidget* w : std::initializer_list<QWidget*>{lstUniddMedda, txtPesquisa_Medidas, lblMsgUniddMedda})
        w->hide();
    // The emptied fields hold nothing unsaved, and a code registered for the last entry must not
    // be taken for the next one's.
    setChanged(false);
    ctx.gNovoCodigo = 0;
}

// Saves capacity, unit and position under the form and identifier of the task, which the screen
// keeps closed to change. owner() still finds the material's code in its box, as an alteration
// does not clear the texts before saving.
void frmMateriaPrima::Alterar_Estocagem()
{
    const StorageEditor::Draft d = storage_->draft();
    const double capacity = storage_rules::typedValue(d.capacity);
    const qint32 capacityUnit = d.unit.toInt();
    const QString& position = d.position;
    const bool saved = core::Salvar(
        ctx,
        [&] { storage::update(ctx.db(), owner(), task_.form, task_.ident, capacity, capacityUnit, position); },
        core::Success::Alterado);
    // A failure without gRetomar keeps the screen open with what was typed.
    if (!saved && !ctx.gRetomar)
        return;
    cmdfechar_Click();
}

}  // namespace materials
