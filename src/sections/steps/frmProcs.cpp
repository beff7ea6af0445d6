/*
 * Runs the edit screen for one process step, either including a new one or altering an existing
 * one. The constructor builds the controls and wires the rules; the list screen then calls
 * prepare() and Receber(), in that order, since both the lists and the values loaded depend on the
 * operation. The draft binder links the text boxes to a draft, and its snapshot decides whether
 * the commands count the step as changed. Choosing a process from either list fills the name and
 * the hidden process code, and Ok checks the draft, saves it and either clears the screen for
 * another include or returns to the list.
 */
#include "sections/steps/frmProcs.h"

#include "sections/steps/frmProcsConsl.h"

#include "core/command_frame.h"
#include "core/section_header.h"
#include "core/declaration_key.h"
#include "core/context.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/field_names.h"
#include "platform/form.h"
#include "platform/regional.h"
#include "sections/steps/steps_store.h"
#include "core/tables/units.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

using namespace core::tables;

namespace steps {

namespace form = platform::form;
using platform::Answer;

namespace {

const QString kDicaRapida = QStringLiteral("( Digite as iniciais ou selecione com duplo clique )");
const QString kDicaPalavra = QStringLiteral("( Digite a palavra-chave e tecle <ENTER> )");
const QString kDicaPalavraAchada =
    QStringLiteral("( Digite a palavra-chave e tecle <ENTER> ou selecione com duplo clique )");

constexpr qint16 kEnter = 13;

// These columns both bind the boxes in connectRules() and pick the values in Receber(), so a box
// bound to another column would load empty there.
const core::ColumnName kNumber = EMPRSPROCS::NPROCSIDENT;
const core::ColumnName kName = EMPRSPROCS::DPROCS;
const core::ColumnName kDescription = EMPRSPROCS::DPROCSCOMPL;
const core::ColumnName kProcess = EMPRSPROCS::NPROCS;

}  // namespace

// The controls must exist before connectRules(), which uses their pointers. The operation is still
// None here, so nothing that depends on it can run until prepare().
frmProcs::frmProcs(core::Context& context) : core::Screen(context, core::ScreenId::frmProcs)
{
    setWindowTitle(QStringLiteral("Etapas do Processo"));
    buildControls();
    connectRules();
    core::handled(ctx, [&] { Form_Load(); });
}

void frmProcs::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    Label18 = form::label(this, "Label18", QStringLiteral("Etapas do Processo"), 120, 780, 5000, 255);
    FramenProcs = form::frame(this, "FramenProcs", QString(), 120, 1020, 1335, 735);
    form::label(FramenProcs, "lblnProcsIdent", QStringLiteral("Número"), 120, 150, 1095, 225);
    txtnProcsIdent = form::textBox(FramenProcs, "txtnProcsIdent", 120, 375, 1095, 285, 5);
    txtnProcsIdent->setAlignment(Qt::AlignCenter);
    FramedProcs = form::frame(this, "FramedProcs", QString(), 1560, 1020, 10035, 735);
    form::label(FramedProcs, "lbldProcs", QStringLiteral("Nome da Etapa"), 120, 150, 3000, 225);
    txtdProcs = form::textBox(FramedProcs, "txtdProcs", 120, 375, 9795, 285, 100);

    form::label(this, "lbldProcsCompl", QStringLiteral("Descrição Completa"), 120, 1845, 3000, 225);
    txtdProcsCompl = form::make<QPlainTextEdit>(this, "txtdProcsCompl", 120, 2070, 11475, 1095);
    txtdProcsCompl->setTabChangesFocus(true);
    txtdProcsCompl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Never shown: it carries the chosen process's code from the lists to the draft. It stays
    // empty when no registered process was chosen, and incluir() then reads it as 0.
    txtnprocs = form::textBox(this, "txtnprocs", 0, 0, 600, 285);
    txtnprocs->hide();

    fraProces1 = form::frame(this, "fraProces1", QString(), 120, 3225, 7035, 735);
    lblProcs = form::label(fraProces1, "lblProcs", QStringLiteral("Processo"), 120, 150, 1200, 225);
    txtdProces = form::textBox(fraProces1, "txtdProces", 120, 375, 6795, 285, 100);
    lblMsgGeral = form::label(fraProces1, "lblMsgGeral", kDicaRapida, 1400, 150, 5500, 225);

