// The treatment chain editor: its pick list and user codes, its checks, the
// include series and the alteration of a unit's repetition mark.
#include "core/context.h"
#include "core/navigator.h"
#include "platform/grid.h"
#include "sections/effluents/frminvntaguar.h"
#include "sections/effluents/frminvttrat.h"
#include "sections/effluents/screens.h"
#include "support/section_test.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using effluents::EffluentKey;
using effluents::EffluentTask;
using effluents::frminvttrat;
using effluents::TreatmentKey;
using testing_support::DeclarationKey;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::type;
using testing_support::control;

namespace {

// The texts are matched against what the dialogs show, so a change of wording in the editor needs
// the same change here.
const QString kMais = QStringLiteral("Incluído com Sucesso. Deseja incluir mais?");
const QString kAlterado = QStringLiteral("Alterado com Sucesso");
const QString kCadastrar = QStringLiteral("Cadastrar Unidade de Tratamento?");
const QString kMarca = QStringLiteral("Preenchimento inválido. Utilize R ou deixe em branco");
// The last word is the text raised by the trigger that FailedSaves installs; the two must stay the
// same.
const QString kBloqueado = QStringLiteral("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado");

// The open declaration's unit 1 has the effluent 100202 on step 1 with the
// chain 20 (position 1) and 28 (position 2, repeated); another company's
// declaration holds the same chain.
class TreatmentEditor : public testing_support::SectionTest {
protected:
    TreatmentEditor()
    {
        effluents::registerScreens(store.navigator);
        // Both declarations are seeded alike, so a statement that left part of the declaration out
        // of its WHERE would also change the other's chain, and a comparison of chain(other) would
        // show it.
        key = testing_support::fullDeclarationWithEverySection(store.db());
        other = testing_support::fullDeclarationWithEverySection(store.db(), {258, 7654320, QDate(2024, 3, 15), "OUTRA"});
        testing_support::openDeclaration(store.ctx, key);
        // The SQL in chain() and addUnit() has NUNIDD = 1 written out, so this number and theirs
        // have to agree.
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("P");
    }

    // The list shown again, with the row just included selected by its code.
    QString listedTreatment()
    {
        // Null when the list is not the current screen; the text returned then fails the caller's
        // comparison without a null being dereferenced.
        auto* list = current<effluents::frminvntaguar>();
        if (!list)
            return QStringLiteral("(no list)");
        // The key of the unit just included must no longer be held by the list at this point; what
        // is left of it is the selected row.
        EXPECT_TRUE(list->included().treatment.isEmpty());
        // Reads column 0 of whichever row the grid has as current. The test never sets that row,
        // so the right code appears only if the list selected the included unit itself.
        return control<platform::Grid>(list, "grdTratm")
            ->TextMatrix(control<platform::Grid>(list, "grdTratm")->Row(), 0);
    }

    platform::Database& db() { return store.db(); }

    // Opens the editor as the list does; null when it would not open.
    frminvttrat* openEditor(const QString& operation, EffluentKey effluent = {100202, 1},
                            std::optional<TreatmentKey> treatment = std::nullopt)
    {
        // The members are filled by position: the effluent and the treatment go in separately, and
        // an include passes no treatment because there is no row yet to open on.
        const EffluentTask task{operation, std::nullopt, effluent, 0, treatment};
        // The editor is prepared inside the callback and its answer decides whether it is shown,
        // so a refused prepare() reaches the caller as null. Tests of valid tasks assert on the
        // pointer first, and the refusal test expects the null.
        core::Screen* s = store.navigator.showIfPrepared("frminvttrat", [&](core::Screen* screen) {
            auto* e = qobject_cast<effluents::EffluentEditScreen*>(screen);
            return e && e->prepare(task);
        });
        // The cast passes a null through and also gives null for a screen of another class, so one
        // check covers both.
        auto* edit = qobject_cast<frminvttrat*>(s);
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }

