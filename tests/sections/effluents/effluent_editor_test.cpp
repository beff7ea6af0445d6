// The effluent editor: the step choice, the effluent lists, the field rules,
// the checks before saving, the include and the alteration with its loads,
// the user codes and what the hand-over locks for each kind of effluent.
#include "core/context.h"
#include "core/navigator.h"
#include "sections/effluents/frminvntagua.h"
#include "support/section_test.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using effluents::EffluentEditScreen;
using effluents::EffluentKey;
using effluents::EffluentTask;
using effluents::frminvntagua;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::settle;
using testing_support::type;
using testing_support::control;

namespace {

// Unit 1 of a full declaration: step 1 (process 1050) has the cooling
// effluent 100202, step 2 (1034, suggesting 100410) has none.
class EffluentEditor : public testing_support::SectionTest {
protected:
    EffluentEditor()
    {
        host.standIn("frminvntaguar");
        store.navigator.registerScreen("frminvntagua", [](core::Context& c) { return new frminvntagua(c); });
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("LINHA DE EXTRUSÃO");
    }

    // Shows the editor only if prepare() accepts the task, so a null return also stands for a
    // refused task. One test relies on this to show that an effluent not in the store opens
    // nothing.
    frminvntagua* openEditor(const EffluentTask& task)
    {
        core::Screen* s = store.navigator.showIfPrepared("frminvntagua", [&](core::Screen* screen) {
            auto* e = qobject_cast<EffluentEditScreen*>(screen);
            return e && e->prepare(task);
        });
        auto* edit = qobject_cast<frminvntagua*>(s);
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }
    // "ID" on a step already known: there is no effluent key yet, and the step choice comes up
    // locked.
    frminvntagua* include(int step) { return openEditor({"ID", step, std::nullopt, 0, std::nullopt}); }
    // "AD" on a stored effluent, found by its code and step together, as the same code may be
    // stored on more than one step.
    frminvntagua* alter(qint64 nprocs, int step)
    {
        return openEditor({"AD", step, EffluentKey{nprocs, step}, 0, std::nullopt});
    }

    // Goes to the focused widget, not to a named one, so the test has to put the focus in the box
    // whose leaving check it wants.
    static void tab() { QTest::keyClick(focused(), Qt::Key_Tab); }

    // Adds a step to unit 1 with a name made from its number: step 3 becomes "Etapa 3". The step
    // list shows the number first, which lets a test choose it by typing the digit.
    void addStep(int number, int process)
    {
        store.db().execute("INSERT INTO EMPRSPROCS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DPROCS) "
                           "VALUES (?, ?, ?, 1, ?, ?, ?)",
                           id(key) + QVariantList{number, process, QString("Etapa %1").arg(number)});
    }
    // An effluent row with only its key, name and flows.
    void addEffluent(qint32 nmuncp, int unit, int step, qint64 nprocs, const QString& name, int disposal = 81)
    {
        // The sequence and year come from the open declaration, so rows meant for another company
        // differ from its own by nmuncp. Both the continuous and the discharged flow are 3, with
        // no discontinuous part, which keeps the row consistent for an alteration.
        store.db().execute("INSERT INTO AGUA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DDESPJ, QVAZAO, "
                           "IMETDOVAZAO, NPERDCLANCMDIA, QDESCT, QDESCTHORA, NDISPSFINAL, QQ710, QEXPNTQ710, "
                           "QVAZAORECRC, QVAZAOLANCM) VALUES (?, ?, ?, ?, ?, ?, ?, 3, 'E', 0, 0, 0, ?, 0, 0, 0, 3)",
                           {nmuncp, key.code.nseqnc, key.ainfrm, unit, step, nprocs, name, disposal});
    }
    // A column name cannot be bound as a parameter, so it is put into the text, while the values
    // are bound. The unit is fixed at 1. A null result can also mean that there is no such row,
    // which the failed include makes use of.
    QVariant column(const char* name, qint64 nprocs, int step)
    {
        return store.db().scalar(QString("SELECT %1 FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = 1 AND "
                                         "NPROCS = ? AND NPROCSIDENT = ?")
                                     .arg(name),
                                 {key.code.nmuncp, key.code.nseqnc, nprocs, step});
    }

    // Identifies the declaration built by the constructor; the row counts and the column reads are
    // made against it.
    testing_support::DeclarationKey key;
};

// ---- The step choice ----------------------------------------------------

TEST_F(EffluentEditor, AStepWithEffluentsIsRefusedInIC)
{
    // No step and no effluent are given, so the editor opens on the step choice alone, with the
    // effluent panel hidden.
    auto* edit = openEditor({"IC", std::nullopt, std::nullopt, 0, std::nullopt});
    ASSERT_TRUE(edit);
    EXPECT_TRUE(control<QGroupBox>(edit, "fraprocs")->isVisible());
    EXPECT_FALSE(control<QFrame>(edit, "picDespj")->isVisible());
    EXPECT_EQ(control<QComboBox>(edit, "txtdetapa")->count(), 2);
    EXPECT_EQ(control<QComboBox>(edit, "txtdetapa")->itemText(0), "1 - Extrusão");

    // Activation finds nothing changed.
    EXPECT_EQ(focused(), control<QPushButton>(edit, "cmdfechr"));
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());

    // Step 1 already holds 100202. From the unselected list, Down picks that first entry and
    // raises the refusal.
    store.dialogs.expect("Etapa já cadastrada", Answer::Ok, Buttons::Ok, Icon::None);
    control<QComboBox>(edit, "txtdetapa")->setFocus();
    QTest::keyClick(control<QComboBox>(edit, "txtdetapa"), Qt::Key_Down);
    store.dialogs.verifyDone();
    // The refusal leaves the step selected and the choice open, still in "IC", so another step can
    // be tried at once.
    EXPECT_EQ(control<QComboBox>(edit, "txtdetapa")->currentIndex(), 0);
    EXPECT_TRUE(control<QComboBox>(edit, "txtdetapa")->isEnabled());
    EXPECT_EQ(edit->operation(), "IC");
    EXPECT_FALSE(control<QFrame>(edit, "picDespj")->isVisible());
}

