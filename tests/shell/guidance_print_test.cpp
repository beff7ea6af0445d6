/*
 * Sends the guidance page shown on the home screen to the print manager, prints it into a PDF and
 * follows the page-setup footer through the run. The fixture sets the scripted chooser and a known
 * footer before it loads the program, then brings the home screen to the front. The test calls the
 * manager's timer handler by hand, once to print and once to finish, so the run does not depend on
 * real time.
 */
#include "platform/browser.h"
#include "platform/registry.h"
#include "report/engine/page_setup.h"
#include "report/viewer/frmImpQdxGere.h"
#include "shell/guidance_panel.h"
#include "shell/home_widgets.h"
#include "shell_fixture.h"
#include "support/scripted_print_chooser.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using platform::Answer;
using report::frmImpQdxGere;
using testing_support::control;
namespace page_setup = report::page_setup;

namespace {

class GuidancePrint : public ShellTest {
protected:
    GuidancePrint() : ShellTest(testing_support::TestStore::Start::WithStore)
    {
        store.ctx.printChooser = &chooser;
        platform::Registry::createKey(platform::Registry::kCurrentUser, page_setup::kKey);
        // A footer with content, so that the blank one on the sheets and the restored one at the
        // end can both be told from it.
        page_setup::write(page_setup::kFooter, "&u&b&d");
        shell::MDIForm1::load(store.ctx);
        home = shell::F1_TelaPrincipal::existing();
        testing_support::showActive(home);
    }

    testing_support::ScriptedPrintChooser chooser;
    shell::F1_TelaPrincipal* home = nullptr;
    QTemporaryDir dir;
};

TEST_F(GuidancePrint, TheShownPageGoesToThePrintManagerWithABlankFooter)
{
    testing_support::click(testing_support::find<shell::LinkLabel>(home, "lblOrintGerais"));
    shell::GuidancePanel* og = home->guidancePanel();
    control<platform::Browser>(og, "webOG")->Navigate(":/templates/orientacoes_licenca.html");
    // The answer is scripted before the click that raises the question.
    store.dialogs.expect("Deseja Imprimir ?", Answer::Yes);
    testing_support::click(control<QPushButton>(og, "bimp"));

    // A QPointer turns null when the manager is deleted, which is how the end of the test sees
    // that the window is gone.
    QPointer<frmImpQdxGere> manager = home->findChild<frmImpQdxGere*>("frmImpQdxGere");
    ASSERT_TRUE(manager);
    EXPECT_EQ(control<QListWidget>(manager, "fila")->count(), 1);
    EXPECT_EQ(control<QListWidget>(manager, "fila")->item(0)->text(), ":/templates/orientacoes_licenca.html");
    EXPECT_EQ(control<QListWidget>(manager, "fila_pag")->count(), 0);
    EXPECT_TRUE(manager->isVisible());
    EXPECT_FALSE(manager->isModal());
    EXPECT_TRUE(manager->tempo_imp->isActive());
    testing_support::showActive(manager);
    EXPECT_EQ(control<QLabel>(manager, "lest")->text(), "");

    QList<frmImpQdxGere::PrintedSheet> sheets;
    manager->sheetPrinted = [&](const frmImpQdxGere::PrintedSheet& s) { sheets << s; };
    const QString pdf = dir.filePath("orientacoes.pdf");
    chooser.toPdf(pdf);
    // The whole page is printed within this one call, so sheets is complete when it returns.
    manager->tempo_imp_Timer();
    ASSERT_FALSE(sheets.isEmpty());
    // The page's sheets, all of them, are what the run prints.
    EXPECT_EQ(control<QLabel>(manager, "lest")->text().toStdString(),
              QStringLiteral("1 / %1   Total a ser impresso:%1").arg(sheets.size()).toStdString());
    // The blank footer is a single space, not an empty string.
    EXPECT_EQ(sheets[0].footer, " ");
    EXPECT_EQ(sheets[0].file, ":/templates/orientacoes_licenca.html");

    // The next tick ends the run and the window goes; the home screen stays.
    manager->tempo_imp_Timer();
    testing_support::settle();
    EXPECT_FALSE(manager);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(page_setup::read(page_setup::kFooter), "&u&b&d");
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(chooser.done());
}

}  // namespace
