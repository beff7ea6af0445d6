/*
 * Drives the grant list screen through its own widgets and checks what comes out of it: grid rows
 * and options, rows left in AGUAOUTRG, dialogs shown, the next screen, and the task handed to the
 * point screen. The fixture replaces the point screen with a recording fake, so including and
 * altering end at the hand-over. Two inputs shape the list: the three context flags say which
 * kinds apply, and the disposal code in AGUA says whether discharge points are listed. Tests set
 * both before opening the list, and reopen it after changing them. The remembered row travels
 * between openings in gLinhaGrade.
 */
#include "core/context.h"
#include "platform/grid.h"
#include "sections/water_balance/FrmOutrgConsl.h"
#include "sections/water_balance/edit_task.h"
#include "sections/water_balance/screens.h"
#include "support/section_test.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using water_balance::FrmOutrgConsl;
using water_balance::GrantTask;
using testing_support::control;
using testing_support::controls;

namespace {

// Stands in for the grant point screen: keeps what it is handed and
// answers as told.
class FakePoint : public water_balance::GrantPointScreen {
    Q_OBJECT
public:
    // The form name given to the base is the one the fixture registers this fake under, and the
    // one the tests compare with formName().
    FakePoint(core::Context& ctx, bool found) : GrantPointScreen(ctx, QStringLiteral("FrmOutrgSuprf")), found_(found)
    {
    }
    // Records the task before answering, so a hand-over answered with false can still be
    // inspected. On false the list reports the missing record and stays the current screen.
    bool prepare(const GrantTask& task) override
    {
        handed = task;
        ++handings;
        return found_;
    }
    // Static because the navigator builds a new FakePoint for each opening and the tests hold no
    // pointer to it. The values therefore outlive the screen, and also the test, which is why the
    // fixture resets them.
    static inline GrantTask handed;
    // Counts calls to prepare, whatever it answered. An unchanged count shows that a click handed
    // nothing over, which the last task alone could not show.
    static inline int handings = 0;

private:
    bool found_;
};

// The three refusals differ in their closing words, which name the kind that lacks a point. They
// are compared in full, read as UTF-8, so a changed accent or capital fails the test.
const char* const kSupMissing =
    "Preenchimento Obrigatório ao Menos da Posição Geográfica (UTM-N, UTM-E e Altitude) de Águas Superficiais";
const char* const kSubMissing =
    "Preenchimento Obrigatório ao Menos da Posição Geográfica (UTM-N, UTM-E e Altitude) de Águas Subterrâneas";
const char* const kEflMissing =
    "Preenchimento Obrigatório ao Menos da Posição Geográfica (UTM-N, UTM-E e Altitude) de Efluentes Líquidos";

// A full declaration, whose cooling effluent goes into a river, with the
// fixture's point 1 of each kind plus SUP 3, SUP 2, SUB 7 and EFL 2. The
// rows, in the grid: SUP 1, 2, 3, SUB 1, 7, EFL 1, 2.
class GrantListTest : public testing_support::SectionTest {
protected:
    // Order matters here. The section's own screens are registered first, so that the later
    // registrations under the same names take their place. The key must be filled before point()
    // runs, because every insert binds it.
    GrantListTest()
    {
        water_balance::registerScreens(store.navigator);
        for (const char* form : {"frmBalancHidrc", "frmChamnPolntConsl", "frmMontrConsl"})
            host.standIn(form);
        store.navigator.registerScreen("FrmOutrgConsl", [](core::Context& c) { return new FrmOutrgConsl(c); });
        registerPoint(true);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        flags("sim", "sim", "sim");
        // No row is remembered at the start, so a list opened without further setup does not
        // depend on an earlier choice.
        store.ctx.gLinhaGrade.clear();
        // The statics of the fake survive from one test to the next, and one test compares the
        // count with an exact 3.
        FakePoint::handings = 0;
        FakePoint::handed = {};
        // 3 goes in before 2 on purpose: a grid showing SUP 1, 2, 3 proves that the list sorts,
        // not that it repeats the order of insertion.
        point("SUP", 3);
        point("SUP", 2);
        point("SUB", 7);
        point("EFL", 2);
    }

