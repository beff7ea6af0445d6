// The effluent pollutant editor: its checks, the load preview, its saves with
// the monitoring rows they keep, and what the list hands it.
#include "core/context.h"
#include "sections/effluents/frminvaguap.h"
#include "sections/effluents/pollutant_rules.h"
#include "support/heard.h"
#include "support/section_test.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using effluents::EffluentKey;
using effluents::EffluentTask;
using effluents::frminvaguap;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::type;
using testing_support::control;

namespace {

// Asked after an include is saved. Yes clears the editor for the next pollutant and No goes back
// to the list, so a test's scripted answer decides which of the two states it may check
// afterwards.
const QString kMais = QStringLiteral("Incluído com Sucesso. Deseja incluir mais?");
const QString kAlterado = QStringLiteral("Alterado com Sucesso");

// Unit 1 of a full declaration: effluent 100202 of step 1 has pollutant 106
// (DBO, monitored monthly at the effluent's "AG" point); the same effluent on
// step 2 has no pollutant and no point.
class PollutantEditorTest : public testing_support::SectionTest {
protected:
    PollutantEditorTest()
    {
        host.standIn(QStringLiteral("frminvntaguar"));
        store.navigator.registerScreen(QStringLiteral("frminvaguap"),
                                       [](core::Context& ctx) { return new frminvaguap(ctx); });
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("PRODUÇÃO");
        // Step 2 exists as an effluent row with its flows but has neither pollutants nor a
        // monitoring point. Tests use it where a save must create the point, or where the
        // pollutant list has to start empty.
        add("AGUA", {"NUNIDD", "NPROCS", "NPROCSIDENT", "QVAZAO", "QVAZAOLANCM"}, {1, 100202, 2, 3.0, 3.0});
    }

    // Inserts one row under the open declaration. The three key columns are written first and
    // id(key) supplies their values, so callers pass just the remaining columns, with the values
    // in the same order.
    void add(const QString& table, const QStringList& columns, const QVariantList& values)
    {
        // One placeholder for each given column plus three for the declaration key: the five
        // columns of the AGUA row above make eight marks. Table and column names are pasted into
        // the statement, while the values are bound.
        QStringList marks(columns.size() + 3, QStringLiteral("?"));
        store.db().execute(QString("INSERT INTO %1 (NMUNCP, NSEQNC, AINFRM, %2) VALUES (%3)")
                               .arg(table, columns.join(", "), marks.join(", ")),
                           id(key) + values);
    }

    // A pollutant of effluent 100202 on step 1 with a final concentration in mg/L.
    void addPollutant(int npolnt, const QVariant& efficiency, const QVariant& description = {})
    {
        // Leaves out the raw unit, the raw sign and both loads, so those stay at what the table
        // gives an omitted column. A caller that passes no description binds an invalid QVariant,
        // which is stored as null.
        add("AGUAPOLNT",
            {"NUNIDD", "NPROCS", "NPROCSIDENT", "NPOLNT", "DPOLNT", "IFORMAOBTNC", "QCONCNBRUTA", "QCONCNFINAL",
             "ISINALCONCNFINAL", "QEXPNTCONCNFINAL", "CUNIDDMEDDA1", "PEFICNTRATM"},
            {1, 100202, 1, npolnt, description, "S", 0.0, 10.0, "+", 0, 9101, efficiency});
    }

    void addMonitoring(int npolnt, int nperdc)
    {
        // Writes the parameter row alone. It relies on the point that step 1 already has in the
        // fixture; the periodicity is the numeric code, such as 5 for "Mensal".
        add("EMPRSMONTRPOLNT", {"NUNIDD", "IMONTR", "NMONTR", "NMONTRIDENT", "NPOLNT", "NPERDC"},
            {1, "AG", 100202, 1, npolnt, nperdc});
    }

    // Opens the editor the way a caller hands it work: "IP" includes a pollutant in the given
    // step, "AP" alters pollutant npolnt of that step. Rows the editor must see have to be stored
    // before this call. Returns null when the task is refused.
    frminvaguap* open(const QString& operation, int step = 1, int npolnt = 0)
    {
        EffluentTask task;
        task.operation = operation;
        task.effluent = EffluentKey{100202, step};
        task.pollutant = npolnt;
        // The task is handed over inside the callback, before the screen is shown. When prepare()
        // answers false, nothing is shown and the result of open() is null, which the tests for a
        // missing pollutant or step depend on.
        core::Screen* s = store.navigator.showIfPrepared(QStringLiteral("frminvaguap"), [&](core::Screen* screen) {
            auto* e = qobject_cast<effluents::EffluentEditScreen*>(screen);
            return e && e->prepare(task);
        });
        auto* edit = qobject_cast<frminvaguap*>(s);
        // Many tests compare the focused control, so the window has to be the active one before
        // they start typing.
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }

    // A search typed and picked with Enter.
    static void pickPollutant(frminvaguap* edit, const QString& search)
    {
        // The search can be partial and in another case: "dq" finds DQO. Enter takes the entry the
        // search has reached, so a search that fits several entries depends on the order of the
        // list.
        type(control<QLineEdit>(edit, "txtPol"), search);
        QTest::keyClick(control<QLineEdit>(edit, "txtPol"), Qt::Key_Return);
    }
    static void pickUnit(frminvaguap* edit, const QString& search)
    {
        // Works on whichever concentration the unit panel was opened for. Check unitTarget() first
        // where a test depends on the unit going to the raw or to the final one.
        type(control<QLineEdit>(edit, "txtUnid"), search);
        QTest::keyClick(control<QLineEdit>(edit, "txtUnid"), Qt::Key_Return);
    }
    static void chooseObtention(frminvaguap* edit, int index)
    {
        control<QComboBox>(edit, "cboiformaobtnc")->setCurrentIndex(index);
    }
    static void choosePeriodicity(frminvaguap* edit, const QString& name)
    {
        // findText() gives -1 for a name that is not in the list. The assertion stops here, since
        // selecting -1 would quietly clear the choice; it ends this helper, not the test that
        // called it.
        const int i = control<QComboBox>(edit, "cmbPerdc")->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        control<QComboBox>(edit, "cmbPerdc")->setCurrentIndex(i);
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
        // user. It is sent by hand so that the editor reacts as it would to a real pick.
        emit control<QComboBox>(edit, "cmbPerdc")->activated(i);
    }

    // A concentration typed, left with Tab and given its unit in the picker.
    static void concentration(frminvaguap* edit, QLineEdit* box, const QString& value, const QString& unit)
    {
        // The order matters: leaving the box with Tab is what opens the unit search and points it
        // at this concentration. If the value were set without leaving the box, pickUnit() would
        // have no target to fill.
        type(box, value);
        QTest::keyClick(box, Qt::Key_Tab);
        // A refused value keeps the focus in the box, so this stops the helper before a unit is
        // typed in the wrong place. Being a fatal assertion inside a helper, it returns from here
        // while the calling test goes on.
        ASSERT_EQ(focused(), control<QLineEdit>(edit, "txtUnid"));
        pickUnit(edit, unit);
    }

    // The pollutant rows of effluent 100202, as "step/pollutant".
    QStringList pollutantRows()
    {
        // Covers both steps, so a row written to the wrong step shows up as well. The fixture
        // alone gives "1/106", and the ordering by step and pollutant keeps the comparison stable.
        QStringList found;
        for (const platform::Row& r :
             store.db().query("SELECT NPROCSIDENT, NPOLNT FROM AGUAPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND "
                              "AINFRM = ? AND NUNIDD = 1 AND NPROCS = 100202 ORDER BY NPROCSIDENT, NPOLNT",
                              id(key)))
            found << QString("%1/%2").arg(r["NPROCSIDENT"].toInt()).arg(r["NPOLNT"].toInt());
        return found;
    }

    // The "AG" rows: "point <step>" and "<step>/<pollutant> every <periodicity>".
    QStringList monitoring()
    {
        // Points come first and parameters after them, each group in step order. The fixture gives
        // "point 1" and "1/106 every 5". Listing the two tables separately shows a point left
        // without parameters, or a parameter left without its point.
        QStringList found;
        for (const platform::Row& r : store.db().query(
                 "SELECT NMONTRIDENT FROM EMPRSMONTR WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = "
                 "'AG' ORDER BY NMONTRIDENT",
                 id(key)))
            found << QString("point %1").arg(r["NMONTRIDENT"].toInt());
        for (const platform::Row& r : store.db().query(
                 "SELECT NMONTRIDENT, NPOLNT, NPERDC FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND "
                 "AINFRM = ? AND IMONTR = 'AG' ORDER BY NMONTRIDENT, NPOLNT",
                 id(key)))
            found << QString("%1/%2 every %3")
                         .arg(r["NMONTRIDENT"].toInt())
                         .arg(r["NPOLNT"].toInt())
                         .arg(r["NPERDC"].toInt());
        return found;
    }

