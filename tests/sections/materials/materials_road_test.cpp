// A user's way through a unit's raw materials on the program's own screens:
// an item typed in, the section refused until the item has a storage, then
// on to the products and back to the units.
#include "core/context.h"
#include "platform/grid.h"
#include "sections/materials/frmMateriaPrima.h"
#include "sections/materials/frmMateriaPrimaConsl.h"
#include "shell/screens.h"
#include "support/fixtures.h"
#include "support/section_test.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using platform::Answer;
using testing_support::click;
using testing_support::type;
using testing_support::control;

namespace {

// The tests run on real screens reached through the navigator: the constructor registers them,
// opens a filled declaration and adds a unit whose lists start empty. From the units list the walk
// goes on by clicks and keys, and the current screen is fetched again after each change of screen,
// because the pointer held before may no longer be the one shown. Expected messages are queued
// before the click that raises them and confirmed right after it. One list class serves both raw
// materials and products, so its window title tells which of the two is open.
class MaterialsRoad : public testing_support::SectionTest {
protected:
    MaterialsRoad()
    {
        // Registered before anything else, since the test asks the navigator for a screen by its
        // name.
        shell::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        // A unit without items, listed last.
        store.db().execute("INSERT INTO EMPRSUNIDD (NMUNCP, NSEQNC, AINFRM, NUNIDD, DUNIDD, IUNIDD) "
                           "VALUES (?, ?, ?, 3, 'PINTURA', 'P')",
                           id(key));
    }
    // Yields null when another screen is current, so the caller's ASSERT_TRUE reports a failed
    // opening before the pointer is used.
    materials::frmMateriaPrima* edit()
    {
        auto* e = current<materials::frmMateriaPrima>();
        if (e)
            testing_support::showActive(e);
        return e;
    }
    testing_support::DeclarationKey key;
};

TEST_F(MaterialsRoad, AnItemTypedInNeedsItsStorageBeforeTheProducts)
{
    store.navigator.show("frmUniddProdtConsl");
    testing_support::showActive(host.currentScreen());
    auto* units = host.currentScreen();
    auto* grid = testing_support::find<platform::Grid>(units, "fgrUniddProdt");
    // Row 0 is the heading, so row 3 is the unit inserted by the constructor; the storage query
    // further down confirms it with NUNIDD = 3.
    clickRow(grid, 3);
    click(testing_support::find<QPushButton>(units, "cmdContinuar"));
    auto* list = current<materials::frmMateriaPrimaConsl>();
    ASSERT_TRUE(list);
    testing_support::showActive(list);
    // A single row is the heading alone: the unit has no raw material yet.
    ASSERT_EQ(control<platform::Grid>(list, "fgrProdt")->Rows(), 1);

    click(control<QPushButton>(list, "cmdIncluir"));
    auto* e = edit();
    ASSERT_TRUE(e);
    type(control<QLineEdit>(e, "txtPesquisa"), "cobre");
    // Enter takes the entry that the typed beginning has highlighted.
    QTest::keyClick(control<QLineEdit>(e, "txtPesquisa"), Qt::Key_Return);
    type(control<QLineEdit>(e, "txtqMatriPrima"), "12,5");
    QTest::keyClick(control<QLineEdit>(e, "txtqMatriPrima"), Qt::Key_Tab);
    type(control<QLineEdit>(e, "txtPesquisa_Medidas"), "tone");
    QTest::keyClick(control<QLineEdit>(e, "txtPesquisa_Medidas"), Qt::Key_Return);
    // No ends the inclusion and leads back to the list; Yes would keep the edit screen open for
    // another item.
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();

    list = current<materials::frmMateriaPrimaConsl>();
    ASSERT_TRUE(list);
    testing_support::showActive(list);
    ASSERT_EQ(control<platform::Grid>(list, "fgrProdt")->Rows(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrProdt")->TextMatrix(1, 1), "Cobre eletrolítico");
    store.dialogs.expect("Preechimento Obrigatório da Estocagem.");
    click(control<QPushButton>(list, "cmdContinuar"));
    store.dialogs.verifyDone();
    // The refusal must not navigate: the very same list object is still current.
    ASSERT_EQ(host.currentScreen(), list);

    // Its storage: a drum, by the keyboard.
    clickRow(control<platform::Grid>(list, "fgrEstcg"), 0);
    // The click in the storage grid has switched the operation to storages, so the same
    // "cmdIncluir" now adds a storage to the item instead of another item.
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 1)->isChecked());
    click(control<QPushButton>(list, "cmdIncluir"));
    e = edit();
    ASSERT_TRUE(e);
    type(control<QLineEdit>(e, "txtPesquisa"), "tamb");
    QTest::keyClick(control<QLineEdit>(e, "txtPesquisa"), Qt::Key_Return);
    // A drum needs no position, so its identifier comes as soon as the form is picked.
    EXPECT_EQ(control<QLineEdit>(e, "txtcEstcgIdent")->text(), "1");
    type(control<QLineEdit>(e, "txtqCapcdNomnl"), "200");
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    // The unit was not chosen on the storage screen: 2103 is the item's own unit, picked earlier
    // with "tone" and taken over by the storage.
    EXPECT_EQ(store.db()
                  .scalar("SELECT QCAPCDNOMNL FROM MATRIPRIMAPRODTESTCG WHERE NMUNCP = ? AND NSEQNC = ? AND "
                          "AINFRM = ? AND NUNIDD = 3 AND CMATRIPRIMA = 10000004 AND CUNIDDMEDDA = 2103",
                          id(key))
                  .toDouble(),
              200.0);

    list = current<materials::frmMateriaPrimaConsl>();
    ASSERT_TRUE(list);
    testing_support::showActive(list);
    // The same button that was refused before now passes, because the item has its storage.
    click(control<QPushButton>(list, "cmdContinuar"));
    list = current<materials::frmMateriaPrimaConsl>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Produtos");
    testing_support::showActive(list);
    click(control<QPushButton>(list, "cmdVoltar"));
    list = current<materials::frmMateriaPrimaConsl>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Matéria Prima");
    testing_support::showActive(list);
    click(control<QPushButton>(list, "cmdVoltar"));
    // One step back from the products is the raw materials, and one more is the units list where
    // the walk began.
    EXPECT_EQ(host.shown.last(), "frmUniddProdtConsl");
}

}  // namespace
