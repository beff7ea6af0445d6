/*
 * Drives the home screen as a user does, through its menu, links, lists and panels, and checks
 * what is shown, what reaches the store and which dialogs come up. The Home fixture empties the
 * office table, loads the frame and takes the home screen that comes with it; the tests then find
 * widgets by object name and click or type. A dialog is queued with expect() before the action
 * that raises it, so that order must be kept. pagesOpened and programEnded, inherited from the
 * fixture's base, tell which pages were opened and whether the program ended.
 */
#include "shell/F1_TelaPrincipal.h"

#include "declaration/frmQDX.h"
#include "support/fixtures.h"
#include "support/heard.h"

#include "platform/browser.h"
#include "platform/grid.h"
#include "shell/declaration_list_panel.h"
#include "shell/export_panel.h"
#include "shell/guidance_panel.h"
#include "shell/home_widgets.h"
#include "shell/offices_panel.h"
#include "shell/suggestions_panel.h"
#include "shell_fixture.h"

#include <QAccessible>
#include <QHash>
#include <QSet>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using shell::F1_TelaPrincipal;
using shell::LinkLabel;
using testing_support::find;
using testing_support::control;

namespace {

// The caption lists in the tests pair with this order by index, from "Orientações Gerais" to
// "SAIR". It is not the order on the screen, which TheMenuIsWalkedAndOpenedByKeys works out from
// the positions.
const QStringList kMenu = {"lblOrintGerais", "Label3", "Label16", "Label11", "Label12",
                           "lblImpressao",   "Label13", "lblImprt", "Label8"};

class Home : public ShellTest {
protected:
    Home() : ShellTest(testing_support::TestStore::Start::WithStore)
    {
        // The offices come with the store; each case brings its own.
        store.db().execute("DELETE FROM REGNL");
        // Loading the frame also brings up the home screen, so existing() has something to return
        // on the next line.
        shell::MDIForm1::load(store.ctx);
        home = F1_TelaPrincipal::existing();
        testing_support::showActive(home);
    }

    // csitca may be a null QVariant, which is stored as NULL. NULL and 0 both make a declaration
    // incomplete, 1 is shown as "A EXPORTAR" and 2 as "EXPORTADO"; another value, such as 7, is
    // shown as its number.
    void addDeclaration(int nmuncp, int nseqnc, const QString& name, const QVariant& csitca)
    {
        store.db().execute("INSERT INTO EMPRS (NMUNCP, NSEQNC, DRAZAOSOCIL, ACADST, CSITCA) VALUES (?, ?, ?, ?, ?)",
                           {nmuncp, nseqnc, name, QDate(2026, 3, 2), csitca});
    }

    // These helpers search below the home screen at the time of the call, so a panel built late is
    // found as soon as it exists.
    void clickLabel(const QString& name) { testing_support::click(find<LinkLabel>(home, name)); }
    void clickButton(const QString& name) { testing_support::click(find<QPushButton>(home, name)); }
    QWidget* panel(const QString& name) { return find<QWidget>(home, name); }
    // One grid serves export, printing and suggestions; which of them is running shows in the
    // prompt above it.
    platform::Grid* list() { return find<platform::Grid>(home, "fgrQDX"); }

    // Counts the enabled entries and fails the test if just some of them are.
    // EXPECT_FALSE(menuEnabled()) therefore means that the whole menu is off, not that a single
    // entry is.
    bool menuEnabled()
    {
        int enabled = 0;
        for (const QString& n : kMenu)
            enabled += find<LinkLabel>(home, n)->isEnabled();
        EXPECT_TRUE(enabled == 0 || enabled == kMenu.size()) << "the menu is enabled or disabled as a whole";
        return enabled == kMenu.size();
    }

    QStringList column(platform::Grid* grid, int col)
    {
        QStringList cells;
        // Row 0 holds the headings and is left out. Rows() counts it, so a grid without data has
        // one row and gives an empty list here.
        for (int r = 1; r < grid->Rows(); ++r)
            cells << grid->TextMatrix(r, col);
        return cells;
    }

    // Belongs to the program, not to the fixture, which never deletes it.
    F1_TelaPrincipal* home = nullptr;
};

TEST_F(Home, OpensOnceWithTheFrameAndFollowsItsState)
{
    ASSERT_TRUE(home);
    EXPECT_EQ(home->windowTitle(), "QDX - Plavendo");
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(find<QLabel>(home, "Label20")->text(), "VERSÃO 1.4");
    EXPECT_EQ(home->version(), "1.4");
    EXPECT_TRUE(home->principalOpen());
    EXPECT_EQ(store.ctx.home, home);
    QStringList captions;
    for (const QString& n : kMenu)
        captions << find<LinkLabel>(home, n)->text();
    EXPECT_EQ(captions, QStringList({"Orientações Gerais", "Preenchimento do Plavendo", "Manual de Preenchimento",
                                     "Agências Ambientais", "Geração do Disquete", "Impressão", "Sugestões",
                                     "Importação do Plavendo", "SAIR"}));
    EXPECT_EQ(find<LinkLabel>(home, "Label8")->geometry(), QRect(8, 41, 113, 25));  // twips / 15
    EXPECT_TRUE(menuEnabled());

    auto* frame = shell::MDIForm1::instance();
    // The home screen is a window beside the frame and must follow it both ways, down and up
    // again.
    frame->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(home->windowState() & Qt::WindowMinimized);
    frame->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(home->windowState() & Qt::WindowMinimized);
    // Closing the frame leaves the home screen and the program running.
    frame->close();
    testing_support::settle();
    EXPECT_EQ(F1_TelaPrincipal::existing(), home);
    EXPECT_EQ(programEnded, 0);
}

TEST_F(Home, PreenchimentoOpensTheListInTheFrameAgainAfterItWasClosed)
{
    // The fixture has already loaded a frame; without deleting it the click would merely bring
    // that one forward.
    delete shell::MDIForm1::instance();
    testing_support::settle();
    clickLabel("Label3");
    ASSERT_TRUE(shell::MDIForm1::instance());
    EXPECT_EQ(shell::MDIForm1::instance()->currentScreen()->formName(), "frmQDX");
    EXPECT_EQ(children().size(), 1);
    EXPECT_EQ(F1_TelaPrincipal::existing(), home);  // not loaded again
    EXPECT_TRUE(menuEnabled());
    // With the list open it is brought forward, not opened twice.
    clickLabel("Label3");
    EXPECT_EQ(children().size(), 1);
}

// The menu is walked by Tab and the arrows, each entry underlined as it is
// reached, and Enter or Space opens it.
TEST_F(Home, TheMenuIsWalkedAndOpenedByKeys)
{
    // With the frame gone, the home screen is the one window to take the keys.
    delete shell::MDIForm1::instance();
    testing_support::settle();
    testing_support::showActive(home);
    // In the order they stand on the screen, top to bottom.
    QList<LinkLabel*> menu;
    for (const QString& n : kMenu)
        menu << find<LinkLabel>(home, n);
    // kMenu is not in screen order, so the entries are sorted by their height on the screen.
    // Global positions are used because the entries may sit in different panels.
    std::sort(menu.begin(), menu.end(), [](QWidget* a, QWidget* b) {
        return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
    });
    menu.first()->setFocus();
    for (int i = 1; i < menu.size(); ++i) {
        // Odd steps use Tab and even ones the down arrow: step 1 is Tab, step 2 Down. Both keys
        // have to reach the same next entry, so mixing them shows that they share one order.
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Tab : Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), menu[i]) << menu[i]->objectName().toStdString();
        EXPECT_TRUE(menu[i]->underlined()) << i;
    }
    auto* preenchimento = find<LinkLabel>(home, "Label3");
    preenchimento->setFocus();
    QTest::keyClick(preenchimento, Qt::Key_Return);
    testing_support::settle();
    ASSERT_TRUE(shell::MDIForm1::instance());
    EXPECT_EQ(shell::MDIForm1::instance()->currentScreen()->formName(), "frmQDX");
}

