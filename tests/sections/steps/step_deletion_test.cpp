/*
 * Deletes steps from the list screen and checks which rows disappear from each table that can hang
 * on a step. Row counts are taken before and after each deletion, and the difference is compared
 * with what the step carried. A second full declaration serves as a control that must keep its
 * rows. The rows numbered 999901, the sanitary effluent with its treatment and monitoring, must
 * survive even when their step goes. Other tests cover a failing statement, a refused
 * confirmation, the focus and the list left without steps.
 */
#include "steps_fixture.h"

#include <QPushButton>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::DeclarationData;

using core::DeclarationKey;
using testing_support::control;

namespace {

// The tables counted around a deletion. EMPRSUNIDD is in no case's list of losses, so it must keep
// its rows throughout.
const char* const kTables[] = {"EMPRSPROCS", "MAQNAEQUPM", "EMPRSMONTR", "EMPRSMONTRPOLNT", "AGUA",
                               "AGUAPOLNT",  "AGUATRATM",  "AR",         "ARFONTE",         "ARFONTEMATRIPRIMA",
                               "ARPOLNT",    "ARECP",      "EMPRSUNIDD"};

// Holds two full declarations: k, whose steps are deleted, and other, which no deletion may touch.
class StepDeletion : public steps_testing::StepsTest {
protected:
    StepDeletion()
    {
        // The set-up must come first, since the lines after it add rows to this declaration: the
        // sanitary point and treatment, and a step 3 on unit 1 without dependents.
        k = testing_support::fullDeclarationWithEverySection(db());
        // The sanitary effluent hangs on unit 2, step 1: give it a point and a treatment too.
        sanitaryPointAndTreatment(k, 2, 1);
        // A step nothing hangs on.
        step(k, 1, 3, 1014, "Mistura");
        other = testing_support::fullDeclarationWithEverySection(db(), {258, 7654320, QDate(2023, 5, 2), "OUTRA"});
    }

    // Row counts of k by table name. The keys are strings and not pointers, so two results can be
    // compared as wholes with ==.
    std::map<std::string, int> counts()
    {
        std::map<std::string, int> c;
        for (const char* t : kTables)
            c[t] = rows(t, k);
        return c;
    }

    // Deletes a step of a unit from its list.
    void deleteStep(int unit, int number, bool warned)
    {
        // Finds the step by its number, confirms the deletion and checks both dialogs. It returns
        // nothing because the ASSERT macros of GoogleTest need a void function, and a failed one
        // ends only this helper, not the test that called it.
        openOn(k, unit);
        auto* list = openList();
        ASSERT_TRUE(list);
        // Row 0 is the header, so the search begins at 1 and compares column 0 with the step
        // number. If the number is missing, row ends equal to Rows() and the assertion below stops
        // before a wrong row is clicked.
        int row = 1;
        while (row < control<platform::Grid>(list, "fgrProcs")->Rows() &&
               control<platform::Grid>(list, "fgrProcs")->TextMatrix(row, 0) != QString::number(number))
            ++row;
        ASSERT_LT(row, control<platform::Grid>(list, "fgrProcs")->Rows());
        clickRow(control<platform::Grid>(list, "fgrProcs"), row);
        const QString warning = warned ? "Foram detectados dados associados para esta etapa de processo. " : "";
        // A single click raises both dialogs, so both are queued beforehand. The longer question
        // is expected only for a step with dependents.
        store.dialogs.expect(warning + "Confirma a Exclusão?", Answer::Yes, Buttons::YesNo, Icon::Question, "QDX")
            .expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
        testing_support::click(control<QPushButton>(list, "cmdExcluir"));
        store.dialogs.verifyDone();
        // No must be the default button, so that pressing Enter out of habit does not delete.
        EXPECT_EQ(store.dialogs.shown().first().defaultButton, Answer::No);
    }

