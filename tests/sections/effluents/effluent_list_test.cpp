/*
 * Tests the list of a unit's liquid effluents: four linked grids of steps, effluents, pollutants
 * and treatments, and the commands that act on them. The fixture fills a declaration, opens the
 * real list on it and drives it with clicks and keys; what comes back is read from the grids, the
 * tables, the queued dialogs and a fake edit screen. Choosing a step fills the effluents, and
 * choosing an effluent fills the pollutants and treatments, so a test selects from the top down.
 * Expected dialogs are queued before the action that raises them. The chosen rows live in the
 * context and outlast a list, so one list opens where the last one stood. A last group checks the
 * calculation rules without a window.
 */
#include "core/context.h"
#include "core/grid_keys.h"
#include "platform/grid.h"
#include "sections/effluents/edit_task.h"
#include "sections/effluents/frminvntaguar.h"
#include "sections/effluents/list_rules.h"
#include "sections/effluents/screens.h"
#include "support/section_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using effluents::EffluentTask;
using effluents::frminvntaguar;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::control;

namespace {

// Stands in for the three edit screens: keeps what it is handed and the
// form it was handed to, and answers as told.
class FakeEdit : public effluents::EffluentEditScreen {
    Q_OBJECT
public:
    // The answer of prepare() is settled when the screen is registered, not when it is asked, so a
    // test that wants the other answer registers the forms again.
    FakeEdit(core::Context& ctx, const QString& form, bool found) : EffluentEditScreen(ctx, form), found_(found) {}
    bool prepare(const EffluentTask& task) override
    {
        // The task is kept even when the answer is false, so a refused hand-over can be read as
        // well.
        handed = task;
        handedTo = formName();
        return found_;
    }
    // Static because the list makes the screen through the navigator and a test holds no pointer
    // to it. The values outlast the screen and the test, so a test that checks for absent fields
    // must clear them first.
    static inline EffluentTask handed;
    static inline QString handedTo;

private:
    bool found_;
};

// counts() walks the tables in this order and Deletion::left is written in it; adding or moving a
// table changes each expected list.
const char* const kTables[] = {"AGUA", "AGUAPOLNT", "AGUATRATM", "EMPRSMONTR", "EMPRSMONTRPOLNT"};

// Unit 1 of a full declaration. Step 1 has the cooling effluent 100202
// (final disposal 831, pollutants 106 and 107 both monitored, treatments 20
// and 28) and the sanitary effluent 999901 (disposal 81, pollutant 106
// monitored). Step 2 has an own effluent 999001 and a row without final
// disposal, which the grid leaves out. Unit 2 has the same effluent with its
// monitoring, which nothing here may touch.
class EffluentListTest : public testing_support::SectionTest {
protected:
    // Runs anew for each test, as googletest builds a fixture per test. The order inside matters:
    // the key must be set before the first insert, because insert() puts it in front of each row.
    EffluentListTest()
    {
        // The two places the list leaves for: "cmdContn" goes to the first and "cmdVoltr" to the
        // second.
        for (const char* form : {"frmResduConsl", "frmFontesPolucArConsl"})
            host.standIn(form);
        effluents::registerScreens(store.navigator);
        registerEdits(true);
        // Supplies the cooling effluent with its pollutant 106, its treatments and its monitoring
        // point; the lines below add only what these tests need on top.
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("LINHA DE EXTRUSÃO");
        // Moves the sanitary effluent into step 1 of unit 1, beside the cooling one, so that
        // deleting that step meets an effluent that has to stay.
        store.db().execute("UPDATE AGUA SET NUNIDD = 1, NPROCSIDENT = 1 WHERE NPROCS = 999901");
        // Only the raw load is given, which leaves the concentrations and the final load null and
        // lets the grid test see empty cells.
        pollutant(1, 100202, 1, 107, 600.0, "+", 0);
        monitor(1, 100202, 1, 107);
        pollutant(1, 999901, 1, 106, 300.0, "+", 0);
        point(1, 999901, 1);
        monitor(1, 999901, 1, 106);
        // The three flows are chosen so that the discontinuous one, which is not stored, can be
        // told apart from them: 15 - 10 + 2 = 7.
        insert("AGUA", {{"NUNIDD", 1}, {"NPROCSIDENT", 2}, {"NPROCS", 999001}, {"DDESPJ", "Lavagem de peças"},
                        {"QVAZAO", 10.0}, {"QVAZAORECRC", 2.0}, {"QVAZAOLANCM", 15.0}, {"NDISPSFINAL", 832}});
        // Same code as the cooling effluent but under step 2: an effluent is known by code and
        // step together. With no NDISPSFINAL it is counted by count() but does not appear in the
        // grid.
        insert("AGUA", {{"NUNIDD", 1}, {"NPROCSIDENT", 2}, {"NPROCS", 100202}, {"QVAZAO", 1.0}});
        // Repeats the code and step of unit 1's cooling effluent, so a deletion that forgot the
        // unit in its condition would change counts(2).
        insert("AGUA", {{"NUNIDD", 2}, {"NPROCSIDENT", 1}, {"NPROCS", 100202}, {"QVAZAO", 1.0},
                        {"NDISPSFINAL", 831}});
        pollutant(2, 100202, 1, 106, 1.0, "+", 0);
        point(2, 100202, 1);
        monitor(2, 100202, 1, 106);
    }

    // Calling this again replaces the earlier registration of the same forms, which is how a test
    // switches to screens that find nothing.
    void registerEdits(bool found)
    {
        // The factory runs long after the loop has ended, so it captures the form by value; the
        // pointer stays good because it points to a string literal.
        for (const char* form : {"frminvntagua", "frminvaguap", "frminvttrat"})
            store.navigator.registerScreen(form, [form, found](core::Context& c) {
                return new FakeEdit(c, QString::fromLatin1(form), found);
            });
    }

