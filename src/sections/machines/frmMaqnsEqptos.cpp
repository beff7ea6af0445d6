/*
 * Edits one machine of the open declaration, new or already stored. A prepare call sets the
 * operation and fills the lists and boxes, Form_Activate takes the snapshot, and
 * Verificar_Alteracao compares later edits with it to set the command buttons. The unit boxes show
 * symbols while their codes ride in the Tag property, and draft() gathers both. Ok checks the
 * draft and saves it through core::Salvar; then an include clears the form for the next machine,
 * and an alteration goes back to the list screen.
 */
#include "sections/machines/frmMaqnsEqptos.h"

#include "core/command_frame.h"
#include "core/search_frame.h"
#include "core/section_header.h"
#include "core/declaration_key.h"
#include "core/context.h"
#include "core/dictionary_search_box.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/text_cleanup.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/field_names.h"
#include "platform/form.h"
#include "platform/regional.h"
#include "core/tables/units.h"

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

namespace machines {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;

namespace {

// The property that holds a value behind a shown text: the unit's code on the two unit boxes, and
// on txtdetapa the step as it was stored before the edit.
const char* const kTag = "Tag";

QLineEdit* numberBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength)
{
    QLineEdit* box = form::textBox(parent, name, left, top, width, 315, maxLength);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Read-only, because the symbol comes from the loaded row or from pickUnit and not from typing.
QLineEdit* unitBox(QWidget* parent, const char* name, int left, int top)
{
    QLineEdit* box = form::textBox(parent, name, left, top, 900, 315);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// A unit's symbol as shown beside its value's box, which the load fills
// first (it is bound before): "N/A" beside an empty value shows nothing.
core::FieldBinder::Shown unitBeside(const QLineEdit* value)
{
    return [value](const QVariant& symbol) { return rules::unitShown(symbol.toString(), value->text()); };
}

// A widget whose property was not set gives an empty string, the same as one with no unit.
QString tagOf(const QWidget* w)
{
    return w->property(kTag).toString();
}

}  // namespace

// The order matters: the rules bind to controls that buildControls has made, and Form_Load fills
// the header and the unit lists it created.
frmMaqnsEqptos::frmMaqnsEqptos(core::Context& context) : core::Screen(context, core::ScreenId::frmMaqnsEqptos)
{
    setWindowTitle(QStringLiteral("Máquinas e Equipamentos"));
    setHelpTopic(QStringLiteral("11_maquinas.htm"));
    buildControls();
    connectRules();
    connectUnits();
    core::handled(ctx, [&] { Form_Load(); });
    form::fitCaptions(this);
}

void frmMaqnsEqptos::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    Frame1 = form::frame(this, "Frame1", QStringLiteral("Máquinas e Equipamentos"), 120, 735, 11475, 1000);
    form::captionStyle(Frame1, QColor(0x00, 0x00, 0x80));
    form::label(Frame1, "lblCodigo", QStringLiteral("Código"), 120, 270, 800, 255);
    lblId = form::label(Frame1, "lblId", QStringLiteral("Id."), 960, 270, 500, 255);
    form::label(Frame1, "lblDescricao", QStringLiteral("Descrição"), 1500, 270, 3000, 255);
    lblQtde = form::label(Frame1, "lblQtde", QStringLiteral("Qtde."), 5700, 270, 850, 255);
    form::label(Frame1, "lblPotencia", QStringLiteral("Potência"), 6600, 270, 1000, 255);
    form::label(Frame1, "lblUnidade", QStringLiteral("Unidade"), 7650, 270, 900, 255);
    lblCapacid = form::label(Frame1, "lblCapacid", QStringLiteral("Capacid."), 8600, 270, 1000, 255);
    form::label(Frame1, "lblUnidade1", QStringLiteral("Unidade"), 9650, 270, 900, 255);
    lblId->setToolTip(QStringLiteral("Identificador"));
    lblQtde->setToolTip(QStringLiteral("Quantidade"));
    lblCapacid->setToolTip(QStringLiteral("Capacidade"));

    fraCodigo = form::frame(Frame1, "fraCodigo", QString(), 100, 480, 820, 420);
    // Disabling the frame disables the code box inside it, since the code is taken from the
    // equipment picked in the list.
    fraCodigo->setEnabled(false);
    txtcFonte = form::textBox(fraCodigo, "txtcFonte", 20, 60, 780, 315);
    txtcFonte->setAlignment(Qt::AlignCenter);
    txtcFonte->setFocusPolicy(Qt::ClickFocus);
    FrameIdDescr = form::frame(Frame1, "FrameIdDescr", QString(), 940, 480, 4700, 420);
    // Stays disabled in an include, where picking the equipment fills both boxes. prepareAlter
    // enables it for codes above store::kOwnCodes.
    FrameIdDescr->setEnabled(false);
    txtnFonteIdent = form::textBox(FrameIdDescr, "txtnFonteIdent", 20, 60, 500, 315);
    txtnFonteIdent->setReadOnly(true);
    txtnFonteIdent->setFocusPolicy(Qt::ClickFocus);
    txtdFonte = form::textBox(FrameIdDescr, "txtdFonte", 540, 60, 4140, 315, 60);
    txtqFonte = numberBox(Frame1, "txtqFonte", 5700, 540, 850, 9);
    txtqPotncFonte = numberBox(Frame1, "txtqPotncFonte", 6600, 540, 1000, 8);
    txtcUnidd = unitBox(Frame1, "txtcUnidd", 7650, 540);
    txtqCapcdFonte = numberBox(Frame1, "txtqCapcdFonte", 8600, 540, 1000, 8);
    txtcUnidd1 = unitBox(Frame1, "txtcUnidd1", 9650, 540);

    form::label(this, "lblEtapa", QStringLiteral("Etapa do Processo"), 120, 1860, 1600, 255);
    txtdetapa = form::make<QComboBox>(this, "txtdetapa", 1800, 1800, 6000, 315);

    buildSearch();

    // Cancelar and Fechar share one handler, which leaves the form without saving.
    core::CommandFrame commands =
        core::editFrame("Frame3", 8300, 6600,
                        {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                         {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), [this] { cmdfechar_Click(); }},
                         {&cmdfechar, "cmdfechar", QStringLiteral("&Fechar"), [this] { cmdfechar_Click(); }}});
    commands.caption = QStringLiteral("Máquinas e Equipamentos");
    commands.highlighted = true;
    commands.at.setWidth(3300);
    commands.first.setWidth(900);
    commands.step = 1020;
    Frame3 = core::buildCommandFrame(*this, commands);
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    commands_.changed(false);
    // Esc presses "&Fechar" while it is enabled.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] {
        if (cmdfechar->isEnabled())
            cmdfechar->click();
    });

    tabOrder({txtdMaqEquConsl, lstdMaqEqu, txtcFonte, txtnFonteIdent, txtdFonte, txtqFonte, txtqPotncFonte, txtcUnidd,
              txtqCapcdFonte, txtcUnidd1, txtdetapa, txtdUniddMedda, lstdUniddMedda, lstdUniddMedda1, cmdOk,
              cmdCancelar, cmdfechar});
}

