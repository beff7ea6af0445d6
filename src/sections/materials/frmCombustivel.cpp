/*
 * Runs the form that adds or alters a fuel and adds or alters a way of storing it; the operation
 * given to prepare() decides which fields, lists and checks are live. prepare() keeps the
 * operation and runs Form_Load, receiveFuel or receiveStorage puts a stored record into the
 * fields, and Form_Activate then keeps the loaded values that later edits are compared with. Picks
 * from the lists fill code, identifier and text, edits are reported through setChanged, and
 * cmdOk_Click branches to the check and save of the operation. While receiving_ is set, values
 * written by a load do not count as typing.
 */
#include "sections/materials/frmCombustivel.h"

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
#include "core/tables/dictionaries.h"
#include "core/tables/materials.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

using namespace core::tables;

namespace materials {

namespace form = platform::form;
using platform::Answer;

namespace {

const QString kFuelTopic = QStringLiteral("12_combustivel.htm");
const QString kStorageTopic = QStringLiteral("13_combustiveis_estocagem.htm");
const QString kDesignHint = QStringLiteral("(Digite as letras iniciais ou selecione com duplo clique)");
// The default unit is a pair, code 2103 with symbol t. The code goes into a hidden box that the
// save reads and the symbol into the box the user sees, so the two must change together.
const QString kDefaultUnit = QStringLiteral("2103");
const QString kDefaultSymbol = QStringLiteral("t");

// These names serve twice: the binder loads the fields by them, and taken() is asked by the same
// name for the value an edit is compared with.
const core::ColumnName kCode = COMBS::NCOMBS;
const core::ColumnName kIdent = COMBS::NCOMBSIDENT;
const core::ColumnName kDescription = COMBS::DCOMBS;
const core::ColumnName kSulphur = COMBS::PTEORENXFR;
const core::ColumnName kQuantity = COMBS::QCOMBS;
const core::ColumnName kUnit = COMBS::CUNIDDMEDDA;
const core::ColumnName kUnitSymbol = DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA;

// Blanks around a stored value are not shown, and a null column gives an empty box.
QString trimmedShown(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QLineEdit* numberBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength)
{
    QLineEdit* box = form::textBox(parent, name, left, top, width, 315, maxLength);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Read-only stops typing but not setText, which is how the pick handlers and the loads fill these
// boxes.
QLineEdit* shownBox(QWidget* parent, const char* name, int left, int top, int width)
{
    QLineEdit* box = form::textBox(parent, name, left, top, width, 315);
    box->setReadOnly(true);
    return box;
}

// A frame laid over another one's fields, enabled on its own.
QGroupBox* overlay(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    QGroupBox* f = form::frame(parent, name, QString(), left, top, width, height);
    f->setFlat(true);
    // Without border, margin and padding the fields seem to stand in the frame beneath, though
    // they belong to a separate group that can be enabled while that frame is disabled.
    f->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }"));
    return f;
}

void showAll(std::initializer_list<QWidget*> widgets, bool shown)
{
    for (QWidget* w : widgets)
        w->setVisible(shown);
}

}  // namespace

frmCombustivel::frmCombustivel(core::Context& context)
    : ItemEditor(context, core::ScreenId::frmCombustivel, core::ScreenId::frmCombustivelConsl)
{
    setWindowTitle(QStringLiteral("Combustível"));
    setHelpTopic(kFuelTopic);
    // The controls come first because the connect steps pass their pointers on. Nothing is loaded
    // here, since the operation is known only when prepare() is called.
    buildControls();
    connectStorage();
    connectFuel();
    connectSearch();
    connectUnits();
}

void frmCombustivel::prepare(ItemOperation operation)
{
    // The load needs the operation: it runs as the list hands it over.
    operation_ = operation;
    core::handled(ctx, [&] { Form_Load(); });
    form::fitCaptions(this);
}

void frmCombustivel::buildControls()
{
    buildWindow(7620);

    buildFuel();
    buildStorage();
    buildSearch();

    fraComandos = buildCommands(
        "fraComandos", QStringLiteral("Combustível"), 6600, [this] { cmdOk_Click(); },
        [this] { cmdCancelar_Click(); }, [this] { cmdfechar_Click(); });
    // Escape leaves without saving, whatever the buttons' state.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] {
        cmdCancelar->setEnabled(true);
        core::handled(ctx, [this] { cmdCancelar_Click(); });
    });

    // Tab passes over hidden and disabled controls, so this one order serves the four operations
    // although each shows a different set.
    tabOrder({txtPesquisa, lstdCombs, lstdcombs2, lstEstcgCombs, txtdCombs, txtpTeorEnxfr, txtqCombs, cboiPoscaEstcg,
              txtqCapcdNomnl, txtdUniddMedda, lstdUniddMedda, cmdOk, cmdCancelar, cmdfechar});
}

