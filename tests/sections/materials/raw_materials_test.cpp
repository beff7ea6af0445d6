// The raw materials and products list: its grids, the way it is left, the
// rows it selects again and its deletions.
#include "raw_materials_fixture.h"

#include "core/grid_keys.h"

#include <QGroupBox>

using materials::frmMateriaPrimaConsl;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::settle;
using testing_support::control;

namespace {

// Adds one query to the shared fixture. GoogleTest builds a new fixture object for each test, so
// the rows, modes and remembered grid rows one test sets are prepared again by the constructor for
// the next.
class RawMaterialList : public materials_testing::RawMaterialsTest {
protected:
    // Reads the declaration's CSITCA by its full key. A NULL would also come out of toInt as 0, so
    // the test using this writes 0 first and then looks for the change to 1.
    int status()
    {
        return store.db()
            .scalar("SELECT CSITCA FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?", {key.code.nmuncp, key.code.nseqnc})
            .toInt();
    }
};

// Walks through both modes of the same form. The titles, option texts, help topics and rows all
// depend on the mode openList sets before the form is loaded.
TEST_F(RawMaterialList, ShowsTheItemsByNameWithTheStoragesOfTheSelectedOne)
{
    material(12000003, "M", 1, 9999);  // a unit the dictionary lacks: not listed
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Matéria Prima");
    EXPECT_EQ(control<QGroupBox>(list, "fraDescr")->title(), "Matéria Prima");
    EXPECT_EQ(control<QGroupBox>(list, "Frame3")->title(), "Matérias-primas");
    EXPECT_EQ(control<QRadioButton>(list, "optOperacao", 0)->text(), "Máteria Prima");
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 0)->isChecked());
    EXPECT_EQ(list->helpTopic(), "06_materia_prima.HTM");
    EXPECT_EQ(control<QLineEdit>(list, "txtdUniddProdt")->text(), "LINHA DE EXTRUSÃO");
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrProdt"), 0),
              QStringList({"Código", "Descrição", "Qt. Média Ano", "Unid."}));
    // Rows counts the heading, so 3 means two raw materials. The item with unit 9999 would make it
    // 4. An ASSERT stops the test here because the next checks read rows 1 and 2.
    ASSERT_EQ(control<platform::Grid>(list, "fgrProdt")->Rows(), 3);
    // The order is by name, not by code: 99990001 comes before 12000001 because MASTERBATCH sorts
    // before Resina. Quantities use a decimal comma, and unit 2103 is shown as "t".
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrProdt"), 1),
              QStringList({"99990001", "MASTERBATCH AZUL", "15,5", "t"}));
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrProdt"), 2),
              QStringList({"12000001", "Resina de polietileno", "1200", "t"}));
    // With no row remembered yet, the first item is selected on opening, which is why the storage
    // grid below already holds that item's drum.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProdt")->Row(), 1);
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrEstcg"), 0),
              QStringList({"Código", "Id.", "Descrição", "Posição", "Capacidade", "Unid."}));
    ASSERT_EQ(control<platform::Grid>(list, "fgrEstcg")->Rows(), 2);
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrEstcg"), 1),
              QStringList({"10", "1", "TAMBOR", "", "0,8", "t"}));
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());

    // The storage grid follows the item grid; tanks show their position,
    // an unknown letter none.
    storageRow(12000001, "M", 1, 1, 30, 1201, "A");
    storageRow(12000001, "M", 1, 2, 30, 1201, "X");
    // Moving the row refills the storage grid from the database, so the two tanks inserted after
    // the list was opened appear now. The heading, the silo and two tanks give 4 rows, with SILO
    // before TANQUE by name although its form code is higher.
    control<platform::Grid>(list, "fgrProdt")->setRow(2);
    ASSERT_EQ(control<platform::Grid>(list, "fgrEstcg")->Rows(), 4);
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrEstcg"), 1), QStringList({"22", "1", "SILO", "", "100", "t"}));
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrEstcg"), 2),
              QStringList({"1", "1", "TANQUE", "A - Aérea", "30", "m³"}));
    // Only the position cell, column 3, is compared: the letter X has no description, yet the row
    // itself is still listed.
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrEstcg"), 3).mid(3, 1), QStringList({""}));

    list->close();
    settle();
    list = openList("P");
    EXPECT_EQ(list->windowTitle(), "Produtos");
    EXPECT_EQ(control<QGroupBox>(list, "Frame3")->title(), "Produtos");
    EXPECT_EQ(control<QRadioButton>(list, "optOperacao", 0)->text(), "Produto");
    EXPECT_EQ(list->helpTopic(), "08_produtos.HTM");
    ASSERT_EQ(control<platform::Grid>(list, "fgrProdt")->Rows(), 2);
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrProdt"), 1),
              QStringList({"19000002", "Embalagens plásticas", "1100", "t"}));
    tick(control<QRadioButton>(list, "optOperacao", 1));
    // Choosing the storage option switches the help topic at once, here from the products topic to
    // the one on their storage.
    EXPECT_EQ(list->helpTopic(), "09_produtos_estocagem.HTM");
}

