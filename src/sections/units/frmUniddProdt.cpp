/*
 * Edits one production unit, either a new one or one handed over by the unit list. The list sets
 * the operation and, for an alteration, loads the unit; activation then takes a snapshot, against
 * which later edits are compared to set the state of the buttons. Ok cleans the text, checks the
 * draft and saves it as an insertion or an update. An insertion can be repeated without leaving,
 * and every exit goes through cmdfechar_Click, which hands the last included number back to the
 * list.
 */
#include "sections/units/frmUniddProdt.h"

#include "sections/units/frmUniddProdtConsl.h"

#include "core/command_frame.h"
#include "core/section_header.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/text_cleanup.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "platform/regional.h"
#include "core/tables/units.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

using namespace core::tables;

namespace units {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;

namespace {

constexpr qint16 kEnter = 13;
const core::ColumnName kNUNIDD = EMPRSUNIDD::NUNIDD;
const core::ColumnName kDUNIDD = EMPRSUNIDD::DUNIDD;
const core::ColumnName kIUNIDD = EMPRSUNIDD::IUNIDD;

}  // namespace

frmUniddProdt::frmUniddProdt(core::Context& context) : core::Screen(context, core::ScreenId::frmUniddProdt)
{
    setWindowTitle(QStringLiteral("Unidade Produtiva"));
    // The list's topic stays in force.
    setHelpTopic(QStringLiteral("05_unidade_produtiva.htm"));
    // The controls must exist before the rules are attached to them, and the header must be built
    // before Form_Load fills it.
    buildControls();
    connectRules();
    core::handled(ctx, [&] { Form_Load(); });
}

void frmUniddProdt::buildControls()
{
    form::size(this, 8445, 2775);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 8445, false);

    FramenUniddProdt = form::frame(this, "FramenUniddProdt", QStringLiteral("Código"), 120, 780, 1200, 735);
    txtnUniddProdt = form::textBox(FramenUniddProdt, "txtnUniddProdt", 120, 300, 960, 315, 4);
    txtnUniddProdt->setAlignment(Qt::AlignCenter);
    FramedUniddProdt = form::frame(this, "FramedUniddProdt", QStringLiteral("Descrição"), 1440, 780, 6885, 735);
    txtdUniddProdt = form::textBox(FramedUniddProdt, "txtdUniddProdt", 120, 300, 6645, 315, 60);
    // Each box's only caption is its frame's title.
    txtnUniddProdt->setAccessibleName(QStringLiteral("Código da unidade"));
    txtdUniddProdt->setAccessibleName(QStringLiteral("Descrição da unidade"));

    fraMatriPrima = form::frame(this, "fraMatriPrima", QStringLiteral("Unidade"), 120, 1620, 3600, 735);
    const char* captions[] = {"Produtiva", "Utilidades"};
    // The position in optUnidd carries meaning: connectRules binds index 0 as the yes answer and
    // index 1 as the no. The buttons land at 240 and 240 + 1680 = 1920.
    for (int i = 0; i < 2; ++i) {
        const QByteArray name = QStringLiteral("optUnidd(%1)").arg(i).toLatin1();
        optUnidd << form::make<QRadioButton>(fraMatriPrima, name.constData(), 240 + i * 1680, 330, 1440, 255,
                                             QString::fromUtf8(captions[i]));
    }

    // On the screen itself, beside the unit's kind.
    core::buildCommandFrame(*this,
                            {.first = {4440, 1860, 1170, 375},
                             .step = 1335,
                             .commands = {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                                          {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"),
                                           [this] { cmdfechar_Click(); }},
                                          {&cmdfechar, "cmdfechar", QStringLiteral("&Fechar"),
                                           [this] { cmdfechar_Click(); }}}});
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    // Starts in the unchanged state, before any snapshot exists.
    commands_.changed(false);
    form::fitCaptions(this);

    tabOrder({txtnUniddProdt, txtdUniddProdt, optUnidd[0], optUnidd[1], cmdOk, cmdCancelar, cmdfechar});

    // "&Fechar" is the screen's cancel button while it is enabled.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Makes Escape work while the focus is in any control of this screen, without reaching other
    // windows.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (cmdfechar->isEnabled())
            cmdfechar->click();
    });
}

void frmUniddProdt::connectRules()
{
    core::onKeyPress(txtnUniddProdt, [this](qint16& key) {
        if (key == kEnter)
            txtdUniddProdt->setFocus();
    });

    using rules::Draft;
    // Ties each control to a column and to a member of the draft. Exibir is later asked for values
    // by these same column names, and cmdOk_Click reads the draft back through the same bindings.
    binder_.text(txtdUniddProdt, kDUNIDD, &Draft::description)
        .typed(txtnUniddProdt, kNUNIDD, core::Typing::Code, &Draft::number)
        .yesNo(optUnidd[0], kIUNIDD, &Draft::produtiva, optUnidd[1]);

    // A change counts as it is typed, and again when the box is left.
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });
    fields().onEnter(txtnUniddProdt, [this] { Verificar_Alteracao(); });
    fields().onLeave(txtnUniddProdt, [this] { Verificar_Alteracao(); });
    fields().onLeave(txtdUniddProdt, [this] { Verificar_Alteracao(); });
    for (QRadioButton* option : optUnidd)
        onToggle(option, [this] { Verificar_Alteracao(); });
}

