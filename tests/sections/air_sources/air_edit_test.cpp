/*
 * Drives the air source edit screen with simulated clicks and keys and checks what it shows, asks
 * and writes to the database. A fixture builds one declaration with unit 1 current, and its
 * helpers hand a task to the screen, pick list items, read the button state and fetch stored rows.
 * Most tests run the same path: hand over, edit, queue the expected message, click "&Ok", then
 * compare rows, focus and current screen. The message is queued before the click because the
 * screen asks it while the click is being handled. Later tests cover failed inserts and hand-overs
 * that are refused.
 */
#include "core/context.h"
#include "platform/grid.h"
#include "sections/air_sources/frmFontesPolucArConsl.h"
#include "sections/air_sources/frmfontepolucatmsf.h"
#include "sections/air_sources/screens.h"
#include "support/section_test.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using air_sources::EditTask;
using air_sources::frmFontesPolucArConsl;
using air_sources::frmfontepolucatmsf;
using air_sources::SourceKey;
using air_sources::StepKey;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::settle;
using testing_support::type;
using testing_support::control;

namespace {

// A step is keyed by its number in the unit and its process code, and both must match: the
// hand-over of {2, 9999} is refused although step 2 exists.
const StepKey kPaint{2, 1034};
const StepKey kExtrusion{1, 1050};
// Machine code first, then the identifier that tells apart machines of the same code: {1030, 1} is
// the declared booth, while the constructor adds {1030, 2}.
const SourceKey kBooth{1030, 1};

// Unit 1 of a full declaration: the extrusion step (1) is not an air step
// yet; the paint step (2) has the paint booth (1030) as its source, and
// offers besides a second booth (1030 {2}) and an own oven (999001) whose
// capacity unit is not given.
class AirEditTest : public testing_support::SectionTest {
protected:
    AirEditTest()
    {
        for (const char* form : {"frminvntaguar", "frmCombustivelConsl"})
            host.standIn(form);
        air_sources::registerScreens(store.navigator);
        testing_support::DeclarationData data;
        data.nmuncp = 7;
        data.nseqnc = 1234;
        // The key has to exist before the declaration is opened and before machine() runs, since
        // both use it. The unit number and name set next complete the context, and the header test
        // finds that name in its unit box.
        key = testing_support::fullDeclarationWithEverySection(store.db(), data);
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("LINHA DE EXTRUSÃO");
        // The second booth is stored without a name of its own, yet the list shows it as "Cabine
        // de pintura {2}", so its text does not come from this column. The oven does bring its
        // name, and its null QVariant stores NULL as the capacity unit.
        machine(1030, 2, "", 2, 3406);
        machine(999001, 1, "Estufa", 3, QVariant());
    }

    // Adds a machine to unit 1 and ties it to step 2, with a fixed capacity of 12.5 that the tests
    // read back as "12,5". id(key) fills the first three placeholders and the five arguments fill
    // the others, so the order of the list must follow the column order.
    void machine(int code, int ident, const QString& name, int quantity, const QVariant& capacityUnit)
    {
        store.db().execute("INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, DFONTE, "
                           "QFONTE, QCAPCD, CUNIDDMEDDA1, NPROCSIDENT, ISITCA) "
                           "VALUES (?, ?, ?, 1, ?, ?, ?, ?, 12.5, ?, 2, '')",
                           id(key) + QVariantList{code, ident, name, quantity, capacityUnit});
    }

    // The edit screen as the list opens it: handed over, then shown.
    frmfontepolucatmsf* edit(const EditTask& task)
    {
        // prepare() runs before the screen is shown, and its result decides whether it is shown at
        // all. The static_cast relies on this name being registered for this very class.
        core::Screen* s = store.navigator.showIfPrepared("frmfontepolucatmsf", [&](core::Screen* screen) {
            return static_cast<frmfontepolucatmsf*>(screen)->prepare(task);
        });
        auto* e = qobject_cast<frmfontepolucatmsf*>(s);
        // A refused hand-over gives null here, and the cast passes it on, so callers assert on the
        // result before they use it.
        if (e)
            testing_support::showActive(e);
        return e;
    }

