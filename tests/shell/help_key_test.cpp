// F1 and the frame's help entry reach the manual, or say it is missing,
// wherever the focus is.
#include "declaration/frmPesqs.h"
#include "program_fixture.h"
#include "shell/offices_panel.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const char* const kNoManual = "O Manual de Preenchimento não está instalado na pasta do programa.";
const char* const kRoad[] = {"frmQDX", "frmObjtv", "frmQuest", "frmQDXCadast", "frmEntrg"};

class HelpKey : public ProgramTest {
protected:
    HelpKey() { shell::MDIForm1::load(store.ctx); }

    // Presses F1 on the control and checks that the missing manual is reported once.
    void pressF1On(QWidget* w, const std::string& where)
    {
        SCOPED_TRACE(where + " " + w->objectName().toStdString() + " (" + w->metaObject()->className() + ")");
        store.dialogs.expect(kNoManual, platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::Information,
                             "QDX");
        QTest::keyClick(w, Qt::Key_F1);
        store.dialogs.verifyDone();
    }

    void chooseHelpEntry()
    {
        shell::MDIForm1* frame = shell::MDIForm1::instance();
        auto* entry = frame->findChild<QAction*>("mnuAjuda");
        ASSERT_TRUE(entry);
        QTest::mouseClick(frame->menuBar(), Qt::LeftButton, {}, frame->menuBar()->actionGeometry(entry).center());
    }
};

TEST_F(HelpKey, F1OnEveryControlOfTheDeclarationScreensSaysTheManualIsMissing)
{
    for (const char* form : kRoad) {
        core::Screen* screen = showInFrame(form);
        ASSERT_TRUE(screen) << form;
        ASSERT_EQ(screen->formName(), form);
        testing_support::showActive(shell::MDIForm1::instance());
        pressF1On(screen, form);
        for (QWidget* w : focusable(screen)) {
            w->setFocus();
            if (testing_support::focused() == w)
                pressF1On(w, form);
        }
    }
}

TEST_F(HelpKey, TheFramesHelpEntrySaysTheManualIsMissingWithOrWithoutAScreen)
{
    shell::MDIForm1* frame = shell::MDIForm1::instance();
    testing_support::showActive(frame);
    for (const char* form : kRoad) {
        SCOPED_TRACE(form);
        ASSERT_TRUE(showInFrame(form));
        store.dialogs.expect(kNoManual);
        chooseHelpEntry();
        store.dialogs.verifyDone();
    }
    // The last screen closed with its window's close box: the frame stays empty.
    frame->findChild<QMdiArea*>("mdiArea")->closeAllSubWindows();
    ASSERT_TRUE(children().isEmpty());
    store.dialogs.expect(kNoManual);
    chooseHelpEntry();
    store.dialogs.verifyDone();
    pressF1On(frame, "empty frame");
}

TEST_F(HelpKey, WithTheManualInstalledTheEntryOpensTheActiveScreensTopic)
{
    ASSERT_TRUE(QDir(store.folder()).mkpath("Manual"));
    for (const char* page : {"00_solicitacao.HTM", "01_situacao_do_preenchimento_do_qdx.HTM"}) {
        QFile f(store.folder() + "/Manual/" + page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    testing_support::showActive(shell::MDIForm1::instance());
    ASSERT_TRUE(showInFrame("frmObjtv"));
    chooseHelpEntry();
    ASSERT_TRUE(showInFrame("frmQDX"));
    QTest::keyClick(testing_support::focused(), Qt::Key_F1);
    ASSERT_EQ(pagesOpened.size(), 2);
    EXPECT_TRUE(pagesOpened[0].endsWith("/Manual/00_solicitacao.HTM")) << pagesOpened[0].toStdString();
    EXPECT_TRUE(pagesOpened[1].endsWith("/Manual/01_situacao_do_preenchimento_do_qdx.HTM"))
        << pagesOpened[1].toStdString();
}

TEST_F(HelpKey, F1OnTheHomeScreenAndItsPanelsSaysTheManualIsMissing)
{
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    testing_support::showActive(home);
    pressF1On(home, "home");
    for (const char* entry : {"Label11", "lblOrintGerais", "Label13"}) {
        testing_support::click(testing_support::find<QWidget>(home, entry));
        testing_support::settle();
        for (QWidget* w : focusable(home)) {
            w->setFocus();
            if (testing_support::focused() == w)
                pressF1On(w, entry);
        }
        for (QPushButton* b : home->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == "Tela inicial") {
                testing_support::click(b);
                break;
            }
    }
}

TEST_F(HelpKey, F1OnTheMunicipalityPickerSaysTheManualIsMissing)
{
    store.ctx.gPesquisa = QStringLiteral("Carregando MUNCP");
    QLineEdit name, code;
    declaration::frmPesqs picker(store.ctx, &name, &code);
    testing_support::showActive(&picker);
    for (QWidget* w : focusable(&picker)) {
        w->setFocus();
        if (testing_support::focused() == w)
            pressF1On(w, "frmPesqs");
    }
}

}  // namespace
