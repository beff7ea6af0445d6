// The chimney list: its rows, the commands, the chimney just included and
// the remembered row.
#include "chimneys_fixture.h"

#include "core/grid_keys.h"

using chimneys::frmChamn;
using chimneys::frmChamnConsl;
using platform::Answer;
using testing_support::click;
using testing_support::focused;
using testing_support::type;

namespace {

using ChimneyList = ChimneysTest;
using testing_support::control;

TEST_F(ChimneyList, ListsTheOpenDeclarationsChimneysInOrder)
{
    // Inserted out of order on purpose. The expected 1, 3, 12 is neither the insertion order nor
    // the order as text, where "12" would come before "3", so the numbers must be sorted by value.
    // Chimney 40 belongs to the other declaration and must not add a fifth row.
    addChimney(12);
    addChimney(3);
    addChimney(40, &other);
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Fontes de Poluição do Ar");
    ASSERT_EQ(control<platform::Grid>(list, "fgrCham")->Rows(), 4);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(1, 0), "1");
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(2, 0), "3");
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(3, 0), "12");
    // The diameter is shown with the regional decimal comma.
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(1, 5), "0,8");
    // A width of 0 keeps column 6 out of sight.
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->ColWidth(6), 0);
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdContinuar"));
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdExcluir")->isEnabled());

    // A click on a row offers "&Alterar"; a double click alters.
    clickRow(control<platform::Grid>(list, "fgrCham"), 2);
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdAlterar"));
    // The model does not count the header, so its row 1 is row 2 of the grid. That is chimney 3,
    // the number the edit screen must then show.
    QTest::mouseDClick(control<platform::Grid>(list, "fgrCham")->viewport(), Qt::LeftButton, {},
                       control<platform::Grid>(list, "fgrCham")
                           ->visualRect(control<platform::Grid>(list, "fgrCham")->model()->index(1, 1))
                           .center());
    auto* edit = current<frmChamn>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->operation(), core::Operation::Alter);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnChamnIdent")->text(), "3");
}

TEST_F(ChimneyList, WithoutChimneysOnlyIncluirActs)
{
    // Removes the chimneys before the list opens, so that it is filled from an empty result.
    store.db().execute("DELETE FROM ARCHAMN WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdContinuar")->isEnabled());
    // The point lies inside the grid where no chimney is listed. A click there offers the
    // inclusion instead of the alteration, and a double click opens the edit screen to include.
    QTest::mouseClick(control<platform::Grid>(list, "fgrCham")->viewport(), Qt::LeftButton, {}, QPoint(20, 60));
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdIncluir"));
    QTest::mouseDClick(control<platform::Grid>(list, "fgrCham")->viewport(), Qt::LeftButton, {}, QPoint(20, 60));
    auto* edit = current<frmChamn>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->operation(), core::Operation::Include);
    // The number can be typed because the chimney does not exist yet.
    EXPECT_TRUE(control<QLineEdit>(edit, "txtnChamnIdent")->isEnabled());
}

TEST_F(ChimneyList, AChimneyJustIncludedComesBackSelectedByItsValue)
{
    // With chimney 1 the list holds 1, 2 and 9, which leaves a gap for the new number in the
    // middle. Selecting the last row by habit would then fail.
    addChimney(2);
    addChimney(9);
    auto* list = openList();
    ASSERT_TRUE(list);
    click(control<QPushButton>(list, "cmdIncluir"));
    auto* edit = current<frmChamn>();
    ASSERT_TRUE(edit);
    testing_support::showActive(edit);
    // Typed with a leading zero: the list must find the new chimney by the value 5 and not by the
    // text "05".
    type(control<QLineEdit>(edit, "txtnChamnIdent"), "05");
    // Tab leaves the box the way a user does, so that whatever runs on leaving it has run before
    // the other boxes are filled.
    QTest::keyClick(focused(), Qt::Key_Tab);
    for (auto [box, text] : {std::pair{control<QLineEdit>(edit, "Txtqutmn"), "7400000"},
                             {control<QLineEdit>(edit, "Txtqutme"), "300000"},
                             {control<QLineEdit>(edit, "txtqalttd"), "700"},
                             {control<QLineEdit>(edit, "txtqAltra"), "20"},
                             {control<QLineEdit>(edit, "txtqdiamt"), "2"}}) {
        box->setFocus();
        type(box, text);
    }
    // A No to including more closes the edit screen and brings the list back.
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();

    // Taken from the host again, since the pointer from before the edit screen need not be the
    // screen shown now.
    list = current<frmChamnConsl>();
    ASSERT_TRUE(list);
    ASSERT_EQ(control<platform::Grid>(list, "fgrCham")->Rows(), 5);
    // The chimneys are now 1, 2, 5 and 9, so 5 stands in row 3 under the header, five rows in all.
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->Row(), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(3, 0), "5");
    // The included number is used once. Left in place it would decide the selection again at a
    // later display.
    EXPECT_TRUE(list->included().isEmpty());
}

TEST_F(ChimneyList, TheRememberedRowComesBackAndIsLoweredToTheLast)
{
    // Gives chimneys 1 to 4, so the row numbers and the chimney numbers agree and row 4 is the
    // last.
    for (int n : {2, 3, 4})
        addChimney(n);
    auto* list = openList();
    ASSERT_TRUE(list);
    clickRow(control<platform::Grid>(list, "fgrCham"), 4);
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmUniddProdtConsl");
    // Leaving by "cmdContinuar" writes the selected row to the context, from where the next
    // display takes it.
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeChamn], 4);

    list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->Row(), 4);

    // The pollutant list left its row beyond the chimneys there now.
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeChamn] = 9;
    list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->Row(), 4);
}

TEST_F(ChimneyList, VoltarRecomputesTheStatusAndGoesToTheDeclarations)
{
    // Set to 0 first, so that the 1 below shows that leaving the list recomputed the status.
    store.db().execute("UPDATE EMPRS SET CSITCA = 0 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* list = openList();
    ASSERT_TRUE(list);
    click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmQDX");
    EXPECT_EQ(store.db().scalar("SELECT CSITCA FROM EMPRS WHERE NSEQNC = ?", {key.code.nseqnc}).toInt(), 1);
    store.dialogs.verifyDone();
}

TEST_F(ChimneyList, AlteredDecimalsComeBackWithTheRegionalComma)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    // No row is clicked before: the list opens with the first chimney selected, and that is the
    // one altered.
    click(control<QPushButton>(list, "cmdAlterar"));
    auto* edit = current<frmChamn>();
    ASSERT_TRUE(edit);
    testing_support::showActive(edit);
    control<QLineEdit>(edit, "txtqdiamt")->setFocus();
    // The box already holds the stored diameter; selecting it makes the keys replace the text
    // instead of adding to it.
    control<QLineEdit>(edit, "txtqdiamt")->selectAll();
    QTest::keyClicks(control<QLineEdit>(edit, "txtqdiamt"), "0,75");
    QTest::keyClick(focused(), Qt::Key_Tab);
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // The comma belongs to the screen alone. "0,75" must reach the table as the number 0.75 and
    // come back to the grid as "0,75".
    EXPECT_DOUBLE_EQ(stored(1, "QDIAMT").toDouble(), 0.75);
    list = current<frmChamnConsl>();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(1, 5), "0,75");
}

}  // namespace
