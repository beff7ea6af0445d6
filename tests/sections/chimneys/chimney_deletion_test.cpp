// The deletion of a chimney: its refusals, and its monitoring, pollutants
// and row going together or not at all.
#include "chimneys_fixture.h"

#include <map>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::control;

namespace {

// The first four tables are those a deletion takes rows from. ARFONTE holds the sources that point
// to a chimney; it is counted too, so that a deletion reaching the sources would show.
const QStringList kTables = {"ARCHAMN", "ARCHAMNPOLNT", "EMPRSMONTR", "EMPRSMONTRPOLNT", "ARFONTE"};

class Deleting : public ChimneysTest {
protected:
    // Takes the row count of the listed tables for one declaration. Two such maps compare in one
    // expectation, and a copy can be adjusted to state exactly what a deletion should remove.
    std::map<QString, int> counts(const testing_support::DeclarationKey& k)
    {
        std::map<QString, int> found;
        for (const QString& t : kTables)
            found[t] = rows(t, k);
        return found;
    }

    // Deletes the chimney on that row of the list, answering as scripted.
    void deleteRow(chimneys::frmChamnConsl* list, int row)
    {
        // Row 0 is the header, so the first chimney is row 1. The expected dialogs must be
        // scripted before this call, because the click raises them and verifyDone then checks that
        // none is left over.
        clickRow(control<platform::Grid>(list, "fgrCham"), row);
        click(control<QPushButton>(list, "cmdExcluir"));
        store.dialogs.verifyDone();
    }
};

TEST_F(Deleting, AChimneyThatSourcesUseStays)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    const auto before = counts(key);
    // The fixture has one source at chimney 1, hence the singular wording. The chimney also has a
    // pollutant and a monitored point, yet the sources are what the refusal names, so they are
    // checked first.
    store.dialogs.expect("Esta chaminé não pode ser excluída.  Foi constatada 1 fonte associada a esta chaminé",
                         Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    deleteRow(list, 1);
    // Sources of every unit count.
    store.db().execute("UPDATE ARFONTE SET NCHAMNIDENT = 1 WHERE NSEQNC = ?", {key.code.nseqnc});
    // The update has no filter on NUNIDD, so it brings the source of another unit to chimney 1 as
    // well. The count becomes 2 and the message turns to the plural.
    store.dialogs.expect("Esta chaminé não pode ser excluída.  Foram constatadas 2 fontes associadas a esta chaminé");
    deleteRow(list, 1);
    store.db().execute("UPDATE ARFONTE SET NCHAMNIDENT = 999 WHERE NSEQNC = ? AND NUNIDD = 1", {key.code.nseqnc});
    // The updates above change values and not the number of rows, so the counts taken at the start
    // still apply.
    EXPECT_EQ(counts(key), before);
}

TEST_F(Deleting, AChimneyWithPollutantsAndNoMonitoringStays)
{
    // Chimney 3 gets a pollutant but no monitored point, which is what separates this refusal from
    // the question asked for a monitored chimney. It has no source either, as that refusal would
    // come first.
    addChimney(3);
    addPollutant(3);
    auto* list = openList();
    ASSERT_TRUE(list);
    const auto before = counts(key);
    // There is just an Ok button in spite of the question icon: the user is told and has nothing
    // to choose.
    store.dialogs.expect(
        "Existem dados de poluentes associados para esta chaminé. Portanto, a mesma não pode ser excluída.",
        Answer::Ok, Buttons::Ok, Icon::Question, "QDX");
    deleteRow(list, 2);
    EXPECT_EQ(counts(key), before);
}

TEST_F(Deleting, AChimneyAloneIsAskedForAndGoes)
{
    // With chimney 1 of the fixture there are three, and chimney 4 is in row 3, the last one.
    addChimney(3);
    addChimney(4);
    auto* list = openList();
    ASSERT_TRUE(list);
    store.dialogs.expect("Confirma a Exclusão da Chaminé?", Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    deleteRow(list, 3);
    EXPECT_EQ(rows("ARCHAMN", key), 3);

    // A yes leads straight to the success message; both dialogs must be scripted in the order in
    // which they appear.
    store.dialogs.expect("Confirma a Exclusão da Chaminé?", Answer::Yes)
        .expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    deleteRow(list, 3);
    EXPECT_EQ(rows("ARCHAMN", key), 2);
    // The last row went: the one before it is selected.
    ASSERT_EQ(control<platform::Grid>(list, "fgrCham")->Rows(), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->Row(), 2);
}

// While chimneys are left the focus is on the list after a deletion, not on
// "&Excluir", whose next Enter would ask to delete again.
TEST_F(Deleting, TheFocusIsOnTheListWhileChimneysAreLeft)
{
    addChimney(3);
    auto* list = openList();
    ASSERT_TRUE(list);
    store.dialogs.expect("Confirma a Exclusão da Chaminé?", Answer::Yes).expect("Excluído com Sucesso");
    deleteRow(list, 2);
    ASSERT_EQ(control<platform::Grid>(list, "fgrCham")->Rows(), 2);
    EXPECT_EQ(testing_support::focused(), control<platform::Grid>(list, "fgrCham"));
}

TEST_F(Deleting, AMonitoredChimneyGoesWithItsMonitoringOnYesOnly)
{
    // Chimney 3 gets two pollutants, 503 and 504, but one monitored point with one parameter. The
    // question therefore speaks of 1 monitoring: it counts points, not pollutants.
    addChimney(3);
    addPollutant(3);
    addPollutant(3, 504);
    addPoint(3);
    auto* list = openList();
    ASSERT_TRUE(list);
    const auto before = counts(key);
    const auto others = counts(other);
    const QString question = "Esta chaminé tem 1 monitoramento associado. Confirma exclusão desta chaminé?";
    store.dialogs.expect(question, Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    deleteRow(list, 2);
    EXPECT_EQ(counts(key), before);

    // No further question.
    store.dialogs.expect(question, Answer::Yes).expect("Excluído com Sucesso");
    deleteRow(list, 2);
    // Starts from the counts before and subtracts what belongs to chimney 3: the chimney itself,
    // its two pollutants, its point and the parameter of that point. ARFONTE is left as it was, so
    // the comparison also demands that no source went.
    auto expected = before;
    expected["ARCHAMN"] -= 1;
    expected["ARCHAMNPOLNT"] -= 2;
    expected["EMPRSMONTR"] -= 1;
    expected["EMPRSMONTRPOLNT"] -= 1;
    EXPECT_EQ(counts(key), expected);
    EXPECT_EQ(counts(other), others);
    // Chimney 1 keeps its pollutant and its point.
    EXPECT_EQ(store.db()
                  .scalar("SELECT count(*) FROM EMPRSMONTR WHERE NSEQNC = ? AND IMONTR = 'AR' AND NMONTR = 1",
                          {key.code.nseqnc})
                  .toInt(),
              1);
    ASSERT_EQ(control<platform::Grid>(list, "fgrCham")->Rows(), 2);
}

TEST_F(Deleting, TheOnlyChimneyLeavesAnEmptyList)
{
    // No chimney has the number 999. Without this the source at chimney 1 would stop the deletion
    // before the question.
    store.db().execute("UPDATE ARFONTE SET NCHAMNIDENT = 999 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* list = openList();
    ASSERT_TRUE(list);
    store.dialogs.expect("Esta chaminé tem 1 monitoramento associado. Confirma exclusão desta chaminé?", Answer::Yes)
        .expect("Excluído com Sucesso");
    deleteRow(list, 1);
    EXPECT_EQ(rows("ARCHAMN", key), 0);
    EXPECT_EQ(rows("ARCHAMNPOLNT", key), 0);
    EXPECT_EQ(rows("ARCHAMN", other), 1);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    // With no row left to alter or delete, the focus goes to the command that can still act on
    // chimneys.
    EXPECT_EQ(testing_support::focused(), control<QPushButton>(list, "cmdIncluir"));
}

TEST_F(Deleting, AFailingStatementLeavesEveryRow)
{
    store.db().execute("UPDATE ARFONTE SET NCHAMNIDENT = 999 WHERE NSEQNC = ?", {key.code.nseqnc});
    // Past the monitoring and the pollutants, at the chimney itself.
    store.db().executeScript(
        "CREATE TEMP TRIGGER bloqueio BEFORE DELETE ON ARCHAMN BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    auto* list = openList();
    ASSERT_TRUE(list);
    const auto before = counts(key);
    // The yes is followed by the error dialog instead of the success message, and the text raised
    // by the trigger is shown in it.
    store.dialogs.expect("Esta chaminé tem 1 monitoramento associado. Confirma exclusão desta chaminé?", Answer::Yes)
        .expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    deleteRow(list, 1);
    EXPECT_EQ(counts(key), before);
    // Header and one row: the chimney must still be listed after the failure.
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->Rows(), 2);
    // Besides the rows, the context must be left with an empty gTransacao.
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

}  // namespace