    // Can be called again within a test to change the answer, as long as that happens before the
    // point screen is opened. The last registration is the one that counts.
    void registerPoint(bool found)
    {
        // The flag is captured by value because the factory runs long after this call has
        // returned.
        store.navigator.registerScreen("FrmOutrgSuprf",
                                       [found](core::Context& c) { return new FakePoint(c, found); });
    }
    // "sim" makes a kind apply and "nao" does not. The flags go straight into the context, not
    // into the database, so they last until the next call.
    void flags(const char* sup, const char* sub, const char* efl)
    {
        store.ctx.gOutorgaSup = QString::fromLatin1(sup);
        store.ctx.gOutorgaSub = QString::fromLatin1(sub);
        store.ctx.gOutorgaEfl = QString::fromLatin1(efl);
    }
    // Without a date the point belongs to the open declaration; with one, it belongs to the same
    // company under another date. Position and altitude are always filled, and the columns not
    // named, such as grant number and flow, are left to the table's defaults.
    void point(const char* kind, int nlocal, const QDate& date = {})
    {
        store.db().execute("INSERT INTO AGUAOUTRG (NMUNCP, NSEQNC, AINFRM, IOUTRG, NLOCAL, QUTMN, QUTME, QALTTD) "
                           "VALUES (?, ?, ?, ?, ?, 7465200, 290200, 640)",
                           {key.code.nmuncp, key.code.nseqnc, date.isValid() ? date : key.ainfrm, kind, nlocal});
    }
    // Sets the disposal code that decides whether discharge points are listed: the tests use 831
    // to 834 for listed and 81 for not listed. The condition has no date, so every AGUA row of the
    // company changes.
    void dischargeInto(int disposal)
    {
        store.db().execute("UPDATE AGUA SET NDISPSFINAL = ? WHERE NMUNCP = ? AND NSEQNC = ?",
                           {disposal, key.code.nmuncp, key.code.nseqnc});
    }
    // Counts the company's stored points under every date, whether the list shows them or not. The
    // extra text is appended to the condition, so it must begin with AND, and its values are bound
    // after the two company keys. Untouched, the fixture gives 7: one of each kind plus the four
    // added.
    int points(const QString& extra = {}, const QVariantList& more = {})
    {
        return store.db()
            .scalar("SELECT count(*) FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ? " + extra,
                    QVariantList{key.code.nmuncp, key.code.nseqnc} + more)
            .toInt();
    }

    FrmOutrgConsl* openList() { return open<FrmOutrgConsl>("FrmOutrgConsl"); }
    // The list as the point screen brings it back after the operation, with
    // the point it included.
    FrmOutrgConsl* backFrom(const QString& operation, const water_balance::IncludedPoint& included = {})
    {
        return open<FrmOutrgConsl>("FrmOutrgConsl",
                                   testing_support::cameBackFrom<FrmOutrgConsl>(operation, included));
    }

