#include "platform/grid.h"
#include "report/engine/page_list.h"
#include "report/viewer/frmImpQdx.h"
#include "shell/home_widgets.h"
#include "shell/screens.h"
#include "shell_fixture.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::find;

namespace {

// The print entry of the home screen with the program's real screens.
class ReportPrint : public ShellTest {
protected:
    ReportPrint() : ShellTest(testing_support::TestStore::Start::WithStore)
    {
        shell::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        store.db().execute("UPDATE EMPRS SET CSITCA = 1");
        shell::MDIForm1::load(store.ctx);
        home = shell::F1_TelaPrincipal::existing();
        testing_support::showActive(home);
    }

    report::frmImpQdx* viewer() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<report::frmImpQdx*>(w); v && v->isVisible())
                return v;
        return nullptr;
    }

    testing_support::DeclarationKey key;
    shell::F1_TelaPrincipal* home = nullptr;
};

TEST_F(ReportPrint, TheListsOkOpensTheViewerOnTheDeclarationsReport)
{
    testing_support::click(find<shell::LinkLabel>(home, "lblImpressao"));
    find<platform::Grid>(home, "fgrQDX")->setRow(1);
    testing_support::click(find<QPushButton>(home, "Command2"));
    testing_support::settle();

    report::frmImpQdx* v = viewer();
    ASSERT_TRUE(v);
    EXPECT_FALSE(home->isVisible());
    EXPECT_EQ(store.ctx.gNMUNCP, key.code.nmuncp);
    EXPECT_EQ(store.ctx.gNSEQNC, key.code.nseqnc);
    EXPECT_TRUE(v->isEnabled());
    // The cover is shown, and every declaration section has its pages.
    ASSERT_GE(v->ord.ListCount(), 10);
    EXPECT_EQ(v->ord.ListIndex(), 0);
    EXPECT_EQ(QFileInfo(v->ord.List(0)).fileName(), "~tmp1.html");
    for (int s = 0; s < 9; ++s)
        EXPECT_TRUE(report::secoes().tem_secao[0][s]) << s;
    const QString folder = QFileInfo(v->ord.List(0)).absolutePath();
    store.dialogs.verifyDone();

    testing_support::click(v->cmdfechr);
    testing_support::settle();
    EXPECT_FALSE(viewer());
    EXPECT_TRUE(home->isVisible());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