    fraPesquisa = form::frame(this, "fraPesquisa", QString(), 7260, 3225, 4335, 735);
    fraPesquisa->setAccessibleName(QStringLiteral("Tipo de pesquisa"));
    const char* captions[] = {"Pesquisa Rápida", "Por Palavra-Chave"};
    for (int i = 0; i < 2; ++i) {
        const QByteArray name = QStringLiteral("OptPesquisa(%1)").arg(i).toLatin1();
        OptPesquisa << form::make<QRadioButton>(fraPesquisa, name.constData(), 120 + i * 2100, 300, 2000, 285,
                                                QString::fromUtf8(captions[i]));
    }
    OptPesquisa[0]->setChecked(true);

    lstdProces = form::make<QListWidget>(this, "lstdProces", 120, 4020, 7035, 2460);
    // Both lists occupy the same rectangle, so only one should be visible at a time; the quick
    // search's list is the one shown first.
    lstdProces2 = form::make<QListWidget>(this, "lstdProces2", 120, 4020, 7035, 2460);
    lstdProces2->hide();
    form::nameSearch(nullptr, QStringLiteral("Processos"), {lstdProces, lstdProces2});

    Frame2 = form::frame(this, "Frame2", QString(), 7260, 4020, 4335, 2460);
    Label20 = form::label(Frame2, "Label20",
                          QStringLiteral("Não encontrada a descrição desejada (Pesquisa Rápida) :\n"
                                         "1. Clique na opção Por Palavra-Chave;\n"
                                         "2. Digite uma palavra contida na descrição desejada e aperte a tecla "
                                         "ENTER;\n"
                                         "3. O programa localizará descrições que contenham a palavra digitada;\n"
                                         "4. Não localizando a descrição desejada, o usuário poderá incluir essa "
                                         "nova descrição 5. Complete a descrição."),
                          120, 150, 4095, 2220);
    Label20->setWordWrap(true);
    Label20->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    core::CommandFrame commands =
        core::editFrame("Frame1", 8280, 6600,
                        {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                         {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), [this] { cmdfechar_Click(); }},
                         {&cmdfechar, "cmdfechar", QStringLiteral("&Fechar"), [this] { cmdfechar_Click(); }}});
    commands.at.setWidth(3315);
    commands.first.setWidth(975);
    commands.step = 1050;
    Frame1 = core::buildCommandFrame(*this, commands);
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    commands_.changed(false);
    form::fitCaptions(this);

    tabOrder({txtnProcsIdent, txtdProcs, txtdProcsCompl, cmdOk, cmdCancelar, cmdfechar, txtdProces,
              OptPesquisa[0], OptPesquisa[1], lstdProces, lstdProces2});

    // "&Fechar" is the screen's cancel button: Esc presses it while it is enabled.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut belongs to the whole window, so the enabled state is tested here to keep Esc in
    // step with the button.
    connect(esc, &QShortcut::activated, this, [this] {
        if (cmdfechar->isEnabled())
            cmdfechar->click();
    });
}