    // Row 0 holds the headings, so reading starts at 1 and an empty grid, with Rows() equal to 1,
    // gives an empty list. Kind and number are joined, as in "SUB 7".
    static QStringList keys(platform::Grid* grid)
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 0) + " " + grid->TextMatrix(r, 1);
        return out;
    }
    // Goes over every column, including those of zero width, so the hidden values are compared
    // too.
    static QStringList row(platform::Grid* grid, int r)
    {
        QStringList out;
        for (int c = 0; c < grid->Cols(); ++c)
            out << grid->TextMatrix(r, c);
        return out;
    }
    // Gives the index of the checked option, 0 for SUP, 1 for SUB and 2 for EFL, or -1 when none
    // is checked, as happens when no kind applies.
    static int checkedOption(FrmOutrgConsl* list)
    {
        for (int i = 0; i < controls<QRadioButton>(list, "optOperacao").size(); ++i)
            if (control<QRadioButton>(list, "optOperacao", i)->isChecked())
                return i;
        return -1;
    }
    // Reads the key from the grid's current row, so a test can name the point it expects and not a
    // position that shifts when points are added. On row 0 it would return the headings.
    QString currentKey(FrmOutrgConsl* list) const
    {
        const int r = control<platform::Grid>(list, "fgrOutrg")->Row();
        return control<platform::Grid>(list, "fgrOutrg")->TextMatrix(r, 0) + " " +
            control<platform::Grid>(list, "fgrOutrg")->TextMatrix(r, 1);
    }

    // The company code and the date of the open declaration. The list selects by the code alone,
    // while a deletion also needs the date to match.
    testing_support::DeclarationKey key;
};

const QStringList kAllRows = {"SUP 1", "SUP 2", "SUP 3", "SUB 1", "SUB 7", "EFL 1", "EFL 2"};

// SUB 4 is a year older than its neighbours, yet must land between 1 and 7: within a kind the
// number decides, not the date. The kinds come as SUP, SUB, EFL, the reverse of alphabetical
// order.
TEST_F(GrantListTest, ListsTheCompanysPointsByKindThenNumber)
{
    // A point of the company under another date is listed too.
    point("SUB", 4, key.ainfrm.addYears(-1));
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), " Captações e Lançamentos - Resumo");
    EXPECT_EQ(control<QGroupBox>(list, "Frame1")->title(), " Captações e Lançamentos - Resumo");
    EXPECT_EQ(list->helpTopic(), "31_captações_e_lançamentos.htm");
    EXPECT_EQ(keys(control<platform::Grid>(list, "fgrOutrg")),
              (QStringList{"SUP 1", "SUP 2", "SUP 3", "SUB 1", "SUB 4", "SUB 7", "EFL 1", "EFL 2"}));
    // The last three headings are blank because their columns are hidden; they still carry text in
    // the rows of ground intakes.
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrOutrg"), 0),
              (QStringList{"Tipo", "Ponto", "Nº Outorga", "Data Validade", "Vazão (m³/h)", "UTM-N (m)", "UTM-E (m)",
                           "Altitude (m)", "", "", ""}));
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrOutrg"), 1),
              (QStringList{"SUP", "1", "1234567", "31/12/2028", "10", "7465100", "290100", "650", "", "", ""}));
    // The ground intake's levels and depth ride along, hidden.
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrOutrg"), 4),
              (QStringList{"SUB", "1", "", "", "2", "7465100", "290100", "650", "35", "20", "120"}));
    // A width of 0 is what hides columns 8 to 10.
    const int widths[] = {800, 1000, 1000, 1600, 1300, 1100, 1100, 1100, 0, 0, 0};
    for (int c = 0; c < 11; ++c)
        EXPECT_NEAR(control<platform::Grid>(list, "fgrOutrg")->ColWidth(c), widths[c], 14) << c;  // whole pixels
    EXPECT_EQ(control<platform::Grid>(list, "fgrOutrg")->item(0, 2)->textAlignment(), int(Qt::AlignCenter));

    // The tips over the columns.
    const struct {
        int col;
        const char* tip;
    } tips[] = {{0, "Tipo de Outorga"}, {2, "Nº da Outorga"}, {3, "Data Validade da Outorga"},
                {4, "Vazão Autorizada (m³/h)"}, {7, "Altitude (m)"}};
    // An item view receives its mouse events on the viewport, and visualRect answers in viewport
    // coordinates, so the events must be sent there and not to the grid itself.
    QWidget* cells = control<platform::Grid>(list, "fgrOutrg")->viewport();
    for (const auto& t : tips) {
        // The model does not count the heading row: its row 0 is row 1 of the grid.
        const QPointF at = control<platform::Grid>(list, "fgrOutrg")
                               ->visualRect(control<platform::Grid>(list, "fgrOutrg")->model()->index(0, t.col))
                               .center();
        // A move with no button held is a plain hover. sendEvent delivers it before returning, so
        // the tip can be read on the next line.
        QMouseEvent move(QEvent::MouseMove, at, cells->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cells, &move);
        EXPECT_EQ(control<platform::Grid>(list, "fgrOutrg")->toolTip(), t.tip) << t.col;
    }
    list->close();

    // No effluent into a water body: the discharge points are not listed,
    // though they are stored.
    dischargeInto(81);
    list = openList();
    EXPECT_EQ(keys(control<platform::Grid>(list, "fgrOutrg")),
              (QStringList{"SUP 1", "SUP 2", "SUP 3", "SUB 1", "SUB 4", "SUB 7"}));
    // Both discharge points are still in the table, so the disposal code filters the listing and
    // removes nothing.
    EXPECT_EQ(points("AND IOUTRG = 'EFL'"), 2);
    list->close();
    // Discharge points sort last, so the kind in the last row is enough to tell whether they are
    // listed.
    for (int disposal : {831, 832, 833, 834}) {
        dischargeInto(disposal);
        list = openList();
        EXPECT_EQ(control<platform::Grid>(list, "fgrOutrg")
                      ->TextMatrix(control<platform::Grid>(list, "fgrOutrg")->Rows() - 1, 0),
                  "EFL")
            << disposal;
        list->close();
    }
}

