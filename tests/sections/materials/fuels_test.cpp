/*
 * Drives the fuel list and the fuel edit screen through clicks and keys, and checks the result on
 * screen and in the tables COMBS and COMBSESTCG. Tests start from the list, whose option buttons
 * decide whether the commands act on a fuel or on its storage, and go on to the edit screen
 * through those commands. A dialog's text and answer are queued in store.dialogs before the action
 * that raises it. Two tests call the fuel rules directly, and FuelStorage extends the fixture with
 * helpers for storages.
 */
#include "core/context.h"
#include "core/grid_keys.h"
#include "core/list_search.h"
#include "platform/grid.h"
#include "sections/materials/frmCombustivel.h"
#include "sections/materials/frmCombustivelConsl.h"
#include "sections/materials/fuels_rules.h"
#include "sections/materials/screens.h"
#include "support/section_test.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using materials::frmCombustivel;
using materials::frmCombustivelConsl;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::settle;
using testing_support::type;
using testing_support::control;

namespace {

// Asked after a fuel and after a storage alike. Yes keeps the edit screen open for another entry,
// No returns to the list.
const QString kIncluido = QStringLiteral("Incluído com Sucesso. Deseja incluir mais?");

// A full declaration on its unit 2, which burns natural gas (42, never
// stored) and diesel S500 (11, ident 1, 0,5 % sulphur) kept in a tank at
// position A.
class FuelsTest : public testing_support::SectionTest {
protected:
    FuelsTest()
    {
        // cmdVoltar leads to the first of these screens and cmdContinuar to the second; a later
        // test reads their names from host.shown.
        for (const char* form : {"frmMaqnsEqptosConsl", "frmFontesPolucArConsl"})
            host.standIn(form);
        materials::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        // The unit is chosen after the declaration is opened and before a list is shown. The name
        // is checked later in the unit field of the edit screen.
        store.ctx.gNUnidd = 2;
        store.ctx.gDUnidd = QStringLiteral("UTILIDADES");
    }

    void addFuel(int unit, int code, int ident, const QVariant& sulphur, const QString& name = "")
    {
        // Quantity 5 and unit 2103, shown as t, are fixed. The declaration's key supplies the
        // first three columns, so the order of the list after it must follow the column list. A
        // default QVariant stores a null sulphur content, which the duplicate rule treats
        // differently from 0.
        store.db().execute("INSERT INTO COMBS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NCOMBS, NCOMBSIDENT, QCOMBS, "
                           "CUNIDDMEDDA, PTEORENXFR, DCOMBS) VALUES (?, ?, ?, ?, ?, ?, 5, 2103, ?, ?)",
                           id(key) + QVariantList{unit, code, ident, sulphur, name});
    }

    void addStorage(int code, int ident, int form, int storageIdent, const QString& position)
    {
        // The storage goes to unit 2 with capacity 10 in unit 2103. The position is stored as
        // given, without a check, so a test can plant a letter the screens do not offer.
        store.db().execute("INSERT INTO COMBSESTCG (NMUNCP, NSEQNC, AINFRM, NUNIDD, NCOMBS, NCOMBSIDENT, CESTCG, "
                           "CESTCGIDENT, QCAPCDNOMNL, CUNIDDMEDDA, IPOSCAESTCG) VALUES (?, ?, ?, 2, ?, ?, ?, ?, 10, "
                           "2103, ?)",
                           id(key) + QVariantList{code, ident, form, storageIdent, position});
    }

    int count(const char* table, const QString& where = "1 = 1", const QVariantList& params = {})
    {
        // The table name and condition become part of the SQL text, while values belong in params,
        // one for each question mark. The default condition counts rows of all declarations.
        return store.db().scalar(QString("SELECT count(*) FROM %1 WHERE %2").arg(table, where), params).toInt();
    }

    frmCombustivelConsl* openList() { return open<frmCombustivelConsl>("frmCombustivelConsl"); }
    // The list as the edit screen brings it back after the operation, with
    // the row it included.
    frmCombustivelConsl* backFrom(materials::ItemOperation operation, const materials::IncludedKey& included)
    {
        // Simulates the return without going through the edit screen, so a test can hand over a
        // key of its choice and see which row the list picks.
        return open<frmCombustivelConsl>("frmCombustivelConsl",
                                         testing_support::cameBackFrom<frmCombustivelConsl>(operation, included));
    }

    frmCombustivel* editScreen()
    {
        // The result is null when the current screen is not the edit screen, for instance when the
        // list refused the command.
        auto* edit = current<frmCombustivel>();
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }

    // The fuel's row of the list, by its key.
    static int rowOf(frmCombustivelConsl* list, int code, int ident)
    {
        // Row 0 holds the headings, so the search starts at 1. Code and identifier are compared
        // cell by cell, and -1 means the fuel is not listed.
        for (int r = 1; r < control<platform::Grid>(list, "fgrCombs")->Rows(); ++r)
            if (control<platform::Grid>(list, "fgrCombs")->TextMatrix(r, 0) == QString::number(code) &&
                control<platform::Grid>(list, "fgrCombs")->TextMatrix(r, 1) == QString::number(ident))
                return r;
        return -1;
    }