    using Values = QList<std::pair<const char*, QVariant>>;
    // Adds one row under the test's declaration. The three key columns come first and must stand
    // in the order in which id(key) lists their values.
    void insert(const char* table, const Values& values)
    {
        QStringList columns = {"NMUNCP", "NSEQNC", "AINFRM"};
        QVariantList params = id(key);
        for (const auto& [c, v] : values) {
            columns << c;
            params << v;
        }
        // One mark per column, the key included: the four values given by point() make seven
        // marks. Table and column names go into the text itself because SQL parameters can stand
        // only for values.
        QStringList marks(columns.size(), QStringLiteral("?"));
        store.db().execute(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")),
                           params);
    }
    // The raw load is split as the table keeps it: a number, a sign and an exponent without sign.
    void pollutant(int unit, int effluent, int step, int code, double rawLoad, const char* sign, int exponent)
    {
        insert("AGUAPOLNT", {{"NUNIDD", unit}, {"NPROCS", effluent}, {"NPROCSIDENT", step}, {"NPOLNT", code},
                             {"QCARGABRUTA", rawLoad}, {"ISINALCARGABRUTA", sign}, {"QEXPNTCARGABRUTA", exponent}});
    }
    // A monitoring point names its effluent through general columns: NMONTR holds the effluent's
    // code and NMONTRIDENT its step, under the kind "AG".
    void point(int unit, int effluent, int step)
    {
        insert("EMPRSMONTR", {{"NUNIDD", unit}, {"IMONTR", "AG"}, {"NMONTR", effluent}, {"NMONTRIDENT", step}});
    }
    // Marks one pollutant of a point as monitored. NPERDC 5 is what the pollutant grid shows as
    // "Mensal". The point itself is a separate row, added by point() or already in the
    // declaration.
    void monitor(int unit, int effluent, int step, int code)
    {
        insert("EMPRSMONTRPOLNT", {{"NUNIDD", unit}, {"IMONTR", "AG"}, {"NMONTR", effluent}, {"NMONTRIDENT", step},
                                   {"NPOLNT", code}, {"NPERDC", 5}});
    }

    // Counts all the unit's rows, whatever their step and whether or not the list shows them: unit
    // 1 starts with four in AGUA, though the grids list three.
    int count(const char* table, int unit)
    {
        return store.db()
            .scalar(QString("SELECT count(*) FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?")
                        .arg(table),
                    id(key) + QVariantList{unit})
            .toInt();
    }
    // One number per table, so a single comparison shows both what went and what had to stay.
    QList<int> counts(int unit)
    {
        QList<int> out;
        for (const char* t : kTables)
            out << count(t, unit);
        return out;
    }

    frminvntaguar* openList() { return open<frminvntaguar>("frminvntaguar"); }

    // Reads the cells from the grid's text rather than from the screen, so columns of width 0 are
    // included in the comparison. Row 0 is the heading.
    static QStringList row(platform::Grid* grid, int r)
    {
        QStringList out;
        for (int c = 0; c < grid->Cols(); ++c)
            out << grid->TextMatrix(r, c);
        return out;
    }

