// The manual's window, used by the keys alone: F1 opens it at the screen's
// page, and its contents, index, search, history, links and printing work.
#include "platform/help.h"
#include "platform/help_pages.h"
#include "platform/help_window.h"
#include "program_fixture.h"
#include "sections/air_sources/frmFontesPolucArConsl.h"
#include "support/heard.h"
#include "support/scripted_print_chooser.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

using platform::HelpWindow;
using testing_support::focused;
using testing_support::Heard;

namespace {

// The whole text of the message, compared as it stands by the test of a missing topic, so a change
// to the wording in the program must be made here too.
const char* const kNoManual = "O Manual de Preenchimento não está instalado na pasta do programa.";
const QString kRegistration = QStringLiteral("03_informacoes_cadastrais.htm");

// A screen of the program whose topic the manual may lack.
class TopicScreen : public core::Screen {
public:
    TopicScreen(core::Context& ctx, const QString& topic) : core::Screen(ctx, QStringLiteral("frmTopico"))
    {
        setHelpTopic(topic);
    }
};

// Built on a program that already has its screens registered and a simplified declaration open.
// The derived part adds the frame, a print chooser that answers from a script, and helpers that
// press keys on whichever control has the focus. Since the keys follow the focus, each helper
// depends on where the one before it left off.
class HelpWindowTest : public ProgramTest {
protected:
    HelpWindowTest()
    {
        // The context keeps only the address, so the chooser has to be a member that lives as long
        // as the test does. It is set before the frame loads, and printing then asks the script
        // instead of showing a dialog.
        store.ctx.printChooser = &chooser;
        shell::MDIForm1::load(store.ctx);
    }
    ~HelpWindowTest() override
    {
        // The manual has one window, found through instance(), so one left open by a test would
        // still be there for the next. A test that closed it itself gets null here and skips the
        // call.
        if (HelpWindow* w = HelpWindow::instance())
            w->close();
        testing_support::settle();
    }