    // Keys left out stay empty optionals, which differs from a key that matches nothing. The
    // hand-over test at the end uses both kinds.
    static EditTask task(const char* op, std::optional<StepKey> step = {}, std::optional<SourceKey> source = {})
    {
        EditTask t;
        t.operation = QString::fromLatin1(op);
        t.step = step;
        t.source = source;
        return t;
    }

    // Chooses an item as the user does: the list dropped down, the item taken.
    static void pick(QComboBox* box, const QString& text)
    {
        // Finds the index by the exact text. An empty text is a real choice when the list has an
        // empty item, as the chimney list does: it gives 0, not -1.
        const int at = box->findText(text);
        // A fatal assertion leaves just this helper, not the test that called it, so a failed pick
        // is recorded and the test still goes on with its next line.
        ASSERT_GE(at, 0) << text.toStdString();
        // A step list that the screen has already opened is used as it is, because another click
        // could close it.
        if (!box->view()->isVisible())
            click(box);
        ASSERT_TRUE(box->view()->isVisible());
        // The dropped list takes no click at once after it opens: the keys.
        QAbstractItemView* view = box->view();
        // Home gives a known start whatever was chosen before, then one Down per index. "2 -
        // Pintura" at index 1 takes one Down, and an item at index 0 takes none.
        QTest::keyClick(view, Qt::Key_Home);
        for (int i = 0; i < at; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        settle();
        // The window system hands the screen back its activation.
        if (QApplication::activeWindow() != box->window()) {
            QApplication::setActiveWindow(box->window());
            settle();
        }
        // Read after the events have run, so it also catches a screen that changes the choice in
        // reaction to it.
        EXPECT_EQ(box->currentIndex(), at);
    }

    static QStringList items(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // Replaces the text through key events, so the box's own input filter and edit signals take
    // part, which setText() would bypass. The focus stays in the box; tests that need the leaving
    // of the field send a Tab afterwards.
    static void retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // Reads the changed state from the buttons: "&Ok" and "&Cancelar" must be on together, and the
    // close button must be on exactly when they are off. A mismatch is reported as a failure, but
    // the state of "&Ok" is still returned.
    static bool dirty(const frmfontepolucatmsf* e)
    {
        const bool ok = control<QPushButton>(e, "cmdOk")->isEnabled();
        EXPECT_EQ(control<QPushButton>(e, "cmdCancelar")->isEnabled(), ok);
        EXPECT_EQ(control<QPushButton>(e, "cmdfechar")->isEnabled(), !ok);
        return ok;
    }

    // Gives hours, days, chimney and process code in that order, or an empty list when there is no
    // such row. A comparison with a full list therefore also proves that the row exists. NULL
    // columns come back as 0 through toInt().
    QVariantList sourceRow(int step, int code, int ident)
    {
        const auto r = store.db().first("SELECT QHORADIA, QDIAANO, NCHAMNIDENT, NPROCS FROM ARFONTE WHERE NMUNCP = ? "
                                        "AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = 1 AND NPROCSIDENT = ? "
                                        "AND CFONTE = ? AND NFONTEIDENT = ?",
                                        id(key) + QVariantList{step, code, ident});
        if (!r)
            return {};
        return {r->value(0).toInt(), r->value(1).toInt(), r->value(2).toInt(), r->value(3).toInt()};
    }

    // Changes the rows of machine code 1030 in unit 1 whatever their step or identifier. It has to
    // run before edit(), because the screen compares with the values it was handed on entry.
    void setSource(int hours, int days, int chimney)
    {
        store.db().execute("UPDATE ARFONTE SET QHORADIA = ?, QDIAANO = ?, NCHAMNIDENT = ? WHERE NMUNCP = ? "
                           "AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = 1 AND CFONTE = 1030",
                           QVariantList{hours, days, chimney} + id(key));
    }

    testing_support::DeclarationKey key;
};

// --- The frame --------------------------------------------------------------

TEST_F(AirEditTest, HeaderFramesAndButtonsOnEntry)
{
    auto* e = edit(task("Incluir_Fonte", kPaint));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), "Fontes de Poluição do Ar");
    // Municipality number 7 is padded to three digits, and 1234 to seven with a hyphen before the
    // last: 0001234 becomes 000123-4.
    EXPECT_EQ(control<QLineEdit>(e, "txtQDX")->text(), "007 000123-4");
    EXPECT_EQ(control<QLineEdit>(e, "txtdUniddProdt")->text(), "LINHA DE EXTRUSÃO");
    EXPECT_FALSE(control<QGroupBox>(e, "fraCbclh")->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(e, "fraprocs")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(e, "fraprocs")->isEnabled());
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->currentText(), "2 - Pintura");
    EXPECT_TRUE(control<QGroupBox>(e, "frafonte")->isVisible() && control<QGroupBox>(e, "frafonte")->isEnabled());
    EXPECT_EQ(focused(), control<QComboBox>(e, "cmbdfonte"));
    EXPECT_FALSE(dirty(e));
    // The display boxes take no focus: Tab goes selector, hours, days, chimney.
    QWidget* order[] = {control<QLineEdit>(e, "txtqPerdoFuncmHora"), control<QLineEdit>(e, "txtqPerdoFuncmDia"),
                        control<QComboBox>(e, "cmbChamn")};
    for (QWidget* next : order) {
        // The key goes to whichever control has the focus, so the steps build on each other and a
        // wrong stop also shifts the ones after it.
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), next) << next->objectName().toStdString();
    }
}