// Whatever the step suggests, accepting it makes the editor an include.
TEST_F(EffluentEditor, AcceptingAStepAlwaysTurnsICIntoID)
{
    // Points process 1090 at a group heading instead of an effluent, which makes the third case
    // possible: a suggestion that names a group and no code.
    store.db().execute("UPDATE DICNRPROCS SET NDESPJ = 100300 WHERE NPROCS = 1090");
    addStep(3, 1001);  // no suggestion
    addStep(4, 1090);  // suggests the heading of "GERAÇÃO DE VAPOR"
    const struct {
        char step;
        const char* code;
        bool groupsFree;
        // Null when the groups stay free; otherwise the heading that must be selected and locked.
        const char* group;
    } cases[] = {{'2', "100410", true, nullptr}, {'3', "", true, nullptr}, {'4', "", false, "GERAÇÃO DE VAPOR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        auto* edit = openEditor({"IC", std::nullopt, std::nullopt, 0, std::nullopt});
        ASSERT_TRUE(edit);
        control<QComboBox>(edit, "txtdetapa")->setFocus();
        // The entries begin with the step number, so typing the digit selects the step as a user
        // would.
        QTest::keyClick(control<QComboBox>(edit, "txtdetapa"), c.step);
        EXPECT_EQ(edit->operation(), "ID");
        // Step 2 brings its suggested code. Step 3 has no suggestion and step 4 suggests a
        // heading, which is no effluent, so both leave the code empty.
        EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), c.code);
        EXPECT_FALSE(control<QComboBox>(edit, "txtdetapa")->isEnabled());
        EXPECT_TRUE(control<QFrame>(edit, "picDespj")->isVisible());
        EXPECT_EQ(control<QListWidget>(edit, "lstDesp")->isEnabled(), c.groupsFree);
        EXPECT_EQ(focused(),
                  c.groupsFree ? static_cast<QWidget*>(control<QListWidget>(edit, "lstDesp"))
                               : control<QListWidget>(edit, "lstdesp1"));
        // With a heading suggested, its group is already chosen and the focus goes to the items,
        // the only list still open to choose from.
        if (!c.groupsFree) {
            EXPECT_EQ(control<QListWidget>(edit, "lstDesp")->currentItem()->text(), c.group);
            EXPECT_EQ(control<QListWidget>(edit, "lstdesp1")->item(0)->text(), "Condensado não recuperado");
        }
        // The editor has to be gone before the next round opens a new one; it now counts as
        // changed, so the way out is Cancel.
        click(control<QPushButton>(edit, "cmdCancl"));
        settle();
    }
}

// Opened from an empty effluent grid: the step is chosen here, and an
// include needs one.
TEST_F(EffluentEditor, AnIncludeWithoutAStepIsRefused)
{
    auto* edit = openEditor({"ID", std::nullopt, std::nullopt, 0, std::nullopt});
    ASSERT_TRUE(edit);
    EXPECT_TRUE(control<QComboBox>(edit, "txtdetapa")->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(edit, "fraprocs")->isEnabled());
    EXPECT_EQ(control<QComboBox>(edit, "txtdetapa")->currentIndex(), -1);
    // A flow is typed and left to give the editor a change, since "&Ok" is of no use for this test
    // while disabled.
    type(control<QLineEdit>(edit, "txtqVazao"), "5");
    tab();
    store.dialogs.expect("Seleção obrigatória do Processo", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QComboBox>(edit, "txtdetapa"));
    // The unchanged count of 2 shows that nothing was inserted without a step.
    EXPECT_EQ(rows("AGUA", key), 2);
}