    // A chain as "code/position/mark/name" rows, by position.
    QStringList chain(const DeclarationKey& k, int step = 1)
    {
        // Reads the store directly, not through the screen, so a test sees what was really saved.
        // For the fixture it gives "20/1/null/null" and "28/2/R/null".
        QStringList rows;
        // The placeholders are bound in order: the three values of id(k), then the step. A null
        // mark or name is written as "null" so that it can be told from an empty string, which
        // would leave nothing between the slashes.
        for (const platform::Row& r :
             db().query("SELECT NTRATM, NSEQNCTRATM, SREPTCTRATM, DTRATM FROM AGUATRATM WHERE NMUNCP = ? AND "
                        "NSEQNC = ? AND AINFRM = ? AND NUNIDD = 1 AND NPROCS = 100202 AND NPROCSIDENT = ? "
                        "ORDER BY NSEQNCTRATM",
                        id(k) + QVariantList{step}))
            rows << QString("%1/%2/%3/%4")
                        .arg(r.value(0).toInt())
                        .arg(r.value(1).toInt())
                        .arg(r.value(2).isNull() ? "null" : r.value(2).toString())
                        .arg(r.value(3).isNull() ? "null" : r.value(3).toString());
        return rows;
    }

    // Puts a unit in the chain without going through the editor's checks, always with a null mark.
    // The caller has to choose a code and a position that do not upset the rows already there.
    void addUnit(const DeclarationKey& k, int ntratm, int position, const QString& name, int step = 1)
    {
        // The bound values follow the column list and not the parameters: step, code, name,
        // position. Swapping the last two would put the name in NSEQNCTRATM.
        db().execute("INSERT INTO AGUATRATM (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NTRATM, DTRATM, "
                     "NSEQNCTRATM, SREPTCTRATM) VALUES (?, ?, ?, 1, 100202, ?, ?, ?, ?, NULL)",
                     id(k) + QVariantList{step, ntratm, name, position});
    }

    // The search box typed and Enter: the first entry beginning so is picked.
    static void pick(frminvttrat* edit, const QString& beginning)
    {
        // Enter is sent to the search box itself, so the pick depends on the typed text having
        // moved the list to the matching entry, not on focus being in the list.
        type(control<QLineEdit>(edit, "txtTrat"), beginning);
        QTest::keyClick(control<QLineEdit>(edit, "txtTrat"), Qt::Key_Return);
    }

    // The declaration opened in the context, on which the editor works; the other one is there to
    // be compared and is never opened.
    DeclarationKey key;
    DeclarationKey other;
};

// The chain as seeded, for either declaration. Tests compare with it to prove that a refused,
// cancelled or failed save wrote nothing.
const QStringList kFixtureChain = {"20/1/null/null", "28/2/R/null"};

// ---- The include series ----

TEST_F(TreatmentEditor, AnIncludeSeriesStaysOnYesAndReturnsOnNo)
{
    frminvttrat* edit = openEditor("IT");
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100202");
    EXPECT_EQ(control<QLineEdit>(edit, "txtnProcsIdent")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(edit, "txtnperdclancmdia")->text(), "02/030");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqVazao")->text(), "12,5");
    EXPECT_FALSE(control<QLineEdit>(edit, "txtddispsresmdfinal")->text().isEmpty());
    EXPECT_FALSE(control<QLineEdit>(edit, "txtq710")->isVisible());
    EXPECT_FALSE(control<QLineEdit>(edit, "txtnprocs")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdCadastrar")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtTrat"));
    // With nothing entered only the close button works; once a unit is picked it is the reverse,
    // so a started entry has to be saved or cancelled. The same three buttons are checked again
    // after the save.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdCancl")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
    EXPECT_EQ(control<QListWidget>(edit, "lstTrat")->currentRow(), 0);