    // A double click on an entry as the window system sends it: a click, then the double click.
    static void doubleClick(QListWidget* list, int row)
    {
        // The position is worked out from the entry's own rectangle, so the row has to exist in
        // the list.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    static QStringList rowText(platform::Grid* grid, int row)
    {
        QStringList cells;
        // The last column is left out, so the expected lists in the tests hold the cells before
        // it: six of them for either grid.
        for (int c = 0; c < grid->Cols() - 1; ++c)
            cells << grid->TextMatrix(row, c);
        return cells;
    }

    // An inclusion of a fuel chosen from the prefix list by its first letters.
    frmCombustivel* includeFuel(const QString& beginning)
    {
        auto* list = openList();
        click(control<QPushButton>(list, "cmdIncluir"));
        auto* edit = editScreen();
        // A null result tells the caller that the inclusion never opened; callers assert on it
        // before touching a control.
        if (!edit)
            return nullptr;
        // Return takes the first entry that starts with the typed letters: "Biod" leads to fuel
        // 12, and "Óleo diesel S5" to fuel 11.
        type(control<QLineEdit>(edit, "txtPesquisa"), beginning);
        QTest::keyClick(control<QLineEdit>(edit, "txtPesquisa"), Qt::Key_Return);
        return edit;
    }

    testing_support::DeclarationKey key;
};

// ---- The list

TEST_F(FuelsTest, ListsTheUnitsFuelsWithTheStoragesOfTheSelectedOne)
{
    // The name comes from the stored row, since this is an own fuel rather than a dictionary one.
    addFuel(2, 901, 1, QVariant(), "HIDROGÊNIO");
    addFuel(2, 900, 1, QVariant());  // neither dictionary nor own: not listed
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrCombs"), 0),
              QStringList({"Código", "Ident.", "Descrição", "Teor S %", "Quantidade", "Unid."}));
    // One heading row and three fuels. They come ordered by code, 11, 42 and 901, not by
    // description, and later tests rely on that when they click row 2 for natural gas or row 3 for
    // fuel 901.
    ASSERT_EQ(control<platform::Grid>(list, "fgrCombs")->Rows(), 4);
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrCombs"), 1),
              QStringList({"11", "1", "Óleo diesel S500", "0,5", "20", "t"}));
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrCombs"), 2),
              QStringList({"42", "1", "Gás natural", "", "350000", "m³"}));
    // The row added above shows 5 t, and its null sulphur content appears as an empty cell.
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrCombs"), 3),
              QStringList({"901", "1", "HIDROGÊNIO", "", "5", "t"}));
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrCombsEstcg"), 0),
              QStringList({"Código", "Id.", "Descrição", "Posição", "Capacidade", "Unid."}));
    ASSERT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->Rows(), 2);
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrCombsEstcg"), 1),
              QStringList({"1", "1", "TANQUE", "A - Aérea", "15", "m³"}));

    // Natural gas has no storage, so the second grid shrinks to its heading row. Going back to row
    // 1 must load the tank again.
    clickRow(control<platform::Grid>(list, "fgrCombs"), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->Rows(), 1);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 0)->isChecked());
    clickRow(control<platform::Grid>(list, "fgrCombs"), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->Rows(), 2);
    // A click in the storage grid also switches the option to storages and moves the focus to
    // cmdAlterar.
    clickRow(control<platform::Grid>(list, "fgrCombsEstcg"), 1);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 1)->isChecked());
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdAlterar"));
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, TheChoiceSetsTheCommandsByItsGrid)
{
    auto* list = openList();
    clickRow(control<platform::Grid>(list, "fgrCombs"), 2);  // natural gas, no storage
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    // With the option on storages, altering and deleting need a storage row and go off, while
    // including stays available and takes the focus. The fuel itself remains selected, which is
    // why switching back enables the commands again.
    tick(control<QRadioButton>(list, "optOperacao", 1));
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdIncluir"));
    EXPECT_EQ(list->helpTopic(), "13_combustiveis_estocagem.htm");
    tick(control<QRadioButton>(list, "optOperacao", 0));
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_EQ(list->helpTopic(), "12_combustivel.htm");

    // Moving through the fuels by the keys brings each one's storages along.
    tick(control<QRadioButton>(list, "optOperacao", 1));
    control<platform::Grid>(list, "fgrCombs")->setFocus();
    // Starts from row 2 with the option on storages. The key must move to row 1, load the tank of
    // fuel 11 and put the option back on fuels, all without a click.
    QTest::keyClick(control<platform::Grid>(list, "fgrCombs"), Qt::Key_Up);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->Row(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->Rows(), 2);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 0)->isChecked());
}

// Entering a grid by Tab or Shift+Tab points the commands at it as a click
// does, the focus staying in the grid, also in an empty one.
TEST_F(FuelsTest, EnteringAGridByTheKeysPointsTheCommandsAtIt)
{
    auto* list = openList();
    control<platform::Grid>(list, "fgrCombs")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrCombsEstcg"));
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 1)->isChecked());
    EXPECT_EQ(list->helpTopic(), "13_combustiveis_estocagem.htm");
    // Alt+E asks for the storage alone.
    store.dialogs.expect(" Confirma Exclusão?", Answer::No);
    QTest::keyClick(list->windowHandle(), Qt::Key_E, Qt::AltModifier);
    // The shortcut goes through the window, so the test waits until the queued dialog has been
    // answered before it carries on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.done(); }));

    control<platform::Grid>(list, "fgrCombsEstcg")->setFocus();
    // The way back by Shift+Tab must turn the option, the help topic and the target of Alt+E to
    // the fuel again.
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrCombs"));
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 0)->isChecked());
    EXPECT_EQ(list->helpTopic(), "12_combustivel.htm");
    store.dialogs.expect("Existem dados de estocagem associados para este combustível. Confirma Exclusão?",
                         Answer::No);
    QTest::keyClick(list->windowHandle(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.done(); }));

    // Natural gas has no storage: its empty grid is entered all the same.
    control<platform::Grid>(list, "fgrCombs")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Down);
    // Guards the rest of the test: if the key had not reached natural gas, the storage grid would
    // not be empty and the last checks would mean nothing.
    ASSERT_EQ(control<platform::Grid>(list, "fgrCombs")->Row(), 2);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<platform::Grid>(list, "fgrCombsEstcg"));
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 1)->isChecked());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    store.dialogs.verifyDone();
}

// After a deletion the focus is on the grid while it has rows, else on
// "&Incluir", so that the next Enter stays on the list.
TEST_F(FuelsTest, AfterADeletionTheFocusStaysOnTheList)
{
    // Gives fuel 11 a second storage beside its tank, so that one deletion leaves a row in the
    // storage grid and the next one empties it.
    addStorage(11, 1, 1, 2, "X");
    auto* list = openList();
    // The entries depend on their order. Storage 2 goes first, then storage 1, which leaves fuel
    // 11 without storages and so with the short question. Once fuel 11 is gone, natural gas moves
    // up to row 1, which is why that row is deleted twice.
    const struct {
        platform::Grid* grid;
        int row;
        const char* question;
        bool rowsLeft;
    } deletions[] = {
        {control<platform::Grid>(list, "fgrCombsEstcg"), 2, " Confirma Exclusão?", true},
        {control<platform::Grid>(list, "fgrCombsEstcg"), 1, " Confirma Exclusão?", false},
        {control<platform::Grid>(list, "fgrCombs"), 1, " Confirma Exclusão?", true},
        {control<platform::Grid>(list, "fgrCombs"), 1, " Confirma Exclusão?", false},
    };
    for (const auto& d : deletions) {
        SCOPED_TRACE(d.row);
        clickRow(d.grid, d.row);
        store.dialogs.expect(QString::fromUtf8(d.question), Answer::Yes).expect("Excluído com Sucesso");
        click(control<QPushButton>(list, "cmdExcluir"));
        store.dialogs.verifyDone();
        // The heading row is counted by Rows, so more than 1 means that data rows are left.
        EXPECT_EQ(d.grid->Rows() > 1, d.rowsLeft);
        // The cast gives both branches of the conditional a common pointer type; without it the
        // grid and the button would not combine.
        EXPECT_EQ(focused(), d.rowsLeft ? static_cast<QWidget*>(d.grid) : control<QPushButton>(list, "cmdIncluir"));
    }
    EXPECT_EQ(count("COMBS", "NUNIDD = 2 AND NSEQNC = ?", {key.code.nseqnc}), 0);
}