TEST_F(EffluentEditor, TypingFindsAGroupAndEnterChoosesItsItem)
{
    auto* edit = include(2);
    ASSERT_TRUE(edit);
    // Unlike the include opened without a step, this one comes with step 2, so the choice is shown
    // but locked.
    EXPECT_FALSE(control<QGroupBox>(edit, "fraprocs")->isEnabled());
    EXPECT_EQ(control<QComboBox>(edit, "txtdetapa")->currentText(), "2 - Pintura");
    EXPECT_TRUE(control<QPushButton>(edit, "cmdCadastrar")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtDesp"));

    type(control<QLineEdit>(edit, "txtDesp"), "resf");
    // Four letters in any case are enough: the group is found by the beginning of its name, and
    // its three items are loaded with it.
    EXPECT_EQ(control<QListWidget>(edit, "lstDesp")->currentItem()->text(), "RESFRIAMENTO");
    ASSERT_EQ(control<QListWidget>(edit, "lstdesp1")->count(), 3);
    type(control<QLineEdit>(edit, "txtDesp"), "xyz");  // begins no name: the group stays
    EXPECT_EQ(control<QListWidget>(edit, "lstDesp")->currentItem()->text(), "RESFRIAMENTO");

    // Enter in the group box takes the group found and goes on to its items' box.
    QTest::keyClick(control<QLineEdit>(edit, "txtDesp"), Qt::Key_Return);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdesp1"));
    EXPECT_EQ(control<QListWidget>(edit, "lstdesp1")->count(), 3);

    // Enter in the item box chooses the effluent found and goes on.
    QTest::keyClicks(control<QLineEdit>(edit, "txtdesp1"), "purga");
    // Typing moves the selection in the list without writing the code. The suggested 100410 stays
    // until Enter, so a user who only searches loses nothing.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100410");  // the step's suggestion, no group's
    QTest::keyClick(control<QLineEdit>(edit, "txtdesp1"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100201");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdProcs")->text(), "Purga de torre de resfriamento");
    EXPECT_EQ(control<QLineEdit>(edit, "txtnProcsIdent")->text(), "1");
    // The name came with the dictionary effluent, so its panel is locked against editing.
    EXPECT_FALSE(control<QFrame>(edit, "pnlDPROCS")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqVazao"));
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechr")->isEnabled());

    // The unit has 100202 on step 1: the next step proposed is 2. The list
    // chooses by Space and Enter.
    control<QListWidget>(edit, "lstdesp1")->setFocus();
    QTest::keyClick(control<QListWidget>(edit, "lstdesp1"), Qt::Key_Up);
    QTest::keyClick(control<QListWidget>(edit, "lstdesp1"), Qt::Key_Space);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100202");
    // 100202 is already stored with step number 1, so the number proposed is 2, while 100201 is
    // new to the unit and was given 1.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnProcsIdent")->text(), "2");
    control<QListWidget>(edit, "lstdesp1")->setFocus();
    QTest::keyClick(control<QListWidget>(edit, "lstdesp1"), Qt::Key_Down);
    // Returning to 100201 with Enter shows that a second choice replaces the first one.
    QTest::keyClick(control<QListWidget>(edit, "lstdesp1"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100201");
}

// Tab from the control in focus goes round every control the user can reach;
// the method's letter is reached as its list, which it hands the focus to.
TEST_F(EffluentEditor, TabReachesEveryEnabledControl)
{
    // The three tasks between them bring up the step choice, the include with its search lists and
    // the alteration, as a different set of controls is enabled in each.
    const EffluentTask tasks[] = {{"IC", std::nullopt, std::nullopt, 0, std::nullopt},
                                  {"ID", 2, std::nullopt, 0, std::nullopt},
                                  {"AD", 1, EffluentKey{100202, 1}, 0, std::nullopt}};
    for (const EffluentTask& task : tasks) {
        SCOPED_TRACE(task.operation.toStdString());
        auto* edit = openEditor(task);
        ASSERT_TRUE(edit);
        const QList<QWidget*> went = testing_support::tabRound();
        // The missed names are joined into one text and compared with an empty one, so a failure
        // prints which controls Tab did not reach. The method's letter is left out because it
        // passes the focus to its list.
        EXPECT_EQ(testing_support::missedByTab(edit, went, {"txtimetdovazao"}).join(' ').toStdString(), "")
            << "Tab went to " << testing_support::names(went).toStdString();
        // An editor without changes closes by cmdfechr and a changed one by cmdCancl. The round
        // through the fields may leave either enabled, so the test takes the one that works.
        click(control<QPushButton>(edit, "cmdCancl")->isEnabled() ? control<QPushButton>(edit, "cmdCancl")
                                                                   : control<QPushButton>(edit, "cmdfechr"));
        settle();
    }
}

// ---- Field rules ----------------------------------------------------------

TEST_F(EffluentEditor, ThePeriodicityIsNormalisedOrRefusedAsItIsLeft)
{
    // A row has either a shown text or a message. The accepted rows pin the padding, "2/7" to
    // "02/007", and the highest values, 99 and 365; "100/1" and "12/366" lie just past them. Zero
    // is told in two ways: "0/5" gets the format message, while the full-length "00/005" and
    // "05/000" get the one about the period.
    const struct {
        const char* typed;
        const char* shown;        // after leaving; null when refused
        const char* message;
    } cases[] = {
        {"2/7", "02/007", nullptr},
        {"99/365", "99/365", nullptr},
        {"100/1", nullptr, "Periodicidade de descarte inválido. Formato tem de ser nn/ddd"},
        {"12/366", nullptr, "Periodicidade de descarte inválido. Formato tem de ser nn/ddd"},
        {"0/5", nullptr, "Periodicidade de descarte inválido. Formato tem de ser nn/ddd"},
        {"/12", nullptr, "Periodicidade de descarte inválido. Formato tem de ser nn/ddd"},
        {"12/", nullptr, "Periodicidade de descarte inválido. Formato tem de ser nn/ddd"},
        {"125", nullptr, "Periodicidade de descarte inválido. Formato tem de ser nn/ddd"},
        {"00/005", nullptr, "Período não pode ser zero"},
        {"05/000", nullptr, "Período não pode ser zero"},
    };
    auto* edit = include(2);
    ASSERT_TRUE(edit);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        control<QLineEdit>(edit, "txtnperdclancmdia")->setFocus();
        // A refused text stays in the box, so it has to be emptied before the next case is typed.
        control<QLineEdit>(edit, "txtnperdclancmdia")->clear();
        // The accent matters here: "Período" begins the zero message but not "Periodicidade". The
        // zero message comes without an icon or title, hence the separate expectation.
        const bool zero = c.message && QString(c.message).startsWith("Período");
        if (c.message)
            store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, zero ? Icon::None : Icon::Critical,
                                 zero ? std::nullopt : std::optional<QString>("QDX"));
        type(control<QLineEdit>(edit, "txtnperdclancmdia"), QString(c.typed) + "ab");  // letters are dropped
        // The sixth character moves on by itself.
        if (QString(c.typed).size() < 6)
            tab();
        // Texts shorter than six characters, such as "2/7", were left by Tab. "00/005" fills the
        // box and is checked without one, and a further Tab there would have left the next field
        // instead.
        store.dialogs.verifyDone();
        if (c.shown) {
            EXPECT_EQ(control<QLineEdit>(edit, "txtnperdclancmdia")->text(), c.shown);
            EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqdesct"));
        } else {
            // A refused text is not normalised or cleared; it stays as typed, with the focus held
            // for correction.
            EXPECT_EQ(control<QLineEdit>(edit, "txtnperdclancmdia")->text(), c.typed);
            EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnperdclancmdia"));
        }
    }
}

TEST_F(EffluentEditor, LeavingTheFlowsComputesTheDischargedFlow)
{
    auto* edit = include(2);
    ASSERT_TRUE(edit);
    type(control<QLineEdit>(edit, "txtqVazao"), "10.5");  // the point is typed as a comma
    // The box takes either separator from the keyboard but holds the comma, the form in which the
    // other tests write their decimals.
    EXPECT_EQ(control<QLineEdit>(edit, "txtqVazao")->text(), "10,5");
    // A third decimal is taken back out as it is typed.
    control<QLineEdit>(edit, "txtqVazao")->clear();
    type(control<QLineEdit>(edit, "txtqVazao"), "1,25");
    store.dialogs.expect("Digitar apenas 2 casas decimais", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // With "1,25" in the box the 7 would be a third decimal, so the message comes and the text
    // returns to what it was.
    type(control<QLineEdit>(edit, "txtqVazao"), "7");
    settle();
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(edit, "txtqVazao")->text(), "1,25");

    control<QLineEdit>(edit, "txtqVazao")->clear();
    type(control<QLineEdit>(edit, "txtqVazao"), "10");
    tab();
    // With no discontinuous flow and no recirculation, the discharged flow equals the continuous
    // one.
    EXPECT_EQ(control<QLineEdit>(edit, "txtqvazaolancm")->text(), "10");
    EXPECT_EQ(focused(), control<QComboBox>(edit, "cboimetdovazao"));  // the letter hands over to its list
    QTest::keyClick(control<QComboBox>(edit, "cboimetdovazao"), Qt::Key_L);
    tab();
    // Choosing in the list writes its letter to the box, and the list hides again once it is left.
    EXPECT_EQ(control<QLineEdit>(edit, "txtimetdovazao")->text(), "L");
    EXPECT_FALSE(control<QComboBox>(edit, "cboimetdovazao")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnperdclancmdia"));
    type(control<QLineEdit>(edit, "txtnperdclancmdia"), "02/030");
    // "02/030" has six characters, so the focus has moved on without a Tab, and the next lines can
    // type the volume.
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqdesct"));
    type(control<QLineEdit>(edit, "txtqdesct"), "6");
    type(control<QLineEdit>(edit, "txtqvazaorecrc"), "0,4");
    tab();
    // 10 + 6 x 2 / 30 - 0.4
    EXPECT_EQ(control<QLineEdit>(edit, "txtqvazaolancm")->text(), "10");

    // More recirculated than flows: refused by the box itself and by the volume.
    control<QLineEdit>(edit, "txtqvazaorecrc")->setFocus();
    control<QLineEdit>(edit, "txtqvazaorecrc")->clear();
    type(control<QLineEdit>(edit, "txtqvazaorecrc"), "10,5");
    // The two flows add up to 10.4, so 10,5 recirculated is just too much.
    store.dialogs.expect(
        "Vazão de Recirculação deve ser menor ou igual a soma da Vazão Contínua com a Vazão Descontínua", Answer::Ok,
        Buttons::Ok, Icon::Critical, "QDX");
    tab();
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqvazaorecrc"));
    // The refused recirculation is not worked into the discharged flow, which keeps its last valid
    // value.
    EXPECT_EQ(control<QLineEdit>(edit, "txtqvazaolancm")->text(), "10");

    control<QLineEdit>(edit, "txtqvazaorecrc")->clear();
    control<QLineEdit>(edit, "txtqdesct")->setFocus();
    // The value is set while the focus is in the volume, so the recirculation's own leaving check
    // does not see it. Tab then leaves the volume, whose check finds the same excess, words it
    // differently and sends the focus to the recirculation.
    control<QLineEdit>(edit, "txtqvazaorecrc")->setText("10,5");
    store.dialogs.expect("Vazão Recirc. > Q.Contínuo + Q.Descontínuo", Answer::Ok, Buttons::Ok, Icon::Critical,
                         "QDX");
    tab();
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqvazaorecrc"));
}

TEST_F(EffluentEditor, TheMethodLetterFollowsItsList)
{
    // A letter stored in lower case must still find its entry in the list.
    store.db().execute("UPDATE AGUA SET IMETDOVAZAO = 'c' WHERE NPROCS = 100202");
    auto* edit = alter(100202, 1);
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QComboBox>(edit, "cboimetdovazao")->currentText(), "C - Calha Parshall");

    // A letter of no method is told as the focus passes on, and the list takes it.
    control<QLineEdit>(edit, "txtimetdovazao")->setText("z");
    store.dialogs.expect("Preenchimento inválido. Utilize: R, V, E, C, O, L ou T", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    tab();
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QComboBox>(edit, "cboimetdovazao"));
    // The invalid letter is upper-cased but kept, and the focus is in the list, where a valid
    // method can be chosen.
    EXPECT_EQ(control<QLineEdit>(edit, "txtimetdovazao")->text(), "Z");

    // The blank entry empties the letter.
    QTest::keyClick(control<QComboBox>(edit, "cboimetdovazao"), Qt::Key_Home);
    tab();
    EXPECT_TRUE(control<QLineEdit>(edit, "txtimetdovazao")->text().isEmpty());
    // The letter's box is open again after the list, so an emptied method can still be filled in.
    EXPECT_TRUE(control<QLineEdit>(edit, "txtimetdovazao")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnperdclancmdia"));
}

TEST_F(EffluentEditor, ComplementTakesNoBarAndIsUpperCasedOnLeaving)
{
    auto* edit = include(2);
    ASSERT_TRUE(edit);
    type(control<QLineEdit>(edit, "txtddispsfinalcompm"), "rio d'|x");
    tab();
    // From "rio d'|x" the bar is dropped as it is typed and the apostrophe becomes a grave accent;
    // leaving the box turns the letters to upper case, which gives "RIO D`X".
    EXPECT_EQ(control<QLineEdit>(edit, "txtddispsfinalcompm")->text(), "RIO D`X");
    // The empty first disposal empties the code; a code selects its disposal.
    control<QLineEdit>(edit, "txtndispsfinal")->setText("831");
    EXPECT_EQ(control<QComboBox>(edit, "cboddispsresmdfinal")->currentText(), "Rio, ribeirão ou córrego");
    // Code and list follow each other in both directions: the code 831 selected its disposal, and
    // entry 0 now clears the code.
    control<QComboBox>(edit, "cboddispsresmdfinal")->setCurrentIndex(0);
    EXPECT_TRUE(control<QLineEdit>(edit, "txtndispsfinal")->text().isEmpty());
}

// ---- The checks before saving -----------------------------------------

struct SaveCheck {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores.
    const char* name;
    // Pairs of a box's object name and the text to put in it. They are applied after the valid
    // values, so a pair for the same box replaces its value, and an empty text clears it.
    QList<std::pair<const char*, const char*>> texts;  // over a valid include of 100203
    const char* message;
    // Also decides the title expected: Icon::None goes with no title, the others with "QDX".
    Icon icon;
    const char* focus;  // null: not looked at
    // Step 2 has no effluents to begin with. The duplicate case needs step 1, where 100202 is
    // already stored.
    int step = 2;
};

// Failures name the case, not its bytes.
void PrintTo(const SaveCheck& c, std::ostream* os)
{
    *os << c.name;
}

// Puts a row of the table on the editor's fixture, so a case starts from a fresh store and editor.
class EffluentChecks : public EffluentEditor, public ::testing::WithParamInterface<SaveCheck> {};

// A row breaks a valid include in one way, and the message shows which check caught it. Pairs of
// rows separate an empty field from a zero one, as in period_without_volume and zero_volume. Where
// more is needed to reach a check, the row fills in what the earlier ones ask for:
// period_without_duration gives a volume, or the missing volume would be told first. In the
// recirculation row 10 + 6 x 2 / 30 is 10.4, just under the 10,5 recirculated.
const SaveCheck kChecks[] = {
    {"no_code", {{"txtnprocs", ""}}, "Preenchimento obrigatório do tipo de Despejo", Icon::Critical, "txtDesp"},
    {"duplicate", {{"txtnprocs", "100202"}}, "Despejo já cadastrado", Icon::None, nullptr, 1},
    {"own_without_name", {{"txtnprocs", "999001"}, {"txtdProcs", ""}},
     "Preenchimento obrigatório da descrição de Despejo", Icon::Critical, "txtdProcs"},
    {"zero_flow", {{"txtqVazao", "0"}}, "A Vazão Contínua não pode ser zero", Icon::Critical, "txtqVazao"},
    {"no_method", {{"txtimetdovazao", ""}}, "Preenchimento obrigatório do Método de medição da Vazão",
     Icon::Critical, "cboimetdovazao"},
    {"method_without_flow", {{"txtqVazao", ""}}, "Preenchimento obrigatório da Vazão Contínua", Icon::Critical,
     "txtqVazao"},
    {"period_without_volume", {{"txtnperdclancmdia", "01/001"}}, "Preenchimento obrigatório da Vazão Descontínua",
     Icon::Critical, "txtqdesct"},
    {"period_without_duration", {{"txtnperdclancmdia", "01/001"}, {"txtqdesct", "3"}},
     "Preenchimento obrigatório da Duração do despejo", Icon::Critical, "txtqdescthora"},
    {"zero_volume", {{"txtnperdclancmdia", "01/001"}, {"txtqdesct", "0"}, {"txtqdescthora", "1"}},
     "Vazão Descontínua não pode ser zero", Icon::Critical, "txtqdesct"},
    {"volume_without_period", {{"txtqdesct", "3"}}, "Preenchimento obrigatório da Periodicidade", Icon::Critical,
     "txtnperdclancmdia"},
    {"zero_duration", {{"txtnperdclancmdia", "01/001"}, {"txtqdesct", "3"}, {"txtqdescthora", "0"}},
     "Duração do Descarte não pode ser zero", Icon::Critical, "txtqdescthora"},
    {"duration_alone", {{"txtqdescthora", "1"}}, "Preenchimento obrigatório da Vazão Descontínua", Icon::Critical,
     "txtqdesct"},
    {"no_flow", {{"txtqVazao", ""}, {"txtimetdovazao", ""}}, "Preenchimento obrigatório da Vazão Contínua ou Descontínua",
     Icon::Critical, "txtqVazao"},
    {"no_disposal", {{"txtndispsfinal", ""}}, "Preenchimento obrigatório da Disposição Final", Icon::Critical,
     "cboddispsresmdfinal"},
    {"river_without_complement", {{"txtndispsfinal", "831"}},
     "Preenchimento obrigatório do Complemento da Disposição Final", Icon::Critical, "txtddispsfinalcompm"},
    {"other_899_without_complement", {{"txtndispsfinal", "899"}},
     "Preenchimento obrigatório do Complemento da Disposição Final", Icon::Critical, "txtddispsfinalcompm"},
    {"complement_not_asked", {{"txtddispsfinalcompm", "X"}}, "Disposição Final não exige complemento",
     Icon::Critical, "txtddispsfinalcompm"},
    {"zero_discharge", {{"txtqvazaolancm", "0"}}, "Vazão de Lançamento não pode ser zero", Icon::Critical,
     "txtqVazao"},
    // After the checks, before any division.
    {"period_of_two_slashes", {{"txtnperdclancmdia", "1/2/3"}, {"txtqdesct", "3"}, {"txtqdescthora", "1"}},
     "Periodicidade de descarte inválido. Formato tem de ser nn/ddd", Icon::Critical, "txtnperdclancmdia"},
    {"period_of_no_days", {{"txtnperdclancmdia", "05/000"}, {"txtqdesct", "3"}, {"txtqdescthora", "1"}},
     "Periodicidade de descarte inválido. Formato tem de ser nn/ddd", Icon::Critical, "txtnperdclancmdia"},
    {"recirculation", {{"txtqVazao", "10"}, {"txtnperdclancmdia", "02/030"}, {"txtqdesct", "6"},
                       {"txtqdescthora", "1"}, {"txtqvazaorecrc", "10,5"}},
     "Vazão de Recirculação deve ser menor ou igual a soma da Vazão Contínua com a Vazão Descontínua",
     Icon::Critical, "txtqvazaorecrc"},
    {"q710_off_river", {{"txtq710", "5"}},
     "Preencher campo Q7,10(m³/d), \rsomente para Disposição Final entre 831 e 834", Icon::Critical,
     "cboddispsresmdfinal"},
    {"exponent_alone", {{"txtqexpntq710", "2"}},
     "Preencher valor do expoente, \rsomente quando o campo Q7,10(m³/d) estiver preenchido", Icon::Critical,
     nullptr},
};

TEST_P(EffluentChecks, RefuseInOrderAndWriteNothing)
{
    const SaveCheck& c = GetParam();
    auto* edit = include(c.step);
    ASSERT_TRUE(edit);
    // The code is set as text here, not chosen, and the name's panel may be locked. It is opened
    // because a disabled box cannot take the focus that the own_without_name case expects in
    // txtdProcs.
    control<QFrame>(edit, "pnlDPROCS")->setEnabled(true);
    // The smallest set that passes: code, name, a continuous flow with its method, and disposal
    // 81, which asks for no complement. Without a period, the discontinuous fields may stay empty.
    const QList<std::pair<const char*, const char*>> valid = {
        {"txtnprocs", "100203"}, {"txtdProcs", "Água de resfriamento com contato"},
        {"txtqVazao", "5"},      {"txtimetdovazao", "L"},
        {"txtndispsfinal", "81"}};
    // The case's pairs come after the valid ones in the joined list, so they are written last and
    // win. The boxes are looked up by a name known only at run time.
    for (const auto& [name, text] : valid + c.texts)
        testing_support::find<QLineEdit>(edit, name)->setText(QString::fromUtf8(text));
    // Counted after the editor is open and just before the click, so the comparison below covers
    // the save alone.
    const int before = rows("AGUA", key);
    store.dialogs.expect(QString::fromUtf8(c.message), Answer::Ok, Buttons::Ok, c.icon,
                         c.icon == Icon::None ? std::nullopt : std::optional<QString>("QDX"));
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    if (c.focus) {
        EXPECT_EQ(focused()->objectName(), c.focus);
    }
    EXPECT_EQ(rows("AGUA", key), before);
    EXPECT_EQ(host.currentScreen(), edit);
}

// The generator gives the tests their case names instead of numbers, so one case can be picked by
// a filter.
INSTANTIATE_TEST_SUITE_P(Effluents, EffluentChecks, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<SaveCheck>& info) { return info.param.name; });

// ---- The include ----------------------------------------------------------

TEST_F(EffluentEditor, AnIncludeStoresTheRowAndMarksTheDeclaration)
{
    // The mark is cleared first; otherwise the -1 read at the end could have been there from the
    // start.
    store.db().execute("UPDATE EMPRSINVNT SET SINVNTAGUA = 0");
    auto* edit = include(2);
    ASSERT_TRUE(edit);
    type(control<QLineEdit>(edit, "txtDesp"), "resf");
    control<QListWidget>(edit, "lstdesp1")->setFocus();
    // Return in the list chooses the item selected there, with no need to type in the item box.
    QTest::keyClick(control<QListWidget>(edit, "lstdesp1"), Qt::Key_Return);  // 100203, the first by name
    ASSERT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100203");
    type(control<QLineEdit>(edit, "txtqVazao"), "10");
    tab();
    QTest::keyClick(control<QComboBox>(edit, "cboimetdovazao"), Qt::Key_L);
    tab();
    type(control<QLineEdit>(edit, "txtnperdclancmdia"), "02/030");
    type(control<QLineEdit>(edit, "txtqdesct"), "6");
    tab();
    type(control<QLineEdit>(edit, "txtqdescthora"), "1,5");
    // 831 is a river, so the complement typed below is required for the save to pass.
    control<QLineEdit>(edit, "txtndispsfinal")->setText("831");
    type(control<QLineEdit>(edit, "txtqvazaorecrc"), "0,4");
    tab();
    type(control<QLineEdit>(edit, "txtddispsfinalcompm"), "rio atibaia");
    tab();

    // Yes: the fields empty for the next effluent of the same step.
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::Yes, Buttons::YesNo,
                         Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // 10 + 6 x 2 / 30 - 0.4 gives 10, the figure the boxes computed as they were left.
    EXPECT_EQ(column("QVAZAOLANCM", 100203, 2).toDouble(), 10);
    // The period is stored as one number, the count times 1000 plus the days: "02/030" becomes 2 x
    // 1000 + 30 = 2030.
    EXPECT_EQ(column("NPERDCLANCMDIA", 100203, 2).toInt(), 2030);
    // The flow Q7,10 and its exponent were left empty and are stored as zeros, not nulls.
    EXPECT_EQ(column("QQ710", 100203, 2).toDouble(), 0);
    EXPECT_EQ(column("QEXPNTQ710", 100203, 2).toInt(), 0);
    // A dictionary effluent is stored without its name, while the user effluent further down keeps
    // its own.
    EXPECT_TRUE(column("DDESPJ", 100203, 2).isNull());
    EXPECT_EQ(column("DDISPSFINALCOMPM", 100203, 2).toString(), "RIO ATIBAIA");
    EXPECT_EQ(column("IMETDOVAZAO", 100203, 2).toString(), "L");
    EXPECT_EQ(store.db().scalar("SELECT SINVNTAGUA FROM EMPRSINVNT").toInt(), -1);
    EXPECT_EQ(edit->included().effluent, "100203");
    EXPECT_EQ(edit->included().step, "2");
    // The code and name are emptied along with the flows, so the next include cannot repeat the
    // saved effluent by accident. The step stays, as the next one belongs to it too.
    for (QLineEdit* box : {control<QLineEdit>(edit, "txtnprocs"), control<QLineEdit>(edit, "txtdProcs"),
                           control<QLineEdit>(edit, "txtqVazao"), control<QLineEdit>(edit, "txtqvazaolancm"),
                           control<QLineEdit>(edit, "txtndispsfinal")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(control<QComboBox>(edit, "txtdetapa")->currentText(), "2 - Pintura");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtDesp"));
    EXPECT_EQ(edit->operation(), "ID");

    // A user effluent keeps its name; No goes back to the list.
    store.dialogs.expect("Cadastrar Despejo?", Answer::Yes, Buttons::YesNo, Icon::None, "QDX");
    click(control<QPushButton>(edit, "cmdCadastrar"));
    store.dialogs.verifyDone();
    // No user code is stored yet, so the first of the range is given.
    ASSERT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "999001");
    type(control<QLineEdit>(edit, "txtdProcs"), "Purga do secador");
    control<QLineEdit>(edit, "txtqVazao")->setFocus();
    type(control<QLineEdit>(edit, "txtqVazao"), "2");
    // Set directly, since the rules of the method and disposal boxes have tests of their own and
    // this part is about the name.
    control<QLineEdit>(edit, "txtimetdovazao")->setText("E");
    control<QLineEdit>(edit, "txtndispsfinal")->setText("81");
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    const QString handedBack = edit->included().effluent;  // read before the screen goes
    store.dialogs.verifyDone();
    // The return to the list is looked at only after the pending work has run.
    settle();
    EXPECT_EQ(host.currentScreen()->formName(), "frminvntaguar");
    EXPECT_EQ(column("DDESPJ", 999001, 2).toString(), "Purga do secador");
    EXPECT_EQ(handedBack, "999001");
}

TEST_F(EffluentEditor, AFailedIncludeKeepsTheFieldsAndSetsNoPendingCode)
{
    auto* edit = include(2);
    ASSERT_TRUE(edit);
    control<QLineEdit>(edit, "txtnprocs")->setText("100203");
    control<QLineEdit>(edit, "txtqVazao")->setText("5");
    control<QLineEdit>(edit, "txtimetdovazao")->setText("E");
    control<QLineEdit>(edit, "txtndispsfinal")->setText("81");
    // The trigger makes the update of the declaration's mark fail, so the save breaks at that step
    // while the effluent's own insert is not hindered.
    store.db().executeScript(
        "CREATE TEMP TRIGGER locked BEFORE UPDATE ON EMPRSINVNT BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    QString failure;
    // Runs into the trigger once on purpose to take the database's own number and text. The
    // expected message is built from them and does not depend on how the engine words the failure.
    try {
        store.db().execute("UPDATE EMPRSINVNT SET SINVNTAGUA = -1");
    } catch (const platform::EngineError& e) {
        failure = QString::number(e.number()) + ":" + e.description();
    }
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n" + failure, Answer::Ok);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(column("QVAZAO", 100203, 2).isNull());  // the row went with the mark
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100203");
    // Without a stored row there is no code to hand back to the list.
    EXPECT_TRUE(edit->included().effluent.isEmpty());
    EXPECT_EQ(host.currentScreen(), edit);
}

// ---- User codes -------------------------------------------------------------

TEST_F(EffluentEditor, UserCodesFollowTheHighestOfTheWholeStore)
{
    // The next code is one above the highest below 999900. With 999900 and 999003 stored the
    // result is 999004, so 999900 itself does not count. With 999001 and 999099 it is 999100: gaps
    // are not filled. After 999899 there is nothing left, and the request is refused.
    const struct {
        QList<qint64> stored;  // in another company
        const char* next;      // null: refused
    } cases[] = {{{}, "999001"}, {{999900, 999003}, "999004"}, {{999001, 999099}, "999100"}, {{999899}, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next ? c.next : "refused");
        // Clears the codes of the round before, up to and including 999900. 999901, the sanitary
        // effluent, lies outside the range and stays.
        store.db().execute("DELETE FROM AGUA WHERE NPROCS > 999000 AND NPROCS < 999901");
        // The codes go to another company, which proves that the search covers the whole store and
        // not just the open declaration.
        for (qint64 code : c.stored)
            addEffluent(259, 1, 1, code, "OUTRA");
        auto* edit = include(2);
        ASSERT_TRUE(edit);
        store.dialogs.expect("Cadastrar Despejo?", Answer::Yes);
        // Comes after the Yes: the question is asked first, and the lack of codes is found only
        // then.
        if (!c.next)
            store.dialogs.expect("Não há mais códigos disponíveis para Despejo", Answer::Ok, Buttons::Ok,
                                 Icon::Critical, "QDX");
        click(control<QPushButton>(edit, "cmdCadastrar"));
        store.dialogs.verifyDone();
        if (c.next) {
            EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), c.next);
            EXPECT_EQ(control<QLineEdit>(edit, "txtnProcsIdent")->text(), "1");
            // A user effluent has no dictionary name, so the name is opened and gets the focus.
            EXPECT_TRUE(control<QLineEdit>(edit, "txtdProcs")->isEnabled());
            EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdProcs"));
        } else {
            // The refusal puts no new code in the box, and the focus goes to the item search so
            // that a listed effluent can be chosen.
            EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100410");  // the step's suggestion
            EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdesp1"));
        }
        // Ends the round with the editor closed, so that the next one opens against its own stored
        // codes.
        click(control<QPushButton>(edit, "cmdCancl"));
        settle();
    }
}

TEST_F(EffluentEditor, UserEffluentsOfEveryDeclarationAreOfferedOnceAsGroups)
{
    // Two companies share the code and the name, which must lead to one group that can be found by
    // typing its beginning.
    addEffluent(259, 1, 1, 999004, "LAVAGEM DE BOBINAS");
    addEffluent(260, 1, 1, 999004, "LAVAGEM DE BOBINAS");
    auto* edit = include(2);
    ASSERT_TRUE(edit);
    type(control<QLineEdit>(edit, "txtDesp"), "lavagem de b");
    ASSERT_EQ(control<QListWidget>(edit, "lstDesp")->currentItem()->text(), "LAVAGEM DE BOBINAS");
    EXPECT_EQ(control<QListWidget>(edit, "lstdesp1")->count(), 2);
    // "Não" changes nothing.
    control<QLineEdit>(edit, "txtnprocs")->setText("100203");
    store.dialogs.expect("Cadastrar Despejo?", Answer::No);
    click(control<QPushButton>(edit, "cmdCadastrar"));
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100203");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdesp1"));
}