TEST_F(GrantListTest, OptionsFollowTheFlagsAndTheFirstThatAppliesIsChosen)
{
    // The chosen index is that of the first enabled option: with "nao", "sim", "sim" option 0 is
    // disabled and 1 is chosen, and with three "nao" nothing is checked, giving -1.
    const struct {
        const char* sup;
        const char* sub;
        const char* efl;
        bool enabled[3];
        int chosen;
    } cases[] = {
        {"sim", "sim", "sim", {true, true, true}, 0},
        {"nao", "sim", "sim", {false, true, true}, 1},
        {"nao", "sim", "nao", {false, true, false}, 1},
        {"nao", "nao", "sim", {false, false, true}, 2},
        {"sim", "nao", "sim", {true, false, true}, 0},
        {"nao", "nao", "nao", {false, false, false}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sup) + " " + c.sub + " " + c.efl);
        flags(c.sup, c.sub, c.efl);
        auto* list = openList();
        ASSERT_TRUE(list);
        for (int i = 0; i < 3; ++i) {
            // A kind that does not apply is disabled but stays in view.
            EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", i)->isVisible());
            EXPECT_EQ(control<QRadioButton>(list, "optOperacao", i)->isEnabled(), c.enabled[i]) << i;
        }
        EXPECT_EQ(checkedOption(list), c.chosen);
        list->close();
    }
}