    platform::Row pollutantRow(int step, int npolnt)
    {
        // The key values fill the first three marks, then step and pollutant the last two, so the
        // order of the joined list must follow the order of the conditions.
        const auto row = store.db().first("SELECT * FROM AGUAPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? "
                                          "AND NUNIDD = 1 AND NPROCS = 100202 AND NPROCSIDENT = ? AND NPOLNT = ?",
                                          id(key) + QVariantList{step, npolnt});
        EXPECT_TRUE(row.has_value());
        return *row;
    }

    testing_support::DeclarationKey key;
};

// ---- The save's checks, in their order ----

struct Check {
    // Becomes part of the test's name through the generator below, so it must be unique in the
    // table and made of letters, digits or underscores.
    const char* name;
    // Chooses between the two rule sets: true runs the include's checks, false the shorter ones of
    // an alteration.
    bool include;
    // Spoils a draft that would otherwise pass. A case should change just what it is about,
    // because the first check that fails decides the message.
    std::function<void(effluents::pollutant_rules::Draft&)> change;
    // What the duplicate lookup answers. It has no effect on an alteration, which is not given the
    // lookup.
    bool recorded;
    // Compared in full, spelling and trailing spaces included. An empty message means that the
    // draft must pass.
    QString message;
    // Object name of the control the refusal points to; both missing units point to the same
    // search box, "txtUnid".
    QString control;
};

// GoogleTest finds this by argument type when it describes a parameter, so it must stay in the
// same namespace as Check. Without it, a failure would print the struct as raw bytes.
void PrintTo(const Check& c, std::ostream* os) { *os << c.name; }

class SaveChecks : public ::testing::TestWithParam<Check> {};

TEST_P(SaveChecks, RefuseInOrder)
{
    namespace rules = effluents::pollutant_rules;
    const Check& c = GetParam();
    // Everything a save needs, for a dictionary pollutant.
    rules::Draft d;
    // A code from the dictionary, so its description is not one the user has to supply. The user
    // pollutant case switches to 905, where a blank description is refused.
    d.txtnPolnt = "107";
    d.txtdpolntresmd = "DQO";
    d.cboiformaobtnc = "C-Amostragem Composta";
    d.txtqconcnbruta = "300";
    d.txtcuniddmedda = "9101";
    d.TXTQCONCNFINAL = "60";
    d.txtcuniddmedda1 = "9101";
    // The answer "monitored" needs a periodicity with it, so both flags are set. The case that
    // refuses a missing periodicity clears just the second one.
    d.sim = true;
    d.periodicidade = true;
    // Applied after every field has been filled, so that the change is the last word on the draft.
    c.change(d);
    const core::CheckResult r =
        c.include ? rules::include(d, [&] { return c.recorded; }) : rules::alter(d);
    // A passing draft gives an empty result. The message streamed after the check is evaluated
    // only when the check fails, and by then the result holds a value, so reading r->message is
    // valid there.
    if (c.message.isEmpty()) {
        EXPECT_FALSE(r) << r->message.toStdString();
        return;
    }
    // Fatal, because the lines after it read through the result.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, c.message);
    EXPECT_EQ(r->control, c.control);
    // The missing description is the one refusal in this table that shows an exclamation; the
    // others are critical.
    EXPECT_EQ(r->icon, c.message.startsWith("Preenchimento obrigatório da descrição") ? Icon::Exclamation
                                                                                     : Icon::Critical);
}

using D = effluents::pollutant_rules::Draft;
// Two cases expect this text: a final unit without its value, and a raw concentration given alone.
// An include therefore needs the final concentration, while the raw one can be left out.
const QString kFinalObrigatoria = QStringLiteral("Preechimento obrigatório da concentração final");

// Each case starts from the full draft of the test body. The save's limit on the raw concentration
// looks at the whole part: "10000,99" has 10000 and passes, "10001" does not. Clearing one value
// but not its unit gives the message for that value, and the other way round. The last cases run
// the alteration, where a missing obtention or a raw value of 10001 goes through.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveChecks,
    ::testing::Values(
        Check{"AllGiven", true, [](D&) {}, false, "", ""},
        Check{"NoPollutant", true, [](D& d) { d.txtnPolnt.clear(); }, false,
              "Preenchimento obrigatório do poluente", "txtPol"},
        Check{"UserPollutantWithBlankDescription", true,
              [](D& d) {
                  d.txtnPolnt = "905";
                  // Two spaces rather than nothing, so the case also shows that blanks do not
                  // count as a description.
                  d.txtdpolntresmd = "  ";
              },
              false, "Preenchimento obrigatório da descrição do poluente", "txtdpolntresmd"},
        Check{"NoObtention", true, [](D& d) { d.cboiformaobtnc.clear(); }, false,
              QStringLiteral("Preenchimento obrigatório da forma de Obtenção\rda concentração do poluente"),
              "cboiformaobtnc"},
        Check{"NoConcentration", true,
              [](D& d) {
                  // Both units are still filled in here, so the expected message also fixes the
                  // order: "neither concentration" comes ahead of "unit without its value".
                  d.txtqconcnbruta.clear();
                  d.TXTQCONCNFINAL.clear();
              },
              false, "Preenchimento obrigatório da concentração bruta ou final", "txtqconcnbruta"},
        Check{"RawWholePart10000Passes", true, [](D& d) { d.txtqconcnbruta = "10000,99"; }, false, "", ""},
        Check{"Raw10001", true, [](D& d) { d.txtqconcnbruta = "10001"; }, false,
              "Preenchimento incorreto da concentração bruta ", "txtqconcnbruta"},
        Check{"RawWithoutUnit", true, [](D& d) { d.txtcuniddmedda.clear(); }, false,
              effluents::pollutant_rules::kUnidadeBruta, "txtUnid"},
        Check{"RawUnitWithoutRaw", true, [](D& d) { d.txtqconcnbruta.clear(); }, false,
              "Preechimento obrigatório da concentração bruta", "txtqconcnbruta"},
        Check{"FinalUnitWithoutFinal", true, [](D& d) { d.TXTQCONCNFINAL.clear(); }, false, kFinalObrigatoria,
              "TXTQCONCNFINAL"},
        Check{"FinalWithoutUnit", true, [](D& d) { d.txtcuniddmedda1.clear(); }, false,
              effluents::pollutant_rules::kUnidadeFinal, "txtUnid"},
        Check{"RawOnly", true,
              [](D& d) {
                  // Value and unit go together, which leaves a consistent raw half and no final
                  // half. That is still refused, unlike the opposite case further down.
                  d.TXTQCONCNFINAL.clear();
                  d.txtcuniddmedda1.clear();
              },
              false, kFinalObrigatoria, "TXTQCONCNFINAL"},
        Check{"FinalOnlyPasses", true,
              [](D& d) {
                  // The mirror of the case above: without the raw value and its unit the draft
                  // passes, so the raw half is optional as long as both parts are absent.
                  d.txtqconcnbruta.clear();
                  d.txtcuniddmedda.clear();
              },
              false, "", ""},
        Check{"AlreadyRecorded", true, [](D&) {}, true, "Poluente já Cadastrado", "txtPol"},
        Check{"NoAnswer", true, [](D& d) { d.sim = false; }, false,
              "Seleção Obrigatória da Condição de Monitoramento do Poluente", "optMontr"},
        Check{"SimWithoutPeriodicity", true, [](D& d) { d.periodicidade = false; }, false,
              "Seleção Obrigatória da Periodicidade de Monitoramento", "cmbPerdc"},
        Check{"NaoPasses", true,
              [](D& d) {
                  // The answer moves from one flag to the other and the periodicity goes with it.
                  // The draft passes because a periodicity is required just for a monitored
                  // pollutant.
                  d.sim = false;
                  d.nao = true;
                  d.periodicidade = false;
              },
              false, "", ""},
        // The alteration checks units and monitoring only.
        Check{"AlterSkipsTheIncludeChecks", false,
              [](D& d) {
                  // Two faults an include would refuse, placed in one draft, must both be ignored
                  // by the alteration.
                  d.cboiformaobtnc.clear();
                  d.txtqconcnbruta = "10001";
              },
              false, "", ""},
        Check{"AlterFinalWithoutUnit", false, [](D& d) { d.txtcuniddmedda1.clear(); }, false,
              effluents::pollutant_rules::kUnidadeFinal, "txtUnid"},
        Check{"AlterNoAnswer", false, [](D& d) { d.sim = false; }, false,
              "Seleção Obrigatória da Condição de Monitoramento do Poluente", "optMontr"}),
    [](const ::testing::TestParamInfo<Check>& p) { return std::string(p.param.name); });