// ---- The alteration -----------------------------------------------------------

TEST_F(EffluentEditor, AnAlterationRecomputesItsPollutantsLoads)
{
    // A Q7,10 that came with the row is kept while the disposal is a watercourse.
    store.db().execute("UPDATE AGUA SET QQ710 = 5, QEXPNTQ710 = 2 WHERE NPROCS = 100202");
    auto* edit = alter(100202, 1);
    ASSERT_TRUE(edit);
    // The stored number 2030 is turned back into the padded form in which it is typed.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnperdclancmdia")->text(), "02/030");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqVazao")->text(), "12,5");
    EXPECT_EQ(control<QComboBox>(edit, "cboimetdovazao")->currentText(), "L - Volumétrico");
    EXPECT_EQ(control<QComboBox>(edit, "cboddispsresmdfinal")->currentText(), "Rio, ribeirão ou córrego");
    EXPECT_EQ(control<QLineEdit>(edit, "txtddispsfinalcompm")->text().toStdString(),
              "RIBEIRÃO DAS ANHUMAS");  // longer than can be typed
    // An alteration keeps the effluent's code and step, which find its row, so the search lists,
    // the user code button and the step choice are all withheld.
    EXPECT_FALSE(control<QFrame>(edit, "pnlDesp")->isVisible());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdCadastrar")->isVisible());
    EXPECT_FALSE(control<QComboBox>(edit, "txtdetapa")->isEnabled());

    // Selecting first makes the typed 20 replace the loaded "12,5" instead of adding to it.
    control<QLineEdit>(edit, "txtqVazao")->selectAll();
    type(control<QLineEdit>(edit, "txtqVazao"), "20");
    tab();
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    settle();
    EXPECT_EQ(host.currentScreen()->formName(), "frminvntaguar");
    EXPECT_EQ(column("QVAZAO", 100202, 1).toDouble(), 20);
    EXPECT_EQ(column("QVAZAOLANCM", 100202, 1).toDouble(), 20);
    // Both values survive a save that did not touch them, because the disposal is still 831.
    EXPECT_EQ(column("QQ710", 100202, 1).toDouble(), 5);
    EXPECT_EQ(column("QEXPNTQ710", 100202, 1).toInt(), 2);
    EXPECT_EQ(column("DDISPSFINALCOMPM", 100202, 1).toString().toStdString(), "RIBEIRÃO DAS ANHUMAS");
    const platform::Row loads = *store.db().first(
        "SELECT QCARGABRUTA, QCARGAFINAL FROM AGUAPOLNT WHERE NPROCS = 100202 AND NPOLNT = 106");
    // 350 and 40 mg/L on 20 + 6 x 2 / 30 and 20 m3/d.
    EXPECT_NEAR(loads.value(0).toDouble(), 7.14, 1e-9);
    EXPECT_NEAR(loads.value(1).toDouble(), 0.8, 1e-9);
}