    DeclarationKey k, other;
};

TEST_F(StepDeletion, RemovesExactlyWhatHangsOnTheStep)
{
    // One step to delete, with the loss expected in each table. The step with the sanitary
    // effluent lists no AGUA, AGUATRATM or EMPRSMONTR rows, although such rows stand on it,
    // because they have to remain.
    struct Case {
        const char* name;
        int unit, step;
        bool warned;
        std::map<std::string, int> removed;  // rows each table loses; the others keep theirs
    } cases[] = {
        {"step with a machine and an effluent with pollutant, treatments and monitoring", 1, 1, true,
         {{"EMPRSPROCS", 1}, {"MAQNAEQUPM", 1}, {"EMPRSMONTR", 1}, {"EMPRSMONTRPOLNT", 1}, {"AGUA", 1},
          {"AGUAPOLNT", 1}, {"AGUATRATM", 2}}},
        {"step with a machine and every air-source level", 1, 2, true,
         {{"EMPRSPROCS", 1}, {"MAQNAEQUPM", 1}, {"AR", 1}, {"ARFONTE", 1}, {"ARFONTEMATRIPRIMA", 1},
          {"ARPOLNT", 1}, {"ARECP", 1}}},
        {"step without dependents", 1, 3, false, {{"EMPRSPROCS", 1}}},
        {"step carrying the sanitary effluent", 2, 1, true,
         {{"EMPRSPROCS", 1}, {"MAQNAEQUPM", 1}, {"AR", 1}, {"ARFONTE", 1}}},
    };
    // Counted once before the loop, so a loss caused by one case would show up in that case and in
    // those after it.
    const int otherRows = allRows(other);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases delete different steps, so each finds its own rows whole.
        const auto before = counts();
        deleteStep(c.unit, c.step, c.warned);
        const auto after = counts();
        for (const char* t : kTables) {
            const auto it = c.removed.find(t);
            // A table that the case does not name must lose 0 rows. For the first case AGUATRATM
            // must lose 2, while AR must lose none.
            EXPECT_EQ(before.at(t) - after.at(t), it == c.removed.end() ? 0 : it->second) << t;
        }
        // The sanitary effluent, its treatment, its point and its parameter stay on their step.
        EXPECT_EQ(rows("AGUA", k, "NPROCS = 999901 AND NUNIDD = 2 AND NPROCSIDENT = 1"), 1);
        EXPECT_EQ(rows("AGUATRATM", k, "NPROCS = 999901"), 1);
        EXPECT_EQ(rows("EMPRSMONTR", k, "NMONTR = 999901 AND IMONTR = 'AG'"), 1);
        EXPECT_EQ(rows("EMPRSMONTRPOLNT", k, "NMONTR = 999901 AND IMONTR = 'AG'"), 1);
        // The air monitoring point stays as well, even in the cases that delete AR rows.
        EXPECT_EQ(rows("EMPRSMONTR", k, "IMONTR = 'AR'"), 1);
        EXPECT_EQ(allRows(other), otherRows);
        // The counts show only that one step went. This shows that it was the right one.
        EXPECT_EQ(rows("EMPRSPROCS", k, "NUNIDD = ? AND NPROCSIDENT = ?", {c.unit, c.step}), 0);
    }
}