void frmCombustivel::buildFuel()
{
    fraCombs = form::frame(this, "fraCombs", QStringLiteral("Combustível"), 120, 780, 11475, 1020);
    form::captionStyle(fraCombs, QColor(0x00, 0x00, 0x80));
    form::label(fraCombs, "lblCodigo", QStringLiteral("Código"), 120, 260, 800, 255);
    form::label(fraCombs, "lblId", QStringLiteral("Id."), 1000, 260, 520, 255);
    form::label(fraCombs, "lblDescricao", QStringLiteral("Descrição"), 1620, 260, 3000, 255);
    form::label(fraCombs, "lblTeor", QStringLiteral("Teor S %"), 7300, 260, 850, 255);
    form::label(fraCombs, "lblQtde", QStringLiteral("Qtde. Média Ano"), 8250, 260, 1600, 255);
    form::label(fraCombs, "lblUnidade", QStringLiteral("Unidade"), 10000, 260, 1300, 255);
    txtnCombs = shownBox(fraCombs, "txtnCombs", 120, 540, 800);
    txtnCombs->setAlignment(Qt::AlignCenter);
    txtnCombsIdent = shownBox(fraCombs, "txtnCombsIdent", 1000, 540, 520);
    txtnCombsIdent->setAlignment(Qt::AlignCenter);
    txtdCombs = form::textBox(fraCombs, "txtdCombs", 1620, 540, 5560, 315, 255);
    txtcSiglaUnidd = shownBox(fraCombs, "txtcSiglaUnidd", 10000, 540, 1300);
    txtcSiglaUnidd->setAlignment(Qt::AlignCenter);
    txtcSiglaUnidd->setText(kDefaultSymbol);
    // The code box lies exactly under the symbol box and stays hidden. It is the one bound to the
    // draft, so a unit change that touched only the symbol would save the old unit.
    txtcUnidd = shownBox(fraCombs, "txtcUnidd", 10000, 540, 1300);
    txtcUnidd->setText(kDefaultUnit);
    txtcUnidd->hide();
    fraCombs->setEnabled(false);

    // The offsets put the overlay's boxes in the row of the frame beneath: 780 + 480 + 60 = 1320
    // is the same height as 780 + 540 for the description, and 120 + 7200 + 100 = 7420 matches the
    // sulphur label at 120 + 7300. Moving the frame or a label means moving these numbers too.
    fraCombs1 = overlay(this, "fraCombs1", 120 + 7200, 780 + 480, 2700, 450);
    txtpTeorEnxfr = numberBox(fraCombs1, "txtpTeorEnxfr", 100, 60, 800, 3);
    txtqCombs = numberBox(fraCombs1, "txtqCombs", 1000, 60, 1600, 11);
    fraCombs1->setEnabled(false);
    fraCombs1->raise();
}

void frmCombustivel::buildStorage()
{
    frmEstcg = form::frame(this, "frmEstcg", QStringLiteral("Formas de Estocagem"), 120, 1900, 11475, 1020);
    form::captionStyle(frmEstcg, QColor(0x00, 0x00, 0x80));
    form::label(frmEstcg, "lblCodigoEstcg", QStringLiteral("Código"), 120, 260, 800, 255);
    form::label(frmEstcg, "lblIdEstcg", QStringLiteral("Id."), 1000, 260, 520, 255);
    form::label(frmEstcg, "lblDescricaoEstcg", QStringLiteral("Descrição"), 1620, 260, 3000, 255);
    form::label(frmEstcg, "lblPosicao", QStringLiteral("Posição"), 5800, 260, 2300, 255);
    form::label(frmEstcg, "lblCapacidade", QStringLiteral("Capacidade"), 8250, 260, 1600, 255);
    form::label(frmEstcg, "lblUnidadeEstcg", QStringLiteral("Unidade"), 10000, 260, 1300, 255);
    txtcEstcg = shownBox(frmEstcg, "txtcEstcg", 120, 540, 800);
    txtcEstcg->setAlignment(Qt::AlignCenter);
    txtcEstcgIdent = shownBox(frmEstcg, "txtcEstcgIdent", 1000, 540, 520);
    txtcEstcgIdent->setAlignment(Qt::AlignCenter);
    txtdEstcg = shownBox(frmEstcg, "txtdEstcg", 1620, 540, 4060);
    txtcSiglaUnidd1 = shownBox(frmEstcg, "txtcSiglaUnidd1", 10000, 540, 1300);
    txtcSiglaUnidd1->setAlignment(Qt::AlignCenter);
    txtcSiglaUnidd1->setText(kDefaultSymbol);
    txtcUnidd1 = shownBox(frmEstcg, "txtcUnidd1", 10000, 540, 1300);
    txtcUnidd1->setText(kDefaultUnit);
    txtcUnidd1->hide();
    txtiposcaestcg = shownBox(frmEstcg, "txtiposcaestcg", 5800, 540, 300);
    txtiposcaestcg->hide();
    // The storage frame and its overlay start hidden, which suits the fuel operations; Form_Load
    // shows them for the two storage operations.
    frmEstcg->setEnabled(false);
    frmEstcg->hide();

    // Aligned in the same way as the fuel overlay: 1900 + 480 + 60 equals 1900 + 540 for the row,
    // and 120 + 5700 + 2550 equals 120 + 8250 for the capacity column.
    frmEstcg1 = overlay(this, "frmEstcg1", 120 + 5700, 1900 + 480, 4300, 450);
    cboiPoscaEstcg = form::make<QComboBox>(frmEstcg1, "cboiPoscaEstcg", 100, 60, 2300, 315);
    txtqCapcdNomnl = numberBox(frmEstcg1, "txtqCapcdNomnl", 2550, 60, 1600, 11);
    frmEstcg1->hide();
    frmEstcg1->raise();
}