TEST_F(FuelsTest, AStorageNeedsAFuelOtherThanNaturalGas)
{
    auto* list = openList();
    // The row is chosen first because a click on a fuel puts the option back on fuels.
    clickRow(control<platform::Grid>(list, "fgrCombs"), 2);
    tick(control<QRadioButton>(list, "optOperacao", 1));
    store.dialogs.expect("Para Gás Natural não é preenchida a forma de estocagem", Answer::Ok, Buttons::Ok,
                         Icon::None);
    click(control<QPushButton>(list, "cmdIncluir"));
    EXPECT_EQ(host.currentScreen(), list);

    // A unit without fuels: the same choice asks for a fuel first, also on a double click.
    store.ctx.gNUnidd = 1;
    list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->Rows(), 1);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    tick(control<QRadioButton>(list, "optOperacao", 1));
    store.dialogs.expect("Cadastrar Combustível para Estocagem", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(list, "cmdIncluir"));
    store.dialogs.expect("Cadastrar Combustível para Estocagem", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // The click lands on the empty area of the storage grid and must lead to the same refusal as
    // cmdIncluir, with the list still current.
    QTest::mouseDClick(control<platform::Grid>(list, "fgrCombsEstcg")->viewport(), Qt::LeftButton);
    settle();
    EXPECT_EQ(host.currentScreen(), list);
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, TheSectionIsLeftOnlyWhenEveryFuelButNaturalGasIsStored)
{
    // Fuel 901 has no storage yet, which is enough to hold the user in this section, whether going
    // forward or back.
    addFuel(2, 901, 1, QVariant(), "HIDROGÊNIO");
    for (const char* command : {"cmdContinuar", "cmdVoltar"}) {
        auto* list = openList();
        store.dialogs.expect("Preechimento Obrigatório da Estocagem.", Answer::Ok, Buttons::Ok, Icon::Information,
                             "QDX");
        click(list->findChild<QPushButton*>(command));
        ASSERT_EQ(host.currentScreen(), list);
        // The refusal also selects the fuel that lacks a storage, although the list opened on
        // another row.
        EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->Row(), 3);  // fuel 901, with its empty storage grid
        EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->Rows(), 1);
    }
    // With this storage in place, natural gas is the one fuel left without any, and it does not
    // block either way out.
    addStorage(901, 1, 10, 1, "");
    const struct {
        const char* command;
        const char* next;
    } ways[] = {{"cmdContinuar", "frmFontesPolucArConsl"}, {"cmdVoltar", "frmMaqnsEqptosConsl"}};
    for (const auto& w : ways) {
        auto* list = openList();
        click(list->findChild<QPushButton*>(w.command));
        EXPECT_EQ(host.shown.last(), w.next);
    }
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, AFuelIsDeletedWithItsStoragesInOneTransaction)
{
    // Together with the tank already stored, fuel 11 now has two storages, which is the count
    // expected until the deletion succeeds.
    addStorage(11, 1, 10, 1, "");
    const QString fuel11 = "NCOMBS = 11 AND NSEQNC = ?";
    auto* list = openList();
    store.dialogs.expect("Existem dados de estocagem associados para este combustível. Confirma Exclusão?",
                         Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    // After a No, nothing may be gone, neither the storages nor the fuel.
    EXPECT_EQ(count("COMBSESTCG", fuel11, {key.code.nseqnc}), 2);

    // A statement that fails leaves the fuel and its storages.
    store.db().executeScript("CREATE TRIGGER no_fuel_deletion BEFORE DELETE ON COMBS "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    store.dialogs.expect("Existem dados de estocagem associados para este combustível. Confirma Exclusão?",
                         Answer::Yes);
    // The error dialog ends with the trigger's own text, which shows that the failure came from
    // this trigger and not from some other statement.
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:refused", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(count("COMBS", fuel11, {key.code.nseqnc}), 1);
    EXPECT_EQ(count("COMBSESTCG", fuel11, {key.code.nseqnc}), 2);

    store.db().executeScript("DROP TRIGGER no_fuel_deletion;");
    store.dialogs.expect("Existem dados de estocagem associados para este combustível. Confirma Exclusão?",
                         Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(count("COMBS", fuel11, {key.code.nseqnc}), 0);
    EXPECT_EQ(count("COMBSESTCG", fuel11, {key.code.nseqnc}), 0);
    // The heading and natural gas remain, so fuel 42 now stands in row 1 and is the one the next
    // click deletes.
    ASSERT_EQ(control<platform::Grid>(list, "fgrCombs")->Rows(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->TextMatrix(1, 0), "42");

    // Natural gas has no storage: the question is the bare confirmation.
    store.dialogs.expect(" Confirma Exclusão?", Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    // With the last fuel gone, altering and deleting have nothing to act on and must go off.
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->Rows(), 1);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, AStorageIsDeletedByItsFullKeyWhateverItsLetter)
{
    addStorage(11, 1, 1, 2, "X");  // a letter no position has
    auto* list = openList();
    ASSERT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->Rows(), 3);
    tick(control<QRadioButton>(list, "optOperacao", 1));
    clickRow(control<platform::Grid>(list, "fgrCombsEstcg"), 2);
    // An unknown letter shows as an empty position. The deletion must therefore go by the key of
    // the storage, since the shown position would match nothing.
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->TextMatrix(2, 3), "");
    store.dialogs.expect(" Confirma Exclusão?", Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(count("COMBSESTCG", "NCOMBS = 11"), 1);
    // Identifier 1 is the tank at position A. The two counts together show that exactly the
    // selected row, identifier 2, was removed.
    EXPECT_EQ(count("COMBSESTCG", "NCOMBS = 11 AND CESTCGIDENT = 1"), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->Rows(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->Row(), 1);

    store.dialogs.expect(" Confirma Exclusão?", Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
    // No row is clicked in between: the list still points at storages, and the remaining one is
    // selected after the first deletion.
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(count("COMBSESTCG", "NCOMBS = 11"), 0);
    // Removing the last storage leaves the fuel in place; deletion cascades from a fuel to its
    // storages, not the other way round.
    EXPECT_EQ(count("COMBS", "NCOMBS = 11"), 1);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, AnIncludedFuelIsFoundAgainByItsKeyValuesNotTheirJoinedText)
{
    // "1" with 11 and "11" with 1 both read "111".
    addFuel(2, 1, 11, 2.0);
    auto* list = backFrom(materials::ItemOperation::IncludeItem, {"11", "1"});
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->Row(), rowOf(list, 11, 1));
    // The key is used once and then cleared, so a later visit does not jump back to this row.
    EXPECT_TRUE(list->included().first.isEmpty());

    // The swapped pair has to find the other fuel. It has no storage, so the second grid holds its
    // heading row alone.
    list = backFrom(materials::ItemOperation::IncludeItem, {"1", "11"});
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->Row(), rowOf(list, 1, 11));
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->Rows(), 1);
}

TEST_F(FuelsTest, TheListKeepsItsRowsAcrossVisits)
{
    addStorage(11, 1, 10, 1, "");
    auto* list = openList();
    tick(control<QRadioButton>(list, "optOperacao", 1));
    // The second row is chosen on purpose: if the list forgot its place and fell back to the first
    // row, the checks below would notice.
    clickRow(control<platform::Grid>(list, "fgrCombsEstcg"), 2);
    const QString second = control<platform::Grid>(list, "fgrCombsEstcg")->TextMatrix(2, 0);
    click(control<QPushButton>(list, "cmdAlterar"));
    ASSERT_TRUE(editScreen());
    click(control<QPushButton>(editScreen(), "cmdfechar"));
    // The list is looked up again, because the screen shown after closing need not be the object
    // held before.
    list = current<frmCombustivelConsl>();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->Row(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->Row(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->TextMatrix(2, 0), second);
    // The row number survives in the shared context, outside the screens, under its own key for
    // the storage grid.
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeEstcgCombs], 2);
}

// ---- The fuel's rules

TEST(FuelRules, TheFuelChecksComeInTheirOrder)
{
    using materials::fuel_rules::Draft;
    // The draft's values come in the order used by the duplicates test too: the code and
    // identifier first, then the sulphur content, quantity and unit in the last three places. One
    // required value is missing in each draft here.
    const struct {
        Draft draft;
        const char* message;
        const char* control;
    } cases[] = {
        {{"", "", "", "", "5", "2103"}, "Preenchimento Obrigatório do Combustível", "txtPesquisa"},
        {{"11", "1", "", "", "", "2103"}, "Preenchimento Obrigatório da Quantidade", "txtqCombs"},
        {{"11", "1", "", "", "0,00", "2103"}, "Preenchimento Obrigatório da Quantidade", "txtqCombs"},
        {{"11", "1", "", "", "5", ""}, "Preenchimento Obrigatório da Unidade", "txtqCombs"},
    };
    for (const auto& c : cases) {
        const core::CheckResult r = materials::fuel_rules::fuelCheck(c.draft);
        ASSERT_TRUE(r) << c.message;
        EXPECT_EQ(r->message.toStdString(), c.message);
        EXPECT_EQ(r->control.toStdString(), c.control);
        EXPECT_EQ(r->icon, Icon::Critical);
    }
    // The quantity "0,5" counts as filled, whereas "0,00" above does not: the value decides, not
    // the presence of text.
    EXPECT_FALSE(materials::fuel_rules::fuelCheck({"11", "1", "", "", "0,5", "2103"}));
}

TEST_F(FuelsTest, TheDuplicateRulesSpanTheDeclaration)
{
    // The declaration is stored with fuel 12 at 1.5 and without a content, and fuel 15 at 0. The
    // rows are spread over units 1 and 2, while the check is given no unit at all.
    addFuel(1, 12, 1, 1.5);            // another unit
    addFuel(2, 12, 2, QVariant());     // no content: matches no typed one
    addFuel(1, 15, 1, 0.0);
    // An empty content is compared as 0: it clashes with the stored 0 of fuel 15, but not with the
    // null of fuel 12. Identifiers 1 and 2 of fuel 12 are taken, so they are refused whatever the
    // content; fuel 20 is new and passes.
    const struct {
        const char* code;
        const char* ident;
        const char* sulphur;
        const char* message;  // "" when accepted
    } cases[] = {
        {"12", "3", "1,5", "Combustível já Cadastrado com mesmo Teor de Enxofre"},
        {"12", "3", "1", ""},
        {"12", "3", "", ""},
        {"15", "2", "", "Combustível já Cadastrado com mesmo Teor de Enxofre"},
        {"15", "2", "0", "Combustível já Cadastrado com mesmo Teor de Enxofre"},
        {"12", "2", "2", "Combustível já Cadastrado"},
        {"12", "1", "2", "Combustível já Cadastrado"},
        {"20", "1", "", ""},
    };
    for (const auto& c : cases) {
        const core::CheckResult r =
            materials::fuel_rules::duplicates(store.db(), key, {c.code, c.ident, "", c.sulphur, "5", "2103"});
        const std::string expected = c.message;
        // A missing result counts as an empty message, so accepted and refused cases share one
        // comparison.
        EXPECT_EQ(r ? r->message.toStdString() : "", expected) << c.code << "/" << c.ident << " " << c.sulphur;
        if (r && r->message.contains("Teor")) {
            EXPECT_TRUE(r->emptiesControl);
        }
    }
}

// ---- The edit screen

TEST_F(FuelsTest, AFuelFromThePrefixListIsIncludedWithTheNextIdentifier)
{
    auto* edit = includeFuel("Óleo diesel S5");
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombs")->text(), "11");
    // Fuel 11 is already stored with identifier 1, so the choice proposes 2. From the prefix list
    // a repeated fuel is thus allowed, as long as its sulphur content differs.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombsIdent")->text(), "2");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdCombs")->text(), "Óleo diesel S500");
    // Once a fuel is chosen the search is put away, saving is enabled and cmdfechar is disabled
    // until the entry is saved or left with Escape.
    EXPECT_FALSE(control<QGroupBox>(edit, "fraPesquisa")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtpTeorEnxfr"));
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    // This is the content stored for identifier 1 of the same fuel, so the save has to be refused.
    type(control<QLineEdit>(edit, "txtpTeorEnxfr"), "0,5");
    type(control<QLineEdit>(edit, "txtqCombs"), "12,75");
    store.dialogs.expect("Combustível já Cadastrado com mesmo Teor de Enxofre", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    // Just the offending content is emptied. The quantity stays, which is why 12.75 is stored
    // below without being typed again.
    EXPECT_EQ(control<QLineEdit>(edit, "txtpTeorEnxfr")->text(), "");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtpTeorEnxfr"));

    type(control<QLineEdit>(edit, "txtpTeorEnxfr"), "1");
    store.dialogs.expect(kIncluido, Answer::No, Buttons::YesNo, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    const platform::Row row = store.db().current(
        "SELECT * FROM COMBS WHERE NSEQNC = ? AND NUNIDD = 2 AND NCOMBS = 11 AND NCOMBSIDENT = 2",
        {key.code.nseqnc});
    EXPECT_DOUBLE_EQ(row["PTEORENXFR"].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(row["QCOMBS"].toDouble(), 12.75);
    EXPECT_EQ(row["CUNIDDMEDDA"].toInt(), 2103);
    // A dictionary fuel is stored with an empty name, not a null one, and its description is not
    // copied into the row.
    EXPECT_EQ(row["DCOMBS"].toString(), "");
    EXPECT_FALSE(row["DCOMBS"].isNull());

    auto* list = current<frmCombustivelConsl>();
    ASSERT_TRUE(list);
    // Back on the list, the row of the new fuel is selected rather than the first one, and its
    // storage grid is still empty.
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->Row(), rowOf(list, 11, 2));
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->Rows(), 1);
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, AYesKeepsTheScreenForTheNextFuelWithTheDefaultUnit)
{
    auto* edit = includeFuel("Biod");
    ASSERT_TRUE(edit);
    type(control<QLineEdit>(edit, "txtqCombs"), "3");
    store.dialogs.expect(kIncluido, Answer::Yes);
    click(control<QPushButton>(edit, "cmdOk"));
    EXPECT_EQ(current<frmCombustivel>(), edit);
    // The fuel and quantity are cleared for the next entry, while the unit of measure returns to
    // 2103 with its symbol and the production unit's name stays. Saving goes off again until
    // another fuel is chosen.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombs")->text(), "");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqCombs")->text(), "");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcUnidd")->text(), "2103");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcSiglaUnidd")->text(), "t");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdUniddProdt")->text(), "UTILIDADES");
    EXPECT_TRUE(control<QGroupBox>(edit, "fraPesquisa")->isVisible());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtPesquisa"));
    // The sulphur content was never typed, and it must be stored as null rather than 0.
    EXPECT_EQ(count("COMBS", "NCOMBS = 12 AND PTEORENXFR IS NULL"), 1);
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, AFailedInclusionAsksNothingAndKeepsWhatWasTyped)
{
    // The trigger lets the screen open and the fuel be chosen, and makes just the final insert
    // fail.
    store.db().executeScript("CREATE TRIGGER no_fuel BEFORE INSERT ON COMBS BEGIN SELECT RAISE(ABORT, 'x'); END;");
    auto* edit = includeFuel("Biod");
    ASSERT_TRUE(edit);
    type(control<QLineEdit>(edit, "txtqCombs"), "3");
    // This is the one dialog queued for the save: neither the success message nor its question
    // about including more may follow the error.
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:x", Answer::Ok);
    click(control<QPushButton>(edit, "cmdOk"));
    EXPECT_EQ(current<frmCombustivel>(), edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombs")->text(), "12");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqCombs")->text(), "3");
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());  // it can be saved again
    EXPECT_EQ(count("COMBS", "NCOMBS = 12"), 0);
    // No key is kept for the list, since there is no new row it could select.
    EXPECT_TRUE(edit->included().first.isEmpty());
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, TheSaveChecksTheFuelInItsOrder)
{
    // The sulphur case repeats the content 0,5 of the stored fuel 11, and it is the one case where
    // the field is emptied. The others keep what was typed and move the focus to the field that
    // needs attention.
    const struct {
        const char* fuel;  // first letters in the prefix list; "" for a keyword already declared
        const char* sulphur;
        const char* quantity;
        const char* message;
        const char* focus;
        bool emptied;
    } cases[] = {
        {"", "", "", "Preenchimento Obrigatório do Combustível", "txtPesquisa", false},
        {"Biod", "", "", "Preenchimento Obrigatório da Quantidade", "txtqCombs", false},
        {"Biod", "", "0", "Preenchimento Obrigatório da Quantidade", "txtqCombs", false},
        {"Óleo diesel S5", "0,5", "2", "Combustível já Cadastrado com mesmo Teor de Enxofre", "txtpTeorEnxfr", true},
    };
    for (const auto& c : cases) {
        frmCombustivel* edit = nullptr;
        if (*c.fuel) {
            edit = includeFuel(c.fuel);
        } else {
            // A refused keyword choice leaves the commands on without a fuel.
            click(control<QPushButton>(openList(), "cmdIncluir"));
            edit = editScreen();
            ASSERT_TRUE(edit);
            // Option 1 searches by keyword. "S500" finds fuel 11, which the declaration already
            // holds, so the choice is refused and the code stays empty while cmdOk is enabled.
            tick(control<QRadioButton>(edit, "OptPesquisa", 1));
            type(control<QLineEdit>(edit, "txtPesquisa"), "S500");
            QTest::keyClick(control<QLineEdit>(edit, "txtPesquisa"), Qt::Key_Return);
            settle();
            store.dialogs.expect("Combustível já Cadastrado", Answer::Ok);
            doubleClick(control<QListWidget>(edit, "lstdcombs2"), 0);
        }
        ASSERT_TRUE(edit);
        if (*c.sulphur)
            type(control<QLineEdit>(edit, "txtpTeorEnxfr"), c.sulphur);
        if (*c.quantity)
            type(control<QLineEdit>(edit, "txtqCombs"), c.quantity);
        ASSERT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled()) << c.message;
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        click(control<QPushButton>(edit, "cmdOk"));
        // The next line reads the name of the focused control, so a missing focus has to stop the
        // test here.
        ASSERT_TRUE(focused()) << c.message;
        EXPECT_EQ(focused()->objectName().toStdString(), c.focus) << c.message;
        if (c.emptied) {
            EXPECT_EQ(control<QLineEdit>(edit, "txtpTeorEnxfr")->text(), "");
        }
        EXPECT_EQ(current<frmCombustivel>(), edit);
        // Escape leaves the edit screen without saving, so that the next case can start from a new
        // list.
        QTest::keyClick(focused(), Qt::Key_Escape);
        settle();
    }
    // The two fuels the unit started with are still the only ones in the declaration: none of the
    // refused saves wrote a row.
    EXPECT_EQ(count("COMBS", "NSEQNC = ?", {key.code.nseqnc}), 2);
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, TheDecimalFieldsTakeDigitsAndOneComma)
{
    auto* edit = includeFuel("Biod");
    ASSERT_TRUE(edit);
    // A point is turned into a comma, a second comma and letters are dropped. The two fields
    // differ in their decimals: from "9,99" the sulphur content keeps one, the quantity both.
    const struct {
        const char* typed;
        const char* sulphur;
        const char* quantity;
    } cases[] = {
        {"1.5", "1,5", "1,5"},
        {"1,,2", "1,2", "1,2"},
        {"9,99", "9,9", "9,99"},
        {"a1b", "1", "1"},
    };
    for (const auto& c : cases) {
        // Clearing the field first keeps the previous case's text from joining the new one.
        control<QLineEdit>(edit, "txtpTeorEnxfr")->clear();
        type(control<QLineEdit>(edit, "txtpTeorEnxfr"), c.typed);
        EXPECT_EQ(control<QLineEdit>(edit, "txtpTeorEnxfr")->text().toStdString(), c.sulphur) << c.typed;
        control<QLineEdit>(edit, "txtqCombs")->clear();
        type(control<QLineEdit>(edit, "txtqCombs"), c.typed);
        EXPECT_EQ(control<QLineEdit>(edit, "txtqCombs")->text().toStdString(), c.quantity) << c.typed;
    }
    // A third decimal is refused and taken back out.
    control<QLineEdit>(edit, "txtqCombs")->clear();
    // Two decimals are within the limit, so no dialog is due yet; the single digit typed next is
    // the one that raises it.
    type(control<QLineEdit>(edit, "txtqCombs"), "2,50");
    store.dialogs.expect("Digitar apenas 2 casas decimais", Answer::Ok, Buttons::Ok, Icon::Critical);
    QTest::keyClicks(control<QLineEdit>(edit, "txtqCombs"), "1");
    settle();
    EXPECT_EQ(control<QLineEdit>(edit, "txtqCombs")->text(), "2,50");
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, TheSulphurContentAndTheQuantityAreCheckedAsTheyAreLeft)
{
    auto* edit = includeFuel("Biod");
    ASSERT_TRUE(edit);
    // The limit is exclusive: 10 is refused, and 9,9 further down is accepted.
    type(control<QLineEdit>(edit, "txtpTeorEnxfr"), "10");
    store.dialogs.expect("Teor de Enxofre Inválido. Valor tem de ser inferior a 10", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    QTest::keyClick(control<QLineEdit>(edit, "txtpTeorEnxfr"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtpTeorEnxfr"));
    store.dialogs.expect("Teor de Enxofre Inválido. Valor tem de ser inferior a 10", Answer::Ok);
    click(control<QLineEdit>(edit, "txtqCombs"));  // the click that would leave it does not happen
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtpTeorEnxfr"));

    control<QLineEdit>(edit, "txtpTeorEnxfr")->clear();
    type(control<QLineEdit>(edit, "txtpTeorEnxfr"), "9,9");
    QTest::keyClick(control<QLineEdit>(edit, "txtpTeorEnxfr"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqCombs"));
    // One more than the largest whole part allowed. The value 99999999,99 is itself accepted
    // below, so this limit is inclusive.
    type(control<QLineEdit>(edit, "txtqCombs"), "100000000");
    store.dialogs.expect("Quantidade de Combustível Não Pode Ser Superior a 99999999,99", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    QTest::keyClick(control<QLineEdit>(edit, "txtqCombs"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqCombs"));

    control<QLineEdit>(edit, "txtqCombs")->clear();
    type(control<QLineEdit>(edit, "txtqCombs"), "99999999,99");
    QTest::keyClick(control<QLineEdit>(edit, "txtqCombs"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QPushButton>(edit, "cmdOk"));  // the save is next
    store.dialogs.expect(kIncluido, Answer::No);
    // Saves by the keyboard, as a user would after tabbing through the fields, and the count then
    // confirms that both limit values are stored unrounded.
    QTest::keyClick(control<QPushButton>(edit, "cmdOk"), Qt::Key_Space);
    settle();
    EXPECT_EQ(count("COMBS", "NCOMBS = 12 AND QCOMBS = 99999999.99 AND PTEORENXFR = 9.9"), 1);
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, AKeywordWithoutMatchRegistersTheFirstOwnFuel)
{
    auto* list = openList();
    click(control<QPushButton>(list, "cmdIncluir"));
    auto* edit = editScreen();
    ASSERT_TRUE(edit);
    tick(control<QRadioButton>(edit, "OptPesquisa", 1));
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtPesquisa"));
    type(control<QLineEdit>(edit, "txtPesquisa"), "HIDROGÊNIO");
    // The search found nothing, so the screen offers to register the keyword as a new fuel. The
    // dialog has to be queued before Return is pressed.
    store.dialogs.expect("Combustível Inexistente Para Esta Procura. Cadastrar Combustível?", Answer::Yes);
    QTest::keyClick(control<QLineEdit>(edit, "txtPesquisa"), Qt::Key_Return);
    settle();
    // With no own fuel stored yet, the first one gets code 901 and identifier 1. The keyword
    // becomes its name, and the focus goes to that field so the name can still be changed.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombs")->text(), "901");
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombsIdent")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdCombs")->text(), "HIDROGÊNIO");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdCombs"));
    type(control<QLineEdit>(edit, "txtqCombs"), "4");
    store.dialogs.expect(kIncluido, Answer::Yes);
    click(control<QPushButton>(edit, "cmdOk"));
    // Unlike a dictionary fuel, an own fuel keeps its name in DCOMBS, since no other table in this
    // test describes it.
    EXPECT_EQ(count("COMBS", "NCOMBS = 901 AND NCOMBSIDENT = 1 AND DCOMBS = 'HIDROGÊNIO'"), 1);
    // The own fuel is offered from now on.
    EXPECT_FALSE(control<QListWidget>(edit, "lstdCombs")->findItems("HIDROGÊNIO", Qt::MatchExactly).isEmpty());
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, AKeywordFuelAlreadyInTheDeclarationIsRefused)
{
    auto* list = openList();
    click(control<QPushButton>(list, "cmdIncluir"));
    auto* edit = editScreen();
    ASSERT_TRUE(edit);
    // The keyword matches inside the name, so "S500" finds "Óleo diesel S500", which does not
    // begin with it.
    tick(control<QRadioButton>(edit, "OptPesquisa", 1));
    type(control<QLineEdit>(edit, "txtPesquisa"), "S500");
    QTest::keyClick(control<QLineEdit>(edit, "txtPesquisa"), Qt::Key_Return);
    settle();
    ASSERT_EQ(control<QListWidget>(edit, "lstdcombs2")->count(), 1);
    store.dialogs.expect("Combustível já Cadastrado", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    doubleClick(control<QListWidget>(edit, "lstdcombs2"), 0);
    // The keyword path refuses a fuel the declaration already holds, whereas the prefix list
    // offers the next identifier for the same fuel. After the refusal no code is kept and the
    // focus returns to the search.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombs")->text(), "");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtPesquisa"));
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, AnOwnFuelsNameCanBeAlteredAndTypingItBackUndoesTheChange)
{
    addFuel(2, 901, 1, 2.0, "HIDROGÊNIO");
    addStorage(901, 1, 10, 1, "");
    auto* list = openList();
    // Row 3 is fuel 901, after 11 and 42 in the order by code.
    clickRow(control<platform::Grid>(list, "fgrCombs"), 3);
    click(control<QPushButton>(list, "cmdAlterar"));
    auto* edit = editScreen();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->operation(), materials::ItemOperation::AlterItem);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdCombs"));
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    type(control<QLineEdit>(edit, "txtdCombs"), "X");
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    // The text is back to the stored name, and saving goes off again: the screen compares with the
    // stored value and does not just remember that a key was pressed.
    QTest::keyClick(control<QLineEdit>(edit, "txtdCombs"), Qt::Key_Backspace);
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());

    type(control<QLineEdit>(edit, "txtdCombs"), " VERDE");
    control<QLineEdit>(edit, "txtpTeorEnxfr")->selectAll();
    // An emptied sulphur content has to replace the stored 2.0 with null, which the count after
    // the save checks together with the new name.
    QTest::keyClick(control<QLineEdit>(edit, "txtpTeorEnxfr"), Qt::Key_Delete);
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    EXPECT_EQ(count("COMBS", "NCOMBS = 901 AND DCOMBS = 'HIDROGÊNIO VERDE' AND PTEORENXFR IS NULL"), 1);
    EXPECT_EQ(host.shown.last(), "frmCombustivelConsl");
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, ADictionaryFuelsAlterationKeepsItsName)
{
    auto* list = openList();
    // No row is clicked first: the list opens with its first fuel, number 11, selected and the
    // option on fuels.
    click(control<QPushButton>(list, "cmdAlterar"));
    auto* edit = editScreen();
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombs")->text(), "11");
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombsIdent")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdCombs")->text(), "Óleo diesel S500");
    EXPECT_EQ(control<QLineEdit>(edit, "txtpTeorEnxfr")->text(), "0,5");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqCombs")->text(), "20");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcUnidd")->text(), "2103");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcSiglaUnidd")->text(), "t");
    EXPECT_FALSE(control<QGroupBox>(edit, "fraPesquisa")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtpTeorEnxfr"));
    // The name belongs to the dictionary, so its field is disabled and the focus starts at the
    // sulphur content instead.
    EXPECT_FALSE(control<QLineEdit>(edit, "txtdCombs")->isEnabled());
    QTest::keyClick(control<QLineEdit>(edit, "txtpTeorEnxfr"), Qt::Key_Tab);
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());  // left unchanged
    control<QLineEdit>(edit, "txtqCombs")->selectAll();
    QTest::keyClicks(control<QLineEdit>(edit, "txtqCombs"), "30");
    // The quantity is left by Tab before cmdOk is checked, so that its change has been taken in.
    QTest::keyClick(control<QLineEdit>(edit, "txtqCombs"), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok);
    click(control<QPushButton>(edit, "cmdOk"));
    // The name shown on the screen was not written back; DCOMBS is still the empty text.
    EXPECT_EQ(count("COMBS", "NCOMBS = 11 AND QCOMBS = 30 AND DCOMBS = ''"), 1);
    store.dialogs.verifyDone();
}

TEST_F(FuelsTest, AFailedAlterationKeepsWhatWasTyped)
{
    // Reading still works with this trigger, so the screen can open and fill; the failure comes
    // when the alteration is saved.
    store.db().executeScript("CREATE TRIGGER no_fuel_update BEFORE UPDATE ON COMBS "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    auto* list = openList();
    click(control<QPushButton>(list, "cmdAlterar"));
    auto* edit = editScreen();
    ASSERT_TRUE(edit);
    control<QLineEdit>(edit, "txtqCombs")->setFocus();
    control<QLineEdit>(edit, "txtqCombs")->selectAll();
    QTest::keyClicks(control<QLineEdit>(edit, "txtqCombs"), "30");
    QTest::keyClick(control<QLineEdit>(edit, "txtqCombs"), Qt::Key_Tab);
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:refused", Answer::Ok);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(current<materials::frmCombustivel>(), edit);
    // The typed 30 stays on the screen for another try, while the row in the database still holds
    // 20.
    EXPECT_EQ(control<QLineEdit>(edit, "txtqCombs")->text(), "30");
    EXPECT_EQ(count("COMBS", "NCOMBS = 11 AND QCOMBS = 20"), 1);
}

TEST_F(FuelsTest, EscapeLeavesWithoutSavingAndFecharWaitsForTheSave)
{
    auto* edit = includeFuel("Biod");
    ASSERT_TRUE(edit);
    // cmdfechar is disabled once a fuel is chosen, so this click must change nothing. Escape is
    // the way out that drops the entry.
    click(control<QPushButton>(edit, "cmdfechar"));
    EXPECT_EQ(current<frmCombustivel>(), edit);
    QTest::keyClick(control<QLineEdit>(edit, "txtqCombs"), Qt::Key_Escape);
    settle();
    EXPECT_EQ(host.shown.last(), "frmCombustivelConsl");
    EXPECT_EQ(count("COMBS", "NCOMBS = 12"), 0);
}

// ---- Storages through the edit screen

class FuelStorage : public FuelsTest {
protected:
    // The storage inclusion for the fuel on the list's row.
    frmCombustivel* includeStorage(int row = 1)
    {
        auto* list = openList();
        // The row comes before the option, because clicking a fuel sets the option back to fuels
        // and the inclusion would then be for a fuel.
        clickRow(control<platform::Grid>(list, "fgrCombs"), row);
        tick(control<QRadioButton>(list, "optOperacao", 1));
        click(control<QPushButton>(list, "cmdIncluir"));
        auto* edit = editScreen();
        if (edit) {
            // These checks use EXPECT since an ASSERT cannot be used in a function that returns a
            // value. Callers test the returned pointer themselves.
            EXPECT_EQ(edit->operation(), materials::ItemOperation::IncludeStorage);
            EXPECT_EQ(edit->helpTopic(), "13_combustiveis_estocagem.htm");
        }
        return edit;
    }

    void chooseForm(frmCombustivel* edit, const QString& beginning)
    {
        // Return takes the first form that begins with the text, so "TANQUE" gives form 1 and
        // "TAMB" the drum, form 10.
        type(control<QLineEdit>(edit, "txtPesquisa"), beginning);
        QTest::keyClick(control<QLineEdit>(edit, "txtPesquisa"), Qt::Key_Return);
        settle();
    }

    // A position picked from the combo's list with the mouse.
    static void choosePosition(QComboBox* combo, const QString& item)
    {
        const int i = combo->findText(item);
        // A failed ASSERT leaves this helper but not the calling test, which then goes on without
        // a chosen position.
        ASSERT_GE(i, 0) << item.toStdString();
        combo->setFocus();
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // The popup is opened first, so that the entry's rectangle can be read from the view and
        // clicked in its middle.
        const QRect at = view->visualRect(view->model()->index(i, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
        settle();
        // The closed list hands the window back, as the window system does.
        testing_support::showActive(combo->window());
    }

    platform::Row storageRow(int code, int ident, int form, int storageIdent)
    {
        // The query fixes unit 2, where addStorage writes as well. Fuel, form and both identifiers
        // are needed, because a fuel may have several forms and a form several tanks.
        return store.db().current("SELECT * FROM COMBSESTCG WHERE NSEQNC = ? AND NUNIDD = 2 AND NCOMBS = ? AND "
                                  "NCOMBSIDENT = ? AND CESTCG = ? AND CESTCGIDENT = ?",
                                  {key.code.nseqnc, code, ident, form, storageIdent});
    }
};

TEST_F(FuelStorage, TheFuelsPositionsAreOfferedInTheirOrder)
{
    auto* edit = includeStorage();
    ASSERT_TRUE(edit);
    QStringList items;
    for (int i = 0; i < control<QComboBox>(edit, "cboiPoscaEstcg")->count(); ++i)
        items << control<QComboBox>(edit, "cboiPoscaEstcg")->itemText(i);
    EXPECT_EQ(items, QStringList({"Aérea", "Enterrada", "Apoiada", "Semi-Enterrada", "Outras"}));
    QStringList units;
    for (int i = 0; i < control<QListWidget>(edit, "lstdUniddMedda")->count(); ++i)
        units << control<QListWidget>(edit, "lstdUniddMedda")->item(i)->data(core::kItemData).toString();
    // The codes are sorted as text, so the check covers which units are offered and not the order
    // in which the list shows them.
    units.sort();
    EXPECT_EQ(units, QStringList({"1201", "1203", "2101", "2103"}));
}

TEST_F(FuelStorage, AFormThatIsNoTankIsStoredOnceWithIdentifierOne)
{
    auto* edit = includeStorage();
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombs")->text(), "11");
    EXPECT_EQ(control<QLineEdit>(edit, "txtnCombsIdent")->text(), "1");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtPesquisa"));
    // A drum has no position to choose, so the identifier is 1 at once and the focus goes straight
    // to the capacity. Saving is enabled before the capacity is typed; it is checked on leaving
    // the field and on saving.
    chooseForm(edit, "TAMB");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcEstcg")->text(), "10");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcEstcgIdent")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdEstcg")->text(), "TAMBOR");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqCapcdNomnl"));
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    type(control<QLineEdit>(edit, "txtqCapcdNomnl"), "12,5");
    store.dialogs.expect(kIncluido, Answer::Yes);
    click(control<QPushButton>(edit, "cmdOk"));
    const platform::Row row = storageRow(11, 1, 10, 1);
    EXPECT_DOUBLE_EQ(row["QCAPCDNOMNL"].toDouble(), 12.5);
    EXPECT_EQ(row["CUNIDDMEDDA"].toInt(), 2103);
    // The position is stored as empty text for a form that is not a tank.
    EXPECT_EQ(row["IPOSCAESTCG"].toString(), "");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcSiglaUnidd1")->text(), "t");  // the capacity unit stays
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtPesquisa"));

    // The same form again.
    store.dialogs.expect("Estocagem já Cadastrada", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    chooseForm(edit, "TAMB");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcEstcg")->text(), "");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtPesquisa"));
    store.dialogs.verifyDone();
}

TEST_F(FuelStorage, ATankTakesAFreePositionAndTheNextIdentifier)
{
    // Fuel 901 comes third in the list, hence row 3 below. Its tank at position A holds identifier
    // 1, so one position is taken and the next identifier is 2.
    addFuel(2, 901, 1, QVariant(), "HIDROGÊNIO");
    addStorage(901, 1, 1, 1, "A");
    auto* edit = includeStorage(3);
    ASSERT_TRUE(edit);
    chooseForm(edit, "TANQUE");  // form 1, whose position A is taken
    EXPECT_EQ(control<QLineEdit>(edit, "txtcEstcg")->text(), "1");
    EXPECT_TRUE(control<QComboBox>(edit, "cboiPoscaEstcg")->isEnabled());
    EXPECT_EQ(focused(), control<QComboBox>(edit, "cboiPoscaEstcg"));

    store.dialogs.expect("Posição já Cadastrada", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    choosePosition(control<QComboBox>(edit, "cboiPoscaEstcg"), "Aérea");
    // A taken position yields no identifier, and the save further down is refused for the same
    // reason, even with a capacity filled in.
    EXPECT_EQ(control<QLineEdit>(edit, "txtcEstcgIdent")->text(), "");

    // Without a free position the tank is not saved.
    type(control<QLineEdit>(edit, "txtqCapcdNomnl"), "30");
    store.dialogs.expect("Posição já Cadastrada", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    EXPECT_EQ(count("COMBSESTCG", "NCOMBS = 901"), 1);

    choosePosition(control<QComboBox>(edit, "cboiPoscaEstcg"), "Apoiada");
    // A free position is accepted and the identifier counts on from the stored tank, 1 to 2. It
    // numbers the tanks of this form and does not depend on the position chosen.
    EXPECT_EQ(control<QLineEdit>(edit, "txtcEstcgIdent")->text(), "2");
    store.dialogs.expect(kIncluido, Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    // The table keeps a letter for the position: "Apoiada" is stored as P, since A already means
    // "Aérea".
    EXPECT_EQ(storageRow(901, 1, 1, 2)["IPOSCAESTCG"].toString(), "P");

    auto* list = current<frmCombustivelConsl>();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombs")->Row(), 3);  // the fuel it was included for
    // The new tank's row is read from the grid rather than assumed, and its code, identifier and
    // position then confirm that it is the selected one.
    const int row = control<platform::Grid>(list, "fgrCombsEstcg")->Row();
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->TextMatrix(row, 0), "1");
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->TextMatrix(row, 1), "2");
    EXPECT_EQ(control<platform::Grid>(list, "fgrCombsEstcg")->TextMatrix(row, 3), "P - Apoiada");
    store.dialogs.verifyDone();
}

TEST_F(FuelStorage, TheSaveNeedsTheCapacityATanksPositionAndAUnit)
{
    auto* edit = includeStorage();
    ASSERT_TRUE(edit);
    chooseForm(edit, "TANQUE COM TETO FIXO");  // a tank of a name the old test missed would be the same
    // The checks come one at a time: capacity, then position, then unit. Each refusal moves the
    // focus to its field, and the test fills that value before it saves again.
    store.dialogs.expect("Preenchimento Obrigatório da Capacidade", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqCapcdNomnl"));
    type(control<QLineEdit>(edit, "txtqCapcdNomnl"), "8");
    store.dialogs.expect("Preenchimento Obrigatório da Posição de Estocagem", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    EXPECT_EQ(focused(), control<QComboBox>(edit, "cboiPoscaEstcg"));
    choosePosition(control<QComboBox>(edit, "cboiPoscaEstcg"), "Enterrada");
    // Fuel 11 already has a tank of form 1, but this is form 2, so its identifiers start again at
    // 1.
    EXPECT_EQ(control<QLineEdit>(edit, "txtcEstcgIdent")->text(), "1");
    // Clearing the symbol is enough for the unit to count as missing. The refusal opens the list
    // of units and puts the focus in its search field.
    control<QLineEdit>(edit, "txtcSiglaUnidd1")->clear();
    store.dialogs.expect("Preenchimento Obrigatório da Unidade de Medida", Answer::Ok, Buttons::Ok, Icon::Critical,
                         "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    EXPECT_TRUE(control<QListWidget>(edit, "lstdUniddMedda")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdUniddMedda"));
    // Picking a unit fills both the code and the symbol and moves on to cmdOk, so the last save
    // needs no other field.
    type(control<QLineEdit>(edit, "txtdUniddMedda"), "Quilo");
    QTest::keyClick(control<QLineEdit>(edit, "txtdUniddMedda"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(edit, "txtcUnidd1")->text(), "2101");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcSiglaUnidd1")->text(), "kg");
    EXPECT_EQ(focused(), control<QPushButton>(edit, "cmdOk"));
    store.dialogs.expect(kIncluido, Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    const platform::Row row = storageRow(11, 1, 2, 1);
    EXPECT_EQ(row["IPOSCAESTCG"].toString(), "E");
    EXPECT_EQ(row["CUNIDDMEDDA"].toInt(), 2101);
    store.dialogs.verifyDone();
}

TEST_F(FuelStorage, TheCapacityIsCheckedAsItIsLeft)
{
    auto* edit = includeStorage();
    ASSERT_TRUE(edit);
    chooseForm(edit, "TAMB");
    // Zero is refused in either spelling, yet an empty field may be left; the save is what insists
    // on a capacity. The largest accepted value is 99999999,99, as for the quantity of a fuel.
    const struct {
        const char* typed;
        const char* message;  // "" when it may be left
    } cases[] = {
        {"0", "Preenchimento Obrigatório da Capacidade Nominal"},
        {"0,00", "Preenchimento Obrigatório da Capacidade Nominal"},
        {"100000000", "Capacidade Não Pode Ser Superior a 99999999,99"},
        {"99999999,99", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        control<QLineEdit>(edit, "txtqCapcdNomnl")->clear();
        type(control<QLineEdit>(edit, "txtqCapcdNomnl"), c.typed);
        if (*c.message)
            store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        QTest::keyClick(control<QLineEdit>(edit, "txtqCapcdNomnl"), Qt::Key_Tab);
        // The focus stays in the field exactly when a message is expected.
        EXPECT_EQ(focused() == control<QLineEdit>(edit, "txtqCapcdNomnl"), *c.message != 0) << c.typed;
    }
    control<QLineEdit>(edit, "txtqCapcdNomnl")->clear();
    // The point becomes a comma, so the comma typed at the end is a second one and is dropped.
    type(control<QLineEdit>(edit, "txtqCapcdNomnl"), "1.5,");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqCapcdNomnl")->text(), "1,5");
    store.dialogs.verifyDone();
}

TEST_F(FuelStorage, AnAlterationKeepsTheStoredLetterUnlessAPositionIsChosen)
{
    auto* list = openList();
    // The fuel list opens on fuel 11, so the storage to alter is its tank: form 1, identifier 1,
    // position A, 15 m³.
    tick(control<QRadioButton>(list, "optOperacao", 1));
    click(control<QPushButton>(list, "cmdAlterar"));
    auto* edit = editScreen();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->operation(), materials::ItemOperation::AlterStorage);
    EXPECT_EQ(control<QLineEdit>(edit, "txtcEstcg")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcEstcgIdent")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcSiglaUnidd1")->text(), "m³");
    EXPECT_EQ(focused(), control<QComboBox>(edit, "cboiPoscaEstcg"));
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    control<QLineEdit>(edit, "txtqCapcdNomnl")->selectAll();
    type(control<QLineEdit>(edit, "txtqCapcdNomnl"), "16");
    // Leaving the field lets the changed capacity count, as with the quantity of a fuel.
    QTest::keyClick(control<QLineEdit>(edit, "txtqCapcdNomnl"), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    platform::Row row = storageRow(11, 1, 1, 1);
    EXPECT_DOUBLE_EQ(row["QCAPCDNOMNL"].toDouble(), 16);
    // The position was never touched, so the stored letter must come through the save unchanged,
    // together with the unit 1201.
    EXPECT_EQ(row["IPOSCAESTCG"].toString(), "A");
    EXPECT_EQ(row["CUNIDDMEDDA"].toInt(), 1201);

    list = current<frmCombustivelConsl>();
    ASSERT_TRUE(list);
    tick(control<QRadioButton>(list, "optOperacao", 1));
    click(control<QPushButton>(list, "cmdAlterar"));
    edit = editScreen();
    ASSERT_TRUE(edit);
    choosePosition(control<QComboBox>(edit, "cboiPoscaEstcg"), "Outras");
    // Picking another entry does not enable the save by itself, in contrast to typing in an own
    // fuel's name, which does so at once.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    QTest::keyClick(control<QComboBox>(edit, "cboiPoscaEstcg"),
                    Qt::Key_Tab);  // the change counts once the position is left
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok);
    click(control<QPushButton>(edit, "cmdOk"));
    // The key is unchanged: the same form and identifier now carry the letter O, so the alteration
    // updated the row and added no second tank.
    EXPECT_EQ(storageRow(11, 1, 1, 1)["IPOSCAESTCG"].toString(), "O");
    store.dialogs.verifyDone();
}

}  // namespace