void frmMaqnsEqptos::buildSearch()
{
    lblMsgMaqnaEqupm = form::label(this, "lblMsgMaqnaEqupm", core::kHintQuick, 120, 2250, 6500, 255);
    txtdMaqEquConsl = form::textBox(this, "txtdMaqEquConsl", 120, 2520, 6500, 315);
    lstdMaqEqu = core::pickList(this, "lstdMaqEqu", 120, 2880, 6500, 2400, false);

    lblUniddMedda = form::label(this, "lblUniddMedda", QString(), 6800, 2250, 4700, 255);
    txtdUniddMedda = form::textBox(this, "txtdUniddMedda", 6800, 2520, 4700, 315);
    lstdUniddMedda = core::pickList(this, "lstdUniddMedda", 6800, 2880, 4700, 2100, false);
    // Both unit lists occupy the same place; openUnitList shows and raises one of them and hides
    // the other.
    lstdUniddMedda1 = core::pickList(this, "lstdUniddMedda1", 6800, 2880, 4700, 2100, false);
    lblMsgUniddMedda = form::label(this, "lblMsgUniddMedda", QStringLiteral("( Selecione com duplo clique )"), 6800,
                                   5040, 4700, 255);
    for (QWidget* w : std::initializer_list<QWidget*>{lblUniddMedda, txtdUniddMedda, lstdUniddMedda, lstdUniddMedda1,
                                                      lblMsgUniddMedda})
        w->hide();
    form::nameSearch(txtdMaqEquConsl, QStringLiteral("Máquinas e Equipamentos"), {lstdMaqEqu});
    // The unit box reads the caption the chosen list puts over it.
    lblUniddMedda->setBuddy(txtdUniddMedda);
    lstdUniddMedda->setAccessibleName(QStringLiteral("Unidades de Medida de Potência"));
    lstdUniddMedda1->setAccessibleName(QStringLiteral("Unidades de Medida de Capacidade"));

    const QString keyword = QStringLiteral("Por Palavra Chave");
    const core::SearchFrame search =
        core::SearchFrame::build(this, 120, 5400, 1980, {"Frame2", "Label1"}, keyword, core::searchNote(keyword));
    fraPesquisa = search.fraPesquisa;
    OptPesquisa = search.OptPesquisa;
    Frame2 = search.inner;
    Label1 = search.note;
}