TEST_F(AirEditTest, DirtyCheckComparesFieldByField)
{
    // Values chosen for the last check below: 1 and 23 written together read 123, and so do 12 and
    // 3. A comparison of the joined texts would see no change, while one field by field does.
    setSource(1, 23, 999);
    auto* e = edit(task("Alterar_Fonte", kPaint, kBooth));
    ASSERT_TRUE(e);
    EXPECT_FALSE(dirty(e));

    // Typed and restored: changed as it is typed, unchanged once restored.
    retype(control<QLineEdit>(e, "txtqPerdoFuncmHora"), "5");
    EXPECT_TRUE(dirty(e));
    QTest::keyClick(control<QLineEdit>(e, "txtqPerdoFuncmHora"), Qt::Key_Tab);
    EXPECT_TRUE(dirty(e));
    retype(control<QLineEdit>(e, "txtqPerdoFuncmHora"), "1");
    QTest::keyClick(control<QLineEdit>(e, "txtqPerdoFuncmHora"), Qt::Key_Tab);
    EXPECT_FALSE(dirty(e));

    // Hours 1 and days 23 becoming 12 and 3 is a change.
    retype(control<QLineEdit>(e, "txtqPerdoFuncmHora"), "12");
    QTest::keyClick(control<QLineEdit>(e, "txtqPerdoFuncmHora"), Qt::Key_Tab);
    retype(control<QLineEdit>(e, "txtqPerdoFuncmDia"), "3");
    QTest::keyClick(control<QLineEdit>(e, "txtqPerdoFuncmDia"), Qt::Key_Tab);
    EXPECT_TRUE(dirty(e));

    // "&Cancelar" drops it without a question.
    click(control<QPushButton>(e, "cmdCancelar"));
    settle();
    EXPECT_TRUE(current<frmFontesPolucArConsl>());
    // The row still holds the values set at the start, so the typed 12 and 3 were dropped and not
    // saved on the way out.
    EXPECT_EQ(sourceRow(2, 1030, 1), (QVariantList{1, 23, 999, 1034}));
}

TEST_F(AirEditTest, OkTurnsApostrophesIntoBackquotes)
{
    auto* e = edit(task("Alterar_Fonte", kPaint, kBooth));
    ASSERT_TRUE(e);
    // Pasted past the key filter.
    control<QLineEdit>(e, "txtqPerdoFuncmHora")->setText("6'");
    control<QLineEdit>(e, "txtqPerdoFuncmHora")->setFocus();
    QTest::keyClick(control<QLineEdit>(e, "txtqPerdoFuncmHora"), Qt::Key_Tab);
    // The text is read while the message is up, since a finished alteration leaves the edit
    // screen. The box shows 6` by then, and the stored hours still read as the number 6.
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX").whenShown([&] {
        EXPECT_EQ(control<QLineEdit>(e, "txtqPerdoFuncmHora")->text(), "6`");
    });
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    EXPECT_EQ(sourceRow(2, 1030, 1).value(0), 6);
}

