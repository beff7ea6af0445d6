/*
 * Checks where the sanitary effluent hangs and what is recomputed when the registration, the water
 * balance, the unit list or the step list is saved or left. Its rows in AGUA, AGUAPOLNT and
 * AGUATRATM share one unit and step and must move together. A test builds a declaration, adds a
 * pollutant and a treatment, shifts units or staff, calls one screen's routine and reads back
 * place, flows and loads. The declaration comes first, because the other helpers use its key.
 */
#include "loads/sanitary.h"

#include "core/context.h"
#include "core/transaction.h"
#include "loads_fixture.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

using namespace loads_testing;
using platform::Answer;
using testing_support::TestStore;

namespace {

// The process number that marks the sanitary effluent in all three tables, and its monitoring
// point as well.
constexpr int kSanitary = 999901;

class Sanitary : public ::testing::Test {
protected:
    platform::Database& db() { return store.db(); }

    // Unit 1 ("P", step 1) holds the sanitary effluent; 50 employees, 2.8 m3/d.
    void oneUnit()
    {
        key = testing_support::fullDeclarationWithOneUnit(db());
    }
    // Units 1 ("P") and 2 ("U", holding the sanitary effluent), and a water
    // balance with its sanitary rows 31 and 61.
    void everySection()
    {
        key = testing_support::fullDeclarationWithEverySection(db());
    }
    // A pollutant and a treatment on the sanitary effluent where it hangs now.
    void withPollutantAndTreatment()
    {
        // The place is looked up, not assumed, so this works on unit 1 after oneUnit and on unit 2
        // after everySection. The AGUA row must exist.
        const platform::Row at = db().query("SELECT NUNIDD, NPROCSIDENT FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? "
                                            "AND NPROCS = ?",
                                            {key.code.nmuncp, key.code.nseqnc, kSanitary})
                                     .first();
        Pollutant p;
        p.rawMantissa = 25;
        p.finalMantissa = 5;
        // With 25 and 5 mg/L the loads at 2.8 m3/d are 0.07 and 0.014 once computed. Until then
        // they read kUntouched, which shows whether a routine recomputed them.
        insertPollutant(db(), key, at["NUNIDD"].toInt(), kSanitary, at["NPROCSIDENT"].toInt(), p);
        addTreatment(db(), key, at["NUNIDD"].toInt(), kSanitary, at["NPROCSIDENT"].toInt(), 20);
    }
    // Sets the starting place by hand in all three tables. The unit and step need not exist, which
    // is how a deleted unit is simulated, and no load is recomputed.
    void hang(int unit, int step)
    {
        for (const char* table : {"AGUA", "AGUAPOLNT", "AGUATRATM"})
            db().execute(QStringLiteral("UPDATE %1 SET NUNIDD = ?, NPROCSIDENT = ? WHERE NMUNCP = ? AND NSEQNC = ? "
                                        "AND NPROCS = ?")
                             .arg(QString::fromLatin1(table)),
                         {unit, step, key.code.nmuncp, key.code.nseqnc, kSanitary});
    }
    // Empties the store of declarations, for the next case of a table.
    void reset()
    {
        // Rows left from an earlier case of the same declaration would count as duplicates:
        // stored() gives zeros when it finds two rows of one pollutant.
        db().executeScript("DELETE FROM EMPRS; DELETE FROM EMPRSINVNT; DELETE FROM EMPRSQUEST; DELETE FROM ENTRG; "
                           "DELETE FROM EMPRSUNIDD; DELETE FROM EMPRSPROCS; DELETE FROM AGUA; "
                           "DELETE FROM AGUAPOLNT; DELETE FROM AGUATRATM;");
    }
    // Deletes the units but not their steps or the effluent's rows, which then hang on a unit that
    // is gone.
    void removeUnits() { db().execute("DELETE FROM EMPRSUNIDD WHERE NMUNCP = ?", {key.code.nmuncp}); }
    // Leaves the stored flow as it is, so a test can tell figures taken from the staff from
    // figures taken from the flow.
    void setStaff(int production, int administrative)
    {
        db().execute("UPDATE EMPRSINVNT SET QFUNCNPRODT = ?, QFUNCNADMNS = ? WHERE NMUNCP = ? AND NSEQNC = ?",
                     {production, administrative, key.code.nmuncp, key.code.nseqnc});
    }
    // Reads AGUA alone, for tests that add no pollutant or treatment.
    QString place() { return sanitaryPlace(db(), key).agua; }
    // The same place in all three tables, or the three places apart.
    QString everywhere()
    {
        // Needs a pollutant and a treatment to be present: a table without rows gives empty text,
        // and the result then lists three places even if nothing is wrong.
        const SanitaryPlace p = sanitaryPlace(db(), key);
        if (p.agua == p.poluentes && p.agua == p.tratamentos)
            return p.agua;
        return p.agua + " | " + p.poluentes + " | " + p.tratamentos;
    }
    // Does not hide the namespace of the same name, because a name before :: is looked up among
    // namespaces and types, not functions.
    Stored loads() { return stored(db(), key, kSanitary, 201); }
    platform::Row sanitaryRow()
    {
        return db().query("SELECT * FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND NPROCS = ?",
                          {key.code.nmuncp, key.code.nseqnc, kSanitary})
            .first();
    }
    // Counts over the whole effluent, so a move that inserted a second row would show.
    int sanitaryRows()
    {
        return db().scalar("SELECT count(*) FROM AGUA WHERE NMUNCP = ? AND NPROCS = ?", {key.code.nmuncp, kSanitary})
            .toInt();
    }

