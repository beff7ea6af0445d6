// F1 and the frame's help entry open the manual at the active screen's
// topic, wherever the focus is.
#include "declaration/frmPesqs.h"
#include "platform/help_window.h"
#include "program_fixture.h"
#include "shell/offices_panel.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QTextBlock>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const struct {
    const char* form;
    const char* topic;
} kRoad[] = {{"frmQDX", "01_situacao_do_preenchimento_do_qdx.HTM"},
             {"frmObjtv", "00_solicitacao.HTM"},
             {"frmQuest", "00_questionario.HTM"},
             {"frmQDXCadast", "03_informacoes_cadastrais.htm"},
             {"frmEntrg", "35_entrega_do_plavendo.htm"}};

class HelpKey : public ProgramTest {
protected:
    HelpKey() { shell::MDIForm1::load(store.ctx); }
    ~HelpKey() override { closeManual(); }

    static void closeManual()
    {
        if (platform::HelpWindow* w = platform::HelpWindow::instance())
            w->close();
        testing_support::settle();
    }

    // The manual is open at the page, and is closed again.
    static void expectOpenAt(const QString& page)
    {
        platform::HelpWindow* w = platform::HelpWindow::instance();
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

    void chooseHelpEntry()
    {
        shell::MDIForm1* frame = shell::MDIForm1::instance();
        auto* entry = frame->findChild<QAction*>("mnuAjuda");
        ASSERT_TRUE(entry);
        QTest::mouseClick(frame->menuBar(), Qt::LeftButton, {}, frame->menuBar()->actionGeometry(entry).center());
    }
};

TEST_F(HelpKey, F1OnEveryControlOfTheDeclarationScreensOpensTheScreensTopic)
{
    for (const auto& r : kRoad) {
        core::Screen* screen = showInFrame(r.form);
        ASSERT_TRUE(screen) << r.form;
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
    ASSERT_TRUE(children().isEmpty());
    chooseHelpEntry();
    expectOpenAt("index.htm");
    testing_support::showActive(frame);
    pressF1On(frame, "empty frame", "index.htm");
    // Nothing is opened outside the program.
    EXPECT_TRUE(pagesOpened.isEmpty());
}

TEST_F(HelpKey, F1OnTheHomeScreenAndItsPanelsOpensTheContents)
{
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    testing_support::showActive(home);
    pressF1On(home, "home", "index.htm");
    // The menu's "Manual de Preenchimento" opens the contents too.
    testing_support::showActive(home);
    testing_support::click(testing_support::find<QWidget>(home, "Label16"));
    expectOpenAt("index.htm");
    for (const char* entry : {"Label11", "lblOrintGerais", "Label13"}) {
        testing_support::showActive(home);
        testing_support::click(testing_support::find<QWidget>(home, entry));
        testing_support::settle();
        for (QWidget* w : focusable(home)) {
            testing_support::showActive(home);
            w->setFocus();
            if (testing_support::focused() == w)
                pressF1On(w, entry, "index.htm");
        }
        for (QPushButton* b : home->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == "Tela inicial") {
                testing_support::click(b);
                break;
            }
    }
}

// The picker blocks the other windows: the manual opened over it is usable,
// at the registration's topic that stays in force.
TEST_F(HelpKey, F1OnTheMunicipalityPickerOpensTheRegistrationsTopicOverIt)
{
    ASSERT_TRUE(showInFrame("frmQDXCadast"));
    QLineEdit name, code;
    declaration::frmPesqs picker(store.ctx, &name, &code);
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
        EXPECT_EQ(QApplication::activeModalWidget(), manual);
        EXPECT_TRUE(QTest::qWaitForWindowActive(manual));
        QTest::keyClick(testing_support::focused(), Qt::Key_Escape);
        testing_support::settle();
        EXPECT_FALSE(platform::HelpWindow::instance());
        EXPECT_EQ(QApplication::activeModalWidget(), &picker);
    }
}

// The process steps and the air sources share a page: F1 and the frame's
// help entry open it at the list the user is on.
TEST_F(HelpKey, F1OnAListSharingItsPageOpensItAtThatListsPart)
{
    testing_support::DeclarationData full;
    full.nseqnc = 7654320;
    key = testing_support::fullDeclarationWithEverySection(store.db(), full);
    testing_support::openDeclaration(store.ctx, key, full.name);
    store.ctx.gSimplificado = QString();
    store.ctx.gNUnidd = 1;
    shell::MDIForm1* frame = shell::MDIForm1::instance();
    const auto topText = [] {
        platform::HelpPage* page = platform::HelpWindow::instance()->webPagina;
        return page->cursorForPosition(QPoint(4, 8)).block().text().toStdString();
    };
    const struct {
        const char* form;
        const char* top;
    } lists[] = {{"frmFontesPolucArConsl", "A lista das Fontes de Poluição do Ar"},
                 {"frmProcsConsl", "Sumário | Anterior | Próximo"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.form);
        core::Screen* list = showInFrame(l.form);
        ASSERT_TRUE(list && list->formName() == l.form);
        for (bool byKey : {true, false}) {
            testing_support::showActive(frame);
            if (byKey)
                QTest::keyClick(testing_support::focused(), Qt::Key_F1);
            else
                chooseHelpEntry();
            testing_support::settle();
            ASSERT_TRUE(platform::HelpWindow::instance());
            EXPECT_EQ(platform::HelpWindow::instance()->webPagina->file().toStdString(),
                      "14_fontes_de_poluição_do_ar.htm");
            EXPECT_EQ(topText(), l.top) << (byKey ? "F1" : "help entry");
            closeManual();
        }
        list->close();
        testing_support::settle();
    }
}

}  // namespace