void frmCombustivel::buildSearch()
{
    lblMsgCombs = form::label(this, "lblMsgCombs", kDesignHint, 120, 3020, 6500, 255);
    txtPesquisa = form::textBox(this, "txtPesquisa", 120, 3300, 6500, 315);
    // The three pick lists share one rectangle, so at most one of them should be visible at a
    // time; the code that shows one has to see that the others are hidden.
    lstdCombs = core::pickList(this, "lstdCombs", 120, 3660, 6500, 1700);
    lstdcombs2 = core::pickList(this, "lstdcombs2", 120, 3660, 6500, 1700);
    lstdcombs2->hide();
    lstEstcgCombs = core::pickList(this, "lstEstcgCombs", 120, 3660, 6500, 1700);
    lstEstcgCombs->hide();

    txtdUniddMedda = form::textBox(this, "txtdUniddMedda", 6800, 3300, 4700, 315);
    lstdUniddMedda = core::pickList(this, "lstdUniddMedda", 6800, 3660, 4700, 1400);
    lblMsgUniddMedda = form::label(this, "lblMsgUniddMedda", QStringLiteral("(Selecione com duplo clique)"), 6800,
                                   5100, 4700, 255);
    // The unit chooser stays out of sight at first. Checar_CombsEstcg brings it up when the
    // storage check points to the unit.
    showUnitChooser(false);

    const QString keyword = QStringLiteral("Por Palavra-Chave");
    const core::SearchFrame search = core::SearchFrame::build(this, 120, 5450, 1980, {"fraInstrucoes", "lblInstrucoes"},
                                                              keyword, core::searchNote(keyword, false));
    fraPesquisa = search.fraPesquisa;
    OptPesquisa = search.OptPesquisa;
    fraInstrucoes = search.inner;
    lblInstrucoes = search.note;
}

void frmCombustivel::connectStorage()
{
    buildStorageEditor(StorageEditor::Variant::Fuel, lstEstcgCombs, frmEstcg1);
}