TEST_F(GrantListTest, ActivationReselectsThePointJustIncludedElseTheRememberedRow)
{
    // The point just included, with its kind's option even when disabled;
    // the keys are used once.
    flags("sim", "nao", "nao");
    // Row 2 is SUP 2, so ending on SUB 7 proves that the included keys win over the remembered
    // row.
    store.ctx.gLinhaGrade["gLinhaOutrg"] = 2;
    auto* list = backFrom("SUB_I", {QStringLiteral("7"), QStringLiteral("SUB")});
    ASSERT_TRUE(list);
    EXPECT_EQ(currentKey(list), "SUB 7");
    EXPECT_EQ(checkedOption(list), 1);
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    EXPECT_TRUE(list->included().nlocal.isEmpty());
    EXPECT_TRUE(list->included().kind.isEmpty());
    list->close();
    // Three SUP rows and SUB 1 come before SUB 7, which makes it row 5. That row has replaced the
    // 2 remembered before.
    EXPECT_EQ(store.ctx.gLinhaGrade["gLinhaOutrg"], 5);

    // "07" as typed is not the 7 listed: the keys go, the remembered row
    // is not used and the first row stays current.
    list = backFrom("SUB_I", {QStringLiteral("07"), QStringLiteral("SUB")});
    // The remembered row is 5 at this point, so staying on 1 shows that keys without a match do
    // not fall back to it. The number is compared as text.
    EXPECT_EQ(control<platform::Grid>(list, "fgrOutrg")->Row(), 1);
    EXPECT_TRUE(list->included().nlocal.isEmpty());
    EXPECT_TRUE(list->included().kind.isEmpty());
    list->close();

    // Without keys the remembered row, beyond the end lowered to the last;
    // the last kind's option only when it applies.
    const struct {
        qint16 remembered;
        const char* operation;
        int row;
        int chosen;
    } cases[] = {
        {3, "EFL_A", 3, 0},   // EFL does not apply: the loaded choice stays
        {99, "SUP_A", 7, 0},  // lowered and kept
        {0, "SUB_A", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        store.ctx.gLinhaGrade["gLinhaOutrg"] = c.remembered;
        list = backFrom(QString::fromLatin1(c.operation));
        EXPECT_EQ(control<platform::Grid>(list, "fgrOutrg")->Row(), c.row);
        EXPECT_EQ(checkedOption(list), c.chosen);
        if (c.remembered > 1) {
            EXPECT_EQ(store.ctx.gLinhaGrade["gLinhaOutrg"], c.row);
        }
        list->close();
    }
    // With every kind applying, the last operation may now choose its option: EFL_A selects option
    // 2, and row 6 is the first discharge point after three SUP and two SUB rows.
    flags("sim", "sim", "sim");
    store.ctx.gLinhaGrade["gLinhaOutrg"] = 6;
    list = backFrom("EFL_A");
    EXPECT_EQ(currentKey(list), "EFL 1");
    EXPECT_EQ(checkedOption(list), 2);
    list->close();

    // An empty list: nothing to alter or delete.
    store.db().execute("DELETE FROM AGUAOUTRG");
    list = openList();
    // One row means the headings alone. Including stays possible, as it needs no selected row.
    EXPECT_EQ(control<platform::Grid>(list, "fgrOutrg")->Rows(), 1);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
}

TEST_F(GrantListTest, IncludeHandsTheChosenEnabledKind)
{
    // Each pass closes the point screen and opens the list anew, so no choice is carried over
    // inside the same list object.
    for (int option : {0, 1, 2}) {
        SCOPED_TRACE(option);
        auto* list = openList();
        ASSERT_TRUE(list);
        tick(control<QRadioButton>(list, "optOperacao", option));
        click(control<QPushButton>(list, "cmdIncluir"));
        // An operation is the kind plus a suffix, _I to include and _A to alter. An inclusion
        // carries the number 0, since no existing point is meant.
        const QString operation = QStringList{"SUP_I", "SUB_I", "EFL_I"}[option];
        EXPECT_EQ(FakePoint::handed.operation, operation);
        EXPECT_EQ(FakePoint::handed.nlocal, 0);
        EXPECT_EQ(host.currentScreen()->formName(), "FrmOutrgSuprf");
        host.currentScreen()->close();
    }

    // A click on a row of a kind that does not apply chooses its disabled
    // option: "&Incluir" then does nothing.
    flags("nao", "sim", "nao");
    auto* list = openList();
    // Row 2 is SUP 2, and SUP does not apply under these flags. A click on the row still sets the
    // operation to alter it and moves the focus to the alter button.
    clickRow(control<platform::Grid>(list, "fgrOutrg"), 2);
    EXPECT_EQ(checkedOption(list), 0);
    EXPECT_EQ(list->lastOperation(), "SUP_A");
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->hasFocus());
    click(control<QPushButton>(list, "cmdIncluir"));
    // The three hand-overs are those of the loop above; a fourth would mean that the disabled
    // option had been accepted.
    EXPECT_EQ(FakePoint::handings, 3);
    EXPECT_EQ(host.currentScreen(), list);
    tick(control<QRadioButton>(list, "optOperacao", 1));
    click(control<QPushButton>(list, "cmdIncluir"));
    EXPECT_EQ(FakePoint::handed.operation, "SUB_I");
}