    // Grid row r is model row r - 1, since the heading counts as row 0 in the grid but is not in
    // the model. Pass 0 only for a grid without rows, as the fixed point would otherwise fall on a
    // listed row.
    static void doubleClickRow(platform::Grid* grid, int r)
    {
        // Row 0 of an empty grid: its blank area.
        const QPoint at = r > 0 ? grid->visualRect(grid->model()->index(r - 1, 1)).center() : QPoint(20, 20);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // Identifies the declaration in insert(), in the counts and in the summary query.
    testing_support::DeclarationKey key;
};

// --- What the grids show -------------------------------------------------------

TEST_F(EffluentListTest, TheGridsShowTheStepsEffluentsPollutantsAndTreatments)
{
    auto* list = openList();
    EXPECT_EQ(list->windowTitle(), "Fontes de Poluição da Água  -  Efluentes Líquidos ");
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrProces"), 0), (QStringList{"Nº", "Nome do Processo", ""}));
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrProces"), 1), (QStringList{"1", "Extrusão", "1050"}));
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrProces"), 2), (QStringList{"2", "Pintura", "1034"}));
    // The third cell of each step is there to be read by code but hidden from the user.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->columnWidth(2), 0);

    EXPECT_EQ(row(control<platform::Grid>(list, "grdDespj"), 0),
              (QStringList{"Código", "Id.", "Descrição", "Contínuo(m³/d)", "Descont.(m³/d)", "Lançam.(m³/d)",
                           "Disp.Final", "Descrição"}));
    // Heading plus two effluents; Rows() includes the heading, so an empty grid has 1.
    ASSERT_EQ(control<platform::Grid>(list, "grdDespj")->Rows(), 3);
    EXPECT_EQ(row(control<platform::Grid>(list, "grdDespj"), 1),
              (QStringList{"100202", "1", "Água de resfriamento sem contato", "12,5", "0,4", "12,5", "831",
                           "Rio, ribeirão ou córrego"}));
    EXPECT_EQ(control<platform::Grid>(list, "grdDespj")->TextMatrix(2, 0), "999901");
    EXPECT_EQ(control<platform::Grid>(list, "grdDespj")->TextMatrix(2, 2), "Esgoto Sanitário");

    EXPECT_EQ(row(control<platform::Grid>(list, "grdPolnt"), 0),
              (QStringList{"Código", "Descrição", "Obtenção", "Conc.Bruta", "Exp.", "Unid.", "Carga Bruta", "Exp.",
                           "Conc.Final", "Unid.", "Exp.", "Carga Final", "Exp.", "Efic.(%)", "Mon?",
                           "Periodicidade"}));
    ASSERT_EQ(control<platform::Grid>(list, "grdPolnt")->Rows(), 3);
    // Numbers are compared as shown, with a decimal comma. The concentration falls from 350 to 40,
    // and (350 - 40) / 350 gives the efficiency of 88,57.
    EXPECT_EQ(row(control<platform::Grid>(list, "grdPolnt"), 1),
              (QStringList{"106", "DBO 5,20", "Amostragem Composta", "350", "+0", "mg/L", "4,375", "+0", "40", "mg/L",
                           "+0", "0,5", "+0", "88,57", "Sim", "Mensal"}));
    // A row with only its raw load: empty cells, the code of no unit.
    EXPECT_EQ(row(control<platform::Grid>(list, "grdPolnt"), 2),
              (QStringList{"107", "DQO", "Amostragem Composta", "", "", "", "600", "+0", "", "", "", "", "", "", "Sim",
                           "Mensal"}));
    // These are four of the "Exp." columns: filled, as the rows above show, but hidden.
    for (int c : {4, 7, 10, 12})
        EXPECT_EQ(control<platform::Grid>(list, "grdPolnt")->columnWidth(c), 0) << c;

    EXPECT_EQ(row(control<platform::Grid>(list, "grdTratm"), 0),
              (QStringList{"Código", "Seqüência", "Repetição", "Descrição"}));
    EXPECT_EQ(row(control<platform::Grid>(list, "grdTratm"), 1), (QStringList{"20", "1", "", "Lodos ativados"}));
    EXPECT_EQ(row(control<platform::Grid>(list, "grdTratm"), 2),
              (QStringList{"28", "2", "R", "Decantação secundária"}));

    // It opens on the steps.
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 3)->isChecked());
    // The options are numbered 0 for effluents, 1 for pollutants, 2 for treatments and 3 for
    // steps; actingOn() has to agree with the one that is checked.
    EXPECT_EQ(list->actingOn(), effluents::list_rules::Processos);
    EXPECT_EQ(list->helpTopic(), "21_fontes_de_poluição_da_água_efluentes_processo.htm");
    EXPECT_TRUE(control<QPushButton>(list, "cmdInclr")->isEnabled());
    // A step can be included and deleted but not altered, so this command is off even with a step
    // selected.
    EXPECT_FALSE(control<QPushButton>(list, "cmdAltrr")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdExclr")->isEnabled());

    // Step 2: the own effluent by its own name; the row without final
    // disposal is not listed, and its step has no pollutants to show.
    clickRow(control<platform::Grid>(list, "fgrProces"), 2);
    ASSERT_EQ(control<platform::Grid>(list, "grdDespj")->Rows(), 2);
    // The fourth to sixth cells are the flows 10, 7 and 15. The 7 is derived from the stored
    // values, 15 - 10 + 2, and the recirculated 2 has no column of its own.
    EXPECT_EQ(row(control<platform::Grid>(list, "grdDespj"), 1),
              (QStringList{"999001", "2", "Lavagem de peças", "10", "7", "15", "832", "Lago ou lagoa"}));
    EXPECT_EQ(control<platform::Grid>(list, "grdPolnt")->Rows(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "grdTratm")->Rows(), 1);
    // With no pollutants there is no ratio to show, and the field must not keep the one of the
    // effluent shown before.
    EXPECT_TRUE(control<QLineEdit>(list, "txtqdbodqobruto")->text().isEmpty());
}

// Not every column has a tip. The cases with an empty one come after a column that has one, so a
// tip left over from the previous column would be caught.
TEST_F(EffluentListTest, TheGridsTipsFollowTheColumnUnderThePointer)
{
    auto* list = openList();
    const struct {
        platform::Grid* grid;
        int col;
        const char* tip;
    } cases[] = {
        {control<platform::Grid>(list, "grdDespj"), 1, "Identificador"},
        {control<platform::Grid>(list, "grdDespj"), 6, "Disposição Final"},
        {control<platform::Grid>(list, "grdDespj"), 2, ""},
        {control<platform::Grid>(list, "grdPolnt"), 3, "Concentração Bruta"},
        {control<platform::Grid>(list, "grdPolnt"), 9, "Unidade de Medida de Concentração Final"},
        {control<platform::Grid>(list, "grdPolnt"), 13, "Eficiência"},
        {control<platform::Grid>(list, "grdPolnt"), 14, ""},
        {control<platform::Grid>(list, "grdTratm"), 2, "Repetição do Sistema de Tratamento"},
        {control<platform::Grid>(list, "grdTratm"), 3, ""},
    };
    for (const auto& c : cases) {
        QWidget* cells = c.grid->viewport();
        // Brings the column into view first: the pollutant grid has sixteen, and the pointer
        // position is worked out from the visible rectangle.
        c.grid->scrollTo(c.grid->model()->index(0, c.col));
        const QPointF at = c.grid->visualRect(c.grid->model()->index(0, c.col)).center();
        // A move without a pressed button. Qt drops such an event for a widget without mouse
        // tracking, so the viewport must have it on for the tip to change.
        QMouseEvent move(QEvent::MouseMove, at, cells->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cells, &move);
        EXPECT_EQ(c.grid->toolTip(), c.tip) << c.grid->objectName().toStdString() << " " << c.col;
    }
}

TEST_F(EffluentListTest, AUnitWithoutEffluentsShowsOnlyHeadingsAndOffersTheInclude)
{
    // The unit is changed before the list is opened. Unit 3 has no effluents, which leaves each
    // grid with its heading alone, hence the row counts of 1.
    store.ctx.gNUnidd = 3;
    auto* list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Rows(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "grdDespj")->Rows(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "grdPolnt")->Rows(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "grdTratm")->Rows(), 1);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 3)->isChecked());
    EXPECT_TRUE(control<QPushButton>(list, "cmdInclr")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdAltrr")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExclr")->isEnabled());

    // Pollutants and treatments need an effluent.
    tick(control<QRadioButton>(list, "optOperacao", 1));
    // The refusal comes from the list itself, before a hand-over is tried, and the same text is
    // expected from the button and from a double click on the empty grid.
    store.dialogs.expect("Cadastrar Despejo para Parâmetro", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(list, "cmdInclr"));
    tick(control<QRadioButton>(list, "optOperacao", 2));
    store.dialogs.expect("Cadastrar Despejo para Tratamento", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(list, "cmdInclr"));
    store.dialogs.expect("Cadastrar Despejo para Parâmetro", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    doubleClickRow(control<platform::Grid>(list, "grdPolnt"), 0);
    EXPECT_EQ(host.currentScreen(), list);
    store.dialogs.verifyDone();

    // A double click on the empty effluents includes one, nothing chosen.
    FakeEdit::handed = EffluentTask();
    QTest::mouseDClick(control<platform::Grid>(list, "grdDespj")->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(FakeEdit::handedTo, "frminvntagua");
    // "ID" includes an effluent. With a step listed its number goes along in the task; here there
    // is none to send, so both optionals stay empty.
    EXPECT_EQ(FakeEdit::handed.operation, "ID");
    EXPECT_FALSE(FakeEdit::handed.step);
    EXPECT_FALSE(FakeEdit::handed.effluent);
}

// Differs from a unit without effluents in that the step is still listed and can be selected,
// while its only effluent row is kept out of the grid.
TEST_F(EffluentListTest, AStepWhoseEffluentsAreNotListedOffersNoAlterationOrDeletion)
{
    // Only the row without final disposal is left on step 2.
    store.db().execute("DELETE FROM AGUA WHERE NPROCS = 999001");
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrProces"), 2);
    ASSERT_EQ(control<platform::Grid>(list, "grdDespj")->Rows(), 1);
    tick(control<QRadioButton>(list, "optOperacao", 0));
    EXPECT_FALSE(control<QPushButton>(list, "cmdAltrr")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExclr")->isEnabled());
    // The double click neither alters nor includes; Delete asks nothing.
    QTest::mouseDClick(control<platform::Grid>(list, "grdDespj")->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // No question is queued for this key. On a listed effluent Delete does ask, even when the
    // button is off.
    QTest::keyClick(control<platform::Grid>(list, "grdDespj"), Qt::Key_Delete);
    EXPECT_EQ(host.currentScreen(), list);
    tick(control<QRadioButton>(list, "optOperacao", 1));
    // The hidden row does not count as an effluent here either: a pollutant cannot be included
    // under it.
    store.dialogs.expect("Cadastrar Despejo para Parâmetro", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(list, "cmdInclr"));
    store.dialogs.verifyDone();
}

TEST_F(EffluentListTest, TheCommandsFollowTheOptionAndTheSanitaryEffluentsDisposal)
{
    // Only the sanitary effluent, row 2, depends on its disposal: of the three values tried, 831
    // alone turns its commands on. Row 1 is the cooling effluent, which keeps them while the other
    // has 81.
    const struct {
        int disposal;  // the sanitary effluent's
        int row;       // clicked in the effluent grid
        bool enabled;
    } cases[] = {{81, 1, true}, {81, 2, false}, {832, 2, false}, {831, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.disposal << " row " << c.row);
        store.db().execute("UPDATE AGUA SET NDISPSFINAL = ? WHERE NPROCS = 999901", {c.disposal});
        // A new list for each case, opened after the update so that it loads the changed disposal.
        auto* list = openList();
        clickRow(control<platform::Grid>(list, "grdDespj"), c.row);
        EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 0)->isChecked());
        EXPECT_EQ(list->actingOn(), effluents::list_rules::Despejos);
        EXPECT_EQ(list->helpTopic(), "22_fontes_de_poluição_da_água_efluentes_despejo.htm");
        EXPECT_EQ(control<QPushButton>(list, "cmdAltrr")->isEnabled(), c.enabled);
        EXPECT_EQ(control<QPushButton>(list, "cmdExclr")->isEnabled(), c.enabled);
        EXPECT_TRUE(control<QPushButton>(list, "cmdInclr")->isEnabled());
        list->close();
        testing_support::settle();
    }

    // Back on the cooling effluent, remembered from the loop.
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeDespj] = 1;
    // The loop ended on row 2. Without the reset the list would open on the sanitary effluent,
    // which has no treatment for the clicks below.
    auto* list = openList();
    // An option gives its grid the focus, and the grid its commands.
    tick(control<QRadioButton>(list, "optOperacao", 1));
    EXPECT_EQ(testing_support::focused(), control<platform::Grid>(list, "grdPolnt"));
    EXPECT_EQ(list->actingOn(), effluents::list_rules::Parametros);
    EXPECT_TRUE(control<QPushButton>(list, "cmdAltrr")->isEnabled());
    clickRow(control<platform::Grid>(list, "grdTratm"), 1);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 2)->isChecked());
    EXPECT_EQ(list->actingOn(), effluents::list_rules::Tratamentos);
    EXPECT_TRUE(control<QPushButton>(list, "cmdExclr")->isEnabled());
    // The steps: include and delete only.
    clickRow(control<platform::Grid>(list, "fgrProces"), 2);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 3)->isChecked());
    EXPECT_FALSE(control<QPushButton>(list, "cmdAltrr")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdExclr")->isEnabled());
    // Step 2's effluent has no pollutants.
    tick(control<QRadioButton>(list, "optOperacao", 1));
    EXPECT_FALSE(control<QPushButton>(list, "cmdAltrr")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExclr")->isEnabled());
}

// A mouse click on a grid selects its option, and so must arriving by Tab; otherwise the commands
// would act on a grid other than the one with the focus.
TEST_F(EffluentListTest, TheFocusEnteringAGridByTheKeyboardChoosesItsOption)
{
    using testing_support::focused;
    auto* list = openList();
    ASSERT_TRUE(list);
    // Starts away from the steps, so that the option seen after the Tab must have changed.
    tick(control<QRadioButton>(list, "optOperacao", 2));
    ASSERT_EQ(focused(), control<platform::Grid>(list, "grdTratm"));
    // Tab from the last command goes round to the steps, which it chooses.
    control<QPushButton>(list, "cmdContn")->setFocus();
    QTest::keyClick(control<QPushButton>(list, "cmdContn"), Qt::Key_Tab);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrProces"));
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 3)->isChecked());
    EXPECT_EQ(list->actingOn(), effluents::list_rules::Processos);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAltrr")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdExclr")->isEnabled());
    // So "&Excluir" acts on the step.
    store.dialogs.expect("Confirma a exclusão do Processo selecionado,\rjuntamente com os dados de Despejos ?",
                         Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    // Had the option stayed on the treatments, the question would name the treatment instead. The
    // answer is No, so the data stay as they are for the keys that follow.
    click(control<QPushButton>(list, "cmdExclr"));
    store.dialogs.verifyDone();

    control<platform::Grid>(list, "fgrProces")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "grdDespj"));
    EXPECT_EQ(list->actingOn(), effluents::list_rules::Despejos);
    // Going backwards has to choose the option as well, not only the forward direction.
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrProces"));
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 3)->isChecked());
    EXPECT_EQ(list->actingOn(), effluents::list_rules::Processos);
}

