/*
 * Runs the screen that adds a waste from the dictionary or alters one the unit has. The
 * constructor builds the controls, wires their rules and fills the lists; prepare then stores the
 * operation and loads the row of an alteration, and Form_Activate shows the search or goes to the
 * fields. Filling the code and the identifier, by a pick or by loading, sets off the class rule
 * and the destination check through their change signals. OK saves the draft and goes on to the
 * complement screen, or to the list when the complement cannot be prepared.
 */
#include "sections/waste/frmResdu.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/field_names.h"
#include "platform/form.h"
#include "platform/number_text.h"
#include "sections/waste/waste_rules.h"
#include "sections/waste/screen_parts.h"
#include "sections/waste/waste_store.h"
#include "core/tables/dictionaries.h"
#include "core/tables/waste.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace core::tables;

namespace waste {

namespace form = platform::form;
namespace rules = waste_rules;
using platform::Icon;

namespace {

constexpr core::ScreenId kComplement = core::ScreenId::frmResduCompl;
const QString kHintQuick = QStringLiteral("( Digite as letras iniciais ou selecione com duplo clique )");
// These three names both bind the boxes and ask the binder whether a value differs, so the two
// uses cannot drift apart.
const core::ColumnName kState = RESDU::CESTDOFISCO;
const core::ColumnName kClass = RESDU::ICLASSRESDU;
const core::ColumnName kQuantity = RESDU::QRESDU;

// The stored quantity with the regional decimal separator; its change is
// told by the text, as typed.
QString quantityShown(const QVariant& v)
{
    // A Null stays an empty box; converted directly, it would read as 0 and look like a stored
    // quantity.
    return v.isNull() ? QString() : platform::regionalText(platform::doubleText(v.toDouble()));
}

}  // namespace

// The rules are connected before Form_Load, so the state list's changes already reach the hidden
// code box while it is being filled.
frmResdu::frmResdu(core::Context& context) : WasteEditScreen(context, core::ScreenId::frmResdu)
{
    setWindowTitle(QStringLiteral("Resíduo"));
    buildControls();
    connectRules();
    core::handled(ctx, [&] { Form_Load(); });
}

void frmResdu::buildControls()
{
    form::size(this, 11715, 7860);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    const QString keyword = QStringLiteral("Por Palavra Chave");
    search = core::SearchFrame::build(this, 120, 5340, 2400, {"Frame2", "Label3"}, keyword,
                                      QStringLiteral("Não encontrada a descrição desejada (Pesquisa Rápida) :\n"
                                                     "1. Clique na opção Por Palavra Chave;\n"
                                                     "2. Digite uma palavra contida na descrição desejada e aperte "
                                                     "a tecla ENTER;\n"
                                                     "3. O programa localizará descrições que contenham a palavra "
                                                     "digitada;\n"
                                                     "4. Selecione a descrição que melhor se aproxime da descrição "
                                                     "desejada."));
    // Form_Activate shows the search options again for an inclusion; an alteration leaves them
    // hidden.
    search.fraPesquisa->hide();

    // The search runs the whole width above the waste; its choice and steps
    // sit below, beside the buttons, so neither covers the other.
    lblMsgResdu = form::label(this, "lblMsgResdu", kHintQuick, 120, 735, 11475, 255);
    txtRes = form::textBox(this, "txtRes", 120, 1020, 11475, 315);
    lstRes = core::pickList(this, "lstRes", 120, 1380, 11475, 1500, false);
    Text1 = form::make<QPlainTextEdit>(this, "Text1", 120, 2940, 11475, 600);
    Text1->setReadOnly(true);
    form::nameSearch(txtRes, QStringLiteral("Resíduos"), {lstRes});
    // The whole of the entry chosen, as the list cannot show it.
    Text1->setAccessibleName(QStringLiteral("Resíduo escolhido"));

    pnlResdu = form::frame(this, "pnlResdu", QStringLiteral("Resíduo"), 120, 3720, 11475, 1500);
    pnlResdu->setEnabled(false);
    form::label(pnlResdu, "", QStringLiteral("Código"), 120, 240, 780, 255);
    txtcresdu = form::textBox(pnlResdu, "txtcresdu", 120, 525, 780, 315, 4);
    txtcresdu->setReadOnly(true);
    form::label(pnlResdu, "", QStringLiteral("Id."), 960, 240, 540, 255);
    txtnresduident = form::textBox(pnlResdu, "txtnresduident", 960, 525, 540, 315, 3);
    txtnresduident->setReadOnly(true);
    form::label(pnlResdu, "", QStringLiteral("Descrição"), 1560, 240, 9780, 255);
    txtdresdu = form::textBox(pnlResdu, "txtdresdu", 1560, 525, 9780, 315, 130);
    txtdresdu->setReadOnly(true);
    form::label(pnlResdu, "", QStringLiteral("Estado Físico"), 120, 900, 3000, 255);
    cbocestdofisco = form::make<QComboBox>(pnlResdu, "cbocestdofisco", 120, 1140, 3000, 315);
    // Holds the code of the state while the combo shows its name. The binder reads and writes this
    // box, and two handlers in connectRules keep it and the combo in step.
    txtcestdofisco = form::textBox(pnlResdu, "txtcestdofisco", 3180, 1140, 400, 315, 2);
    txtcestdofisco->hide();
    pnlCla = form::make<QFrame>(pnlResdu, "pnlCla", 3300, 900, 900, 555);
    form::label(pnlCla, "", QStringLiteral("Classe"), 0, 0, 900, 255);
    txticlassresdu = form::textBox(pnlCla, "txticlassresdu", 0, 240, 600, 315, 1);
    // Stays locked until a code is set and classRule decides whether the class may be typed.
    pnlCla->setEnabled(false);
    form::label(pnlResdu, "", QStringLiteral("Qtde. Gerada (t/ano)"), 4380, 900, 2400, 255);
    txtqresdu = form::textBox(pnlResdu, "txtqresdu", 4380, 1140, 1800, 315, 11);

    Frame1 = buildCommands(*this, "Frame1", 8190, 6960, {&cmdOk, &cmdCancelar, &cmdfechar},
                           {[this] { cmdOk_Click(); }, [this] { toList(); }, [this] { cmdfechar_Click(); }});
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    form::fitCaptions(this);

    tabOrder({search.OptPesquisa[0], search.OptPesquisa[1], txtRes, lstRes, Text1, cbocestdofisco, txticlassresdu,
              txtqresdu, cmdOk, cmdCancelar, cmdfechar});
}

void frmResdu::connectRules()
{
    // Clicked again, an option starts its search over.
    core::DictionarySearchBox::Options options;
    options.switchOn = core::DictionarySearchBox::SwitchOn::Clicked;
    options.focus = core::DictionarySearchBox::Focus::Always;
    options.quickHint = kHintQuick;
    options.foundHint.clear();
    options.refill = [this] { fillOffered(); };
    // The box and list passed in are ignored, as findByKeyword works on the same two through its
    // members.
    options.search = [this](QLineEdit*, QListWidget*) { findByKeyword(); };
    dictionary_.connect(*this, {search.OptPesquisa, txtRes, lblMsgResdu, lstRes, lstRes}, options);

    core::typing(txtRes, core::Typing::Text);
    // Blank text is skipped, so clearing the box, as pick does, asks for no match in the list.
    connect(txtRes, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty())
            core::Localizar_Lista(txtRes, lstRes);
    });
    // Down moves into the list. Enter depends on the option chosen: with the first it picks the
    // list's current row, with the second it searches for the keyword. An empty box does neither.
    platform::onKeyDown(txtRes, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Down) {
            lstRes->setFocus();
            return true;
        }
        if (!platform::isEnter(e))
            return false;
        core::handled(ctx, [&] {
            if (txtRes->text().isEmpty())
                return;
            if (search.OptPesquisa[0]->isChecked())
                pick();
            else
                dictionary_.searchKeyword();
        });
        return true;
    });
    // A keyword still in the box is searched for on leaving it as well as on Enter.
    fields().onLeave(txtRes, [this] {
        if (search.OptPesquisa[1]->isChecked() && !txtRes->text().isEmpty())
            dictionary_.searchKeyword();
    });
    platform::onKeyDown(lstRes, [this](QKeyEvent* e) {
        if (!platform::isEnter(e))
            return false;
        core::handled(ctx, [&] { pick(); });
        return true;
    });
    connect(lstRes, &QListWidget::itemDoubleClicked, this, [this] { core::handled(ctx, [&] { pick(); }); });
    connect(lstRes, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Text1->setPlainText(item->text()); });
    platform::onKeyDown(Text1, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Down)
            return false;
        lstRes->setFocus();
        return true;
    });

    // Runs both when a dictionary entry is picked and when a stored waste is loaded.
    connect(txtcresdu, &QLineEdit::textChanged, this, [this] { classRule(); });
    // No selection gives an empty code, so the draft does not keep the state chosen before.
    connect(cbocestdofisco, &QComboBox::currentIndexChanged, this, [this](int index) {
        txtcestdofisco->setText(index < 0 ? QString() : cbocestdofisco->itemData(index).toString());
    });
    // The way back from code to combo, needed when the binder loads a stored state. Codes are
    // compared without padding, and one the list lacks leaves the combo as it is. The two handlers
    // do not call each other endlessly, because setting a combo to the index it already has sends
    // no signal.
    connect(txtcestdofisco, &QLineEdit::textChanged, this, [this](const QString& code) {
        for (int i = 0; i < cbocestdofisco->count(); ++i)
            if (cbocestdofisco->itemData(i).toString().trimmed() == code.trimmed()) {
                cbocestdofisco->setCurrentIndex(i);
                return;
            }
    });
    // The state is told by the code its list gives the hidden box.
    fields().onLeave(cbocestdofisco, [this] {
        if (altering() && binder_.changed(kState))
            changed();
    });

    // The class is tested by classRange. On leaving, an alteration counts as changed when the
    // class is filled and differs from the loaded one; an emptied class does not count.
    fields().rule(txticlassresdu, {{},
                                   [this](QWidget*) { return passes(rules::classRange(txticlassresdu->text())); },
                                   [this] {
                                       if (altering() && !txticlassresdu->text().isEmpty() &&
                                           binder_.changed(kClass))
                                           changed();
                                   }});

    quantityEntry(ctx, txtqresdu);
    // An empty quantity passes here. The separators are tested before quantityLimit gets the text,
    // and a result above 1 refuses it and puts the focus back in the box.
    fields().rule(txtqresdu, {{},
                              [this](QWidget*) {
                                  const QString text = txtqresdu->text();
                                  if (text.isEmpty())
                                      return true;
                                  if (core::Verificar_Separador(ctx, text) > 1) {
                                      txtqresdu->setFocus();
                                      return false;
                                  }
                                  return passes(rules::quantityLimit(text));
                              },
                              [this] {
                                  // The focus jumps to OK just for a filled quantity that differs
                                  // in an alteration; otherwise it goes where the user sent it.
                                  if (altering() && !txtqresdu->text().isEmpty() &&
                                      binder_.changed(kQuantity)) {
                                      changed();
                                      cmdOk->setFocus();
                                  }
                              }});

    // destinationCheck reads the code as well, so the code must be in its box before the
    // identifier changes. Both pick and the binder's order see to that.
    connect(txtnresduident, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            core::handled(ctx, [&] { destinationCheck(); });
    });

    // The waste's fields, in the order they are loaded: the code sets the
    // class rule and the id. checks the waste's destinations.
    using rules::Draft;
    binder_.text(txtcresdu, RESDU::CRESDU, &Draft::cresdu)
        .text(txtnresduident, RESDU::NRESDUIDENT, &Draft::nresduident);
    binder_.FieldBinder::text(txtdresdu, DICNRRESDU::DRESDU);  // shown, no part of the draft
    // The class has to be loaded after the code. The code's change makes classRule write 1 or
    // clear the box, which would wipe out a class loaded earlier.
    binder_.text(txtcestdofisco, kState, &Draft::cestdofisco)
        .typed(txticlassresdu, kClass, core::Typing::Code, &Draft::iclassresdu)
        .text(txtqresdu, kQuantity, &Draft::qresdu, quantityShown);
    // An alteration is changed as soon as its state is chosen, or its class
    // or quantity typed, differently; their checks still wait for the leaving.
    binder_.compareOnly({kClass, kQuantity}, {cbocestdofisco});
    // Emptying the class or the quantity does not count as a change. With a loaded class of 2,
    // typing 1 marks the alteration at once, while deleting the 2 does not.
    binder_.snapshot().followEdits([this] {
        if (altering() && (binder_.changed(kState) || (!txticlassresdu->text().isEmpty() && binder_.changed(kClass)) ||
                           (!txtqresdu->text().isEmpty() && binder_.changed(kQuantity))))
            changed();
    });
}

