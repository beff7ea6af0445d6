// Deleting a unit, and the sanitary effluent's moves with its monitoring point.
#include "loads/sanitary.h"
#include "sections/units/units_store.h"
#include "units_fixture.h"

#include <QPushButton>

#include <map>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::control;

namespace {

// These tests delete units from the list and follow the effect through the tables named by
// removedTables, comparing row counts before and after. The sanitary effluent is the exception to
// the cascade: when its unit goes, its rows move to parking unit 999 instead of being deleted, and
// sanitaryPlaces reports where they stand as unit/step. Parking and deletion have to succeed or
// fail together, which the tests force with SQLite triggers that abort one chosen statement. The
// last two tests call the moves directly, without a screen.
const QString kWarning = QStringLiteral("Foram detectados dados associados para esta unidade. ");

// What deleting one unit must leave behind in the fixture's declaration.
struct Cascade {
    int unit;
    int row;  // the unit's row in the list
    // Rows the declaration keeps, per table; the sanitary effluent's among them.
    std::map<QString, int> left;
    QStringList sanitary;  // where the sanitary effluent's rows stand afterwards
};

// Runs one deletion per Cascade, on a fresh fixture each time.
class UnitDeletion : public UnitsTest, public ::testing::WithParamInterface<Cascade> {};
class Deleting : public UnitsTest {};

TEST_P(UnitDeletion, RemovesEveryRowOfTheUnitAndNothingElse)
{
    const Cascade& c = GetParam();
    // Counts for a second declaration with the same kinds of rows, taken first so that a deletion
    // with too wide a condition shows up.
    std::map<QString, int> otherBefore;
    for (const QString& table : units::store::removedTables())
        otherBefore[table] = rows(table, other);

    auto* list = openList();
    ASSERT_TRUE(list);
    // The deletion works on the selected row, so the row must match the unit in the case.
    clickRow(control<platform::Grid>(list, "fgrUniddProdt"), c.row);
    // Two dialogs in order, the question and then the report. kWarning ends in a blank because the
    // question follows it in the same text.
    store.dialogs.expect(kWarning + "Confirma a Exclusão?", Answer::Yes, Buttons::YesNo, Icon::Question, "QDX")
        .expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    // No is the default button, so an Enter pressed by reflex does not delete.
    EXPECT_EQ(store.dialogs.shown().first().defaultButton, Answer::No);

    for (const QString& table : units::store::removedTables()) {
        // The counts are what is kept, not what is removed. MATRIPRIMAPRODT has 0 left without
        // unit 1 and 3 left without unit 2, so its 3 rows belong to unit 1.
        EXPECT_EQ(rows(table, key), c.left.at(table)) << table.toStdString();
        EXPECT_EQ(rows(table, other), otherBefore[table]) << "other declaration, " << table.toStdString();
    }
    // Counts alone would not show a parked row, since parking changes where it stands and not how
    // many there are.
    EXPECT_EQ(sanitaryPlaces(key), c.sanitary);
    EXPECT_EQ(sanitaryPlaces(other), placedOn("2/1"));
    // The chimney's point is no unit's.
    EXPECT_EQ(store.db().scalar("SELECT count(*) FROM EMPRSMONTRPOLNT WHERE NSEQNC = ? AND IMONTR = ?",
                                {key.code.nseqnc, "AR"}),
              QVariant(1));
    // The header and the one remaining unit, already reloaded in the same list without reopening
    // it.
    ASSERT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Rows(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->TextMatrix(1, 0), c.unit == 1 ? "2" : "1");
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->TextMatrix(1, 2),
              c.unit == 1 ? "Utilidades" : "Produtiva");
    EXPECT_TRUE(control<QPushButton>(list, "cmdContinuar")->isEnabled());
}