// --- Hand-over to the edit screens ---------------------------------------------

TEST_F(EffluentListTest, EveryCommandHandsItsTaskByTheKeysOfTheListedRows)
{
    using Action = std::function<void(frminvntaguar*)>;
    // The helpers return actions instead of acting, because the list they work on is opened later,
    // once per case. They keep pointers to string literals, which stay valid.
    const auto command = [](const char* b) {
        return [b](frminvntaguar* l) { click(control<QPushButton>(l, b)); };
    };
    // Runs the first action before the second: the row has to be selected before the command is
    // clicked.
    const auto then = [](Action a, Action b) {
        return [a, b](frminvntaguar* l) {
            a(l);
            b(l);
        };
    };
    const auto rowOf = [](const char* g, int r) {
        return [g, r](frminvntaguar* l) { clickRow(control<platform::Grid>(l, g), r); };
    };
    const auto dbl = [](const char* g, int r) {
        return [g, r](frminvntaguar* l) { doubleClickRow(control<platform::Grid>(l, g), r); };
    };
    using L = frminvntaguar;
    const auto none = std::optional<effluents::EffluentKey>();
    // An effluent's key is its code and its step. The treatment keys below pair a code with its
    // sequence, the first two cells of the treatment grid.
    const effluents::EffluentKey cooling{100202, 1}, own{999001, 2};
    const struct {
        const char* what;
        Action action;
        const char* form;
        const char* operation;
        std::optional<qint32> step;
        std::optional<effluents::EffluentKey> effluent;
        qint32 pollutant;
        std::optional<effluents::TreatmentKey> treatment;
    } cases[] = {
        {"include a step", command("cmdInclr"), "frminvntagua", "IC", {}, none, 0, {}},
        {"include an effluent", then(rowOf("grdDespj", 1), command("cmdInclr")), "frminvntagua", "ID", 1, none,
         0, {}},
        {"alter an effluent", then(rowOf("grdDespj", 1), command("cmdAltrr")), "frminvntagua", "AD", 1, cooling,
         0, {}},
        {"double click an effluent", dbl("grdDespj", 1), "frminvntagua", "AD", 1, cooling, 0, {}},
        {"Enter on an effluent",
         then(rowOf("grdDespj", 1),
              [](L* l) { QTest::keyClick(control<platform::Grid>(l, "grdDespj"), Qt::Key_Return); }),
         "frminvntagua", "AD", 1, cooling, 0, {}},
        {"include a pollutant", then(rowOf("grdPolnt", 1), command("cmdInclr")), "frminvaguap", "IP", {}, cooling,
         0, {}},
        {"alter a pollutant", then(rowOf("grdPolnt", 2), command("cmdAltrr")), "frminvaguap", "AP", {}, cooling,
         107, {}},
        {"double click a pollutant", dbl("grdPolnt", 1), "frminvaguap", "AP", {}, cooling, 106, {}},
        {"include a treatment", then(rowOf("grdTratm", 1), command("cmdInclr")), "frminvttrat", "IT", {}, cooling,
         0, {}},
        {"alter a treatment", then(rowOf("grdTratm", 2), command("cmdAltrr")), "frminvttrat", "AT", {}, cooling,
         0, effluents::TreatmentKey{28, 2}},
        {"double click a treatment", dbl("grdTratm", 1), "frminvttrat", "AT", {}, cooling, 0,
         effluents::TreatmentKey{20, 1}},
        {"double click no pollutant", then(rowOf("fgrProces", 2), dbl("grdPolnt", 0)), "frminvaguap", "IP", {},
         own, 0, {}},
        {"double click no treatment", then(rowOf("fgrProces", 2), dbl("grdTratm", 0)), "frminvttrat", "IT", {},
         own, 0, {}},
    };
    // Rows chosen in one case are remembered for the next list. The two cases that move to step 2
    // therefore stand last: cases such as the double click on a pollutant rely on the cooling
    // effluent still being selected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or a command that handed over nothing could pass on the task of
        // the case before.
        FakeEdit::handed = EffluentTask();
        FakeEdit::handedTo.clear();
        auto* list = openList();
        c.action(list);
        EXPECT_EQ(host.shown.last(), c.form);
        EXPECT_EQ(FakeEdit::handedTo, c.form);
        const EffluentTask& t = FakeEdit::handed;
        EXPECT_EQ(t.operation, c.operation);
        EXPECT_EQ(t.step, c.step);
        // Asserted, not just expected: the values are read through the optional below, which is
        // not allowed when it is empty.
        ASSERT_EQ(t.effluent.has_value(), c.effluent.has_value());
        if (c.effluent) {
            EXPECT_EQ(t.effluent->nprocs, c.effluent->nprocs);
            EXPECT_EQ(t.effluent->nprocsident, c.effluent->nprocsident);
        }
        EXPECT_EQ(t.pollutant, c.pollutant);
        ASSERT_EQ(t.treatment.has_value(), c.treatment.has_value());
        if (c.treatment) {
            EXPECT_EQ(t.treatment->ntratm, c.treatment->ntratm);
            EXPECT_EQ(t.treatment->nseqnctratm, c.treatment->nseqnctratm);
        }
    }
    store.dialogs.verifyDone();
}