// --- Steps ------------------------------------------------------------------

// The step list opens by itself with nothing chosen: its first Down is the
// first step, which Enter takes.
TEST_F(AirEditTest, TheFirstDownInTheStepListIsTheFirstStep)
{
    auto* e = edit(task("Incluir_Processo"));
    ASSERT_TRUE(e);
    settle();
    QAbstractItemView* view = control<QComboBox>(e, "txtdetapa")->view();
    ASSERT_TRUE(view->isVisible());
    // With index -1 there is no current item, so a list that marked its first item on opening
    // would move on to "2 - Pintura" here.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->currentText(), "1 - Extrusão");
}


// The list the screen opens by itself is read under the list's name, and
// Tab leaves it for the next control, as from the list closed.
TEST_F(AirEditTest, TheStepListOpenedByItselfIsNamedAndLeftByTab)
{
    auto* e = edit(task("Incluir_Processo"));
    ASSERT_TRUE(e);
    settle();
    ASSERT_TRUE(control<QComboBox>(e, "txtdetapa")->view()->isVisible());
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->view()->accessibleName(), "ETAPA DO PROCESSO");
    // The expected control is worked out from the focus chain instead of being named, skipping
    // what is hidden, disabled or not reachable by Tab. The chain is circular, so the walk comes
    // round to the selector itself if nothing else qualifies.
    QWidget* next = control<QComboBox>(e, "txtdetapa")->nextInFocusChain();
    while (next && !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
    QTest::keyClick(control<QComboBox>(e, "txtdetapa")->view(), Qt::Key_Tab);
    settle();
    EXPECT_FALSE(control<QComboBox>(e, "txtdetapa")->view()->isVisible());
    EXPECT_EQ(focused(), next);
}

TEST_F(AirEditTest, IncludingStepsListDropsDownAndDuplicateRefused)
{
    auto* e = edit(task("Incluir_Processo"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(control<QGroupBox>(e, "fraprocs")->isVisible() && control<QGroupBox>(e, "fraprocs")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>(e, "frafonte")->isVisible());
    EXPECT_EQ(items(control<QComboBox>(e, "txtdetapa")), (QStringList{"1 - Extrusão", "2 - Pintura"}));
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->currentIndex(), -1);
    settle();
    EXPECT_TRUE(control<QComboBox>(e, "txtdetapa")->view()->isVisible());

    // The paint step is an air step already.
    pick(control<QComboBox>(e, "txtdetapa"), "2 - Pintura");
    EXPECT_TRUE(dirty(e));
    // The refusal keeps the choice, and the count stays at the two AR rows that the declaration
    // starts with.
    store.dialogs.expect("Etapa já cadastrada", Answer::Ok, Buttons::Ok, Icon::None, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->currentText(), "2 - Pintura");
    EXPECT_EQ(rows("AR", key), 2);

    // Yes: the screen stays, the choice emptied for the next step.
    pick(control<QComboBox>(e, "txtdetapa"), "1 - Extrusão");
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::Yes, Buttons::YesNo,
                         Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    EXPECT_EQ(current<frmfontepolucatmsf>(), e);
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->currentIndex(), -1);
    EXPECT_EQ(focused(), control<QComboBox>(e, "txtdetapa"));
    // For a step the included key is its number as text. The list uses it to come back to the new
    // row.
    EXPECT_EQ(e->included().key, "1");
    // "&Ok" stays on after the save until the selector is left: then the
    // empty choice equals the activation's and the click finds it off.
    ASSERT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    click(control<QPushButton>(e, "cmdOk"));
    EXPECT_FALSE(dirty(e));
    EXPECT_EQ(rows("AR", key), 3);
    // The process code is not typed by the user: 1050 has to come from the chosen step, the same
    // pair as in kExtrusion.
    EXPECT_EQ(store.db()
                  .scalar("SELECT NPROCS FROM AR WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = 1 "
                          "AND NPROCSIDENT = 1",
                          id(key))
                  .toInt(),
              1050);
}

