// A full declaration from the declaration list through the chimneys to the
// units and back, with the program's own screens.
#include "core/context.h"
#include "platform/grid.h"
#include "sections/chimneys/frmChamn.h"
#include "sections/chimneys/frmChamnConsl.h"
#include "shell/screens.h"
#include "support/fixtures.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::Answer;
using testing_support::click;
using testing_support::control;

namespace {

// Looks the button up on the screen that is current at the moment of the call, so it must be
// called anew after each navigation. With no screen it records a failure and returns null.
QPushButton* button(testing_support::TestHost& host, const char* name)
{
    core::Screen* screen = host.currentScreen();
    EXPECT_TRUE(screen);
    return screen ? testing_support::find<QPushButton>(screen, name) : nullptr;
}

TEST(ChimneysRoad, DeclarationsChimneysUnitsAndBack)
{
    // The host works on the navigator inside the store, so the store is declared first and
    // destroyed last.
    testing_support::TestStore store;
    testing_support::TestHost host(store.navigator);
    shell::registerScreens(store.navigator);
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    // Lowers the status beforehand; otherwise the 1 expected at the end could be the value the
    // data started with.
    store.db().execute("UPDATE EMPRS SET CSITCA = 0 WHERE NSEQNC = ?", {key.code.nseqnc});

    store.navigator.show("frmQDX");
    click(button(host, "cmdContinuar"));
    auto* list = qobject_cast<chimneys::frmChamnConsl*>(host.currentScreen());
    ASSERT_TRUE(list);
    // The header and the one chimney of the full declaration.
    ASSERT_EQ(control<platform::Grid>(list, "fgrCham")->Rows(), 2);

    // A look at the chimney, closed unchanged.
    click(control<QPushButton>(list, "cmdAlterar"));
    auto* edit = qobject_cast<chimneys::frmChamn*>(host.currentScreen());
    ASSERT_TRUE(edit);
    testing_support::showActive(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "Txtqutmn")->text(), "7465010");
    ASSERT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());
    click(control<QPushButton>(edit, "cmdfechar"));

    // Closing without a change raises no dialog, since none is scripted, and leads back to the
    // list.
    ASSERT_TRUE(qobject_cast<chimneys::frmChamnConsl*>(host.currentScreen()));
    click(button(host, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmUniddProdtConsl");
    click(button(host, "cmdVoltar"));
    ASSERT_TRUE(qobject_cast<chimneys::frmChamnConsl*>(host.currentScreen()));
    // Back recomputes the status: the declaration is complete now.
    click(button(host, "cmdVoltar"));
    store.dialogs.verifyDone();
    // The list appears three times: on the way in, after the edit screen closes and on the way
    // back from the units. A screen shown twice in a row or skipped would break this sequence.
    EXPECT_EQ(host.shown, QStringList({"frmQDX", "frmChamnConsl", "frmChamn", "frmChamnConsl", "frmUniddProdtConsl",
                                       "frmChamnConsl", "frmQDX"}));
    EXPECT_EQ(store.db().scalar("SELECT CSITCA FROM EMPRS WHERE NSEQNC = ?", {key.code.nseqnc}).toInt(), 1);
}

}  // namespace
