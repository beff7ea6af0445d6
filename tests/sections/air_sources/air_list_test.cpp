/*
 * Drives the air sources list screen over a real database and checks what a user sees and what
 * stays in the tables. A shared fixture builds one declaration with two units, and each list test
 * opens the screen on unit 1, clicks grids and buttons, and compares row counts, focus, levels and
 * messages. Expected dialogs are queued before the click that raises them, and verifyDone confirms
 * that they were used up. Commands that lead to the edit screen meet a fake, which records the
 * task it gets. The two naming functions are tested at the end without a database.
 */
#include "core/context.h"
#include "core/grid_keys.h"
#include "platform/grid.h"
#include "sections/air_sources/air_list_rules.h"
#include "sections/air_sources/edit_task.h"
#include "sections/air_sources/frmFontesPolucArConsl.h"
#include "sections/air_sources/screens.h"
#include "support/section_test.h"

#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>
#include <QRadioButton>

using air_sources::EditTask;
using air_sources::frmFontesPolucArConsl;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::control;

namespace {

// Stands in for the edit screen: keeps what it is handed and answers as told.
class FakeEdit : public air_sources::AirEditScreen {
    Q_OBJECT
public:
    // The base class gets the same form name under which registerEdit registers the factory.
    FakeEdit(core::Context& ctx, bool found) : AirEditScreen(ctx, QStringLiteral("frmfontepolucatmsf")), found_(found)
    {
    }
    // The result decides what the list does next: true lets the edit screen come up, false makes
    // the list report "Registro não encontrado." and stay.
    bool prepare(const EditTask& task) override
    {
        // Recorded before the answer is given, so the task can be read whether or not the record
        // counts as found.
        handed = task;
        return found_;
    }
    // Static because the navigator creates the screen through a factory and the tests hold no
    // pointer to it. The value therefore outlives the screen and even the test, so a test that
    // reads it in a loop must reset it first.
    static inline EditTask handed;

private:
    bool found_;
};

// The order is a contract: counts() returns its numbers in this order and Deletion::left is
// written in it, with index 0 for the steps. It also matches the levels 0 to 4 of the list.
const char* const kTables[] = {"AR", "ARFONTE", "ARFONTEMATRIPRIMA", "ARPOLNT", "ARECP"};

// Unit 1 of a full declaration: its paint step (2, process 1034) has the
// paint booth (1030, with a material, a pollutant and an equipment) and an
// own drying oven (999001, "Estufa", with a material only). Unit 2 has the
// same step number with rows below it, which no deletion here may touch.
class AirListTest : public testing_support::SectionTest {
protected:
    AirListTest()
    {
        for (const char* form : {"frminvntaguar", "frmCombustivelConsl"})
            host.standIn(form);
        // The list is opened by name through the navigator, so its registration has to come before
        // any openList().
        air_sources::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        // The list shows the unit held in the context, so this choice makes unit 1 the one under
        // test and unit 2 the bystander.
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("PRODUÇÃO");
        // With the rows the declaration already has, this and the next two lines bring unit 1 to
        // one step, two sources, two materials, two pollutants and one equipment. That is the {1,
        // 2, 2, 2, 1} which later tests compare against.
        addSource(1, 2, 1034, 999001, "Estufa");
        add("ARFONTEMATRIPRIMA", {1, 2, 1034, 999001, 1, 99990001, 3.5, 2101, "MASTERBATCH AZUL"});
        add("ARPOLNT", {1, 2, 1034, 1030, 1, 501, 20.0, 9107, 1, 0.1, 2412, 1});
        // The same step and machine numbers in unit 2.
        add("AR", {2, 2, 1034});
        // One row in each table below the step, so that a delete which forgets the unit in its
        // condition changes at least one number of counts(2).
        add("ARFONTE", {2, 2, 1034, 1030, 1, 8, 200, 999});
        add("ARFONTEMATRIPRIMA", {2, 2, 1034, 1030, 1, 13000001, 1.0, 2101, QVariant()});
        add("ARPOLNT", {2, 2, 1034, 1030, 1, 506, 1.0, 9107, 1, 1.0, 2412, 1});
        add("ARECP", {2, 2, 1034, 1030, 1, 17, 1, 1.0, ""});
    }

