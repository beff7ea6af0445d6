// The unit list: its rows, its grid, the remembered row and entering a unit.
#include "core/grid_keys.h"
#include "units_fixture.h"

#include <QHeaderView>
#include <QPushButton>

using platform::Answer;
using testing_support::click;
using testing_support::focused;
using units::frmUniddProdtConsl;
using testing_support::control;
namespace keys = core::grid_keys;

namespace {

// These tests drive the unit list screen through its widgets and check what it leaves in the grid,
// in store.ctx and in the database. The fixture's declaration starts with two units, 1 productive
// and 2 utilities, and tests add or delete rows before openList, since the grid is expected to
// show what the table holds as it opens. The row left in gLinhaGrade carries the selection from
// one list to the next. Leaving by Continuar or Voltar also settles where the sanitary effluent
// stands, so both are checked against the tables as well as the next screen.
class UnitList : public UnitsTest {
protected:
    void addUnit(int number, const char* name, const char* type)
    {
        // The first three values tie the unit to the fixture's declaration; they are bound by
        // position and must follow the column order.
        store.db().execute("INSERT INTO EMPRSUNIDD (NMUNCP, NSEQNC, AINFRM, NUNIDD, DUNIDD, IUNIDD) "
                           "VALUES (?, ?, ?, ?, ?, ?)",
                           {key.code.nmuncp, key.code.nseqnc, key.ainfrm, number, name, type});
    }
    // Clears by NSEQNC alone, for tests that want no units or a set of their own.
    void removeUnits() { store.db().execute("DELETE FROM EMPRSUNIDD WHERE NSEQNC = ?", {key.code.nseqnc}); }
};

TEST_F(UnitList, ShowsTheUnitsInNumberOrderWithTheirTypeWords)
{
    // Unit 10 goes in before unit 3 so that insertion order cannot pass for number order; sorted
    // as text, 10 would also come before 2. Type X is neither P nor U and is expected to read as
    // Produtiva.
    addUnit(10, "ALMOXARIFADO", "X");
    addUnit(3, "ESTAÇÃO DE TRATAMENTO", "U");
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Unidade Produtiva");
    EXPECT_EQ(list->helpTopic(), "05_unidade_produtiva.htm");
    EXPECT_EQ(control<QLineEdit>(list, "txtRazaoSocil")->text(), "INDÚSTRIA EXEMPLO LTDA");
    const platform::Grid* g = control<platform::Grid>(list, "fgrUniddProdt");
    // The header is row 0, so two fixture units and two added ones make 5 rows, the last of them
    // row 4.
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(QStringList({g->TextMatrix(0, 0), g->TextMatrix(0, 1), g->TextMatrix(0, 2)}),
              QStringList({"Número", "Descrição", "Tipo"}));
    QStringList shown;
    for (int r = 1; r < 5; ++r)
        shown << g->TextMatrix(r, 0) + " " + g->TextMatrix(r, 2);
    EXPECT_EQ(shown, QStringList({"1 Produtiva", "2 Utilidades", "3 Utilidades", "10 Produtiva"}));
    EXPECT_EQ(g->TextMatrix(4, 1), "ALMOXARIFADO");
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdContinuar"));
    for (QPushButton* b : {control<QPushButton>(list, "cmdIncluir"), control<QPushButton>(list, "cmdAlterar"),
                           control<QPushButton>(list, "cmdExcluir"), control<QPushButton>(list, "cmdContinuar"),
                           control<QPushButton>(list, "cmdVoltar")})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // Tips over the number and description columns only.
    QWidget* cells = control<platform::Grid>(list, "fgrUniddProdt")->viewport();
    for (auto [col, tip] : {std::pair{0, "Número"}, {1, "Descrição"}, {2, ""}}) {
        // Model rows leave the header out: model row 0 is grid row 1, the first unit.
        const QRect cell = control<platform::Grid>(list, "fgrUniddProdt")
                               ->visualRect(control<platform::Grid>(list, "fgrUniddProdt")->model()->index(0, col));
        // The move is built by hand and sent straight to the viewport. sendEvent returns once it
        // is handled, so the tip can be read on the next line without a real pointer.
        QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()), cells->mapToGlobal(QPointF(cell.center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cells, &move);
        EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->toolTip(), tip) << col;
    }
}

