/*
 * Builds the delivery entry form, loads and saves the one row behind it, and shows the fee beside
 * it. The constructor makes the widgets, ties the field rules to them and then loads, in that
 * order, since each step uses what the one before made. The row passes between binder_ and
 * delivery_store, while setEditing keeps the buttons and the field frame in step with whether a
 * row exists and is being edited. Saving and deleting run through core::Salvar, and its result
 * together with ctx.gRetomar decides whether the screen moves on. The fee is read separately and
 * is not part of the saved row.
 */
#include "declaration/frmEntrg.h"

#include "core/command_frame.h"
#include "core/section_header.h"
#include "core/declaration_key.h"
#include "core/context.h"
#include "platform/database.h"
#include "core/errors.h"
#include "core/field_layout.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "declaration/delivery_store.h"
#include "declaration/fee_rules.h"
#include "declaration/telephone_rules.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/masked_edit.h"
#include "platform/regional.h"
#include "core/tables/declaration.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace core::tables;

namespace declaration {

namespace form = platform::form;
using platform::Buttons;
using platform::Icon;
namespace rules = delivery_rules;

namespace {

// Makes a label whose caption breaks into lines inside the given box and starts at its top left.
// The font is copied, made bold and set back, because a widget's font cannot be changed in place.
QLabel* wrapped(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height,
                bool bold)
{
    QLabel* label = form::label(parent, name, caption, left, top, width, height);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

}  // namespace

frmEntrg::frmEntrg(core::Context& context) : core::Screen(context, core::ScreenId::frmEntrg)
{
    setWindowTitle(QStringLiteral("Entrega do Plavendo"));
    setHelpTopic(QStringLiteral("35_entrega_do_plavendo.htm"));
    buildControls();
    connectRules();
    core::handled(ctx, [&] { Form_Load(); });
}

void frmEntrg::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, false);

    buildFee();
    // Building the layout sets the member pointers named by keep and ties the bound fields to
    // binder_, so connectRules must come after it. The returned widgets open the tab chain below.
    const QList<QWidget*> fields = layout().build(*this, binder_);

    Label12 = wrapped(this, "Label12",
                      QStringLiteral("Declaro para os devidos fins de direito, sob pena de responsabilidade civil e "
                                     "criminal, que as informações prestadas são a mais pura expressão da verdade."),
                      120, 5475, 11475, 495, true);
    // Replaces the top-left alignment that wrapped has just given the label.
    Label12->setAlignment(Qt::AlignCenter);

    Frame10 = core::buildCommandFrame(
        *this,
        {.name = "Frame10",
         .caption = QStringLiteral("Entrega"),
         .at = {120, 6600, 5655, 780},
         .highlighted = true,
         .first = {240, 300, 870, 345},
         .step = 1080,
         .commands = {{&cmdOk, "cmdOk", QStringLiteral("&OK"), [this] { cmdOk_Click(); }},
                      {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), [this] { cmdCancelar_Click(); }},
                      {&cmdIncluir, "cmdIncluir", QStringLiteral("&Incluir"), [this] { cmdIncluir_Click(); }},
                      {&cmdAlterar, "cmdAlterar", QStringLiteral("&Alterar"), [this] { cmdAlterar_Click(); }},
                      {&cmdExcluir, "cmdExcluir", QStringLiteral("&Excluir"), [this] { cmdExcluir_Click(); }}}});
    // Can only be made here: the frame above has just set cmdOk and cmdCancelar through their
    // addresses.
    commands_ = core::EditCommands(cmdOk, cmdCancelar);

    // The way on closes the delivery.
    Frame1 = core::buildCommandFrame(
        *this, core::operationFrame(
                   "Frame1", {{&cmdVoltar, "cmdVoltar", QStringLiteral("&Voltar"), [this] { cmdVoltar_Click(); }},
                              {&cmdContinuar, "cmdContinuar", QStringLiteral("&Fechar"),
                               [this] { cmdContinuar_Click(); }}}));
    form::fitCaptions(this);

    const QList<QWidget*> order =
        fields + QList<QWidget*>{cmdOk, cmdCancelar, cmdIncluir, cmdAlterar, cmdExcluir, cmdVoltar, cmdContinuar};
    // Starting at 1 links each widget to the one before it, so the chain runs from the first field
    // through "OK" and ends at cmdContinuar.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

}

