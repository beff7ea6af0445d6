/*
 * Runs the two screens that enter or alter a receiver outside the industry, one for storage and
 * one for treatment or disposal, told apart by storage_. The constructor builds the controls and
 * binds them to columns and draft members; prepare() then takes the task, settles the location
 * mode, fills the lists and, for an alteration, loads the stored row. Form_Activate takes the
 * snapshot against which later edits are compared to switch the commands. Ok gathers a draft, has
 * outside_rules check it and writes the row through outside_store. The mode in local_ must be
 * settled before the lists are filled, since it selects the places on offer.
 */
#include "sections/waste/outside_screen.h"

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
#include "platform/field_names.h"
#include "platform/form.h"
#include "platform/masked_edit.h"
#include "sections/waste/outside_store.h"
#include "sections/waste/screen_parts.h"
#include "sections/waste/waste_cells.h"
#include "core/tables/dictionaries.h"
#include "core/tables/reference.h"
#include "core/tables/waste.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace core::tables;

namespace waste {

namespace form = platform::form;
namespace store = outside_store;
namespace rules = outside_rules;
using platform::Icon;
using Shown = core::FieldBinder::Shown;

namespace {

// The place's state, which in the state shows "SP" whatever the place's row holds.
const core::ColumnName kState = MUNCP::DRESMDMUNCP;
// These two words are also what list_rules::localOf returns, so the spelling has to stay the same
// in both places.
const QString kSP = QStringLiteral("SP");
const QString kOutrs = QStringLiteral("Outrs");
constexpr QChar kNoBreakBlank = QChar(160);

// A stored whole number, empty for Null.
QString whole(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// Stored digits with the zeros in front that the number lost.
Shown padded(int digits)
{
    // With 8 digits a stored 1234567 shows as 01234567, while Null gives an empty box and not a
    // row of zeros.
    return [digits](const QVariant& v) {
        return v.isNull() ? QString() : QStringLiteral("%1").arg(v.toLongLong(), digits, 10, QChar(u'0'));
    };
}

QLineEdit* rightAligned(QLineEdit* box)
{
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

OutsideScreen::OutsideScreen(core::Context& context, core::ScreenId form, bool storage)
    : WasteEditScreen(context, form), storage_(storage)
{
    setWindowTitle(storage ? QStringLiteral(" Armazenamento de Resíduos Fora da Indústria")
                           : QStringLiteral(" Tratamento / Disposição Fora da Indústria"));
    // The controls come first, because connectRules attaches its handlers to the widgets created
    // here.
    buildControls();
    connectRules();
}

// Creates the widgets, sets the tab order and binds the fields, in that order, as each part uses
// the pointers of the one before. The storage flag changes captions and widths and decides whether
// the licence box and the note exist.
void OutsideScreen::buildControls()
{
    form::size(this, 11715, 8280);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    QGroupBox* fraResdu = form::frame(this, "fraResdu", QStringLiteral("Resíduo Gerado"), 120, 735, 11475, 900);
    buildWasteBoxes(fraResdu, {&txtcresdu, &txtnresduident, &txtdresdu, &txtcestdofisco, &txticlassresdu, &txtqresdu},
                    {{120, 1080, 1740, 7200, 8560, 9520}, {900, 600, 5400, 1300, 900, 1800}, 510},
                    QStringLiteral("Qtde. Anual (t)"));
    // Disabling a frame disables the boxes in it, so the waste's data can be seen here but not
    // edited.
    fraResdu->setEnabled(false);
    form::label(this, "lblUnidade", QStringLiteral("Unidade"), 0, 0, 600, 255)->hide();
    txtcSiglaUnidd = form::displayBox(this, "txtcSiglaUnidd", 0, 0, 600, 315);
    txtcuniddmedda = form::displayBox(this, "txtcuniddmedda", 0, 0, 600, 315);
    // Neither unit box is ever shown; txtcSiglaUnidd is still handed to prepareDestination
    // together with the waste's boxes.
    txtcSiglaUnidd->hide();
    txtcuniddmedda->hide();

    QGroupBox* pnlArmzn = form::frame(this, "pnlArmzn",
                                      storage_ ? QStringLiteral("Armazenado") : QStringLiteral("Tratado / Disposto"), 120,
                                      1700, 4200, 660);
    txtnarmzn = form::displayBox(pnlArmzn, "txtnarmzn", 120, 300, 700, 315);
    txtdresduarmzn = form::displayBox(pnlArmzn, "txtdresduarmzn", 900, 300, 3200, 315);
    // The frame's title is the only caption of its code and description.
    txtnarmzn->setAccessibleName(pnlArmzn->title() + QStringLiteral(", Código"));
    txtdresduarmzn->setAccessibleName(pnlArmzn->title() + QStringLiteral(", Descrição"));
    pnlArmzn->setEnabled(false);

    form::label(this, "lblRazao",
                storage_ ? QStringLiteral("Razão Social do Local de Armazenamento")
                         : QStringLiteral("Razão Social do Local de Destino"),
                4440, 1700, 3800, 255);
    txtdRazaoSocil = form::textBox(this, "txtdRazaoSocil", 4440, 2000, storage_ ? 4800 : 3600, 315, 70);
    // The storage screen has no licence box, so the later uses of Txtndocmn test the pointer
    // first.
    if (!storage_) {
        form::label(this, "lblLO", QStringLiteral("LO / LF"), 8100, 1700, 1140, 255);
        Txtndocmn = rightAligned(form::textBox(this, "Txtndocmn", 8100, 2000, 1140, 315, 8));
    }
    form::label(this, "lblCnpj", QStringLiteral("CNPJ"), 9360, 1700, 2200, 255);
    txtcCnpj = form::textBox(this, "txtcCnpj", 9360, 2000, 2200, 315, 14);
    // The mask is 18 characters long, 14 digits and 4 marks. The digit positions in outside_rules
    // rely on this layout.
    txtcCnpj->setProperty("Tag", QStringLiteral("@@.@@@.@@@/@@@@-@@"));

    form::label(this, "lblLogrd", QStringLiteral("Logradouro"), 120, 2630, 3600, 255);
    txtdLogrd = form::textBox(this, "txtdLogrd", 120, 2930, 3600, 315, 45);
    form::label(this, "lblNum", QStringLiteral("Nº"), 3780, 2630, 600, 255);
    txtnlogrd = rightAligned(form::textBox(this, "txtnlogrd", 3780, 2930, 600, 315, 5));
    form::label(this, "lblCep", QStringLiteral("CEP"), 4440, 2630, 1000, 255);
    txtccep = form::maskedBox(this, "txtccep", QStringLiteral("#####-###"), 4440, 2930, 1000, 315);

    // Both labels lie on the same spot with the same text; setLocation shows one and hides the
    // other.
    LblSP = form::label(this, "LblSP", QStringLiteral("Localização"), 5520, 2370, 3000, 255);
    LblOutrs = form::label(this, "LblOutrs", QStringLiteral("Localização"), 5520, 2370, 3000, 255);
    QGroupBox* pnlMuncp = form::frame(this, "pnlMuncpCodigo", QString(), 5520, 2630, 3900, 660);
    pnlMuncp->setFlat(true);
    form::label(pnlMuncp, "", QStringLiteral("Código"), 0, 0, 600, 255);
    txtnmuncp = form::displayBox(pnlMuncp, "txtnmuncp", 0, 300, 600, 315);
    txtnmuncp->setMaxLength(5);
    LblMuncpEst = form::label(pnlMuncp, "LblMuncpEst", QStringLiteral("Município"), 660, 0, 2600, 255);
    txtdmuncp = form::displayBox(pnlMuncp, "txtdmuncp", 660, 300, 2600, 315);
    form::label(pnlMuncp, "", QStringLiteral("UF"), 3320, 0, 500, 255);
    Txtuf = form::displayBox(pnlMuncp, "Txtuf", 3320, 300, 500, 315);
    // Code, name and state are not typed: they come from a pick in the place list or from the
    // stored row.
    pnlMuncp->setEnabled(false);
    LblMuncp = form::label(this, "LblMuncp", QStringLiteral("Município"), 9480, 2630, 2100, 255);
    txtdmuncpoutrs = form::textBox(this, "txtdmuncpoutrs", 9480, 2930, 2100, 315, 30);

    pnldlocal = form::frame(this, "pnldlocal", QStringLiteral("Posição Geográfica"), 120, 3380, 3000, 900);
    form::label(pnldlocal, "", QStringLiteral("UTM-N (m)"), 120, 280, 1300, 255);
    Txtqutmn = rightAligned(form::textBox(pnldlocal, "Txtqutmn", 120, 540, 1300, 315, 7));
    form::label(pnldlocal, "", QStringLiteral("UTM-E (m)"), 1540, 280, 1300, 255);
    Txtqutme = rightAligned(form::textBox(pnldlocal, "Txtqutme", 1540, 540, 1300, 315, 6));
    form::label(this, "lblQtde", storage_ ? QStringLiteral("Qtde. (t)") : QStringLiteral("Qtde. (t/ano)"), 3240, 3660,
                1400, 255);
    txtqresduarmzn = rightAligned(form::textBox(this, "txtqresduarmzn", 3240, 3920, 1400, 315, 11));

    pnlRes = form::frame(this, "pnlRes", QString(), 120, 4380, 5600, 2700);
    lblMsgResduArmzn = form::label(pnlRes, "lblMsgResduArmzn",
                                   QStringLiteral("( Digite os caracteres iniciais ou selecione com duplo clique )"),
                                   120, 240, 5400, 255);
    txtRes = form::textBox(pnlRes, "txtRes", 120, 540, 5400, 315);
    lstRes = core::pickList(pnlRes, "lstRes", 120, 900, 5400, 1680, false);
    // The hidden list holds the codes of lstRes row by row. The two are filled together, and a row
    // number of one is used as it is in the other.
    lstCodRes = core::pickList(pnlRes, "lstCodRes", 120, 900, 600, 300, false);
    lstCodRes->hide();
    form::nameSearch(txtRes,
                     storage_ ? QStringLiteral("Formas de Armazenamento")
                              : QStringLiteral("Formas de Tratamento / Disposição"),
                     {lstRes});

    // This member holds the place list. The local pnlMuncp above, which differs only in one
    // capital, frames the chosen place.
    pnlmuncp = form::frame(this, "pnlmuncp", QString(), 5840, 4380, 5760, 2700);
    form::label(pnlmuncp, "", QStringLiteral("( Selecione com duplo clique )"), 120, 240, 5400, 255);
    Txtmuncp = form::textBox(pnlmuncp, "Txtmuncp", 120, 540, 5500, 315);
    LSTMUNCP = core::pickList(pnlmuncp, "LSTMUNCP", 120, 900, 5500, 1680, false);
    // Hidden like lstCodRes: row by row it holds the code and state that belong to the names in
    // LSTMUNCP.
    LstUf = core::pickList(pnlmuncp, "LstUf", 120, 900, 600, 300, false);
    LstUf->hide();
    form::nameSearch(Txtmuncp, QStringLiteral("Municípios"), {LSTMUNCP});

    if (storage_) {
        QLabel* note = form::label(this, "lblNota",
                                   QStringLiteral("\"Atenção: o tipo de armazenamento é diferenciado por dois códigos:\n"
                                                  "S - armazenamento para resíduos atualmente gerados\n"
                                                  "Z - armazenamento para resíduos não mais gerados\""),
                                   120, 7140, 5600, 800);
        note->setStyleSheet(QStringLiteral("color: red;"));
    }

    // Cancel and close share one handler, so both lead back to the list.
    fraOperacao =
        buildCommands(*this, "fraOperacao", 8190, 7140, {&cmdOk, &cmdCancelar, &cmdfechar},
                      {[this] { cmdOk_Click(); }, [this] { cmdfechar_Click(); }, [this] { cmdfechar_Click(); }});
    // The buttons exist only after buildCommands has filled the three pointers, so this cannot
    // move above it.
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    form::fitCaptions(this);

    QList<QWidget*> order{txtRes, lstRes, txtdRazaoSocil};
    if (Txtndocmn)
        order << Txtndocmn;
    order << txtcCnpj << txtdLogrd << txtnlogrd << txtccep << Txtmuncp << LSTMUNCP << txtdmuncpoutrs << Txtqutmn
          << Txtqutme << txtqresduarmzn << cmdOk << cmdCancelar << cmdfechar;
    // Qt links the tab order pair by pair, so the pairs have to be set from first to last for the
    // chain to hold.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The receiver's fields; the licence is the treatment or disposal
    // screen's only. The names and the state are shown, no part of the draft.
    using rules::Draft;
    binder_.text(txtnarmzn, RESDUDESTNFORA::CDESTNRESDU, &Draft::narmzn);
    // The qualified name reaches the base binder's version, which takes no draft member: the text
    // is loaded and shown but does not enter the draft.
    binder_.FieldBinder::text(txtdresduarmzn, DICNRDESTNRESDU::DDESTNRESDU);
    binder_.text(txtdRazaoSocil, RESDUDESTNFORA::DRAZAOSOCIL, &Draft::drazaosocil);
    if (Txtndocmn)
        binder_.typed(Txtndocmn, RESDUDESTNFORA::NDOCMN, core::Typing::Digits, &Draft::ndocmn, whole);
    // The stored number has lost its zeros in front, and the mask needs all 14 digits in their
    // places, so they are put back on loading.
    binder_.typed(txtcCnpj, RESDUDESTNFORA::CCNPJ, core::Typing::AsTyped, &Draft::cnpj, padded(14))
        .text(txtdLogrd, RESDUDESTNFORA::DLOGRD, &Draft::dlogrd)
        .typed(txtnlogrd, RESDUDESTNFORA::NLOGRD, core::Typing::Code, &Draft::nlogrd)
        .digits(txtccep, RESDUDESTNFORA::CCEP, &Draft::cepDigits, padded(8))
        .text(txtnmuncp, RESDUDESTNFORA::NMUNCPRESDU, &Draft::nmuncp, whole)
        .text(txtdmuncp, MUNCP::DMUNCP, &Draft::dmuncp);
    binder_.FieldBinder::text(Txtuf, kState);
    binder_.typed(txtdmuncpoutrs, RESDUDESTNFORA::DMUNCPRESDU, core::Typing::AsTyped, &Draft::dmuncpoutrs)
        .typed(Txtqutmn, RESDUDESTNFORA::QUTMN, core::Typing::Digits, &Draft::qutmn, whole)
        .typed(Txtqutme, RESDUDESTNFORA::QUTME, core::Typing::Digits, &Draft::qutme, whole)
        .number(txtqresduarmzn, RESDUDESTNFORA::QRESDU, &Draft::qresdu);
    // Each followed edit ends in Verificar_Alteracao, which compares the fields with the snapshot.
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });
}

void OutsideScreen::connectRules()
{
    for (QLineEdit* box : {txtRes, Txtmuncp})
        core::typing(box, core::Typing::Text);
    // Fourteen digits at most.
    core::typing(txtcCnpj, core::Typing::Code, [this](qint16& key) {
        // Key 8 is Backspace and must keep working in a full box; any other key is dropped once 14
        // characters are there.
        if (key != 8 && txtcCnpj->text().trimmed().size() > 13)
            key = 0;
    });
    quantityEntry(ctx, txtqresduarmzn);

    // Enter in an empty search box goes on to the screen.
    core::searchPickList(txtRes, lstRes, [this] { core::handled(ctx, [&] { lstRes_DblClick(); }); },
                         core::EmptyEnter::PassesOn);
    core::searchPickList(Txtmuncp, LSTMUNCP, [this] { core::handled(ctx, [&] { LSTMUNCP_DblClick(); }); },
                         core::EmptyEnter::PassesOn);

    // Makes a handler that empties the whole box when it holds a no-break blank anywhere in its
    // text.
    auto emptyNoBreak = [](QLineEdit* box) {
        return [box] {
            if (box->text().contains(kNoBreakBlank))
                box->clear();
        };
    };
    fields().rule(txtdRazaoSocil, {emptyNoBreak(txtdRazaoSocil), {}, [this] {
                                       // A box of blanks alone is left as it is; any other name is
                                       // put in capitals before the comparison with the snapshot.
                                       if (!txtdRazaoSocil->text().trimmed().isEmpty())
                                           txtdRazaoSocil->setText(txtdRazaoSocil->text().toUpper());
                                       Verificar_Alteracao();
                                   }});
    fields().rule(txtdLogrd, {emptyNoBreak(txtdLogrd), {}, [this] { Verificar_Alteracao(); }});
    fields().rule(txtcCnpj, {[this] { core::Analisar_Mascara(txtcCnpj); }, {}, [this] {
                                 QString text = txtcCnpj->text();
                                 // The blanks go first, so a box holding nothing else counts as
                                 // empty in the next test and gets no mask.
                                 txtcCnpj->setText(core::Retirar_Espacos(text));
                                 // An empty box stays empty: punctuation alone would read as a wrong CNPJ.
                                 if (!txtcCnpj->text().isEmpty())
                                     core::Formatar_Mascara(txtcCnpj);
                                 Verificar_Alteracao();
                             }});
    QList<QWidget*> plain{txtnlogrd, txtccep, txtdmuncpoutrs, Txtqutmn, Txtqutme};
    if (Txtndocmn)
        plain << Txtndocmn;
    for (QWidget* w : plain)
        fields().onLeave(w, [this] { Verificar_Alteracao(); });
    fields().add(txtqresduarmzn, [this](QWidget*) { return quantityLeft(); });
}

// A non-empty quantity must hold one separator at most and stay below 100000000.
bool OutsideScreen::quantityLeft()
{
    const QString text = txtqresduarmzn->text();
    return quantityMayLeave(ctx, text, [&] {
        // Only the digits before the comma count: "99999999,9" passes and "100000000" is refused.
        // Longer numbers are refused too, as leadingNumber stops at 13 digits, well above the
        // limit.
        if (rules::leadingNumber(text) > 99999999) {
            inform(QStringLiteral("Quantidade Inválida. Valor tem de ser inferior a 100000000"), Icon::Critical);
            return false;
        }
        // The commands are brought up to date first, because the next test reads whether Ok is
        // enabled.
        Verificar_Alteracao();
        // The move to Ok is queued, so it runs back in the event loop after the present change of
        // focus has ended. A leave by click keeps the target the user chose.
        if (cmdOk->isEnabled() && !fields().leavingByClick())
            QMetaObject::invokeMethod(cmdOk, [this] { cmdOk->setFocus(); }, Qt::QueuedConnection);
        return true;
    });
}

WasteOperation OutsideScreen::includeOperation() const
{
    return storage_ ? WasteOperation::IncludeStorageOutside : WasteOperation::IncludeDisposalOutside;
}

WasteOperation OutsideScreen::alterOperation() const
{
    return storage_ ? WasteOperation::AlterStorageOutside : WasteOperation::AlterDisposalOutside;
}

bool OutsideScreen::inState() const
{
    // Anything but "Outrs" counts as in the state, an empty text included.
    return local_ != kOutrs;
}

// Fills the header and the four lists. It reads operation_ and local_, so both must be set before,
// and it runs again when fill() finds another mode.
void OutsideScreen::Form_Load()
{
    header.fill(ctx);
    pnlmuncp->show();
    // The code is part of the row's key, so the list that chooses it is offered for an include and
    // not for an alteration.
    pnlRes->setVisible(operation_ == includeOperation());
    lstRes->clear();
    lstCodRes->clear();
    for (const store::Entry& e : store::destinations(ctx.db(), storage_)) {
        lstRes->addItem(e.name);
        lstCodRes->addItem(e.code);
    }
    LSTMUNCP->clear();
    LstUf->clear();
    for (const store::Place& p : store::places(ctx.db(), inState())) {
        LSTMUNCP->addItem(p.dmuncp);
        // The code always takes three characters and " - " another three, so the state starts at
        // index 6, as in "035 - MG". LSTMUNCP_DblClick cuts the text at these positions.
        LstUf->addItem(QStringLiteral("%1").arg(p.nmuncp % 1000, 3, 10, QChar(u'0')) + QStringLiteral(" - ") +
                       p.dresmdmuncp);
    }
    // The first row is made current only where there is one; an empty list stays without a choice.
    for (QListWidget* l : {lstRes, lstCodRes, LSTMUNCP, LstUf})
        if (l->count() > 0)
            l->setCurrentRow(0);
}

// The labels and fields of the location mode.
void OutsideScreen::setLocation()
{
    const bool sp = inState();
    txtdmuncpoutrs->setVisible(!sp);
    LblMuncp->setVisible(!sp);
    LblOutrs->setVisible(!sp);
    LblSP->setVisible(sp);
    LblMuncpEst->setText(sp ? QStringLiteral("Município") : QStringLiteral("Estado"));
    if (sp)
        pnldlocal->setEnabled(true);
}

// Takes over the task before anything is filled, since the list loading and fill() both depend on
// the operation and the mode. The result is that of prepareDestination, which is given both steps
// as functions.
bool OutsideScreen::prepare(const WasteTask& task)
{
    operation_ = task.operation.value();
    // A task without a location keeps the present mode for now. Any given text other than "Outrs"
    // means the state.
    if (!task.local.isEmpty())
        local_ = task.local == kOutrs ? kOutrs : kSP;
    return prepareDestination(
        ctx, task, handed_,
        {{txtcresdu, txtnresduident, txtdresdu, txtcestdofisco, txticlassresdu, txtqresdu}, txtcSiglaUnidd},
        [this] {
            Form_Load();
            setLocation();
        },
        [&] { return fill(task); });
}

// For an alteration, the stored receiver.
bool OutsideScreen::fill(const WasteTask& task)
{
    // An include has nothing to load and succeeds at once; an operation that is neither of this
    // screen's two is refused.
    if (operation_ == includeOperation())
        return true;
    if (operation_ != alterOperation())
        return false;
    const auto stored =
        store::read(ctx.db(), core::openDeclarationKey(ctx), handed_.unit, handed_.key, task.destination);
    // The row may no longer exist, and then there is nothing to alter.
    if (!stored)
        return false;
    // Without the opener's word the mode follows the stored place: in-state
    // municipalities have codes of 100 and above.
    if (task.local.isEmpty()) {
        // A stored code 350 gives "SP" and 35 gives "Outrs". The lists are loaded again because
        // the places on offer depend on the mode.
        local_ = (*stored)["NMUNCPRESDU"].toInt() >= 100 ? kSP : kOutrs;
        Form_Load();
        setLocation();
    }
    const bool sp = inState();
    // The binder asks for each value by column name; in the state the answer for the state column
    // is replaced by "SP", and the rest comes from the stored row.
    binder_.load([&](const QString& column) { return sp && column == kState ? QVariant(kSP) : (*stored)[column]; });
    txtdresduarmzn->setText(destinationName(txtnarmzn->text(), txtdresduarmzn->text()));
    // Loading gives bare digits, so the mask is applied here; an empty box is left without
    // punctuation.
    if (!txtcCnpj->text().isEmpty())
        core::Formatar_Mascara(txtcCnpj);
    return true;
}

void OutsideScreen::Form_Activate()
{
    // The snapshot has to be taken after prepare() has filled the fields, otherwise the loaded
    // values themselves would count as edits.
    binder_.snapshot().take();
    commands_.changed(false);
    if (operation_ == includeOperation())
        txtRes->setFocus();
    else
        txtdRazaoSocil->setFocus();
}

void OutsideScreen::Verificar_Alteracao()
{
    // The answer is worked out anew each time, so a field put back to its first value no longer
    // counts as changed.
    commands_.changed(binder_.snapshot().changed());
}

void OutsideScreen::picked()
{
    // A pick counts as a change at once, without a look at the snapshot, even if the same entry is
    // chosen again.
    commands_.changed(true);
}

void OutsideScreen::lstRes_DblClick()
{
    const int i = lstRes->currentRow();
    if (i < 0)
        return;
    // The same row number leads from the name to its code in the hidden list.
    lstCodRes->setCurrentRow(i);
    const QString code = lstCodRes->item(i)->text();
    // A waste can hold a destination code once in this table. A code already there is refused
    // before any field is touched, so the earlier choice stays.
    if (!newDestination(this, store::exists(ctx.db(), core::openDeclarationKey(ctx), handed_.unit, handed_.key, code),
                        storage_ ? QStringLiteral("Armazenamento já Cadastrado") : QStringLiteral("Disposto já Cadastrado"),
                        txtRes))
        return;
    txtnarmzn->setText(code);
    txtdresduarmzn->setText(destinationName(code, lstRes->item(i)->text()));
    txtdRazaoSocil->setFocus();
    picked();
}

void OutsideScreen::LSTMUNCP_DblClick()
{
    const int i = LSTMUNCP->currentRow();
    if (i < 0)
        return;
    LstUf->setCurrentRow(i);
    const QString code = LstUf->item(i)->text();
    // From "035 - MG" the code is "035" and, outside the state, the letters at index 6 give "MG".
    // In the state the text is not cut for it, as "SP" is fixed.
    txtnmuncp->setText(code.mid(0, 3));
    txtdmuncp->setText(LSTMUNCP->item(i)->text());
    if (inState()) {
        Txtuf->setText(kSP);
        Txtqutmn->setFocus();
    } else {
        // Outside the state the list gives only the state, so the focus goes to the box where the
        // municipality is typed.
        Txtuf->setText(code.mid(6, 2));
        txtdmuncpoutrs->setFocus();
    }
    picked();
}

// The binder supplies the bound fields. The four values added here have no bound column: the
// screen's kind, the mode, the CEP as shown and the caption used in a message.
rules::Draft OutsideScreen::draft() const
{
    rules::Draft d = binder_.draft();
    d.storage = storage_;
    d.inState = inState();
    d.cepShown = txtccep->text();
    d.lblMuncpEst = LblMuncpEst->text();
    return d;
}

void OutsideScreen::cmdOk_Click()
{
    // The clean-up of the boxes comes before the draft is read, so the checks and the saved row
    // see the cleaned text.
    core::Retirar_Caracter(this);
    const rules::Draft d = draft();
    const rules::Outcome outcome = rules::check(d, [this](const QString& cep, qint32 nmuncp) {
        return store::consscep(ctx.db(), cep, nmuncp);
    });
    const QString cnpj = outcome.failure && outcome.failure->control == QStringLiteral("txtcCnpj")
                             ? QStringLiteral("null")
                             : outcome.gCNPJ;
    // Nothing is written after a failed check; the typed values stay in place for correction.
    if (outcome.failure) {
        // The search box lies in a panel that an alteration hides, and a hidden box cannot take
        // the focus.
        if (outcome.failure->control == QStringLiteral("txtRes")) {
            pnlRes->show();
            lblMsgResduArmzn->show();
        }
        refuse(*outcome.failure);
        return;
    }
    if (operation_ == includeOperation())
        include(d, cnpj);
    else if (operation_ == alterOperation())
        alter(d, cnpj);
}

// Saves a new receiver and leaves the screen ready for another one of the same waste. Emptying
// comes only after a successful save.
void OutsideScreen::include(const rules::Draft& d, const QString& cnpj)
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const store::OutsideRow row = rules::row(d, cnpj);
    if (!core::Salvar(ctx, [&] { store::insert(ctx.db(), key, handed_.unit, handed_.key, row); }, core::Success::Incluido))
        return;  // what was typed stays for another try
    // The code is taken from the row and not from its box, which the next line clears. Option and
    // code together name what was included last.
    included_ = {storage_ ? list_rules::ArmazenadoFora : list_rules::DispostoFora, row.cdestnresdu};
    emptyReceiver();
    nextOrBack(this, txtRes);
}

void OutsideScreen::alter(const rules::Draft& d, const QString& cnpj)
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const store::OutsideRow row = rules::row(d, cnpj);
    // The last argument is true for treatment or disposal, the one case in which rules::row sets
    // the document fields.
    saveAlteration(this, [&] { store::update(ctx.db(), key, handed_.unit, handed_.key, row, !storage_); });
}

// Ready for the next receiver of the same waste.
void OutsideScreen::emptyReceiver()
{
    binder_.clear();
    txtRes->clear();
    Txtmuncp->clear();
    for (QListWidget* l : {lstRes, lstCodRes, LSTMUNCP, LstUf})
        if (l->count() > 0)
            l->setCurrentRow(0);
    // Set last, so that whatever the clearing set off, the commands end in the unchanged state.
    commands_.changed(false);
}

void OutsideScreen::cmdfechar_Click()
{
    // Goes back without saving; what was typed since the last save is not written.
    backToList(this);
}

}  // namespace waste