// Tab walks the menu and the agency's links; the one with the focus is
// the only one drawn otherwise than it is without it, and an underline
// the pointer or an earlier stop gave goes when the keys move on.
TEST_F(Home, OnlyTheLinkWithTheFocusIsDrawnWithIt)
{
    delete shell::MDIForm1::instance();
    testing_support::settle();
    testing_support::showActive(home);
    QList<LinkLabel*> links;
    for (const QString& n : kMenu + QStringList{"Label5", "Label7", "Label14", "Label2"})
        links << find<LinkLabel>(home, n);
    // The reference pictures must be taken with no link focused, or the one that had the focus
    // would be compared with its own focused look.
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    // How each link looks without focus, underline or pointer; each later picture is held against
    // this.
    QHash<LinkLabel*, QImage> plain;
    for (LinkLabel* l : links)
        plain[l] = l->grab().toImage();

    // "SAIR" under the pointer, then the keys go to a red link.
    testing_support::hover(find<LinkLabel>(home, "Label8"));
    ASSERT_TRUE(find<LinkLabel>(home, "Label8")->underlined());
    links.first()->setFocus(Qt::TabFocusReason);
    QSet<LinkLabel*> reached;
    // There are thirteen links and fourteen rounds. The last round comes after the thirteenth Tab,
    // so the link reached last is also seen after it has lost the focus.
    for (int step = 0; step <= links.size(); ++step) {
        auto* focus = qobject_cast<LinkLabel*>(QApplication::focusWidget());
        ASSERT_TRUE(focus) << "step " << step;
        reached.insert(focus);
        // Compares both ways at once: the focused link must differ from its plain picture, and the
        // others must equal theirs. A focus mark that is not drawn fails, and so does an underline
        // left behind.
        for (LinkLabel* l : links)
            EXPECT_EQ(l->grab().toImage() != plain[l], l == focus)
                << l->objectName().toStdString() << " with the focus on " << focus->objectName().toStdString();
        QTest::keyClick(home->windowHandle(), Qt::Key_Tab);
    }
    // Fewer would mean that Tab skipped a link or went round a smaller circle.
    EXPECT_EQ(reached.size(), links.size());
}