TEST_F(GrantListTest, AlterHandsTheKeysOfTheSelectedRow)
{
    // These rows are the last of each kind. In the SUB and EFL cases the row differs from the
    // point number, 5 against 7 and 7 against 2, so handing over the row index by mistake would
    // show.
    const struct {
        int row;
        const char* operation;
        int nlocal;
        int option;
    } cases[] = {{3, "SUP_A", 3, 0}, {5, "SUB_A", 7, 1}, {7, "EFL_A", 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto* list = openList();
        ASSERT_TRUE(list);
        clickRow(control<platform::Grid>(list, "fgrOutrg"), c.row);
        EXPECT_EQ(checkedOption(list), c.option);
        click(control<QPushButton>(list, "cmdAlterar"));
        EXPECT_EQ(FakePoint::handed.operation, c.operation);
        EXPECT_EQ(FakePoint::handed.nlocal, c.nlocal);
        EXPECT_EQ(host.currentScreen()->formName(), "FrmOutrgSuprf");
        host.currentScreen()->close();
        // The row handed over is the one remembered.
        EXPECT_EQ(store.ctx.gLinhaGrade["gLinhaOutrg"], c.row);
    }

    // A double click and Enter alter the row; arrows only move the row.
    auto* list = openList();
    // Model row 3 is grid row 4, because the headings are not counted; that row holds SUB 1.
    const QRect cell = control<platform::Grid>(list, "fgrOutrg")
                           ->visualRect(control<platform::Grid>(list, "fgrOutrg")->model()->index(3, 1));
    QTest::mouseDClick(control<platform::Grid>(list, "fgrOutrg")->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(FakePoint::handed.operation, "SUB_A");
    EXPECT_EQ(FakePoint::handed.nlocal, 1);
    host.currentScreen()->close();

    list = openList();
    clickRow(control<platform::Grid>(list, "fgrOutrg"), 1);
    // The click on the row left the focus on the alter button, so the grid must take it back
    // before the keys are sent.
    control<platform::Grid>(list, "fgrOutrg")->setFocus();
    QTest::keyClick(control<platform::Grid>(list, "fgrOutrg"), Qt::Key_Down);
    EXPECT_EQ(control<platform::Grid>(list, "fgrOutrg")->Row(), 2);
    EXPECT_EQ(list->lastOperation(), "SUP_A");
    // Clears the operation left by the click. If it is still empty after Ctrl+End, moving by
    // keyboard does not set it.
    list->cameBackFrom(QString());
    QTest::keyClick(control<platform::Grid>(list, "fgrOutrg"), Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(list->lastOperation().isEmpty());
    // Enter has to work out the operation from the current row, since none is stored: the last row
    // is EFL 2, so EFL_A with number 2 is handed over.
    QTest::keyClick(control<platform::Grid>(list, "fgrOutrg"), Qt::Key_Return);
    EXPECT_EQ(FakePoint::handed.operation, "EFL_A");
    EXPECT_EQ(FakePoint::handed.nlocal, 2);
    host.currentScreen()->close();

    // On an empty grid a double click includes the chosen kind.
    store.db().execute("DELETE FROM AGUAOUTRG");
    list = openList();
    tick(control<QRadioButton>(list, "optOperacao", 1));
    // No row lies under this position once the table is empty, so the double click has no point to
    // alter and falls to the checked option, SUB.
    QTest::mouseDClick(control<platform::Grid>(list, "fgrOutrg")->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
    EXPECT_EQ(FakePoint::handed.operation, "SUB_I");
}

TEST_F(GrantListTest, PointNoLongerThereStays)
{
    // Takes the place of the fixture's registration, so the fake now answers that the point was
    // not found. The row is still listed, as if it had vanished after the list was loaded.
    registerPoint(false);
    auto* list = openList();
    ASSERT_TRUE(list);
    clickRow(control<platform::Grid>(list, "fgrOutrg"), 2);
    // Dialogs are answered during the click, so each expectation has to be set before the button
    // is pressed.
    store.dialogs.expect("Registro não encontrado.", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(list, "cmdAlterar"));
    store.dialogs.verifyDone();
    EXPECT_EQ(host.currentScreen(), list);
    EXPECT_EQ(FakePoint::handed.nlocal, 2);
}

TEST_F(GrantListTest, DeletesThePointByItsKeysInOneTransaction)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    clickRow(control<platform::Grid>(list, "fgrOutrg"), 4);  // SUB 1
    store.dialogs.expect("Confirma a Exclusão?", Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    // The default answer is No, so pressing Enter at the question does not delete.
    EXPECT_EQ(store.dialogs.shown().last().defaultButton, Answer::No);
    EXPECT_EQ(points(), 7);

    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    // The row is not clicked again: refusing the first question leaves it selected.
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(points("AND IOUTRG = 'SUB' AND NLOCAL = 1"), 0);
    EXPECT_EQ(keys(control<platform::Grid>(list, "fgrOutrg")),
              (QStringList{"SUP 1", "SUP 2", "SUP 3", "SUB 7", "EFL 1", "EFL 2"}));
    EXPECT_TRUE(control<QPushButton>(list, "cmdExcluir")->isEnabled());

    // A refused statement reports the failure and deletes nothing.
    store.db().executeScript(
        "CREATE TRIGGER refused BEFORE DELETE ON AGUAOUTRG BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The trigger aborts every delete on the table, and its text comes back after the colon of the
    // message. The count stays at the 6 left by the first deletion.
    clickRow(control<platform::Grid>(list, "fgrOutrg"), 1);
    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes);
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:refused", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(points(), 6);
    // The trigger has to go before the later steps, which delete from the same table both directly
    // and through the list.
    store.db().executeScript("DROP TRIGGER refused;");

    // A point of another date is listed but is not this declaration's: no success.
    point("SUP", 9, key.ainfrm.addYears(-1));
    // The list is reopened to load the new point. SUP 9 follows SUP 1, 2 and 3, so it is row 4.
    list->close();
    list = openList();
    clickRow(control<platform::Grid>(list, "fgrOutrg"), 4);
    ASSERT_EQ(currentKey(list), "SUP 9");
    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes);
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n3021:Nenhum registro atual.", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    // 6 plus the point just added: the deletion includes the declaration's date in its keys, finds
    // no row for SUP 9 and leaves it in place.
    EXPECT_EQ(points(), 7);

    // The last point leaves nothing to alter or delete.
    store.db().execute("DELETE FROM AGUAOUTRG WHERE NOT (IOUTRG = 'EFL' AND NLOCAL = 2)");
    list->close();
    list = openList();
    // The headings and the one point kept, EFL 2.
    ASSERT_EQ(control<platform::Grid>(list, "fgrOutrg")->Rows(), 2);
    clickRow(control<platform::Grid>(list, "fgrOutrg"), 1);
    store.dialogs.expect("Confirma a Exclusão?", Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(points(), 0);
    EXPECT_EQ(control<platform::Grid>(list, "fgrOutrg")->Rows(), 1);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
}

// After a deletion the focus is on the list while it has rows, else on
// "&Incluir": the next Enter never presses "&Voltar".
TEST_F(GrantListTest, TheFocusStaysOnTheListAfterADeletion)
{
    // Leaves the fixture's two discharge points, so the loop sees both outcomes: one row left
    // after the first deletion and none after the second.
    store.db().execute("DELETE FROM AGUAOUTRG WHERE NOT (IOUTRG = 'EFL')");
    auto* list = openList();
    ASSERT_TRUE(list);
    for (const int left : {1, 0}) {
        // Row 1 serves both times, because the remaining point moves up once the first is gone.
        clickRow(control<platform::Grid>(list, "fgrOutrg"), 1);
        store.dialogs.expect("Confirma a Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
        click(control<QPushButton>(list, "cmdExcluir"));
        store.dialogs.verifyDone();
        ASSERT_EQ(control<platform::Grid>(list, "fgrOutrg")->Rows() - 1, left);
        // The cast gives both branches a common type; a grid pointer and a button pointer have
        // none of their own that the conditional could use.
        EXPECT_EQ(testing_support::focused(),
                  left > 0 ? static_cast<QWidget*>(control<platform::Grid>(list, "fgrOutrg"))
                           : control<QPushButton>(list, "cmdIncluir"));
    }
}

TEST_F(GrantListTest, LeavingNeedsAPointOfEveryKindThatApplies)
{
    // The keep text is an SQL condition: "0" keeps nothing and "1" keeps everything. With two
    // kinds lacking, the refusal names the first in the order SUP, SUB, EFL. In the third case the
    // discharge point is stored but not listed, and leaving is still refused: an unlisted point
    // does not count.
    const struct {
        const char* name;
        const char* flags[3];
        const char* keep;  // the points left, as a condition
        bool discharges;
        const char* refusal;
    } cases[] = {
        {"none at all", {"sim", "sim", "nao"}, "0", true, kSupMissing},
        {"surface only", {"sim", "sim", "nao"}, "IOUTRG = 'SUP'", true, kSubMissing},
        {"discharge points not listed", {"nao", "nao", "sim"}, "1", false, kEflMissing},
        {"ground lacking, discharge too", {"nao", "sim", "sim"}, "IOUTRG = 'SUP'", true, kSubMissing},
        {"discharge lacking", {"sim", "sim", "sim"}, "IOUTRG <> 'EFL'", true, kEflMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case removed points, so each case starts again from exactly one of each
        // kind.
        store.db().execute("DELETE FROM AGUAOUTRG");
        for (const char* kind : {"SUP", "SUB", "EFL"})
            point(kind, 1);
        store.db().execute(QStringLiteral("DELETE FROM AGUAOUTRG WHERE NOT (%1)").arg(c.keep));
        dischargeInto(c.discharges ? 831 : 81);
        flags(c.flags[0], c.flags[1], c.flags[2]);
        auto* list = openList();
        ASSERT_TRUE(list);
        // Going back is held to the same rule as going forward, so both buttons must refuse and
        // leave the list current.
        for (QPushButton* command :
             {control<QPushButton>(list, "cmdContinuar"), control<QPushButton>(list, "cmdVoltar")}) {
            store.dialogs.expect(QString::fromUtf8(c.refusal), Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
            click(command);
            store.dialogs.verifyDone();
            EXPECT_EQ(host.currentScreen(), list);
        }
        list->close();
    }
}

TEST_F(GrantListTest, LeavesForTheChimneysOrTheMonitoringForwardsAndTheBalanceBack)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    click(control<QPushButton>(list, "cmdContinuar"));
    // The full declaration has chimney rows, so continuing goes to their screen.
    EXPECT_EQ(host.shown.last(), "frmChamnPolntConsl");

    // The list has been left by now, so it is opened again to try the other way out.
    list = openList();
    click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmBalancHidrc");

    // Nothing applies: left with no point at all.
    store.db().execute("DELETE FROM AGUAOUTRG");
    flags("nao", "nao", "nao");
    // With no chimney rows for this declaration the chimney screen is passed over, and continuing
    // goes to the monitoring screen.
    store.db().execute("DELETE FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?", id(key));
    list = openList();
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmMontrConsl");
    store.dialogs.verifyDone();
}

}  // namespace

#include "grant_list_test.moc"