void frmMaqnsEqptos::connectRules()
{
    // The fields the change check compares, with the step chosen.
    binder_.text(txtdFonte, MAQNAEQUPM::DFONTE, &rules::Draft::dfonte)
        .text(txtcFonte, MAQNAEQUPM::CFONTE, &rules::Draft::cfonte)
        .typed(txtnFonteIdent, MAQNAEQUPM::NFONTEIDENT, core::Typing::Code, &rules::Draft::ident)
        .typed(txtqFonte, MAQNAEQUPM::QFONTE, core::Typing::Code, &rules::Draft::qfonte)
        .text(txtqPotncFonte, MAQNAEQUPM::QPOTNC, &rules::Draft::power, rules::numberShown)
        .text(txtcUnidd, core::named("SIGLAPOTNC"), &rules::Draft::powerSymbol, unitBeside(txtqPotncFonte))
        .text(txtqCapcdFonte, MAQNAEQUPM::QCAPCD, &rules::Draft::capacity, rules::numberShown)
        .text(txtcUnidd1, core::named("SIGLACAPCD"), &rules::Draft::capacitySymbol, unitBeside(txtqCapcdFonte))
        .compared(txtdetapa);
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });

    for (QLineEdit* box : {txtdMaqEquConsl, txtdUniddMedda})
        core::typing(box, core::Typing::Text);
    // Enter (13) moves on to the power box, and setting the key to 0 drops it.
    core::onKeyPress(txtqFonte, [this](qint16& key) {
        if (key == 13) {
            key = 0;
            txtqPotncFonte->setFocus();
        }
    });
    // A value of 0 takes its unit's symbol away; the code stays in the tag.
    const QPair<QLineEdit*, QLineEdit*> withUnits[] = {{txtqPotncFonte, txtcUnidd}, {txtqCapcdFonte, txtcUnidd1}};
    for (const auto& withUnit : withUnits) {
        QLineEdit* const box = withUnit.first;
        QLineEdit* const unit = withUnit.second;
        core::decimalEntry(ctx, box, {.check = core::DecimalCheck::OnEveryChange, .after = [box, unit](bool) {
                                          QString text = box->text();
                                          // Works on a copy, so the box keeps its text as typed.
                                          // With the symbol gone, the next openUnitList starts at
                                          // the first row and not at the code still in the tag.
                                          if (core::Limpar_Numero(text) == 0)
                                              unit->clear();
                                      }});
    }

    fields().rule(txtqFonte, {[this] { Verificar_Alteracao(); }, {}, [this] { Verificar_Alteracao(); }});
    fields().rule(txtqPotncFonte, {[this] { Verificar_Alteracao(); }, [this](QWidget*) {
                                       if (rules::tooLarge(txtqPotncFonte->text()))
                                           return refuse(rules::tooLargePower());
                                       Verificar_Alteracao();
                                       return true;
                                   }, {}});
    // Applies the same size rule as the power box, with the message for capacity.
    fields().add(txtqCapcdFonte, [this](QWidget*) {
        if (rules::tooLarge(txtqCapcdFonte->text()))
            return refuse(rules::tooLargeCapacity());
        Verificar_Alteracao();
        return true;
    });
    fields().onLeave(txtdFonte, [this] { Verificar_Alteracao(); });
    // Leaving the step box leads straight to Ok when there is something to save. A click elsewhere
    // is respected: taking the focus then would pull the user away from the control just clicked.
    fields().onLeave(txtdetapa, [this] {
        Verificar_Alteracao();
        if (cmdOk->isEnabled() && !fields().leavingByClick())
            cmdOk->setFocus();
    });

    // The equipment search.
    core::DictionarySearchBox::Options search;
    search.kind = QStringLiteral("MaqnsEqupm");
    search.refill = [this] { Carga_MaqnsEqupm(); };
    dictionary_.connect(*this, {OptPesquisa, txtdMaqEquConsl, lblMsgMaqnaEqupm, lstdMaqEqu, lstdMaqEqu}, search);
    // With the first option chosen, the list follows the text at each change. The keyword option
    // waits for Enter or for the focus to leave the box, because it runs a search.
    connect(txtdMaqEquConsl, &QLineEdit::textChanged, this, [this] {
        if (OptPesquisa[0]->isChecked())
            core::Localizar_Lista(txtdMaqEquConsl, lstdMaqEqu);
    });
    // Down moves into the list and Enter picks or searches, according to the option chosen. Other
    // keys return false and are left to the box.
    platform::onKeyDown(txtdMaqEquConsl, [this](QKeyEvent* key) {
        if (key->key() == Qt::Key_Down) {
            lstdMaqEqu->setFocus();
            return true;
        }
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { txtdMaqEquConsl_KeyPress(); });
        return true;
    });
    fields().onLeave(txtdMaqEquConsl, [this] {
        if (OptPesquisa[1]->isChecked())
            dictionary_.searchKeyword();
    });
    connect(lstdMaqEqu, &QListWidget::itemDoubleClicked, this,
            [this] { core::handled(ctx, [this] { lstdMaqEqu_DblClick(); }); });
    platform::onKeyDown(lstdMaqEqu, [this](QKeyEvent* key) {
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { lstdMaqEqu_DblClick(); });
        return true;
    });
}