// Two ways of staying on the list: an effluent that may not be altered is never handed over, and a
// hand-over whose prepare() answers false ends in a message.
TEST_F(EffluentListTest, TheSanitaryEffluentOutsideARiverIsNotOpenedNorAHandOverThatFindsNothing)
{
    auto* list = openList();
    doubleClickRow(control<platform::Grid>(list, "grdDespj"), 2);
    QTest::keyClick(control<platform::Grid>(list, "grdDespj"), Qt::Key_Return);
    EXPECT_EQ(host.currentScreen(), list);
    // Enter does nothing on the pollutants.
    clickRow(control<platform::Grid>(list, "grdPolnt"), 1);
    QTest::keyClick(control<platform::Grid>(list, "grdPolnt"), Qt::Key_Return);
    EXPECT_EQ(host.currentScreen(), list);

    // From here on the fakes answer that they found nothing. The list is already open, so it has
    // to ask the navigator again at each command for this to take effect.
    registerEdits(false);
    store.dialogs.expect("Registro não encontrado.", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(list, "cmdAltrr"));
    EXPECT_EQ(host.currentScreen(), list);
    // The failed hand-over leaves the command usable for another attempt.
    EXPECT_TRUE(control<QPushButton>(list, "cmdAltrr")->isEnabled());
    store.dialogs.verifyDone();
}