void frmUniddProdt::Form_Load()
{
    header.fill(ctx);
}

void frmUniddProdt::Form_Activate()
{
    // The snapshot must be taken after the list has loaded the unit, or the loaded values
    // themselves would count as a change. Verificar_Alteracao then starts from an unchanged
    // screen.
    binder_.snapshot().take();
    Verificar_Alteracao();
    if (operation_ == core::Operation::Include)
        txtnUniddProdt->setFocus();
    else if (operation_ == core::Operation::Alter)
        FramenUniddProdt->setEnabled(false);
}

void frmUniddProdt::Exibir(const store::Unit& unit)
{
    // The binder asks for one column at a time. Whatever is neither the number nor the description
    // is answered as the type, so another bound column needs its own branch above those lines.
    binder_.load([&unit](const QString& column) -> QVariant {
        if (column == kNUNIDD)
            return QString::number(unit.nunidd);
        if (column == kDUNIDD)
            return unit.dunidd;
        // Only the first letter of the stored type counts: P selects the first option and U the
        // second. Anything else yields an invalid value, which stands for no answer.
        if (unit.iunidd.startsWith(u'P'))
            return true;
        if (unit.iunidd.startsWith(u'U'))
            return false;
        return QVariant();
    });
}

void frmUniddProdt::Verificar_Alteracao()
{
    // Compares with the snapshot rather than noting that something was typed, so restoring the
    // original text makes the screen unchanged again.
    commands_.changed(binder_.snapshot().changed());
}

void frmUniddProdt::cmdOk_Click()
{
    // Comes before the draft is read, so that the checks and the save see the cleaned text.
    core::Retirar_Caracter(this);
    // Incluir_Unidade asks its question only after a successful save. Starting from Yes keeps an
    // old No from closing the screen when that question is skipped.
    ctx.gResposta = Answer::Yes;
    const rules::Draft d = binder_.draft();
    const bool inserting = operation_ == core::Operation::Include;
    if (!passes(rules::check(d, inserting)))
        return;
    if (inserting)
        Incluir_Unidade(d);
    else if (operation_ == core::Operation::Alter)
        Alterar_Unidade(d);
}

void frmUniddProdt::Incluir_Unidade(const rules::Draft& d)
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // Dereferencing the number relies on rules::check having accepted it in cmdOk_Click. An
    // inclusion trims the description, which an alteration does not.
    const store::Unit unit{*rules::numberOf(d.number), core::trimBlanks(d.description), rules::typeOf(d)};
    // A number already in use is refused before the save starts, and what was typed stays for
    // correction.
    if (store::exists(ctx.db(), key, unit.nunidd)) {
        refuse(rules::duplicate());
        return;
    }
    const bool saved = core::Salvar(ctx, [&] { store::insert(ctx.db(), key, unit); });
    // A database failure keeps what was typed; after another the user chose to go on.
    if (!saved && !ctx.gRetomar)
        return;
    if (saved) {
        // The list selects the new unit when it comes back.
        included_ = QString::number(unit.nunidd);
        const bool more = ask(QStringLiteral("Incluído com Sucesso. Deseja incluir mais?"), Icon::Question);
        ctx.gResposta = more ? Answer::Yes : Answer::No;
    }
    // The snapshot is not taken again; the emptied screen is compared with the one from
    // activation, so clearing has to precede Verificar_Alteracao.
    core::Limpar_Textos(this);
    binder_.clearAnswers();
    Verificar_Alteracao();
    if (ctx.gResposta == Answer::No) {
        cmdfechar_Click();
        return;
    }
    ctx.gNovoCodigo = 0;
    txtnUniddProdt->setFocus();
}

void frmUniddProdt::Alterar_Unidade(const rules::Draft& d)
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // The description as typed: an alteration keeps its blanks.
    const store::Unit unit{*rules::numberOf(d.number), d.description, rules::typeOf(d)};
    const bool saved =
        core::Salvar(ctx, [&] { store::update(ctx.db(), key, unit); }, core::Success::Alterado);
    // A saved alteration and a failure the user chose to go past both lead back to the list;
    // otherwise the screen stays open with its text.
    if (!saved && !ctx.gRetomar)
        return;
    cmdfechar_Click();
}

// Serves both Cancelar and Fechar, as well as the end of a save; it neither asks nor saves
// anything.
void frmUniddProdt::cmdfechar_Click()
{
    platform::WaitCursor wait;
    // Suspended before the navigation, so that the focus leaving a box does not set off its rules
    // on the way out.
    fields().suspend(true);
    ctx.navigator->showPrepared(core::ScreenId::frmUniddProdtConsl, [&](core::Screen* s) {
        // When nothing was included the text is empty, and the list then restores its own row
        // instead.
        if (auto* list = qobject_cast<frmUniddProdtConsl*>(s))
            list->selectIncluded(included_);
    });
}

}  // namespace units
