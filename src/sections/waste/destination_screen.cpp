/*
 * Runs the entry or alteration of one destination of a waste inside the establishment, for both
 * the storage and the treatment or disposal screen. The constructor settles which twin it is,
 * builds the controls and ties their rules. prepare then stores the operation and loads the data,
 * and Form_Activate sets the starting focus. The code comes from the pick list, the quantity and
 * position from typing. cmdOk_Click checks the binder's draft and hands over to include or alter,
 * which write the values row() gathers. operation_, handed_ and binder_ hold the state these steps
 * share.
 */
#include "sections/waste/destination_screen.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/navigator.h"
#include "core/search_frame.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "core/typed_change.h"
#include "platform/cursor.h"
#include "platform/field_names.h"
#include "platform/form.h"
#include "sections/waste/destination_rules.h"
#include "sections/waste/destination_store.h"
#include "sections/waste/screen_parts.h"
#include "sections/waste/waste_cells.h"
#include "core/tables/dictionaries.h"
#include "core/tables/waste.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace core::tables;

namespace waste {

namespace form = platform::form;
namespace rules = destination_rules;
namespace store = destination_store;

namespace {

// Each column is named both when its box is bound and when the binder is asked whether it changed;
// one constant keeps the two the same.
const core::ColumnName kQuantity = RESDUDESTN::QRESDU;
const core::ColumnName kUtmN = RESDUDESTN::QUTMN;
const core::ColumnName kUtmE = RESDUDESTN::QUTME;

// A code the store keeps with blanks shows without them.
QString trimmed(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The box sits 285 below its caption and is 315 high, so the pair ends at 600 and fits the frames
// of height 660.
QLineEdit* captioned(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     int maxLength = 0)
{
    if (!caption.isEmpty())
        form::label(parent, "", caption, left, top, width, 255);
    QLineEdit* box = form::textBox(parent, name, left, top + 285, width, 315, maxLength);
    return box;
}

}  // namespace

// The twins side by side: storage first, then treatment or disposal.
DestinationScreen::Kind DestinationScreen::kindOf(bool storage)
{
    const auto pick = [storage](const QString& store, const QString& dispose) { return storage ? store : dispose; };
    Kind k;
    k.storage = storage;
    k.include = storage ? WasteOperation::IncludeStorage : WasteOperation::IncludeDisposal;
    k.alter = storage ? WasteOperation::AlterStorage : WasteOperation::AlterDisposal;
    k.duplicate = pick(QStringLiteral("Armazenamento já Cadastrado"), QStringLiteral("Disposto já Cadastrado"));
    k.heading = pick(QStringLiteral("Armazenado"), QStringLiteral("Tratado / Disposto"));
    k.wasteQuantity = pick(QStringLiteral("Qtde. Gerada (t/ano)"), QStringLiteral("Qtde. Anual (t)"));
    k.utmE = pick(QStringLiteral("UTM-E (m)"), QStringLiteral("UTM-E"));
    k.quantity = pick(QStringLiteral("Qtde. (t)"), QStringLiteral("Qtde. (t/ano)"));
    // These two are kept as bare pointers, which works because they point to string literals that
    // outlive the screen.
    k.hint = storage ? "lblMsgResduArmzn" : "lblMsgResduDisps";
    k.unitSymbol = storage ? "txtcSiglaUnidd" : "txtcsiglauniddmedda";
    k.helpTopic = pick(QStringLiteral("26_resíduos_sólidos_armazenamento_na_indsutria.htm"),
                       QStringLiteral("28_resíduos_sólidos_tratamento_arm_na_industria.htm"));
    k.option = storage ? list_rules::Armazenado : list_rules::Disposto;
    return k;
}

// The order matters: buildControls reads kind_ for captions and names, and connectRules needs the
// controls to exist.
DestinationScreen::DestinationScreen(core::Context& context, core::ScreenId form, bool storage)
    : WasteEditScreen(context, form), kind_(kindOf(storage))
{
    setHelpTopic(kind_.helpTopic);
    buildControls();
    connectRules();
}

void DestinationScreen::buildControls()
{
    form::size(this, 10215, 7200);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, 10215, true);
    header.fraCbclh->setEnabled(false);