void frmMaqnsEqptos::connectUnits()
{
    // The chooser opens just for a value other than zero. With 0 in the power box, entering its
    // unit box only refreshes the command buttons.
    const auto opens = [this](QLineEdit* value, const QString& which) {
        QString text = value->text();
        if (core::Limpar_Numero(text) != 0)
            openUnitList(which);
        Verificar_Alteracao();
    };
    fields().onEnter(txtcUnidd, [this, opens] { opens(txtqPotncFonte, rules::kPotencia); });
    fields().onEnter(txtcUnidd1, [this, opens] { opens(txtqCapcdFonte, rules::kCapacidade); });
    fields().onEnter(txtdUniddMedda, [this] { Verificar_Alteracao(); });
    // One search box serves both lists, so the text is matched in the list activeList_ names; with
    // none named, nothing is searched.
    connect(txtdUniddMedda, &QLineEdit::textChanged, this, [this] {
        if (QListWidget* list = activeUnitList())
            core::Localizar_Lista(txtdUniddMedda, list);
    });
    platform::onKeyDown(txtdUniddMedda, [this](QKeyEvent* key) {
        QListWidget* list = activeUnitList();
        if (key->key() == Qt::Key_Down) {
            if (list)
                list->setFocus();
            return true;
        }
        if (!platform::isEnter(key))
            return false;
        // Enter in the search box picks the row the typed text has reached, without a visit to the
        // list.
        if (list)
            core::handled(ctx, [this, list] { pickUnit(list); });
        return true;
    });
    for (QListWidget* list : {lstdUniddMedda, lstdUniddMedda1}) {
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list] { core::handled(ctx, [this, list] { pickUnit(list); }); });
        platform::onKeyDown(list, [this, list](QKeyEvent* key) {
            if (!platform::isEnter(key))
                return false;
            core::handled(ctx, [this, list] { pickUnit(list); });
            return true;
        });
    }
    // The step is the field after the capacity unit, so leaving this list by any way leads there,
    // as pickUnit does.
    fields().onLeave(lstdUniddMedda1, [this] { txtdetapa->setFocus(); });
}