// This and altering are both false until prepare stores the operation, so the signals sent while
// the constructor fills the lists mark nothing as changed.
bool frmResdu::including() const
{
    return operation_ == WasteOperation::IncludeWaste;
}

bool frmResdu::altering() const
{
    return operation_ == WasteOperation::AlterWaste;
}

// Called from the constructor, before prepare, so nothing here may depend on the operation or the
// unit.
void frmResdu::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    pnlResdu->setEnabled(true);
    fillOffered();
    cbocestdofisco->clear();
    for (const waste_store::Entry& e : waste_store::states(ctx.db()))
        cbocestdofisco->addItem(e.name, e.code);
    // Qt selects the first item added to an empty combo. Without this reset a new waste would
    // start with the first state already chosen.
    cbocestdofisco->setCurrentIndex(-1);
    txtcestdofisco->clear();
}

// Also serves as the refill of the search options, bringing the whole offer back after a keyword
// search has narrowed it.
void frmResdu::fillOffered()
{
    lstRes->clear();
    for (const waste_store::Entry& e : waste_store::offered(ctx.db()))
        core::AddItem(lstRes, e.name, e.code);
    // With a current row set, Enter can pick before the user has moved in the list.
    if (lstRes->count() > 0)
        lstRes->setCurrentRow(0);
}