    pnlcresdu = form::frame(this, "pnlcresdu", QStringLiteral("Resíduo Gerado"), 120, 735, 9975, 975);
    // Disabling the frame disables the boxes in it: the waste is shown here, not edited.
    pnlcresdu->setEnabled(false);
    buildWasteBoxes(pnlcresdu, {&txtcresdu, &txtnresduident, &txtdresdu, &txtcestdofisco, &txticlassresdu, &txtqresdu},
                    {{120, 900, 1440, 5700, 6840, 7500}, {720, 480, 4200, 1080, 600, 1560}, 525}, kind_.wasteQuantity);
    txtSigla = form::displayBox(pnlcresdu, kind_.unitSymbol, 9120, 525, 720, 315);
    txtSigla->setAccessibleName(QStringLiteral("Unidade"));
    txtqresdu->setAlignment(Qt::AlignRight);

    fraDestn = form::frame(this, "fraDestn", kind_.heading, 120, 1800, 9975, 975);
    pnlcdestnresdu = form::make<QFrame>(fraDestn, "pnlcdestnresdu", 120, 240, 900, 660);
    txtcdestnresdu = captioned(pnlcdestnresdu, "txtcdestnresdu", QStringLiteral("Código"), 0, 0, 900, 4);
    pnlddestnresdu = form::make<QFrame>(fraDestn, "pnlddestnresdu", 1080, 240, 6000, 660);
    txtddestnresdu = captioned(pnlddestnresdu, "txtddestnresdu", QStringLiteral("Descrição"), 0, 0, 6000, 50);
    // The code comes from a pick only, on both screens.
    pnlcdestnresdu->setEnabled(false);
    pnlddestnresdu->setEnabled(false);
    picqresduarmzn = form::make<QFrame>(fraDestn, "picqresduarmzn", 7200, 240, 1500, 660);
    txtqresduarmzn = captioned(picqresduarmzn, "txtqresduarmzn", kind_.quantity, 0, 0, 1500, 11);
    txtqresduarmzn->setAlignment(Qt::AlignRight);
    // For storage the quantity stays locked until a destination is picked or an alteration opens;
    // the other twin starts with it open.
    picqresduarmzn->setEnabled(!kind_.storage);

    pnldlocal = form::frame(this, "pnldlocal", QStringLiteral("Posição Geográfica"), 120, 2865, 3000, 975);
    Txtqutmn = captioned(pnldlocal, "Txtqutmn", QStringLiteral("UTM-N"), 120, 240, 1320, 7);
    Txtqutme = captioned(pnldlocal, "Txtqutme", kind_.utmE, 1560, 240, 1320, 6);
    Txtqutmn->setAlignment(Qt::AlignRight);
    Txtqutme->setAlignment(Qt::AlignRight);

    pnlRes = form::frame(this, "pnlRes", QString(), 3240, 2865, 6855, 3180);
    txtRes = form::textBox(pnlRes, "txtRes", 120, 240, 6600, 315);
    lstRes = core::pickList(pnlRes, "lstRes", 120, 600, 6600, 2040, false);
    form::nameSearch(txtRes,
                     kind_.storage ? QStringLiteral("Formas de Armazenamento")
                                   : QStringLiteral("Formas de Tratamento / Disposição"),
                     {lstRes});
    lblMsg = form::label(pnlRes, kind_.hint,
                         QStringLiteral("( Digite os caracteres iniciais ou selecione com duplo clique )"), 120,
                         2700, 6600, 255);
    pnlRes->hide();