void frmCombustivel::connectFuel()
{
    using fuel_rules::Draft;
    // The null test matters: toInt() turns a null into 0, and a fuel without a unit would then
    // show the code 0 instead of an empty box.
    const auto wholeNumber = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toInt()); };
    // One binding serves loading, comparing and saving: a column name to load and compare by, and
    // a draft member to save from. The unit symbol has no draft member, because it is only shown
    // and the save works with the unit code.
    binder_.text(txtnCombs, kCode, &Draft::code)
        .text(txtnCombsIdent, kIdent, &Draft::ident)
        .text(txtdCombs, kDescription, &Draft::description, trimmedShown)
        .number(txtpTeorEnxfr, kSulphur, &Draft::sulphur)
        .number(txtqCombs, kQuantity, &Draft::quantity)
        .text(txtcUnidd, kUnit, &Draft::unit, wholeNumber)
        .text(txtcSiglaUnidd, kUnitSymbol, trimmedShown);
    core::typing(txtpTeorEnxfr, core::Typing::Decimal);
    // The check on each change is held off while receiving_ is set, so a stored quantity is not
    // checked as if the user were typing it.
    core::decimalEntry(ctx, txtqCombs,
                       {.check = core::DecimalCheck::OnEveryChange, .checking = [this] { return !receiving_; }});
    // textChanged also fires for setText. Without the receiving_ test, loading a stored fuel would
    // run the change handler before the values to compare with have been taken.
    connect(txtdCombs, &QLineEdit::textChanged, this, [this] {
        if (!receiving_)
            core::handled(ctx, [this] { txtdCombs_Change(); });
    });
    fields().add(txtpTeorEnxfr, [this](QWidget*) { return txtpTeorEnxfr_LostFocus(); });
    // What the leave checks count as an alteration's change counts as it is typed.
    offerWhileTyped(txtpTeorEnxfr, [this] {
        return is(ItemOperation::AlterItem) &&
               fuel_rules::sulphurLeave(txtpTeorEnxfr->text()) == fuel_rules::Sulphur::Valid &&
               txtpTeorEnxfr->text() != binder_.taken(kSulphur).toString();
    });
    // The quantity is compared as a number, whereas the sulphur content is compared as text. An
    // empty quantity is no offer to save, nor is any quantity while the sulphur content stands
    // refused.
    offerWhileTyped(txtqCombs, [this] {
        return is(ItemOperation::AlterItem) && bTeorEnxfrValido && !txtqCombs->text().trimmed().isEmpty() &&
               fuel_rules::quantityValue(txtqCombs->text()) !=
                   fuel_rules::quantityValue(binder_.taken(kQuantity).toString());
    });
    // Once the quantity is accepted, the focus goes on to OK if there is something to save. A user
    // who left by clicking another control keeps the control that was clicked.
    fields().rule(txtqCombs, {{}, [this](QWidget*) { return txtqCombs_Validate(); }, [this] {
                                  if (cmdOk->isEnabled() && !fields().leavingByClick())
                                      cmdOk->setFocus();
                              }});
}

void frmCombustivel::connectSearch()
{
    core::DictionarySearchBox::Options search;
    search.kind = QStringLiteral("Combs");
    // The search writes to the description only when a fuel has been chosen, which a filled code
    // box shows; before that the box is left alone.
    search.after = [this](const core::DictionarySearchBox::Searched& s) {
        if (!txtnCombs->text().isEmpty())
            txtdCombs->setText(s.kept);
    };
    ItemEditor::connectSearch({lblMsgCombs, lstdCombs, lstdcombs2, lstEstcgCombs, search});
}

void frmCombustivel::connectUnits()
{
    core::typing(txtdUniddMedda, core::Typing::Text);
    // The search box and the list both end in chooseUnit, so a unit is taken over by the same
    // rules whichever way it was picked.
    connectUnitSearch(txtdUniddMedda, lstdUniddMedda, [this] { chooseUnit(); });
    chooseBy(lstdUniddMedda, ChoosingKeys::Any, [this] { chooseUnit(); });
}

bool frmCombustivel::is(ItemOperation operation) const
{
    return operation_ == operation;
}

bool frmCombustivel::fuelOperation() const
{
    return is(ItemOperation::IncludeItem) || is(ItemOperation::AlterItem);
}

// True while the dictionary list is up without the second list. isVisible() also depends on the
// parents, so the answer is false until the window itself is shown.
bool frmCombustivel::quickSearching() const
{
    return lstdCombs->isVisible() && !lstdcombs2->isVisible();
}

// The fuel is read from the code and identifier boxes at each call. They must hold the fuel before
// a storage check or save runs, even though the user cannot type in them here.
storage::Owner frmCombustivel::owner() const
{
    return storage::Owner::fuel(core::openDeclarationKey(ctx), ctx.gNUnidd,
                                fuel_rules::leadingNumber(txtnCombs->text()),
                                fuel_rules::leadingNumber(txtnCombsIdent->text()));
}