    // A row of a table, after the declaration key, in the columns named here.
    void add(const char* table, const QVariantList& values)
    {
        // The number and order of the values passed to add() must match the list given here. The
        // three key columns are left out because the insert puts them in front itself.
        static const QHash<QString, QString> columns = {
            {"AR", "NUNIDD, NPROCSIDENT, NPROCS"},
            {"ARFONTE", "NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, QHORADIA, QDIAANO, NCHAMNIDENT"},
            {"ARFONTEMATRIPRIMA",
             "NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, CMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA, DMATRIPRIMA"},
            {"ARPOLNT", "NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, NPOLNT, QCONCN, CUNIDDMEDDA, IFORMAOBTNC, "
                        "QEMISSPOTNC, CUNIDDMEDDA1, IFORMAOBTNC1"},
            {"ARECP", "NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, NECP, NSEQNCECP, QECP, SREPTCECP"},
        };
        // An unknown table stops only this helper, not its caller: ASSERT returns from the
        // function it stands in. The test is still marked as failed.
        ASSERT_TRUE(columns.contains(table)) << table;
        // Three marks more than values, for the declaration key. A step row {1, 2, 1034} gives six
        // marks: three for the key, three for the row.
        QStringList marks(values.size() + 3, QStringLiteral("?"));
        store.db().execute(QString("INSERT INTO %1 (NMUNCP, NSEQNC, AINFRM, %2) VALUES (%3)")
                               .arg(table, columns.value(table), marks.join(", ")),
                           id(key) + values);
    }

    // An own machine of the step, made a source of it.
    void addSource(int unit, int step, int process, int code, const QString& name)
    {
        // The machine must exist as well as the source row, since its description is the name the
        // list shows. Both rows use identifier 1 and the same code, which ties them together.
        store.db().execute("INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, DFONTE, "
                           "QFONTE, NPROCSIDENT, ISITCA) VALUES (?, ?, ?, ?, ?, 1, ?, 1, ?, '')",
                           id(key) + QVariantList{unit, code, name, step});
        add("ARFONTE", {unit, step, process, code, 1, 8, 200, 999});
    }

    // Counts by declaration and unit but not by step, so rows of another step in the same unit are
    // included.
    int count(const char* table, int unit)
    {
        return store.db()
            .scalar(QString("SELECT count(*) FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?")
                        .arg(table),
                    id(key) + QVariantList{unit})
            .toInt();
    }

    // A snapshot of one unit across the five tables. Comparing two snapshots shows a missing or
    // surplus row in any of them with one check.
    QList<int> counts(int unit)
    {
        QList<int> out;
        for (const char* t : kTables)
            out << count(t, unit);
        return out;
    }

    // Opens a new list each time, which reads the tables as they are at that moment. Rows a test
    // adds beforehand are therefore shown, while later ones need a reload.
    frmFontesPolucArConsl* openList() { return open<frmFontesPolucArConsl>("frmFontesPolucArConsl"); }

    // Maps a level to its grid: 0 steps, 1 sources, 2 materials, 3 pollutants, 4 equipment. The
    // level is not checked, so it must lie between 0 and 4.
    static platform::Grid* gridOf(frmFontesPolucArConsl* l, int level)
    {
        platform::Grid* grids[] = {control<platform::Grid>(l, "fgrProces"), control<platform::Grid>(l, "fgrFonte"),
                                   control<platform::Grid>(l, "fgrMatrl"), control<platform::Grid>(l, "fgrProcesPolnt"),
                                   control<platform::Grid>(l, "fgrProcesECP")};
        return grids[level];
    }

    // Puts the fake behind the form name that the list's commands open. The flag is captured by
    // value, because the factory runs later, when this function has long returned.
    void registerEdit(bool found)
    {
        store.navigator.registerScreen("frmfontepolucatmsf",
                                       [found](core::Context& c) { return new FakeEdit(c, found); });
    }