    // F1 on the registration screen in the frame.
    HelpWindow* openFromRegistration()
    {
        // EXPECT is used throughout because an ASSERT cannot stand in a function that returns a
        // value. A failure therefore does not stop the test, and the caller must check the pointer
        // for null before using it.
        core::Screen* screen = showInFrame("frmQDXCadast");
        EXPECT_TRUE(screen);
        testing_support::showActive(shell::MDIForm1::instance());
        QTest::keyClick(focused(), Qt::Key_F1);
        HelpWindow* w = HelpWindow::instance();
        EXPECT_TRUE(w);
        if (w) {
            // The later keys go to the focused control, which would still be one of the frame's
            // until the manual's window becomes active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    // Tab until the control has the focus; false when a whole round never reaches it.
    static bool tabTo(QWidget* target)
    {
        // The focused control is asked for again before each key, as every Tab may move it. A
        // target that already has the focus costs no key at all. The limit of 60 leaves room for
        // the links on a page, which take a Tab each; the contents page alone has more than 30.
        for (int i = 0; i < 60 && focused() != target; ++i)
            QTest::keyClick(focused(), Qt::Key_Tab);
        return focused() == target;
    }

    // Chooses a tab of the left-hand side by its keys: Tab to the tab bar, then the arrows.
    static void chooseTab(HelpWindow* w, int tab)
    {
        // Only one of the two loops does any work: from tab 0 to tab 2 the first sends Right twice
        // and the second nothing. The focus stays on the tab bar, so the caller's next Tab enters
        // the first control of the chosen tab. A failed ASSERT leaves this helper only, and the
        // test goes on.
        ASSERT_TRUE(tabTo(w->tabs->tabBar()));
        while (w->tabs->currentIndex() < tab)
            QTest::keyClick(focused(), Qt::Key_Right);
        while (w->tabs->currentIndex() > tab)
            QTest::keyClick(focused(), Qt::Key_Left);
    }

    // The file must be a page of the manual, because the result of the lookup is used without a
    // check for null.
    static QString title(const QString& file) { return platform::help::pages().page(file)->title; }

    // An access key clicks its command a moment later, as on screen.
    static void accessKey(Qt::Key key, QAbstractButton* command)
    {
        // The spy must exist before the key is sent, or an immediate click would go uncounted. The
        // count is read first because wait() notices only a click that comes after it starts; with
        // the count still at 0 it allows two seconds.
        QSignalSpy clicked(command, &QAbstractButton::clicked);
        QTest::keyClick(focused(), key, Qt::AltModifier);
        EXPECT_TRUE(clicked.count() > 0 || clicked.wait(2000)) << command->objectName().toStdString();
    }

    // Types the text key by key; a letter outside ASCII comes as the keyboard sends it, as text.
    static void typeText(QWidget* w, const QString& text)
    {
        for (const QChar c : text) {
            // In "balanço hídrico" only ç (231) and í (237) take the second way; the other letters
            // and the space have key codes of their own and go as plain key clicks.
            if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    testing_support::ScriptedPrintChooser chooser;
    // Receives the printed PDF and is removed, with what it holds, when the fixture goes.
    QTemporaryDir dir;
};

TEST_F(HelpWindowTest, F1OpensTheRegistrationsPageInOneWindowNamedForAScreenReader)
{
    HelpWindow* w = openFromRegistration();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "Manual de Preenchimento");
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->webPagina->file().toStdString(), kRegistration.toStdString());
    EXPECT_EQ(w->webPagina->documentTitle().toStdString(), title(kRegistration).toStdString());
    // The contents tree must follow a page opened from outside it, so its current entry is
    // compared with the title of the page F1 chose.
    EXPECT_EQ(w->trvSumario->currentItem()->text(0).toStdString(), title(kRegistration).toStdString());
    QStringList tabs;
    for (int i = 0; i < w->tabs->count(); ++i)
        tabs << w->tabs->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Sumário", "Índice", "Pesquisar"}));

    // The names are asked of the accessibility interface, as a screen reader would get them, and
    // not of the visible text. "Sumário" stands twice on purpose: once for the tree and once for
    // the command that shows the contents page.
    const struct {
        QWidget* w;
        const char* name;
    } named[] = {{w->trvSumario, "Sumário"},     {w->txtIndice, "Procurar no índice"},
                 {w->lstIndice, "Índice"},       {w->txtPesquisa, "Palavras a pesquisar"},
                 {w->lstResultados, "Páginas encontradas"}, {w->webPagina, "Página do manual"},
                 {w->cmdPesquisar, "Pesquisar"}, {w->cmdVoltar, "Voltar"},
                 {w->cmdAvancar, "Avançar"},     {w->cmdSumario, "Sumário"},
                 {w->cmdImprimir, "Imprimir"},   {w->cmdFechar, "Fechar"}};
    for (const auto& n : named)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(n.w)->text(QAccessible::Name), n.name)
            << n.w->objectName().toStdString();

    // The same window again, raised at the next screen's topic.
    ASSERT_TRUE(showInFrame("frmObjtv"));
    // The manual still has the activation from the first F1. The frame has to take it back, or the
    // second F1 would go to the manual's own window and the new screen's topic would never be
    // asked for.
    testing_support::showActive(shell::MDIForm1::instance());
    QTest::keyClick(focused(), Qt::Key_F1);
    // The same pointer shows that the open window was used again and no second one made.
    EXPECT_EQ(HelpWindow::instance(), w);
    EXPECT_EQ(w->webPagina->file().toStdString(), "00_solicitacao.HTM");
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));

    // Esc closes it from wherever the focus is; the frame is left as it was.
    ASSERT_TRUE(tabTo(w->webPagina));
    QTest::keyClick(focused(), Qt::Key_Escape);
    // Closing is completed by events that are still waiting, so they are let through before
    // instance() is expected to be null.
    testing_support::settle();
    EXPECT_FALSE(HelpWindow::instance());
    EXPECT_TRUE(shell::MDIForm1::instance()->isVisible());
}

TEST_F(HelpWindowTest, TabReachesEveryPartInOrder)
{
    HelpWindow* w = openFromRegistration();
    ASSERT_TRUE(w);
    // Starting from the last control makes the first Tab wrap round, so the list begins with the
    // tab bar. The loop ends when the focus comes back here, and the limit of 60 ends it if it
    // never does.
    w->cmdFechar->setFocus();
    QList<QWidget*> order;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        if (focused() == w->cmdFechar)
            break;
        // The page takes Tab through its links, then lets it go on.
        if (order.isEmpty() || order.last() != focused())
            order << focused();
    }
    // Voltar and Avançar are off with no page behind or ahead.
    const QList<QWidget*> expected = {w->tabs->tabBar(), w->trvSumario, w->webPagina, w->cmdSumario, w->cmdImprimir};
    EXPECT_EQ(order, expected);
    // Each tab is walked from its bar. Controls of the tabs that are not showing must be passed
    // over, which is why Tab goes from the index list straight to the page and not to the search
    // field.
    chooseTab(w, 1);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), w->txtIndice);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), w->lstIndice);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), w->webPagina);
    chooseTab(w, 2);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), w->txtPesquisa);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), w->cmdPesquisar);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), w->lstResultados);
}