void frmCombustivel::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    storage_->setIncluding(is(ItemOperation::IncludeStorage));
    Carrega_Combs();
    const bool storage = is(ItemOperation::IncludeStorage) || is(ItemOperation::AlterStorage);
    // One search box serves fuels and storage forms, so the name it gets follows the operation,
    // while each list keeps a fixed one.
    form::nameSearch(txtPesquisa, storage ? QStringLiteral("Formas de Estocagem") : QStringLiteral("Combustível"));
    form::nameSearch(nullptr, QStringLiteral("Combustível"), {lstdCombs, lstdcombs2});
    form::nameSearch(nullptr, QStringLiteral("Formas de Estocagem"), {lstEstcgCombs});
    form::nameSearch(txtdUniddMedda, QStringLiteral("Unidade de Medida"), {lstdUniddMedda});

    // Adding a fuel has no branch because the state left by the build steps already suits it:
    // search and fuel list visible, storage hidden, fuel fields disabled until a fuel is picked.
    if (is(ItemOperation::IncludeStorage)) {
        setHelpTopic(kStorageTopic);
        fraPesquisa->hide();
        lstdCombs->hide();
        fraCombs->setEnabled(false);
        fraCombs1->setEnabled(false);
        frmEstcg->show();
        frmEstcg1->show();
        frmEstcg1->setEnabled(false);
        showAll({txtPesquisa, lblMsgCombs, lstEstcgCombs}, true);
    } else if (is(ItemOperation::AlterItem)) {
        fraPesquisa->hide();
        fraCombs1->setEnabled(true);
        showAll({txtPesquisa, lstdCombs, lblMsgCombs}, false);
    } else if (is(ItemOperation::AlterStorage)) {
        setHelpTopic(kStorageTopic);
        fraPesquisa->hide();
        showAll({txtPesquisa, lstdCombs, lblMsgCombs, lstEstcgCombs}, false);
        fraCombs->setEnabled(false);
        fraCombs1->setEnabled(false);
        frmEstcg->show();
        // The frame is disabled and its overlay enabled. This works because the overlay is a child
        // of the window and not of the frame; a disabled parent would disable it as well.
        frmEstcg->setEnabled(false);
        frmEstcg1->show();
        frmEstcg1->setEnabled(true);
    }
}

void frmCombustivel::Carrega_Combs()
{
    platform::WaitCursor wait;
    // Units and positions are needed by each operation. The fuel and storage form lists are filled
    // only for additions, since an alteration keeps the fuel or form it was opened with.
    fillList(lstdUniddMedda, fuels::units(ctx.db()));
    storage_->fillPositions();
    if (is(ItemOperation::AlterItem) || is(ItemOperation::AlterStorage))
        return;
    fillFuelList();
    storage_->fillForms();
}

void frmCombustivel::fillFuelList()
{
    fillList(lstdCombs, fuels::offered(ctx.db()));
}

void frmCombustivel::receiveFuel(const fuels::Fuel& f)
{
    // The flag must be up before the first column is loaded and down again after the last, so that
    // only what the user types later reaches the change handlers.
    receiving_ = true;
    binder_.loadColumns(fuels::byColumn(f));
    receiving_ = false;
}

void frmCombustivel::receiveStorage(const storage::Stored& s)
{
    receiving_ = true;
    // Kept apart from the combo box because two later steps need the stored letter: Form_Activate
    // opens the position only if there was one, and Checar_CombsEstcg tells a new letter from the
    // old one by it.
    storedPosition_ = s.position;
    storage_->show(s);
    frmEstcg1->setEnabled(true);
    receiving_ = false;
}

void frmCombustivel::Form_Activate()
{
    if (is(ItemOperation::AlterItem)) {
        // The fuel must have been received before this point: what the fields hold now becomes the
        // reference for later comparisons.
        binder_.take();
        fraCombs1->setEnabled(true);
        // Only an own fuel's name can be changed.
        if (fuel_rules::leadingNumber(txtnCombs->text()) > fuels::kOwnCodes) {
            // The description box sits inside this frame, and enabling the box alone has no effect
            // while its parent is disabled, so both are enabled before the focus is set.
            fraCombs->setEnabled(true);
            txtdCombs->setEnabled(true);
            txtdCombs->setFocus();
        } else {
            txtdCombs->setEnabled(false);
            txtpTeorEnxfr->setFocus();
        }
    } else if (is(ItemOperation::IncludeItem) || is(ItemOperation::IncludeStorage)) {
        txtPesquisa->setFocus();
    } else if (is(ItemOperation::AlterStorage)) {
        storage_->takeSnapshot();
        frmEstcg1->setEnabled(true);
        // A record stored without a position cannot be given one here. The disabled combo box also
        // tells Checar_CombsEstcg not to ask for a position, and the focus goes to the capacity
        // because a disabled control cannot take it.
        if (storedPosition_.isEmpty()) {
            cboiPoscaEstcg->setEnabled(false);
            txtqCapcdNomnl->setFocus();
        } else {
            cboiPoscaEstcg->setEnabled(true);
            cboiPoscaEstcg->setFocus();
        }
    }
}

void frmCombustivel::showUnitChooser(bool shown)
{
    showAll({txtdUniddMedda, lblMsgUniddMedda, lstdUniddMedda}, shown);
}

