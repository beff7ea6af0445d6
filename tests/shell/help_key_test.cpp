// F1 and the frame's help entry open the manual at the active screen's
// topic, wherever the focus is.
#include "declaration/frmPesqs.h"
#include "platform/grid.h"
#include "platform/help_window.h"
#include "program_fixture.h"
#include "report/viewer/frmImpQdx.h"
#include "report/viewer/frmImpQdxGere.h"
#include "shell/offices_panel.h"
#include "transfer/frmImportacao.h"
#include "transfer/frmImportacaoDir.h"

#include <QTimer>

#include <QLineEdit>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The screens that showInFrame() can open one after the other, each with the page F1 must open on
// it. Page names are compared exactly, so the mixed ".HTM" and ".htm" endings matter.
const struct {
    const char* form;
    const char* topic;
} kRoad[] = {{"frmQDX", "01_situacao_do_preenchimento_do_qdx.HTM"},
             {"frmObjtv", "00_solicitacao.HTM"},
             {"frmQuest", "00_questionario.HTM"},
             {"frmQDXCadast", "03_informacoes_cadastrais.htm"},
             {"frmEntrg", "35_entrega_do_plavendo.htm"}};

// Loads the frame for each test and closes the manual after it. The helpers work on the one window
// that HelpWindow::instance() gives, so each check closes the manual again; otherwise the next one
// could pass on a page left open by the last.
class HelpKey : public ProgramTest {
protected:
    HelpKey() { shell::MDIForm1::load(store.ctx); }
    ~HelpKey() override { closeManual(); }

    static void closeManual()
    {
        // instance() is null while no manual is open, so this may be called at any time, also
        // after a check that failed to open one.
        if (platform::HelpWindow* w = platform::HelpWindow::instance())
            w->close();
        testing_support::settle();
    }

    // The manual is open at the page, and is closed again.
    static void expectOpenAt(const QString& page)
    {
        platform::HelpWindow* w = platform::HelpWindow::instance();
        // A failed ASSERT leaves only this helper, not the test that called it, so the remaining
        // controls are still tried.
        ASSERT_TRUE(w) << "no manual for " << page.toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->webPagina->file().toStdString(), page.toStdString());
        closeManual();
    }

    // Presses F1 on the control and checks that the manual opened at the page.
    void pressF1On(QWidget* w, const std::string& where, const QString& page)
    {
        SCOPED_TRACE(where + " " + w->objectName().toStdString() + " (" + w->metaObject()->className() + ")");
        QTest::keyClick(w, Qt::Key_F1);
        store.dialogs.verifyDone();
        expectOpenAt(page);
    }

    // The text at the top of the manual's page as it is scrolled.
    static std::string topText()
    {
        platform::HelpPage* page = platform::HelpWindow::instance()->webPagina;
        // The point lies just inside the top left corner of the view, in the view's own
        // coordinates, so the block found there changes with the scrolling. The manual must be
        // open.
        return page->cursorForPosition(QPoint(4, 8)).block().text().toStdString();
    }

    // Whether the heading of a part of the page shown is in sight.
    static bool inSight(const char* heading)
    {
        platform::HelpPage* page = platform::HelpWindow::instance()->webPagina;
        // Takes the first block whose whole text equals the heading and asks whether the middle of
        // the cursor placed at its start lies within the visible area. A heading that is not on
        // the page counts as out of sight.
        for (QTextBlock b = page->document()->begin(); b.isValid(); b = b.next())
            if (b.text() == QString::fromUtf8(heading))
                return page->viewport()->rect().contains(page->cursorRect(QTextCursor(b)).center());
        return false;
    }

    // F1 on the window and on each of its controls opens the page, with the
    // part headed by heading in sight when one is named.
    void pressF1OnEach(QWidget* window, const std::string& where, const QString& page, const char* heading = nullptr)
    {
        // Checks one control and closes the manual again. The ASSERT leaves only the lambda, so a
        // control without a manual does not stop the others from being tried.
        const auto check = [&](QWidget* w) {
            SCOPED_TRACE(where + " " + w->objectName().toStdString());
            QTest::keyClick(w, Qt::Key_F1);
            // The page has to be laid out and scrolled before inSight() can measure where the
            // heading stands.
            testing_support::settle();
            store.dialogs.verifyDone();
            platform::HelpWindow* manual = platform::HelpWindow::instance();
            ASSERT_TRUE(manual) << "no manual for " << page.toStdString();
            EXPECT_EQ(manual->webPagina->file().toStdString(), page.toStdString());
            if (heading) {
                EXPECT_TRUE(inSight(heading)) << heading << " below " << topText();
            }
            closeManual();
        };
        testing_support::showActive(window);
        check(window);
        for (QWidget* w : focusable(window)) {
            // A control that belongs to another window is not part of this one's check.
            if (w->window() != window->window())
                continue;
            // Opening and closing the manual moves the activation, and setFocus() gives real focus
            // only in the active window, so the window is activated again for each control.
            testing_support::showActive(window);
            w->setFocus();
            // A control can refuse the focus or hand it on to another; F1 is pressed only where
            // the focus really arrived.
            if (testing_support::focused() == w)
                check(w);
        }
    }

    void chooseHelpEntry()
    {
        shell::MDIForm1* frame = shell::MDIForm1::instance();
        auto* entry = frame->findChild<QAction*>("mnuAjuda");
        ASSERT_TRUE(entry);
        // A real click at the middle of the entry's rectangle, which actionGeometry() gives in the
        // menu bar's own coordinates, so the entry is reached the way a user reaches it and not by
        // triggering the action.
        QTest::mouseClick(frame->menuBar(), Qt::LeftButton, {}, frame->menuBar()->actionGeometry(entry).center());
    }
};