TEST_F(EffluentEditor, AFailedLoadLeavesFlowsAndLoadsAsTheyWere)
{
    auto* edit = alter(100202, 1);
    ASSERT_TRUE(edit);
    control<QLineEdit>(edit, "txtqVazao")->selectAll();
    type(control<QLineEdit>(edit, "txtqVazao"), "20");
    tab();
    // Blocks the pollutants' rows and leaves the effluent's own free, so the save fails after
    // there may already be something to undo. It is set after the typing, right before the click.
    store.db().executeScript(
        "CREATE TEMP TRIGGER locked BEFORE UPDATE ON AGUAPOLNT BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    QString failure;
    // As in the failed include, the update is tried once to learn the text the engine gives; the
    // trigger stops it, so the load is not zeroed.
    try {
        store.db().execute("UPDATE AGUAPOLNT SET QCARGABRUTA = 0");
    } catch (const platform::EngineError& e) {
        failure = QString::number(e.number()) + ":" + e.description();
    }
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n" + failure, Answer::Ok);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // The flow is back at 12.5 although its own update was not blocked: flow and loads are saved
    // together or not at all.
    EXPECT_EQ(column("QVAZAO", 100202, 1).toDouble(), 12.5);
    EXPECT_EQ(store.db().scalar("SELECT QCARGABRUTA FROM AGUAPOLNT WHERE NPROCS = 100202").toDouble(), 4.375);
    // The failed save must also close its transaction, or later work would run inside it.
    EXPECT_FALSE(store.db().inTransaction());
    EXPECT_EQ(host.currentScreen(), edit);
}

TEST_F(EffluentEditor, TheHandOverLocksByTheKindOfEffluent)
{
    addEffluent(key.code.nmuncp, 1, 2, 999001, "PURGA DO SECADOR");
    const struct {
        const char* kind;
        // The unit belongs to the case because the sanitary effluent is stored in unit 2, while
        // the fixture starts in unit 1.
        int unit, step;
        qint64 nprocs;
        // Whether the name's panel and the flow fields are open: both for a user effluent, neither
        // for the sanitary one, just the flows for a dictionary effluent.
        bool description, quantities;
        const char* focus;
    } cases[] = {{"user", 1, 2, 999001, true, true, "txtqVazao"},
                 {"sanitary", 2, 1, 999901, false, false, "cmdfechr"},
                 {"dictionary", 1, 1, 100202, false, true, "txtqVazao"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Must be set before the editor opens, as the task itself names no unit.
        store.ctx.gNUnidd = c.unit;
        auto* edit = alter(c.nprocs, c.step);
        ASSERT_TRUE(edit);
        EXPECT_EQ(control<QFrame>(edit, "pnlDPROCS")->isEnabled(), c.description);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 control<QLineEdit>(edit, "txtqVazao"), control<QLineEdit>(edit, "txtimetdovazao"),
                 control<QLineEdit>(edit, "txtnperdclancmdia"), control<QLineEdit>(edit, "txtqdesct"),
                 control<QLineEdit>(edit, "txtqdescthora"), control<QComboBox>(edit, "cboddispsresmdfinal"),
                 control<QLineEdit>(edit, "txtqvazaorecrc")})
            EXPECT_EQ(w->isEnabled(), c.quantities) << w->objectName().toStdString();
        EXPECT_EQ(control<QComboBox>(edit, "cboimetdovazao")->isEnabled(), c.quantities);
        // The complement stays open in the three cases, even for the sanitary effluent whose
        // quantities are locked.
        EXPECT_TRUE(control<QLineEdit>(edit, "txtddispsfinalcompm")->isEnabled());
        // The focus normally starts at the continuous flow; where that is locked it falls to
        // cmdfechr.
        EXPECT_EQ(focused()->objectName(), c.focus);
        EXPECT_TRUE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
        // Nothing was changed, so the editor can be closed without a question before the next
        // case.
        click(control<QPushButton>(edit, "cmdfechr"));
        settle();
    }
    // A row that is not there opens nothing.
    store.ctx.gNUnidd = 1;
    // 100203 is in the dictionary but not stored for this unit and step, so the task is refused
    // and no editor comes up.
    EXPECT_FALSE(alter(100203, 1));
}