// The price, unit and note widgets are kept as members because CalcularReceita overwrites them.
// Until it succeeds they show an empty price, "UFESP" and the initial note.
void frmEntrg::buildFee()
{
    MATRIPRIMAPRODTESTCG = form::frame(this, "MATRIPRIMAPRODTESTCG", QString(), 120, 735, 11475, 2775);
    pnlndocmn = new QFrame(MATRIPRIMAPRODTESTCG);
    pnlndocmn->setObjectName(QStringLiteral("pnlndocmn"));
    form::place(pnlndocmn, 60, 150, 11355, 2565);
    Label5 = wrapped(pnlndocmn, "Label5", QStringLiteral("Preço da solicitação da licença :"), 120, 150, 3600, 255,
                     true);
    txtvrecta = form::textBox(pnlndocmn, "txtvrecta", 3780, 105, 1695, 315, 32767);
    // Read-only rather than disabled, so the price can still be selected and copied but not typed
    // over.
    txtvrecta->setReadOnly(true);
    txtvrecta->setAlignment(Qt::AlignRight);
    Label10 = wrapped(pnlndocmn, "Label10", QStringLiteral("UFESP"), 5580, 150, 900, 255, true);
    Label8 = wrapped(pnlndocmn, "Label8", fee::initialNote(), 120, 480, 11115, 1260, false);
    Label2 = wrapped(pnlndocmn, "Label2",
                     QStringLiteral("IMPORTANTE: Apesar de o sistema calcular e apresentar o valor relativo ao preço "
                                    "da análise da sua solicitação, o pagamento desse valor somente deverá ser "
                                    "realizado por meio da Ficha de Compensação a ser emitida pela Agência Ambiental "
                                    "da ORVALE."),
                     120, 1800, 11115, 660, true);
}

// The delivery row's fields, each declared once where it is built, in the
// order the row loads: the answer comes before the quantity it frees.
const core::FieldLayout<frmEntrg, delivery_rules::Draft>& frmEntrg::layout()
{
    using S = frmEntrg;
    using Draft = rules::Draft;
    using Row = core::FieldRow<S, Draft>;
    using core::Binding;
    using core::Control;
    // Static, so the table is built once, on the first call, and serves every instance: it holds
    // pointers to members, not to widgets.
    static const core::FieldLayout<S, Draft> rows{
        {},
        std::nullopt,
        {
            Row(Control::Frame, "fra3", {120, 3570, 11475, 1815}).keep(&S::fra3),
            Row(Control::Text, "txtDNOME", {1000, 225, 4500}).in("fra3")
                .caption("lblDNOME", "Nome :", {120, 270, 825})
                .maxLength(50)
                .bind(Binding::Text, ENTRG::DNOME, &Draft::dnome)
                .tab(10)
                .keep(&S::txtDNOME),
            Row(Control::Text, "txtDCARGO", {6500, 225, 4800}).in("fra3")
                .caption("lblDCARGO", "Cargo :", {5700, 270, 750})
                .maxLength(50)
                .bind(Binding::Text, ENTRG::DCARGO, &Draft::dcargo)
                .tab(20)
                .keep(&S::txtDCARGO),
            Row(Control::Text, "txtNRG", {1000, 690, 1500}).in("fra3")
                .caption("lblNRG", "RG :", {120, 735, 825})
                .maxLength(10)
                .bind(Binding::Typed, ENTRG::NRG, &Draft::nrg, core::Typing::Digits)
                .tab(30)
                .keep(&S::txtNRG),
            // One caption over the area code and the number.
            Row(Control::Text, "txtnDDD", {3800, 690, 450}).in("fra3")
                .caption("lblTelefone", "Telefone :", {2800, 735, 975})
                .maxLength(2)
                .named("Telefone, DDD")
                .bind(Binding::Typed, ENTRG::NDDD, &Draft::nddd, core::Typing::Code, rules::dddShown)
                .tab(40)
                .keep(&S::txtnDDD),
            Row(Control::Masked, "txtntelfn", {4300, 690, 1200}).in("fra3")
                .mask(telephone_rules::kMask, telephone_rules::kNineDigitMask)
                .named("Telefone, número")
                .bind(Binding::Digits, ENTRG::NTELFN, &Draft::telephoneDigits, core::Typing::Text,
                      rules::telephoneDigits)
                .tab(50)
                .keep(&S::txtntelfn),
            Row(Control::Option, "optANEXO(0)", {1980, 1200, 705, 315}).in("fra3")
                .caption("lblANEXO", "Documentos Anexos :", {120, 1230, 1800})
                .text("Sim")
                .tab(60)
                .keepIn(&S::optANEXO),
            Row(Control::Option, "optANEXO(1)", {2760, 1200, 705, 315}).in("fra3")
                .text("Não")
                .noOf("optANEXO(0)", ENTRG::IANEXO, &Draft::anexo)
                .tab(70)
                .keepIn(&S::optANEXO),
            Row(Control::Text, "txtNQUANT", {4900, 1185, 705}).in("fra3")
                .caption("lblNQUANT", "Quantidade :", {3800, 1230, 1050})
                .maxLength(4)
                .disabled()
                .bind(Binding::Typed, ENTRG::NQUANT, &Draft::quantity, core::Typing::Digits, rules::quantityShown)
                .tab(80)
                .keep(&S::txtNQUANT),
        }};
    return rows;
}