// The unit's waste as the list shows it; false when it is gone.
bool frmResdu::prepare(const WasteTask& task)
{
    operation_ = task.operation.value();
    included_ = task.included;
    // The unit is copied here, and the read, the destination check and the saves use this copy. It
    // must be set before the row is loaded, because loading already sets off the check.
    unit_ = ctx.gNUnidd;
    // A new waste has no row yet; its code comes from pick.
    if (!altering())
        return true;
    if (!task.waste)
        return false;
    std::optional<platform::Row> row;
    core::handled(ctx, [&] { row = waste_store::read(ctx.db(), core::openDeclarationKey(ctx), unit_, *task.waste); });
    if (!row)
        return false;
    Text1->hide();
    // Writing the boxes sends their signals, so classRule and destinationCheck run during this
    // call and the check may show its messages before the screen appears.
    binder_.load(*row);
    return true;
}

void frmResdu::Form_Activate()
{
    if (including()) {
        pnlResdu->setEnabled(true);
        search.fraPesquisa->show();
        txtRes->setFocus();
    } else if (altering()) {
        // The loaded values become the state that later edits are compared with, so this has to
        // follow the load in prepare.
        binder_.take();
        txtRes->hide();
        lstRes->hide();
        lblMsgResdu->hide();
        // Loading passed through the edit handlers, so the buttons are put back to unchanged once
        // the values are recorded.
        commands_.changed(false);
        cbocestdofisco->setFocus();
    }
}