// --- Deletions --------------------------------------------------------------------

struct Deletion {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // The row clicked first in the effluent grid, to fill the pollutants and treatments. With 0
    // that click is left out; the case that deletes an effluent also has 0, as its own click
    // already lands there.
    int effluentRow;  // 0: the step is deleted
    const char* grid;  // the grid clicked last: fgrProces, grdDespj, grdPolnt, grdTratm
    // Row in the grid above, counted from 1 since 0 is the heading.
    int row;
    const char* question;
    QList<int> left;  // unit 1's rows of AGUA, AGUAPOLNT, AGUATRATM, EMPRSMONTR, EMPRSMONTRPOLNT
    // The table on which a trigger refuses the deletion in the second round, so it must be one the
    // case really deletes from.
    const char* failing;
    // Includes the heading, so two steps left make 3.
    int steps;  // process grid rows after
};

// Found by googletest through the type's namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const Deletion& d, std::ostream* os)
{
    *os << d.name;
}

// Adds a Deletion to the fixture's data, so each case starts from the same full set of rows.
class EffluentDeletion : public EffluentListTest, public ::testing::WithParamInterface<Deletion> {};

// Goes through the same deletion three times: refused by the user, broken off by the database, and
// carried out. The first two must leave the counts as they were, so the third still starts from
// all the rows.
TEST_P(EffluentDeletion, RemovesItsRowsAndTheirMonitoringInOneTransaction)
{
    const Deletion& d = GetParam();
    // Unit 1 starts with 4, 3, 2, 2 and 3 rows, in the order of the tables.
    const QList<int> before = counts(1);
    const QList<int> otherUnit = counts(2);
    auto* list = openList();
    // Used before the first round and again before the last. The effluent is clicked first because
    // the lower grids show only the rows of the selected one.
    const auto select = [&] {
        if (d.effluentRow)
            clickRow(control<platform::Grid>(list, "grdDespj"), d.effluentRow);
        clickRow(list->findChild<platform::Grid*>(d.grid), d.row);
        // A failed assertion here leaves only the lambda; the test itself goes on.
        ASSERT_TRUE(control<QPushButton>(list, "cmdExclr")->isEnabled());
    };
    select();
    store.dialogs.expect(QString::fromUtf8(d.question), Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    click(control<QPushButton>(list, "cmdExclr"));
    // No is the default, so Enter pressed by reflex deletes nothing.
    EXPECT_EQ(store.dialogs.shown().last().defaultButton, Answer::No);
    EXPECT_EQ(counts(1), before);

    // A refused statement takes back every one before it.
    store.db().executeScript(
        QString("CREATE TRIGGER refused BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END;").arg(d.failing));
    store.dialogs.expect(QString::fromUtf8(d.question), Answer::Yes);
    // 1811 is SQLite's extended code for a constraint raised by a trigger: 19 + 7 * 256.
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:refused", Answer::Ok);
    click(control<QPushButton>(list, "cmdExclr"));
    // ABORT undoes only the statement that failed. Rows already deleted from other tables come
    // back only if the list rolls back the whole transaction.
    EXPECT_EQ(counts(1), before);
    // Dropped before the last round, which would be refused as well.
    store.db().executeScript("DROP TRIGGER refused;");

    select();
    store.dialogs.expect(QString::fromUtf8(d.question), Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(list, "cmdExclr"));
    EXPECT_EQ(counts(1), d.left);
    // Unit 2 has an effluent with the same code and step, so this shows that the deletion was
    // limited to the unit.
    EXPECT_EQ(counts(2), otherUnit);
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Rows(), d.steps);
    // The grid is filled again after a deletion and must keep its headings.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->TextMatrix(0, 1), "Nome do Processo");
    store.dialogs.verifyDone();
}

const char kStepQuestion[] = "Confirma a exclusão do Processo selecionado,\rjuntamente com os dados de Despejos ?";
const char kEffluentQuestion[] =
    "Confirma a exclusão do Despejo selecionado,\rjuntamente com todos os seus Parâmetros e Tratamentos ?";

// All cases start from {4, 3, 2, 2, 3}. Deleting step 1 takes the cooling effluent with 2
// pollutants, 2 treatments, 1 point and 2 monitored parameters, which leaves {3, 1, 0, 1, 1};
// deleting that effluent directly gives the same. The step is listed afterwards because the
// sanitary effluent holds it. The two step cases differ only in the table that refuses.
INSTANTIATE_TEST_SUITE_P(
    Choices, EffluentDeletion,
    ::testing::Values(
        // The sanitary effluent stays with its step, its pollutant and its monitoring.
        Deletion{"Step", 0, "fgrProces", 1, kStepQuestion, {3, 1, 0, 1, 1}, "AGUATRATM", 3},
        Deletion{"StepsMonitoring", 0, "fgrProces", 1, kStepQuestion, {3, 1, 0, 1, 1}, "EMPRSMONTRPOLNT", 3},
        Deletion{"Effluent", 0, "grdDespj", 1, kEffluentQuestion, {3, 1, 0, 1, 1}, "EMPRSMONTR", 3},
        // One of two monitored parameters: the point stays.
        Deletion{"Pollutant", 1, "grdPolnt", 1, "Confirma a exclusão do Parâmetro selecionado ?", {4, 2, 2, 2, 2},
                 "AGUAPOLNT", 3},
        // The sanitary effluent's only monitored parameter: its point goes.
        Deletion{"SanitaryPollutant", 2, "grdPolnt", 1, "Confirma a exclusão do Parâmetro selecionado ?",
                 {4, 2, 2, 1, 2}, "EMPRSMONTR", 3},
        Deletion{"Treatment", 1, "grdTratm", 2, "Confirma a exclusão do Tratamento selecionado ?", {4, 3, 1, 2, 3},
                 "AGUATRATM", 3}),
    [](const ::testing::TestParamInfo<Deletion>& info) { return std::string(info.param.name); });

