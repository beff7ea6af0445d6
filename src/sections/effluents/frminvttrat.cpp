/*
 * Adds a treatment to the chain of one effluent, or alters one that is already there. prepare()
 * must run first: it stores the operation, fills the effluent header and, in an alteration, loads
 * the chosen row, and Form_Activate then takes the snapshot that later edits are compared with.
 * Every edit path ends in Verificar_Alteracao, which sets the commands from that comparison.
 * cmdOk_Click saves through the include or the alter path, using the unit and effluent kept by
 * fill(). ctx.gNovoCodigo carries between handlers whether the code in the box is a new user code
 * or one picked from the list.
 */
#include "sections/effluents/frminvttrat.h"

#include "core/command_frame.h"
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
#include "platform/cursor.h"
#include "platform/field_names.h"
#include "platform/form.h"
#include "sections/effluents/screen_parts.h"
#include "sections/effluents/treatment_store.h"
#include "core/tables/effluents.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace core::tables;

namespace effluents {

namespace form = platform::form;
namespace rules = treatment_rules;
using platform::Answer;
using platform::Icon;

namespace {

const core::ColumnName kCode = AGUATRATM::NTRATM;
const core::ColumnName kPosition = AGUATRATM::NSEQNCTRATM;
const core::ColumnName kMark = AGUATRATM::SREPTCTRATM;
const core::ColumnName kName = AGUATRATM::DTRATM;

}  // namespace

// The controls come first because connectRules() hands their pointers to the connections and the
// binder.
frminvttrat::frminvttrat(core::Context& context) : EffluentEditScreen(context, core::ScreenId::frminvttrat)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição da Água  -  Efluentes Líquidos (Tratamentos)"));
    setHelpTopic(QStringLiteral("24_fontes_de_poluição_da_água_efluentes_tratamento.htm"));
    buildControls();
    connectRules();
}

void frminvttrat::buildControls()
{
    form::size(this, 11715, 7425);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);
    buildHeader();

    pnlTrat = form::frame(this, "pnlTrat", QStringLiteral("Tratamento"), 120, 2640, 7300, 2700);
    lblTrat = form::label(pnlTrat, "lblTrat", core::kHintQuick, 120, 240, 7000, 255);
    txtTrat = form::textBox(pnlTrat, "txtTrat", 120, 540, 7000, 315);
    lstTrat = core::pickList(pnlTrat, "lstTrat", 120, 900, 7000, 1680, false);
    form::nameSearch(txtTrat, QStringLiteral("Tratamentos"), {lstTrat});
    cmdCadastrar = form::button(this, "cmdCadastrar", QStringLiteral("Ca&dastrar Unidade de Tratamento"), 7620,
                                3180, 3900, 420);

    pnlCodigo = form::make<QFrame>(this, "pnlCodigo", 120, 5460, 900, 660);
    form::label(pnlCodigo, "", QStringLiteral("Código"), 0, 0, 900, 255);
    txtNTRATM = form::textBox(pnlCodigo, "txtNTRATM", 0, 300, 900, 315, 3);
    txtNTRATM->setAlignment(Qt::AlignCenter);
    // The code is never typed: it comes from a pick in the list, from cmdCadastrar_Click or from
    // the row loaded by fill(). Disabling the panel disables the box inside it.
    pnlCodigo->setEnabled(false);

    Panel3D1 = form::make<QFrame>(this, "Panel3D1", 1140, 5460, 7800, 660);
    form::label(Panel3D1, "", QStringLiteral("Descrição"), 0, 0, 7800, 255);
    txtDTRATM = form::textBox(Panel3D1, "txtDTRATM", 0, 300, 7800, 315);
    // The name stays locked while it belongs to a listed treatment. cmdCadastrar_Click opens it
    // for a new code, and a later pick from the list locks it again.
    Panel3D1->setEnabled(false);

    pnlntratm = form::make<QFrame>(this, "pnlntratm", 9060, 5460, 600, 660);
    form::label(pnlntratm, "", QStringLiteral("SEQ"), 0, 0, 600, 255);
    TXTNSEQNCTRATM = form::textBox(pnlntratm, "TXTNSEQNCTRATM", 0, 300, 600, 315, 2);
    TXTNSEQNCTRATM->setAlignment(Qt::AlignCenter);

    pnlTratm = form::make<QFrame>(this, "pnlTratm", 9780, 5460, 480, 660);
    form::label(pnlTratm, "", QStringLiteral("R"), 0, 0, 480, 255);
    TXTSREPTCTRATM = form::textBox(pnlTratm, "TXTSREPTCTRATM", 0, 300, 480, 315, 1);
    // The caption is a letter: a reader says what it stands for.
    TXTSREPTCTRATM->setAccessibleName(QStringLiteral("R, Repetição"));
    TXTSREPTCTRATM->setAlignment(Qt::AlignCenter);

    fraOperacao = core::buildCommandFrame(
        *this, core::editFrame("fraOperacao", 8190, 6480,
                               {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                                {&cmdCancl, "cmdCancl", QStringLiteral("&Cancelar"), [this] { cmdfechr_Click(); }},
                                {&cmdfechr, "cmdfechr", QStringLiteral("&Fechar"), [this] { cmdfechr_Click(); }}}));
    // Needs the three buttons, whose pointers are filled by the frame built just above.
    commands_ = core::EditCommands(cmdOk, cmdCancl, cmdfechr);
    commands_.changed(false);
    form::fitCaptions(this);

    // autoAdvance() follows this order: a full position box leads to the mark, and a full mark
    // leads to cmdOk. Qt passes over boxes and buttons that are disabled.
    tabOrder({txtTrat, lstTrat, txtNTRATM, txtDTRATM, TXTNSEQNCTRATM, TXTSREPTCTRATM, cmdOk, cmdCancl, cmdfechr,
              cmdCadastrar});

    onClick(cmdCadastrar, &frminvttrat::cmdCadastrar_Click);
}