void frmProcs::connectRules()
{
    using rules::Draft;
    // The hidden process code goes with the name: it is no change of its own.
    binder_.typed(txtnProcsIdent, kNumber, core::Typing::Code, &Draft::number)
        .text(txtdProcs, kName, &Draft::name)
        .plainText(txtdProcsCompl, kDescription, &Draft::description)
        .text(txtnprocs, kProcess, &Draft::process)
        .notCompared();
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });

    core::onKeyPress(txtnProcsIdent, [this](qint16& key) {
        if (key == kEnter) {
            key = 0;
            txtdProcs->setFocus();
        }
    });
    fields().onLeave(txtdProcs, [this] { Verificar_Alteracao(); });
    fields().onLeave(txtdProcsCompl, [this] { Verificar_Alteracao(); });
    fields().rule(txtnProcsIdent, {[this] { Verificar_Alteracao(); }, {}, [this] { Verificar_Alteracao(); }});

    // The search box: entering empties it, typing finds the first process that
    // begins with the text, leaving it in keyword mode searches by the word.
    fields().onEnter(txtdProces, [this] { txtdProces->clear(); });
    fields().onLeave(txtdProces, [this] {
        if (keywordMode())
            dictionary_.searchKeyword();
    });
    // Only the quick list follows the typing. Clearing the box in code also emits textChanged and
    // so runs this search again with empty text.
    connect(txtdProces, &QLineEdit::textChanged, this,
            [this] { core::handled(ctx, [&] { core::Localizar_Lista(txtdProces, lstdProces); }); });
    platform::onKeyDown(txtdProces, [this](QKeyEvent* e) {
        // Down moves to the quick list only while that list can take the focus; in other cases the
        // handler reports the key as not handled.
        if (e->key() == Qt::Key_Down && lstdProces->isEnabled() && lstdProces->isVisible()) {
            lstdProces->setFocus();
            return true;
        }
        return false;
    });
    core::typing(txtdProces, core::Typing::Text,
                 [this](qint16& key) { core::handled(ctx, [&] { txtdProces_KeyPress(key); }); });

    // Reached by Down or Tab, a list chooses by Enter as by a double click.
    core::onChoose(lstdProces, [this] { core::handled(ctx, [&] { lstdProces_DblClick(); }); });
    core::onChoose(lstdProces2, [this] { core::handled(ctx, [&] { lstdProces2_DblClick(); }); });
    // The keyword kept is what the dictionary names a registered process with.
    core::DictionarySearchBox::Options search;
    search.kind = QStringLiteral("Fontes");
    search.kindOnSearch = false;
    search.keywordList = core::DictionarySearchBox::KeywordList::InPlace;
    search.quickHint = kDicaRapida;
    search.keywordHint = kDicaPalavra;
    search.foundHint = kDicaPalavraAchada;
    // An empty kept word leaves the previous PalavraChave in place, so it is replaced only by a
    // search that has a word to keep.
    search.before = [this](const core::DictionarySearchBox::Searched& s) {
        if (!s.kept.isEmpty())
            PalavraChave = s.kept;
    };
    dictionary_.connect(*this, {OptPesquisa, txtdProces, lblMsgGeral, lstdProces, lstdProces2}, search);
}

bool frmProcs::including() const
{
    return operation_ == core::Operation::Include;
}

bool frmProcs::keywordMode() const
{
    return OptPesquisa[1]->isChecked();
}

core::DeclarationKey frmProcs::key() const
{
    return core::openDeclarationKey(ctx);
}

qint32 frmProcs::unit() const
{
    return ctx.gNUnidd;
}

void frmProcs::Form_Load()
{
    header.fill(ctx);
}

// The operation is stored first because Carrega_Processos() returns at once unless it is Include.
void frmProcs::prepare(core::Operation operation)
{
    operation_ = operation;
    core::handled(ctx, [&] { Carrega_Processos(); });
}

// Puts the same processes in both lists, with the name as the item's text and the code as its
// data, which the double-click handlers read back. The rows are fetched before the lists are
// cleared, so an exception from the query leaves the old entries standing.
void frmProcs::Carrega_Processos()
{
    if (!including())
        return;
    const platform::Rows rows = store::processes(ctx.db());
    lstdProces->clear();
    lstdProces2->clear();
    for (const platform::Row& row : rows) {
        const QString name = row["DPROCS"].toString();
        const qint32 code = row["NPROCS"].toInt();
        core::AddItem(lstdProces, name, code);
        core::AddItem(lstdProces2, name, code);
    }
    // A current row lets Enter in the quick search choose a process even before anything is typed.
    if (lstdProces->count() > 0)
        lstdProces->setCurrentRow(0);
    if (lstdProces2->count() > 0)
        lstdProces2->setCurrentRow(0);
}

// The binder asks for a value by column, and any column not answered here gets an empty one. An
// include with number 7 therefore loads "7" and blanks the rest. The process code is not loaded
// even when altering. Call prepare() first, since the operation decides which columns are
// answered.
void frmProcs::Receber(const QString& number, const QString& name, const QString& description, bool nameEnabled)
{
    // Including, only the number is handed over.
    const bool altering = !including();
    binder_.load([&](const QString& column) -> QVariant {
        if (column == kNumber)
            return number;
        if (altering && column == kName)
            return name;
        if (altering && column == kDescription)
            return description;
        return {};
    });
    if (!altering)
        return;
    // The number tells alterar() which step to update, so it must not change while altering. The
    // name is locked as well when the list passes nameEnabled as false.
    txtnProcsIdent->setReadOnly(true);
    txtdProcs->setEnabled(nameEnabled);
}