void frmEntrg::connectRules()
{
    fields().add(txtnDDD, [this](QWidget* next) { return txtnDDD_Validate(next); });
    fields().rule(txtntelfn, {{}, [this](QWidget*) { return txtntelfn_Validate(); },
                              [this] { txtntelfn->setText(rules::telephoneShown(txtntelfn->clipText())); }});
    // Leaving "Sim" goes on to the quantity. The box is enabled first because a disabled widget
    // cannot take the focus.
    fields().onLeave(optANEXO[0], [this] {
        txtNQUANT->setEnabled(true);
        txtNQUANT->setFocus();
    });
    fields().onLeave(optANEXO[1], [this] { txtNQUANT->setEnabled(false); });
    // The loop variable is captured by value, so each handler keeps its own index: 0 for "Sim", 1
    // for "Não".
    for (int i = 0; i < 2; ++i)
        onSelected(optANEXO[i], [this, i] { optANEXO_Click(i); });
}

void frmEntrg::Form_Load()
{
    header.fill(ctx);
    CarregarEntrg();
    // The fee touches only its own widgets, so a refusal here leaves the loaded row and the button
    // states as they are.
    CalcularReceita();
}

void frmEntrg::Form_Activate()
{
    cmdContinuar->setFocus();
}

// With (false, false) only "Incluir" is open, with (false, true) only "Alterar" and "Excluir", and
// while editing none of the three, whatever hasRow says. commands_ gets the same editing flag for
// "OK" and "Cancelar".
void frmEntrg::setEditing(bool editing, bool hasRow)
{
    // Disabling the frame disables the fields inside it. Enabling it again does not free a field
    // that was disabled on its own, so txtNQUANT stays closed until the "Sim" answer opens it.
    fra3->setEnabled(editing);
    cmdIncluir->setEnabled(!editing && !hasRow);
    cmdAlterar->setEnabled(!editing && hasRow);
    cmdExcluir->setEnabled(!editing && hasRow);
    commands_.changed(editing);
}

// Puts the screen in the state without a row and empties the fields before looking at the result,
// so nothing of an earlier row remains when none is found. Cancelling and deleting call it too, to
// bring the screen back to what is stored.
void frmEntrg::CarregarEntrg()
{
    platform::WaitCursor wait;
    const std::optional<platform::Row> row = delivery_store::entrega(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC});
    setEditing(false, false);
    binder_.clear();
    if (!row)
        return;
    binder_.load(*row);
    setEditing(false, true);
    // Must follow the load, which fills the box: the digits are read back without the mask and set
    // again in the shape telephoneShown gives them.
    txtntelfn->setText(rules::telephoneShown(txtntelfn->clipText()));
}

void frmEntrg::CalcularReceita()
{
    const fee::Inputs inputs = delivery_store::feeInputs(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC});
    // Set before the fee is worked out, so the activity code reaches the context even when the fee
    // is then refused.
    if (inputs.company)
        ctx.gCodAtividade = inputs.company->activity.code;
    const fee::Outcome outcome = fee::workOut(inputs);
    // A refusal is shown as a message and leaves the price, unit and note as they were.
    if (!outcome.fee) {
        inform(outcome.refusal, Icon::None, QString());
        platform::restoreDefaultCursor();
        return;
    }
    txtvrecta->setText(outcome.fee->amountText);
    Label10->setText(outcome.fee->unit);
    Label8->setText(outcome.fee->note);
}

// Decides whether the area code may be left; next is the widget about to take the focus and may be
// null. With an empty code, a move by keyboard to another field of fra3 is redirected to the
// telephone, while a move to a button outside the frame goes through.
bool frmEntrg::txtnDDD_Validate(QWidget* next)
{
    const rules::Leave leave = rules::leaveDdd(txtnDDD->text());
    if (!leave.accepted)
        return refuse(core::CheckFailure{QString(), rules::kDddRefused});
    txtnDDD->setText(leave.text);
    // Past an empty area code the telephone comes next; a click lands where it is made.
    if (leave.text.isEmpty() && next && next != txtntelfn && fra3->isAncestorOf(next) &&
        !fields().leavingByClick())
        txtntelfn->setFocus();
    return true;
}

// The rule judges the text without the mask, and an accepted number is written back in the form
// the rule returns.
bool frmEntrg::txtntelfn_Validate()
{
    const rules::Leave leave = rules::leaveTelephone(txtntelfn->clipText());
    if (!leave.accepted)
        return refuse(core::CheckFailure{QString(), rules::kTelephoneRefused});
    txtntelfn->setText(leave.text);
    return true;
}