// Follows the whole road: raw materials, products, the next screen, and back again. Leaving the
// raw materials in either direction is refused while one of them has no storage, and only leaving
// them backwards recomputes the status.
TEST_F(RawMaterialList, TheRoadAndTheLeaveCheck)
{
    // A known starting value, so that the 1 at the end can only come from the recomputation on the
    // way out.
    store.db().execute("UPDATE EMPRS SET CSITCA = 0");
    material(11000001, "M", 3);  // "Ácido sulfúrico", first by name, without storage
    auto* list = openList();
    ASSERT_EQ(control<platform::Grid>(list, "fgrProdt")->Rows(), 4);
    // Starting on the last row makes the jump visible: the refused command must move the selection
    // from row 3 to row 1. The end of the loop puts it back on 3 so the second command is tested
    // from the same state.
    control<platform::Grid>(list, "fgrProdt")->setRow(3);
    for (QPushButton* command : {control<QPushButton>(list, "cmdContinuar"), control<QPushButton>(list, "cmdVoltar")}) {
        // The expected message is queued before the click, because the list asks while the click
        // is still being handled.
        store.dialogs.expect("Preechimento Obrigatório da Estocagem.", Answer::Ok, Buttons::Ok, Icon::Information,
                             "QDX");
        click(command);
        store.dialogs.verifyDone();
        EXPECT_EQ(host.currentScreen(), list);
        EXPECT_EQ(control<platform::Grid>(list, "fgrProdt")->Row(), 1);  // the item without storage
        // Only the heading is left, which shows that the storage grid followed the selection to
        // the item lacking storage.
        EXPECT_EQ(control<platform::Grid>(list, "fgrEstcg")->Rows(), 1);
        control<platform::Grid>(list, "fgrProdt")->setRow(3);
    }

    storageRow(11000001, "M", 10, 1, 5);
    // The new storage went straight into the table while the list stayed open, so the check has to
    // read the database again to let this click through.
    click(control<QPushButton>(list, "cmdContinuar"));
    // The road goes from the raw materials to the same form in mode P, so the pointer is taken
    // again from the current screen.
    list = current<frmMateriaPrimaConsl>();
    ASSERT_TRUE(list);
    EXPECT_EQ(store.ctx.gTipoMatriPrima, "P");
    EXPECT_EQ(list->windowTitle(), "Produtos");
    // The check walked to the last raw material, which is remembered.
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeMatriPrima], 3);
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmProcsConsl");

    // Back from the products: the raw materials, without a new status.
    list = openList("P");
    click(control<QPushButton>(list, "cmdVoltar"));
    list = current<frmMateriaPrimaConsl>();
    ASSERT_TRUE(list);
    EXPECT_EQ(store.ctx.gTipoMatriPrima, "M");
    // Row 3 comes from the remembered grid row, which survived the visit to the products.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProdt")->Row(), 3);
    EXPECT_EQ(status(), 0);
    // Back from the raw materials: the status is recomputed.
    click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmUniddProdtConsl");
    EXPECT_EQ(status(), 1);
    store.dialogs.verifyDone();
}