    // Typed in lower case to show that the search ignores case: "lagoa ae" finds "Lagoa aerada",
    // code 21.
    pick(edit, "lagoa ae");
    EXPECT_EQ(control<QLineEdit>(edit, "txtNTRATM")->text(), "21");
    EXPECT_EQ(control<QLineEdit>(edit, "txtDTRATM")->text(), "Lagoa aerada");
    // A treatment from the list brings its own name, so the name panel stays closed; it opens only
    // for a newly registered code.
    EXPECT_FALSE(control<QFrame>(edit, "Panel3D1")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "TXTNSEQNCTRATM"));
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
    // The letter must not get into the position: the row saved below is "21/3/R/null".
    type(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), "3x");
    QTest::keyClick(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "TXTSREPTCTRATM"));
    // A full mark box sends the focus on, the letter upper-cased.
    type(control<QLineEdit>(edit, "TXTSREPTCTRATM"), "r");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTSREPTCTRATM")->text(), "R");
    EXPECT_EQ(focused(), control<QPushButton>(edit, "cmdOk"));
    // The answer has to be queued before the click, because the save asks its question while the
    // click is being handled.
    store.dialogs.expect(kMais, Answer::Yes, Buttons::YesNo, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // The name column stays null for a treatment of the standard list, although the screen showed
    // "Lagoa aerada"; only user treatments store theirs.
    EXPECT_EQ(chain(key), (QStringList{"20/1/null/null", "28/2/R/null", "21/3/R/null"}));
    // The editor keeps the code last included even when the series goes on, and a later include
    // replaces it: 21 here, then 25, which is the one the list selects in the end.
    EXPECT_EQ(edit->included().treatment, "21");
    // Yes: empty and unchanged, waiting for the next unit.
    EXPECT_EQ(host.currentScreen(), edit);
    // The object name is added to a failure because the five boxes share one expectation and could
    // not be told apart otherwise.
    for (QLineEdit* box : {control<QLineEdit>(edit, "txtNTRATM"), control<QLineEdit>(edit, "TXTNSEQNCTRATM"),
                           control<QLineEdit>(edit, "txtDTRATM"), control<QLineEdit>(edit, "TXTSREPTCTRATM"),
                           control<QLineEdit>(edit, "txtTrat")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdCancl")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtTrat"));
    EXPECT_EQ(control<QListWidget>(edit, "lstTrat")->currentRow(), 0);

    // A position typed as "04" is the position 4; a full box moves on.
    pick(edit, "Filtro b");
    type(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), "04");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "TXTSREPTCTRATM"));
    store.dialogs.expect(kMais, Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(chain(key).last(), "25/4/null/null");
    // The return to the list has to finish before the current screen is looked up.
    testing_support::settle();
    EXPECT_EQ(listedTreatment(), "25");
    EXPECT_EQ(chain(other), kFixtureChain);
}

TEST_F(TreatmentEditor, TabGoesThroughTheWorkingFields)
{
    frminvttrat* edit = openEditor("IT");
    ASSERT_TRUE(edit);
    // Down in the search box hands the focus to the list, so the keyboard alone is enough to pick
    // a unit.
    QTest::keyClick(control<QLineEdit>(edit, "txtTrat"), Qt::Key_Down);
    EXPECT_EQ(focused(), control<QListWidget>(edit, "lstTrat"));
    // Space picks in the list, as a double click does.
    QTest::keyClick(control<QListWidget>(edit, "lstTrat"), Qt::Key_End);
    QTest::keyClick(control<QListWidget>(edit, "lstTrat"), Qt::Key_Space);
    // End went to the last entry, index count() - 1, so the name box must show the text of that
    // entry whatever the list holds.
    EXPECT_EQ(control<QLineEdit>(edit, "txtDTRATM")->text(),
              control<QListWidget>(edit, "lstTrat")->item(control<QListWidget>(edit, "lstTrat")->count() - 1)->text());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "TXTNSEQNCTRATM"));
    // Each Tab goes to whatever has the focus, as a user's would, so one wrong stop breaks the
    // expectations after it. The route is position, mark, Ok, Cancel, with no stop at the name of
    // a listed treatment.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "TXTSREPTCTRATM"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QPushButton>(edit, "cmdOk"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QPushButton>(edit, "cmdCancl"));
}