// ---- The monitoring rows after a save ----

enum class Seed { Nothing, Unmonitored202, Monitored202, StrayParameter };

// One save and the monitoring rows expected after it. The seed sets what is stored beforehand, the
// next fields say what the user does, and the last holds the complete result in the form
// monitoring() returns.
struct Monitoring {
    const char* name;
    // Unmonitored202 and Monitored202 both store pollutant 107 on step 1, the second with
    // periodicity 3 as well. StrayParameter stores a parameter of 107 on step 2 with no pollutant
    // row and no point.
    Seed seed;
    bool include;  // of 107 (DQO), else an alteration
    int step;
    // Left at 0 for an include, where the pollutant is picked on the screen.
    int npolnt;  // altered
    bool sim;
    // The name shown in the list, in UTF-8. An empty string means that no periodicity is chosen,
    // which fits the answer "not monitored".
    const char* periodicity;
    // Lists every "AG" row of the declaration, not just those of the saved pollutant, so an
    // unwanted change to a neighbour fails the case too.
    QStringList after;
};

void PrintTo(const Monitoring& c, std::ostream* os) { *os << c.name; }

class MonitoringRows : public PollutantEditorTest, public ::testing::WithParamInterface<Monitoring> {};

TEST_P(MonitoringRows, FollowTheAnswer)
{
    const Monitoring& m = GetParam();
    // Seeding comes before open(), since the editor reads the stored rows while it is being
    // prepared. The stray parameter has periodicity 7, a value no case expects afterwards, so a
    // row that survived the save would stand out.
    if (m.seed == Seed::StrayParameter)
        add("EMPRSMONTRPOLNT", {"NUNIDD", "IMONTR", "NMONTR", "NMONTRIDENT", "NPOLNT", "NPERDC"},
            {1, "AG", 100202, 2, 107, 7});
    else if (m.seed != Seed::Nothing)
        addPollutant(107, 80.0);
    if (m.seed == Seed::Monitored202)
        addMonitoring(107, 3);
    frminvaguap* edit = open(m.include ? "IP" : "AP", m.step, m.npolnt);
    ASSERT_TRUE(edit);
    // An alteration starts with its values already filled in. An include needs a pollutant, an
    // obtention form and a final concentration with its unit before the save's checks let it
    // through.
    if (m.include) {
        pickPollutant(edit, "DQO");
        ASSERT_EQ(control<QLineEdit>(edit, "txtnPolnt")->text(), "107");
        chooseObtention(edit, 2);
        concentration(edit, control<QLineEdit>(edit, "TXTQCONCNFINAL"), "60", "Miligrama por l");
    }
    tick(m.sim ? control<QRadioButton>(edit, "optMontr") : control<QRadioButton>(edit, "optnmontr"));
    // Tests the first character: an empty string has just its terminator, so nothing is picked.
    if (*m.periodicity)
        choosePeriodicity(edit, QString::fromUtf8(m.periodicity));
    // The answer has to be queued before the click, because the message appears while the save is
    // running. No is given after an include so that both kinds of save end by closing the editor.
    store.dialogs.expect(m.include ? kMais : kAlterado, m.include ? Answer::No : Answer::Ok, std::nullopt,
                         Icon::Information, "QDX");
    ASSERT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(monitoring(), m.after);
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    // The stored row and included() are read before settle(), while the editor is still there;
    // settling lets the closed screen go.
    if (m.include) {
        EXPECT_TRUE(pollutantRows().contains(QString("%1/107").arg(m.step)));
        EXPECT_EQ(edit->included().pollutant, "107");
    }
    testing_support::settle();
    EXPECT_EQ(host.shown.last(), "frminvntaguar");
}

// The monitoring rows as the fixture leaves them, with pollutant 106 monitored monthly. Tests
// compare against this where a save must leave monitoring as it was.
const QStringList kFixture = {"point 1", "1/106 every 5"};

// The answer "monitored" adds the step's point when it is missing, reuses it when it is there, and
// writes over a stray parameter: periodicity 7 becomes 2, with no second row. "Not monitored"
// removes the pollutant's parameter, stray or not. The point goes with its last parameter, so
// altering 106 alone leaves no rows, but it stays while 107 still uses it.
INSTANTIATE_TEST_SUITE_P(
    BeforeAndAfter, MonitoringRows,
    ::testing::Values(
        Monitoring{"IncludeNaoWithoutPoint", Seed::Nothing, true, 2, 0, false, "", kFixture},
        Monitoring{"IncludeSimWithoutPoint", Seed::Nothing, true, 2, 0, true, "Diária",
                   {"point 1", "point 2", "1/106 every 5", "2/107 every 2"}},
        // A parameter of step 2 left without its point.
        Monitoring{"IncludeSimOverAStrayParameter", Seed::StrayParameter, true, 2, 0, true, "Diária",
                   {"point 1", "point 2", "1/106 every 5", "2/107 every 2"}},
        Monitoring{"IncludeNaoOverAStrayParameter", Seed::StrayParameter, true, 2, 0, false, "", kFixture},
        Monitoring{"IncludeNaoBesideAPoint", Seed::Nothing, true, 1, 0, false, "", kFixture},
        Monitoring{"IncludeSimBesideAPoint", Seed::Nothing, true, 1, 0, true, "Anual",
                   {"point 1", "1/106 every 5", "1/107 every 10"}},
        Monitoring{"AlterTheOnlyMonitoredToNao", Seed::Nothing, false, 1, 106, false, "", {}},
        Monitoring{"AlterToNaoBesideAnother", Seed::Monitored202, false, 1, 106, false, "",
                   {"point 1", "1/107 every 3"}},
        Monitoring{"AlterOtherPeriodicity", Seed::Nothing, false, 1, 106, true, "Semanal",
                   {"point 1", "1/106 every 3"}},
        Monitoring{"AlterNaoToSim", Seed::Unmonitored202, false, 1, 107, true, "Contínua",
                   {"point 1", "1/106 every 5", "1/107 every 1"}}),
    [](const ::testing::TestParamInfo<Monitoring>& p) { return std::string(p.param.name); });

// Joins two cases the table keeps apart: an alteration, on a step that has no point yet. The save
// must create point 2 before the parameter can belong to it, and must leave the rows of step 1
// alone.
TEST_F(PollutantEditorTest, AlterNaoToSimOnAnEffluentWithoutPointAddsThePoint)
{
    // The row goes in without any monitoring row for 203, so the editor opens on "not monitored"
    // and ticking the other answer is a real change.
    add("AGUAPOLNT", {"NUNIDD", "NPROCS", "NPROCSIDENT", "NPOLNT", "IFORMAOBTNC", "QCONCNFINAL", "CUNIDDMEDDA1"},
        {1, 100202, 2, 203, "T", 5.0, 9101});
    frminvaguap* edit = open("AP", 2, 203);
    ASSERT_TRUE(edit);
    EXPECT_TRUE(control<QRadioButton>(edit, "optnmontr")->isChecked());
    tick(control<QRadioButton>(edit, "optMontr"));
    choosePeriodicity(edit, "Mensal");
    store.dialogs.expect(kAlterado);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(monitoring(), (QStringList{"point 1", "point 2", "1/106 every 5", "2/203 every 5"}));
}

// ---- An include: the preview's loads, the stored row, the next pollutant ----