void frmEntrg::optANEXO_Click(int index)
{
    // "Não" also empties the quantity, so a number typed under an earlier "Sim" is not saved with
    // it.
    if (index == 1) {
        txtNQUANT->clear();
        txtNQUANT->setEnabled(false);
    } else {
        txtNQUANT->setEnabled(true);
    }
}

void frmEntrg::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    operation_ = core::Operation::Include;
    // Opens the frame before the focus is set, since txtDNOME cannot take it while its frame is
    // disabled.
    setEditing(true, false);
    txtDNOME->setFocus();
}

void frmEntrg::cmdAlterar_Click()
{
    operation_ = core::Operation::Alter;
    setEditing(true, true);
    txtDNOME->setFocus();
}

rules::Draft frmEntrg::draft() const
{
    return binder_.draft();
}

void frmEntrg::cmdOk_Click()
{
    // Runs before the draft is read, so the check and the stored row both see the fields as this
    // call leaves them.
    core::Retirar_Caracter(this);
    if (operation_ != core::Operation::None)
        Gravar_Entrega();
}

// Checks the draft, turns the fields into a row, and replaces the stored one. A failed check
// returns with the entry still open, so the user can correct it and press "OK" again.
void frmEntrg::Gravar_Entrega()
{
    QVariantList row;
    {
        // The inner block ends this wait cursor before the save and its message box.
        platform::WaitCursor wait;
        if (!passes(rules::check(draft())))
            return;
        // Throws when a numeric field holds no whole number; standing before the save, it leaves
        // the stored row untouched in that case.
        row = delivery_store::storedRow(binder_.values());
    }
    const core::CompanyCode code{ctx.gNMUNCP, ctx.gNSEQNC};
    // The whole row is replaced, so one path serves both a new entry and a change; operation_ only
    // picks the message that follows.
    const bool saved = core::Salvar(ctx, [&] { delivery_store::replace(ctx.db(), code, ctx.gAINFRM, row); });
    if (saved)
        inform(operation_ == core::Operation::Include ? QStringLiteral("Incluído com Sucesso.")
                                                      : QStringLiteral("Alterado com Sucesso."));
    // A database failure keeps the entry open; after another the user chose to go on.
    else if (!ctx.gRetomar)
        return;
    setEditing(false, true);
}

void frmEntrg::cmdCancelar_Click()
{
    // Reading the stored row again discards what was typed and closes the entry.
    CarregarEntrg();
    cmdContinuar->setFocus();
}

void frmEntrg::cmdExcluir_Click()
{
    if (!ask(QStringLiteral("Deseja Excluir os Ítens?.")))
        return;
    // Made after the question, so the wait cursor does not show while the user is answering.
    platform::WaitCursor wait;
    const core::CompanyCode code{ctx.gNMUNCP, ctx.gNSEQNC};
    const bool removed = core::Salvar(ctx, [&] {
        delivery_store::remove(ctx.db(), code);
        // Comes after the removal, so if that throws the answers stay on the screen.
        binder_.clearAnswers();
    });
    if (!removed && !ctx.gRetomar)
        return;
    // After a removal the reload finds no row and enables "Incluir", which is why the focus can go
    // there next.
    CarregarEntrg();
    if (removed)
        core::focusAfterRemoval(nullptr, cmdIncluir);
}

void frmEntrg::cmdContinuar_Click()
{
    platform::WaitCursor wait;
    close();
    core::Atualizar_Situacao(ctx);
    ctx.navigator->show(core::ScreenId::frmQDX);
}

// Picks the screen to go back to. A simplified request, marked "sim" by frmObjtv::cmdfechr_Click,
// skips the monitoring screens and updates the situation first. Otherwise one or more monitored
// parameters lead to frmMontrEmissConsl, and none leads to the question on frmMontrConsl.
void frmEntrg::cmdVoltar_Click()
{
    platform::WaitCursor wait;
    close();
    if (ctx.gSimplificado == QLatin1String("sim")) {
        core::Atualizar_Situacao(ctx);
        ctx.navigator->show(core::ScreenId::frmQDX);
        return;
    }
    const core::CompanyCode code{ctx.gNMUNCP, ctx.gNSEQNC};
    if (delivery_store::monitoredParameters(ctx.db(), code, ctx.gAINFRM) > 0) {
        ctx.navigator->show(core::ScreenId::frmMontrEmissConsl);
        return;
    }
    // The navigator may give back no screen, and then there is no answer to set.
    core::Screen* question = ctx.navigator->show(core::ScreenId::frmMontrConsl);
    if (!question)
        return;
    // The question comes back answered "não".
    if (auto* no = question->findChild<QAbstractButton*>(QStringLiteral("chkMontr(1)")))
        no->setChecked(true);
}

}  // namespace declaration