    TestStore store;
    DeclarationKey key;
};

void expectLoads(const Stored& s, const Stored& expected)
{
    EXPECT_EQ(s.raw, expected.raw);
    EXPECT_EQ(s.final, expected.final);
    EXPECT_EQ(s.efficiency, expected.efficiency);
}

// The registration's save.

TEST_F(Sanitary, FirstRegistrationSaveCreatesItParkedWithTheDeclarationsDate)
{
    oneUnit();
    // The fixture already brings a sanitary effluent; without it the declaration is in the state
    // before its first registration save.
    db().execute("DELETE FROM AGUA WHERE NMUNCP = ?", {key.code.nmuncp});
    ASSERT_FALSE(loads::temEsgotoSanitario(store.ctx, key));

    // The first two texts are the staff: 20 + 5 = 25 employees, hence a flow of 1.4 m3/d.
    const loads::CaixasCadastro boxes{"20", "5", "831", "RIO ATIBAIA"};
    ASSERT_TRUE(core::Salvar(store.ctx, [&] { loads::cadastro::Incluir_Despejo(store.ctx, key.code, boxes); }));
    const platform::Row row = sanitaryRow();
    // The call gets just the code, without a date, so the date has to come from the declaration
    // itself.
    EXPECT_EQ(row["AINFRM"].toDate(), QDate(2024, 3, 15));
    // Parked on 999 although unit 1 exists: the registration does not choose a unit.
    EXPECT_EQ(row["NUNIDD"].toInt(), 999);
    EXPECT_EQ(row["NPROCSIDENT"].toInt(), 1);
    EXPECT_TRUE(row["DDESPJ"].isNull());
    EXPECT_EQ(row["QVAZAO"].toDouble(), 1.4);
    EXPECT_EQ(row["QVAZAOLANCM"].toDouble(), 1.4);
    EXPECT_EQ(row["IMETDOVAZAO"].toString(), "E");
    EXPECT_EQ(row["NDISPSFINAL"].toInt(), 831);
    EXPECT_EQ(row["DDISPSFINALCOMPM"].toString(), "RIO ATIBAIA");
    for (const char* zero : {"NPERDCLANCMDIA", "QDESCT", "QDESCTHORA", "QQ710", "QEXPNTQ710", "QVAZAORECRC"})
        EXPECT_EQ(row[zero].toDouble(), 0) << zero;

    // The next save finds it and updates it.
    EXPECT_TRUE(loads::temEsgotoSanitario(store.ctx, key));
    // No employees is a valid input: the row stays and its flow drops to 0.
    ASSERT_TRUE(core::Salvar(store.ctx, [&] {
        loads::cadastro::Alterar_Despejo(store.ctx, key, {"0", "0", "81", ""});
    }));
    EXPECT_EQ(sanitaryRows(), 1);
    EXPECT_EQ(sanitaryRow()["QVAZAO"].toDouble(), 0);
    EXPECT_EQ(sanitaryRow()["NDISPSFINAL"].toInt(), 81);
}

TEST_F(Sanitary, LaterRegistrationSavesFollowTheStaffWhereverItHangs)
{
    everySection();
    withPollutantAndTreatment();
    ASSERT_EQ(place(), "2/1");

    ASSERT_TRUE(core::Salvar(store.ctx, [&] {
        loads::cadastro::Alterar_Despejo(store.ctx, key, {"20", "5", "82", ""});
    }));
    EXPECT_EQ(everywhere(), "2/1");
    EXPECT_EQ(sanitaryRow()["QVAZAO"].toDouble(), 1.4);
    EXPECT_EQ(sanitaryRow()["QVAZAOLANCM"].toDouble(), 1.4);
    EXPECT_EQ(sanitaryRow()["NDISPSFINAL"].toInt(), 82);
    // Row 61 takes the flow of the effluent, 25 * 0.056 = 1.4, and row 31 the water used, 25 *
    // 0.07 = 1.75.
    EXPECT_EQ(balanceMean(db(), key, 61).toDouble(), 1.4);
    EXPECT_EQ(balanceMean(db(), key, 31).toDouble(), 1.75);
    // Only the mean flows of the balance rows change.
    EXPECT_EQ(db().scalar("SELECT DEPOCAMAXMA FROM AGUABALNCHIDRC WHERE NMUNCP = ? AND NRECRSHIDRC = 61",
                          {key.code.nmuncp}).toString(), "__/__");
    EXPECT_EQ(balanceMean(db(), key, 62).toDouble(), 12.5);
    // The loads follow the new flow: 1.4 * 0.025 = 0.035 and 1.4 * 0.005 = 0.007. The efficiency
    // does not depend on it.
    expectLoads(loads(), {0.035, 0.007, 80});
}

TEST_F(Sanitary, AFailedLoadRollsTheRegistrationSaveBack)
{
    everySection();
    withPollutantAndTreatment();
    // Null in both sign and exponent makes the raw load fail with a type mismatch, after the save
    // has begun to write.
    db().execute("UPDATE AGUAPOLNT SET ISINALCONCNBRUTA = NULL, QEXPNTCONCNBRUTA = NULL WHERE NPROCS = ?",
                 {kSanitary});
    store.dialogs.expect("Anote este Numero : <13> : Tipos incompatíveis", Answer::Ok);

    const bool saved = core::Salvar(store.ctx, [&] {
        // Written before the failing call within the same save, so the old name below proves that
        // the whole transaction is undone and not just the effluent's part.
        db().execute("UPDATE EMPRS SET DRAZAOSOCIL = 'OUTRO NOME' WHERE NMUNCP = ?", {key.code.nmuncp});
        loads::cadastro::Alterar_Despejo(store.ctx, key, {"20", "5", "82", ""});
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(db().scalar("SELECT DRAZAOSOCIL FROM EMPRS WHERE NMUNCP = ?", {key.code.nmuncp}).toString(),
              "INDÚSTRIA EXEMPLO LTDA");
    EXPECT_EQ(sanitaryRow()["QVAZAO"].toDouble(), 2.8);
    EXPECT_EQ(sanitaryRow()["NDISPSFINAL"].toInt(), 81);
    expectLoads(loads(), {kUntouched, kUntouched, kUntouched});
}

// A pollutant without a final unit ends its recomputation quietly after the
// raw load, and the save goes through.
TEST_F(Sanitary, NoFinalUnitKeepsTheRegistrationSaveQuiet)
{
    everySection();
    withPollutantAndTreatment();
    // A null final unit is not an error, unlike the null sign and exponent above: the
    // recomputation simply ends there.
    db().execute("UPDATE AGUAPOLNT SET CUNIDDMEDDA1 = NULL WHERE NPROCS = ?", {kSanitary});

    EXPECT_TRUE(core::Salvar(store.ctx, [&] {
        db().execute("UPDATE EMPRS SET DRAZAOSOCIL = 'OUTRO NOME' WHERE NMUNCP = ?", {key.code.nmuncp});
        loads::cadastro::Alterar_Despejo(store.ctx, key, {"20", "5", "82", ""});
    }));
    EXPECT_EQ(db().scalar("SELECT DRAZAOSOCIL FROM EMPRS WHERE NMUNCP = ?", {key.code.nmuncp}).toString(), "OUTRO NOME");
    EXPECT_EQ(sanitaryRow()["QVAZAO"].toDouble(), 1.4);
    // The raw load was written with the new flow before the recomputation stopped.
    expectLoads(loads(), {0.035, kUntouched, kUntouched});
}

// The water balance's loader.

struct BalanceCase {
    const char* name;
    // Unit number and type; "U" is preferred to "P", whatever their numbers.
    QList<QPair<int, const char*>> units;
    // Start and expected places are written as unit/step, the form that everywhere() gives.
    const char* from;
    const char* to;
};

TEST_F(Sanitary, WaterBalanceMovesItToTheFirstUtilitiesUnitAtItsStep)
{
    // The unit changes and the step is kept: from 1/3 the effluent goes to 2/3, unit 2 being the
    // lowest of type U. Without any unit it is parked on 999, still at its step.
    const BalanceCase cases[] = {
        {"utilities first", {{1, "P"}, {2, "U"}, {4, "U"}}, "1/3", "2/3"},
        {"else productive", {{3, "P"}, {5, "P"}}, "999/1", "3/1"},
        {"no unit", {}, "7/2", "999/2"},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        oneUnit();
        // Comes before removeUnits and hang, while the effluent is at its original place; hang
        // then moves all three tables to the start of the case.
        withPollutantAndTreatment();
        removeUnits();
        for (const auto& [unit, type] : c.units)
            addUnit(db(), key, unit, type);
        const QStringList from = QString(c.from).split('/');
        hang(from[0].toInt(), from[1].toInt());

        loads::balanco::Alterar_Despejo(store.ctx, key);
        EXPECT_EQ(everywhere(), c.to);
        expectLoads(loads(), {0.07, 0.014, 80});
    }
}

TEST_F(Sanitary, WaterBalanceMovesItsMonitoringPointWithIt)
{
    everySection();
    withPollutantAndTreatment();
    // With its unit 2 gone and unit 3 the sole one left, the effluent has to move.
    removeUnits();
    addUnit(db(), key, 3, "U");
    // Bound to both inserts, so the point and its pollutant share one key, with the unit and step
    // where the effluent hangs at first.
    const QVariantList point{key.code.nmuncp, key.code.nseqnc, key.ainfrm, 2, 1, "AG", kSanitary};
    db().execute("INSERT INTO EMPRSMONTR (NMUNCP, NSEQNC, AINFRM, NUNIDD, NMONTRIDENT, IMONTR, NMONTR) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 point);
    db().execute("INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, NMONTRIDENT, IMONTR, NMONTR, NPOLNT, "
                 "NPERDC) VALUES (?, ?, ?, ?, ?, ?, ?, 106, 5)",
                 point);

    loads::balanco::Alterar_Despejo(store.ctx, key);
    EXPECT_EQ(everywhere(), "3/1");
    for (const char* table : {"EMPRSMONTR", "EMPRSMONTRPOLNT"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT NUNIDD || '/' || NMONTRIDENT FROM %1 WHERE NMUNCP = ? AND "
                                             "IMONTR = 'AG' AND NMONTR = ?")
                                  .arg(QString::fromLatin1(table)),
                              {key.code.nmuncp, kSanitary})
                      .toString(),
                  "3/1")
            << table;
}

TEST_F(Sanitary, WaterBalanceRewritesItsSanitaryRows)
{
    everySection();
    setStaff(25, 10);
    loads::balanco::Alterar_Despejo(store.ctx, key);
    // Row 61 repeats the stored flow of 2.8, although 35 employees would give 1.96. Row 31 is
    // taken from the staff: 35 * 0.07 = 2.45.
    EXPECT_EQ(balanceMean(db(), key, 61).toDouble(), 2.8);
    EXPECT_EQ(balanceMean(db(), key, 31).toDouble(), 2.45);
}

// The production-unit list.

struct UnitListCase {
    const char* name;
    QList<QPair<int, const char*>> units;
    // Unit and step number, listed out of order in one case so that the lowest has to be searched
    // for.
    QList<QPair<int, int>> steps;
    const char* from;
    const char* to;
};

TEST_F(Sanitary, LeavingTheUnitListAttachesItToTheFirstUnitsLowestStep)
{
    // Unlike the water balance, this takes the lowest step of the chosen unit, or 1 if it has
    // none. With no unit left, an effluent already parked keeps its step (999/3), while one on a
    // deleted unit is parked at step 1 (5/2 becomes 999/1).
    const UnitListCase cases[] = {
        {"utilities unit first", {{1, "P"}, {2, "P"}, {3, "U"}}, {{1, 1}, {3, 4}}, "1/1", "3/4"},
        {"lowest productive unit", {{1, "P"}, {2, "P"}}, {{1, 2}, {2, 1}}, "2/1", "1/2"},
        {"lowest of its steps", {{2, "U"}}, {{2, 7}, {2, 4}}, "999/1", "2/4"},
        {"unit without steps", {{2, "U"}}, {}, "999/3", "2/1"},
        {"no unit left, parked", {}, {}, "999/3", "999/3"},
        {"no unit left, on a deleted unit", {}, {}, "5/2", "999/1"},
    };
    for (const UnitListCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        oneUnit();
        withPollutantAndTreatment();
        removeUnits();
        // The step that came with the fixture would otherwise mix with the steps of the case.
        db().execute("DELETE FROM EMPRSPROCS WHERE NMUNCP = ?", {key.code.nmuncp});
        for (const auto& [unit, type] : c.units)
            addUnit(db(), key, unit, type);
        for (const auto& [unit, step] : c.steps)
            addStep(db(), key, unit, step);
        const QStringList from = QString(c.from).split('/');
        hang(from[0].toInt(), from[1].toInt());

        loads::unidades::Alterar_Despejo(store.ctx, key);
        EXPECT_EQ(everywhere(), c.to);
        EXPECT_EQ(sanitaryRows(), 1);
    }
}

TEST_F(Sanitary, LeavingTheUnitListRecomputesLoadsAndBalance)
{
    everySection();
    setStaff(25, 10);
    withPollutantAndTreatment();
    hang(999, 1);
    // Sets both means to 0, so the values below can only come from the call.
    db().execute("UPDATE AGUABALNCHIDRC SET QCONSMMEDIA = 0 WHERE NMUNCP = ? AND NRECRSHIDRC IN (31, 61)",
                 {key.code.nmuncp});

    loads::unidades::Alterar_Despejo(store.ctx, key);
    EXPECT_EQ(everywhere(), "2/1");
    expectLoads(loads(), {0.07, 0.014, 80});
    // Again the flow is the stored 2.8 and not a new figure from the 35 employees, while row 31
    // follows the staff.
    EXPECT_EQ(balanceMean(db(), key, 61).toDouble(), 2.8);
    EXPECT_EQ(balanceMean(db(), key, 31).toDouble(), 2.45);
}

TEST_F(Sanitary, NoWaterBalanceRowIsCreated)
{
    oneUnit();
    hang(999, 1);
    // The effluent is moved even though there is no balance row to update; the missing rows are
    // not added.
    loads::unidades::Alterar_Despejo(store.ctx, key);
    EXPECT_EQ(place(), "1/1");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM AGUABALNCHIDRC WHERE NMUNCP = ?", {key.code.nmuncp}).toInt(), 0);
}

TEST_F(Sanitary, ParkingBeforeItsUnitIsDeleted)
{
    oneUnit();
    addUnit(db(), key, 4, "U");
    addStep(db(), key, 4, 3);
    withPollutantAndTreatment();
    hang(4, 3);
    // A unit added since: it would now come first, yet the rows on unit 4 are the ones to move.
    addUnit(db(), key, 2, "U");

    loads::unidades::Alterar_Despejo2(store.ctx, key, 1);  // another unit: nothing happens
    EXPECT_EQ(everywhere(), "4/3");
    expectLoads(loads(), {kUntouched, kUntouched, kUntouched});

    // Parks the effluent on 999 and keeps its step 3. The loads are recomputed on the way, from
    // untouched to 0.07 and 0.014.
    loads::unidades::Alterar_Despejo2(store.ctx, key, 4);
    EXPECT_EQ(everywhere(), "999/3");
    expectLoads(loads(), {0.07, 0.014, 80});
    EXPECT_EQ(sanitaryRows(), 1);
}

// The process-step list.

TEST_F(Sanitary, LeavingTheStepListOfItsUnitMovesItToTheLowestStep)
{
    oneUnit();
    // Steps 5 and 3 remain once step 1 is deleted, added in falling order so that the first one
    // inserted is not the lowest.
    addStep(db(), key, 1, 5);
    db().execute("DELETE FROM EMPRSPROCS WHERE NMUNCP = ? AND NPROCSIDENT = 1", {key.code.nmuncp});
    addStep(db(), key, 1, 3);
    // By the unit list's rule this unit would win; the step list must stay on the effluent's own
    // unit and change the step alone.
    addUnit(db(), key, 2, "U");
    withPollutantAndTreatment();

    loads::etapas::Alterar_Despejo(store.ctx, key, 2);  // not its unit: nothing changes
    EXPECT_EQ(everywhere(), "1/1");
    expectLoads(loads(), {kUntouched, kUntouched, kUntouched});

    loads::etapas::Alterar_Despejo(store.ctx, key, 1);
    EXPECT_EQ(everywhere(), "1/3");
    expectLoads(loads(), {0.07, 0.014, 80});

    db().execute("DELETE FROM EMPRSPROCS WHERE NMUNCP = ?", {key.code.nmuncp});
    // A unit without any step falls back to step 1.
    loads::etapas::Alterar_Despejo(store.ctx, key, 1);
    EXPECT_EQ(everywhere(), "1/1");
}

TEST_F(Sanitary, TheThreeTablesMoveTogetherOrNotAtAll)
{
    oneUnit();
    addUnit(db(), key, 2, "U");
    withPollutantAndTreatment();
    // The trigger fires for each updated row, so the treatment added above is needed for the
    // failure to occur.
    db().executeScript(
        "CREATE TEMP TRIGGER locked BEFORE UPDATE ON AGUATRATM BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    QString failure;
    try {
        // Provokes the same failure once to learn the engine's number and text, from which the
        // expected message is built.
        db().execute("UPDATE AGUATRATM SET NUNIDD = 2");
    } catch (const platform::EngineError& e) {
        failure = QString::number(e.number()) + ":" + e.description();
    }
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n" + failure, Answer::Ok);

    loads::unidades::Alterar_Despejo(store.ctx, key);
    // The other two tables accept the move, so finding them at 1/1 shows that their updates were
    // undone.
    EXPECT_EQ(everywhere(), "1/1");
    expectLoads(loads(), {kUntouched, kUntouched, kUntouched});
    // A transaction left open here would take in whatever is written next.
    EXPECT_FALSE(db().inTransaction());
}

}  // namespace