// The effluent the chain belongs to, shown only.
void frminvttrat::buildHeader()
{
    fraDespj = form::frame(this, "fraDespj", QString(), 120, 735, 11475, 1815);
    fraDespj->setEnabled(false);
    buildEffluentBoxes(fraDespj, effluentBoxesOf(this),
                       {.boxes = {{{"Código", 120, 405, 900},
                                   {"Despejo", 1080, 405, 4380},
                                   {"Etapa", 5520, 405, 660},
                                   {"Vazão (m³/d)", 6240, 405, 1140},
                                   {"Método", 7440, 405, 780},
                                   {"Periodicidade", 8280, 405, 1080},
                                   {"Volume (m³)", 9420, 405, 960},
                                   {"Duração (h)", 10440, 405, 900},
                                   {"Vazão Recirculada (m³/d)", 120, 1245, 1800},
                                   {"Vazão Lançada (m³/d)", 1980, 1245, 1800},
                                   {"Disposição Final", 3840, 1245, 1200},
                                   {"", 5100, 1245, 2880},
                                   {"Complemento", 8040, 1245, 3300}}},
                        .captionAbove = 285,
                        .displayOnly = true});
    // Q7,10 belongs to the effluent editor; here it is carried, not shown.
    lblq710 = form::label(fraDespj, "lblq710", QStringLiteral("Q7,10 (m³/d)"), 10440, 960, 600, 255);
    txtq710 = form::displayBox(fraDespj, "txtq710", 10440, 1245, 600, 315);
    lblqexpntq710 = form::label(fraDespj, "lblqexpntq710", QStringLiteral("E"), 11100, 960, 240, 255);
    txtqexpntq710 = form::displayBox(fraDespj, "txtqexpntq710", 11100, 1245, 240, 315);
    // These four lie over the Complemento box, which runs from 8040 to 11340 on the same row, so
    // they would cover part of it if shown.
    for (QWidget* w : {static_cast<QWidget*>(lblq710), static_cast<QWidget*>(txtq710),
                       static_cast<QWidget*>(lblqexpntq710), static_cast<QWidget*>(txtqexpntq710)})
        w->hide();
}

void frminvttrat::connectRules()
{
    core::typing(txtTrat, core::Typing::Text);
    core::searchPickList(
        txtTrat, lstTrat, [this] { core::handled(ctx, [&] { lstTrat_DblClick(); }); }, core::EmptyEnter::Chooses, true);

    // textEdited is emitted for the user's typing and not for setText, so values written by code,
    // such as a loaded row, never move the focus.
    connect(TXTNSEQNCTRATM, &QLineEdit::textEdited, this, [this] { autoAdvance(TXTNSEQNCTRATM); });
    connect(TXTSREPTCTRATM, &QLineEdit::textEdited, this, [this] { autoAdvance(TXTSREPTCTRATM); });

    fields().onLeave(TXTNSEQNCTRATM, [this] { Verificar_Alteracao(); });
    fields().onLeave(txtDTRATM, [this] { Verificar_Alteracao(); });
    fields().rule(TXTSREPTCTRATM, {{},
                                   [this](QWidget*) {
                                       // Put in capitals before the check, so the rule judges the
                                       // text that stays in the box: a typed "a" is tested as "A".
                                       TXTSREPTCTRATM->setText(TXTSREPTCTRATM->text().toUpper());
                                       return passes(rules::repetitionMark(TXTSREPTCTRATM->text()));
                                   },
                                   [this] { Verificar_Alteracao(); }});

    using rules::Draft;
    binder_.text(txtNTRATM, kCode, &Draft::ntratm)
        .typed(TXTNSEQNCTRATM, kPosition, core::Typing::Code, &Draft::nseqnctratm)
        .typed(TXTSREPTCTRATM, kMark, core::Typing::AsTyped, &Draft::sreptctratm)
        .text(txtDTRATM, kName, &Draft::dtratm);
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });
}