// The sanitary effluent is counted in both cases. Without unit 1, AGUA keeps 1 row, the effluent's
// on unit 2; without unit 2 it keeps 2, unit 1's own and the effluent's, now on 999. Nothing is
// deleted from AGUA in the second case.
INSTANTIATE_TEST_SUITE_P(
    EachUnit, UnitDeletion,
    ::testing::Values(
        // The productive unit: the effluent stays on the utilities unit.
        Cascade{1, 1,
                {{"MATRIPRIMAPRODTESTCG", 0}, {"MATRIPRIMAPRODT", 0}, {"MAQNAEQUPM", 1}, {"COMBSESTCG", 1},
                 {"COMBS", 2}, {"EMPRSMONTRPOLNT", 2}, {"EMPRSMONTR", 2}, {"AGUATRATM", 1}, {"AGUAPOLNT", 1},
                 {"AGUA", 1}, {"ARECP", 0}, {"ARPOLNT", 0}, {"ARFONTEMATRIPRIMA", 0}, {"ARFONTE", 1}, {"AR", 1},
                 {"RESDUDESTNFORA", 1}, {"RESDUDESTN", 1}, {"RESDU", 1}, {"EMPRSPROCS", 1}, {"EMPRSUNIDD", 1}},
                placedOn("2/1")},
        // The utilities unit holding the effluent: it is parked, its point with it.
        Cascade{2, 2,
                {{"MATRIPRIMAPRODTESTCG", 3}, {"MATRIPRIMAPRODT", 3}, {"MAQNAEQUPM", 2}, {"COMBSESTCG", 0},
                 {"COMBS", 0}, {"EMPRSMONTRPOLNT", 3}, {"EMPRSMONTR", 3}, {"AGUATRATM", 3}, {"AGUAPOLNT", 2},
                 {"AGUA", 2}, {"ARECP", 1}, {"ARPOLNT", 1}, {"ARFONTEMATRIPRIMA", 1}, {"ARFONTE", 1}, {"AR", 1},
                 {"RESDUDESTNFORA", 1}, {"RESDUDESTN", 1}, {"RESDU", 1}, {"EMPRSPROCS", 2}, {"EMPRSUNIDD", 1}},
                placedOn("999/1")}),
    [](const ::testing::TestParamInfo<Cascade>& p) { return "Unit" + std::to_string(p.param.unit); });