TEST_F(UnitList, AnEmptyListOffersOnlyIncluirAndVoltar)
{
    removeUnits();
    auto* list = openList();
    ASSERT_TRUE(list);
    // An empty list still has its header row, hence 1 and not 0.
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Rows(), 1);
    for (QPushButton* b : {control<QPushButton>(list, "cmdAlterar"), control<QPushButton>(list, "cmdExcluir"),
                           control<QPushButton>(list, "cmdContinuar")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdVoltar")->isEnabled());

    // With no unit rows the centre of the viewport is blank, and a click there has to lead to the
    // one useful action, including.
    QWidget* blank = control<platform::Grid>(list, "fgrUniddProdt")->viewport();
    QTest::mouseClick(blank, Qt::LeftButton, {}, blank->rect().center());
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdIncluir"));

    // Enter on the empty grid has no unit to alter, so it must open the edit screen as an include.
    control<platform::Grid>(list, "fgrUniddProdt")->setFocus();
    QTest::keyClick(control<platform::Grid>(list, "fgrUniddProdt"), Qt::Key_Return);
    EXPECT_EQ(host.shown.last(), "frmUniddProdt");
    if (auto* edit = current<units::frmUniddProdt>())
        EXPECT_EQ(edit->operation(), core::Operation::Include);

    // The Enter above left for the edit screen, so the double click needs a list opened afresh.
    list = openList();
    QTest::mouseDClick(control<platform::Grid>(list, "fgrUniddProdt")->viewport(), Qt::LeftButton, {},
                       control<platform::Grid>(list, "fgrUniddProdt")->viewport()->rect().center());
    EXPECT_EQ(host.shown.last(), "frmUniddProdt");
}

TEST_F(UnitList, AClickOnARowGoesToAlterarAndADoubleClickAlters)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    // Rows count from 1 below the header, so row 2 is unit 2.
    clickRow(control<platform::Grid>(list, "fgrUniddProdt"), 2);
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdAlterar"));
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Row(), 2);
    // Index 1 of the model is grid row 2, which is why the edit screen must come up with unit 2.
    const QRect cell = control<platform::Grid>(list, "fgrUniddProdt")
                           ->visualRect(control<platform::Grid>(list, "fgrUniddProdt")->model()->index(1, 0));
    QTest::mouseDClick(control<platform::Grid>(list, "fgrUniddProdt")->viewport(), Qt::LeftButton, {}, cell.center());
    auto* edit = current<units::frmUniddProdt>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->operation(), core::Operation::Alter);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnUniddProdt")->text(), "2");
}

struct Remembered {
    // The row put in gLinhaGrade before the list opens; it may lie outside the list.
    int stored;
    // How many units the list has, numbered from 1, so unit number and row agree.
    int units;
    // The row expected both on opening and in gLinhaGrade after closing.
    int row;
};

class UnitListRow : public UnitList, public ::testing::WithParamInterface<Remembered> {};

TEST_P(UnitListRow, TheRememberedRowIsKeptWithinTheList)
{
    const Remembered& r = GetParam();
    // The fixture's own units would change the row count, so they go before the case's units come
    // in.
    removeUnits();
    for (int u = 1; u <= r.units; ++u)
        addUnit(u, "UNIDADE", "P");
    store.ctx.gLinhaGrade[keys::gLinhaGradeUniddProdt] = qint16(r.stored);
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Row(), r.row);
    // Closing writes the row actually shown, so an out-of-range value is corrected for the next
    // opening: 9 with 3 units comes back as 3.
    list->close();
    EXPECT_EQ(store.ctx.gLinhaGrade.value(keys::gLinhaGradeUniddProdt), r.row);
}

// Below the first unit the row rises to 1 (0 becomes 1); beyond the last it drops to the number of
// units (9 becomes 3 or 1). The pair of numbers names the case, as in Row9Of3, so no two cases may
// share both.
INSTANTIATE_TEST_SUITE_P(Clamped, UnitListRow,
                         ::testing::Values(Remembered{0, 3, 1}, Remembered{1, 3, 1}, Remembered{2, 3, 2},
                                           Remembered{3, 3, 3}, Remembered{9, 3, 3}, Remembered{9, 1, 1}),
                         [](const ::testing::TestParamInfo<Remembered>& p) {
                             return "Row" + std::to_string(p.param.stored) + "Of" + std::to_string(p.param.units);
                         });

TEST_F(UnitList, AnIncludedUnitIsSelectedOnceThenTheRememberedRowAgain)
{
    addUnit(5, "PÁTIO", "P");
    // A remembered row other than the new unit's, so that row 3 below can come only from the
    // included number.
    store.ctx.gLinhaGrade[keys::gLinhaGradeUniddProdt] = 1;
    auto* list = openList("5");
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Row(), 3);
    // The number is used up by the first selection; left in place, it would override the
    // remembered row again.
    EXPECT_TRUE(list->included().isEmpty());

    list = openList("8");  // not in the list: the remembered row
    // Row 3 and not the 1 set above: the selection made for unit 5 has itself become the
    // remembered row.
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Row(), 3);
    EXPECT_TRUE(list->included().isEmpty());
}

