/*
 * Shows the stored declarations in a grid and sends the chosen row on to export, printing or
 * suggestions. Each opening sets two pieces of state that "OK" reads later: the home screen's
 * TipoLista picks the branch, and tag picks the panel that Exibir_Painel brings up. The chosen
 * declaration is read back from the grid's own text, so columns 0 and 2 must hold the two numbers
 * of its code in both layouts. The home menus are disabled while the list is in use and enabled
 * again when it is cancelled or turns out empty.
 */
#include "shell/declaration_list_panel.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/screen.h"
#include "declaration/declaration_store.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/grid.h"
#include "shell/F1_TelaPrincipal.h"
#include "shell/export_panel.h"
#include "shell/home_rules.h"
#include "shell/home_store.h"
#include "platform/form.h"
#include "shell/home_widgets.h"
#include "shell/offices_panel.h"
#include "shell/suggestions_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace shell {

using platform::Buttons;
using platform::Icon;

DeclarationListPanel::DeclarationListPanel(F1_TelaPrincipal& h) : QGroupBox(&h), home(h)
{
    setObjectName(QStringLiteral("Frame1"));
    setTitle(QStringLiteral("QDX`s"));
    setAutoFillBackground(true);
    platform::form::place(this, 3160, 1680, 7212, 2490);

    lblSelecioneQDX = new QLabel(this);
    lblSelecioneQDX->setObjectName(QStringLiteral("lblSelecioneQDX"));
    QFont f = lblSelecioneQDX->font();
    f.setBold(true);
    lblSelecioneQDX->setFont(f);
    QPalette pal = lblSelecioneQDX->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    lblSelecioneQDX->setPalette(pal);
    platform::form::place(lblSelecioneQDX, 135, 225, 4065, 225);

    fgrQDX = new platform::Grid(this);
    fgrQDX->setObjectName(QStringLiteral("fgrQDX"));
    platform::form::place(fgrQDX, 120, 465, 6960, 1485);

    Command4 = new QPushButton(QStringLiteral("Tela inicial"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    platform::form::place(Command4, 3930, 2040, 1845, 360);
    Command2 = new QPushButton(QStringLiteral("&OK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    platform::form::place(Command2, 5820, 2040, 1215, 360);
    // Enter on the focused command clicks it, as Space does.
    Command4->setAutoDefault(true);
    Command2->setAutoDefault(true);

    connect(Command2, &QPushButton::clicked, this, [this] { core::handled(home.ctx, [&] { Command2_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { core::handled(home.ctx, [&] { Command4_Click(); }); });
    hide();
}

void DeclarationListPanel::openForExport(std::optional<core::CompanyCode> current)
{
    home.TipoLista = ListMode::Export;
    openList(QStringLiteral("Selecione o QDX a ser exportado"), current);
}

void DeclarationListPanel::openForPrint()
{
    home.TipoLista = ListMode::Print;
    openList(QStringLiteral("Selecione o QDX a ser Impresso"), std::nullopt);
}

// Shared by export and printing. The panel is shown and the menus disabled before the grid is
// filled, and fill undoes both when there is nothing to list.
void DeclarationListPanel::openList(const QString& prompt, std::optional<core::CompanyCode> current)
{
    home.suggestionsPanel()->hide();
    home.officesPanel()->hide();
    platform::form::move(this, 3160, 1680);
    show();
    raise();
    home.desativamenu();
    showPrompt(prompt);
    // Printing gets this tag too: its branch in Command2_Click does not look at it, but
    // Command4_Click does, to hide the prompt.
    tag = Confirmation::Export;
    platform::form::move(home.exportPanel(), 3160, 1680);
    // On false the panel is already hidden and the menus are enabled, so nothing more may be set
    // up here.
    if (!fill(true, current))
        return;
    // The headings go in after fill, which gives the grid its columns and rows; row 0 is left free
    // for them.
    const int widths[] = {835, 2500, 900, 1500};
    const char* headers[] = {"Código", "Razão Social", "Sequência", "Situação"};
    for (int c = 0; c < 4; ++c) {
        fgrQDX->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
        fgrQDX->setColWidth(c, widths[c]);
        fgrQDX->widenColToText(c);
    }
    for (int r = 0; r < fgrQDX->Rows(); ++r)
        fgrQDX->setCellAlignment(r, 0, Qt::AlignCenter);
    takeKeys();
}

void DeclarationListPanel::openForSuggestions()
{
    home.TipoLista = ListMode::Suggestions;
    showPrompt(QStringLiteral("Selecione o QDX para sugestão"));
    tag = Confirmation::Suggestions;
    platform::form::move(home.suggestionsPanel(), 3160, 1680);
    platform::form::move(this, 3160, 1680);
    home.exportPanel()->hide();
    home.suggestionsPanel()->disableAll();
    // Here the grid is filled before the panel is shown and the menus are disabled, so an empty
    // store gives only the message.
    if (!fill(false, std::nullopt))
        return;
    show();
    raise();
    const int widths[] = {835, 6500, 835};
    const char* headers[] = {"Código", "Razão Social", "Sequência"};
    for (int c = 0; c < 3; ++c) {
        fgrQDX->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
        fgrQDX->setColWidth(c, widths[c]);
        fgrQDX->widenColToText(c);
    }
    for (int r = 0; r < fgrQDX->Rows(); ++r)
        fgrQDX->setCellAlignment(r, 0, Qt::AlignCenter);
    home.desativamenu();
    home.suggestionsPanel()->SugestaoGravada = 0;
    takeKeys();
}

void DeclarationListPanel::showPrompt(const QString& prompt)
{
    lblSelecioneQDX->setText(prompt);
    // Exibir_Painel and Command4_Click hide the label by itself, and a child hidden that way does
    // not come back when its panel is shown, so it is shown explicitly.
    lblSelecioneQDX->show();
    // The grid is read by the prompt over it, which changes with the list's use.
    fgrQDX->setAccessibleName(prompt);
}

void DeclarationListPanel::takeKeys()
{
    fgrQDX->setFocus(Qt::OtherFocusReason);
}

// A key press gets here when the focused child leaves it unhandled. Holding Enter down must not
// click again on each repeat, and an Enter that cannot click the button goes to the base class
// like other keys.
void DeclarationListPanel::keyPressEvent(QKeyEvent* event)
{
    // On the press: the release of an Enter that closed a message box lands here too.
    if (platform::isEnter(event) && !event->isAutoRepeat() && Command2->isVisible() && Command2->isEnabled()) {
        event->accept();
        Command2->click();
        return;
    }
    QGroupBox::keyPressEvent(event);
}

// Row 0 belongs to the headings, so the declaration at index i goes to row i + 1: three
// declarations make four grid rows. The status column exists only when withStatus is true.
bool DeclarationListPanel::fill(bool withStatus, std::optional<core::CompanyCode> current)
{
    // The same list, in the same order, as the declaration list of the frame.
    const QList<declaration::store::Declaration> rows = declaration::store::declarations(home.principal());
    fgrQDX->setCols(withStatus ? 4 : 3);
    fgrQDX->setRows(rows.size() + 1);
    if (rows.isEmpty()) {
        home.ctx.dialogs->msgBox(QStringLiteral("É necessário cadastrar o QDX"), Buttons::Ok, Icon::Exclamation,
                                 platform::kProgramTitle);
        hide();
        home.ativamenu();
        return false;
    }
    // The first declaration stays selected when no current code is given or the one given is not
    // in the list. A match at index 4 selects row 5 instead, and the grid then scrolls to it.
    int select = 1;
    for (int i = 0; i < rows.size(); ++i) {
        const declaration::store::Declaration& d = rows[i];
        const int r = i + 1;
        fgrQDX->setTextMatrix(r, 0, QString::number(d.code.nmuncp));
        fgrQDX->setTextMatrix(r, 1, d.razaoSocial);
        fgrQDX->setTextMatrix(r, 2, QString::number(d.code.nseqnc));
        if (withStatus)
            fgrQDX->setTextMatrix(r, 3, home_rules::statusText(d.csitca));
        if (current && *current == d.code)
            select = r;
    }
    fgrQDX->setRow(select);
    if (current)
        fgrQDX->setTopRow(select);
    return true;
}

// Works from the displayed text, so it holds for whatever row is current. On the heading row
// neither text is a number and the result is the code 0, 0; Command2_Click turns that row away
// before it gets this far.
core::CompanyCode DeclarationListPanel::currentCode() const
{
    const int r = fgrQDX->Row();
    return {fgrQDX->TextMatrix(r, 0).toInt(), fgrQDX->TextMatrix(r, 2).toInt()};
}

void DeclarationListPanel::Command2_Click()
{
    // Row 0 holds the headings, and an index below 1 names no declaration.
    const int r = fgrQDX->Row();
    if (r < 1)
        return;
    // Compared with the text that fill took from home_rules::statusText, so a change of wording
    // there must be made here too, or incomplete declarations would pass. The suggestions branch
    // ignores the result, since its list has no status column.
    const bool incomplete = fgrQDX->TextMatrix(r, 3) == QLatin1String("INCOMPLETO");
    if (home.TipoLista == ListMode::Export) {
        if (incomplete) {
            home.ctx.dialogs->msgBox(QStringLiteral("O QDX não poderá ser exportado por estar INCOMPLETO"),
                                     Buttons::Ok, Icon::Critical, platform::kProgramTitle);
            return;
        }
        Exibir_Painel();
    } else if (home.TipoLista == ListMode::Suggestions) {
        Exibir_Painel();
    } else if (home.TipoLista == ListMode::Print) {
        if (incomplete) {
            home.ctx.dialogs->msgBox(QStringLiteral("O QDX não poderá ser impresso por estar INCOMPLETO"),
                                     Buttons::Ok, Icon::Critical, platform::kProgramTitle);
            return;
        }
        // The choice is stored on the home screen before the viewer is created. If no viewer comes
        // back, the message is shown and the list stays open for another choice.
        home.NseqncImpressao = fgrQDX->TextMatrix(r, 2).toInt();
        home.chooseForPrinting({fgrQDX->TextMatrix(r, 0).toInt(), home.NseqncImpressao});
        core::Screen* viewer = home.ctx.navigator->create(core::ScreenId::frmImpQdx);
        if (!viewer) {
            home.ctx.dialogs->msgBox(QStringLiteral("A impressão do QDX ainda não está disponível nesta versão."),
                                     Buttons::Ok, Icon::Information, platform::kProgramTitle);
            return;
        }
        // The viewer shows the home screen again when it closes.
        home.hide();
        // Lets the pending events of the hiding be handled before the viewer appears.
        QApplication::processEvents();
        viewer->show();
        viewer->activate();
    }
}

void DeclarationListPanel::Exibir_Painel()
{
    if (tag == Confirmation::Export) {
        const int r = fgrQDX->Row();
        // Only the two numbers are known here, and they go over as text;
        // ExportPanel::cmdExportar_Click adds the company name and the situation. The choice has
        // to be stored before the export panel opens.
        home.chooseForExport({fgrQDX->TextMatrix(r, 0), fgrQDX->TextMatrix(r, 2)});
        lblSelecioneQDX->hide();
        hide();
        home.exportPanel()->openFor();
        return;
    }
    hide();
    // The grid keeps its current row while hidden, so the code can still be read after hide.
    home.suggestionsPanel()->Exibir(currentCode());
}

void DeclarationListPanel::Command4_Click()
{
    hide();
    if (tag == Confirmation::Export)
        lblSelecioneQDX->hide();
    home.ativamenu();
    // With no list mode set, a click on "OK" matches none of the branches until the list is opened
    // again.
    home.TipoLista = ListMode::None;
}

}  // namespace shell
