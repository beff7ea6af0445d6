// The declaration list the frame opens behind the home screen at the start:
// whenever the user first comes to it, it shows the store as it is then, on
// the row it was left on.
#include "declaration/declaration_store.h"
#include "declaration/frmQDX.h"
#include "platform/grid.h"
#include "shell/home_widgets.h"
#include "shell_fixture.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

using testing_support::control;

namespace {

class StartList : public ShellTest {
protected:
    StartList() : ShellTest(testing_support::TestStore::Start::WithStore)
    {
        store.navigator.registerScreen("frmQDX", [this](core::Context& ctx) {
            ++listsMade;
            return new declaration::frmQDX(ctx);
        });
        for (int i = 1; i <= 3; ++i)
            testing_support::simplifiedDeclaration(store.db(),
                                                   {258, i, QDate(2024, 3, i), QString("EMPRESA %1").arg(i)});
        store.ctx.gLinhaSelecionada = 2;
    }

    // The program's start: the frame loads and the home screen comes in front of it.
    void start()
    {
        shell::MDIForm1::load(store.ctx);
        home = shell::F1_TelaPrincipal::existing();
        ASSERT_TRUE(home);
        testing_support::showActive(home);
        testing_support::settle();
    }

    // The list as the user finds it: the store's rows, a fourth written
    // after the start, the remembered row current and Continuar focused.
    void expectTheListAsTheStoreHoldsIt()
    {
        auto* list = qobject_cast<declaration::frmQDX*>(shell::MDIForm1::instance()->currentScreen());
        ASSERT_TRUE(list);
        EXPECT_EQ(listsMade, 1);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->windowTitle(), "Plavendo - [QDX]");
        ASSERT_TRUE(control<platform::Grid>(list, "fgrQDX"));
        EXPECT_TRUE(control<platform::Grid>(list, "fgrQDX")->isVisible());
        ASSERT_EQ(control<platform::Grid>(list, "fgrQDX")->Rows(), 5);
        EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(0, 1), "Razão Social");
        EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(4, 1), "EMPRESA 4");
        EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(2, 2), "02/03/2024");
        EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->Row(), 2);
        EXPECT_TRUE(control<QPushButton>(list, "cmdContinuar")->isEnabled());
        EXPECT_EQ(list->focusWidget(), control<QPushButton>(list, "cmdContinuar"));
    }

    void addAfterTheStart()
    {
        testing_support::simplifiedDeclaration(store.db(), {258, 4, QDate(2024, 3, 4), "EMPRESA 4"});
    }

    shell::F1_TelaPrincipal* home = nullptr;
    int listsMade = 0;
};

TEST_F(StartList, PreenchimentoLeadsToTheListMadeAtTheStartFilledAsTheStoreIsThen)
{
    start();
    addAfterTheStart();
    testing_support::click(testing_support::find<shell::LinkLabel>(home, "Label3"));
    testing_support::settle();
    expectTheListAsTheStoreHoldsIt();
    EXPECT_EQ(children().size(), 1);
}

TEST_F(StartList, TheFrameBroughtInFrontOrUncoveredShowsTheListFilled)
{
    const std::function<void()> reveals[] = {
        [] { testing_support::showActive(shell::MDIForm1::instance()); },
        [this] { home->setWindowState(Qt::WindowNoState); },
    };
    for (const auto& reveal : reveals) {
        start();
        addAfterTheStart();
        reveal();
        testing_support::settle();
        expectTheListAsTheStoreHoldsIt();
        // As the program ends: the next start finds the same rows and a fresh list.
        delete shell::MDIForm1::instance();
        delete home;
        testing_support::settle();
        declaration::store::deleteDeclaration(store.db(), {258, 4});
        listsMade = 0;
    }
}

}  // namespace