TEST_F(AirEditTest, RoadFromTheListIncludesAStepAndComesBackToIt)
{
    auto* list = open<frmFontesPolucArConsl>("frmFontesPolucArConsl");
    ASSERT_TRUE(list);
    ASSERT_EQ(control<platform::Grid>(list, "fgrProces")->Rows(), 2);
    click(control<QPushButton>(list, "cmdIncluir"));
    auto* e = current<frmfontepolucatmsf>();
    ASSERT_TRUE(e);
    // The list opened this screen itself, not edit(), so the activation that edit() gives has to
    // be done here before keys are sent.
    testing_support::showActive(e);
    settle();
    pick(control<QComboBox>(e, "txtdetapa"), "1 - Extrusão");
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    // The list is looked up again, as it need not be the object that was current before the edit
    // screen opened.
    list = current<frmFontesPolucArConsl>();
    ASSERT_TRUE(list);
    ASSERT_EQ(control<platform::Grid>(list, "fgrProces")->Rows(), 3);
    EXPECT_EQ(
        control<platform::Grid>(list, "fgrProces")->TextMatrix(control<platform::Grid>(list, "fgrProces")->Row(), 0),
        "1");
    // The mark has been used up: once the new step's row is selected, the list keeps no included
    // key that could move the selection again later.
    EXPECT_TRUE(list->included(frmFontesPolucArConsl::Processos).isEmpty());
}

// --- Sources ----------------------------------------------------------------

TEST_F(AirEditTest, SourceChoiceShowsTheMachine)
{
    auto* e = edit(task("Incluir_Fonte", kPaint));
    ASSERT_TRUE(e);
    // Only the step's machines, by description; a second occurrence named with its identifier.
    EXPECT_EQ(items(control<QComboBox>(e, "cmbdfonte")),
              (QStringList{"Cabine de pintura", "Cabine de pintura {2}", "Estufa"}));
    EXPECT_EQ(items(control<QComboBox>(e, "cmbChamn")), (QStringList{"", "1"}));
    // Index -1 means that nothing is chosen, while 0 would be the empty item. The two look alike
    // on the screen, so the index is checked and not the text.
    EXPECT_EQ(control<QComboBox>(e, "cmbChamn")->currentIndex(), -1);

    pick(control<QComboBox>(e, "cmbdfonte"), "Cabine de pintura {2}");
    EXPECT_EQ(control<QLineEdit>(e, "txtqFonte")->text(), "2");
    EXPECT_EQ(control<QLineEdit>(e, "txtqCapcdFonte")->text(), "12,5");
    EXPECT_FALSE(control<QLineEdit>(e, "txtcUnidd1")->text().isEmpty());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqPerdoFuncmHora"));
    EXPECT_TRUE(dirty(e));

    // A machine without a capacity unit: its quantity and capacity, the unit empty.
    pick(control<QComboBox>(e, "cmbdfonte"), "Estufa");
    // Chosen right after a booth that has a unit, so the empty unit below shows that the former
    // machine's unit was cleared.
    EXPECT_EQ(control<QLineEdit>(e, "txtqFonte")->text(), "3");
    EXPECT_EQ(control<QLineEdit>(e, "txtqCapcdFonte")->text(), "12,5");
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd1")->text(), "");

    // Hours and days take digits only, two and three of them.
    type(control<QLineEdit>(e, "txtqPerdoFuncmHora"), "a2b45");
    EXPECT_EQ(control<QLineEdit>(e, "txtqPerdoFuncmHora")->text(), "24");
    type(control<QLineEdit>(e, "txtqPerdoFuncmDia"), "3x666");
    EXPECT_EQ(control<QLineEdit>(e, "txtqPerdoFuncmDia")->text(), "366");
}

// One refused save: what is entered, the message it must bring and where the focus must land.
// Texts are tested by their first character, so an unused one is "" and must not be null.
struct SourceCase {
    const char* source;  // "" for none
    const char* hours;
    const char* days;
    const char* message;
    Icon icon;
    const char* focus;  // "" where the focus stays (on the button clicked)
};