void frmProcs::Form_Activate()
{
    if (including()) {
        // A name comes only with a chosen process or an accepted own one.
        txtdProcs->setReadOnly(true);
        txtdProces->setFocus();
    } else {
        FramenProcs->setEnabled(false);
        // The search's frame holds nothing else: it goes with the search.
        for (QWidget* w : std::initializer_list<QWidget*>{txtdProces, lblMsgGeral, lblProcs, lstdProces,
                                                          lstdProces2, fraPesquisa, fraProces1})
            w->hide();
        // A disabled box cannot take the focus, so a step with a fixed name starts in the
        // description instead.
        if (txtdProcs->isEnabled())
            txtdProcs->setFocus();
        else
            txtdProcsCompl->setFocus();
    }
    // The screen opens unchanged, whatever a field entered before did.
    binder_.snapshot().take();
    commands_.changed(binder_.snapshot().changed());
}

// Enter has two meanings. In quick mode it chooses the current row, just as a double click does;
// in keyword mode it drops the earlier choice and result list and starts a search. Setting
// KeyAscii to 0 uses up the key.
void frmProcs::txtdProces_KeyPress(qint16& KeyAscii)
{
    if (KeyAscii != kEnter)
        return;
    KeyAscii = 0;
    if (!keywordMode()) {
        lstdProces_DblClick();
        return;
    }
    // A new search forgets the process chosen before.
    txtdProcs->clear();
    // The code is cleared together with the name; otherwise a step could be saved under a new name
    // with the code of the process chosen before.
    txtnprocs->clear();
    lstdProces2->clear();
    dictionary_.searchKeyword();
}

// Takes the quick list's current process. A refusal shows its message, goes back to the first row
// and empties the search box, leaving the name and code as they were. An accepted choice copies
// both, hides the search type and moves on to the description. Both outcomes end in afterChoice(),
// but an empty list returns before it and leaves the commands alone.
void frmProcs::lstdProces_DblClick()
{
    if (lstdProces->count() == 0)
        return;
    if (const core::CheckResult refused = rules::checkQuickChoice(ctx.db(), key(), unit(), txtnProcsIdent->text())) {
        refuse(*refused);
        lstdProces->setCurrentRow(0);
        txtdProces->clear();
    } else if (QListWidgetItem* item = lstdProces->currentItem()) {
        txtdProcs->setText(item->text());
        txtnprocs->setText(QString::number(item->data(core::kItemData).toLongLong()));
        fraPesquisa->hide();
        fraProces1->setEnabled(true);
        txtdProcsCompl->setFocus();
    }
    afterChoice();
}

// Works like the quick choice, except that the check also receives the process's code, so the item
// must be read before the check. Without a current item there is no code to test and nothing
// happens.
void frmProcs::lstdProces2_DblClick()
{
    QListWidgetItem* item = lstdProces2->currentItem();
    if (lstdProces2->count() == 0 || !item)
        return;
    const qint32 code = item->data(core::kItemData).toInt();
    if (const core::CheckResult refused =
            rules::checkKeywordChoice(ctx.db(), key(), unit(), txtnProcsIdent->text(), code)) {
        refuse(*refused);
        lstdProces2->setCurrentRow(0);
        txtdProces->clear();
    } else {
        txtdProcs->setText(item->text());
        txtnprocs->setText(QString::number(code));
        fraPesquisa->hide();
        fraProces1->setEnabled(true);
        txtdProcsCompl->setFocus();
    }
    afterChoice();
}

// The commands are switched directly, not through the snapshot, so they count the step as changed
// even after a refused choice that altered no field. A later Verificar_Alteracao() goes by the
// snapshot again.
void frmProcs::afterChoice()
{
    if (!including())
        return;
    fraProces1->setEnabled(true);
    commands_.changed(true);
}

void frmProcs::Verificar_Alteracao()
{
    commands_.changed(binder_.snapshot().changed());
}