bool frmMaqnsEqptos::including() const
{
    return operation_ == core::Operation::Include;
}

// Runs in the constructor, before a prepare call has set the operation, so it loads only what
// include and alter share: the header and the two unit lists. Steps and equipment come with the
// prepare calls.
void frmMaqnsEqptos::Form_Load()
{
    header.fill(ctx);
    const auto fill = [](QListWidget* list, const QList<store::Item>& items) {
        list->clear();
        for (const store::Item& i : items)
            core::AddItem(list, i.text, i.code);
        if (list->count() > 0)
            list->setCurrentRow(0);
    };
    fill(lstdUniddMedda1, store::capacityUnits(ctx.db()));
    fill(lstdUniddMedda, store::powerUnits(ctx.db()));
}

// Serves both prepare and the dictionary search, which calls it as its refill. The list is cleared
// first, or a second call would show each row twice.
void frmMaqnsEqptos::Carga_MaqnsEqupm()
{
    lstdMaqEqu->clear();
    for (const store::Item& i : store::equipment(ctx.db()))
        core::AddItem(lstdMaqEqu, i.text, i.code);
    if (lstdMaqEqu->count() > 0)
        lstdMaqEqu->setCurrentRow(0);
}

// QComboBox makes the first item added to an empty box current, so the blank item lets an include
// start with no step chosen. An alteration has no blank item and selects its step afterwards.
void frmMaqnsEqptos::fillSteps(const QList<store::Step>& steps, bool emptyFirst)
{
    txtdetapa->clear();
    if (emptyFirst)
        txtdetapa->addItem(QString());
    for (const store::Step& s : steps)
        txtdetapa->addItem(rules::stepItem(s), s.number);
}

// The operation is set first because including() reads it. An alteration skips the equipment list,
// which Form_Activate hides anyway.
void frmMaqnsEqptos::prepare(core::Operation operation)
{
    operation_ = operation;
    if (including())
        core::handled(ctx, [&] { Carga_MaqnsEqupm(); });
}

void frmMaqnsEqptos::prepareInclude(const QList<store::Step>& steps)
{
    prepare(core::Operation::Include);
    fillSteps(steps, true);
}

void frmMaqnsEqptos::prepareAlter(const store::Listed& m, const QList<store::Step>& steps)
{
    prepare(core::Operation::Alter);
    // A null unit becomes an empty tag, which draft() passes on as no code.
    txtcUnidd->setProperty(kTag, m.powerUnit.isNull() ? QString() : m.powerUnit.toString());
    txtcUnidd1->setProperty(kTag, m.capacityUnit.isNull() ? QString() : m.capacityUnit.toString());
    // Kept as stored, so that Alterar can tell a changed step from an unchanged one even after the
    // user has chosen another.
    txtdetapa->setProperty(kTag, m.step.isNull() ? QString() : m.step.toString());
    binder_.loadColumns(store::byColumn(m));
    // Just the codes above store::kOwnCodes have a description that can be edited here. For them
    // the editing starts at the description, for the others at the quantity.
    const bool own = m.cfonte > store::kOwnCodes;
    FrameIdDescr->setEnabled(own);
    // The box is only remembered here; Form_Activate gives it the focus.
    alterFocus_ = own ? txtdFonte : txtqFonte;
    fillSteps(steps, false);
    // The match is on the whole text, so stepShown must word a step exactly as stepItem does. A
    // step that is not in the list gives -1, which leaves the box with nothing chosen.
    txtdetapa->setCurrentIndex(txtdetapa->findText(rules::stepShown(m)));
}