// Unit 2 has no items in either mode. Both grids then show only their headings, and the commands
// that need a row are disabled, while an item can still be included.
TEST_F(RawMaterialList, AUnitWithoutItems)
{
    store.ctx.gNUnidd = 2;
    for (const char* mode : {"M", "P"}) {
        auto* list = openList(mode);
        EXPECT_EQ(control<platform::Grid>(list, "fgrProdt")->Rows(), 1);
        EXPECT_EQ(control<platform::Grid>(list, "fgrEstcg")->Rows(), 1);
        EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
        tick(control<QRadioButton>(list, "optOperacao", 1));
        const bool products = QString(mode) == "P";
        store.dialogs.expect(products ? "Cadastrar Produto para Estocagem" : "Cadastrar Matéria Prima para Estocagem",
                             Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        click(control<QPushButton>(list, "cmdIncluir"));
        store.dialogs.verifyDone();
        // After the refusal the two modes differ: for raw materials the option jumps back to the
        // item, for products it stays on storage. The flag that picks the message is therefore
        // also the expected state of the option.
        EXPECT_EQ(control<QRadioButton>(list, "optOperacao", 1)->isChecked(), products) << mode;
        // A double click on the empty item grid opens an inclusion.
        QTest::mouseDClick(control<platform::Grid>(list, "fgrProdt")->viewport(), Qt::LeftButton, {}, QPoint(20, 60));
        ASSERT_TRUE(current<materials::frmMateriaPrima>());
        // The grid that was double-clicked decides the operation, not the option: in mode P the
        // storage option is still checked here, and the result is still the inclusion of an item.
        EXPECT_EQ(current<materials::frmMateriaPrima>()->operation(), materials::ItemOperation::IncludeItem);
        host.currentScreen()->close();
        settle();
    }
    auto* list = openList("M");
    // An empty list passes the leave check, since there is no item that could lack storage, so the
    // road goes on to the products without a message.
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(store.ctx.gTipoMatriPrima, "P");
}

// An edit screen hands back its operation and the key of the new row. The list finds that row by
// comparing the key's parts one by one, selects it and then clears the key so it is used only
// once.
TEST_F(RawMaterialList, TheRowJustIncludedIsSelectedByItsKeyValues)
{
    // Joined texts would not tell form 1 identifier 12 from form 11 identifier 2.
    storageRow(12000001, "M", 1, 12, 10, 2103, "A");
    // Joined, form 1 with identifier 12 and form 11 with identifier 2 both read "112", so these
    // two rows are the pair that only a comparison by parts can separate.
    storageRow(12000001, "M", 11, 2, 10);
    // An item's key needs one part, so the second stays empty. 12000001 is the second name in the
    // list, hence row 2.
    auto* list = backFrom(materials::ItemOperation::IncludeItem, {"12000001", ""});
    EXPECT_EQ(control<platform::Grid>(list, "fgrProdt")->Row(), 2);
    EXPECT_TRUE(list->included().first.isEmpty());
    ASSERT_EQ(control<platform::Grid>(list, "fgrEstcg")->Rows(), 4);  // BOMBONA, SILO, TANQUE
    list->close();
    settle();

    // A storage key carries only form and identifier, not the item. The item row must be restored
    // from the remembered value first, or the storage would be sought among the drums of row 1.
    list = backFrom(materials::ItemOperation::IncludeStorage, {"1", "12"});
    EXPECT_EQ(control<platform::Grid>(list, "fgrProdt")->Row(), 2);  // remembered
    EXPECT_EQ(
        rowText(control<platform::Grid>(list, "fgrEstcg"), control<platform::Grid>(list, "fgrEstcg")->Row()).mid(0, 2),
        QStringList({"1", "12"}));
    EXPECT_TRUE(list->included().first.isEmpty());
    list->close();
    settle();
    // The other row of the pair: form 11 is the first name, BOMBONA, so it stands in row 1, while
    // form 1 with identifier 12 stood in row 3.
    list = backFrom(materials::ItemOperation::IncludeStorage, {"11", "2"});
    EXPECT_EQ(
        rowText(control<platform::Grid>(list, "fgrEstcg"), control<platform::Grid>(list, "fgrEstcg")->Row()).mid(0, 2),
        QStringList({"11", "2"}));

    // Each mode keeps its own rows.
    list->close();
    settle();
    // The item row is 2 and the storage row is 1, the BOMBONA selected last. The products' entry
    // is still 0 because mode P was never opened in this test.
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeMatriPrima], 2);
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeEstcgMatriPrima], 1);
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeProdt], 0);
}