TEST_F(UnitList, ContinuarEntersTheUnitAndForgetsTheOtherUnitsRows)
{
    // Grids that do not depend on the unit entered; their rows must survive the change of unit.
    const QStringList kept = {keys::gLinhaGradeResduArmznFora, keys::gLinhaGradeResduDispsFora,
                              keys::gLinhaGradeFonte,          keys::gLinhaGradeMatrl,
                              keys::gLinhaGradeProcs,          keys::gLinhaGradeMontrEmiss};
    // One non-zero value everywhere, so a row reset to 0 and a row left alone can be told apart.
    for (const QString& grid : keys::kUnitDependent + kept)
        store.ctx.gLinhaGrade[grid] = 4;
    store.ctx.gLinhaSelecionada = 3;
    // The effluent on the wrong unit comes back to the utilities unit's first step.
    store.db().execute("UPDATE AGUA SET NUNIDD = ?, NPROCSIDENT = ? WHERE NSEQNC = ? AND NPROCS = ?",
                       {1, 2, key.code.nseqnc, kSanitary});
    auto* list = openList();
    ASSERT_TRUE(list);
    clickRow(control<platform::Grid>(list, "fgrUniddProdt"), 2);
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmMateriaPrimaConsl");
    EXPECT_EQ(store.ctx.gNUnidd, 2);
    EXPECT_EQ(store.ctx.gDUnidd, "CASA DE CALDEIRAS");
    EXPECT_EQ(store.ctx.gTipoMatriPrima, "M");
    for (const QString& grid : keys::kUnitDependent)
        EXPECT_EQ(store.ctx.gLinhaGrade.value(grid), 0) << grid.toStdString();
    for (const QString& grid : kept)
        EXPECT_EQ(store.ctx.gLinhaGrade.value(grid), 4) << grid.toStdString();
    // The unit list's own row is in neither group: it holds the row clicked before leaving.
    EXPECT_EQ(store.ctx.gLinhaGrade.value(keys::gLinhaGradeUniddProdt), 2);
    EXPECT_EQ(store.ctx.gLinhaSelecionada, 3);
    EXPECT_EQ(sanitaryPlaces(key), placedOn("2/1"));
}

TEST_F(UnitList, VoltarReattachesOnlyWhereThereIsSomethingToDo)
{
    // Unit 1 made utilities: the effluent and its point go to it.
    store.db().execute("UPDATE EMPRSUNIDD SET IUNIDD = ? WHERE NSEQNC = ? AND NUNIDD = ?", {"U", key.code.nseqnc, 1});
    // Unit 1 now precedes unit 2 among the utilities units, so the effluent has to move from 2/1
    // to 1/1.
    auto* list = openList();
    click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmChamnConsl");
    EXPECT_EQ(sanitaryPlaces(key), placedOn("1/1"));
    // Going back enters no unit, unlike Continuar.
    EXPECT_EQ(store.ctx.gNUnidd, 0);

    // No unit and the effluent parked: nothing is written.
    testing_support::fullDeclarationWithOneUnit(store.db(), {258, 1111110, QDate(2024, 3, 15), "TERCEIRA"});
    const testing_support::DeclarationKey third{{258, 1111110}, QDate(2024, 3, 15)};
    store.db().execute("DELETE FROM EMPRSUNIDD WHERE NSEQNC = ?", {third.code.nseqnc});
    // Step 7 is a marker: parking again would write step 1, so a 7 read back afterwards shows that
    // the row was not touched.
    store.db().execute("UPDATE AGUA SET NUNIDD = ?, NPROCSIDENT = ? WHERE NSEQNC = ?", {999, 7, third.code.nseqnc});
    // From here store.ctx has the third declaration open, and the lists below work on it.
    testing_support::openDeclaration(store.ctx, third);
    list = openList();
    click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmChamnConsl");
    EXPECT_EQ(store.db().scalar("SELECT NPROCSIDENT FROM AGUA WHERE NSEQNC = ?", {third.code.nseqnc}), QVariant(7));

    // Without a sanitary effluent: straight back to the chimneys.
    store.db().execute("DELETE FROM AGUA WHERE NSEQNC = ?", {third.code.nseqnc});
    list = openList();
    click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmChamnConsl");
}

}  // namespace