// Must follow the prepare call: the snapshot is taken from the boxes as filled, so loaded values
// do not count as edits.
void frmMaqnsEqptos::Form_Activate()
{
    binder_.snapshot().take();
    if (including()) {
        txtdMaqEquConsl->setFocus();
        return;
    }
    // Alterar hands this text to rules::writesDescription, whose answer decides whether the update
    // writes the description.
    shownDescription_ = txtdFonte->text();
    // A stored machine keeps its equipment code, so the search for another one has no use in an
    // alteration.
    for (QWidget* w : std::initializer_list<QWidget*>{fraPesquisa, lstdMaqEqu, txtdMaqEquConsl, lblMsgMaqnaEqupm})
        w->hide();
    if (alterFocus_)
        alterFocus_->setFocus();
}

// Compares with the snapshot and not with the previous edit, so a value typed back to what it was
// counts as unchanged again.
void frmMaqnsEqptos::Verificar_Alteracao()
{
    commands_.changed(binder_.snapshot().changed());
}

// Under the first option Enter picks the current row. Under the keyword option the text searched
// for is also put into the description box before the search runs.
void frmMaqnsEqptos::txtdMaqEquConsl_KeyPress()
{
    if (OptPesquisa[0]->isChecked()) {
        lstdMaqEqu_DblClick();
        return;
    }
    txtdFonte->setText(txtdMaqEquConsl->text());
    dictionary_.searchKeyword();
}

// Takes the current row into the form: its code, its name and a fresh identifier. An empty list or
// one with no current row changes nothing.
void frmMaqnsEqptos::lstdMaqEqu_DblClick()
{
    QListWidgetItem* item = lstdMaqEqu->currentItem();
    if (lstdMaqEqu->count() == 0 || !item)
        return;
    platform::WaitCursor wait;
    const qint64 code = item->data(core::kItemData).toLongLong();
    txtcFonte->setText(QString::number(code));
    txtdFonte->setText(item->text());
    // The identifier tells apart machines with the same code. The store is asked with the
    // declaration and the code but not the unit.
    txtnFonteIdent->setText(QString::number(store::nextIdent(ctx.db(), core::openDeclarationKey(ctx), code)));
    txtqFonte->setFocus();
    // The search options stay away until afterInclude shows them again for the next machine.
    fraPesquisa->hide();
}

// Null until openUnitList has run, and again once afterInclude has cleared activeList_. Closing
// the chooser alone does not reset it.
QListWidget* frmMaqnsEqptos::activeUnitList() const
{
    if (activeList_ == rules::kPotencia)
        return lstdUniddMedda;
    if (activeList_ == rules::kCapacidade)
        return lstdUniddMedda1;
    return nullptr;
}

// Shows the list for power or for capacity under a caption that names it, then puts the focus in
// the shared search box. Any value of which other than rules::kPotencia brings up the capacity
// list.
void frmMaqnsEqptos::openUnitList(const QString& which)
{
    activeList_ = which;
    const bool power = which == rules::kPotencia;
    QListWidget* wanted = power ? lstdUniddMedda : lstdUniddMedda1;
    QListWidget* other = power ? lstdUniddMedda1 : lstdUniddMedda;
    lblUniddMedda->setText(power ? QStringLiteral("Unidades de Medida de Potência")
                                 : QStringLiteral("Unidades de Medida de Capacidade"));
    lblUniddMedda->show();
    // Cleared before a row is selected: clearing text fires textChanged, and the search it starts
    // could move the list off the row chosen below.
    txtdUniddMedda->clear();
    // On the machine's unit while its box shows one, so that Enter keeps it.
    QLineEdit* unit = power ? txtcUnidd : txtcUnidd1;
    // The text decides and not the tag alone, because a value of 0 empties the box but leaves the
    // code in the tag.
    core::selectCodeOrFirst(wanted, unit->text().isEmpty() ? QString() : tagOf(unit));
    txtdUniddMedda->show();
    lblMsgUniddMedda->show();
    other->hide();
    other->lower();
    wanted->show();
    wanted->raise();
    txtdUniddMedda->setFocus();
}