// The keyword stays a value of the statement; * and ? keep their meaning.
void frmResdu::findByKeyword()
{
    const QList<waste_store::Entry> found = waste_store::search(ctx.db(), txtRes->text());
    // When nothing is found the list keeps its former entries and the keyword alone is emptied, so
    // the user can still choose or try another word.
    if (found.isEmpty()) {
        inform(QStringLiteral("Resíduo Inexistente Para Esta Procura"), Icon::Critical);
        txtRes->clear();
    } else {
        lstRes->clear();
        for (const waste_store::Entry& e : found)
            core::AddItem(lstRes, e.name, e.code);
    }
    if (lstRes->count() > 0)
        lstRes->setCurrentRow(0);
}

// Takes the current entry as the new waste; without one it does nothing. The code is set before
// the identifier, because the identifier's change runs destinationCheck on both. nextIdent
// supplies the identifier for this code within the open declaration.
void frmResdu::pick()
{
    QListWidgetItem* item = lstRes->currentItem();
    if (!item)
        return;
    const QString code = item->data(core::kItemData).toString();
    txtcresdu->setText(code);
    txtdresdu->setText(item->text());
    txtRes->clear();
    txtnresduident->setText(
        QString::number(waste_store::nextIdent(ctx.db(), core::openDeclarationKey(ctx), code)));
    // Choosing the entry is itself the change for a new waste, whose later edits are not compared
    // with anything.
    changed();
    search.fraPesquisa->hide();
    cbocestdofisco->setFocus();
}