// A page the system cannot open is told in plain words, with nothing else changed.
TEST_F(Home, ALinkThatCannotBeOpenedSaysSo)
{
    // Takes the place of the system's browser and reports failure for any address, so nothing is
    // opened while the test runs.
    platform::Shell::setRecorder([](const QUrl&) { return false; });
    auto* link = find<LinkLabel>(home, "Label7");
    link->setFocus(Qt::TabFocusReason);
    store.dialogs.expect("Não foi possível abrir o endereço http://www.orvale.sp.gov.br/licenciamentoo/cep.asp.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation, "QDX");
    QTest::keyClick(home->windowHandle(), Qt::Key_Return);
    store.dialogs.verifyDone();
    store.dialogs.expect("Não foi possível abrir o endereço http://www.orvale.sp.gov.br/licenciamento/cep.asp.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation, "QDX");
    // This link is in the guidance panel, so it is looked up there. It shows that the message does
    // not depend on where the link stands.
    testing_support::click(control<LinkLabel>(home->guidancePanel(), "Label15"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(menuEnabled());
}

// A screen reader finds each entry as a button named by its caption, and its
// press does what a click does; a disabled menu presses nothing.
TEST_F(Home, AScreenReaderFindsTheEntriesAsButtonsItCanPress)
{
    delete shell::MDIForm1::instance();
    testing_support::settle();
    // Asks for the interface anew at each call, so states and action names are read as they are at
    // that moment.
    auto reader = [&](const QString& name) { return QAccessible::queryAccessibleInterface(find<LinkLabel>(home, name)); };
    const QStringList captions{"Orientações Gerais", "Preenchimento do Plavendo", "Manual de Preenchimento",
                               "Agências Ambientais", "Geração do Disquete", "Impressão", "Sugestões",
                               "Importação do Plavendo", "SAIR"};
    for (int i = 0; i < kMenu.size(); ++i) {
        QAccessibleInterface* entry = reader(kMenu[i]);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->role(), QAccessible::Button) << kMenu[i].toStdString();
        EXPECT_EQ(entry->text(QAccessible::Name), captions[i]);
        EXPECT_TRUE(entry->state().focusable);
        ASSERT_TRUE(entry->actionInterface());
        EXPECT_TRUE(entry->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // Goes through the accessibility action and not through mouse or keys, as a screen reader
    // would.
    auto press = [&](const QString& name) {
        reader(name)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        testing_support::settle();
    };

    home->desativamenu();
    EXPECT_TRUE(reader("Label3")->state().disabled);
    // A disabled entry stops offering the press action. press() still calls it below, and no frame
    // may open from that.
    EXPECT_FALSE(reader("Label3")->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    press("Label3");
    EXPECT_FALSE(shell::MDIForm1::instance());
    home->ativamenu();
    press("Label3");
    ASSERT_TRUE(shell::MDIForm1::instance());
    EXPECT_EQ(shell::MDIForm1::instance()->currentScreen()->formName(), "frmQDX");

    // The agency's links are pressed the same way; the caption above them,
    // drawn as they are, has nothing to press.
    EXPECT_EQ(reader("Label2")->text(QAccessible::Name), "http://www.orvale.sp.gov.br");
    press("Label2");
    EXPECT_EQ(pagesOpened, QStringList({"http://www.orvale.sp.gov.br"}));
    EXPECT_EQ(reader("Label6")->role(), QAccessible::StaticText);
    EXPECT_TRUE(reader("Label6")->actionInterface()->actionNames().isEmpty());
}

TEST_F(Home, TheListShownAgainShowsWhatTheStoreHoldsNow)
{
    // Registers the real list under its name, so the cast below succeeds and its grid shows the
    // rows of the store.
    store.navigator.registerScreen("frmQDX", [](core::Context& ctx) { return new declaration::frmQDX(ctx); });
    // The frame loaded by the fixture came before this registration; deleting it makes the next
    // click open the list afresh.
    delete shell::MDIForm1::instance();
    testing_support::settle();
    clickLabel("Label3");
    auto* list = qobject_cast<declaration::frmQDX*>(shell::MDIForm1::instance()->currentScreen());
    ASSERT_TRUE(list);
    const int before = control<platform::Grid>(list, "fgrQDX")->Rows();
    // Written as an import or an export writes, beside the open list.
    const auto k = testing_support::simplifiedDeclaration(store.db());
    clickLabel("Label3");
    // The second click opens nothing new but must read the store again, hence exactly one more row
    // than before.
    ASSERT_EQ(control<platform::Grid>(list, "fgrQDX")->Rows(), before + 1);
    store.db().execute("UPDATE EMPRS SET CSITCA = 2 WHERE NMUNCP = ? AND NSEQNC = ?", {k.code.nmuncp, k.code.nseqnc});
    clickLabel("Label3");
    // Rows() counted the heading, so the old count is the index of the row added since: with 3
    // rows, numbered 0 to 2, the new one is row 3.
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(before, 3), "EXPORTADO");
}

TEST_F(Home, HoverUnderlinesAsTheMenuRulesSay)
{
    // The steps build on one another: underlines left by one are the starting point of the next,
    // so the order must not change.
    struct Step {
        QString over;
        QStringList underlined;
    } steps[] = {
        {"lblImprt", {"lblImprt"}},
        {"Picture7", {"lblImprt"}},  // the middle panel keeps "Importação do Plavendo"
        {"F1_TelaPrincipal", {}},
        {"lblImpressao", {"lblImpressao"}},
        {"Label12", {"Label12"}},
        {"lblImpressao", {"Label12", "lblImpressao"}},  // "Impressão" takes no underline away
        {"Picture8", {"lblImpressao"}},
        {"lblOrintGerais", {"lblOrintGerais"}},
        {"F1_TelaPrincipal", {"lblOrintGerais"}},
        {"Picture1", {}},
    };
    for (const Step& s : steps) {
        // The home screen is not among its own children, so a search by its name would not find
        // it.
        QWidget* w = s.over == "F1_TelaPrincipal" ? home : find<QWidget>(home, s.over);
        testing_support::hover(w);
        QStringList underlined;
        for (const QString& n : kMenu)
            if (find<LinkLabel>(home, n)->underlined())
                underlined << n;
        // The names are collected in the order of kMenu, while the table lists them freely;
        // sorting both leaves just the contents to compare.
        underlined.sort();
        QStringList expected = s.underlined;
        expected.sort();
        EXPECT_EQ(underlined, expected) << "over " << s.over.toStdString();
    }
}

TEST_F(Home, PanelsStackInTheirOwnOrderWhicheverIsOpenedFirst)
{
    // The guidance covers the other panels' place: one built after it still goes under it.
    QWidget* guidance = home->guidancePanel();
    QWidget* offices = home->officesPanel();
    QWidget* list = home->declarationList();
    // For sibling widgets, Qt keeps the list of children in stacking order, so a higher index is
    // drawn above a lower one.
    const QObjectList& stacking = home->children();  // bottom first
    EXPECT_LT(stacking.indexOf(list), stacking.indexOf(offices));
    EXPECT_LT(stacking.indexOf(offices), stacking.indexOf(guidance));
    EXPECT_GT(stacking.indexOf(list), stacking.indexOf(find<QWidget>(home, "Label2")));
}

TEST_F(Home, AnEmptyStoreHasNoListToShow)
{
    // Export, printing and suggestions all need a declaration to choose from and all stop with the
    // same message.
    for (const char* entry : {"Label12", "lblImpressao", "Label13"}) {
        // The list behind the box shows no heading numbers and no blank row.
        store.dialogs.expect("É necessário cadastrar o QDX", Answer::Ok, Buttons::Ok, Icon::Exclamation, "QDX")
            .whenShown([&] {
                // Runs while the box is up, when the user could see the list behind it. After the
                // box closes the panel is hidden and this could no longer be caught.
                platform::Grid* g = list();
                EXPECT_EQ(g->Rows(), 1) << entry;
                for (int c = 0; c < g->Cols(); ++c)
                    EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), "") << entry << " column " << c;
            });
        clickLabel(entry);
        EXPECT_FALSE(panel("Frame1")->isVisible()) << entry;
        EXPECT_TRUE(menuEnabled()) << entry;
    }
}

TEST_F(Home, ExportListShowsTheStatusAndRefusesIncompleteDeclarations)
{
    // A folder remembered from an earlier export would be taken instead of the user's home, which
    // is expected further down.
    QSettings().remove("Folders/Export");
    addDeclaration(150, 1234567, "ALFA LTDA", QVariant());
    addDeclaration(151, 7, "BETA S/A", 1);
    addDeclaration(152, 8, "GAMA", 2);
    addDeclaration(153, 9, "DELTA", 7);
    // Called directly because a click cannot pass a company code. The code picks the current row:
    // 152 is the third declaration, hence row 3 with the heading as row 0.
    home->Label12_Click(core::CompanyCode{152, 8});
    ASSERT_TRUE(panel("Frame1")->isVisible());
    EXPECT_FALSE(menuEnabled());
    EXPECT_EQ(find<QLabel>(home, "lblSelecioneQDX")->text(), "Selecione o QDX a ser exportado");
    EXPECT_EQ(column(list(), 0), QStringList({"150", "151", "152", "153"}));
    // NULL, 1, 2 and 7 as stored above; a status without a name of its own is shown as its number.
    EXPECT_EQ(column(list(), 3), QStringList({"INCOMPLETO", "A EXPORTAR", "EXPORTADO", "7"}));
    EXPECT_EQ(list()->TextMatrix(0, 1), "Razão Social");
    EXPECT_EQ(list()->Row(), 3);  // the declaration handed over is current

    list()->setRow(1);
    store.dialogs.expect("O QDX não poderá ser exportado por estar INCOMPLETO", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    // A refusal leaves the list open, so another row can be chosen without starting again.
    clickButton("Command2");
    EXPECT_TRUE(panel("Frame1")->isVisible());

    list()->setRow(4);  // any status but incomplete may be exported
    clickButton("Command2");
    EXPECT_FALSE(panel("Frame1")->isVisible());
    ASSERT_TRUE(panel("Picture6")->isVisible());
    EXPECT_EQ(home->chosenForExport().nmuncp, "153");
    EXPECT_EQ(home->chosenForExport().nseqnc, "9");
    EXPECT_TRUE(find<QPushButton>(home, "cmdExportar")->isEnabled());
    // The folder lists come with the panel's first opening, on the user's home before any export, before the
    // buttons in the Tab order.
    for (const char* name : {"Drive1", "Dir1", "File1"})
        EXPECT_TRUE(find<QWidget>(home, name)->isVisible()) << name;
    EXPECT_EQ(home->exportPanel()->folder(), QDir::cleanPath(QDir::homePath()));
    QStringList chain;
    // Follows the focus chain round from the home screen and keeps what lies directly in the
    // export panel and can take the focus. The chain is a ring, so the walk ends on returning to
    // the home screen.
    for (QWidget* w = home->nextInFocusChain(); w != home; w = w->nextInFocusChain())
        if (w->parentWidget() == home->exportPanel() && w->focusPolicy() != Qt::NoFocus)
            chain << w->objectName();
    EXPECT_EQ(chain, QStringList({"Drive1", "Dir1", "File1", "cmdExportar", "Command3"}));

    // The situation comes from this row when the export starts; a declaration without one ends
    // with 0, as the next test shows.
    store.db().execute("INSERT INTO EMPRSQUEST (NMUNCP, NSEQNC, AINFRM, NSITCA) VALUES (153, 9, '2026-03-02', 3)");
    // With no function set, the panel shows its "not available" message, but the name and the
    // situation have been filled in by then and can be checked.
    home->exportPanel()->Exportar_Tabelas = nullptr;  // the export itself is tested with the transfer file
    store.dialogs.expect("A geração do disquete ainda não está disponível nesta versão.", Answer::Ok);
    clickButton("cmdExportar");
    EXPECT_EQ(home->chosenForExport().companyName, "DELTA");
    EXPECT_EQ(home->chosenForExport().situation, 3);
    EXPECT_FALSE(panel("Picture6")->isVisible());
    EXPECT_TRUE(menuEnabled());
}

TEST_F(Home, AnExportRunsAndThenOffersTheLicenceForm)
{
    addDeclaration(151, 7, "BETA S/A", 1);
    QString folder;
    // Runs in the middle of the export, the one moment when the progress bar and the notice should
    // be visible. The bar must be hidden again afterwards.
    home->exportPanel()->Exportar_Tabelas = [&](const QString& f, QProgressBar* bar) {
        folder = f;
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(find<QLabel>(home, "lblAvisoExportacao")->isVisible());
    };
    clickLabel("Label12");
    // No row was set: the list opens on its first declaration, here the only one.
    clickButton("Command2");
    store.dialogs.expect("Deseja Imprimir o Formulário 'Solicitação de' ?", Answer::No, Buttons::YesNo, Icon::Question,
                         "QDX");
    clickButton("cmdExportar");
    EXPECT_EQ(folder, home->exportPanel()->folder());
    // No questionnaire row was inserted for this declaration.
    EXPECT_EQ(home->chosenForExport().situation, 0);
    EXPECT_FALSE(find<QProgressBar>(home, "pBar1")->isVisible());
    EXPECT_TRUE(menuEnabled());
}

TEST_F(Home, PrintListRefusesIncompleteAndKeepsItsOwnPrompt)
{
    addDeclaration(150, 1, "ALFA", 0);
    addDeclaration(151, 2, "BETA", 2);
    clickLabel("lblImpressao");
    EXPECT_EQ(find<QLabel>(home, "lblSelecioneQDX")->text(), "Selecione o QDX a ser Impresso");
    // The list opens on ALFA, whose status 0 counts as incomplete. BETA has been exported and may
    // be printed, so it gets past this check.
    store.dialogs.expect("O QDX não poderá ser impresso por estar INCOMPLETO", Answer::Ok, Buttons::Ok,
                         Icon::Critical);
    clickButton("Command2");
    list()->setRow(2);
    store.dialogs.expect("A impressão do QDX ainda não está disponível nesta versão.", Answer::Ok);
    clickButton("Command2");
    // Numbers here, while chosenForExport() holds the same codes as text.
    EXPECT_EQ(home->chosenForPrinting().nmuncp, 151);
    EXPECT_EQ(home->chosenForPrinting().nseqnc, 2);
    EXPECT_TRUE(home->isVisible());

    clickButton("Command4");
    EXPECT_TRUE(menuEnabled());
    // The kind of list is forgotten on leaving, so the next opening sets its own prompt and
    // action.
    EXPECT_TRUE(home->TipoLista.isEmpty());
    clickLabel("Label12");
    EXPECT_EQ(find<QLabel>(home, "lblSelecioneQDX")->text(), "Selecione o QDX a ser exportado");
}

// The keys reach the list as the window system delivers them: to the home
// screen's window, and from there to the control in focus.
TEST_F(Home, ThePrintListTakesTheKeys)
{
    addDeclaration(150, 1, "ALFA", 0);
    addDeclaration(151, 2, "BETA", 2);
    // The keys below go to the window, so the focus decides where they end up. Sending them to the
    // grid itself would hide a wrong focus.
    QWindow* window = home->windowHandle();
    clickLabel("lblImpressao");
    // The grid has the keys at once: the arrows choose the row.
    EXPECT_EQ(testing_support::focused(), list());
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(list()->Row(), 2);
    QTest::keyClick(window, Qt::Key_Up);
    EXPECT_EQ(list()->Row(), 1);
    // Tab goes round the grid and both commands.
    QStringList tabs;
    // Three steps for three stops: the last must come back to the grid where the walk began.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        tabs << testing_support::focused()->objectName();
    }
    EXPECT_EQ(tabs, QStringList({"Command4", "Command2", "fgrQDX"}));

    // Enter on the grid presses "OK" once, on the row chosen.
    store.dialogs.expect("O QDX não poderá ser impresso por estar INCOMPLETO", Answer::Ok, Buttons::Ok,
                         Icon::Critical);
    // One message is queued, so an Enter handled twice, by the grid and again by a default button,
    // would raise a second dialog that nothing expects.
    QTest::keyClick(window, Qt::Key_Return);
    store.dialogs.verifyDone();
    QTest::keyClick(window, Qt::Key_Down);
    store.dialogs.expect("A impressão do QDX ainda não está disponível nesta versão.", Answer::Ok);
    // Enter on the number pad is a key of its own in Qt and must do the same as Return.
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    store.dialogs.verifyDone();
    EXPECT_EQ(home->chosenForPrinting().nmuncp, 151);

    // Enter on a command presses that command: "Tela inicial" closes the list.
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_EQ(testing_support::focused(), find<QPushButton>(home, "Command4"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_FALSE(panel("Frame1")->isVisible());
    EXPECT_TRUE(menuEnabled());

    // The export list is the same list: Enter goes on to the export panel.
    clickLabel("Label12");
    // The list opens on row 1 each time; one step down gives BETA, code 151, whatever row was
    // chosen for printing.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(panel("Picture6")->isVisible());
    EXPECT_EQ(home->chosenForExport().nmuncp, "151");
}

TEST_F(Home, SuggestionsAreSavedChangedAndDeletedPerDeclaration)
{
    addDeclaration(150, 1, "ALFA", 0);
    addDeclaration(151, 2, "BETA", 1);
    clickLabel("Label13");
    EXPECT_EQ(find<QLabel>(home, "lblSelecioneQDX")->text(), "Selecione o QDX para sugestão");
    // Code, number and name: the status column of the export list is left out, as suggestions do
    // not depend on it.
    EXPECT_EQ(list()->Cols(), 3);
    list()->setRow(2);
    clickButton("Command2");
    auto* text = find<QPlainTextEdit>(home, "Text1");
    ASSERT_TRUE(panel("PnAviso(0)")->isVisible());
    EXPECT_FALSE(find<QPushButton>(home, "cmdExcluir")->isEnabled());
    EXPECT_EQ(testing_support::focused(), text);

    store.dialogs.expect("O campo não pode estar em branco.", Answer::Ok, Buttons::Ok, Icon::Critical);
    clickButton("cmdInsere");

    // The apostrophe turns into a grave accent and the bar is dropped, which leaves the two blanks
    // around it side by side.
    testing_support::type(text, "d'agua | ok");
    EXPECT_EQ(text->toPlainText(), "d`agua  ok");
    store.dialogs.expect("Sua sugestão foi cadastrada com sucesso.", Answer::Ok, Buttons::Ok, Icon::Exclamation);
    clickButton("cmdInsere");
    // The text stays after a save, so the next "cmdInsere" changes the suggestion instead of
    // adding another; the message tells which of the two happened.
    EXPECT_EQ(text->toPlainText(), "d`agua  ok");
    EXPECT_TRUE(find<QPushButton>(home, "cmdExcluir")->isEnabled());
    EXPECT_EQ(testing_support::focused(), find<QPushButton>(home, "cmdTelaPrincipal"));

    // The company's name changes later; the suggestion keeps the one it had.
    store.db().execute("UPDATE EMPRS SET DRAZAOSOCIL = 'BETA NOVA' WHERE NMUNCP = 151");
    // Blanks alone are accepted and stored as they are; just the empty field was refused above.
    text->setPlainText("   ");
    store.dialogs.expect("Sua sugestão foi alterada com sucesso.", Answer::Ok);
    clickButton("cmdInsere");
    const auto rows = store.db().query("SELECT * FROM SUGESTOES");
    // Still one row after two saves, so the change replaced the text in place.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["SUGESTAO"].toString(), "   ");
    EXPECT_EQ(rows[0]["DRAZAOSOCIL"].toString(), "BETA");
    EXPECT_EQ(rows[0]["COD"].toInt(), 0);

    store.dialogs.expect("Sua sugestão foi excluída com sucesso.", Answer::Ok);
    clickButton("cmdExcluir");
    EXPECT_EQ(store.db().scalar("SELECT count(*) FROM SUGESTOES").toInt(), 0);
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_FALSE(find<QPushButton>(home, "cmdExcluir")->isEnabled());

    clickButton("cmdTelaPrincipal");
    EXPECT_FALSE(panel("PnAviso(0)")->isVisible());
    EXPECT_FALSE(panel("Frame1")->isVisible());
    EXPECT_TRUE(menuEnabled());
}

TEST_F(Home, ASuggestionTakesOnlyWhatTheTransferFileCarries)
{
    addDeclaration(151, 2, "BETA", 1);
    clickLabel("Label13");
    list()->setRow(1);
    clickButton("Command2");
    auto* text = find<QPlainTextEdit>(home, "Text1");
    ASSERT_EQ(testing_support::focused(), text);

    // An emoji typed and one pasted are not taken; the rest of the paste is.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::keyClicks(text, "Boa ");
    // A single key event carries the whole emoji as its text, since it does not fit into one QChar
    // and keyClicks() types character by character.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, emoji);
    QApplication::sendEvent(text, &typed);
    QApplication::clipboard()->setText("ideia" + emoji + "!");
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    // The clipboard is shared with whatever runs next, so the test does not leave its text there.
    QApplication::clipboard()->clear();
    store.dialogs.expect("Sua sugestão foi cadastrada com sucesso.", Answer::Ok);
    clickButton("cmdInsere");
    // "Boa " was typed; of the paste, "ideia" and "!" remain once the emoji between them is taken
    // out.
    EXPECT_EQ(store.db().scalar("SELECT SUGESTAO FROM SUGESTOES").toString(), "Boa ideia!");
}

TEST_F(Home, ASuggestionStopsWhereItsLineOfTheTransferFileWouldPassItsLength)
{
    addDeclaration(151, 2, "BETA", 1);
    clickLabel("Label13");
    list()->setRow(1);
    clickButton("Command2");
    auto* text = find<QPlainTextEdit>(home, "Text1");
    // "151¬2¬BETA¬" and "¬0¬" around the suggestion, in a line of 32767.
    const int limit = 32767 - 14;
    const QString tooLong = "O texto de Sugestões não pode ter mais de 32753 caracteres.";

    // Every key up to the limit is taken; the one past it is refused.
    QString stored;
    // Typing the whole text by key would be slow, so all but the last 300 characters are set at
    // once. The loop overshoots by less than one word and left() cuts it to the exact length.
    while (stored.size() < limit - 300)
        stored += "palavra ";
    text->setPlainText(stored.left(limit - 300));
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QString typed;
    // A run of changing letters with a blank in each fiftieth place; a lost or doubled key would
    // alter it and be noticed in endsWith().
    for (int i = 0; i < 300; ++i)
        typed += QChar(i % 50 == 49 ? u' ' : u'a' + i % 26);
    QTest::keyClicks(text, typed);
    store.dialogs.verifyDone();
    // Two messages for two keys. The apostrophe would be exchanged for another character and not
    // dropped, so it needs room as well and is refused too.
    store.dialogs.expect(tooLong, Answer::Ok, Buttons::Ok, Icon::Critical);
    store.dialogs.expect(tooLong, Answer::Ok);
    QTest::keyClicks(text, "!'");
    store.dialogs.verifyDone();
    EXPECT_EQ(text->toPlainText().size(), limit);
    EXPECT_TRUE(text->toPlainText().endsWith(typed));

    // Of a paste, what fits.
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Backspace);
    store.dialogs.expect(tooLong, Answer::Ok);
    QApplication::clipboard()->setText("mais texto");
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->clear();
    EXPECT_TRUE(text->toPlainText().endsWith(typed.chopped(2) + "ma"));
    store.dialogs.expect("Sua sugestão foi cadastrada com sucesso.", Answer::Ok);
    clickButton("cmdInsere");
    // Counted by the database, to show that the full length is stored and not cut on the way.
    EXPECT_EQ(store.db().scalar("SELECT length(SUGESTAO) FROM SUGESTOES").toInt(), limit);
}

TEST_F(Home, ASuggestionsRoomFollowsTheCompanyNameItsRowCarries)
{
    addDeclaration(151, 2, "BETA", 1);
    addDeclaration(152, 12, "INDÚSTRIA DE EMBALAGENS PLÁSTICAS", 1);
    clickLabel("Label13");
    list()->setRow(2);
    clickButton("Command2");
    auto* text = find<QPlainTextEdit>(home, "Text1");
    // "152¬12¬INDÚSTRIA DE EMBALAGENS PLÁSTICAS¬" and "¬0¬".
    const QString tooLong = "O texto de Sugestões não pode ter mais de 32723 caracteres.";
    // The name has 33 characters, so the fixed part is 3 + 1 + 2 + 1 + 33 + 1 = 41 before the
    // suggestion and 3 after: 32767 - 44 = 32723. With BETA the room was 32753, so the limit must
    // be worked out for the declaration chosen.
    text->setPlainText(QString(32723, u'x'));
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    store.dialogs.expect(tooLong, Answer::Ok, Buttons::Ok, Icon::Critical);
    QTest::keyClicks(text, "y");
    store.dialogs.verifyDone();
    store.dialogs.expect("Sua sugestão foi cadastrada com sucesso.", Answer::Ok);
    clickButton("cmdInsere");

    // A suggestion stored longer than its row has room for, as the box once
    // let it be, is shown whole and not saved again until it fits.
    store.db().execute("UPDATE SUGESTOES SET SUGESTAO = ?", {QString(32740, u'x')});
    // Back to the home screen and in again, so that the text is read from the store and not left
    // over in the box.
    clickButton("cmdTelaPrincipal");
    clickLabel("Label13");
    list()->setRow(2);
    clickButton("Command2");
    EXPECT_EQ(text->toPlainText().size(), 32740);
    store.dialogs.expect(tooLong, Answer::Ok, Buttons::Ok, Icon::Critical);
    // The length is checked on saving too, not just while typing. The focus then returns to the
    // text, where it has to be shortened.
    clickButton("cmdInsere");
    store.dialogs.verifyDone();
    EXPECT_EQ(testing_support::focused(), text);
    text->setPlainText(QString(32723, u'z'));
    store.dialogs.expect("Sua sugestão foi alterada com sucesso.", Answer::Ok);
    clickButton("cmdInsere");
    EXPECT_EQ(store.db().scalar("SELECT SUGESTAO FROM SUGESTOES").toString(), QString(32723, u'z'));
}

TEST_F(Home, OfficeListShowsTheHeadOfficeThenActiveAgenciesByName)
{
    // Inserted out of order on purpose of the case: SANTOS comes before CAMPINAS here and after it
    // in the list. ANTIGA, with 'D', and FORA, with number 120, must not appear, while the head
    // office, number 1, is listed first in spite of its 'X'.
    store.db().executeScript(R"(
        INSERT INTO REGNL (NREGNL, DRESMDREGNL, DLOGRD, NLOGRD, CCEP, NDDD, NTELFN, NDDDFAX, NFAX, DEMAIL, ISITCA)
        VALUES (1, 'SEDE', 'AV. PROF. FREDERICO', '345', 5459900, 11, 30306000, 11, NULL, NULL, 'X'),
               (5, 'SANTOS', 'RUA A', NULL, 11010000, 13, 12345, NULL, NULL, 'santos@orvale', NULL),
               (2, 'CAMPINAS', 'RUA B', '10', 13010000, 19, 0, 19, 32323232, NULL, NULL),
               (3, 'ANTIGA', 'RUA C', '1', 1, 1, 1, 1, 1, NULL, 'D'),
               (120, 'FORA', 'RUA D', '1', 1, 1, 1, 1, 1, NULL, NULL);
    )");
    // Opened twice to show that a second opening fills the grid anew and does not add the offices
    // again.
    for (int opening = 0; opening < 2; ++opening) {
        clickLabel("Label11");
        auto* grid = find<platform::Grid>(home, "fgr1");
        ASSERT_TRUE(panel("PnAviso(1)")->isVisible());
        ASSERT_EQ(grid->Rows(), 4);
        EXPECT_EQ(column(grid, 0), QStringList({"SEDE", "CAMPINAS", "SANTOS"}));
        EXPECT_EQ(grid->TextMatrix(0, 7), "DDD do Fax");
        // The number 5459900 has lost its leading zero in the store; it is filled up to eight
        // digits and split before the last three.
        EXPECT_EQ(grid->TextMatrix(1, 4), "05459-900");
        EXPECT_EQ(grid->TextMatrix(1, 5), "011");
        // The hyphen stands before the last four digits. A short number is not padded in front:
        // 12345 gives 1-2345, and 0 gives 0-0000.
        EXPECT_EQ(grid->TextMatrix(1, 6), "3030-6000");
        EXPECT_EQ(grid->TextMatrix(1, 7), "011");
        // A fax of NULL stays blank; it must not be formatted like the telephone number 0.
        EXPECT_EQ(grid->TextMatrix(1, 8), "");
        EXPECT_EQ(grid->TextMatrix(2, 6), "0-0000");
        EXPECT_EQ(grid->TextMatrix(3, 6), "1-2345");
        EXPECT_EQ(grid->TextMatrix(3, 2), "");
        EXPECT_EQ(grid->TextMatrix(3, 9), "santos@orvale");
        EXPECT_FALSE(menuEnabled());
        clickButton("Command1(3)");
        EXPECT_TRUE(menuEnabled());
    }
}

// Opened by the keys, from the menu or from the red link, the office list
// takes them in its grid, told by its first office under its heading; its
// "Tela inicial" hands them back to the entry that opened it.
TEST_F(Home, TheOfficeListTakesTheKeysAndGivesThemBack)
{
    store.db().executeScript(R"(
        INSERT INTO REGNL (NREGNL, DRESMDREGNL, DLOGRD, NLOGRD, CCEP, NDDD, NTELFN, NDDDFAX, NFAX, DEMAIL, ISITCA)
        VALUES (1, 'SEDE', 'AV. PROF. FREDERICO', '345', 5459900, 11, 30306000, 11, NULL, NULL, NULL),
               (2, 'CAMPINAS', 'RUA B', '10', 13010000, 19, 0, 19, 32323232, NULL, NULL);
    )");
    delete shell::MDIForm1::instance();
    testing_support::settle();
    testing_support::showActive(home);
    // Both entries open the same panel, so the way back has to remember which one was used.
    for (const char* entry : {"Label11", "Label5"}) {
        SCOPED_TRACE(entry);
        auto* opener = find<LinkLabel>(home, entry);
        opener->setFocus(Qt::TabFocusReason);
        // Starts listening after the entry has taken the focus, so that event is not counted among
        // those told below.
        testing_support::Heard heard;
        QTest::keyClick(opener, Qt::Key_Return);
        testing_support::settle();
        ASSERT_TRUE(panel("PnAviso(1)")->isVisible());
        auto* grid = find<platform::Grid>(home, "fgr1");
        auto* close = find<QPushButton>(home, "Command1(3)");
        EXPECT_EQ(testing_support::focused(), grid);
        QList<testing_support::Heard::Event> told = heard.of(QAccessible::Focus);
        // Exactly one: the grid as a whole must not be announced before its first cell, or a
        // screen reader would speak twice.
        ASSERT_EQ(told.size(), 1) << heard.focusNames().join(" | ").toStdString();
        EXPECT_EQ(told[0].object, grid);
        EXPECT_EQ(told[0].role, QAccessible::Cell);
        EXPECT_EQ(told[0].name.toStdString(), "SEDE");
        EXPECT_EQ(told[0].headings.join(u'|').toStdString(), "Agência");

        QTest::keyClick(grid, Qt::Key_Tab);
        ASSERT_EQ(testing_support::focused(), close);
        // Drops the announcement of the step to the button, so just the closing is looked at.
        heard.clear();
        QTest::keyClick(close, Qt::Key_Space);
        testing_support::settle();
        EXPECT_FALSE(panel("PnAviso(1)")->isVisible());
        EXPECT_TRUE(menuEnabled());
        EXPECT_EQ(testing_support::focused(), opener);
        told = heard.of(QAccessible::Focus);
        ASSERT_FALSE(told.isEmpty());
        // Just the last announcement counts, as others may come while the panel goes.
        EXPECT_EQ(told.last().object, opener);
    }
}

TEST_F(Home, OfficeListWithoutAHeadOfficeStopsWithTheError)
{
    // The fixture emptied REGNL, so the search for the head office finds no record.
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n3021:Nenhum registro atual.", Answer::Ok);
    clickLabel("Label11");
    auto* grid = find<platform::Grid>(home, "fgr1");
    // The panel is already up when the error comes, but the grid has no headings yet, and the menu
    // is enabled so the user is not stuck.
    EXPECT_TRUE(panel("PnAviso(1)")->isVisible());
    EXPECT_EQ(grid->TextMatrix(0, 0), "");
    EXPECT_TRUE(menuEnabled());
}

TEST_F(Home, GuidanceShowsTheProgramsPagesAndTheBackButtonFollowsThem)
{
    shell::GuidancePanel* og = home->guidancePanel();
    clickLabel("lblOrintGerais");
    ASSERT_TRUE(og->isVisible());
    EXPECT_FALSE(menuEnabled());
    EXPECT_TRUE(og->Timer1->isActive());
    EXPECT_EQ(control<platform::Browser>(og, "webOG")->LocationURL(), "qrc:/templates/OG.html");
    // The timer's work is called by hand, so the test need not wait for it to fire. It sets the
    // back button according to the page shown.
    og->Timer1_Timer();
    EXPECT_FALSE(control<QPushButton>(og, "bvoltar")->isVisible());
    EXPECT_TRUE(control<platform::Browser>(og, "webOG")->toPlainText().contains("Orientações Gerais"));

    control<platform::Browser>(og, "webOG")->Navigate(":/templates/orientacoes_licenca.html");
    og->Timer1_Timer();
    // On any page but the first there is something to go back to; after "bvoltar" the first page
    // is shown and the button goes again.
    EXPECT_TRUE(control<QPushButton>(og, "bvoltar")->isVisible());
    EXPECT_TRUE(control<platform::Browser>(og, "webOG")->toPlainText().contains("Licença Prévia"));

    // Links to other sites go to the user's browser, pages stay.
    control<platform::Browser>(og, "webOG")->setSource(QUrl("http://exemplo.org/x"));
    EXPECT_EQ(pagesOpened.value(0), "http://exemplo.org/x");

    // "Não" queues nothing.
    store.dialogs.expect("Deseja Imprimir ?", Answer::No, Buttons::YesNo, Icon::None, "QDX");
    testing_support::click(control<QPushButton>(og, "bimp"));
    EXPECT_FALSE(home->findChild<QDialog*>("frmImpQdxGere"));

    testing_support::click(control<QPushButton>(og, "bvoltar"));
    og->Timer1_Timer();
    EXPECT_FALSE(control<QPushButton>(og, "bvoltar")->isVisible());
    // While the guidance is shown the office finder links do nothing.
    pagesOpened.clear();
    clickLabel("Label7");
    EXPECT_TRUE(pagesOpened.isEmpty());

    testing_support::click(control<QPushButton>(og, "cmdOrintGerais"));
    EXPECT_FALSE(og->isVisible());
    EXPECT_FALSE(og->Timer1->isActive());
    EXPECT_TRUE(menuEnabled());
}

TEST_F(Home, AgencyLinksOpenTheAgencysPages)
{
    clickLabel("Label7");
    clickLabel("Label14");
    clickLabel("Label2");
    // Has the same purpose as Label7 but lies in the guidance panel and has its own address, so it
    // is compared separately.
    testing_support::click(control<shell::LinkLabel>(home->guidancePanel(), "Label15"));
    EXPECT_EQ(pagesOpened, QStringList({"http://www.orvale.sp.gov.br/licenciamentoo/cep.asp",
                                        "http://www.orvale.sp.gov.br/licenciamentoo/municipios.asp",
                                        "http://www.orvale.sp.gov.br",
                                        "http://www.orvale.sp.gov.br/licenciamento/cep.asp"}));
    EXPECT_EQ(find<LinkLabel>(home, "Label2")->text(), "http://www.orvale.sp.gov.br");

    // A host setting that is not a host name never reaches the browser.
    QSettings().setValue("Agency/Host", "x.org/a b\" & calc");
    pagesOpened.clear();
    store.dialogs.expect("Anote este Numero : <5> : O endereço da agência nas configurações não é válido: "
                         "x.org/a b\" & calc",
                         Answer::Cancel);
    clickLabel("Label2");
    EXPECT_TRUE(pagesOpened.isEmpty());
    // The setting is removed again because it is stored outside the fixture and would spoil the
    // links in later tests.
    QSettings().remove("Agency/Host");
}

TEST_F(Home, SairEndsTheProgramAlsoWithADeclarationScreenOpen)
{
    // The frame with its list is open from the fixture, which is the case to be tested: "SAIR"
    // must close it along with the home screen.
    ASSERT_TRUE(shell::MDIForm1::instance());
    clickLabel("Label8");
    testing_support::settle();
    EXPECT_EQ(shell::MDIForm1::instance(), nullptr);
    EXPECT_FALSE(home->principalOpen());
    // Exactly once, although both the frame and the home screen are closed on the way out.
    EXPECT_EQ(programEnded, 1);
}

TEST_F(Home, EntriesWhoseScreensAreNotThereSaySo)
{
    store.dialogs.expect("A importação do Plavendo ainda não está disponível nesta versão.", Answer::Ok);
    clickLabel("lblImprt");
    // After the message the user is back at a home screen that still works.
    EXPECT_TRUE(menuEnabled());
    EXPECT_TRUE(home->isEnabled());
}

}  // namespace

namespace {

// The export panel's commands take Enter as the frame's do: Enter on
// "Exportar" exports to the chosen folder, on "Tela inicial" it goes home.
TEST_F(Home, TheExportPanelsCommandsTakeEnter)
{
    addDeclaration(151, 7, "BETA S/A", 1);
    QString folder;
    // Just keeps the folder it is given; an export that was never started would leave it empty and
    // fail the comparison.
    home->exportPanel()->Exportar_Tabelas = [&](const QString& f, QProgressBar*) { folder = f; };
    clickLabel("Label12");
    clickButton("Command2");
    ASSERT_TRUE(panel("Picture6")->isVisible());
    auto* exportCommand = find<QPushButton>(home, "cmdExportar");
    exportCommand->setFocus();
    // The question after the export shows that Enter started it; "No" ends there and goes home.
    store.dialogs.expect("Deseja Imprimir o Formulário 'Solicitação de' ?", Answer::No, Buttons::YesNo, Icon::Question,
                         "QDX");
    QTest::keyClick(exportCommand, Qt::Key_Return);
    store.dialogs.verifyDone();
    EXPECT_EQ(folder, home->exportPanel()->folder());

    // The finished export has closed the panel, so the way through the list is taken once more for
    // the second command.
    clickLabel("Label12");
    clickButton("Command2");
    ASSERT_TRUE(panel("Picture6")->isVisible());
    auto* back = find<QPushButton>(home, "Command3");
    back->setFocus();
    QTest::keyClick(back, Qt::Key_Return);
    EXPECT_FALSE(panel("Picture6")->isVisible());
    EXPECT_TRUE(menuEnabled());
}

}  // namespace

