/*
 * Lets the user write, change or delete the one suggestion kept for the company selected in the
 * declaration list. Exibir loads the stored text, works out how much the box may hold and sets the
 * buttons; saving and deleting write to the store, report, clear the box and call Exibir again, so
 * the panel shows what is really stored. The handlers ask the declaration list for the company at
 * each click. Leaving hides the panel and switches the home menu on again.
 */
#include "shell/suggestions_panel.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/key_press.h"
#include "platform/dialogs.h"
#include "shell/F1_TelaPrincipal.h"
#include "shell/declaration_list_panel.h"
#include "shell/home_store.h"
#include "platform/form.h"
#include "platform/text_guard.h"
#include "transfer/export_rows.h"
#include "shell/home_widgets.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace shell {

using platform::Buttons;
using platform::Icon;

namespace {

// Names the field in the message about a text that is too long.
const QString kCaption = QStringLiteral("Sugestões");

}  // namespace

SuggestionsPanel::SuggestionsPanel(F1_TelaPrincipal& h) : QFrame(&h), home(h)
{
    setObjectName(QStringLiteral("PnAviso(0)"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    platform::form::place(this, 3160, 1680, 7212, 3600);

    Label1 = new QLabel(QStringLiteral("Este espaço é reservado para seu(s) comentário(s) sobre a aplicabilidade e "
                                       "eficiência deste sistema. Contamos com sua colaboração!"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    platform::form::place(Label1, 120, 90, 6960, 450);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the buttons; by default QPlainTextEdit would put a tab character in the
    // text.
    Text1->setTabChangesFocus(true);
    core::typing(Text1, core::Typing::TextNoBar);
    Text1->setAccessibleName(QStringLiteral("Sugestão"));
    platform::form::place(Text1, 120, 600, 6960, 2400);

    cmdInsere = platform::form::button(this, "cmdInsere", QStringLiteral("OK"), 1320, 3120, 1545, 360);
    cmdTelaPrincipal = platform::form::button(this, "cmdTelaPrincipal", QStringLiteral("Tela inicial"), 2985, 3120, 1545, 360);
    cmdExcluir = platform::form::button(this, "cmdExcluir", QStringLiteral("Excluir/Limpar"), 4650, 3120, 1545, 360);
    setTabOrder(Text1, cmdInsere);
    setTabOrder(cmdInsere, cmdTelaPrincipal);
    setTabOrder(cmdTelaPrincipal, cmdExcluir);

    // The handlers run inside core::handled, as the other panels' do, because the store calls in
    // them can raise errors.
    connect(cmdInsere, &QPushButton::clicked, this, [this] { core::handled(home.ctx, [&] { cmdInsere_Click(); }); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { core::handled(home.ctx, [&] { cmdExcluir_Click(); }); });
    connect(cmdTelaPrincipal, &QPushButton::clicked, this,
            [this] { core::handled(home.ctx, [&] { cmdTelaPrincipal_Click(); }); });
    hide();
}

// Switches off the box and all three buttons; Exibir switches them on again, Excluir only when
// there is a suggestion to delete.
void SuggestionsPanel::disableAll()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, cmdExcluir, cmdInsere, cmdTelaPrincipal})
        w->setEnabled(false);
}

// Shows the panel for one company. Everything is read before the panel is shown, so an error in
// the store leaves its visibility and its text as they were.
void SuggestionsPanel::Exibir(core::CompanyCode code)
{
    const std::optional<QString> stored = home_store::suggestion(home.principal(), code);
    // A suggestion is one value of its row's line of the transfer file, which
    // also carries the company code and name: the box takes what is left.
    // The limit comes before the key filter: the backquote it types for an
    // apostrophe counts too.
    room_ = transfer::textRoom(home.principal(), QStringLiteral("SUGESTOES"), QStringLiteral("SUGESTAO"),
                               home_store::suggestionRow(home.principal(), code));
    // Set again on each call, because the room depends on the company: a longer name leaves less
    // for the text.
    platform::limitText(Text1, room_, kCaption, [this](const QString& message) {
        core::handled(home.ctx, [&] { tooLong(message); });
    });
    show();
    raise();
    Text1->setEnabled(true);
    cmdInsere->setEnabled(true);
    cmdTelaPrincipal->setEnabled(true);
    // Follows the row, not its text: a stored but empty suggestion can still be deleted.
    cmdExcluir->setEnabled(stored.has_value());
    Text1->setPlainText(stored.value_or(QString()));
    // After a save the focus goes to the button that leaves the panel. After a delete there is no
    // stored text, so it goes to the box even though SugestaoGravada is still 1.
    if (stored && SugestaoGravada == 1)
        cmdTelaPrincipal->setFocus();
    else
        Text1->setFocus();
}

void SuggestionsPanel::cmdInsere_Click()
{
    // Exibir does not keep its code, so the list's current company decides which row is written;
    // it must still be the one whose text is shown.
    const core::CompanyCode code = home.declarationList()->currentCode();
    // Asks the store again instead of relying on what Exibir found: a row, even with an empty
    // text, is updated, and no row means an insert.
    if (home_store::suggestion(home.principal(), code))
        Alterar_Sugestao(code);
    else
        Incluir_Sugestao(code);
}

// Returns true when the save must stop, after telling the user. Only a text of length zero is
// refused; a single space passes.
bool SuggestionsPanel::refuseEmpty()
{
    if (!Text1->toPlainText().isEmpty())
        return false;
    home.ctx.dialogs->msgBox(QStringLiteral("O campo não pode estar em branco."), Buttons::Ok, Icon::Critical,
                             platform::kProgramTitle);
    return true;
}

// Shared by the limit on typing and the check on saving, so both report in the same box.
void SuggestionsPanel::tooLong(const QString& message)
{
    home.ctx.dialogs->msgBox(message, Buttons::Ok, Icon::Critical, platform::kProgramTitle);
}

// Returns true when the save must stop. With a room of 200, a text of 200 passes and one of 201 is
// refused. The size counts UTF-16 units, so a character outside the basic plane counts as two.
bool SuggestionsPanel::refuseTooLong()
{
    // A text stored before the box knew its room is shown whole; it is not
    // saved again until it fits.
    if (Text1->toPlainText().size() <= room_)
        return false;
    tooLong(platform::tooLongMessage(kCaption, room_));
    Text1->setFocus();
    return true;
}

void SuggestionsPanel::Incluir_Sugestao(core::CompanyCode code)
{
    // The second check runs only if the first passes, so the user sees one box at most.
    if (refuseEmpty() || refuseTooLong())
        return;
    // If this raises an error, the lines below are skipped: no success message appears and the
    // typed text stays in the box.
    home_store::insertSuggestion(home.principal(), code, Text1->toPlainText());
    home.ctx.dialogs->msgBox(QStringLiteral("Sua sugestão foi cadastrada com sucesso."), Buttons::Ok,
                             Icon::Exclamation, platform::kProgramTitle);
    Text1->clear();
    // Set before Exibir, which reads it to place the focus.
    SugestaoGravada = 1;
    // The row now exists, so this fills the box from the store and enables Excluir.
    Exibir(code);
}

void SuggestionsPanel::Alterar_Sugestao(core::CompanyCode code)
{
    // The same checks as for a new suggestion, so emptying the box and pressing OK does not erase
    // a stored one; cmdExcluir_Click does that.
    if (refuseEmpty() || refuseTooLong())
        return;
    home_store::updateSuggestion(home.principal(), code, Text1->toPlainText());
    home.ctx.dialogs->msgBox(QStringLiteral("Sua sugestão foi alterada com sucesso."), Buttons::Ok,
                             Icon::Exclamation, platform::kProgramTitle);
    Text1->clear();
    SugestaoGravada = 1;
    // Reads the text back from the store, so the box shows the saved value and not the typed one.
    Exibir(code);
}

void SuggestionsPanel::cmdExcluir_Click()
{
    const core::CompanyCode code = home.declarationList()->currentCode();
    // Deletes at once, without a question, and drops whatever was typed but not saved.
    home_store::deleteSuggestion(home.principal(), code);
    home.ctx.dialogs->msgBox(QStringLiteral("Sua sugestão foi excluída com sucesso."), Buttons::Ok,
                             Icon::Exclamation, platform::kProgramTitle);
    Text1->clear();
    // Finds no row now: the box stays empty, Excluir goes off and the next OK inserts.
    Exibir(code);
}

// Leaves without saving: text typed since the last OK is not written, and the next Exibir replaces
// it with the stored one.
void SuggestionsPanel::cmdTelaPrincipal_Click()
{
    hide();
    home.ativamenu();
}

}  // namespace shell