TEST_F(StepDeletion, AFailingStatementLeavesEveryRow)
{
    // A SQLite trigger runs once for each row, so it fires only if the step has an AR row. Step 2
    // of unit 1 has one, which is why row 2 is chosen below.
    db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE DELETE ON AR BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    const auto before = counts();
    openOn(k, 1);
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrProcs"), 2);
    store.dialogs
        .expect("Foram detectados dados associados para esta etapa de processo. Confirma a Exclusão?", Answer::Yes)
        .expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    // Rows deleted before the failing statement must be back, so all counts equal those taken at
    // the start.
    EXPECT_EQ(counts(), before);
    // The list still shows the header and the three steps.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->Rows(), 4);
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

TEST_F(StepDeletion, ARefusedConfirmationDeletesNothing)
{
    const auto before = counts();
    openOn(k, 1);
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrProcs"), 1);
    // Only the question is queued: after No there is no message of success.
    store.dialogs.expect("Foram detectados dados associados para esta etapa de processo. Confirma a Exclusão?",
                         Answer::No);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(counts(), before);
}

// After a deletion the focus is on the list while it has rows, else on
// "&Incluir": the next Enter never presses "&Voltar".
TEST_F(StepDeletion, TheFocusStaysOnTheListAfterADeletion)
{
    // Unit 1 still has steps 1 and 2 after this, so the grid has rows to hold the focus.
    deleteStep(1, 3, false);
    auto* list = qobject_cast<steps::frmProcsConsl*>(host.currentScreen());
    ASSERT_TRUE(list);
    ASSERT_GT(control<platform::Grid>(list, "fgrProcs")->Rows(), 1);
    EXPECT_EQ(testing_support::focused(), control<platform::Grid>(list, "fgrProcs"));

    // This was the unit's only step. The grid is left with its header alone, and the focus has to
    // go to cmdIncluir.
    deleteStep(2, 1, true);
    list = qobject_cast<steps::frmProcsConsl*>(host.currentScreen());
    ASSERT_TRUE(list);
    ASSERT_EQ(control<platform::Grid>(list, "fgrProcs")->Rows(), 1);
    EXPECT_EQ(testing_support::focused(), control<QPushButton>(list, "cmdIncluir"));
}

TEST_F(StepDeletion, DeletingTheLastStepLeavesOnlyIncluirAndVoltar)
{
    openOn(k, 2);
    // No row is clicked here: the list opens with a current row, so cmdExcluir can act on the
    // single step at once.
    auto* list = openList();
    store.dialogs.expect("Foram detectados dados associados para esta etapa de processo. Confirma a Exclusão?",
                         Answer::Yes)
        .expect("Excluído com Sucesso");
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcs")->Rows(), 1);
    // These three need a step to work on, so they go off with the last one.
    for (QPushButton* b : {control<QPushButton>(list, "cmdAlterar"), control<QPushButton>(list, "cmdExcluir"),
                           control<QPushButton>(list, "cmdContinuar")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdVoltar")->isEnabled());

    // Back with no step left: the sanitary effluent and its point go to step 1.
    for (const char* t : {"AGUA", "AGUATRATM"})
        db().execute(QStringLiteral("UPDATE %1 SET NPROCSIDENT = 4 WHERE NPROCS = 999901 AND NSEQNC = ?").arg(t),
                     {k.code.nseqnc});
    // The rows already stood on step 1, so they are first moved to number 4, which the unit does
    // not have. Without this the checks below would pass even if cmdVoltar moved nothing. The
    // monitoring tables hold the step number in NMONTRIDENT, where AGUA and AGUATRATM use
    // NPROCSIDENT.
    for (const char* t : {"EMPRSMONTR", "EMPRSMONTRPOLNT"})
        db().execute(QStringLiteral("UPDATE %1 SET NMONTRIDENT = 4 WHERE NMONTR = 999901 AND NSEQNC = ?").arg(t),
                     {k.code.nseqnc});
    testing_support::click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmMateriaPrimaConsl");
    EXPECT_EQ(rows("AGUA", k, "NPROCS = 999901 AND NUNIDD = 2 AND NPROCSIDENT = 1"), 1);
    EXPECT_EQ(rows("AGUATRATM", k, "NPROCS = 999901 AND NPROCSIDENT = 1"), 1);
    EXPECT_EQ(rows("EMPRSMONTR", k, "NMONTR = 999901 AND NUNIDD = 2 AND NMONTRIDENT = 1"), 1);
    EXPECT_EQ(rows("EMPRSMONTRPOLNT", k, "NMONTR = 999901 AND NUNIDD = 2 AND NMONTRIDENT = 1"), 1);
}

}  // namespace
