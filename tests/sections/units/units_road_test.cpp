// A full declaration from the chimneys through the units, steps, machines
// and fuels to the air sources and back, with the program's own screens and
// the stand-ins of the sections still to come.
#include "core/context.h"
#include "platform/grid.h"
#include "sections/units/frmUniddProdt.h"
#include "sections/units/frmUniddProdtConsl.h"
#include "shell/screens.h"
#include "support/fixtures.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using platform::Answer;
using testing_support::click;
using testing_support::control;

namespace {

// Looks on whatever screen is current at the moment of the call, so the same name can be asked for
// again after each step of the road. Without a screen it records a failure and returns null, and
// the test runs on.
QPushButton* button(testing_support::TestHost& host, const char* name)
{
    core::Screen* screen = host.currentScreen();
    EXPECT_TRUE(screen);
    return screen ? testing_support::find<QPushButton>(screen, name) : nullptr;
}

// Adds a third unit halfway, so the road also shows that the list marks the new unit, hands it on
// to the raw materials and still marks it on the way back.
TEST(UnitsRoad, ChimneysUnitsRawMaterialsAndBack)
{
    testing_support::TestStore store;
    testing_support::TestHost host(store.navigator);
    shell::registerScreens(store.navigator);
    // The road ends here, one step before the chimneys.
    host.standIn("frmQDX");
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    testing_support::openDeclaration(store.ctx, key);

    store.navigator.show("frmChamnConsl");
    click(button(host, "cmdContinuar"));
    auto* list = qobject_cast<units::frmUniddProdtConsl*>(host.currentScreen());
    ASSERT_TRUE(list);
    // The heading and two units. Rows count from 0, which is why the unit added below lands on row
    // 3.
    ASSERT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Rows(), 3);

    // A new unit on the way.
    click(control<QPushButton>(list, "cmdIncluir"));
    auto* edit = qobject_cast<units::frmUniddProdt*>(host.currentScreen());
    ASSERT_TRUE(edit);
    testing_support::showActive(edit);
    testing_support::type(control<QLineEdit>(edit, "txtnUniddProdt"), "3");
    testing_support::type(control<QLineEdit>(edit, "txtdUniddProdt"), "EXPEDIÇÃO");
    // A radio button takes clicks only on its indicator and text. A click in the middle of a wide
    // button could miss both, so this one aims 6 pixels from the left edge, at half height.
    QTest::mouseClick(control<QRadioButton>(edit, "optUnidd", 0), Qt::LeftButton, {},
                      QPoint(6, control<QRadioButton>(edit, "optUnidd", 0)->height() / 2));
    // The answer has to be queued before the click, because the question comes up while the click
    // is being handled.
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();

    // The list is fetched anew after each return, since the pointer from before belongs to an
    // earlier showing.
    list = qobject_cast<units::frmUniddProdtConsl*>(host.currentScreen());
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Row(), 3);
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmMateriaPrimaConsl");
    // Going on from the list puts the marked unit's number and name into the context for the
    // screens that follow.
    EXPECT_EQ(store.ctx.gNUnidd, 3);
    EXPECT_EQ(store.ctx.gDUnidd, "EXPEDIÇÃO");

    click(button(host, "cmdVoltar"));
    list = qobject_cast<units::frmUniddProdtConsl*>(host.currentScreen());
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Row(), 3);  // remembered
    click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmChamnConsl");
    click(button(host, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmQDX");
    // The whole road in order, with returns listed again, so an extra or skipped screen fails even
    // where the checks along the way passed.
    EXPECT_EQ(host.shown, QStringList({"frmChamnConsl", "frmUniddProdtConsl", "frmUniddProdt", "frmUniddProdtConsl",
                                       "frmMateriaPrimaConsl", "frmUniddProdtConsl", "frmChamnConsl", "frmQDX"}));
}

// Walks with the units the declaration already has, and checks the way back against the same list
// of screens as the way out.
TEST(UnitsRoad, FromAUnitThroughItsStepsMachinesAndFuelsToTheAirSourcesAndBack)
{
    testing_support::TestStore store;
    testing_support::TestHost host(store.navigator);
    shell::registerScreens(store.navigator);
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    testing_support::openDeclaration(store.ctx, key);

    store.navigator.show("frmUniddProdtConsl");
    click(button(host, "cmdContinuar"));
    // The raw materials, then the products on the same screen.
    const QStringList onward = {"frmMateriaPrimaConsl", "frmMateriaPrimaConsl", "frmProcsConsl",
                                "frmMaqnsEqptosConsl", "frmCombustivelConsl", "frmFontesPolucArConsl"};
    // Starts at 1 because the click above already led to onward[0]. Each turn checks the screen it
    // stands on before leaving it: i = 1 expects onward[0] and clicks towards onward[1], so five
    // clicks reach the air sources.
    for (int i = 1; i < onward.size(); ++i) {
        ASSERT_EQ(host.shown.last(), onward[i - 1]);
        click(button(host, "cmdContinuar"));
    }
    ASSERT_EQ(host.shown.last(), "frmFontesPolucArConsl");
    // Unit 1's air sources are complete: on to the effluents and back.
    click(button(host, "cmdContinuar"));
    ASSERT_EQ(host.shown.last(), "frminvntaguar");
    // The back button is called cmdVoltr on this screen and cmdVoltar on the others.
    click(button(host, "cmdVoltr"));
    ASSERT_EQ(host.shown.last(), "frmFontesPolucArConsl");
    // The same list read backwards: the first click leads from onward[5] to onward[4], the last
    // one to onward[0]. The raw material screen is therefore left twice, and only the click after
    // the loop reaches the units.
    for (int i = onward.size() - 1; i > 0; --i) {
        click(button(host, "cmdVoltar"));
        ASSERT_EQ(host.shown.last(), onward[i - 1]);
    }
    click(button(host, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmUniddProdtConsl");
    store.dialogs.verifyDone();
}

}  // namespace