// Presses F1 first on the screen itself and then on each control that takes the focus, since a
// control could keep the key for itself.
TEST_F(HelpKey, F1OnEveryControlOfTheDeclarationScreensOpensTheScreensTopic)
{
    for (const auto& r : kRoad) {
        core::Screen* screen = showInFrame(r.form);
        ASSERT_TRUE(screen) << r.form;
        // Makes sure the form asked for is the one that came up; otherwise the topic would be
        // checked against the wrong screen.
        ASSERT_EQ(screen->formName(), r.form);
        testing_support::showActive(shell::MDIForm1::instance());
        const QString topic = QString::fromUtf8(r.topic);
        pressF1On(screen, r.form, topic);
        for (QWidget* w : focusable(screen)) {
            testing_support::showActive(shell::MDIForm1::instance());
            w->setFocus();
            if (testing_support::focused() == w)
                pressF1On(w, r.form, topic);
        }
    }
}

// Walks the same screens through the menu entry, then empties the frame. With no screen to give a
// topic, both the entry and F1 fall back to the contents, "index.htm".
TEST_F(HelpKey, TheFramesHelpEntryOpensTheActiveScreensTopicOrTheContents)
{
    shell::MDIForm1* frame = shell::MDIForm1::instance();
    testing_support::showActive(frame);
    for (const auto& r : kRoad) {
        SCOPED_TRACE(r.form);
        ASSERT_TRUE(showInFrame(r.form));
        chooseHelpEntry();
        expectOpenAt(QString::fromUtf8(r.topic));
        testing_support::showActive(frame);
    }
    // The last screen closed with its window's close box: the frame stays empty.
    frame->findChild<QMdiArea*>("mdiArea")->closeAllSubWindows();
    // The fallback is only tested if no screen is left in the frame.
    ASSERT_TRUE(children().isEmpty());
    chooseHelpEntry();
    expectOpenAt("index.htm");
    testing_support::showActive(frame);
    pressF1On(frame, "empty frame", "index.htm");
    // Nothing is opened outside the program.
    EXPECT_TRUE(pagesOpened.isEmpty());
}

// The home screen's page, and the page of each work panel while it is open;
// the menu's "Manual de Preenchimento" opens the contents.
TEST_F(HelpKey, F1OnTheHomeScreenAndItsPanelsOpensTheirPages)
{
    // Marks all stored declarations complete, so that the work panels open.
    store.db().execute("UPDATE EMPRS SET CSITCA = 1");
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    testing_support::showActive(home);
    pressF1On(home, "home", "tela_inicial.htm");
    testing_support::showActive(home);
    testing_support::click(testing_support::find<QWidget>(home, "Label16"));
    expectOpenAt("index.htm");
    // Each row is a home screen entry, the page F1 opens while its panel is shown, and the page
    // after the list's OK. A null afterOk skips the OK step: for "lblImpressao" the OK opens the
    // report viewer, a window of its own that is tested further down.
    const struct {
        const char* entry;
        const char* page;
        const char* afterOk;  // the page of the panel the list's OK opens
    } panels[] = {{"Label11", "agencias_ambientais.htm", nullptr},
                  {"lblOrintGerais", "tela_inicial.htm", nullptr},
                  {"Label13", "sugestoes.htm", "sugestoes.htm"},
                  {"Label12", "exportacao.htm", "exportacao.htm"},
                  {"lblImpressao", "impressao.htm", nullptr}};
    for (const auto& p : panels) {
        testing_support::showActive(home);
        testing_support::click(testing_support::find<QWidget>(home, p.entry));
        testing_support::settle();
        pressF1OnEach(home, p.entry, QString::fromUtf8(p.page));
        if (p.afterOk) {
            // OK acts on the chosen row, so a row is set before the click.
            testing_support::find<platform::Grid>(home, "fgrQDX")->setRow(1);
            testing_support::click(testing_support::find<QPushButton>(home, "Command2"));
            testing_support::settle();
            pressF1OnEach(home, std::string(p.entry) + " OK", QString::fromUtf8(p.afterOk));
        }
        // The way back is found by its caption, without the access key mark and regardless of
        // case, so "&Tela Inicial" matches too. Only a visible button counts, because panels that
        // are not shown keep theirs.
        for (QPushButton* b : home->findChildren<QPushButton*>())
            if (b->isVisible() && QString(b->text()).remove(u'&').compare("Tela inicial", Qt::CaseInsensitive) == 0) {
                testing_support::click(b);
                break;
            }
        testing_support::settle();
        // Once the panel is closed its page must no longer be in force; F1 gives the home page
        // again.
        pressF1On(home, std::string(p.entry) + " closed", "tela_inicial.htm");
    }
}