// Takes the picked dictionary fuel into the fields and asks nextIdent for its identifier. It does
// not look for the fuel in the declaration first, unlike lstdcombs2_DblClick, which refuses one
// already there.
void frmCombustivel::lstdCombs_DblClick()
{
    QListWidgetItem* item = lstdCombs->currentItem();
    if (!item)
        return;
    platform::WaitCursor wait;
    const qint32 code = item->data(core::kItemData).toInt();
    txtnCombsIdent->setText(QString::number(fuels::nextIdent(ctx.db(), core::openDeclarationKey(ctx), code)));
    txtnCombs->setText(QString::number(code));
    // receiving_ is not set here, so this setText runs txtdCombs_Change. On an addition that marks
    // the form as changed, and the pick itself is enough to count as something to save.
    txtdCombs->setText(item->text());
    fraCombs1->setEnabled(true);
    fraPesquisa->hide();
    txtpTeorEnxfr->setFocus();
}

void frmCombustivel::lstdcombs2_DblClick()
{
    QListWidgetItem* item = lstdcombs2->currentItem();
    if (lstdcombs2->count() == 0 || !item)
        return;
    platform::WaitCursor wait;
    const qint32 code = item->data(core::kItemData).toInt();
    if (fuels::inDeclaration(ctx.db(), core::openDeclarationKey(ctx), code)) {
        alreadyIncluded(lstdcombs2, QStringLiteral("Combustível já Cadastrado"));
    } else {
        txtnCombs->setText(QString::number(code));
        // The branch is reached only when the declaration does not hold this code yet, so the
        // identifier starts at 1 without asking nextIdent.
        txtnCombsIdent->setText(QStringLiteral("1"));
        txtdCombs->setText(item->text());
        fraPesquisa->hide();
        fraCombs1->setEnabled(true);
        txtqCombs->setFocus();
    }
    if (is(ItemOperation::IncludeItem)) {
        fraCombs1->setEnabled(true);
        setChanged(true);
    }
}

void frmCombustivel::chooseUnit()
{
    QListWidgetItem* item = lstdUniddMedda->currentItem();
    if (!item)
        return;
    platform::WaitCursor wait;
    const qint32 code = item->data(core::kItemData).toInt();
    const std::optional<QString> symbol = fuels::unitSymbol(ctx.db(), code);
    // A unit with a missing or empty symbol is passed over: code and symbol both stay as they
    // were, so the saved code never parts from the symbol shown.
    if (symbol && !symbol->isEmpty()) {
        const bool fuel = fuelOperation();
        (fuel ? txtcUnidd : txtcUnidd1)->setText(QString::number(code));
        (fuel ? txtcSiglaUnidd : txtcSiglaUnidd1)->setText(*symbol);
        // The reference value comes from the binder for a fuel and from the storage editor for a
        // storage form. Picking the unit already stored, such as 2103 over 2103, marks no change.
        const QVariant before = fuel ? binder_.taken(kUnit) : storage_->taken(StorageEditor::kUnit);
        const bool altering = is(ItemOperation::AlterItem) || is(ItemOperation::AlterStorage);
        if (altering && code != fuel_rules::leadingNumber(before.toString()))
            setChanged(true);
    }
    if (cmdOk->isEnabled())
        cmdOk->setFocus();
}

void frmCombustivel::txtdCombs_Change()
{
    if (is(ItemOperation::IncludeItem)) {
        // On an addition any text that is not blank counts as a change; emptying the box again
        // leaves the mark as it is.
        if (!txtdCombs->text().trimmed().isEmpty())
            setChanged(true);
        return;
    }
    if (!is(ItemOperation::AlterItem))
        return;
    // The bound is exclusive: a code equal to kOwnCodes counts as a dictionary fuel, whose
    // description is not open to change. Form_Activate and Alterar_Combs draw the line at the same
    // place and must move with this one.
    const bool own = fuel_rules::leadingNumber(txtnCombs->text()) > fuels::kOwnCodes;
    setChanged(own && txtnCombs->text() == binder_.taken(kCode).toString() &&
               txtdCombs->text().trimmed() != binder_.taken(kDescription).toString());
}

bool frmCombustivel::txtpTeorEnxfr_LostFocus()
{
    const fuel_rules::Sulphur s = fuel_rules::sulphurLeave(txtpTeorEnxfr->text());
    // The flag goes down for a content that is too high and up again when a valid one is left.
    // txtqCombs_Validate and the quantity's offer to save work only while it is up.
    if (s == fuel_rules::Sulphur::TooHigh)
        bTeorEnxfrValido = false;
    if (s != fuel_rules::Sulphur::Valid)
        return refuse(fuel_rules::sulphurFailure(s));
    if (is(ItemOperation::AlterItem) && txtpTeorEnxfr->text() != binder_.taken(kSulphur).toString())
        setChanged(true);
    bTeorEnxfrValido = true;
    return true;
}