// A click does more than select: it checks the option of the clicked grid and so decides what the
// commands will act on.
TEST_F(RawMaterialList, ClicksPointTheCommandsAtTheirGrid)
{
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrEstcg"), 1);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 1)->isChecked());
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdAlterar"));
    EXPECT_EQ(list->helpTopic(), "07_materia_prima_estocagem.HTM");
    // This also loads the storages of 12000001, so the double click further down lands on its silo
    // and not on the drum of the first item.
    clickRow(control<platform::Grid>(list, "fgrProdt"), 2);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 0)->isChecked());
    EXPECT_EQ(list->helpTopic(), "07_materia_prima_estocagem.HTM");  // stays until the next load
    // A double click on a storage alters it.
    QTest::mouseDClick(control<platform::Grid>(list, "fgrEstcg")->viewport(), Qt::LeftButton, {},
                       control<platform::Grid>(list, "fgrEstcg")
                           ->visualRect(control<platform::Grid>(list, "fgrEstcg")->model()->index(0, 1))
                           .center());
    auto* e = current<materials::frmMateriaPrima>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->operation(), materials::ItemOperation::AlterStorage);
    // The edit screen receives both levels of the key: the item selected in the upper grid and the
    // storage that was double-clicked.
    EXPECT_EQ(control<QLineEdit>(e, "txtcmatriprima")->text(), "12000001");
    EXPECT_EQ(control<QLineEdit>(e, "txtdEstcg")->text(), "SILO");
}

// Entering a grid by Tab or Shift+Tab points the commands at it as a click
// does, the focus staying in the grid.
TEST_F(RawMaterialList, EnteringAGridByTheKeysPointsTheCommandsAtIt)
{
    // In both modes the first item has a storage. The two questions therefore tell which grid the
    // command was aimed at: the plain one for a storage, the one about associated data for an
    // item.
    for (const char* mode : {"M", "P"}) {
        SCOPED_TRACE(mode);
        auto* list = openList(mode);
        control<platform::Grid>(list, "fgrProdt")->setFocus();
        QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrEstcg"));
        EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 1)->isChecked());
        // Alt+E asks for the storage alone.
        store.dialogs.expect(" Confirma Exclusão?", Answer::No);
        QTest::keyClick(list->windowHandle(), Qt::Key_E, Qt::AltModifier);
        // The shortcut is sent to the window rather than to a widget, and the question may come
        // after keyClick has returned, so the test waits until it has been answered.
        EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.done(); }));

        // The focus is set again explicitly, so this half does not depend on where the answered
        // question left it.
        control<platform::Grid>(list, "fgrEstcg")->setFocus();
        QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrProdt"));
        EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 0)->isChecked());
        store.dialogs.expect(QString("Existem dados de estocagem associados para %1. Confirma Exclusão?")
                                 .arg(QString(mode) == "M" ? "esta matéria-prima" : "este produto"),
                             Answer::No);
        QTest::keyClick(list->windowHandle(), Qt::Key_E, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.done(); }));
        list->close();
        settle();
    }
    store.dialogs.verifyDone();
}