TEST_F(EffluentEditor, AnAlteredUserEffluentRewritesItsOwnName)
{
    addEffluent(key.code.nmuncp, 1, 2, 999001, "PURGA DO SECADOR");
    // The same code and name under another company, there to show that the new name does not
    // spread to it.
    addEffluent(259, 1, 2, 999001, "PURGA DO SECADOR");
    auto* edit = alter(999001, 2);
    ASSERT_TRUE(edit);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqVazao"));
    // Opened, nothing changed yet.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    control<QLineEdit>(edit, "txtdProcs")->setFocus();
    control<QLineEdit>(edit, "txtdProcs")->selectAll();
    // The name is emptied by key, so the editor sees a change made by the user, and the Tab then
    // leaves the box as the user would.
    QTest::keyClick(control<QLineEdit>(edit, "txtdProcs"), Qt::Key_Backspace);
    tab();
    store.dialogs.expect("Preenchimento obrigatório da descrição de Despejo", Answer::Ok);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // The refusal brought the focus back to the empty name, so the new one can be typed straight
    // in and saved.
    type(control<QLineEdit>(edit, "txtdProcs"), "Purga do forno");
    store.dialogs.expect("Alterado com Sucesso");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(column("DDESPJ", 999001, 2).toString(), "Purga do forno");
    EXPECT_EQ(store.db().scalar("SELECT DDESPJ FROM AGUA WHERE NMUNCP = 259").toString(), "PURGA DO SECADOR");
}

