/*
 * Drives the machine list through its grid and buttons, then checks the database, the remembered
 * row, the enabled commands and the focus. A test first prepares the unit, the stored machines and
 * the remembered row, because openList() takes them in as it opens the screen. Dialog answers are
 * queued with store.dialogs.expect before the click that raises the dialogs. The host tells which
 * screen is current and which were shown. Grid row 0 is the heading, so Rows() is the number of
 * machines plus one.
 */
#include "machines_fixture.h"

#include "core/grid_keys.h"

using machines::frmMaqnsEqptosConsl;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::settle;
using testing_support::control;

namespace {

// The list passes its current row on to later openings through this entry of ctx.gLinhaGrade;
// tests set it before opening and read it back afterwards.
const QString kRemembered = core::grid_keys::gLinhaGradeMaqnaEqupm;

class MachineList : public machines_testing::MachinesTest {
protected:
    // Row 0 gives the headings, rows from 1 the machines. The column count comes from the grid, so
    // comparing with a full list of texts also fails on an added or dropped column.
    QStringList rowText(frmMaqnsEqptosConsl* list, int row)
    {
        QStringList cells;
        for (int c = 0; c < control<platform::Grid>(list, "fgrMaqnaEqupm")->Cols(); ++c)
            cells << control<platform::Grid>(list, "fgrMaqnaEqupm")->TextMatrix(row, c);
        return cells;
    }

    // Rows of every table the deletion could reach, per declaration and unit.
    QMap<QString, int> census()
    {
        // The counts have no WHERE, so a row lost in another unit or declaration shows too; a
        // value changed inside a row does not.
        QMap<QString, int> rows;
        for (const char* table : {"MAQNAEQUPM", "ARFONTE", "EMPRSPROCS", "EMPRSUNIDD"})
            rows[table] = store.db().scalar(QString("SELECT count(*) FROM %1").arg(table)).toInt();
        return rows;
    }
};

TEST_F(MachineList, ListsTheUnitsMachinesByDescription)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<QLineEdit>(list, "txtdUniddProdt")->text(), "LINHA DE EXTRUSÃO");
    EXPECT_EQ(rowText(list, 0), QStringList({"Código", "Ident.", "Descrição", "Qtde.", "Potênc.", "Unid.", "Capac.",
                                             "Unid.", "Nº Etapa"}));
    ASSERT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Rows(), 3);
    // "N/A" beside an empty capacity shows nothing.
    EXPECT_EQ(rowText(list, 1),
              QStringList({"1030", "1", "Cabine de pintura", "1", "", "", "", "", "2 - Pintura"}));
    EXPECT_EQ(rowText(list, 2), QStringList({"1060", "1", "Extrusora", "2", "150", "kW", "500", "kg/h",
                                             "1 - Extrusão"}));
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmProcsConsl");
    // "Voltar" has left the list, so it is opened again to try the other way out.
    openList();
    click(control<QPushButton>(qobject_cast<frmMaqnsEqptosConsl*>(host.currentScreen()), "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmCombustivelConsl");
}

// Altering and deleting need a machine row, which unit 3 does not have. Enter on the empty grid
// therefore goes to the include.
TEST_F(MachineList, AUnitWithoutMachinesOffersOnlyTheInclude)
{
    chooseUnit(3, "UNIDADE NOVA");
    auto* list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Rows(), 1);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    control<platform::Grid>(list, "fgrMaqnaEqupm")->setFocus();
    QTest::keyClick(control<platform::Grid>(list, "fgrMaqnaEqupm"), Qt::Key_Return);
    settle();
    auto* edit = qobject_cast<machines::frmMaqnsEqptos*>(host.currentScreen());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->operation(), core::Operation::Include);
    EXPECT_EQ(control<QComboBox>(edit, "txtdetapa")->count(), 1);  // the empty item; unit 3 has no steps
}