// After a deletion the focus is on the grid while it has rows, else on
// "&Incluir", so that the next Enter stays on the list.
TEST_F(RawMaterialList, AfterADeletionTheFocusStaysOnTheList)
{
    storageRow(12000001, "M", 1, 1, 30, 2103, "X");
    auto* list = openList();
    ASSERT_EQ(rowText(control<platform::Grid>(list, "fgrProdt"), 2)[0], "12000001");
    // The order of the entries matters. The tank goes first and the silo remains, then the silo
    // goes and the storage grid is empty. Item 2 therefore has no storages left and gets the plain
    // question, while item 1 still has its drum and gets the other one.
    const struct {
        platform::Grid* grid;
        int itemRow;
        int row;
        const char* question;
        bool rowsLeft;
    } deletions[] = {
        {control<platform::Grid>(list, "fgrEstcg"), 2, 2, " Confirma Exclusão?", true},
        {control<platform::Grid>(list, "fgrEstcg"), 2, 1, " Confirma Exclusão?", false},
        {control<platform::Grid>(list, "fgrProdt"), 2, 2, " Confirma Exclusão?", true},
        {control<platform::Grid>(list, "fgrProdt"), 1, 1,
         "Existem dados de estocagem associados para esta matéria-prima. Confirma Exclusão?", false},
    };
    for (const auto& d : deletions) {
        SCOPED_TRACE(d.row);
        // The item is clicked first to fill the storage grid with its rows. The second click then
        // picks the row to delete and points the commands at that grid.
        clickRow(control<platform::Grid>(list, "fgrProdt"), d.itemRow);
        clickRow(d.grid, d.row);
        store.dialogs.expect(QString::fromUtf8(d.question), Answer::Yes).expect("Excluído com Sucesso");
        click(control<QPushButton>(list, "cmdExcluir"));
        store.dialogs.verifyDone();
        EXPECT_EQ(d.grid->Rows() > 1, d.rowsLeft);
        // The cast gives both branches a common type, as a grid pointer and a button pointer do
        // not convert to each other.
        EXPECT_EQ(focused(), d.rowsLeft ? static_cast<QWidget*>(d.grid) : control<QPushButton>(list, "cmdIncluir"));
    }
    // The filter on kind and unit leaves out the product, which this test does not delete.
    EXPECT_EQ(materials("NSEQNC = ? AND IMATRIPRIMAPRODT = 'M' AND NUNIDD = 1", {key.code.nseqnc}), 0);
}