// As long as the grid has rows the focus goes back to it; once the last one is gone, Include is
// the only command left that makes sense there.
TEST_F(EffluentListTest, AfterADeletionTheFocusGoesToTheGridOrToInclude)
{
    using testing_support::focused;
    auto* list = openList();
    ASSERT_TRUE(list);
    const auto remove = [&](platform::Grid* grid, int row) {
        clickRow(grid, row);
        store.dialogs.expect("Confirma a exclusão do Tratamento selecionado ?", Answer::Yes);
        store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
        click(control<QPushButton>(list, "cmdExclr"));
        store.dialogs.verifyDone();
    };
    clickRow(control<platform::Grid>(list, "grdDespj"), 1);
    // The second row goes first, so the remaining treatment is still row 1 for the next call.
    remove(control<platform::Grid>(list, "grdTratm"), 2);
    EXPECT_EQ(focused(), control<platform::Grid>(list, "grdTratm"));
    remove(control<platform::Grid>(list, "grdTratm"), 1);
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdInclr"));
    // The option stays on the treatments although the grid is empty, so Include would add a
    // treatment.
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 2)->isChecked());
}

// The counterpart of deleting step 1, where the sanitary effluent keeps the step in the list.
TEST_F(EffluentListTest, AStepWithoutTheSanitaryEffluentLeavesTheListWithItsEffluents)
{
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrProces"), 2);
    store.dialogs.expect(kStepQuestion, Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
    click(control<QPushButton>(list, "cmdExclr"));
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Rows(), 2);
    // Both rows of step 2 are gone, the listed 999001 and the one without final disposal: 4 - 2 =
    // 2.
    EXPECT_EQ(count("AGUA", 1), 2);
    store.dialogs.verifyDone();
}

// The refusal depends on the effluent and not on its disposal, so it is tried with 81, where only
// the key reaches it, and with 831, where the button does too.
TEST_F(EffluentListTest, TheSanitaryEffluentIsRefusedAfterTheQuestionByButtonOrDeleteKey)
{
    const QList<int> before = counts(1);
    auto* list = openList();
    // Outside a river its commands are off, but Delete still asks.
    clickRow(control<platform::Grid>(list, "grdDespj"), 2);
    store.dialogs.expect(kEffluentQuestion, Answer::Yes);
    store.dialogs.expect("Esgoto Sanitário não pode ser Excluído", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    QTest::keyClick(control<platform::Grid>(list, "grdDespj"), Qt::Key_Delete);
    EXPECT_EQ(counts(1), before);
    list->close();
    testing_support::settle();

    // 831 turns the button on. The list was closed before, so the new one loads this value.
    store.db().execute("UPDATE AGUA SET NDISPSFINAL = 831 WHERE NPROCS = 999901");
    list = openList();
    clickRow(control<platform::Grid>(list, "grdDespj"), 2);
    store.dialogs.expect(kEffluentQuestion, Answer::Yes);
    store.dialogs.expect("Esgoto Sanitário não pode ser Excluído", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(list, "cmdExclr"));
    EXPECT_EQ(counts(1), before);
    store.dialogs.verifyDone();
}

// --- Rows selected again -----------------------------------------------------------

TEST_F(EffluentListTest, RememberedRowsAreCappedAndRowsJustIncludedAreSelectedByKey)
{
    // Beyond the two effluents of step 1, to see what the list does with a remembered row that no
    // longer exists.
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeDespj] = 5;
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeTratm] = 2;
    auto* list = openList();
    list->selectIncluded({.pollutant = "107"});
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Row(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "grdDespj")->Row(), 2);
    // The capped row is written back, so the context does not keep the 5.
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeDespj], 2);
    // The sanitary effluent's single pollutant: 107 is not there.
    EXPECT_EQ(control<platform::Grid>(list, "grdPolnt")->Row(), 1);
    // A key is used up even when no row has it; otherwise it could select a row in some later
    // refill.
    EXPECT_TRUE(list->included().pollutant.isEmpty());
    list->close();
    testing_support::settle();

    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeDespj] = 1;
    list = openList();
    // On the cooling effluent both keys exist, each in the second row of its grid.
    list->selectIncluded({.pollutant = "107", .treatment = "28"});
    EXPECT_EQ(control<platform::Grid>(list, "grdPolnt")->Row(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "grdTratm")->Row(), 2);
    EXPECT_TRUE(list->included().pollutant.isEmpty());
    EXPECT_TRUE(list->included().treatment.isEmpty());
    // Rows stay remembered when the list goes.
    clickRow(control<platform::Grid>(list, "fgrProces"), 2);
    list->close();
    testing_support::settle();
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeProces], 2);

    // An effluent just included brings back its step and itself.
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeProces] = 1;
    list = openList();
    // The step has to be chosen before the effluent can be found: 999001 is listed under step 2
    // only, and the remembered step is 1.
    list->selectIncluded({.effluent = "999001", .step = "2"});
    EXPECT_EQ(control<platform::Grid>(list, "fgrProces")->Row(), 2);
    EXPECT_EQ(
        control<platform::Grid>(list, "grdDespj")->TextMatrix(control<platform::Grid>(list, "grdDespj")->Row(), 0),
        "999001");
    EXPECT_TRUE(list->included().effluent.isEmpty());
    EXPECT_TRUE(list->included().step.isEmpty());
    // Selecting rows by key leaves the option where the list opened, on the steps.
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 3)->isChecked());
    EXPECT_EQ(list->actingOn(), effluents::list_rules::Processos);
}

// --- Leaving ----------------------------------------------------------------------