bool frmCombustivel::txtqCombs_Validate()
{
    // An empty quantity may be left, so the user can move about the form before filling it in.
    if (txtqCombs->text().trimmed().isEmpty())
        return true;
    if (bTeorEnxfrValido) {
        const double before = fuel_rules::quantityValue(binder_.taken(kQuantity).toString());
        if (is(ItemOperation::AlterItem) && fuel_rules::quantityValue(txtqCombs->text()) != before)
            setChanged(true);
        if (!passes(fuel_rules::quantityLeave(txtqCombs->text())))
            return false;
    }
    return true;
}

fuel_rules::Draft frmCombustivel::draft() const
{
    return binder_.draft();
}

void frmCombustivel::cmdOk_Click()
{
    // Runs first because the checks and the save below read the fields it goes over.
    core::Retirar_Caracter(this);
    // Set to Yes before each save, so a No found further down belongs to this save and is not left
    // from an earlier one that would close the form.
    ctx.gResposta = Answer::Yes;
    if (is(ItemOperation::IncludeItem)) {
        const fuel_rules::Draft d = draft();
        // The check of the fields alone comes before the duplicate check, which needs the
        // database; a fuel refused here costs no query.
        if (!passes(fuel_rules::fuelCheck(d)))
            return;
        platform::WaitCursor wait;
        if (!passes(fuel_rules::duplicates(ctx.db(), core::openDeclarationKey(ctx), d)))
            return;
        // A save that failed leaves the fuel as typed, to be saved again.
        if (!Incluir_Combs())
            return;
        // This has to come before the close below, because cmdfechar_Click goes back to the list
        // only while OK is disabled.
        setChanged(false);
        fraCombs1->setEnabled(false);
        showUnitChooser(false);
        if (ctx.gResposta == Answer::No) {
            cmdfechar_Click();
            return;
        }
        // Any answer but No keeps the form open for another fuel, so the search returns and the
        // list is read again from the store.
        fraPesquisa->show();
        fillFuelList();
    } else if (is(ItemOperation::IncludeStorage)) {
        Checar_CombsEstcg();
        if (ctx.gResposta == Answer::No)
            cmdfechar_Click();
    } else if (is(ItemOperation::AlterItem)) {
        Checar_Combs();
    } else if (is(ItemOperation::AlterStorage)) {
        Checar_CombsEstcg();
    }
}

bool frmCombustivel::Incluir_Combs()
{
    // The values are copied out before the save, as the boxes are cleared after it; included_ is
    // therefore filled from v and not from the fields.
    const fuels::Values v = fuel_rules::values(draft());
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const qint32 unit = ctx.gNUnidd;
    if (!core::Salvar(ctx, [&] { fuels::insert(ctx.db(), key, unit, v); }, core::Success::Incluido))
        return false;
    included_ = {QString::number(v.code), QString::number(v.ident)};
    core::Limpar_Textos(this);
    // The header is not the fuel's: it stays.
    header.fill(ctx);
    // Clearing the texts has emptied the unit boxes too. The default pair is put back for the next
    // fuel, and is not needed when the answer was No and the form is about to close.
    if (ctx.gResposta == Answer::Yes) {
        txtcSiglaUnidd->setText(kDefaultSymbol);
        txtcSiglaUnidd1->setText(kDefaultSymbol);
        txtcUnidd->setText(kDefaultUnit);
        txtcUnidd1->setText(kDefaultUnit);
    }
    fraCombs->setEnabled(false);
    showUnitChooser(false);
    OptPesquisa[0]->setChecked(true);
    showAll({txtPesquisa, lstdCombs, lblMsgCombs}, true);
    if (lstdCombs->count() > 0)
        lstdCombs->setCurrentRow(0);
    txtPesquisa->setFocus();
    ctx.gNovoCodigo = 0;
    return true;
}

void frmCombustivel::Checar_Combs()
{
    if (!passes(fuel_rules::fuelCheck(draft())))
        return;
    // A failed update keeps what was typed, to be put right.
    if (!Alterar_Combs() && !ctx.gRetomar)
        return;
    // Reached after a saved update, or after a failed one when gRetomar is set; in the second case
    // the form is left although nothing was stored.
    backToList();
}