TEST_F(TreatmentEditor, AChainUnitBelongsToItsEffluentAndStep)
{
    // Step 2 needs its own AGUA row first: the editor does not open on an effluent step that is
    // not stored, as the test with step 7 shows.
    db().execute("INSERT INTO AGUA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, QVAZAO, NDISPSFINAL) "
                 "VALUES (?, ?, ?, 1, 100202, 2, 3.0, 831)",
                 id(key));
    frminvttrat* edit = openEditor("IT", {100202, 2});
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnProcsIdent")->text(), "2");
    // Step 1's code and position are free on step 2.
    pick(edit, "Lodos");
    type(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), "1");
    store.dialogs.expect(kMais, Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // Code 20 at position 1 now exists on both steps, so the duplicate checks must look at the
    // step as well as the effluent.
    EXPECT_EQ(chain(key, 2), QStringList{"20/1/null/null"});
    EXPECT_EQ(chain(key), kFixtureChain);
}

// ---- The include's checks ----

struct IncludeCheck {
    // Becomes the end of the test's name, which GoogleTest limits to letters, digits and
    // underscores, and must be unique within the suite.
    const char* name;
    const char* picked;  // "" nothing picked, "*" a code registered
    // Typed as it stands and expected back unchanged after the refusal, so "02" must not turn into
    // "2" in the box.
    const char* position;
    // Compared in full, down to the space that ends the message for position zero.
    QString message;
    // Object name of the box that has to hold the focus once the message is closed.
    QString focus;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const IncludeCheck& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class IncludeChecks : public TreatmentEditor, public ::testing::WithParamInterface<IncludeCheck> {};

TEST_P(IncludeChecks, StopTheSaveAndKeepTheFields)
{
    const IncludeCheck& c = GetParam();
    frminvttrat* edit = openEditor("IT");
    ASSERT_TRUE(edit);
    const QString picked = QString::fromUtf8(c.picked);
    if (picked == "*") {
        store.dialogs.expect(kCadastrar, Answer::Yes, Buttons::YesNo, Icon::Question, "QDX");
        click(control<QPushButton>(edit, "cmdCadastrar"));
    } else if (!picked.isEmpty()) {
        pick(edit, picked);
    }
    type(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), c.position);
    QTest::keyClick(focused(), Qt::Key_Tab);
    // The checks can only be reached if Ok is enabled with incomplete data; validation belongs to
    // the click and not to the state of the button.
    ASSERT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    // Read before the save so that it can be compared afterwards; it is empty for the case with
    // nothing picked and a new user code for the registered one.
    const QString code = control<QLineEdit>(edit, "txtNTRATM")->text();
    store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused()->objectName(), c.focus);
    EXPECT_EQ(chain(key), kFixtureChain);
    EXPECT_EQ(host.currentScreen(), edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtNTRATM")->text(), code);
    EXPECT_EQ(control<QLineEdit>(edit, "TXTNSEQNCTRATM")->text(), c.position);
    EXPECT_TRUE(edit->included().treatment.isEmpty());
}

// The cases also fix the order of the checks. "Lodos" is code 20, already at position 1: with
// position 5 only the code clashes, with position 1 both do and the code's message must win. "02"
// clashes with the stored position 2, so positions are compared as numbers. The cases about
// something else use position 3, which is free.
INSTANTIATE_TEST_SUITE_P(
    InOrder, IncludeChecks,
    ::testing::Values(
        IncludeCheck{"NoCode", "", "3", "Preenchimento obrigatório do código do tratamento", "txtTrat"},
        IncludeCheck{"NoPosition", "Grad", "", "Preenchimento obrigatório da seqüência do tratamento",
                     "TXTNSEQNCTRATM"},
        IncludeCheck{"PositionZero", "Grad", "00", "A seqüência do tratamento não pode ser zero ", "TXTNSEQNCTRATM"},
        IncludeCheck{"TreatmentInTheChain", "Lodos", "5", "Tipo de tratamento já informado para o despejo",
                     "txtTrat"},
        IncludeCheck{"TreatmentBeforePosition", "Lodos", "1", "Tipo de tratamento já informado para o despejo",
                     "txtTrat"},
        IncludeCheck{"PositionInTheChain", "Grad", "02", "Seqüência de tratamento já informada", "TXTNSEQNCTRATM"},
        IncludeCheck{"RegisteredCodeWithoutName", "*", "3",
                     "Preenchimento Obrigatório da Descrição da Unidade de Tratamento.", "txtDTRATM"}),
    [](const ::testing::TestParamInfo<IncludeCheck>& p) { return std::string(p.param.name); });