TEST_F(HelpWindowTest, TheContentsTreeOpensAPageByEnter)
{
    HelpWindow* w = openFromRegistration();
    ASSERT_TRUE(w);
    ASSERT_TRUE(tabTo(w->trvSumario));
    // From the registration, two topics down the road, past the headings over them.
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Return);
    // An entry carries the file name of its page as user data, in the form file() gives it, so the
    // two can be compared directly.
    const QString next = w->trvSumario->currentItem()->data(0, Qt::UserRole).toString();
    EXPECT_FALSE(next.isEmpty());
    EXPECT_EQ(w->webPagina->file().toStdString(), next.toStdString());
    // Without this the test would also pass if the arrows and Enter had done nothing, as the
    // registration's page was open from the start.
    EXPECT_NE(next, kRegistration);
    // "Sumário" shows the contents page.
    accessKey(Qt::Key_S, w->cmdSumario);
    EXPECT_EQ(w->webPagina->file().toStdString(), "index.htm");
    EXPECT_EQ(w->tabs->currentIndex(), 0);
}

TEST_F(HelpWindowTest, SearchFindsEveryWordIgnoringCaseAndAccentsAndEnterOpensAResult)
{
    HelpWindow* w = openFromRegistration();
    ASSERT_TRUE(w);
    // The search is expected to open the registration's page, which is the one F1 has just shown.
    // Leaving it first makes the last check of this part mean something.
    accessKey(Qt::Key_S, w->cmdSumario);  // start elsewhere: the contents
    chooseTab(w, 2);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), w->txtPesquisa);
    QTest::keyClicks(focused(), "UGRHI");
    QTest::keyClick(focused(), Qt::Key_Return);
    QStringList found;
    for (int i = 0; i < w->lstResultados->count(); ++i)
        found << w->lstResultados->item(i)->data(Qt::UserRole).toString();
    ASSERT_TRUE(found.contains(kRegistration)) << found.join(", ").toStdString();
    EXPECT_EQ(found.first(), kRegistration) << "a page that explains the word comes first";
    // Enter in the search field runs the search and also moves the focus to the results, so the
    // arrows and Enter below work with no Tab between.
    EXPECT_EQ(focused(), w->lstResultados);
    // No Down is sent while the registration's page is first, as its index is then 0. If the order
    // changes, the check above fails but the loop still walks to the right entry, so opening it is
    // tested all the same.
    for (int i = 0; i < found.indexOf(kRegistration); ++i)
        QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(w->webPagina->file().toStdString(), kRegistration.toStdString());

    // Every word, in any case and without its accents; best first.
    const struct {
        const char* query;
        const char* first;
    } cases[] = {
        {"razao SOCIAL", "03_informacoes_cadastrais.htm"},
        {"balanço hídrico", "30_balanço_hídrico.htm"},
        {"BALANCO hidrico", "30_balanço_hídrico.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // The field still holds the last query; selecting it all lets the first letter typed
        // replace it.
        w->txtPesquisa->setFocus();
        w->txtPesquisa->selectAll();
        typeText(focused(), QString::fromUtf8(c.query));
        // These searches start by the command's access key, where the one before started by Enter,
        // so both ways are covered.
        accessKey(Qt::Key_P, w->cmdPesquisar);
        ASSERT_GT(w->lstResultados->count(), 0);
        EXPECT_EQ(w->lstResultados->item(0)->data(Qt::UserRole).toString().toStdString(), std::string(c.first));
        for (int i = 0; i < w->lstResultados->count(); ++i) {
            // Page and query go through the same folding before they are compared, so "BALANCO
            // hidrico" can match a text that has ç and í. Each word is looked for separately and
            // may stand anywhere, even inside a longer word. This checks all the results, while
            // the expected file checks only the first.
            const QString text = platform::help::folded(
                platform::help::pages().page(w->lstResultados->item(i)->data(Qt::UserRole).toString())->text);
            for (const QString& word : platform::help::folded(QString::fromUtf8(c.query)).split(u' '))
                EXPECT_TRUE(text.contains(word)) << w->lstResultados->item(i)->text().toStdString();
        }
    }
    w->txtPesquisa->selectAll();
    // "UGRHI" alone found pages earlier in this test, so an empty list here shows that one word
    // found nowhere is enough to rule a page out.
    QTest::keyClicks(w->txtPesquisa, "UGRHI xilofone");
    QTest::keyClick(w->txtPesquisa, Qt::Key_Return);
    EXPECT_EQ(w->lstResultados->count(), 0);
    EXPECT_EQ(w->lblResultados->text().toStdString(), "Nenhuma página contém todas as palavras.");
}