// A flow typed and Alt+O at once: the commands follow the typing, and the
// save runs with the flow's checks made as it is left.
TEST_F(EffluentEditor, AltORightAfterTypingSaves)
{
    addEffluent(key.code.nmuncp, 1, 2, 999001, "PURGA DO SECADOR");
    auto* edit = alter(999001, 2);
    ASSERT_TRUE(edit);
    // The focus must be in the flow from the start, because the test types and saves without
    // leaving the box itself.
    ASSERT_EQ(focused(), control<QLineEdit>(edit, "txtqVazao"));
    ASSERT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    control<QLineEdit>(edit, "txtqVazao")->selectAll();
    QTest::keyClicks(control<QLineEdit>(edit, "txtqVazao"), "7");
    // The buttons have already swapped while the flow still has the focus. This matters for the
    // shortcut, since Qt does not trigger a disabled button by its key.
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    // Sent to the window and not to the box, so that Qt looks for a shortcut as it does with a
    // real key press.
    QTest::keyClick(edit->windowHandle(), Qt::Key_O, Qt::AltModifier);
    // Waits for the message because the save may not be over when the key call returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.dialogs.shown().isEmpty(); }));
    store.dialogs.verifyDone();
    // The 7 reached the store, so the value still being edited was taken in by the save.
    EXPECT_EQ(column("QVAZAO", 999001, 2).toDouble(), 7);
}

}  // namespace