// Depends on the operation stored by prepare(). For an operation that is neither of the two
// treatment ones, this and altering() are both false, and cmdOk_Click then saves nothing.
bool frminvttrat::including() const
{
    return operation_ == EffluentOperation::IncludeTreatment;
}

bool frminvttrat::altering() const
{
    return operation_ == EffluentOperation::AlterTreatment;
}

void frminvttrat::Form_Load()
{
    header.fill(ctx);
    // Emptied before the test below, so a second load does not repeat the entries and an
    // alteration starts with no list.
    lstTrat->clear();
    if (!including())
        return;
    // The code travels as item data beside the name, and lstTrat_DblClick reads it back from
    // there.
    for (const treatment_store::Entry& e : treatment_store::treatments(ctx.db()))
        core::AddItem(lstTrat, e.name, e.code);
    if (lstTrat->count() > 0)
        lstTrat->setCurrentRow(0);
}

bool frminvttrat::prepare(const EffluentTask& task)
{
    // Set before anything is loaded, because Form_Load() and fill() both branch on it.
    operation_ = task.operation.value();
    bool found = false;
    core::handled(ctx, [&] {
        Form_Load();
        found = fill(task);
    });
    // Still false if an error cut the load short inside handled(), so the caller sees a failed
    // read and a missing row alike.
    return found;
}

// The effluent's header, and in an alteration the unit of its chain as the
// list shows it; false when either row is gone.
bool frminvttrat::fill(const EffluentTask& task)
{
    if (!task.effluent)
        return false;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // Kept from the moment of loading, so both saves go to the unit whose effluent is on display,
    // even if the context moves to another one.
    unit_ = ctx.gNUnidd;
    effluent_ = *task.effluent;
    const auto effluent = readHeader(ctx.db(), key, unit_, effluent_);
    if (!effluent)
        return false;
    // The effluent is shown only, as the pollutant editor shows it.
    fillHeader(this, *effluent);
    if (!altering())
        return true;
    if (!task.treatment)
        return false;
    const auto row = treatment_store::read(ctx.db(), key, unit_, effluent_, *task.treatment);
    if (!row)
        return false;
    // The row as it was read stays here apart from the boxes, and Alterar_Tratamento() uses it to
    // tell the store which row to change.
    treatment_ = *task.treatment;
    const QVariantMap stored = treatment_store::byColumn(*row);
    binder_.load([&](const QString& column) { return stored.value(column); });
    return true;
}

void frminvttrat::Form_Activate()
{
    // Code, position and mark, and the name of a user treatment being
    // altered: the code of an alteration stays as it was filled.
    QList<core::ColumnName> compared{kCode, kPosition, kMark};
    // In an inclusion the name is left out of the comparison. In an alteration it counts only for
    // a user treatment, the one case where Alterar_Tratamento() passes a name on.
    if (!including() && rules::ownTreatment(rules::number(txtNTRATM->text())))
        compared << kName;
    binder_.compareOnly(compared);
    // Taken after fill() has loaded the boxes, so the stored values count as unchanged. Taken
    // earlier, an untouched alteration would already look edited.
    binder_.snapshot().take();
    ctx.gNovoCodigo = 0;
    if (including()) {
        cmdCadastrar->show();
        txtTrat->setFocus();
    } else if (altering()) {
        cmdCadastrar->hide();
        pnlTrat->hide();
        // An alteration passes only the mark and the name to the store, so the position is locked
        // and the focus goes to the mark.
        pnlntratm->setEnabled(false);
        TXTSREPTCTRATM->setFocus();
    }
}

void frminvttrat::Verificar_Alteracao()
{
    // The state is compared, not the act of typing: in an inclusion, a position typed as "2" and
    // then erased counts as no change.
    commands_.changed(binder_.snapshot().changed());
}

void frminvttrat::Limpar_Campos()
{
    binder_.clear();
    // The search box is not bound to a column, so the binder does not clear it.
    txtTrat->clear();
}