TEST_F(HelpWindowTest, AnIndexEntryOpensItsPageOrListsItsPagesToChoose)
{
    HelpWindow* w = openFromRegistration();
    ASSERT_TRUE(w);
    const platform::help::IndexEntry* single = nullptr;
    const platform::help::IndexEntry* several = nullptr;
    // The entries are taken from the manual's own index and not named here, so a change of its
    // words needs no change in the test. Their addresses are used after the loop, so index() has
    // to give a list that lasts and not a temporary one.
    for (const auto& e : platform::help::pages().index()) {
        // An entry for the registration's page would prove nothing, since that page is already
        // open.
        if (!single && e.files.size() == 1 && e.files[0] != kRegistration)
            single = &e;
        if (!several && e.files.size() > 2)
            several = &e;
    }
    ASSERT_TRUE(single && several);

    chooseTab(w, 1);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), w->txtIndice);
    // Typing the folded word must still make the entry with its accents and capitals the current
    // one. Enter then opens it from the field, with no need to go to the list.
    typeText(focused(), platform::help::folded(single->word));  // case and accents aside
    ASSERT_TRUE(w->lstIndice->currentItem());
    EXPECT_EQ(w->lstIndice->currentItem()->text().toStdString(), single->word.toStdString());
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(w->webPagina->file().toStdString(), single->files[0].toStdString());

    // A word on several pages: a list of their titles, chosen by the arrows and Enter.
    w->txtIndice->selectAll();
    typeText(w->txtIndice, several->word);
    ASSERT_TRUE(tabTo(w->lstIndice));
    EXPECT_EQ(w->lstIndice->currentItem()->text().toStdString(), several->word.toStdString());
    QTest::keyClick(focused(), Qt::Key_Return);
    // Enter comes back with the menu still open, so the menu must be shown without waiting for the
    // choice; one that waited would hold the test inside the key click.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QStringList titles, wanted;
    for (QAction* a : menu->actions())
        titles << a->text();
    for (const QString& f : several->files)
        wanted << title(f);
    // The titles must stand in the order of the entry's files, since the choice below is made by
    // position.
    EXPECT_EQ(titles, wanted);
    // One Down followed by Enter is expected to give files[1], the second title, so the menu has
    // to open with its first title already highlighted.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    testing_support::settle();
    EXPECT_EQ(w->webPagina->file().toStdString(), several->files[1].toStdString());
}