// ---- User treatments ----

TEST_F(TreatmentEditor, UserCodesAreTheWholeStoresAndTheirNamesAreOfferedAgain)
{
    // Another company's chain holds 901: this one, which never used it, is
    // offered 902.
    addUnit(other, 901, 3, "Biofiltro de turfa");
    // Opened only after the 901 was stored, because the user treatments on offer are expected in
    // its pick list further on.
    frminvttrat* edit = openEditor("IT");
    ASSERT_TRUE(edit);
    store.dialogs.expect(kCadastrar, Answer::Yes);
    // Text left in the search box, to show that registering a code clears it.
    type(control<QLineEdit>(edit, "txtTrat"), "zzz");
    click(control<QPushButton>(edit, "cmdCadastrar"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(control<QLineEdit>(edit, "txtTrat")->text().isEmpty());
    EXPECT_EQ(control<QLineEdit>(edit, "txtNTRATM")->text(), "902");
    EXPECT_TRUE(control<QFrame>(edit, "Panel3D1")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtDTRATM"));
    type(control<QLineEdit>(edit, "txtDTRATM"), "Filtro d'areia");
    // An apostrophe is turned into a grave accent while typing, and the name is stored that way.
    EXPECT_EQ(control<QLineEdit>(edit, "txtDTRATM")->text(), "Filtro d`areia");
    type(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), "3");
    store.dialogs.expect(kMais, Answer::Yes);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(edit->included().treatment, "902");

    // A user treatment stored elsewhere is picked with its name, no
    // description asked.
    pick(edit, "Biof");
    EXPECT_EQ(control<QLineEdit>(edit, "txtNTRATM")->text(), "901");
    EXPECT_EQ(control<QLineEdit>(edit, "txtDTRATM")->text(), "Biofiltro de turfa");
    EXPECT_FALSE(control<QFrame>(edit, "Panel3D1")->isEnabled());
    type(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), "4");
    store.dialogs.expect(kMais, Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // Skips the two fixture rows. The name goes into each chain row that uses a user treatment,
    // also for 901, which was picked and not registered here.
    EXPECT_EQ(chain(key).mid(2), (QStringList{"902/3/null/Filtro d`areia", "901/4/null/Biofiltro de turfa"}));
    testing_support::settle();
    EXPECT_EQ(listedTreatment(), "901");
}

TEST_F(TreatmentEditor, RegisteringAnsweredNoOrWithEveryCodeTakenChangesNothing)
{
    frminvttrat* edit = openEditor("IT");
    ASSERT_TRUE(edit);
    store.dialogs.expect(kCadastrar, Answer::No);
    click(control<QPushButton>(edit, "cmdCadastrar"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(control<QLineEdit>(edit, "txtNTRATM")->text().isEmpty());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtTrat"));

    // Takes the 99 codes from 901 to 999 after the editor was opened, so the refusal proves that
    // the store is read when the button is pressed. The positions run from 901 - 890 = 11 to 999 -
    // 890 = 109, clear of the fixture's 1 and 2.
    for (int code = 901; code <= 999; ++code)
        addUnit(other, code, code - 890, "Própria");
    // Two dialogs in this order: the question comes first even though no code is left, and the
    // refusal follows the Yes.
    store.dialogs.expect(kCadastrar, Answer::Yes)
        .expect("Superou o número de Unidade de Tratamento disponíveis para cadastro.", Answer::Ok, Buttons::Ok,
                Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdCadastrar"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(control<QLineEdit>(edit, "txtNTRATM")->text().isEmpty());
    EXPECT_FALSE(control<QFrame>(edit, "Panel3D1")->isEnabled());
}

// ---- The alteration ----

TEST_F(TreatmentEditor, AnAlterationOpensOnTheRowAsTheListShowsIt)
{
    addUnit(key, 905, 3, "Minha ETE");
    frminvttrat* edit = openEditor("AT", {100202, 1}, TreatmentKey{28, 2});
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtNTRATM")->text(), "28");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTNSEQNCTRATM")->text(), "2");
    EXPECT_EQ(control<QLineEdit>(edit, "TXTSREPTCTRATM")->text(), "R");
    // The chain row for 28 has a null name, so this text does not come from the row. For 905
    // further down the name is the one stored in the row.
    EXPECT_EQ(control<QLineEdit>(edit, "txtDTRATM")->text(), QStringLiteral("Decantação secundária"));
    EXPECT_EQ(control<QLineEdit>(edit, "txtnprocs")->text(), "100202");
    EXPECT_FALSE(control<QGroupBox>(edit, "pnlTrat")->isVisible());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdCadastrar")->isVisible());
    // Code, position and name identify the unit and cannot be altered; the mark is the only box
    // open to change, hence the focus on it.
    EXPECT_FALSE(control<QLineEdit>(edit, "TXTNSEQNCTRATM")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(edit, "txtDTRATM")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "TXTSREPTCTRATM"));
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
    click(control<QPushButton>(edit, "cmdfechr"));
    // Lets the first editor finish closing before the screen is opened again on another row.
    testing_support::settle();

    edit = openEditor("AT", {100202, 1}, TreatmentKey{905, 3});
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtDTRATM")->text(), "Minha ETE");
}

TEST_F(TreatmentEditor, AnAlterationOfARowNotThereDoesNotOpen)
{
    // Code 20 exists and position 2 exists, but not in the same row: both parts of the key must
    // match together.
    EXPECT_FALSE(openEditor("AT", {100202, 1}, TreatmentKey{20, 2}));
    EXPECT_FALSE(openEditor("AT", {100202, 1}, std::nullopt));
    EXPECT_FALSE(openEditor("IT", {100202, 7}));
    // The refusal is silent; the caller learns of it only from the editor not opening.
    EXPECT_TRUE(store.dialogs.shown().isEmpty());
}

TEST_F(TreatmentEditor, AnAlterationWritesOnlyTheMark)
{
    frminvttrat* edit = openEditor("AT", {100202, 1}, TreatmentKey{28, 2});
    ASSERT_TRUE(edit);
    // Emptying the box is how a mark is removed. It must be stored as null and not as an empty
    // string, which chain() would show as "28/2//null".
    QTest::keyClick(control<QLineEdit>(edit, "TXTSREPTCTRATM"), Qt::Key_Backspace);
    QTest::keyClick(control<QLineEdit>(edit, "TXTSREPTCTRATM"), Qt::Key_Tab);
    ASSERT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
    store.dialogs.expect(kAlterado, Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(chain(key), (QStringList{"20/1/null/null", "28/2/null/null"}));
    // The same unit of another declaration stays as it was.
    EXPECT_EQ(chain(other), kFixtureChain);
    // Only an include leaves a code for the list to select; an alteration leaves none.
    EXPECT_TRUE(edit->included().treatment.isEmpty());
    testing_support::settle();
    EXPECT_TRUE(current<effluents::frminvntaguar>());
}

TEST_F(TreatmentEditor, AUserTreatmentsAlterationKeepsItsName)
{
    addUnit(key, 905, 3, "Minha ETE");
    frminvttrat* edit = openEditor("AT", {100202, 1}, TreatmentKey{905, 3});
    ASSERT_TRUE(edit);
    type(control<QLineEdit>(edit, "TXTSREPTCTRATM"), "R");
    store.dialogs.expect(kAlterado);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // Shows that the update leaves DTRATM alone: a user treatment has its name nowhere but in such
    // rows, so clearing it here would lose it.
    EXPECT_EQ(chain(key).last(), "905/3/R/Minha ETE");
}

// ---- The repetition mark ----

struct MarkCase {
    const char* name;
    // One character, which fills the box and so sets off the check without a Tab.
    const char* typed;
    bool refused;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class RepetitionMark : public TreatmentEditor, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(RepetitionMark, IsROrNothing)
{
    const MarkCase& c = GetParam();
    frminvttrat* edit = openEditor("AT", {100202, 1}, TreatmentKey{20, 1});
    ASSERT_TRUE(edit);
    // Queued before the typing, since the refusal already appears when the full box tries to pass
    // the focus on.
    if (c.refused)
        store.dialogs.expect(kMarca, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    type(control<QLineEdit>(edit, "TXTSREPTCTRATM"), c.typed);
    store.dialogs.verifyDone();
    if (c.refused) {
        EXPECT_EQ(focused(), control<QLineEdit>(edit, "TXTSREPTCTRATM"));
        // The refused character stays in the box, upper-cased: "x" is shown as "X", and a blank
        // stays a blank.
        EXPECT_EQ(control<QLineEdit>(edit, "TXTSREPTCTRATM")->text(), QString(c.typed).toUpper());
        // Nor can a command be clicked past it.
        store.dialogs.expect(kMarca);
        click(control<QPushButton>(edit, "cmdOk"));
        store.dialogs.verifyDone();
        EXPECT_EQ(chain(key), kFixtureChain);
        return;
    }
    EXPECT_EQ(control<QLineEdit>(edit, "TXTSREPTCTRATM")->text(), "R");
    EXPECT_EQ(focused(), control<QPushButton>(edit, "cmdOk"));
    store.dialogs.expect(kAlterado);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(chain(key).first(), "20/1/R/null");
}

// A typed blank is refused although an emptied box is accepted: the space counts as a character
// other than R.
INSTANTIATE_TEST_SUITE_P(Typed, RepetitionMark,
                         ::testing::Values(MarkCase{"LowerCaseR", "r", false}, MarkCase{"Blank", " ", true},
                                           MarkCase{"OtherLetter", "x", true}),
                         [](const ::testing::TestParamInfo<MarkCase>& p) { return std::string(p.param.name); });

// ---- Leaving and failing ----

TEST_F(TreatmentEditor, CancelLeavesWithoutSaving)
{
    frminvttrat* edit = openEditor("IT");
    ASSERT_TRUE(edit);
    pick(edit, "Grad");
    type(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), "3");
    // Cancelled with a valid unit entered, one that Ok would have saved, so the unchanged chain is
    // due to the button and not to a check.
    click(control<QPushButton>(edit, "cmdCancl"));
    testing_support::settle();
    EXPECT_TRUE(current<effluents::frminvntaguar>());
    EXPECT_EQ(chain(key), kFixtureChain);
    EXPECT_TRUE(current<effluents::frminvntaguar>()->included().treatment.isEmpty());
}

struct FailedSave {
    const char* name;
    const char* operation;
    // The SQL verb put into the trigger. It must be the one the operation issues, INSERT for "IT"
    // and UPDATE for "AT", or the trigger would not fire and the save would succeed.
    const char* trigger;
};

void PrintTo(const FailedSave& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class FailedSaves : public TreatmentEditor, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaves, LeaveTheStoreAndTheScreenAsTheyWere)
{
    const FailedSave& c = GetParam();
    // Raised before the row is written, the abort makes the save fail inside the database, after
    // the editor's own checks have passed. Being temporary, the trigger lasts only as long as the
    // connection.
    db().executeScript(QString("CREATE TEMP TRIGGER bloqueio BEFORE %1 ON AGUATRATM "
                               "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;")
                           .arg(c.trigger));
    const bool include = QString(c.operation) == "IT";
    frminvttrat* edit = include ? openEditor("IT") : openEditor("AT", {100202, 1}, TreatmentKey{28, 2});
    ASSERT_TRUE(edit);
    if (include) {
        pick(edit, "Grad");
        type(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), "3");
    } else {
        QTest::keyClick(control<QLineEdit>(edit, "TXTSREPTCTRATM"), Qt::Key_Backspace);
    }
    QTest::keyClick(focused(), Qt::Key_Tab);
    store.dialogs.expect(kBloqueado);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(chain(key), kFixtureChain);
    // A failed save must not leave a transaction marked as open in the shared context, where it
    // would outlive this screen.
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    EXPECT_TRUE(edit->included().treatment.isEmpty());
    EXPECT_EQ(host.currentScreen(), edit);
    // The entry survives the failure: "Grad" is code 10, and the alteration still shows its 28.
    // With Ok still enabled the user can try again without retyping.
    EXPECT_EQ(control<QLineEdit>(edit, "txtNTRATM")->text(), include ? "10" : "28");
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Blocked, FailedSaves,
                         ::testing::Values(FailedSave{"Include", "IT", "INSERT"},
                                           FailedSave{"Alteration", "AT", "UPDATE"}),
                         [](const ::testing::TestParamInfo<FailedSave>& p) { return std::string(p.param.name); });

TEST_F(TreatmentEditor, AnAlterationOfAUnitGoneReportsNoSuccess)
{
    frminvttrat* edit = openEditor("AT", {100202, 1}, TreatmentKey{28, 2});
    ASSERT_TRUE(edit);
    // Removed after the editor has read the row. An UPDATE that matches no row is not an error in
    // SQL, so the editor has to notice it to avoid announcing a success.
    db().execute("DELETE FROM AGUATRATM WHERE NSEQNC = ? AND NTRATM = 28", {key.code.nseqnc});
    QTest::keyClick(control<QLineEdit>(edit, "TXTSREPTCTRATM"), Qt::Key_Backspace);
    QTest::keyClick(control<QLineEdit>(edit, "TXTSREPTCTRATM"), Qt::Key_Tab);
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n3021:Nenhum registro atual.");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(chain(key), QStringList{"20/1/null/null"});
    EXPECT_EQ(host.currentScreen(), edit);
}

// ---- Access keys ----

// Alt+O right after an edit presses "&Ok": the commands follow each change
// of a field, not only its leaving.
TEST_F(TreatmentEditor, AltORightAfterAnEditPressesOk)
{
    frminvttrat* edit = openEditor("AT", {100202, 1}, TreatmentKey{28, 2});
    ASSERT_TRUE(edit);
    // Puts the cursor behind the R, so that Backspace has something to delete. No Tab follows: the
    // buttons must react to the change itself.
    QTest::keyClick(control<QLineEdit>(edit, "TXTSREPTCTRATM"), Qt::Key_End);
    QTest::keyClick(control<QLineEdit>(edit, "TXTSREPTCTRATM"), Qt::Key_Backspace);
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdCancl")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
    store.dialogs.expect(kAlterado, Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    // Sent to the window and not to a widget, so that Qt treats it as a shortcut and finds the
    // button by its access key.
    QTest::keyClick(edit->windowHandle(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.dialogs.shown().isEmpty(); }));
    store.dialogs.verifyDone();
    EXPECT_EQ(chain(key), (QStringList{"20/1/null/null", "28/2/null/null"}));

    // A position typed with nothing picked: the include's checks answer.
    testing_support::settle();
    edit = openEditor("IT");
    ASSERT_TRUE(edit);
    type(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), "4");
    store.dialogs.expect("Preenchimento obrigatório do código do tratamento", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    QTest::keyClick(edit->windowHandle(), Qt::Key_O, Qt::AltModifier);
    // The list of shown dialogs is not emptied between the two halves of the test: the success
    // message was the first, so this refusal makes two.
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.shown().size() == 2; }));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtTrat"));
    // Typed back to what it held, the commands are as they were.
    type(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), "");
    QTest::keyClick(control<QLineEdit>(edit, "TXTNSEQNCTRATM"), Qt::Key_Backspace);
    // With the position empty again nothing differs from the freshly opened editor, so the buttons
    // compare contents and do not merely remember that something was typed.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechr")->isEnabled());
}

}  // namespace