// Moves no focus and keeps activeList_, so a caller that cares where the focus lands must set it
// before the call.
void frmMaqnsEqptos::closeUnitChooser()
{
    lblUniddMedda->hide();
    txtdUniddMedda->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{txtdUniddMedda, lblMsgUniddMedda, lstdUniddMedda, lstdUniddMedda1})
        w->hide();
}

// Takes the current row's unit into the box that belongs to the list, then goes on to the next
// field: the capacity after a power unit, the step after a capacity unit. The chooser closes even
// when no unit was taken.
void frmMaqnsEqptos::pickUnit(QListWidget* list)
{
    platform::WaitCursor wait;
    const bool power = list == lstdUniddMedda;
    QLineEdit* box = power ? txtcUnidd : txtcUnidd1;
    if (QListWidgetItem* item = list->currentItem()) {
        const qint64 code = item->data(core::kItemData).toLongLong();
        // Code 0 means no unit and clears symbol and tag together. A code with no symbol in the
        // store, or an empty one, leaves both as they were, so the box and its tag still agree.
        if (code == 0) {
            box->clear();
            box->setProperty(kTag, QString());
        } else if (const std::optional<QString> symbol = store::unitSymbol(ctx.db(), code);
                   symbol && !symbol->isEmpty()) {
            box->setText(*symbol);
            box->setProperty(kTag, QString::number(code));
        }
    }
    Verificar_Alteracao();
    // The focus moves on before the chooser hides, so that it never passes
    // through the boxes in between.
    (power ? static_cast<QWidget*>(txtqCapcdFonte) : txtdetapa)->setFocus();
    closeUnitChooser();
}

rules::Draft frmMaqnsEqptos::draft() const
{
    // The units' codes ride in their boxes' tags; the step is the text shown.
    rules::Draft d = binder_.draft();
    // The binder fills only the fields bound in connectRules, so the tags and the step are added
    // by hand.
    d.powerTag = tagOf(txtcUnidd);
    d.capacityTag = tagOf(txtcUnidd1);
    d.step = txtdetapa->currentText();
    return d;
}

void frmMaqnsEqptos::cmdOk_Click()
{
    // Runs before draft() reads the boxes, so the checks and the save work on the text as this
    // call leaves it.
    core::Retirar_Caracter(this);
    // afterInclude closes the form on a No. Starting from Yes keeps an answer left over from an
    // earlier question from ending the series of includes.
    ctx.gResposta = Answer::Yes;
    const rules::SaveCheck checked = rules::check(draft());
    if (checked.failure) {
        // When the failure concerns a unit, its list is opened before the message, so that the
        // user can choose one right after it.
        if (!checked.unitList.isEmpty())
            openUnitList(checked.unitList);
        refuse(*checked.failure);
        return;
    }
    if (including())
        Incluir();
    else if (operation_ == core::Operation::Alter)
        Alterar();
}

void frmMaqnsEqptos::Incluir()
{
    const rules::Draft d = draft();
    const store::Values values = rules::includeValues(d);
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const qint32 unit = ctx.gNUnidd;
    // Code and identifier count together: equipment 12 with identifier 1 does not stop 12 with
    // identifier 2 in the same unit, but a second 12 with 1 is refused before anything is written.
    if (store::exists(ctx.db(), key, unit, values.cfonte, values.ident)) {
        refuse({QStringLiteral("txtdMaqEquConsl"), QStringLiteral("Equipamento já cadastrado")});
        return;
    }
    const bool saved =
        core::Salvar(ctx, [&] { store::insert(ctx.db(), key, unit, values); }, core::Success::Incluido);
    // A database failure leaves the entry as it was; after another the user chose to go on.
    if (!saved && !ctx.gRetomar)
        return;
    // Remembered for cmdfechar_Click, which has the list select this machine; a later include
    // replaces it. It comes from the draft because afterInclude empties the boxes.
    included_ = {d.cfonte, d.ident};
    afterInclude();
}