TEST_F(EffluentListTest, LeavingEitherWayStoresTheMonitoringSummaryFirst)
{
    // Reads the stored value anew at each call, so it can be compared after each way of leaving.
    const auto summary = [&] {
        return store.db()
            .scalar("SELECT IMONTR FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?", id(key))
            .toString();
    };
    // A value the list would not store itself, so finding "RG" later proves that it was written on
    // leaving.
    store.db().execute("UPDATE EMPRSINVNT SET IMONTR = 'XX'");
    auto* list = openList();
    click(control<QPushButton>(list, "cmdContn"));
    EXPECT_EQ(host.shown.last(), "frmResduConsl");
    EXPECT_EQ(summary(), "RG");

    // Leaves monitored pollutants of the kind "AG" but none of "AR", which changes the expected
    // summary from "RG" to "AG".
    store.db().execute("DELETE FROM EMPRSMONTRPOLNT WHERE IMONTR = 'AR'");
    list = openList();
    click(control<QPushButton>(list, "cmdVoltr"));
    EXPECT_EQ(host.shown.last(), "frmFontesPolucArConsl");
    EXPECT_EQ(summary(), "AG");

    // A summary that cannot be stored keeps the user on the list.
    store.db().executeScript("CREATE TRIGGER refused BEFORE UPDATE ON EMPRSINVNT "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The trigger refuses the update of the summary. As that comes before the change of screen,
    // the user is still on the list after the message.
    list = openList();
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:refused", Answer::Ok);
    click(control<QPushButton>(list, "cmdContn"));
    EXPECT_EQ(host.currentScreen(), list);
    store.dialogs.verifyDone();
}

// --- The rules --------------------------------------------------------------------

TEST(EffluentListRules, TheDerivedCellsAndTheDboDqoRatios)
{
    using effluents::list_rules::discontinuousShown;
    // Released minus continuous plus recirculated: 15 - 10 + 2 = 7.
    EXPECT_EQ(discontinuousShown(15.0, 10.0, 2.0), "7");
    EXPECT_EQ(discontinuousShown(12.5, 12.5, 0.4), "0,4");
    // A missing recirculated flow counts as zero. In binary 0.3 - 0.1 falls just short of 0.2, so
    // the result has to be rounded to be shown as "0,2".
    EXPECT_EQ(discontinuousShown(0.3, 0.1, QVariant()), "0,2");
    // With all three missing the cell is empty, not "0".
    EXPECT_EQ(discontinuousShown(QVariant(), QVariant(), QVariant()), "");
    EXPECT_EQ(effluents::list_rules::exponentShown("-", 2), "-2");
    // Without a stored sign the exponent is shown bare, with no "+".
    EXPECT_EQ(effluents::list_rules::exponentShown(QVariant(), 3), "3");
    EXPECT_EQ(effluents::list_rules::methodShown("S"), "Amostragem Simples");
    // Anything stored as null reads as composite, which is why the pollutant added without a
    // method shows "Amostragem Composta" in the grid.
    EXPECT_EQ(effluents::list_rules::methodShown(QVariant()), "Amostragem Composta");

    using effluents::list_store::Pollutant;
    // Takes the raw exponent as a signed number and splits it as it is stored: -4 becomes "-" and
    // 4. The final load has exponent 0 throughout.
    const auto load = [](qint32 code, QVariant raw, QVariant final, int exponent = 0) {
        Pollutant p;
        p.npolnt = code;
        p.rawLoad = raw;
        p.rawLoadSign = exponent < 0 ? "-" : "+";
        p.rawLoadExponent = qAbs(exponent);
        p.finalLoad = final;
        p.finalLoadSign = "+";
        p.finalLoadExponent = 0;
        return p;
    };
    // Each ratio is load 106 over load 107 with two decimals: 10 / 40 gives "0,25". Exponents
    // count: 4567 with -4 is 0.4567, shown as "0,46". A missing load, a missing row or a divisor
    // of 0 leaves that ratio empty without touching the other. In the last case the second 106
    // replaces the first, so 3 / 1 gives "3,00".
    const struct {
        QList<Pollutant> rows;
        const char* raw;
        const char* final;
    } cases[] = {
        {{load(106, 10.0, QVariant()), load(107, 40.0, QVariant())}, "0,25", ""},
        {{load(106, 10.0, 2.0)}, "", ""},
        {{load(106, 4567.0, 1.0, -4), load(107, 1.0, 4.0)}, "0,46", "0,25"},
        {{load(106, 1.0, 1.0), load(107, 0.0, 2.0)}, "", "0,50"},
        // A later row of the same code replaces the earlier.
        {{load(106, 1.0, 1.0), load(107, 1.0, 1.0), load(106, 3.0, 2.0)}, "3,00", "2,00"},
    };
    for (const auto& c : cases) {
        const auto r = effluents::list_rules::dboDqo(c.rows);
        EXPECT_EQ(r.raw, c.raw);
        EXPECT_EQ(r.final, c.final);
    }
}

}  // namespace

// The four options keep the screen's font, side by side inside their frame.
TEST_F(EffluentListTest, TheOptionsShowWholeInTheScreensFont)
{
    auto* list = openList();
    list->show();
    // The positions are final only once the window is laid out and shown, so they are measured
    // after it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    // In their order from left to right, the steps first; the loop compares each option with the
    // one before it.
    const QList<QRadioButton*> shown = {control<QRadioButton>(list, "optOperacao", effluents::list_rules::Processos),
                                        control<QRadioButton>(list, "optOperacao", 0),
                                        control<QRadioButton>(list, "optOperacao", 1),
                                        control<QRadioButton>(list, "optOperacao", 2)};
    for (int i = 0; i < shown.size(); ++i) {
        QRadioButton* o = shown[i];
        EXPECT_EQ(o->font().pointSizeF(), list->font().pointSizeF()) << o->text().toStdString();
        // Both sides are in the frame's own coordinates. An option that ends beyond the frame's
        // inner edge would be cut off.
        EXPECT_LE(o->geometry().right(), o->parentWidget()->contentsRect().right()) << o->text().toStdString();
        if (i > 0)
            EXPECT_GT(o->x(), shown[i - 1]->geometry().right()) << o->text().toStdString();
    }
    // Positions are relative to the parent, so the comparison holds only while the label and the
    // frame have the same one.
    EXPECT_GT(control<QLabel>(list, "Label2")->x(), control<QGroupBox>(list, "Framemantn")->geometry().right());
}

#include "effluent_list_test.moc"