// A full box sends the focus on, as the next key would. The mark is read
// as it will be kept, so the commands are set before the focus lands.
void frminvttrat::autoAdvance(QLineEdit* box)
{
    // With a limit of 2, typing "1" stays in the box and "12" moves on. A one-digit position is
    // left with the keyboard or the mouse.
    if (box->text().size() < box->maxLength())
        return;
    if (box == TXTSREPTCTRATM)
        box->setText(box->text().toUpper());
    // A button still disabled at this moment would be skipped by the focus move below.
    Verificar_Alteracao();
    focusNextPrevChild(true);
}

void frminvttrat::lstTrat_DblClick()
{
    QListWidgetItem* item = lstTrat->currentItem();
    if (!item)
        return;
    // Drops a new code offered earlier by cmdCadastrar_Click; otherwise Incluir_Tratamento() would
    // check the picked treatment as a new one.
    ctx.gNovoCodigo = 0;
    Panel3D1->setEnabled(false);
    txtDTRATM->setText(item->text());
    txtNTRATM->setText(QString::number(item->data(core::kItemData).toInt()));
    // Called by hand because setText does not count as typing.
    Verificar_Alteracao();
    TXTNSEQNCTRATM->setFocus();
}

// Offers the first user code free in the whole store; nothing is stored
// until the unit is saved.
void frminvttrat::cmdCadastrar_Click()
{
    if (!ask(QStringLiteral("Cadastrar Unidade de Tratamento?"))) {
        txtTrat->setFocus();
        return;
    }
    txtTrat->clear();
    const auto code = treatment_store::freeUserCode(ctx.db());
    // With no code free, the boxes and ctx.gNovoCodigo stay as they were, and only the search text
    // is gone.
    if (!code) {
        inform(QStringLiteral("Superou o número de Unidade de Tratamento disponíveis para cadastro."),
               Icon::Critical);
        return;
    }
    txtNTRATM->setText(QString::number(*code));
    // Must precede setFocus(), since Qt gives no focus to a disabled box.
    Panel3D1->setEnabled(true);
    txtDTRATM->clear();
    txtDTRATM->setFocus();
    // Only zero or not zero matters: Incluir_Tratamento() turns it into the draft's newCode.
    ctx.gNovoCodigo = -1;
}

void frminvttrat::cmdOk_Click()
{
    // Runs before either path reads its draft, so what it changes in the boxes is what gets
    // checked and saved.
    core::Retirar_Caracter(this);
    if (including())
        Incluir_Tratamento();
    else if (altering())
        Alterar_Tratamento();
}

void frminvttrat::Incluir_Tratamento()
{
    rules::Draft d = binder_.draft();
    d.newCode = ctx.gNovoCodigo != 0;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    if (!passes(rules::include(ctx.db(), key, unit_, effluent_, d)))
        return;
    treatment_store::NewTreatment row;
    row.ntratm = rules::number(d.ntratm);
    // The name is stored only with a user code. A listed treatment gets a null here, whatever the
    // box shows.
    row.dtratm = rules::ownTreatment(row.ntratm) ? QVariant(d.dtratm) : QVariant();
    row.nseqnctratm = rules::number(d.nseqnctratm);
    row.sreptctratm = rules::repetition(d.sreptctratm);
    if (!core::Salvar(
            ctx, [&] { treatment_store::include(ctx.db(), key, unit_, effluent_, row); }, core::Success::Incluido))
        return;  // the user's entries stay
    // Written only after a successful save, and overwritten by each further inclusion, so the last
    // one remains.
    included_.treatment = QString::number(row.ntratm);
    Limpar_Campos();
    Verificar_Alteracao();
    // No ends the session. Any other answer leaves the emptied screen open for the next treatment
    // of the same effluent.
    if (ctx.gResposta == Answer::No) {
        cmdfechr_Click();
        return;
    }
    if (lstTrat->count() > 0)
        lstTrat->setCurrentRow(0);
    txtTrat->setFocus();
}

void frminvttrat::Alterar_Tratamento()
{
    const rules::Draft d = binder_.draft();
    const QVariant mark = rules::repetition(d.sreptctratm);
    std::optional<QString> name;
    // Decided by the code of the loaded row. For a listed treatment the name stays unset, which is
    // not the same as passing an empty text.
    if (rules::ownTreatment(treatment_.ntratm))
        name = d.dtratm;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    if (!core::Salvar(
            ctx, [&] { treatment_store::alter(ctx.db(), key, unit_, effluent_, treatment_, mark, name); },
            core::Success::Alterado))
        return;  // the user's entries stay
    cmdfechr_Click();
}

void frminvttrat::cmdfechr_Click()
{
    platform::WaitCursor wait;
    // Closing takes the focus from the current box, so the leave rules are suspended first.
    // Otherwise an entry being abandoned could still be checked on the way out.
    fields().suspend(true);
    close();
    showList();
}

}  // namespace effluents