TEST_F(PollutantEditorTest, AnIncludeStoresTheTypedValuesAndThePreviewLoads)
{
    // Follows one include from the empty screen to the stored row and on to the cleared screen.
    // The steps depend on each other: the pollutant decides whether loads apply, and the loads
    // appear once the final unit is picked.
    frminvaguap* edit = open("IP");
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100202");
    // These figures feed the raw flow: 2 over 30 days spreads the 6 m³ as 6 x 2 / 30 = 0,4 m³ a
    // day on top of 12,5.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnperdclancmdia")->text(), "02/030");
    // Nothing has been changed yet, so there is nothing to save.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdCadastrarParametro")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtPol"));
    pickPollutant(edit, "dq");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdpolntresmd")->text(), "DQO");
    // Registering a new parameter is offered only while no pollutant is chosen; the pick hides the
    // button.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdCadastrarParametro")->isVisible());
    EXPECT_EQ(focused(), control<QComboBox>(edit, "cboiformaobtnc"));
    chooseObtention(edit, 1);
    concentration(edit, control<QLineEdit>(edit, "txtqconcnbruta"), "350", "Miligrama por l");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTSIGLA")->text(), "mg/L");
    // Tab was on its way here when the unit search took the keys. Picking the unit completes the
    // move.
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "TXTQCONCNFINAL"));
    // Raw flow 12,5 + 6 x 2 / 30 = 12,9 m³/d; discharged 12,5 m³/d; mg/L is g/m³.
    concentration(edit, control<QLineEdit>(edit, "TXTQCONCNFINAL"), "40", "Miligrama por l");
    EXPECT_EQ(edit->unitTarget(), "Final");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTSIGLA1")->text(), "mg/L");
    // 350 g/m³ x 12,9 m³ = 4515 g, shown as 4,515 kg a day. The final load uses the other flow: 40
    // x 12,5 = 500 g, or 0,5 kg.
    EXPECT_EQ(control<QLineEdit>(edit, "TXTQCARGABRUTA")->text(), "4,515");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTQCARGAFINAL")->text(), "0,5");
    // Taken from the concentrations: (350 - 40) / 350 = 0,88571. The loads would give (4,515 -
    // 0,5) / 4,515 = 88,926, so this value also shows which pair is used.
    EXPECT_EQ(control<QLineEdit>(edit, "txttotalefici")->text(), "88,571");
    tick(control<QRadioButton>(edit, "optnmontr"));
    // Yes keeps the editor open, which the second half of the test needs.
    store.dialogs.expect(kMais, Answer::Yes, Buttons::YesNo, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();

    const platform::Row r = pollutantRow(1, 107);
    // A dictionary pollutant is stored by its code alone. A user pollutant, as in the tests
    // further down, has its description in this column.
    EXPECT_TRUE(r["DPOLNT"].isNull());
    EXPECT_EQ(r["IFORMAOBTNC"].toString(), "C");
    EXPECT_DOUBLE_EQ(r["QCONCNBRUTA"].toDouble(), 350);
    EXPECT_EQ(r["CUNIDDMEDDA"].toInt(), 9101);
    EXPECT_DOUBLE_EQ(r["QCONCNFINAL"].toDouble(), 40);
    EXPECT_DOUBLE_EQ(r["QCARGABRUTA"].toDouble(), 4.515);
    EXPECT_DOUBLE_EQ(r["QCARGAFINAL"].toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(r["PEFICNTRATM"].toDouble(), 88.571);
    // The signs and powers of ten were not typed. They are stored as "+" and 0, which leaves the
    // value itself unscaled.
    for (const char* sign : {"ISINALCONCNBRUTA", "ISINALCONCNFINAL", "ISINALCARGABRUTA", "ISINALCARGAFINAL"})
        EXPECT_EQ(r[sign].toString(), "+") << sign;
    for (const char* power : {"QEXPNTCONCNBRUTA", "QEXPNTCONCNFINAL", "QEXPNTCARGABRUTA", "QEXPNTCARGAFINAL"})
        EXPECT_EQ(r[power].toInt(), 0) << power;
    // Holds the code of the saved pollutant even though the boxes are being cleared for the next
    // one.
    EXPECT_EQ(edit->included().pollutant, "107");

    // Yes: the screen waits for the effluent's next pollutant.
    EXPECT_EQ(host.currentScreen(), edit);
    // Values, units, symbols and computed results must go together. A raw unit left behind, for
    // example, would make the next save ask for a raw concentration.
    for (QLineEdit* box : {control<QLineEdit>(edit, "txtnPolnt"), control<QLineEdit>(edit, "txtqconcnbruta"),
                           control<QLineEdit>(edit, "TXTQCONCNFINAL"), control<QLineEdit>(edit, "TXTQCARGABRUTA"),
                           control<QLineEdit>(edit, "txttotalefici"), control<QLineEdit>(edit, "TXTSIGLA"),
                           control<QLineEdit>(edit, "txtcuniddmedda1")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // Neither answer is ticked, so the next pollutant has to be answered for itself; the earlier
    // "not monitored" does not carry over.
    EXPECT_FALSE(control<QRadioButton>(edit, "optMontr")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(edit, "optnmontr")->isChecked());
    EXPECT_FALSE(control<QComboBox>(edit, "cmbPerdc")->isVisible());
    EXPECT_TRUE(control<QFrame>(edit, "pnlPol")->isVisible());
    EXPECT_FALSE(control<QFrame>(edit, "pnlUnid")->isVisible());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdCadastrarParametro")->isVisible());
    // With the boxes cleared there is no pending change: saving is off and closing is on, the same
    // as after opening.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtPol"));
}

// An include with no raw half, for a pollutant that has no load. The missing raw value is stored
// as 0, but its unit, both loads and the efficiency are stored as null, so 0 in the concentration
// does not mean that one was measured.
TEST_F(PollutantEditorTest, AFinalConcentrationAloneStoresNoRawUnitAndNullLoads)
{
    frminvaguap* edit = open("IP", 2);
    ASSERT_TRUE(edit);
    pickPollutant(edit, "pH");
    chooseObtention(edit, 0);
    concentration(edit, control<QLineEdit>(edit, "TXTQCONCNFINAL"), "7,5", "Parte");
    // pH carries no load: the preview leaves the boxes alone.
    EXPECT_TRUE(control<QLineEdit>(edit, "TXTQCARGAFINAL")->text().isEmpty());
    tick(control<QRadioButton>(edit, "optnmontr"));
    store.dialogs.expect(kMais, Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    const platform::Row r = pollutantRow(2, 100);
    EXPECT_DOUBLE_EQ(r["QCONCNBRUTA"].toDouble(), 0);
    EXPECT_TRUE(r["CUNIDDMEDDA"].isNull());
    EXPECT_DOUBLE_EQ(r["QCONCNFINAL"].toDouble(), 7.5);
    EXPECT_EQ(r["CUNIDDMEDDA1"].toInt(), 9201);
    EXPECT_TRUE(r["QCARGABRUTA"].isNull());
    EXPECT_TRUE(r["QCARGAFINAL"].isNull());
    EXPECT_TRUE(r["PEFICNTRATM"].isNull());
}

// Shows how a refusal is carried to the screen: the editor opens the unit panel for the
// concentration that lacks its unit and puts the focus in the search, instead of leaving the user
// at the button.
TEST_F(PollutantEditorTest, ARefusedSaveGuidesToTheMissingUnit)
{
    frminvaguap* edit = open("IP");
    ASSERT_TRUE(edit);
    pickPollutant(edit, "DQO");
    chooseObtention(edit, 1);
    // Set from code, without Tab, so the unit panel does not open on the way and the save is the
    // first to notice that the unit is missing.
    control<QLineEdit>(edit, "txtqconcnbruta")->setText("12");
    tick(control<QRadioButton>(edit, "optnmontr"));
    store.dialogs.expect(effluents::pollutant_rules::kUnidadeBruta, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(control<QFrame>(edit, "pnlUnid")->isVisible());
    EXPECT_FALSE(control<QFrame>(edit, "pnlPol")->isVisible());
    EXPECT_EQ(edit->unitTarget(), "Bruta");
    EXPECT_EQ(control<QLabel>(edit, "lblUnid")->text(), QStringLiteral("Unid. Medida Concentração Bruta"));
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtUnid"));
    // The refused pollutant was not written; the fixture's own row is still the only one.
    EXPECT_EQ(pollutantRows(), QStringList{"1/106"});
}

// The picker accepts a pollutant that the step already has; the duplicate is found on saving. The
// other fields are filled in because the duplicate check comes after the checks on the
// concentrations.
TEST_F(PollutantEditorTest, APollutantTheEffluentHasIsRefusedAtTheSave)
{
    frminvaguap* edit = open("IP");
    ASSERT_TRUE(edit);
    pickPollutant(edit, "DBO");
    ASSERT_EQ(control<QLineEdit>(edit, "txtnPolnt")->text(), "106");
    chooseObtention(edit, 1);
    concentration(edit, control<QLineEdit>(edit, "TXTQCONCNFINAL"), "5", "Miligrama por l");
    tick(control<QRadioButton>(edit, "optnmontr"));
    store.dialogs.expect("Poluente já Cadastrado", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // The pollutant panel comes back with the focus in its search, so another one can be picked at
    // once.
    EXPECT_TRUE(control<QFrame>(edit, "pnlPol")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtPol"));
    EXPECT_EQ(monitoring(), kFixture);
}

// ---- A failed save ----

TEST_F(PollutantEditorTest, AFailedSaveWritesNothingAndKeepsTheScreen)
{
    // Makes the database refuse the parameter row. On step 2 a monitored include also writes the
    // pollutant and a new point, so the test shows that those go as well and the save is all or
    // nothing. A temporary trigger belongs to this connection and leaves the schema alone.
    store.db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON EMPRSMONTRPOLNT "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    frminvaguap* edit = open("IP", 2);
    ASSERT_TRUE(edit);
    pickPollutant(edit, "DQO");
    chooseObtention(edit, 1);
    concentration(edit, control<QLineEdit>(edit, "TXTQCONCNFINAL"), "60", "Miligrama por l");
    tick(control<QRadioButton>(edit, "optMontr"));
    choosePeriodicity(edit, "Mensal");
    // The number and text after the blank line are what the database reports for the trigger's
    // abort.
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(pollutantRows(), QStringList{"1/106"});
    EXPECT_EQ(monitoring(), kFixture);
    // The failure must also end the save's transaction state, otherwise the next save would start
    // with one still open.
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    EXPECT_TRUE(edit->included().pollutant.isEmpty());
    EXPECT_EQ(host.currentScreen(), edit);
    // What was typed is still on the screen, so the user can try again without entering it a
    // second time.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnPolnt")->text(), "107");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTQCONCNFINAL")->text(), "60");
    EXPECT_EQ(control<QComboBox>(edit, "cmbPerdc")->currentText(), "Mensal");
}

// ---- A user pollutant ----

TEST_F(PollutantEditorTest, AUserPollutantTakesTheFirstCodeFreeInTheWholeStore)
{
    // 901 is used by another company only; its pollutant is offered too.
    store.db().execute("INSERT INTO AGUAPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NPOLNT, DPOLNT) "
                       "VALUES (100, 1, ?, 1, 100202, 1, 901, 'Boro dissolvido')",
                       {key.ainfrm});
    // Opened on step 2, where no user pollutant exists. The code 901 can therefore be known only
    // from the other declaration's row.
    frminvaguap* edit = open("IP", 2);
    ASSERT_TRUE(edit);
    ASSERT_FALSE(control<QListWidget>(edit, "lstPol")->findItems("Boro dissolvido", Qt::MatchExactly).isEmpty());
    store.dialogs.expect(QStringLiteral("Cadastrar Parâmetro?"), Answer::Yes, Buttons::YesNo, Icon::Question, "QDX");
    click(control<QPushButton>(edit, "cmdCadastrarParametro"));
    store.dialogs.verifyDone();
    // 901 is taken elsewhere in the store, so the first free code is 902, although this
    // declaration has not used either.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnPolnt")->text(), "902");
    // The registration marks the context with -1. The test where no code is left expects 0, the
    // value when nothing was registered.
    EXPECT_EQ(store.ctx.gNovoCodigo, -1);
    // The description box opens for a user pollutant because the text has to come from the user.
    // For a dictionary pollutant it stays locked.
    EXPECT_TRUE(control<QFrame>(edit, "pnldpolnt")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdCadastrarParametro")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdpolntresmd"));
    // The apostrophe is turned into a backquote as it is typed, and the row below is stored with
    // the same character.
    type(control<QLineEdit>(edit, "txtdpolntresmd"), "Corante d'azul");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdpolntresmd")->text(), "Corante d`azul");
    chooseObtention(edit, 0);
    concentration(edit, control<QLineEdit>(edit, "TXTQCONCNFINAL"), "2", "Miligrama por l");
    tick(control<QRadioButton>(edit, "optnmontr"));
    store.dialogs.expect(kMais, Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(pollutantRow(2, 902)["DPOLNT"].toString(), "Corante d`azul");
    EXPECT_EQ(edit->included().pollutant, "902");
}

// User codes run from 901 to 999. With all 99 in use the registration must stop after its message
// and leave the code, the description box and the context as they were.
TEST_F(PollutantEditorTest, WithEveryUserCodeUsedTheRegistrationChangesNothing)
{
    for (int code = 901; code <= 999; ++code)
        store.db().execute("INSERT INTO AGUAPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NPOLNT, "
                           "DPOLNT) VALUES (100, 1, ?, 1, 100202, 1, ?, 'x')",
                           {key.ainfrm, code});
    frminvaguap* edit = open("IP", 2);
    ASSERT_TRUE(edit);
    // Two messages in sequence from one click: the question comes first, and the search for a code
    // starts once it is answered with Yes.
    store.dialogs.expect(QStringLiteral("Cadastrar Parâmetro?"), Answer::Yes)
        .expect(QStringLiteral("Superou o número de Parâmetros disponíveis para cadastro."), Answer::Ok, Buttons::Ok,
                Icon::Critical);
    click(control<QPushButton>(edit, "cmdCadastrarParametro"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(control<QLineEdit>(edit, "txtnPolnt")->text().isEmpty());
    EXPECT_FALSE(control<QFrame>(edit, "pnldpolnt")->isEnabled());
    EXPECT_EQ(store.ctx.gNovoCodigo, 0);
}

// ---- Typing and leaving a concentration ----

TEST_F(PollutantEditorTest, AConcentrationIsAPlainDecimalBelow10000)
{
    // Goes through the two layers that guard a concentration: a filter on the keys while typing,
    // and a check when the box is left.
    frminvaguap* edit = open("IP");
    ASSERT_TRUE(edit);
    // The point counts as the decimal separator and appears as a comma. The comma typed later is
    // dropped because there is one already, so "12.5,3" ends as "12,53".
    type(control<QLineEdit>(edit, "txtqconcnbruta"), "12.5,3");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqconcnbruta")->text(), "12,53");
    store.dialogs.expect("Digitar apenas 3 casas decimais", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // Typing continues after "12,53": the 4 makes the third decimal place and is kept, while the 5
    // would be a fourth and brings the message instead.
    type(control<QLineEdit>(edit, "txtqconcnbruta"), "45");
    testing_support::settle();
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(edit, "txtqconcnbruta")->text(), "12,534");

    // setText() goes round the key filter, so the check on leaving meets values that could not be
    // typed that way.
    control<QLineEdit>(edit, "txtqconcnbruta")->setText("10000,5");
    // Stricter than the save, which lets a whole part of 10000 through: here "10000,5" is already
    // too large. The value is kept for correction, the focus stays and the unit panel does not
    // open.
    store.dialogs.expect("Concentração Bruta Inválida. Valor tem de ser inferior a 10000", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    QTest::keyClick(control<QLineEdit>(edit, "txtqconcnbruta"), Qt::Key_Tab);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqconcnbruta"));
    EXPECT_EQ(control<QLineEdit>(edit, "txtqconcnbruta")->text(), "10000,5");
    EXPECT_FALSE(control<QFrame>(edit, "pnlUnid")->isVisible());

    // Two separators do not make a number, so this gets a message of its own, with no icon.
    control<QLineEdit>(edit, "txtqconcnbruta")->setText("1,2.3");
    store.dialogs.expect("Preenchimento Incorreto", Answer::Ok, Buttons::Ok, Icon::None);
    QTest::keyClick(control<QLineEdit>(edit, "txtqconcnbruta"), Qt::Key_Tab);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqconcnbruta"));

    // The largest value with three decimal places that lies below 10000. It is accepted, and
    // leaving the box opens the unit search for the raw concentration.
    control<QLineEdit>(edit, "txtqconcnbruta")->setText("9999,999");
    QTest::keyClick(control<QLineEdit>(edit, "txtqconcnbruta"), Qt::Key_Tab);
    EXPECT_TRUE(control<QFrame>(edit, "pnlUnid")->isVisible());
    EXPECT_EQ(edit->unitTarget(), "Bruta");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtUnid"));
}

// The raw concentration left with Tab opens the unit search and hands it the
// keys: a reader is told of the search alone, never of the final
// concentration Tab was headed for.
TEST_F(PollutantEditorTest, TheUnitSearchOpenedOnTheWayIsToldAlone)
{
    // Both operations are tried because the panel opens in different states: the include has no
    // unit yet, while the alteration puts the list on the stored one.
    for (const char* operation : {"IP", "AP"}) {
        SCOPED_TRACE(operation);
        const bool include = std::string(operation) == "IP";
        // Step 2 is free for an include of DQO; the alteration needs step 1, where 106 is stored
        // with its raw concentration.
        frminvaguap* edit = include ? open(operation, 2) : open(operation, 1, 106);
        ASSERT_TRUE(edit);
        if (include)
            pickPollutant(edit, "DQO");
        auto* raw = control<QLineEdit>(edit, "txtqconcnbruta");
        raw->setFocus();
        if (include)
            QTest::keyClicks(raw, "350");
        // Starts listening just before Tab, so the focus changes made while filling the box are
        // not counted.
        testing_support::Heard heard;
        QTest::keyClick(raw, Qt::Key_Tab);
        testing_support::settle();
        ASSERT_EQ(focused(), control<QLineEdit>(edit, "txtUnid"));
        // The unit list under it tells its highlighted entry as it is put on
        // the concentration's unit; of the controls, only the search is told.
        QList<testing_support::Heard::Event> told;
        // Skips focus events only when they come from an entry of the unit list. Any other control
        // that announces itself, the final concentration included, stays in the list and fails the
        // count.
        for (const testing_support::Heard::Event& h : heard.of(QAccessible::Focus))
            if (h.object != control<QListWidget>(edit, "lstUnid") || h.role != QAccessible::ListItem)
                told << h;
        ASSERT_EQ(told.size(), 1) << heard.focusNames().join(" | ").toStdString();
        EXPECT_EQ(told[0].object, control<QLineEdit>(edit, "txtUnid"));
        EXPECT_EQ(told[0].name.toStdString(), "Unid. Medida Concentração Bruta");
        // Looks at the unfiltered events: whatever the list announces must come before the search,
        // so that the search is what the reader ends on.
        EXPECT_EQ(heard.focusNames().last().toStdString(), "Unid. Medida Concentração Bruta");
        // With a pending change the editor is left through cmdCancl, without one through cmdfechr,
        // as only one of them may be enabled. Leaving it lets the next pass open a fresh editor.
        click(control<QPushButton>(edit, "cmdCancl")->isEnabled() ? control<QPushButton>(edit, "cmdCancl")
                                                                   : control<QPushButton>(edit, "cmdfechr"));
        testing_support::settle();
    }
}

// The search box is shared by both concentrations. Going from the final box into a search opened
// for the raw one must not switch the target, or the unit picked there would land on the wrong
// concentration.
TEST_F(PollutantEditorTest, LeavingTheFinalConcentrationForTheUnitSearchKeepsTheTarget)
{
    frminvaguap* edit = open("IP");
    ASSERT_TRUE(edit);
    control<QLineEdit>(edit, "txtqconcnbruta")->setFocus();
    QTest::keyClick(control<QLineEdit>(edit, "txtqconcnbruta"), Qt::Key_Tab);  // empty: the panel still opens
    ASSERT_EQ(edit->unitTarget(), "Bruta");
    control<QLineEdit>(edit, "TXTQCONCNFINAL")->setFocus();
    QTest::mouseClick(control<QLineEdit>(edit, "txtUnid"), Qt::LeftButton);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtUnid"));
    EXPECT_EQ(edit->unitTarget(), "Bruta");
}

// Opened again for the final concentration, the unit search holds the raw
// unit's search selected: what the user types is a new search.
TEST_F(PollutantEditorTest, TheUnitSearchStartsAfreshForTheFinalConcentration)
{
    frminvaguap* edit = open("IP");
    ASSERT_TRUE(edit);
    pickPollutant(edit, "DQO");
    // Leaves "Miligrama por l" behind in the search box, which is the text the second opening has
    // to deal with.
    concentration(edit, control<QLineEdit>(edit, "txtqconcnbruta"), "350", "Miligrama por l");
    ASSERT_EQ(focused(), control<QLineEdit>(edit, "TXTQCONCNFINAL"));
    QTest::keyClicks(control<QLineEdit>(edit, "TXTQCONCNFINAL"), "40");
    QTest::keyClick(control<QLineEdit>(edit, "TXTQCONCNFINAL"), Qt::Key_Tab);
    ASSERT_EQ(focused(), control<QLineEdit>(edit, "txtUnid"));
    ASSERT_EQ(edit->unitTarget(), "Final");
    // Keys are sent to the box as it stands. If the old search were not selected, "Micro" would be
    // added to it and the list would find nothing that fits.
    QTest::keyClicks(control<QLineEdit>(edit, "txtUnid"), "Micro");
    EXPECT_EQ(control<QLineEdit>(edit, "txtUnid")->text(), "Micro");
    EXPECT_EQ(control<QListWidget>(edit, "lstUnid")->currentItem()->text(), "Micrograma por litro");
}

// ---- Picking the final unit ----

// The pick that sets the final unit computes the loads once: a message of
// the preview shows once, and the focus ends where the message sends it.
struct FinalPick {
    const char* name;
    const char* raw;  // typed in the raw box
    bool rawUnit;     // the raw unit picked as well
    bool byDoubleClick;
    // Queued once, so a second showing of the same message has no expectation left to meet.
    QString message;
    bool rawPickerAfter;  // the message asks for the raw unit
};

void PrintTo(const FinalPick& c, std::ostream* os) { *os << c.name; }

class FinalUnitPick : public PollutantEditorTest, public ::testing::WithParamInterface<FinalPick> {};

TEST_P(FinalUnitPick, ShowsThePreviewsMessageOnce)
{
    const FinalPick& c = GetParam();
    frminvaguap* edit = open("IP");
    ASSERT_TRUE(edit);
    pickPollutant(edit, "DQO");
    chooseObtention(edit, 1);
    // Without a unit, the raw value is typed and left with Tab, which opens the search; the search
    // is then abandoned by going to the final box. That leaves a raw value whose unit is still
    // missing when the loads are computed.
    if (c.rawUnit) {
        concentration(edit, control<QLineEdit>(edit, "txtqconcnbruta"), c.raw, "Miligrama por l");
    } else {
        type(control<QLineEdit>(edit, "txtqconcnbruta"), c.raw);
        QTest::keyClick(control<QLineEdit>(edit, "txtqconcnbruta"), Qt::Key_Tab);
        ASSERT_EQ(edit->unitTarget(), "Bruta");
    }
    click(control<QLineEdit>(edit, "TXTQCONCNFINAL"));
    QTest::keyClicks(control<QLineEdit>(edit, "TXTQCONCNFINAL"), "40");
    QTest::keyClick(control<QLineEdit>(edit, "TXTQCONCNFINAL"), Qt::Key_Tab);
    ASSERT_EQ(edit->unitTarget(), "Final");
    // Removes the earlier search so that the text typed next stands alone.
    control<QLineEdit>(edit, "txtUnid")->clear();
    store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok);
    if (c.byDoubleClick) {
        type(control<QLineEdit>(edit, "txtUnid"), "Miligrama por l");
        // The item's rectangle is in the coordinates of the viewport, so the mouse events go to
        // the viewport and not to the list itself.
        const QPoint row = control<QListWidget>(edit, "lstUnid")
                               ->visualItemRect(control<QListWidget>(edit, "lstUnid")->currentItem())
                               .center();
        // A real double-click begins with a single click, so both are sent. Together they may pick
        // the unit and compute the loads just once.
        QTest::mouseClick(control<QListWidget>(edit, "lstUnid")->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(control<QListWidget>(edit, "lstUnid")->viewport(), Qt::LeftButton, {}, row);
    } else {
        pickUnit(edit, "Miligrama por l");
    }
    EXPECT_EQ(control<QLineEdit>(edit, "txtcuniddmedda1")->text(), "9101");
    // A click on the raw unit afterwards shows nothing more.
    click(control<QLineEdit>(edit, "TXTSIGLA"));
    store.dialogs.verifyDone();
    EXPECT_EQ(edit->unitTarget(), c.rawPickerAfter ? "Bruta" : "Final");
    // The cast gives the two branches a common type, since pointers to different widget classes do
    // not convert to each other. Without a request for the raw unit the focus goes on to the
    // monitoring question.
    EXPECT_EQ(focused(),
              c.rawPickerAfter ? static_cast<QWidget*>(control<QLineEdit>(edit, "txtUnid"))
                               : control<QRadioButton>(edit, "optMontr"));
    // A missing raw unit stops the calculation before the final load is filled in. A raw value of
    // 0 with its unit does not: the message appears, and 40 g/m³ x 12,5 m³ still gives 0,5.
    EXPECT_EQ(control<QLineEdit>(edit, "TXTQCARGAFINAL")->text(), c.rawPickerAfter ? "" : "0,5");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FinalUnitPick,
    ::testing::Values(
        FinalPick{"RawWithoutUnitByEnter", "350", false, false, "Unidade não Cadastrada", true},
        FinalPick{"RawWithoutUnitByDoubleClick", "350", false, true, "Unidade não Cadastrada", true},
        FinalPick{"RawZero", "0", true, false, "Verifique se as unidades de medida utilizadas estão coerentes",
                  false}),
    [](const ::testing::TestParamInfo<FinalPick>& p) { return std::string(p.param.name); });

// ---- What an alteration is handed ----

TEST_F(PollutantEditorTest, AnAlterationShowsTheStoredPollutant)
{
    // An alteration shows what the row holds, without working it out again, and then tracks
    // whether the screen still matches it.
    frminvaguap* edit = open("AP", 1, 106);
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnPolnt")->text(), "106");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdpolntresmd")->text(), "DBO 5,20");
    // 106 comes from the dictionary, so its description can be read but not changed.
    EXPECT_FALSE(control<QFrame>(edit, "pnldpolnt")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(edit, "txtqconcnbruta")->text(), "350");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTQCONCNFINAL")->text(), "40");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTISINALCONCNBRUTA")->text(), "+");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTQEXPNTCONCNBRUTA")->text(), "");  // a stored 0 shows empty
    EXPECT_EQ(control<QLineEdit>(edit, "txtcuniddmedda")->text(), "9101");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTSIGLA")->text(), "mg/L");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTSIGLA1")->text(), "mg/L");
    // The stored value: 350 g/m³ over 12,5 m³ is 4,375 kg. The preview would give 4,515 from 12,9
    // m³, so this also shows that opening does not recompute the loads.
    EXPECT_EQ(control<QLineEdit>(edit, "TXTQCARGABRUTA")->text(), "4,375");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTQCARGAFINAL")->text(), "0,5");
    EXPECT_EQ(control<QLineEdit>(edit, "txttotalefici")->text(), "88,57");
    EXPECT_EQ(control<QComboBox>(edit, "cboiformaobtnc")->currentText(), "C-Amostragem Composta");
    EXPECT_TRUE(control<QRadioButton>(edit, "optMontr")->isChecked());
    EXPECT_TRUE(control<QComboBox>(edit, "cmbPerdc")->isVisible());
    EXPECT_EQ(control<QComboBox>(edit, "cmbPerdc")->currentText(), "Mensal");
    EXPECT_FALSE(control<QPushButton>(edit, "cmdCadastrarParametro")->isVisible());
    EXPECT_FALSE(control<QFrame>(edit, "pnlPol")->isVisible());
    // The pollutant is fixed in an alteration, so its picker stays closed and its list is not
    // filled.
    EXPECT_EQ(control<QListWidget>(edit, "lstPol")->count(), 0);
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdCancl")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
    choosePeriodicity(edit, "Anual");
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
    // Going back to the stored periodicity turns saving off again. A change is judged by comparing
    // with the stored values, not by remembering that a control was touched.
    choosePeriodicity(edit, "Mensal");
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
}

// Leaving a concentration of a stored pollutant opens the unit list on that
// concentration's unit: Enter keeps the unit, the loads and the efficiency.
TEST_F(PollutantEditorTest, EnterInTheUnitListOpenedOnLeavingKeepsTheStoredUnit)
{
    // Stored as this effluent's flows compute them: 350 and 40 mg/L.
    add("AGUAPOLNT",
        {"NUNIDD", "NPROCS", "NPROCSIDENT", "NPOLNT", "IFORMAOBTNC", "QCONCNBRUTA", "ISINALCONCNBRUTA",
         "QEXPNTCONCNBRUTA", "CUNIDDMEDDA", "QCONCNFINAL", "ISINALCONCNFINAL", "QEXPNTCONCNFINAL", "CUNIDDMEDDA1",
         "PEFICNTRATM", "QCARGABRUTA", "QCARGAFINAL"},
        {1, 100202, 1, 107, "C", 350.0, "+", 0, 9101, 40.0, "+", 0, 9101, 88.571, 4.515, 0.5});
    // Both boxes lead to the same search, and each must open it on its own unit and give that unit
    // back unchanged.
    for (const bool raw : {true, false}) {
        SCOPED_TRACE(raw ? "raw" : "final");
        frminvaguap* edit = open("AP", 1, 107);
        ASSERT_TRUE(edit);
        QLineEdit* box = raw ? control<QLineEdit>(edit, "txtqconcnbruta") : control<QLineEdit>(edit, "TXTQCONCNFINAL");
        click(box);
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_EQ(focused(), control<QLineEdit>(edit, "txtUnid"));
        ASSERT_EQ(edit->unitTarget(), raw ? "Bruta" : "Final");
        EXPECT_EQ(control<QListWidget>(edit, "lstUnid")->currentItem()->text(), "Miligrama por litro");
        // Enter with nothing typed takes the highlighted entry, here the unit already stored. If
        // the list opened on another entry, this key alone would change the unit and the loads.
        QTest::keyClick(control<QLineEdit>(edit, "txtUnid"), Qt::Key_Return);
        for (QLineEdit* unit :
             {control<QLineEdit>(edit, "txtcuniddmedda"), control<QLineEdit>(edit, "txtcuniddmedda1")})
            EXPECT_EQ(unit->text(), "9101");
        for (QLineEdit* symbol : {control<QLineEdit>(edit, "TXTSIGLA"), control<QLineEdit>(edit, "TXTSIGLA1")})
            EXPECT_EQ(symbol->text(), "mg/L");
        EXPECT_EQ(control<QLineEdit>(edit, "TXTQCARGABRUTA")->text(), "4,515");
        EXPECT_EQ(control<QLineEdit>(edit, "TXTQCARGAFINAL")->text(), "0,5");
        EXPECT_EQ(control<QLineEdit>(edit, "txttotalefici")->text(), "88,571");
        // The loads were computed again but came out equal to the stored ones, so there is still
        // nothing to save.
        EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());

        // Saved with another change, the row keeps its units and loads.
        tick(control<QRadioButton>(edit, "optMontr"));
        // A different periodicity on each pass: the first one stores "Mensal", so choosing it
        // again on the second would not count as a change and Ok would stay off.
        choosePeriodicity(edit, raw ? "Mensal" : "Anual");
        store.dialogs.expect(kAlterado);
        click(control<QPushButton>(edit, "cmdOk"));
        store.dialogs.verifyDone();
        const platform::Row r = pollutantRow(1, 107);
        EXPECT_EQ(r["CUNIDDMEDDA"].toInt(), 9101);
        EXPECT_EQ(r["CUNIDDMEDDA1"].toInt(), 9101);
        EXPECT_DOUBLE_EQ(r["QCARGABRUTA"].toDouble(), 4.515);
        EXPECT_DOUBLE_EQ(r["QCARGAFINAL"].toDouble(), 0.5);
        EXPECT_DOUBLE_EQ(r["PEFICNTRATM"].toDouble(), 88.571);
        testing_support::settle();
    }
}

// A stored pollutant whose loads were not worked out by this program (4,375
// where its flows give 4,515): the loads worked out again on leaving a
// concentration are a change, and Ok saves what is shown.
TEST_F(PollutantEditorTest, LoadsWorkedOutAgainUnlikeTheStoredOnesAreAChange)
{
    frminvaguap* edit = open("AP", 1, 106);
    ASSERT_TRUE(edit);
    ASSERT_EQ(control<QLineEdit>(edit, "TXTQCARGABRUTA")->text(), "4,375");
    // The value is left exactly as it was; passing through the box and its unit search is enough
    // to compute the loads again.
    click(control<QLineEdit>(edit, "txtqconcnbruta"));
    QTest::keyClick(control<QLineEdit>(edit, "txtqconcnbruta"), Qt::Key_Tab);
    ASSERT_EQ(focused(), control<QLineEdit>(edit, "txtUnid"));
    QTest::keyClick(control<QLineEdit>(edit, "txtUnid"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(edit, "TXTQCARGABRUTA")->text(), "4,515");
    // The new load differs from the stored 4,375, and that difference alone enables saving
    // although the user typed nothing.
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    store.dialogs.expect(kAlterado);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_DOUBLE_EQ(pollutantRow(1, 106)["QCARGABRUTA"].toDouble(), 4.515);
}

struct Efficiency {
    const char* name;
    int npolnt;
    // An invalid QVariant stores null, which the table keeps apart from a stored 0.
    QVariant stored;
    QString shown;
};

void PrintTo(const Efficiency& c, std::ostream* os) { *os << c.name; }

class EfficiencyShown : public PollutantEditorTest, public ::testing::WithParamInterface<Efficiency> {};

// The efficiency is read from the row, and no monitoring row is added for the pollutant. The
// editor therefore opens on "not monitored", even though the effluent has a point where 106 is
// monitored.
TEST_P(EfficiencyShown, AsTheRowHoldsIt)
{
    const Efficiency& e = GetParam();
    addPollutant(e.npolnt, e.stored);
    frminvaguap* edit = open("AP", 1, e.npolnt);
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txttotalefici")->text(), e.shown);
    EXPECT_TRUE(control<QRadioButton>(edit, "optnmontr")->isChecked());
    EXPECT_FALSE(control<QComboBox>(edit, "cmbPerdc")->isVisible());
}

// A stored 0 is shown as "0" while null leaves the box empty. Pollutants 100 and 103 have no
// efficiency, so the box stays empty even when their row holds 50.
INSTANTIATE_TEST_SUITE_P(Table, EfficiencyShown,
                         ::testing::Values(Efficiency{"StoredZero", 107, 0.0, "0"},
                                           Efficiency{"Null", 203, QVariant(), ""},
                                           Efficiency{"Stored", 204, 62.5, "62,5"},
                                           Efficiency{"PhHasNone", 100, 50.0, ""},
                                           Efficiency{"ColourHasNone", 103, 50.0, ""}),
                         [](const ::testing::TestParamInfo<Efficiency>& p) { return std::string(p.param.name); });

// The code stays the same while its text changes. The untouched obtention form must survive the
// save, and the raw sign that the row lacked is filled in.
TEST_F(PollutantEditorTest, AUserPollutantsDescriptionIsAlteredWithIt)
{
    addPollutant(905, 10.0, "Corante");
    frminvaguap* edit = open("AP", 1, 905);
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtdpolntresmd")->text(), "Corante");
    EXPECT_TRUE(control<QFrame>(edit, "pnldpolnt")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdpolntresmd"));
    // The keys are added after the text already there, so "Corante" becomes "Corante azul".
    type(control<QLineEdit>(edit, "txtdpolntresmd"), " azul");
    QTest::keyClick(control<QLineEdit>(edit, "txtdpolntresmd"), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    store.dialogs.expect(kAlterado);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    const platform::Row r = pollutantRow(1, 905);
    EXPECT_EQ(r["DPOLNT"].toString(), "Corante azul");
    EXPECT_EQ(r["IFORMAOBTNC"].toString(), "S");
    EXPECT_EQ(r["ISINALCONCNBRUTA"].toString(), "+");  // an empty sign is written as "+"
}

// A row brought in with a raw unit the dictionary lacks: the alteration's
// fill computes the loads, which ask for the unit, unless the stored power
// of ten is out of range.
TEST_F(PollutantEditorTest, AStoredRawUnitMissingFromTheDictionaryIsAskedFor)
{
    // Two rows alike except for the power of ten: 2 is within the range and 13 is the first value
    // beyond it. Unit 9999 is not in the dictionary in either of them.
    for (const auto& [npolnt, power] : {std::pair{204, 2}, std::pair{205, 13}}) {
        add("AGUAPOLNT",
            {"NUNIDD", "NPROCS", "NPROCSIDENT", "NPOLNT", "IFORMAOBTNC", "QCONCNBRUTA", "ISINALCONCNBRUTA",
             "QEXPNTCONCNBRUTA", "CUNIDDMEDDA", "QCONCNFINAL", "CUNIDDMEDDA1"},
            {1, 100202, 1, npolnt, "T", 5.0, "+", power, 9999, 1.0, 9101});
    }
    // Queued before open(), because filling the screen computes the loads and the message appears
    // during the opening itself.
    store.dialogs.expect("Unidade não Cadastrada", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    frminvaguap* edit = open("AP", 1, 204);
    store.dialogs.verifyDone();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(control<QFrame>(edit, "pnlUnid")->isVisible());
    EXPECT_EQ(edit->unitTarget(), "Bruta");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTQEXPNTCONCNBRUTA")->text(), "2");
    click(control<QPushButton>(edit, "cmdfechr"));

    // The unit message still comes first, then the one about the power. After the second, the
    // editor clears the power and does not open the unit panel, so unitTarget() stays empty.
    store.dialogs.expect("Unidade não Cadastrada")
        .expect("Preenchimento inválido. O valor tem de ser inferior a 13", Answer::Ok, Buttons::Ok, Icon::Critical,
                "QDX");
    edit = open("AP", 1, 205);
    store.dialogs.verifyDone();
    ASSERT_TRUE(edit);
    EXPECT_FALSE(control<QFrame>(edit, "pnlUnid")->isVisible());
    EXPECT_TRUE(edit->unitTarget().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(edit, "TXTQEXPNTCONCNBRUTA")->text().isEmpty());
}

// Two ways for a task to find nothing: 107 is not stored on step 1, and the effluent has no step
// 3. Both are refused while the editor is prepared, so no screen is shown, not even briefly.
TEST_F(PollutantEditorTest, APollutantThatIsNotThereOpensNothing)
{
    EXPECT_FALSE(open("AP", 1, 107));
    EXPECT_FALSE(open("IP", 3));
    EXPECT_TRUE(host.shown.isEmpty());
}

// Closing without a save hands an empty pollutant code back, so the list can tell this from an
// include.
TEST_F(PollutantEditorTest, FecharReturnsToTheListWithNothingPending)
{
    frminvaguap* edit = open("IP", 2);
    ASSERT_TRUE(edit);
    click(control<QPushButton>(edit, "cmdfechr"));
    const QString handedBack = edit->included().pollutant;  // read before the screen goes
    testing_support::settle();
    EXPECT_EQ(host.shown.last(), "frminvntaguar");
    EXPECT_TRUE(handedBack.isEmpty());
}

}  // namespace

// Tab from the control in focus goes round every control the user can reach,
// the final concentration and the commands among them: the unit search the
// raw concentration opens on its way hands Tab on to where it was going.
TEST_F(PollutantEditorTest, TabReachesEveryEnabledControl)
{
    // The two operations enable different controls, so each has its own round. The include uses
    // step 2 and the alteration the stored pollutant 106 of step 1.
    for (const char* operation : {"IP", "AP"}) {
        SCOPED_TRACE(operation);
        frminvaguap* edit = std::string(operation) == "IP" ? open(operation, 2) : open(operation, 1, 106);
        ASSERT_TRUE(edit);
        const QList<QWidget*> went = testing_support::tabRound();
        // Comparing the missed names with an empty text, instead of a count with zero, makes a
        // failure name the controls that Tab did not reach.
        EXPECT_EQ(testing_support::missedByTab(edit, went).join(' ').toStdString(), "")
            << "Tab went to " << testing_support::names(went).toStdString();
        click(control<QPushButton>(edit, "cmdCancl")->isEnabled() ? control<QPushButton>(edit, "cmdCancl")
                                                                   : control<QPushButton>(edit, "cmdfechr"));
        testing_support::settle();
    }
}