bool frmCombustivel::Alterar_Combs()
{
    const fuel_rules::Draft d = draft();
    const fuels::Values v = fuel_rules::values(d);
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const qint32 unit = ctx.gNUnidd;
    // An own fuel passes its description on, and a dictionary fuel passes nullopt, so the update
    // gets no name to write for it.
    const std::optional<QString> name =
        v.code > fuels::kOwnCodes ? std::optional<QString>(d.description) : std::nullopt;
    const bool saved = core::Salvar(
        ctx, [&] { fuels::update(ctx.db(), key, unit, v.code, v.ident, v.quantity, v.sulphur, name); },
        core::Success::Alterado);
    if (saved)
        commands_.nothingToSave();
    return saved;
}

void frmCombustivel::Checar_CombsEstcg()
{
    const bool including = is(ItemOperation::IncludeStorage);
    const StorageEditor::Draft d = storage_->draft();
    const qint32 form = fuel_rules::leadingNumber(d.form);
    // The store tells whether the form is a tank. A code it does not know counts as no tank, and
    // then neither a position nor its uniqueness is asked for.
    const std::optional<storage::Form> chosen = storage::form(ctx.db(), form);
    const bool tank = chosen && chosen->tank;
    // A stored tank without a position keeps none unless one can be chosen.
    const bool needsPosition = tank && (including || cboiPoscaEstcg->isEnabled());
    // A tank being added must have a position. One being altered that was stored without a
    // position has its combo box disabled, so needsPosition is false and its capacity can still be
    // saved.
    const core::CheckResult failure =
        fuel_rules::storageCheck(d.capacity, needsPosition, cboiPoscaEstcg->currentText(), d.unitSymbol);
    if (failure) {
        // The chooser is shown before the refusal because the refusal names its search box, and a
        // hidden control cannot receive the focus.
        if (failure->control == QLatin1String("txtdUniddMedda"))
            showUnitChooser(true);
        refuse(*failure);
        return;
    }
    // A tank's position is unique for its fuel and form, however the save is reached.
    const QString letter = storage_->positionLetter();
    // On an alteration only a different letter is looked up, since the record itself already holds
    // the stored one: A kept as A passes without a query, while A changed to B is looked up and
    // refused if taken.
    const bool newLetter = including || (storage_->chosenPosition() && letter != storedPosition_);
    if (tank && newLetter && !letter.isEmpty() && storage::positionUsed(ctx.db(), owner(), form, letter)) {
        refuse({QStringLiteral("cboiPoscaEstcg"), QStringLiteral("Posição já Cadastrada")});
        return;
    }
    // An addition stays on the form whether or not it was saved, ready for the next storage form;
    // an alteration goes back to the list.
    if (including) {
        if (Incluir_CombsEstcg())
            setChanged(false);
        return;
    }
    if (!Alterar_CombsEstcg() && !ctx.gRetomar)
        return;
    backToList();
}

bool frmCombustivel::Incluir_CombsEstcg()
{
    const storage::Values v = storage_->values(fuel_rules::leadingNumber(storage_->draft().unit));
    const storage::Owner o = owner();
    platform::WaitCursor wait;
    if (!core::Salvar(ctx, [&] { storage::insert(ctx.db(), o, v); }, core::Success::Incluido))
        return false;
    included_ = {QString::number(v.form), QString::number(v.ident)};
    // Only the storage fields are cleared. The fuel's code and identifier stay, because owner()
    // reads them again for the next storage form.
    storage_->clear();
    showUnitChooser(false);
    showAll({txtPesquisa, lblMsgCombs, lstEstcgCombs}, true);
    txtPesquisa->clear();
    txtPesquisa->setFocus();
    return true;
}

// Form and identifier pick the record of this fuel; capacity, unit and position are its new
// values. They are read from the fields before the save starts, so the write works on fixed
// copies.
bool frmCombustivel::Alterar_CombsEstcg()
{
    const storage::Owner o = owner();
    const StorageEditor::Draft d = storage_->draft();
    const qint32 form = fuel_rules::leadingNumber(d.form);
    const qint32 ident = fuel_rules::leadingNumber(d.ident);
    const double capacity = storage_rules::typedValue(d.capacity);
    const QVariant unit = fuel_rules::leadingNumber(d.unit);
    const std::optional<QString> position = storage_->chosenPosition();
    return core::Salvar(
        ctx, [&] { storage::update(ctx.db(), o, form, ident, capacity, unit, position); }, core::Success::Alterado);
}

void frmCombustivel::cmdCancelar_Click()
{
    backToList();
}

// Close works only while OK is disabled, when nothing waits to be saved. With a change pending it
// does nothing, and the user has to save or cancel first.
void frmCombustivel::cmdfechar_Click()
{
    if (!cmdOk->isEnabled())
        backToList();
}

}  // namespace materials