TEST_F(Deleting, TheEffluentHangingElsewhereIsSkippedNotParked)
{
    // Its AGUA row on unit 1, the rest on unit 2: deleting unit 2 neither parks nor deletes any of it.
    store.db().execute("UPDATE AGUA SET NUNIDD = ? WHERE NSEQNC = ? AND NPROCS = ?", {1, key.code.nseqnc, kSanitary});
    auto* list = openList();
    // Selects unit 2 directly, as no mouse behaviour is being tested.
    control<platform::Grid>(list, "fgrUniddProdt")->setRow(2);
    store.dialogs.expect(kWarning + "Confirma a Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    // The AGUA entry comes first in the list, so index 0 is the one that differs. The other rows
    // still name unit 2, although that unit is gone.
    QStringList expected = placedOn("2/1");
    expected[0] = "AGUA 1/1";
    EXPECT_EQ(sanitaryPlaces(key), expected);
}

// A failure midway must undo the deletions that had already gone through.
TEST_F(Deleting, AFailingStatementLeavesEveryRow)
{
    std::map<QString, int> before;
    for (const QString& table : units::store::removedTables())
        before[table] = rows(table, key);
    // Past the unit's materials, machines, fuels, points and effluents.
    store.db().executeScript(
        "CREATE TEMP TRIGGER bloqueio BEFORE DELETE ON RESDU BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    auto* list = openList();
    // The error takes the place of the success message; showing both would break the expected
    // sequence.
    store.dialogs.expect(kWarning + "Confirma a Exclusão?", Answer::Yes)
        .expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    for (const QString& table : units::store::removedTables())
        EXPECT_EQ(rows(table, key), before[table]) << table.toStdString();
    // The header and both units: the grid must not drop a unit that is still stored.
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Rows(), 3);
    // No transaction may stay pending after the failure, or later work would run inside it.
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

// A failure in the parking or in the deletion after it: the unit holding the
// sanitary effluent and the effluent stay as they were, and no success shows.
struct ParkingFailure {
    // Becomes part of the test's name, so letters and digits only.
    const char* name;
    // The SQL that makes one statement fail.
    const char* trigger;
};

class ParkedDeletionFails : public UnitsTest, public ::testing::WithParamInterface<ParkingFailure> {};

TEST_P(ParkedDeletionFails, LeavesTheUnitAndItsEffluentAsTheyWere)
{
    // Taken before the trigger is installed and the list opened, as the state to come back to.
    std::map<QString, int> before;
    for (const QString& table : units::store::removedTables())
        before[table] = rows(table, key);
    const QStringList places = sanitaryPlaces(key);
    // The test has a point only if the effluent really stands on unit 2, the unit deleted below;
    // otherwise no parking would be tried.
    ASSERT_EQ(places, placedOn("2/1"));
    store.db().executeScript(GetParam().trigger);
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrUniddProdt"), 2);
    store.dialogs.expect(kWarning + "Confirma a Exclusão?", Answer::Yes)
        .expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    for (const QString& table : units::store::removedTables())
        EXPECT_EQ(rows(table, key), before[table]) << table.toStdString();
    EXPECT_EQ(sanitaryPlaces(key), places);
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Rows(), 3);
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

// With Deletion the parking has already been carried out and must be taken back when the unit's
// own row cannot be removed. With Parking the first step fails, and the deletion must not go ahead
// without it.
INSTANTIATE_TEST_SUITE_P(
    EitherStep, ParkedDeletionFails,
    ::testing::Values(
        ParkingFailure{"Deletion", "CREATE TEMP TRIGGER bloqueio BEFORE DELETE ON EMPRSUNIDD "
                                   "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;"},
        ParkingFailure{"Parking", "CREATE TEMP TRIGGER bloqueio BEFORE UPDATE ON AGUA "
                                  "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;"}),
    [](const ::testing::TestParamInfo<ParkingFailure>& p) { return std::string(p.param.name); });

TEST_F(Deleting, AskingFirstAndTheWarningOnlyForMaterialsMachinesOrSteps)
{
    // Unit 3 has only a waste: no warning, and the waste goes with it.
    store.db().execute(
        "INSERT INTO EMPRSUNIDD (NMUNCP, NSEQNC, AINFRM, NUNIDD, DUNIDD, IUNIDD) VALUES (?, ?, ?, ?, ?, ?)",
        {key.code.nmuncp, key.code.nseqnc, key.ainfrm, 3, "PÁTIO", "P"});
    // Takes unit 2's waste over to unit 3. Unit 2 keeps its machines and its step, so it still
    // earns the warning.
    store.db().execute("UPDATE RESDU SET NUNIDD = ? WHERE NSEQNC = ? AND NUNIDD = ?", {3, key.code.nseqnc, 2});
    auto* list = openList();
    control<platform::Grid>(list, "fgrUniddProdt")->setRow(3);
    // Without the kWarning prefix: a waste alone does not count as associated data here, though it
    // is deleted with the unit.
    store.dialogs.expect("Confirma a Exclusão?", Answer::No);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(rows("EMPRSUNIDD", key), 3);

    control<platform::Grid>(list, "fgrUniddProdt")->setRow(2);
    store.dialogs.expect(kWarning + "Confirma a Exclusão?", Answer::No);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    // The answer has to come before the parking; moving first and asking later would leave the
    // effluent on 999 after a No.
    EXPECT_EQ(sanitaryPlaces(key), placedOn("2/1"));  // not parked either

    control<platform::Grid>(list, "fgrUniddProdt")->setRow(3);
    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(rows("EMPRSUNIDD", key), 2);
    // Two wastes before, one of them on unit 3; unit 1's is the one left.
    EXPECT_EQ(rows("RESDU", key), 1);
    // Row 3 no longer exists, so the selection falls back to row 2.
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Row(), 2);  // the new last row
}

// While units are left the focus is on the list after a deletion, not on
// "&Excluir", whose next Enter would ask to delete again.
TEST_F(Deleting, TheFocusIsOnTheListWhileUnitsAreLeft)
{
    // Opens on unit 1, so unit 2 remains after the deletion and the grid still has something to
    // select.
    auto* list = openList();
    store.dialogs.expect(kWarning + "Confirma a Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    ASSERT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Rows(), 2);
    EXPECT_EQ(testing_support::focused(), control<platform::Grid>(list, "fgrUniddProdt"));
}

TEST_F(Deleting, TheLastUnitGoneLeavesOnlyIncluirAndVoltar)
{
    auto* list = openList();
    // No row is chosen between the passes: once unit 1 is gone, unit 2 moves up and is deleted
    // next, with the same warning.
    for (int i = 0; i < 2; ++i) {
        store.dialogs.expect(kWarning + "Confirma a Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
        testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    }
    store.dialogs.verifyDone();
    // The list must end up as it would open with no units: header only, and nothing to alter,
    // delete or enter.
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Rows(), 1);
    for (QPushButton* b : {control<QPushButton>(list, "cmdAlterar"), control<QPushButton>(list, "cmdExcluir"),
                           control<QPushButton>(list, "cmdContinuar")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdVoltar")->isEnabled());
    // The grid has no unit left to hold the focus for, so it goes to the one way forward.
    EXPECT_EQ(testing_support::focused(), control<QPushButton>(list, "cmdIncluir"));
    // The effluent outlives the last unit and waits on the parking unit until a list is left with
    // a utilities unit in it.
    EXPECT_EQ(sanitaryPlaces(key), placedOn("999/1"));
}

// The unit list's re-attachment: the effluent, its point and the point's
// parameters go together to the first utilities unit's lowest step.
TEST_F(UnitsTest, LeavingTheListMovesTheEffluentWithItsPoint)
{
    // Unit 1 becomes the lowest utilities unit, ahead of unit 2 where the effluent stands.
    store.db().execute("UPDATE EMPRSUNIDD SET IUNIDD = ? WHERE NSEQNC = ? AND NUNIDD = ?", {"U", key.code.nseqnc, 1});
    // Unit 1 has steps 1 and 2. Taking step 1 away makes 2 its lowest, so the target 1/2 shows
    // that the step is looked up and not assumed to be 1.
    store.db().execute("DELETE FROM EMPRSPROCS WHERE NSEQNC = ? AND NUNIDD = ? AND NPROCSIDENT = ?",
                       {key.code.nseqnc, 1, 1});
    loads::unidades::Alterar_Despejo(store.ctx, key);
    EXPECT_EQ(sanitaryPlaces(key), placedOn("1/2"));
    // The other declaration keeps its effluent in place: the move is bound to the key passed in.
    EXPECT_EQ(sanitaryPlaces(other), placedOn("2/1"));

    // No unit left: back to the parking unit, step 1.
    store.db().execute("DELETE FROM EMPRSUNIDD WHERE NSEQNC = ?", {key.code.nseqnc});
    loads::unidades::Alterar_Despejo(store.ctx, key);
    EXPECT_EQ(sanitaryPlaces(key), placedOn("999/1"));
}

// The effluent and its monitoring point must stay on the same unit and step, so a move that fails
// for the point has to be undone for the effluent too.
TEST_F(UnitsTest, AMoveThePointCannotFollowIsNotMadeAtAll)
{
    // Gives the first call a reason to move: without a utilities unit ahead of unit 2 it would
    // leave the effluent where it is and the trigger would not fire.
    store.db().execute("UPDATE EMPRSUNIDD SET IUNIDD = ? WHERE NSEQNC = ? AND NUNIDD = ?", {"U", key.code.nseqnc, 1});
    store.db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE UPDATE ON EMPRSMONTR "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    // The error is expected once per call, so each expectation is queued just before the call that
    // raises it.
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado");
    loads::unidades::Alterar_Despejo(store.ctx, key);
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado");
    // The other way of moving the effluent, given the unit it stands on, must hold to the same
    // rule.
    loads::unidades::Alterar_Despejo2(store.ctx, key, 2);
    store.dialogs.verifyDone();
    EXPECT_EQ(sanitaryPlaces(key), placedOn("2/1"));
    // Neither failed call may leave a transaction pending.
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

}  // namespace