// The guidance opens the home screen's page at its own part.
TEST_F(HelpKey, F1OnTheGuidanceOpensTheHomeScreensPageAtItsPart)
{
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    testing_support::showActive(home);
    testing_support::click(testing_support::find<QWidget>(home, "lblOrintGerais"));
    testing_support::settle();
    // The page is the same one the bare home screen opens, so the file name alone proves nothing
    // here; the text at the top of the view shows that the manual went to the guidance part.
    QTest::keyClick(home, Qt::Key_F1);
    testing_support::settle();
    ASSERT_TRUE(platform::HelpWindow::instance());
    EXPECT_EQ(platform::HelpWindow::instance()->webPagina->file().toStdString(), "tela_inicial.htm");
    EXPECT_NE(topText().find("Orientações Gerais"), std::string::npos) << topText();
}

// The import, the report viewer, its print manager and the licence form
// open their own pages, and leave the topic of the frame's screen in force.
TEST_F(HelpKey, F1OnTheWindowsBesideTheFrameOpensTheirPagesAndLeavesTheFramesTopic)
{
    testing_support::DeclarationData full;
    full.nseqnc = 7654320;
    // The returned key is not taken over, so the fixture's own key is still the one given to
    // chooseForExport() below.
    testing_support::fullDeclarationWithEverySection(store.db(), full);
    store.db().execute("UPDATE EMPRS SET CSITCA = 1");
    ASSERT_TRUE(showInFrame("frmQDXCadast"));
    // A copy taken before the other windows open, to compare with at the end.
    const QString inForce = store.ctx.helpTopicInForce;
    ASSERT_EQ(inForce.toStdString(), "03_informacoes_cadastrais.htm");
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);

    testing_support::showActive(home);
    testing_support::click(testing_support::find<QWidget>(home, "lblImprt"));
    testing_support::settle();
    // The click gives back no pointer, so the window is looked up by type among the top-level
    // ones. Hidden windows are passed over, as only the one just opened is wanted.
    transfer::frmImportacao* import = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* i = qobject_cast<transfer::frmImportacao*>(w); i && i->isVisible())
            import = i;
    ASSERT_TRUE(import);
    pressF1OnEach(import, "frmImportacao", "importacao.htm");
    testing_support::click(testing_support::find<QPushButton>(import, "cmdProcr"));
    testing_support::settle();
    ASSERT_TRUE(import->chooser());
    // The folder chooser shares the import's page but has its own part there, so the heading must
    // be in sight as well.
    pressF1OnEach(import->chooser(), "frmImportacaoDir", "importacao.htm",
                  "Importação dos Dados: a escolha da pasta");
    import->chooser()->close();
    import->close();
    testing_support::settle();

    testing_support::showActive(home);
    testing_support::click(testing_support::find<QWidget>(home, "lblImpressao"));
    testing_support::find<platform::Grid>(home, "fgrQDX")->setRow(1);
    testing_support::click(testing_support::find<QPushButton>(home, "Command2"));
    testing_support::settle();
    report::frmImpQdx* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<report::frmImpQdx*>(w); v && v->isVisible())
            viewer = v;
    ASSERT_TRUE(viewer);
    pressF1OnEach(viewer, "frmImpQdx", "impressao.htm", "A tela de visualização");
    viewer->close();
    testing_support::settle();

    {
        // Built directly and kept in a scope of its own, so that it is destroyed before the
        // licence form opens.
        report::frmImpQdxGere manager(store.ctx);
        manager.show();
        pressF1OnEach(&manager, "frmImpQdxGere", "impressao.htm", "O gerenciador de impressão");
    }

    // The form works on the declaration chosen on the home screen, so the choice comes before the
    // form is created.
    home->chooseForExport({QString::number(key.code.nmuncp), QString::number(key.code.nseqnc), {}, 0});
    core::Screen* form = store.navigator.create(QStringLiteral("frmSolctimp"));
    ASSERT_TRUE(form);
    // Stopped before show(), because the timer would bring up the form's message to the user in
    // the middle of the key presses.
    testing_support::find<QTimer>(form, "Timer1")->stop();
    form->show();
    testing_support::settle();
    pressF1OnEach(form, "frmSolctimp", "impressao.htm", "Impressão do Formulário 'Solicitação de'");
    form->close();
    testing_support::settle();

    // Each window above opened its own page without writing it to the context. The frame's entry
    // must therefore still lead to the registration's page, which is checked by a click as well as
    // by the stored value.
    EXPECT_EQ(store.ctx.helpTopicInForce.toStdString(), inForce.toStdString());
    ASSERT_TRUE(shell::MDIForm1::instance()->currentScreen());
    EXPECT_EQ(shell::MDIForm1::instance()->currentScreen()->formName().toStdString(), "frmQDXCadast");
    testing_support::showActive(shell::MDIForm1::instance());
    chooseHelpEntry();
    expectOpenAt(inForce);
}