// Makes the form ready for another include: fields emptied, search back on its first option,
// chooser closed and the equipment list at its first row. It then either closes the form or gives
// the focus to the search.
void frmMaqnsEqptos::afterInclude()
{
    txtdetapa->setCurrentIndex(-1);
    core::Limpar_Textos(this);
    // The header strip names the declaration and unit for the next include too.
    header.fill(ctx);
    Verificar_Alteracao();
    if (OptPesquisa[1]->isChecked())
        OptPesquisa[0]->setChecked(true);
    closeUnitChooser();
    activeList_.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{txtdMaqEquConsl, lblMsgMaqnaEqupm, lstdMaqEqu})
        w->show();
    if (lstdMaqEqu->count() > 0)
        lstdMaqEqu->setCurrentRow(0);
    // A No ends the series, and the list screen opens on the machine included last.
    if (ctx.gResposta == Answer::No) {
        cmdfechar_Click();
        return;
    }
    // Picking the equipment hid these options, so they have to be shown again.
    fraPesquisa->show();
    txtdMaqEquConsl->setFocus();
    ctx.gNovoCodigo = 0;
}

void frmMaqnsEqptos::Alterar()
{
    const rules::Draft d = draft();
    const store::Values values = rules::alterValues(d);
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const qint32 unit = ctx.gNUnidd;
    const QString oldStep = tagOf(txtdetapa).trimmed();
    // A changed step is refused while an air source uses the machine with the old one. Going from
    // step 3 to 5 asks the store about 3; staying at 3, or having had no step, ends the condition
    // before the query.
    if (!oldStep.isEmpty() && values.step != oldStep.toInt() &&
        store::usedByAirSource(ctx.db(), key, unit, values.cfonte, values.ident, oldStep.toInt())) {
        inform(QStringLiteral("A Etapa do Processo Deste Equipamento Não Pode Ser Alterado Porque Este Equipamento "
                              "Já Está Sendo Utilizado Como Fonte de Poluição no Ar"),
               Icon::None, QString());
        return;
    }
    // Both units must be in the dictionary: the air sources read a machine with its capacity unit.
    for (const auto& [symbol, code] : {std::pair{d.powerSymbol, values.powerUnit},
                                       std::pair{d.capacitySymbol, values.capacityUnit}}) {
        // The symbol shown decides whether a unit is checked, so an empty box passes whatever its
        // code. A null code reads as 0 here.
        if (!symbol.isEmpty() && !store::unitSymbol(ctx.db(), code.toLongLong())) {
            inform(QStringLiteral("Unidade não Cadastrada"), Icon::None, QString());
            return;
        }
    }
    const bool description = rules::writesDescription(d, shownDescription_);
    const bool saved = core::Salvar(
        ctx, [&] { store::update(ctx.db(), key, unit, values, description); }, core::Success::Alterado);
    // As in Incluir, a failed save keeps the form open with its entries unless gRetomar is set.
    if (!saved && !ctx.gRetomar)
        return;
    cmdfechar_Click();
}

void frmMaqnsEqptos::cmdfechar_Click()
{
    platform::WaitCursor wait;
    // Suspended before closing, so that the focus leaving a box does not run its rule and bring up
    // a refusal while the form goes away.
    fields().suspend(true);
    close();
    // The callback reads included_ from this form after close(), so the form has to outlive the
    // call.
    ctx.navigator->showPrepared(core::ScreenId::frmMaqnsEqptosConsl, [&](core::Screen* s) {
        // The cast gives null for a screen of another type, and then no row is selected.
        if (auto* list = qobject_cast<frmMaqnsEqptosConsl*>(s))
            list->selectIncluded(included_);
    });
}

}  // namespace machines