// Retirar_Caracter() comes before either path takes its draft, so whatever it changes in the boxes
// is part of what gets checked and saved. With operation None, nothing is saved.
void frmProcs::cmdOk_Click()
{
    core::Retirar_Caracter(this);
    if (including())
        incluir();
    else if (operation_ == core::Operation::Alter)
        alterar();
}

// Checks the draft, then the number against the database, and only then saves. A failed check
// leaves the screen and its text as they are.
void frmProcs::incluir()
{
    const rules::Draft d = binder_.draft();
    if (!passes(rules::check(d, true)))
        return;
    // Dereferenced without a test, so this must stay below the check of the draft, which has to
    // turn away a number that cannot be read.
    const qint32 number = *rules::stepNumber(d.number);
    if (!passes(rules::checkNewNumber(ctx.db(), key(), unit(), number)))
        return;
    platform::WaitCursor wait;
    // An empty process code converts to 0, so a step without a chosen process is stored with code
    // 0.
    const store::Step step{number, d.process.trimmed().toInt(), d.name, d.description.trimmed()};
    const bool saved = core::Salvar(ctx, [&] { store::insert(ctx.db(), key(), unit(), step); },
                                    core::Success::Incluido);
    // A database failure ends the click; after another the user chose to go on.
    if (!saved && !ctx.gRetomar)
        return;
    // True when the user answers Yes after a successful save, or when the save failed but gRetomar
    // lets the work go on. With step 7 saved, Yes makes included_ "8", the next number to offer;
    // any other answer makes it "7", the row for the list to select.
    const bool more = !saved || ctx.gResposta == Answer::Yes;
    if (more) {
        included_ = QString::number(number + 1);
        for (QWidget* w : std::initializer_list<QWidget*>{lblMsgGeral, lblProcs, txtdProces})
            w->show();
        Carrega_Processos();
        lstdProces->show();
        // An accepted choice hid the search type, so it has to be shown again for the next step.
        fraPesquisa->show();
        lstdProces->clearSelection();
        // Carrega_Processos() has just made the first row current; this undoes it, so that no
        // process is preselected for the next step.
        lstdProces->setCurrentRow(-1);
        // Checking a radio button that is already checked emits no toggled signal, so in that case
        // the quick mode has to be set by a direct call.
        if (OptPesquisa[0]->isChecked())
            dictionary_.switchTo(core::DictionarySearchBox::Mode::Quick);
        else
            OptPesquisa[0]->setChecked(true);
    } else {
        included_ = QString::number(number);
    }
    core::Limpar_Textos(this);
    if (!more) {
        cmdfechar_Click();
        return;
    }
    // The next number is written after Limpar_Textos(), so clearing the boxes cannot take it away.
    // included_ is a member, not a box, and keeps its value through the clearing.
    txtnProcsIdent->setText(included_);
    ctx.gNovoCodigo = 0;
}

// Only the draft is checked here, because the number is that of an existing step. A failed save
// keeps the screen open unless gRetomar is set; otherwise the screen closes.
void frmProcs::alterar()
{
    const rules::Draft d = binder_.draft();
    if (!passes(rules::check(d, false)))
        return;
    const qint32 number = *rules::stepNumber(d.number);
    platform::WaitCursor wait;
    // The process code is left at its zero value, since Receber() loads none when altering.
    const store::Step step{number, {}, d.name, d.description};
    const bool saved =
        core::Salvar(ctx, [&] { store::update(ctx.db(), key(), unit(), step); }, core::Success::Alterado);
    if (!saved && !ctx.gRetomar)
        return;
    cmdfechar_Click();
}

// Shared by Cancelar, Fechar, Esc and the end of a save. Field rules are suspended before close(),
// so that focus leaving a box as the window goes does not run them. included_ is still empty if
// nothing was included, and the list then restores its own row.
void frmProcs::cmdfechar_Click()
{
    platform::WaitCursor wait;
    fields().suspend(true);
    close();
    // The callback captures by reference and reads included_ after close(), so this screen must
    // outlive the call to showPrepared().
    ctx.navigator->showPrepared(core::ScreenId::frmProcsConsl, [&](core::Screen* s) {
        if (auto* list = qobject_cast<frmProcsConsl*>(s))
            list->selectIncluded(included_);
    });
}

}  // namespace steps