// Covers refusal, failure and success on the same item, then a code that exists both as raw
// material and as product.
TEST_F(RawMaterialList, DeletingAnItemTakesItsStoragesWithIt)
{
    material(19000002, "M", 4);  // the product's code as a raw material too
    storageRow(19000002, "M", 13, 1, 2);
    storageRow(12000001, "M", 1, 1, 30, 2103, "A");
    auto* list = openList();
    // With the extra raw material the names run Embalagens, MASTERBATCH, Resina, which puts
    // 12000001 in row 3.
    ASSERT_EQ(rowText(control<platform::Grid>(list, "fgrProdt"), 3)[0], "12000001");
    control<platform::Grid>(list, "fgrProdt")->setRow(3);

    store.dialogs.expect("Existem dados de estocagem associados para esta matéria-prima. Confirma Exclusão?",
                         Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(storages("CMATRIPRIMA = 12000001"), 2);

    // A failing statement leaves the item and its storages.
    store.db().execute(
        "CREATE TEMP TRIGGER bloqueio BEFORE DELETE ON MATRIPRIMAPRODT BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    store.dialogs.expect("Existem dados de estocagem associados para esta matéria-prima. Confirma Exclusão?",
                         Answer::Yes)
        .expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    // The trigger blocks only the item table, yet both storages are still there: the two deletions
    // take effect together or not at all.
    EXPECT_EQ(materials("CMATRIPRIMA = 12000001"), 1);
    EXPECT_EQ(storages("CMATRIPRIMA = 12000001"), 2);
    store.db().execute("DROP TRIGGER bloqueio");

    store.dialogs.expect("Existem dados de estocagem associados para esta matéria-prima. Confirma Exclusão?",
                         Answer::Yes)
        .expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    // No row is selected again before this click, so the failed attempt must have left the
    // selection on the same item.
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(materials("CMATRIPRIMA = 12000001"), 0);
    EXPECT_EQ(storages("CMATRIPRIMA = 12000001"), 0);
    EXPECT_EQ(control<platform::Grid>(list, "fgrProdt")->Rows(), 3);

    // The raw material goes, the product of the same code stays.
    control<platform::Grid>(list, "fgrProdt")->setRow(1);
    ASSERT_EQ(rowText(control<platform::Grid>(list, "fgrProdt"), 1)[0], "19000002");
    store.dialogs.expect("Existem dados de estocagem associados para esta matéria-prima. Confirma Exclusão?",
                         Answer::Yes)
        .expect("Excluído com Sucesso");
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    // The one row left is the product's. The kind is part of the key in both tables, and a
    // deletion by code alone would have taken the product and its bags too.
    EXPECT_EQ(materials("CMATRIPRIMA = 19000002"), 1);
    EXPECT_EQ(storages("CMATRIPRIMA = 19000002 AND IMATRIPRIMAPRODT = 'P'"), 1);
    EXPECT_EQ(storages("CMATRIPRIMA = 19000002 AND IMATRIPRIMAPRODT = 'M'"), 0);
}

// The use by an air source is checked only after the user has confirmed: the plain question comes
// first, as the item has no storage, and the refusal follows the Yes.
TEST_F(RawMaterialList, AnItemAnAirSourceProcessesIsNotDeleted)
{
    material(13000001, "P", 2);
    auto* list = openList("P");
    ASSERT_EQ(rowText(control<platform::Grid>(list, "fgrProdt"), 2)[0], "13000001");
    control<platform::Grid>(list, "fgrProdt")->setRow(2);
    store.dialogs.expect(" Confirma Exclusão?", Answer::Yes)
        .expect("Esta Matéria Prima não pode ser excluído porque consta na relação das Fontes de Poluição do AR. "
                "\r\nFavor excluir inicialmente  esta Matéria Prima da relação das Fontes de Poluição do AR.",
                Answer::Ok, Buttons::Ok, Icon::None, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(materials("CMATRIPRIMA = 13000001"), 1);
}

// The position letter X is shown as an empty cell, so this row can be found only by its key
// values, not by the position the grid displays.
TEST_F(RawMaterialList, AStorageIsDeletedByItsFullKeyWhateverItsLetter)
{
    storageRow(12000001, "M", 1, 1, 30, 2103, "X");
    auto* list = openList();
    control<platform::Grid>(list, "fgrProdt")->setRow(2);
    // Points Excluir at the storage grid. With the item option checked, the same click would ask
    // about deleting 12000001 itself.
    tick(control<QRadioButton>(list, "optOperacao", 1));
    control<platform::Grid>(list, "fgrEstcg")->setRow(2);
    ASSERT_EQ(rowText(control<platform::Grid>(list, "fgrEstcg"), 2)[2], "TANQUE");
    store.dialogs.expect(" Confirma Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(storages("CMATRIPRIMA = 12000001 AND CESTCG = 1"), 0);
    EXPECT_EQ(control<platform::Grid>(list, "fgrEstcg")->Rows(), 2);
    // One storage remains and is selected, so the command stays enabled and the next click deletes
    // the silo without choosing a row first.
    EXPECT_TRUE(control<QPushButton>(list, "cmdExcluir")->isEnabled());

    store.dialogs.expect(" Confirma Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(control<platform::Grid>(list, "fgrEstcg")->Rows(), 1);
    // The commands follow the grid of the checked option: the item grid still has rows, but the
    // storage grid is empty, so neither altering nor deleting is offered.
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    EXPECT_EQ(materials("CMATRIPRIMA = 12000001"), 1);
}

}  // namespace