    // Filled in the constructor before the first add() or addSource(), as both build their rows
    // from it.
    testing_support::DeclarationKey key;
};

// --- The delete cascade, level by level -----------------------------------

struct Deletion {
    // Index for gridOf(), and the value list->level() must have after the click.
    int level;
    int row;  // the row clicked in the level's grid
    const char* question;
    QList<int> left;  // unit 1's rows of AR, ARFONTE, materials, pollutants, equipment
    const char* failing;  // the table whose delete is refused
};

// Found by GoogleTest through the namespace of Deletion, so it must stay beside the struct. It
// makes a failing case print as "level 3" instead of a dump of its bytes.
void PrintTo(const Deletion& d, std::ostream* os)
{
    *os << "level " << d.level;
}

// Takes the database of the list fixture and adds the parameter, so every level starts from the
// same fresh rows.
class AirDeletion : public AirListTest, public ::testing::WithParamInterface<Deletion> {};

// Runs the same deletion three times: answered No, refused by the database, and carried out. The
// first two must leave every count as it was, so the third still finds the full set of rows.
TEST_P(AirDeletion, RemovesExactlyItsRowsInOneTransaction)
{
    const Deletion& d = GetParam();
    const QList<int> before = counts(1);
    const QList<int> otherUnit = counts(2);
    // Deleting a source ends the use of a machine by a step, not the machine. The machine count is
    // taken here to prove that it survives at every level.
    const int machines = rows("MAQNAEQUPM", key);
    auto* list = openList();
    clickRow(gridOf(list, d.level), d.row);
    // The click alone has to choose the level, as the delete command acts on the current one.
    // Stopping here avoids deleting at the wrong level.
    ASSERT_EQ(list->level(), d.level);
    ASSERT_TRUE(control<QPushButton>(list, "cmdExcluir")->isEnabled());

    store.dialogs.expect(QString::fromUtf8(d.question), Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(counts(1), before);

    // A refused statement takes back every one before it.
    store.db().executeScript(QString("CREATE TRIGGER refused BEFORE DELETE ON %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                                 .arg(d.failing));
    // The question still comes first, since the refusal only happens once the deletion has
    // started. The word "refused" in the second message is the text raised by the trigger.
    store.dialogs.expect(QString::fromUtf8(d.question), Answer::Yes);
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:refused", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    // In SQLite, RAISE(ABORT) undoes only the statement it stops and keeps earlier ones of the
    // same transaction. Equal counts therefore need a rollback of the whole transaction whenever
    // other tables were emptied first.
    EXPECT_EQ(counts(1), before);
    store.db().executeScript("DROP TRIGGER refused;");

    // The row is clicked again so that this round does not depend on the selection the failed one
    // left behind.
    clickRow(gridOf(list, d.level), d.row);
    store.dialogs.expect(QString::fromUtf8(d.question), Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(counts(1), d.left);
    // Unit 2 has the same step, process and machine numbers, so a change here means that a delete
    // did not limit itself to the unit.
    EXPECT_EQ(counts(2), otherUnit);
    EXPECT_EQ(rows("MAQNAEQUPM", key), machines);
    // Row 0 holds the headings, hence the 1. Deleting the step leaves 1 + 0 rows; the other levels
    // leave 1 + 1.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Rows(), 1 + d.left[0]);
    store.dialogs.verifyDone();
}

// The numbers left follow from the fixture. Deleting source row 1, the paint booth, takes its
// material, both pollutants and the equipment: {1, 2, 2, 2, 1} becomes {1, 1, 1, 0, 0}, with the
// oven and its material remaining. The refused table also names the case, so it must differ
// between the entries.
INSTANTIATE_TEST_SUITE_P(
    Levels, AirDeletion,
    ::testing::Values(
        Deletion{0, 1, "Existem dados de fontes associados para este processo. Confirma a Exclusão do Processo?",
                 {0, 0, 0, 0, 0}, "AR"},
        Deletion{1, 1, "Existem dados associados para esta fonte. Confirma a Exclusão da Fonte?", {1, 1, 1, 0, 0},
                 "ARFONTE"},
        Deletion{2, 1, "Confirma a Exclusão do Material?", {1, 2, 1, 2, 1}, "ARFONTEMATRIPRIMA"},
        Deletion{3, 2, "Confirma a Exclusão do Poluente do Processo?", {1, 2, 2, 1, 1}, "ARPOLNT"},
        Deletion{4, 1, "Confirma a Exclusão do ECP do Processo?", {1, 2, 2, 2, 0}, "ARECP"}),
    [](const ::testing::TestParamInfo<Deletion>& info) { return std::string(info.param.failing); });

TEST_F(AirListTest, ASourceWithoutRowsBelowIsDeletedWithoutWarning)
{
    // Sources are listed by name, so "Ventilador" comes after "Cabine de pintura" and "Estufa" and
    // lands in row 3.
    addSource(1, 2, 1034, 999002, "Ventilador");
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrFonte"), 3);
    ASSERT_EQ(control<platform::Grid>(list, "fgrFonte")->TextMatrix(3, 1), "Ventilador");
    // The shorter question: the warning about associated data belongs only to a source that has
    // materials, pollutants or equipment.
    store.dialogs.expect("Confirma a Exclusão da Fonte?", Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(counts(1), (QList<int>{1, 2, 2, 2, 1}));
    store.dialogs.verifyDone();
}

// --- The leave check ---------------------------------------------------------

struct Leave {
    const char* first;   // sources of step 1 (process 1050): a name and what it has
    bool firstMaterial, firstPollutant;
    const char* second;  // another source with both, or none
    const char* message;  // empty: the section is left
};

// Step 1 carries the case, while step 2 stays in place throughout. Its first source, the paint
// booth, is complete but its oven has no pollutant, so the two cases that leave the section also
// show that later sources are not examined.
TEST_F(AirListTest, TheLeaveCheckLooksAtTheFirstSourceByPortugueseName)
{
    // By plain character codes "Forno" would come before both "estufa" and "Éter". As "Forno" is
    // complete, no message would then appear, so the fourth and fifth cases fail unless the order
    // is the Portuguese one.
    const Leave cases[] = {
        {nullptr, false, false, nullptr, "Preechimento Obrigatório da Fonte."},
        {"Forno", true, false, nullptr, "Preechimento Obrigatório do Poluente."},
        {"Forno", false, true, nullptr, "Preechimento Obrigatório do Material."},
        // Lower case and accents sort as the letter they carry.
        {"estufa", false, true, "Forno", "Preechimento Obrigatório do Material."},
        {"Éter", true, false, "Forno", "Preechimento Obrigatório do Poluente."},
        {"forno", true, true, "Zinco", ""},
        {"Ábaco", true, true, "zinco", ""},
    };
    // Keeps counting across the cases because the machines are not removed between them. "Forno"
    // appears several times, and each time it needs a code of its own: 999101, 999102 and so on.
    int code = 999100;
    for (const Leave& c : cases) {
        SCOPED_TRACE(c.first ? c.first : "no source");
        // Clears step 1 only. The machines added for earlier cases remain, but without a row in
        // ARFONTE they are no longer sources of the step.
        store.db().execute("DELETE FROM AR WHERE NUNIDD = 1 AND NPROCSIDENT = 1");
        store.db().execute("DELETE FROM ARFONTE WHERE NUNIDD = 1 AND NPROCSIDENT = 1");
        store.db().execute("DELETE FROM ARFONTEMATRIPRIMA WHERE NUNIDD = 1 AND NPROCSIDENT = 1");
        store.db().execute("DELETE FROM ARPOLNT WHERE NUNIDD = 1 AND NPROCSIDENT = 1");
        // Step 1 sorts before step 2, so it becomes row 1 of the grid, the row expected to be
        // selected after a failed check.
        add("AR", {1, 1, 1050});
        auto source = [&](const char* name, bool material, bool pollutant) {
            ++code;
            addSource(1, 1, 1050, code, QString::fromUtf8(name));
            if (material)
                add("ARFONTEMATRIPRIMA", {1, 1, 1050, code, 1, 13000001, 1.0, 2101, QVariant()});
            if (pollutant)
                add("ARPOLNT", {1, 1, 1050, code, 1, 506, 1.0, 9107, 1, 1.0, 2412, 1});
        };
        if (c.first)
            source(c.first, c.firstMaterial, c.firstPollutant);
        // The second source is complete in every case, so a message can only come from the first
        // one.
        if (c.second)
            source(c.second, true, true);
        // Going back is checked just like going on, so both commands must give the same message.
        // Each gets a newly opened list.
        for (const char* command : {"cmdVoltar", "cmdContinuar"}) {
            auto* list = openList();
            const QString message = QString::fromUtf8(c.message);
            if (!message.isEmpty())
                store.dialogs.expect(message, Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
            click(list->findChild<QPushButton*>(command));
            store.dialogs.verifyDone();
            if (message.isEmpty()) {
                EXPECT_EQ(host.shown.last(), QString(command) == "cmdVoltar" ? "frmCombustivelConsl" : "frminvntaguar");
            } else {
                ASSERT_EQ(host.currentScreen(), list);
                EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Row(), 1);  // the failing step stays selected
                list->close();
            }
            testing_support::settle();
        }
    }
}

// Only the step rows are deleted; the unit's sources and the rows below them stay in the tables.
// The list must still show nothing, since it reaches them through a step.
TEST_F(AirListTest, AUnitWithoutAirStepsIsLeftAtOnceAndOffersOnlyItsSteps)
{
    store.db().execute("DELETE FROM AR WHERE NUNIDD = 1");
    auto* list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Rows(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->TextMatrix(0, 1), "Nome do Processo");
    EXPECT_EQ(control<platform::Grid>(list, "fgrFonte")->TextMatrix(0, 1), "");  // emptied grids lose their headings
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    // Each lower level is refused with the same message, and the choice falls back to level 0
    // instead of staying on an empty grid.
    for (int level = 1; level < 5; ++level) {
        store.dialogs.expect("É necessário Cadastrar Processo", Answer::Ok, Buttons::Ok, Icon::None, "QDX");
        tick(control<QRadioButton>(list, "optOperacao", level));
        EXPECT_EQ(list->level(), 0);
    }
    // No message is queued here: without a step there is no source to demand, so the section is
    // left directly.
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frminvntaguar");
    store.dialogs.verifyDone();
}

// --- Levels and commands -----------------------------------------------------

TEST_F(AirListTest, CodeColumnsStayHidden)
{
    auto* list = openList();
    // Clicking the step loads the grids below it, so the widths are checked after a load, which
    // must not bring a hidden column back.
    clickRow(control<platform::Grid>(list, "fgrProces"), 1);
    for (const auto& [grid, cols] : {std::pair{control<platform::Grid>(list, "fgrProces"), QList<int>{2}},
                                     std::pair{control<platform::Grid>(list, "fgrFonte"), QList<int>{0}},
                                     std::pair{control<platform::Grid>(list, "fgrMatrl"), QList<int>{0}},
                                     std::pair{control<platform::Grid>(list, "fgrProcesPolnt"), QList<int>{0, 4, 8, 9}},
                                     std::pair{control<platform::Grid>(list, "fgrProcesECP"), QList<int>{0}}})
        for (int c : cols)
            EXPECT_EQ(grid->columnWidth(c), 0) << grid->objectName().toStdString() << " column " << c;
}

// Walks one list through an empty step and a full one, in that order. Many checks depend on the
// row and level left by the lines before them, so moving a block changes what it tests.
TEST_F(AirListTest, LevelsFollowTheGridsAndTheirRows)
{
    add("AR", {1, 1, 1050});  // a step without sources, listed first
    auto* list = openList();
    // On opening, the topic is that of the whole section. Once a level has been chosen, level 0
    // has a topic of its own, as checked further down.
    EXPECT_EQ(list->helpTopic(), "14_fontes_de_poluição_do_ar.htm");
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Row(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrFonte")->Rows(), 1);
    // The source grid was loaded and found empty, so it keeps its headings. The material grid has
    // no source to load from and is cleared entirely.
    EXPECT_EQ(control<platform::Grid>(list, "fgrFonte")->TextMatrix(0, 1), "Descrição");
    EXPECT_EQ(control<platform::Grid>(list, "fgrMatrl")->TextMatrix(0, 1), "");
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdExcluir")->isEnabled());

    // Materials need a source, so asking for level 2 falls back to level 1, the first level where
    // something is missing. There only including is possible.
    store.dialogs.expect("É necessário Cadastrar Fonte", Answer::Ok, Buttons::Ok, Icon::None, "QDX");
    tick(control<QRadioButton>(list, "optOperacao", 2));
    EXPECT_EQ(list->level(), 1);
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());

    // The paint step: a click on a source acts on it, a click on a step never alters.
    clickRow(control<platform::Grid>(list, "fgrProces"), 2);
    ASSERT_EQ(control<platform::Grid>(list, "fgrFonte")->Rows(), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrFonte")->TextMatrix(1, 1), "Cabine de pintura");
    EXPECT_EQ(control<platform::Grid>(list, "fgrFonte")->TextMatrix(1, 5), "999");
    clickRow(control<platform::Grid>(list, "fgrFonte"), 1);
    EXPECT_EQ(list->level(), 1);
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    // The focus goes to the command the user most likely wants next. At level 0 altering is
    // disabled, so a click on a step gives it to "cmdIncluir" instead.
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdAlterar"));
    clickRow(control<platform::Grid>(list, "fgrProces"), 2);
    EXPECT_EQ(list->level(), 0);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdIncluir"));

    // The arrow keys move through the steps, and the sources follow.
    QTest::keyClick(control<platform::Grid>(list, "fgrProces"), Qt::Key_Up);
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Row(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrFonte")->Rows(), 1);
    QTest::keyClick(control<platform::Grid>(list, "fgrProces"), Qt::Key_Down);
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Row(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrFonte")->Rows(), 3);

    // Each level has its help topic.
    EXPECT_EQ(list->helpTopic(), "15_fontes_de_poluicao_do_ar_etapa_processo.htm");
    tick(control<QRadioButton>(list, "optOperacao", 3));
    EXPECT_EQ(list->helpTopic(), "18_fontes_de_poluição_do_ar_poluentes.htm");
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    tick(control<QRadioButton>(list, "optOperacao", 4));
    EXPECT_EQ(list->helpTopic(), "19_fontes_de_poluição_do_ar_equipamentos.htm");

    // The outer frame's tip shows over its bare area, not over its grids.
    auto tipAt = [&](QPoint at) {
        // The event goes straight to the frame, as happens when a child grid does not handle it
        // and it passes to the parent. The frame itself must therefore decide whether the point
        // lies over a grid.
        QHelpEvent help(QEvent::ToolTip, at, control<QGroupBox>(list, "fraECP")->mapToGlobal(at));
        QApplication::sendEvent(control<QGroupBox>(list, "fraECP"), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The case without a tip comes first, because a tip shown earlier could still be visible and
    // be read as the answer. geometry() is relative to the parent, so the point fits only while
    // the grid sits directly in this frame.
    EXPECT_EQ(tipAt(control<platform::Grid>(list, "fgrProces")->geometry().center()), "");
    EXPECT_EQ(tipAt(QPoint(3, control<QGroupBox>(list, "fraECP")->height() - 3)),
              "Equipamento de Controle de Poluição");

    // The pollutants by name, with their methods in words.
    ASSERT_EQ(control<platform::Grid>(list, "fgrProcesPolnt")->Rows(), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcesPolnt")->TextMatrix(1, 1), "Compostos orgânicos voláteis");
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcesPolnt")->TextMatrix(1, 5), "Estim. (AP42)");
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcesPolnt")->TextMatrix(2, 5), "Amostrado");
    // The value is shown with a decimal comma, so the comparison is on text and not on a number.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProcesPolnt")->TextMatrix(1, 2), "85,5");
    store.dialogs.verifyDone();
}

// Entering a grid by Tab or Shift+Tab chooses its level as a click does and
// leaves the focus in it, so that the access keys act on that grid.
TEST_F(AirListTest, EnteringAGridByTheKeysChoosesItsLevel)
{
    auto* list = openList();
    control<platform::Grid>(list, "fgrProces")->setFocus();
    ASSERT_EQ(list->level(), 0);
    // Four steps forward and four back: levels 1, 2, 3, 4, then 3, 2, 1, 0. The focus ends on the
    // step grid, which is where the next block starts.
    const struct {
        Qt::KeyboardModifiers modifiers;
        int level;
    } moves[] = {{Qt::NoModifier, 1},    {Qt::NoModifier, 2},    {Qt::NoModifier, 3},   {Qt::NoModifier, 4},
                 {Qt::ShiftModifier, 3}, {Qt::ShiftModifier, 2}, {Qt::ShiftModifier, 1}, {Qt::ShiftModifier, 0}};
    for (const auto& m : moves) {
        QTest::keyClick(focused(), Qt::Key_Tab, m.modifiers);
        ASSERT_EQ(focused(), gridOf(list, m.level)) << m.level;
        EXPECT_EQ(list->level(), m.level);
        EXPECT_EQ(control<QPushButton>(list, "cmdAlterar")->isEnabled(), m.level > 0) << m.level;
    }

    // Alt+E asks for the material, not the source with all it holds.
    QTest::keyClick(focused(), Qt::Key_Tab);
    // The second Tab moves from the sources to the materials, the level whose question is expected
    // next.
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrMatrl"));
    store.dialogs.expect("Confirma a Exclusão do Material?", Answer::No);
    // Sent to the window so that the key takes the route of a real access key and not that of a
    // key typed in the grid. The question may come a little later, hence the wait.
    QTest::keyClick(list->windowHandle(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.done(); }));
    // The focus is put back first, since the command may have left it elsewhere and the Shift+Tab
    // must start from the materials.
    control<platform::Grid>(list, "fgrMatrl")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrFonte"));
    store.dialogs.expect("Existem dados associados para esta fonte. Confirma a Exclusão da Fonte?", Answer::No);
    QTest::keyClick(list->windowHandle(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.done(); }));
    // Both questions were answered No, so the fixture's rows must be complete.
    EXPECT_EQ(counts(1), (QList<int>{1, 2, 2, 2, 1}));
    store.dialogs.verifyDone();
}

// After a deletion the focus is on the level's grid while it has rows, else
// on "&Incluir": never on "&Voltar", which the next Enter would press.
TEST_F(AirListTest, AfterADeletionTheFocusStaysOnTheLevel)
{
    auto* list = openList();
    // The deletions add up in one list, so their order matters: pollutant row 2 goes while row 1
    // remains, then the booth's only material and only equipment, then the oven in source row 2,
    // and last the step with the booth and its remaining pollutant.
    const struct {
        int level;
        int row;
        const char* question;
        bool rowsLeft;
    } deletions[] = {
        {3, 2, "Confirma a Exclusão do Poluente do Processo?", true},
        {2, 1, "Confirma a Exclusão do Material?", false},
        {4, 1, "Confirma a Exclusão do ECP do Processo?", false},
        {1, 2, "Existem dados associados para esta fonte. Confirma a Exclusão da Fonte?", true},
        {0, 1, "Existem dados de fontes associados para este processo. Confirma a Exclusão do Processo?", false},
    };
    for (const auto& d : deletions) {
        SCOPED_TRACE(d.question);
        clickRow(gridOf(list, d.level), d.row);
        ASSERT_EQ(list->level(), d.level);
        store.dialogs.expect(QString::fromUtf8(d.question), Answer::Yes).expect("Excluído com Sucesso");
        click(control<QPushButton>(list, "cmdExcluir"));
        store.dialogs.verifyDone();
        EXPECT_EQ(gridOf(list, d.level)->Rows() > 1, d.rowsLeft);
        // The cast gives both branches of the conditional a common pointer type; Grid and
        // QPushButton pointers have none by themselves.
        EXPECT_EQ(focused(),
                  d.rowsLeft ? static_cast<QWidget*>(gridOf(list, d.level)) : control<QPushButton>(list, "cmdIncluir"));
    }
    EXPECT_EQ(counts(1), (QList<int>{0, 0, 0, 0, 0}));
}

// A task carries only what its command needs: including a step names nothing, including a source
// names the step, and including below a source names both. Altering a row below a source adds its
// code, and for equipment also its sequence number.
TEST_F(AirListTest, EveryCommandHandsItsTaskToTheEditScreen)
{
    registerEdit(true);
    const struct {
        int level;
        const char* command;
        const char* operation;
        bool step, source;
        qint64 item;
        int sequence;
    } cases[] = {
        {0, "cmdIncluir", "Incluir_Processo", false, false, 0, 0},
        {1, "cmdIncluir", "Incluir_Fonte", true, false, 0, 0},
        {2, "cmdIncluir", "Incluir_Material", true, true, 0, 0},
        {3, "cmdIncluir", "Incluir_Polnt", true, true, 0, 0},
        {4, "cmdIncluir", "Incluir_ECP", true, true, 0, 0},
        {1, "cmdAlterar", "Alterar_Fonte", true, true, 0, 0},
        {2, "cmdAlterar", "Alterar_Material", true, true, 13000001, 0},
        {3, "cmdAlterar", "Alterar_Polnt", true, true, 506, 0},
        {4, "cmdAlterar", "Alterar_ECP", true, true, 17, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Without the reset, a command that hands over nothing could pass on the task of the case
        // before it.
        FakeEdit::handed = EditTask();
        auto* list = openList();
        clickRow(gridOf(list, c.level), 1);
        click(list->findChild<QPushButton*>(c.command));
        EXPECT_EQ(host.shown.last(), "frmfontepolucatmsf");
        const EditTask& t = FakeEdit::handed;
        EXPECT_EQ(t.operation, c.operation);
        // Asserted, not just expected, because the next lines read the optional and need it to
        // hold a value.
        ASSERT_EQ(t.step.has_value(), c.step);
        if (c.step) {
            EXPECT_EQ(t.step->nprocsident, 2);
            EXPECT_EQ(t.step->nprocs, 1034);
        }
        ASSERT_EQ(t.source.has_value(), c.source);
        if (c.source) {
            EXPECT_EQ(t.source->cfonte, 1030);
            EXPECT_EQ(t.source->nfonteident, 1);
        }
        EXPECT_EQ(t.item, c.item);
        EXPECT_EQ(t.itemSequence, c.sequence);
    }
    // A double click on a source alters it.
    auto* list = openList();
    // Model rows start below the headings, so index(1, 1) is grid row 2, the oven. The task left
    // by the loop was for equipment of the booth, so both values checked below must come from the
    // double click.
    QTest::mouseDClick(control<platform::Grid>(list, "fgrFonte")->viewport(), Qt::LeftButton, {},
                       control<platform::Grid>(list, "fgrFonte")
                           ->visualRect(control<platform::Grid>(list, "fgrFonte")->model()->index(1, 1))
                           .center());
    EXPECT_EQ(FakeEdit::handed.operation, "Alterar_Fonte");
    EXPECT_EQ(FakeEdit::handed.source->cfonte, 999001);
}

TEST_F(AirListTest, AHandOverThatFindsNothingLeavesTheListUsable)
{
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrFonte"), 1);
    // Registered after the list is open, which works because the screen is created only when the
    // command asks for it.
    registerEdit(false);
    store.dialogs.expect("Registro não encontrado.", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(list, "cmdAlterar"));
    EXPECT_EQ(host.currentScreen(), list);
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    store.dialogs.verifyDone();
}

// --- Rows selected again -------------------------------------------------------

TEST_F(AirListTest, ARowJustIncludedIsSelectedAgainByItsKey)
{
    // Describes the operation the list returns from. cameBackFrom passes it on with the grid
    // concerned and the key of the row just included.
    const air_sources::Operation includedSource{air_sources::Level::Source, true};
    auto* list = open<frmFontesPolucArConsl>(
        "frmFontesPolucArConsl",
        testing_support::cameBackFrom<frmFontesPolucArConsl>(includedSource, int(frmFontesPolucArConsl::Fontes),
                                                             QStringLiteral("999001")));
    // The oven, 999001, is the second source by name. Once it is found, its key is used up, and
    // the level stays at the steps although a source was selected.
    EXPECT_EQ(control<platform::Grid>(list, "fgrFonte")->Row(), 2);
    EXPECT_TRUE(list->included(frmFontesPolucArConsl::Fontes).isEmpty());
    EXPECT_EQ(list->level(), 0);
    list->close();
    testing_support::settle();

    // Not listed: the first row, and the key waits for a later load.
    list = open<frmFontesPolucArConsl>(
        "frmFontesPolucArConsl",
        testing_support::cameBackFrom<frmFontesPolucArConsl>(includedSource, int(frmFontesPolucArConsl::Fontes),
                                                             QStringLiteral("123")));
    EXPECT_EQ(control<platform::Grid>(list, "fgrFonte")->Row(), 1);
    EXPECT_EQ(list->included(frmFontesPolucArConsl::Fontes), "123");
    list->close();
    testing_support::settle();

    // A remembered row beyond the grid becomes its last.
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeFonte] = 9;
    list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrFonte")->Row(), 2);
}

// --- Source names ----------------------------------------------------------------

TEST(AirListRules, SourceNamesCarryTheIdentifierFromTheSecondOn)
{
    const struct {
        const char* description;
        int ident;
        const char* name;
    } cases[] = {{"Caldeira", 1, "Caldeira"}, {"Caldeira", 0, "Caldeira"}, {"Caldeira", 3, "Caldeira {3}"},
                 {"Forno {A}", 12, "Forno {A} {12}"}};
    for (const auto& c : cases) {
        const QString name = air_sources::list_rules::sourceName(QString::fromUtf8(c.description), c.ident);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(air_sources::list_rules::identOf(name), qMax(c.ident, 1)) << c.name;
    }
    EXPECT_EQ(air_sources::list_rules::identOf("Caldeira"), 1);
}

}  // namespace

#include "air_list_test.moc"