// The picker blocks the other windows: the manual opened over it is usable,
// at the registration's topic that stays in force.
TEST_F(HelpKey, F1OnTheMunicipalityPickerOpensTheRegistrationsTopicOverIt)
{
    ASSERT_TRUE(showInFrame("frmQDXCadast"));
    // The picker holds pointers to both boxes; declared before it, they are destroyed after it.
    QLineEdit name, code;
    declaration::frmPesqs picker(store.ctx, &name, &code);
    // Set before the picker is shown, since Qt applies a change of modality only when a window is
    // shown.
    picker.setWindowModality(Qt::ApplicationModal);
    testing_support::showActive(&picker);
    for (QWidget* w : focusable(&picker)) {
        testing_support::showActive(&picker);
        w->setFocus();
        if (testing_support::focused() != w)
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        QTest::keyClick(w, Qt::Key_F1);
        platform::HelpWindow* manual = platform::HelpWindow::instance();
        ASSERT_TRUE(manual);
        EXPECT_EQ(manual->webPagina->file().toStdString(), "03_informacoes_cadastrais.htm");
        // An application-modal picker blocks input to other windows, so the manual has to be the
        // active modal window itself to be read and closed.
        EXPECT_EQ(QApplication::activeModalWidget(), manual);
        EXPECT_TRUE(QTest::qWaitForWindowActive(manual));
        // Escape goes to whatever has the focus in the manual, and once the manual has gone the
        // picker must be the modal window again.
        QTest::keyClick(testing_support::focused(), Qt::Key_Escape);
        testing_support::settle();
        EXPECT_FALSE(platform::HelpWindow::instance());
        EXPECT_EQ(QApplication::activeModalWidget(), &picker);
    }
}

// The air sources' list opens its page at its own part, below the section's
// introduction; the process steps' list, which once shared that page, opens
// a page of its own at the top.
TEST_F(HelpKey, F1OnTheAirSourcesAndTheProcessStepsOpensEachListsPage)
{
    testing_support::DeclarationData full;
    full.nseqnc = 7654320;
    // Here the new key replaces the fixture's, so the lists open on the declaration that has
    // records in every section.
    key = testing_support::fullDeclarationWithEverySection(store.db(), full);
    testing_support::openDeclaration(store.ctx, key, full.name);
    store.ctx.gSimplificado = QString();
    store.ctx.gNUnidd = 1;
    shell::MDIForm1* frame = shell::MDIForm1::instance();
    // The third column is the first line in view. For the air sources it is the heading of the
    // part scrolled to; for the process steps it is the navigation line that heads the page, which
    // shows that nothing was scrolled.
    const struct {
        const char* form;
        const char* page;
        const char* top;
    } lists[] = {{"frmFontesPolucArConsl", "14_fontes_de_poluição_do_ar.htm", "A lista das Fontes de Poluição do Ar"},
                 {"frmProcsConsl", "10_etapas_do_processo.htm", "Sumário | Anterior | Próximo"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.form);
        core::Screen* list = showInFrame(l.form);
        ASSERT_TRUE(list && list->formName() == l.form);
        // F1 and the menu entry must both reach the same part of the page, not only the same file.
        for (bool byKey : {true, false}) {
            testing_support::showActive(frame);
            if (byKey)
                QTest::keyClick(testing_support::focused(), Qt::Key_F1);
            else
                chooseHelpEntry();
            testing_support::settle();
            ASSERT_TRUE(platform::HelpWindow::instance());
            EXPECT_EQ(platform::HelpWindow::instance()->webPagina->file().toStdString(), l.page);
            EXPECT_EQ(topText(), l.top) << (byKey ? "F1" : "help entry");
            closeManual();
        }
        // Closed before the next list is opened, so that its topic cannot answer for the other's.
        list->close();
        testing_support::settle();
    }
}

}  // namespace