// Found by GoogleTest through the type's namespace. A failing case is then named by its message
// instead of by the bytes of the struct.
void PrintTo(const SourceCase& c, std::ostream* os)
{
    *os << c.message;
}

class SourceChecks : public AirEditTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceChecks, RefuseAndWriteNothing)
{
    const SourceCase& c = GetParam();
    auto* e = edit(task("Incluir_Fonte", kPaint));
    ASSERT_TRUE(e);
    if (*c.source)
        pick(control<QComboBox>(e, "cmbdfonte"), c.source);
    type(control<QLineEdit>(e, "txtqPerdoFuncmHora"), c.hours);
    type(control<QLineEdit>(e, "txtqPerdoFuncmDia"), c.days);
    QTest::keyClick(control<QLineEdit>(e, "txtqPerdoFuncmDia"), Qt::Key_Tab);
    // Something is entered in every case, so the screen counts as changed and the refusal comes
    // from the checks behind the button, not from a disabled button.
    ASSERT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, c.icon, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(focused(), *c.focus ? e->findChild<QWidget*>(c.focus) : control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(rows("ARFONTE", key), 2);
    EXPECT_EQ(current<frmfontepolucatmsf>(), e);
}

// The checks run in the order source, hours, days, duplicate, and each case fails at one of them
// with the earlier ones satisfied. 25 and 367 lie just above the limits of 24 and 366. The last
// case shows that 0 is a valid entry, unlike an empty box: 0 and 0 pass both range checks and
// reach the duplicate check, as the booth is already a source.
INSTANTIATE_TEST_SUITE_P(
    AirEdit, SourceChecks,
    ::testing::Values(
        SourceCase{"", "8", "200", "Seleção Obrigatória da Fonte", Icon::Critical, "cmbdfonte"},
        SourceCase{"Estufa", "", "200", "Preenchimento Obrigatório das Horas/Dia de Funcionamento", Icon::Critical,
                   "txtqPerdoFuncmHora"},
        SourceCase{"Estufa", "25", "200", "Preenchimento Incorreto das Horas/Dia de Funcionamento", Icon::Critical,
                   "txtqPerdoFuncmHora"},
        SourceCase{"Estufa", "8", "", "Preenchimento Obrigatório dos Dias/Ano de Funcionamento", Icon::Critical,
                   "txtqPerdoFuncmDia"},
        SourceCase{"Estufa", "8", "367", "Preenchimento Incorreto dos Dias/Ano de Funcionamento", Icon::Critical,
                   "txtqPerdoFuncmDia"},
        SourceCase{"Cabine de pintura", "0", "0", "Fonte já cadastrada", Icon::None, ""}));

TEST_F(AirEditTest, IncludingSourcesWritesTheirOwnIdentifierAndChimney)
{
    auto* e = edit(task("Incluir_Fonte", kPaint));
    ASSERT_TRUE(e);
    // The empty chimney item stores 999; Yes keeps the screen for the next source.
    pick(control<QComboBox>(e, "cmbdfonte"), "Cabine de pintura {2}");
    type(control<QLineEdit>(e, "txtqPerdoFuncmHora"), "24");
    type(control<QLineEdit>(e, "txtqPerdoFuncmDia"), "366");
    pick(control<QComboBox>(e, "cmbChamn"), "");
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::Yes, Buttons::YesNo,
                         Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    EXPECT_EQ(sourceRow(2, 1030, 2), (QVariantList{24, 366, 999, 1034}));
    // For a source the included key is the machine code alone, so it does not tell the two booths
    // apart.
    EXPECT_EQ(e->included().key, "1030");
    EXPECT_EQ(control<QComboBox>(e, "cmbdfonte")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(e, "cmbChamn")->currentIndex(), -1);
    for (QLineEdit* box : {control<QLineEdit>(e, "txtqFonte"), control<QLineEdit>(e, "txtqCapcdFonte"),
                           control<QLineEdit>(e, "txtcUnidd1"), control<QLineEdit>(e, "txtqPerdoFuncmHora"),
                           control<QLineEdit>(e, "txtqPerdoFuncmDia")})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_EQ(focused(), control<QComboBox>(e, "cmbdfonte"));
    // The saved booth is still offered along with the others. A repeat is refused on "&Ok" and not
    // by shortening the list.
    EXPECT_EQ(control<QComboBox>(e, "cmbdfonte")->count(), 3);

    // Chimney 1 is stored as chosen; No goes back to the list with the source.
    pick(control<QComboBox>(e, "cmbdfonte"), "Estufa");
    type(control<QLineEdit>(e, "txtqPerdoFuncmHora"), "0");
    type(control<QLineEdit>(e, "txtqPerdoFuncmDia"), "0");
    pick(control<QComboBox>(e, "cmbChamn"), "1");
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    EXPECT_EQ(sourceRow(2, 999001, 1), (QVariantList{0, 0, 1, 1034}));
    EXPECT_TRUE(current<frmFontesPolucArConsl>());
}

// In an alteration the machine is part of the row's key, so its panel is disabled while the frame
// around it stays usable. The focus starts on the hours, the first field that can change.
TEST_F(AirEditTest, AlteringASourceLocksTheMachineAndSaves)
{
    auto* e = edit(task("Alterar_Fonte", kPaint, kBooth));
    ASSERT_TRUE(e);
    EXPECT_FALSE(control<QGroupBox>(e, "fraprocs")->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(e, "frafonte")->isVisible() && control<QGroupBox>(e, "frafonte")->isEnabled());
    EXPECT_FALSE(control<QWidget>(e, "picFonte")->isEnabled());
    EXPECT_EQ(control<QComboBox>(e, "cmbdfonte")->currentText(), "Cabine de pintura");
    EXPECT_EQ(control<QLineEdit>(e, "txtqPerdoFuncmHora")->text(), "8");
    EXPECT_EQ(control<QLineEdit>(e, "txtqPerdoFuncmDia")->text(), "250");
    EXPECT_EQ(control<QComboBox>(e, "cmbChamn")->currentIndex(), -1);  // 999: no chimney chosen
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqPerdoFuncmHora"));
    EXPECT_FALSE(dirty(e));

    // The checks of the hours and days, not of the source.
    retype(control<QLineEdit>(e, "txtqPerdoFuncmHora"), "30");
    QTest::keyClick(control<QLineEdit>(e, "txtqPerdoFuncmHora"), Qt::Key_Tab);
    store.dialogs.expect("Preenchimento Incorreto das Horas/Dia de Funcionamento", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqPerdoFuncmHora"));

    retype(control<QLineEdit>(e, "txtqPerdoFuncmHora"), "10");
    pick(control<QComboBox>(e, "cmbChamn"), "1");
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    // Hours and chimney changed and the days kept their 250, so an untouched field is written back
    // as it was handed over.
    EXPECT_EQ(sourceRow(2, 1030, 1), (QVariantList{10, 250, 1, 1034}));
    EXPECT_TRUE(current<frmFontesPolucArConsl>());
}

TEST_F(AirEditTest, AFailedInsertKeepsWhatWasTypedAndMarksNothing)
{
    // The triggers make the inserts fail inside SQLite. Being TEMP they exist for this connection
    // alone, so the screen must write through store.db() to meet them. The 1811 in the messages is
    // SQLite's extended code for a constraint raised by a trigger: 19 + 7 * 256.
    store.db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON AR BEGIN SELECT RAISE(ABORT, 'etapa'); END;"
                             "CREATE TEMP TRIGGER bloqueio2 BEFORE INSERT ON ARFONTE "
                             "BEGIN SELECT RAISE(ABORT, 'fonte'); END;");
    auto* e = edit(task("Incluir_Processo"));
    ASSERT_TRUE(e);
    settle();
    pick(control<QComboBox>(e, "txtdetapa"), "1 - Extrusão");
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:etapa", Answer::Ok);
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    EXPECT_EQ(current<frmfontepolucatmsf>(), e);
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->currentText(), "1 - Extrusão");
    // Three traces of a success must be absent after the failure: the included key, an open
    // transaction in the context and the emptied selector. The typed choice stays for another try.
    EXPECT_TRUE(e->included().key.isEmpty());
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    e->close();
    settle();