    if (kind_.storage) {
        QLabel* note = form::label(this, "lblNota",
                                   QStringLiteral("\"Atenção: o tipo de armazenamento é diferenciado por dois "
                                                  "códigos:\n S - armazenamento para resíduos atualmente gerados\n"
                                                  " Z - armazenamento para resíduos não mais gerados\""),
                                   120, 3960, 3000, 1500);
        note->setWordWrap(true);
    }

    // Never shown: it carries the unit code of the loaded row through the binder, so that an
    // alteration writes back the same unit. An empty one is filled in cmdOk_Click.
    txtcuniddmedda1 = form::textBox(this, "txtcuniddmedda1", 0, 0, 600, 315, 4);
    txtcuniddmedda1->hide();

    // "Cancelar" and "Fechar" share one handler.
    buildCommands(*this, "fraComandos", 6690, 6180, {&cmdOk, &cmdCancelar, &cmdfechar},
                  {[this] { cmdOk_Click(); }, [this] { cmdfechar_Click(); }, [this] { cmdfechar_Click(); }});
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    form::fitCaptions(this);

    tabOrder({txtRes, lstRes, txtqresduarmzn, Txtqutmn, Txtqutme, cmdOk, cmdCancelar, cmdfechar});
}

// Ties typing, leaving and picking to their handlers, and each box to its column and draft field.
// It runs once, from the constructor, so the handlers ask for the operation when they fire and not
// here.
void DestinationScreen::connectRules()
{
    core::typing(txtRes, core::Typing::Text);
    core::searchPickList(txtRes, lstRes, [this] { core::handled(ctx, [&] { lstRes_DblClick(); }); });

    quantityEntry(ctx, txtqresduarmzn);
    // This rule answers whether the box may be left. The two UTM rules below only note a change;
    // their ranges are checked on saving.
    fields().add(txtqresduarmzn, [this](QWidget* next) { return quantityLeaves(next); });

    fields().onLeave(Txtqutmn, [this] {
        if (altering() && binder_.changed(kUtmN))
            changed();
    });
    fields().onLeave(Txtqutme, [this] {
        if (altering() && binder_.changed(kUtmE)) {
            changed();
            // After a change the storage screen moves on to the save button, except when the user
            // left by a click and has already chosen where to go. changed() comes first because a
            // disabled button can't take the focus.
            if (kind_.storage && !fields().leavingByClick())
                cmdOk->setFocus();
        }
    });

    // The destination row's fields; the name and the unit come with the code.
    using rules::Draft;
    binder_.typed(txtcdestnresdu, RESDUDESTN::CDESTNRESDU, core::Typing::AsTyped, &Draft::cdestnresdu, trimmed);
    // Shown, no part of the draft.
    binder_.FieldBinder::typed(txtddestnresdu, DICNRDESTNRESDU::DDESTNRESDU, core::Typing::AsTyped);
    binder_.typed(Txtqutmn, kUtmN, core::Typing::Digits, &Draft::qutmn)
        .typed(Txtqutme, kUtmE, core::Typing::Digits, &Draft::qutme)
        .number(txtqresduarmzn, kQuantity, &Draft::qresdu)
        .text(txtcuniddmedda1, RESDUDESTN::CUNIDDMEDDA, &Draft::cuniddmedda);

    // An alteration typed differently can be saved at once (Alt+O in the
    // box); "&Fechar" stays on until the box is left, the way out of a
    // quantity its check would refuse.
    const std::pair<QLineEdit*, core::ColumnName> typed[] = {
        {txtqresduarmzn, kQuantity}, {Txtqutmn, kUtmN}, {Txtqutme, kUtmE}};
    for (const auto& entry : typed) {
        // Copied because the handlers outlive the local array; capturing entry by reference would
        // leave them pointing at a dead element.
        const core::ColumnName column = entry.second;
        core::followTyping(entry.first, {[this, column] { return altering() && binder_.changed(column); },
                                 [this] { return cmdOk->isEnabled(); },
                                 [this](bool on) { commands_.typed(on); }});
    }
}

// Compared with this twin's own operation. For an operation of the other twin both this and
// altering() are false, and cmdOk_Click would write nothing.
bool DestinationScreen::including() const
{
    return operation_ == kind_.include;
}

bool DestinationScreen::altering() const
{
    return operation_ == kind_.alter;
}

// Called back from prepare, once the operation is known. It refills the list from the dictionary
// that belongs to the twin.
void DestinationScreen::Form_Load()
{
    header.fill(ctx);
    pnlcresdu->setEnabled(false);
    // The list is offered only in an inclusion, so an alteration keeps the code it was opened
    // with.
    pnlRes->setVisible(including());
    lstRes->clear();
    const auto entries = kind_.storage ? store::storageList(ctx.db()) : store::disposalList(ctx.db());
    // The code travels with the item beside its name; lstRes_DblClick reads it back from there.
    for (const store::Entry& e : entries)
        core::AddItem(lstRes, e.name, e.code);
    if (lstRes->count() > 0)
        lstRes->setCurrentRow(0);
    if (!kind_.storage)
        commands_.nothingToSave();
}

bool DestinationScreen::prepare(const WasteTask& task)
{
    // Has to be set before the callbacks run, since Form_Load and fill both ask which operation is
    // open.
    operation_ = task.operation.value();
    // The last callback holds task by reference, so it is good only during this call. Its false,
    // for a row that is gone, is how a failed load is reported.
    return prepareDestination(
        ctx, task, handed_, {{txtcresdu, txtnresduident, txtdresdu, txtcestdofisco, txticlassresdu, txtqresdu}, txtSigla},
        [this] { Form_Load(); }, [&] { return fill(task); });
}

// In an alteration, the destination row by its key; false when it is gone.
bool DestinationScreen::fill(const WasteTask& task)
{
    if (!altering())
        return true;
    const auto row = store::read(ctx.db(), core::openDeclarationKey(ctx), handed_.unit, handed_.key, task.destination);
    if (!row)
        return false;
    binder_.load(*row);
    // Done after the load, which puts the plain name in the box; destinationName then composes the
    // text the same way as after a pick.
    txtddestnresdu->setText(destinationName(txtcdestnresdu->text(), txtddestnresdu->text()));
    return true;
}

// Relies on prepare having run: the operation decides the focus, and an alteration needs its row
// already in the boxes.
void DestinationScreen::Form_Activate()
{
    if (altering()) {
        binder_.take();
        // The frame is opened before the focus moves, because a box inside a disabled frame can't
        // receive it.
        picqresduarmzn->setEnabled(true);
        txtqresduarmzn->setFocus();
    }
    if (kind_.storage)
        commands_.changed(false);
    if (including())
        txtRes->setFocus();
}

// Takes the current item as the destination. Without a current item nothing happens.
void DestinationScreen::lstRes_DblClick()
{
    QListWidgetItem* item = lstRes->currentItem();
    if (!item)
        return;
    const QString code = item->data(core::kItemData).toString();
    // Asked before any box is touched, so a code the waste already has leaves the previous pick
    // and quantity as they were.
    if (!newDestination(this, store::exists(ctx.db(), core::openDeclarationKey(ctx), handed_.unit, handed_.key, code),
                        kind_.duplicate, txtRes))
        return;
    txtcdestnresdu->setText(code);
    txtddestnresdu->setText(destinationName(code, item->text()));
    picqresduarmzn->setEnabled(true);
    txtqresduarmzn->setFocus();
    // A pick counts as a change by itself, even before a quantity is typed.
    changed();
}

// Returns whether the focus may go to next. The limit is checked first, so a refused quantity
// isn't marked as a change.
bool DestinationScreen::quantityLeaves(QWidget* next)
{
    // Towards "&Fechar" the screen closes at once, unchecked.
    if (next == cmdfechar)
        return true;
    const QString text = txtqresduarmzn->text();
    return quantityMayLeave(ctx, text, [&] {
        if (!passes(rules::quantity(text, !kind_.storage)))
            return false;
        // Only an alteration compares with earlier values; in an inclusion the pick has already
        // marked the change.
        if (altering() && binder_.changed(kQuantity))
            changed();
        return true;
    });
}

// Once changed the alter stays changed, even back at the old values.
void DestinationScreen::changed()
{
    commands_.changed(true);
}

// Checks the draft, then saves according to the operation. A failed check returns before anything
// is written.
void DestinationScreen::cmdOk_Click()
{
    core::Retirar_Caracter(this);
    // Read after Retirar_Caracter, so the checks see the boxes as that call leaves them.
    const rules::Draft d = binder_.draft();
    // The failure for a missing code points at txtRes, which lies in this frame, so the frame must
    // be visible before the check is reported.
    if (d.cdestnresdu.trimmed().isEmpty() && including())
        pnlRes->show();
    if (!passes(rules::save(d)))
        return;
    // A destination without a unit is stored in tonnes. This changes the box and not d, which is
    // why row() takes a new draft.
    if (txtcuniddmedda1->text().trimmed().isEmpty())
        txtcuniddmedda1->setText(QString::number(store::kUnitTonnes));
    if (including())
        include();
    else if (altering())
        alter();
}

// Converts the current draft into stored values. The conversions report no error of their own, so
// it is called only after rules::save has accepted the fields. A quantity of "12,5" becomes 12.5.
store::Values DestinationScreen::row() const
{
    const rules::Draft d = binder_.draft();
    store::Values row;
    row.cdestnresdu = d.cdestnresdu.trimmed();
    row.qutmn = d.qutmn.toLongLong();
    row.qutme = d.qutme.toLongLong();
    row.qresdu = rules::number(d.qresdu);
    row.cuniddmedda = d.cuniddmedda.toInt();
    return row;
}

void DestinationScreen::include()
{
    // Held in an optional so that the wait cursor, used only for treatment or disposal, lasts
    // until the method returns, by either exit.
    std::optional<platform::WaitCursor> wait;
    if (!kind_.storage)
        wait.emplace();
    // Taken before saving and kept: the boxes are cleared further down, while included_ still
    // needs the code.
    const store::Values values = row();
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    if (!core::Salvar(
            ctx, [&] { store::include(ctx.db(), key, handed_.unit, handed_.key, values); }, core::Success::Incluido))
        return;  // the user's entries stay
    // Remembers the list option and the code of the row just stored. It is set only after a
    // successful save, so a failed one leaves the earlier value.
    included_ = {kind_.option, values.cdestnresdu};
    Limpar_Campos();
    nextOrBack(this, txtRes);
}

void DestinationScreen::alter()
{
    // The code is the one loaded, since its box is disabled and the pick list hidden; only
    // quantity, position and unit can differ.
    const store::Values values = row();
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // A failed save leaves the user's entries.
    saveAlteration(this, [&] { store::alter(ctx.db(), key, handed_.unit, handed_.key, values); });
}

// Empties the entry for another inclusion: bound boxes, search text, list position and button
// state.
void DestinationScreen::Limpar_Campos()
{
    binder_.clear();
    {
        // Keeps the clearing from setting off the search tied to the box. The inner block ends the
        // silence before the list is moved.
        const QSignalBlocker quiet(txtRes);
        txtRes->clear();
    }
    if (lstRes->count() > 0)
        lstRes->setCurrentRow(0);
    // Comes last, so that the emptied boxes don't count as a change waiting to be saved.
    commands_.changed(false);
}

// Leaves for the list without saving; what was typed is not written.
void DestinationScreen::cmdfechar_Click()
{
    backToList(this);
}

}  // namespace waste