TEST_F(MachineList, TheRememberedRowIsKeptWithinTheList)
{
    // Row 0 is the heading and the two machines end at row 2, so a stored 0 is raised to 1 and a
    // stored 10 lowered to 2. The corrected row is also written back to the context on opening.
    const struct {
        qint16 remembered;
        int row;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {10, 2}};
    for (const auto& c : cases) {
        store.ctx.gLinhaGrade[kRemembered] = c.remembered;
        auto* list = openList();
        EXPECT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Row(), c.row) << c.remembered;
        EXPECT_EQ(store.ctx.gLinhaGrade[kRemembered], c.row) << c.remembered;
        list->close();
        settle();
    }
    // Leaving the list keeps its current row.
    auto* list = openList();
    // The last case left 2 behind, so the 1 found after "Continuar" comes from the row set here.
    control<platform::Grid>(list, "fgrMaqnaEqupm")->setRow(1);
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(store.ctx.gLinhaGrade[kRemembered], 1);
}

TEST_F(MachineList, AMachineJustIncludedIsSelectedOnceByItsKey)
{
    // The remembered row is that of 1030, so landing on row 2 shows that the key 1060/1 takes
    // precedence over it.
    store.ctx.gLinhaGrade[kRemembered] = 1;
    auto* list = openList({"1060", "1"});
    EXPECT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Row(), 2);
    EXPECT_TRUE(list->included().code.isEmpty());
    EXPECT_TRUE(list->included().ident.isEmpty());
    // A key not in the list (1002 is in unit 2) is dropped; the list
    // stays on its first row, not on the remembered one.
    list->close();
    settle();
    EXPECT_EQ(store.ctx.gLinhaGrade[kRemembered], 2);
    list = openList({"1002", "1"});
    EXPECT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Row(), 1);
    EXPECT_TRUE(list->included().code.isEmpty());
}

TEST_F(MachineList, ClicksAndDoubleClicksOnTheGrid)
{
    auto* list = openList();
    // The view takes mouse events on its viewport, and visualRect answers in viewport coordinates.
    // Model rows start at 0 below the heading, so index(1, 2) is the description in grid row 2,
    // machine 1060.
    QTest::mouseClick(control<platform::Grid>(list, "fgrMaqnaEqupm")->viewport(), Qt::LeftButton, {},
                      control<platform::Grid>(list, "fgrMaqnaEqupm")
                          ->visualRect(control<platform::Grid>(list, "fgrMaqnaEqupm")->model()->index(1, 2))
                          .center());
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdAlterar"));
    QTest::mouseDClick(control<platform::Grid>(list, "fgrMaqnaEqupm")->viewport(), Qt::LeftButton, {},
                       control<platform::Grid>(list, "fgrMaqnaEqupm")
                           ->visualRect(control<platform::Grid>(list, "fgrMaqnaEqupm")->model()->index(1, 2))
                           .center());
    settle();
    auto* edit = qobject_cast<machines::frmMaqnsEqptos*>(host.currentScreen());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->operation(), core::Operation::Alter);
    EXPECT_EQ(control<QLineEdit>(edit, "txtcFonte")->text(), "1060");
}

// Machine 1030 in row 1 is in use as an air source. The refusal comes after the confirmation, so
// the Yes is queued first and the message second.
TEST_F(MachineList, AnAirSourceIsNotDeleted)
{
    auto* list = openList();
    const auto before = census();
    control<platform::Grid>(list, "fgrMaqnaEqupm")->setRow(1);
    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes, Buttons::YesNo, Icon::Question, QString("QDX"))
        .expect("Este Equipamento Não Pode Ser Excluído Porque Já Está Sendo Utilizado Como Fonte de Poluição no Ar",
                Answer::Ok, Buttons::Ok, Icon::None);
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(census(), before);
    // Answered No, nothing is asked further.
    store.dialogs.expect("Confirma a Exclusão?", Answer::No);
    // Machine 1060 can be deleted, as the next test does, so here it is the No that keeps the
    // counts unchanged.
    control<platform::Grid>(list, "fgrMaqnaEqupm")->setRow(2);
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(census(), before);
    // The ASSERT guards the dereference below. With No as the default, a plain Enter on the
    // question deletes nothing.
    ASSERT_TRUE(store.dialogs.shown().last().defaultButton);
    EXPECT_EQ(*store.dialogs.shown().last().defaultButton, Answer::No);
}