TEST_F(HelpWindowTest, BackAndForwardWalkThePagesSeenAndLinksOpenPagesWithAccentedNames)
{
    HelpWindow* w = openFromRegistration();
    ASSERT_TRUE(w);
    // The page F1 opened is the first in the history, so there is nothing to go back to yet.
    EXPECT_FALSE(w->cmdVoltar->isEnabled());
    // The contents page's link to the air sources, reached by Tab on the page and opened by Enter.
    accessKey(Qt::Key_S, w->cmdSumario);
    ASSERT_EQ(w->webPagina->file(), "index.htm");
    const QString air = QStringLiteral("14_fontes_de_poluição_do_ar.htm");
    ASSERT_TRUE(tabTo(w->webPagina));
    // A Tab on the page moves its text cursor to the next link, and the character format there
    // gives the link's target. The loop stops at the air sources or after 40 keys, and the ASSERT
    // below tells the two apart.
    for (int i = 0; i < 40 && w->webPagina->textCursor().charFormat().anchorHref() != air; ++i)
        QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(w->webPagina->textCursor().charFormat().anchorHref(), air);
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(w->webPagina->file().toStdString(), air.toStdString());
    EXPECT_EQ(w->webPagina->documentTitle().toStdString(), title(air).toStdString());

    // Alt+arrows wherever the focus is, and the commands.
    w->txtPesquisa->setFocus();
    // The history is now registration, contents, air sources, with the last one shown. Two steps
    // back reach the registration and turn Voltar off; two steps forward, the first by keys and
    // the second by the command, return to the air sources and turn Avançar off.
    QTest::keyClick(focused(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(w->webPagina->file().toStdString(), "index.htm");
    QTest::keyClick(focused(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(w->webPagina->file().toStdString(), kRegistration.toStdString());
    EXPECT_FALSE(w->cmdVoltar->isEnabled());
    QTest::keyClick(focused(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(w->webPagina->file().toStdString(), "index.htm");
    accessKey(Qt::Key_A, w->cmdAvancar);
    EXPECT_EQ(w->webPagina->file().toStdString(), air.toStdString());
    EXPECT_FALSE(w->cmdAvancar->isEnabled());
    accessKey(Qt::Key_V, w->cmdVoltar);
    EXPECT_EQ(w->webPagina->file().toStdString(), "index.htm");
    EXPECT_TRUE(w->cmdAvancar->isEnabled());

    // A link to a page the manual lacks says so; Voltar goes back.
    w->webPagina->setSource(QUrl(QStringLiteral("99_página_que_não_existe.htm")));
    // The page that reports the missing file is a step in the history like any other, which is why
    // one Voltar is enough to return to the contents.
    EXPECT_EQ(w->webPagina->documentTitle().toStdString(), "Página não encontrada");
    EXPECT_TRUE(w->webPagina->toPlainText().contains("O Manual de Preenchimento não tem a página “99_página_que_não_existe.htm”."))
        << w->webPagina->toPlainText().toStdString();
    accessKey(Qt::Key_V, w->cmdVoltar);
    EXPECT_EQ(w->webPagina->file().toStdString(), "index.htm");
}

// The link a Tab on the page reaches, as the focus frame shows it.
QString linkShown(const platform::HelpPage* page)
{
    // A selection marks the end of a paragraph with a separator character and not a line feed. It
    // becomes a space and runs of spaces shrink to one, so a link spread over two lines compares
    // as a single line of text.
    QString text = page->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u' ');
    return text.simplified();
}

TEST_F(HelpWindowTest, EachLinkTabReachesIsToldToAReaderByItsText)
{
    Heard heard;
    HelpWindow* w = openFromRegistration();
    ASSERT_TRUE(w);
    accessKey(Qt::Key_S, w->cmdSumario);
    ASSERT_TRUE(tabTo(w->webPagina));
    QStringList told, shown;
    // What was heard is cleared before each Tab, so the events counted belong to that one link.
    // Exactly one focus event is wanted: none would leave the reader silent and two would make it
    // speak twice. The loop ends when Tab leaves the page for the next control.
    for (int i = 0; i < 60; ++i) {
        heard.clear();
        QTest::keyClick(focused(), Qt::Key_Tab);
        if (focused() != w->webPagina)
            break;
        shown << linkShown(w->webPagina);
        const QList<Heard::Event> moves = heard.of(QAccessible::Focus);
        ASSERT_EQ(moves.size(), 1) << "link " << shown.last().toStdString();
        EXPECT_EQ(moves[0].role, QAccessible::Link) << shown.last().toStdString();
        EXPECT_TRUE(moves[0].focused) << shown.last().toStdString();
        told << moves[0].name;
    }
    // Two empty lists would also be equal, so a fair number of links is asked for before the texts
    // are compared.
    EXPECT_GT(shown.size(), 30);
    EXPECT_EQ(told.join(u'|').toStdString(), shown.join(u'|').toStdString());
    EXPECT_EQ(told.mid(0, 4).join(u'|').toStdString(),
              "Tela Inicial|Roteiro do Preenchimento|Situação do Preenchimento do QDX|Motivo da Solicitação");
    // A null string equals an empty one in this comparison, so this rules out any stop at a link
    // with no text.
    EXPECT_FALSE(shown.contains(QString()));

    // Back from the commands, Shift+Tab walks the links the other way, each told again.
    ASSERT_TRUE(tabTo(w->webPagina));
    // Tab goes on past the last link until the focus leaves the page. The first Shift+Tab then
    // comes back into it, and the second, heard alone after the clearing, moves from one link to
    // another.
    while (focused() == w->webPagina)
        QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Backtab);
    ASSERT_EQ(focused(), w->webPagina);
    heard.clear();
    QTest::keyClick(focused(), Qt::Key_Backtab);
    ASSERT_EQ(focused(), w->webPagina);
    ASSERT_EQ(heard.focusNames().join(u'|').toStdString(), linkShown(w->webPagina).toStdString());
    // The link told has the focus, on the page.
    const Heard::Event told1 = heard.of(QAccessible::Focus).first();
    EXPECT_TRUE(told1.focused);
    EXPECT_EQ(told1.parent, w->webPagina);
}

// The index's filter and the search's results tell a reader the entry that
// is highlighted, and the contents behind another tab tell nothing.
TEST_F(HelpWindowTest, TheIndexAndTheResultsTellTheEntryHighlighted)
{
    Heard heard;
    HelpWindow* w = openFromRegistration();
    ASSERT_TRUE(w);
    chooseTab(w, 1);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), w->txtIndice);
    // What is told of the list is its highlighted entry, each time it is told.
    const auto toldOfIndex = [&] {
        // Only events of the index list are kept, and of those only focus and selection. The
        // events are read through a reference, so each call sees what came since the last
        // clearing.
        QStringList names;
        for (const Heard::Event& e : heard.events)
            if (e.object == w->lstIndice && (e.type == QAccessible::Focus || e.type == QAccessible::SelectionAdd))
                names << e.name;
        return names;
    };
    for (const QChar c : QStringLiteral("chamin")) {
        heard.clear();
        QTest::keyClick(focused(), c.toLatin1());
        ASSERT_TRUE(w->lstIndice->currentItem()) << c.toLatin1();
        const QStringList told = toldOfIndex();
        ASSERT_FALSE(told.isEmpty()) << c.toLatin1();
        // The list may be told more than once for one letter, so the number is left open and each
        // telling must be the current entry: two events are compared with its text written twice.
        EXPECT_EQ(told.join(u'|').toStdString(),
                  QStringList(told.size(), w->lstIndice->currentItem()->text()).join(u'|').toStdString())
            << c.toLatin1();
    }
    EXPECT_EQ(w->lstIndice->currentItem()->text().toStdString(), "Chaminé");
    // The list holds the entries shown, and only those.
    for (int i = 0; i < w->lstIndice->count(); ++i)
        EXPECT_TRUE(platform::help::folded(w->lstIndice->item(i)->text()).startsWith("chamin"))
            << w->lstIndice->item(i)->text().toStdString();
    // A reader counts the entries through this interface, so those filtered out must be gone from
    // it too and not merely hidden.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w->lstIndice)->childCount(), w->lstIndice->count());

    heard.clear();
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(w->lstIndice->currentItem()->text().toStdString(), "chaminé 999");
    const QStringList told = toldOfIndex();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.join(u'|').toStdString(), QStringList(told.size(), QStringLiteral("chaminé 999")).join(u'|').toStdString());

    // A result opened by Enter: the page changes, the focus stays on the
    // results and the hidden contents say nothing.
    chooseTab(w, 2);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClicks(focused(), "fonte");
    heard.clear();
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(focused(), w->lstResultados);
    // The Down below needs a second result to move to.
    ASSERT_GT(w->lstResultados->count(), 1);
    ASSERT_FALSE(heard.focusNames().isEmpty());
    EXPECT_EQ(heard.focusNames().last().toStdString(), w->lstResultados->item(0)->text().toStdString());
    QTest::keyClick(focused(), Qt::Key_Down);
    // The file is noted before Enter, to be compared both with the page that opens and with the
    // contents tree at the end.
    const QString opened = w->lstResultados->currentItem()->data(Qt::UserRole).toString();
    EXPECT_EQ(heard.focusNames().last().toStdString(), w->lstResultados->currentItem()->text().toStdString());
    heard.clear();
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(w->webPagina->file().toStdString(), opened.toStdString());
    EXPECT_EQ(focused(), w->lstResultados);
    // The tree does follow the new page, but it is behind another tab, so none of the events may
    // come from it. Its new entry is checked only after its tab is shown.
    for (const Heard::Event& e : heard.events)
        EXPECT_NE(e.object, w->trvSumario) << e.type << " " << e.name.toStdString();
    // Shown again, the contents have followed the page.
    chooseTab(w, 0);
    ASSERT_TRUE(w->trvSumario->currentItem());
    EXPECT_EQ(w->trvSumario->currentItem()->data(0, Qt::UserRole).toString().toStdString(), opened.toStdString());
    EXPECT_TRUE(w->trvSumario->currentItem()->isSelected());
}

TEST_F(HelpWindowTest, ATopicTheManualLacksSaysTheManualIsMissing)
{
    TopicScreen screen(store.ctx, QStringLiteral("99_nao_existe.htm"));
    testing_support::showActive(&screen);
    // The message comes up while F1 is being handled, so its answer has to be ready before the
    // key. verifyDone() then makes sure that it was really shown.
    store.dialogs.expect(kNoManual, platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::Information, "QDX");
    QTest::keyClick(&screen, Qt::Key_F1);
    store.dialogs.verifyDone();
    EXPECT_FALSE(HelpWindow::instance());
    // A topic is a page's name, never a path.
    for (const char* path : {"../help/index.htm", "/help/index.htm", ":/help/index.htm", "help\\index.htm", ".index.htm"})
        EXPECT_FALSE(platform::Help::show(QString::fromLatin1(path))) << path;
    EXPECT_FALSE(HelpWindow::instance());
}

// An edit screen sets no topic of its own: F1 opens the level its list chose.
TEST_F(HelpWindowTest, F1OnAnEditScreenOpensTheTopicItsListChose)
{
    testing_support::DeclarationData other;
    other.nseqnc = 7654320;
    // The fixture's key now stands for this full declaration, opened in place of the simplified
    // one. The "sim" that the fixture put in gSimplificado is therefore cleared after the opening.
    key = testing_support::fullDeclarationWithEverySection(store.db(), other);
    testing_support::openDeclaration(store.ctx, key, other.name);
    store.ctx.gSimplificado = QString();
    store.ctx.gNUnidd = 1;
    testing_support::showActive(shell::MDIForm1::instance());
    auto* list = qobject_cast<air_sources::frmFontesPolucArConsl*>(showInFrame("frmFontesPolucArConsl"));
    ASSERT_TRUE(list);
    // The choice must come before the command, since cmdIncluir opens the edit screen for the
    // option that is set at that moment.
    testing_support::click(testing_support::find<QRadioButton>(list, "optOperacao(1)"));
    testing_support::click(testing_support::find<QPushButton>(list, "cmdIncluir"));
    testing_support::settle();
    core::Screen* edit = shell::MDIForm1::instance()->currentScreen();
    ASSERT_TRUE(edit);
    ASSERT_EQ(edit->formName(), "frmfontepolucatmsf");
    // This shows that the page opened below cannot come from a topic of the edit screen itself.
    EXPECT_TRUE(edit->helpTopic().isEmpty());
    QTest::keyClick(focused(), Qt::Key_F1);
    ASSERT_TRUE(HelpWindow::instance());
    EXPECT_EQ(HelpWindow::instance()->webPagina->file().toStdString(), "16_fontes_de_poluicao_do_ar_fonte.htm");
}

// The PDF's text as a reader extracts it.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // An empty text stands for every failure: the tool cannot start, takes over 20 seconds or ends
    // with an error. The caller must check for it before looking for words.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    // The font's ligatures ("ﬁ") read as their letters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
}