    e = edit(task("Incluir_Fonte", kPaint));
    ASSERT_TRUE(e);
    pick(control<QComboBox>(e, "cmbdfonte"), "Estufa");
    type(control<QLineEdit>(e, "txtqPerdoFuncmHora"), "8");
    type(control<QLineEdit>(e, "txtqPerdoFuncmDia"), "200");
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:fonte", Answer::Ok);
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    EXPECT_EQ(current<frmfontepolucatmsf>(), e);
    EXPECT_EQ(control<QComboBox>(e, "cmbdfonte")->currentText(), "Estufa");
    EXPECT_EQ(control<QLineEdit>(e, "txtqPerdoFuncmDia")->text(), "200");
    EXPECT_TRUE(e->included().key.isEmpty());
    // Counted after both failures: the two rows of each table are those the declaration started
    // with, so neither attempt left a partial write.
    EXPECT_EQ(rows("AR", key), 2);
    EXPECT_EQ(rows("ARFONTE", key), 2);
}

// --- The hand-over ----------------------------------------------------------

TEST_F(AirEditTest, HandOverOfAStoredChimneyAndAPowerOnlyMachine)
{
    // The booth on chimney 1 selects that item.
    setSource(8, 250, 1);
    auto* e = edit(task("Alterar_Fonte", kPaint, kBooth));
    ASSERT_TRUE(e);
    EXPECT_EQ(control<QComboBox>(e, "cmbChamn")->currentText(), "1");
    // The booth has no capacity: it shows empty, with its unit's symbol.
    EXPECT_EQ(control<QLineEdit>(e, "txtqCapcdFonte")->text(), "");
    EXPECT_EQ(control<QLineEdit>(e, "txtqFonte")->text(), "1");
    e->close();
    settle();

    // A source on the oven, which has no capacity unit, can be handed over.
    store.db().execute("INSERT INTO ARFONTE (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, "
                       "QHORADIA, QDIAANO, NCHAMNIDENT) VALUES (?, ?, ?, 1, 2, 1034, 999001, 1, 4, 100, 999)",
                       id(key));
    // Including a material needs an existing source, hence the row inserted just before. The
    // screen shows step and source for reference, with both frames disabled.
    e = edit(task("Incluir_Material", kPaint, SourceKey{999001, 1}));
    ASSERT_TRUE(e);
    EXPECT_EQ(control<QComboBox>(e, "cmbdfonte")->currentText(), "Estufa");
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd1")->text(), "");
    EXPECT_EQ(control<QLineEdit>(e, "txtqPerdoFuncmHora")->text(), "4");
    EXPECT_TRUE(control<QGroupBox>(e, "fraprocs")->isVisible() && !control<QGroupBox>(e, "fraprocs")->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(e, "frafonte")->isVisible() && !control<QGroupBox>(e, "frafonte")->isEnabled());
}

// prepare() must refuse a task whose keys are absent or match no stored row. It goes to the
// navigator directly, since the answer matters here and no screen is to be activated.
TEST_F(AirEditTest, HandOverThatFindsNothingShowsNoScreen)
{
    const EditTask missing[] = {
        task("Incluir_Fonte", kExtrusion),                             // no air step 1
        task("Incluir_Fonte"),                                         // no step at all
        task("Alterar_Fonte", kPaint, SourceKey{999001, 1}),           // the oven is no source
        task("Incluir_Polnt", StepKey{2, 9999}, kBooth),               // another process code
    };
    for (const EditTask& t : missing) {
        EXPECT_FALSE(store.navigator.showIfPrepared("frmfontepolucatmsf", [&](core::Screen* s) {
            return static_cast<frmfontepolucatmsf*>(s)->prepare(t);
        })) << t.operation.toStdString();
    }
    settle();
    // A null result alone would not prove that nothing appeared, so the host's list of shown
    // screens is checked too, after pending events have run.
    EXPECT_TRUE(host.shown.isEmpty());
}

}  // namespace