// A code with a fixed class gets class 1 and a locked panel. For other codes the box is emptied as
// well as opened, so a class left from the previous code is not carried over.
void frmResdu::classRule()
{
    if (rules::classFixed(txtcresdu->text())) {
        txticlassresdu->setText(QStringLiteral("1"));
        pnlCla->setEnabled(false);
    } else {
        txticlassresdu->clear();
        pnlCla->setEnabled(true);
    }
}

// Reports the disposals of this waste that waste_store finds unknown, with one message for each:
// two unknown ones give two messages. It informs without stopping the editing or the saving.
void frmResdu::destinationCheck()
{
    const WasteKey key{txtcresdu->text(), txtnresduident->text().toInt()};
    const QStringList unknown =
        waste_store::unknownDisposals(ctx.db(), core::openDeclarationKey(ctx), unit_, key);
    for (qsizetype i = 0; i < unknown.size(); ++i)
        inform(QStringLiteral("Resíduo Destino não Cadastrado no Dicionário"), Icon::Critical);
}

void frmResdu::changed()
{
    commands_.changed(true);
}

// Validates the draft, then inserts or updates the waste and goes on to its complement. A refused
// draft or a failed save returns early, with the screen still open.
void frmResdu::cmdOk_Click()
{
    // Works on the boxes, so it must run before the draft is read from them.
    core::Retirar_Caracter(this);
    const rules::Draft d = binder_.draft();
    if (!passes(rules::save(d)))
        return;
    const WasteKey key{d.cresdu, d.nresduident.toInt()};
    waste_store::Values values;
    // A text that passes the save rules but yields no number is stored as 0.
    values.qresdu = platform::parseRegional(d.qresdu).value_or(0);
    values.iclassresdu = d.iclassresdu.toInt();
    values.cestdofisco = d.cestdofisco;
    const core::DeclarationKey declaration = core::openDeclarationKey(ctx);
    if (including()) {
        if (!core::Salvar(ctx, [&] { waste_store::include(ctx.db(), declaration, unit_, key, values); }))
            return;  // the user's entries stay
        // Recorded after the save has succeeded, so the list is not asked to select a row that was
        // not stored.
        included_ = {list_rules::Resduos, d.cresdu};
        inform(QStringLiteral("Incluído com Sucesso"));
    } else if (altering()) {
        if (!core::Salvar(ctx, [&] { waste_store::alter(ctx.db(), declaration, unit_, key, values); }))
            return;
        inform(QStringLiteral("Alterado com Sucesso"));
    }
    Exibir_Complm();
}

// The complement reads the waste it is handed by its key.
void frmResdu::Exibir_Complm()
{
    platform::WaitCursor wait;
    WasteTask task;
    task.operation = operation_;
    // The key is taken from the boxes before the screen closes. They are read-only and filled by
    // pick or the load, so they still name the waste just handled.
    task.waste = WasteKey{txtcresdu->text(), txtnresduident->text().toInt()};
    task.included = included_;
    // Closing moves the focus, which would otherwise run the leave rules and their messages on a
    // screen that is going away.
    fields().suspend(true);
    close();
    // A screen of another type or a prepare that returns false both count as not shown, and the
    // user is then told and taken to the list.
    auto* shown = ctx.navigator->showIfPrepared(kComplement, [&](core::Screen* s) {
        auto* e = qobject_cast<WasteEditScreen*>(s);
        return e && e->prepare(task);
    });
    if (!shown) {
        inform(QStringLiteral("Registro não encontrado."), Icon::Critical);
        showList();
    }
}

void frmResdu::toList()
{
    backToList(this);
}

// Closing an alteration still leads to the complement, without saving. The complement reads the
// waste from the store, so edits not confirmed here do not appear there. In the other cases it
// goes to the list.
void frmResdu::cmdfechar_Click()
{
    if (!txtcresdu->text().isEmpty() && altering())
        Exibir_Complm();
    else
        toList();
}

}  // namespace waste