TEST_F(HelpWindowTest, ImprimirPrintsThePageShownThroughThePrintChooser)
{
    HelpWindow* w = openFromRegistration();
    ASSERT_TRUE(w);
    const QString pdf = dir.filePath("manual.pdf");
    // The chooser uses up one answer for each call: the first print is cancelled and must leave no
    // file, the second writes the PDF. done() then shows that both answers were taken.
    chooser.cancel().toPdf(pdf);
    accessKey(Qt::Key_I, w->cmdImprimir);
    EXPECT_EQ(chooser.calls, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    accessKey(Qt::Key_I, w->cmdImprimir);
    EXPECT_TRUE(chooser.done());
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read " << pdf.toStdString();
    EXPECT_TRUE(text.contains(title(kRegistration))) << text.left(300).toStdString();
    // The page's own words, the first lines of its body.
    const QString body = platform::help::pages().page(kRegistration)->text;
    // Takes the 60 characters after the title, evens out their spaces and keeps at most the first
    // eight words, fields 0 to 7. A short sample finds the page's own body in the PDF without
    // depending on the layout further down.
    const QString sample = body.mid(body.indexOf(title(kRegistration)) + title(kRegistration).size(), 60).simplified();
    const QString firstWords = sample.section(u' ', 0, 7);
    EXPECT_TRUE(text.contains(firstWords)) << firstWords.toStdString() << " in " << text.left(400).toStdString();
}

}  // namespace