// A deletion has to match declaration, unit and code together, and a failed one has to leave the
// table, the grid and gTransacao as they were. The same row is tried twice, first blocked and then
// free.
TEST_F(MachineList, DeletionRemovesOneMachineOrNothing)
{
    // Another declaration, and unit 2, hold the same code.
    const auto other = testing_support::fullDeclarationWithEverySection(
        store.db(), {258, 7654320, QDate(2024, 3, 15), "OUTRA INDÚSTRIA LTDA"});
    // There is no declaration in the WHERE, so unit 2 of both declarations gets code 1060. That is
    // why the other declaration still counts 2 below, one per unit.
    store.db().execute("UPDATE MAQNAEQUPM SET CFONTE = 1060 WHERE NUNIDD = 2");
    auto* list = openList();
    const int all = count();
    // The trigger aborts a DELETE on the table, and its text "bloqueado" comes back at the end of
    // the error message.
    store.db().executeScript(
        "CREATE TEMP TRIGGER bloqueio BEFORE DELETE ON MAQNAEQUPM BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    control<platform::Grid>(list, "fgrMaqnaEqupm")->setRow(2);
    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes)
        .expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(count(), all);
    EXPECT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Rows(), 3);
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());

    store.db().executeScript("DROP TRIGGER bloqueio;");
    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes)
        .expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, QString("QDX"));
    // The row is not set again: the one chosen before the failure is still current, and the counts
    // below show that 1060 of unit 1 went.
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(count(), all - 1);
    EXPECT_EQ(count("NUNIDD = 1 AND CFONTE = 1060 AND NSEQNC = ?", {key.code.nseqnc}), 0);
    EXPECT_EQ(count("CFONTE = 1060 AND NSEQNC = ?", {other.code.nseqnc}), 2);
    EXPECT_EQ(count("NUNIDD = 2 AND CFONTE = 1060 AND NSEQNC = ?", {key.code.nseqnc}), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Rows(), 2);
    EXPECT_TRUE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
}

// After a deletion the focus is on the list while it has rows, else on
// "&Incluir": the next Enter never presses "&Voltar".
TEST_F(MachineList, TheFocusStaysOnTheListAfterADeletion)
{
    auto* list = openList();
    ASSERT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Rows(), 3);
    control<platform::Grid>(list, "fgrMaqnaEqupm")->setRow(2);
    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    ASSERT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Rows(), 2);
    EXPECT_EQ(focused(), control<platform::Grid>(list, "fgrMaqnaEqupm"));

    // Unit 3 gets a single machine, so deleting it empties the list and the focus has to go
    // elsewhere. The insert precedes openList, which loads the rows.
    store.db().execute("INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, QFONTE, "
                       "CUNIDDMEDDA1, DFONTE, NPROCSIDENT, ISITCA) VALUES (?, ?, ?, 3, 1001, 1, 1, 3406, '', 1, '')",
                       {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    chooseUnit(3, "UNIDADE NOVA");
    list = openList();
    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    ASSERT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Rows(), 1);
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdIncluir"));
}

TEST_F(MachineList, DeletingTheLastMachineDisablesTheRowCommands)
{
    // The lone machine is in row 1, where the list has to open, so no row is set before deleting.
    store.db().execute("INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, QFONTE, "
                       "CUNIDDMEDDA1, DFONTE, NPROCSIDENT, ISITCA) VALUES (?, ?, ?, 3, 1001, 1, 1, 3406, '', 1, '')",
                       {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    chooseUnit(3, "UNIDADE NOVA");
    auto* list = openList();
    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
    click(control<QPushButton>(list, "cmdExcluir"));
    // The heading alone is left, the same state as a unit opened without machines.
    EXPECT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->Rows(), 1);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
}

}  // namespace
