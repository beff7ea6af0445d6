// The unit edit screen: its checks, an include, a duplicate and an alteration.
#include "support/handover.h"
#include "units_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::type;
using units::frmUniddProdt;
using testing_support::control;

namespace {

// These tests type into the unit edit screen, press its buttons and compare the dialogs, the
// EMPRSUNIDD rows and the screen that follows. New units start from openNew, which prepares the
// screen for an include, while alterations go through the list so that its selected row decides
// the unit. A dialog and its answer are queued before the click that brings it up, and verifyDone
// comes after. Saving and leaving return to the list, whose selection is checked too; a refusal or
// a database error must keep the user on the edit screen.
class UnitEdit : public UnitsTest {
protected:
    frmUniddProdt* openNew()
    {
        // The operation has to be set while the screen is being shown, as an include and an
        // alteration open differently.
        store.navigator.showPrepared("frmUniddProdt",
                                     testing_support::preparing<frmUniddProdt>(core::Operation::Include));
        auto* edit = current<frmUniddProdt>();
        // The focus checks and the keys sent to focused() need the screen to be the active window.
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }

    // Types what is given, field by field, and leaves the last field with Tab.
    void fill(frmUniddProdt* edit, const QString& number, const QString& description, int option = -1)
    {
        // An empty text skips the field without visiting it, so a case can leave it as the screen
        // opened it.
        if (!number.isEmpty())
            type(control<QLineEdit>(edit, "txtnUniddProdt"), number);
        if (!description.isEmpty())
            type(control<QLineEdit>(edit, "txtdUniddProdt"), description);
        // Leaving the last field matters because the number is compared when it loses focus.
        // Without the Tab, a case that types nothing else, such as 0000 alone, would find cmdOk
        // still disabled.
        if (option >= 0)
            tick(control<QRadioButton>(edit, "optUnidd", option));
        else
            QTest::keyClick(focused(), Qt::Key_Tab);
    }

    QVariant stored(int nunidd, const char* column)
    {
        // A column name cannot be a bound parameter in SQL, so it is put into the text; the key
        // values are bound.
        return store.db().scalar(QString("SELECT %1 FROM EMPRSUNIDD WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? "
                                         "AND NUNIDD = ?")
                                     .arg(column),
                                 {key.code.nmuncp, key.code.nseqnc, key.ainfrm, nunidd});
    }
};

TEST_F(UnitEdit, OpensEmptyAndUnchangedForANewUnit)
{
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->windowTitle(), "Unidade Produtiva");
    EXPECT_EQ(control<QLineEdit>(edit, "txtQDX")->text(), "258 123456-0");
    EXPECT_EQ(control<QLineEdit>(edit, "txtAinfrm")->text(), "15/03/2024");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnUniddProdt"));
    // A new unit starts with neither type chosen, which lets the screen tell a missing choice from
    // a made one.
    EXPECT_FALSE(control<QRadioButton>(edit, "optUnidd", 0)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(edit, "optUnidd", 1)->isChecked());
    // Nothing has changed yet, so there is nothing to save or cancel and the screen may be closed.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdCancelar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    // Digits only, four at most; Enter goes on to the description.
    type(control<QLineEdit>(edit, "txtnUniddProdt"), "1a2b345");
    // The letters fall away, leaving 12345, and the fifth digit is refused: 1234.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnUniddProdt")->text(), "1234");
    QTest::keyClick(control<QLineEdit>(edit, "txtnUniddProdt"), Qt::Key_Return);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtdUniddProdt"));
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());  // the number changed, noticed as it was left
    type(control<QLineEdit>(edit, "txtdUniddProdt"), "FORNO D'ÁGUA");
    // A typed apostrophe is turned into a backtick as it goes in.
    EXPECT_EQ(control<QLineEdit>(edit, "txtdUniddProdt")->text(), "FORNO D`ÁGUA");

    // Esc is "&Fechar" only while it is enabled.
    QTest::keyClick(control<QLineEdit>(edit, "txtdUniddProdt"), Qt::Key_Escape);
    // The edits above disabled Fechar, so Esc must neither close the screen nor drop them.
    EXPECT_EQ(host.currentScreen(), edit);
}

// One refused save: what goes into the screen, then the dialog and the field that must have the
// focus afterwards.
struct Refusal {
    const char* number;
    const char* description;
    // Index of the type button, 0 for P and 1 for U; -1 ticks neither.
    int option;
    const char* message;
    Icon icon;
    // The object name of the widget; a button of the option group carries its index, as in
    // optUnidd(0).
    const char* focus;
};

class UnitChecks : public UnitEdit, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UnitChecks, RefusesWithItsMessageAndFocus)
{
    const Refusal& r = GetParam();
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    fill(edit, r.number, r.description, r.option);
    // cmdOk must be enabled for the click to reach the checks at all; a disabled button would show
    // no dialog.
    ASSERT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    store.dialogs.expect(r.message, Answer::Ok, Buttons::Ok, r.icon, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused()->objectName(), r.focus);
    // When the type is missing the focus goes to optUnidd(0), and receiving it must not tick the
    // button. Cases that ticked it themselves are exempt through r.option.
    EXPECT_FALSE(control<QRadioButton>(edit, "optUnidd", 0)->isChecked() && r.option < 0);
    // Still the fixture's two units, so the refused one was not written.
    EXPECT_EQ(rows("EMPRSUNIDD", key), 2);
    EXPECT_EQ(host.currentScreen(), edit);
}

// The checks run number, description, type, then duplicate. 0000 with nothing else filled in gets
// the message for the number, the first that fails. Zero in any length counts as no number, and
// blanks count as no description. Test names use the index because the texts hold characters a
// test name may not.
INSTANTIATE_TEST_SUITE_P(
    InTheirOrder, UnitChecks,
    ::testing::Values(
        Refusal{"", "FORNO", 0, "Preenchimento Obrigatório do Número da Unidade Produtiva", Icon::None,
                "txtnUniddProdt"},
        Refusal{"0", "FORNO", 1, "Preenchimento Obrigatório do Número da Unidade Produtiva", Icon::None,
                "txtnUniddProdt"},
        Refusal{"0000", "", -1, "Preenchimento Obrigatório do Número da Unidade Produtiva", Icon::None,
                "txtnUniddProdt"},
        Refusal{"5", "   ", 0, "Preenchimento Obrigatório da Descrição da Unidade Produtiva", Icon::None,
                "txtdUniddProdt"},
        Refusal{"5", "FORNO", -1, "Seleção Obrigatória do Tipo da Unidade", Icon::None, "optUnidd(0)"},
        // 02 is unit 2, which the declaration has.
        Refusal{"02", "FORNO", 0, "Unidade Produtiva já cadastrada", Icon::Critical, "txtnUniddProdt"}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return "Case" + std::to_string(p.index); });

TEST_F(UnitEdit, IncludesAndGoesOnWithAnEmptyScreenUntilNo)
{
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    // Stored by value and trimmed: 0007 becomes unit 7 and the description loses its blanks on
    // both sides.
    fill(edit, "0007", "  FORNO  ", 1);
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::Yes, Buttons::YesNo, Icon::Question,
                         "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored(7, "DUNIDD"), QVariant("FORNO"));
    EXPECT_EQ(stored(7, "IUNIDD"), QVariant("U"));
    // Still including, on an empty and unchanged screen, its header emptied too.
    EXPECT_EQ(host.currentScreen(), edit);
    // Answering Yes clears even the two header boxes, which are filled when the screen opens.
    for (QLineEdit* box : {control<QLineEdit>(edit, "txtnUniddProdt"), control<QLineEdit>(edit, "txtdUniddProdt"),
                           control<QLineEdit>(edit, "txtQDX"), control<QLineEdit>(edit, "txtRazaoSocil")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_FALSE(control<QRadioButton>(edit, "optUnidd", 0)->isChecked() ||
                 control<QRadioButton>(edit, "optUnidd", 1)->isChecked());
    // The emptied fields are the new starting point, so the cleared screen counts as unchanged and
    // can be closed.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    // The number compares by value: 07 is unit 7.
    fill(edit, "07", "OUTRO", 0);
    store.dialogs.expect("Unidade Produtiva já cadastrada", Answer::Ok, Buttons::Ok, Icon::Critical);
    click(control<QPushButton>(edit, "cmdOk"));
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnUniddProdt"));
    // The refused number is left selected, ready to be typed over.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnUniddProdt")->selectedText(), "07");

    // Only the number is corrected; the description and the type from the refused attempt are
    // still in place, which is why 9999 is stored with type P.
    type(control<QLineEdit>(edit, "txtnUniddProdt"), "9999");
    // Tab leaves the number field, the moment at which its change is noticed.
    QTest::keyClick(control<QLineEdit>(edit, "txtnUniddProdt"), Qt::Key_Tab);
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored(9999, "IUNIDD"), QVariant("P"));

    // Back on the list, the unit just included selected.
    auto* list = current<units::frmUniddProdtConsl>();
    ASSERT_TRUE(list);
    // The header plus units 1, 2, 7 and 9999, which puts the last one included on row 4.
    ASSERT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Rows(), 5);
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Row(), 4);
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->TextMatrix(4, 0), "9999");
    EXPECT_TRUE(list->included().isEmpty());
}

TEST_F(UnitEdit, AFailedInsertKeepsWhatWasTyped)
{
    // The trigger aborts the insert inside SQLite after the screen's own checks have passed. Being
    // TEMP, it belongs to this connection and not to the stored schema.
    store.db().executeScript(
        "CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON EMPRSUNIDD BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    fill(edit, "5", "FORNO", 0);
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(edit, "txtnUniddProdt")->text(), "5");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdUniddProdt")->text(), "FORNO");
    // No number may be handed on, or the list would look for a unit that was not stored.
    EXPECT_TRUE(edit->included().isEmpty());
    EXPECT_EQ(host.currentScreen(), edit);
}

TEST_F(UnitEdit, AltersDescriptionAndTypeOfTheListsUnit)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    // The selected row decides which unit is altered; without this click it would be the first.
    clickRow(control<platform::Grid>(list, "fgrUniddProdt"), 2);
    testing_support::click(control<QPushButton>(list, "cmdAlterar"));
    auto* edit = current<frmUniddProdt>();
    ASSERT_TRUE(edit);
    testing_support::showActive(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnUniddProdt")->text(), "2");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdUniddProdt")->text(), "CASA DE CALDEIRAS");
    EXPECT_TRUE(control<QRadioButton>(edit, "optUnidd", 1)->isChecked());
    // The number identifies the row being altered, so its whole frame is disabled.
    EXPECT_FALSE(control<QGroupBox>(edit, "FramenUniddProdt")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());

    // A typed change counts as it is typed, so an access key can save it at once.
    type(control<QLineEdit>(edit, "txtdUniddProdt"), " ");
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    tick(control<QRadioButton>(edit, "optUnidd", 0));
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    // The type is back to its stored value. Were only the last field touched looked at, cmdOk
    // would be disabled here and the new description could not be saved.
    tick(control<QRadioButton>(edit, "optUnidd", 1));
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());  // the description still differs

    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored(2, "DUNIDD"), QVariant("CASA DE CALDEIRAS "));  // as typed, blanks kept
    EXPECT_EQ(stored(2, "IUNIDD"), QVariant("U"));
    // The list is fetched again because saving went on to a newly shown one.
    list = current<units::frmUniddProdtConsl>();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrUniddProdt")->Row(), 2);  // remembered on the way out
}

TEST_F(UnitEdit, AnAlterationOfAUnitNoLongerThereIsNoSuccess)
{
    auto* list = openList();
    // No row was clicked, so the list's first row, unit 1, is the one opened.
    testing_support::click(control<QPushButton>(list, "cmdAlterar"));
    auto* edit = current<frmUniddProdt>();
    ASSERT_TRUE(edit);
    testing_support::showActive(edit);
    tick(control<QRadioButton>(edit, "optUnidd", 1));
    // The row disappears between opening and saving. An UPDATE that matches no row is not an error
    // in SQL, so the screen has to notice for itself that nothing was altered.
    store.db().execute("DELETE FROM EMPRSUNIDD WHERE NSEQNC = ? AND NUNIDD = ?", {key.code.nseqnc, 1});
    store.dialogs.expect("Anote este Numero : <3021> : Nenhum registro atual.", Answer::Cancel);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(host.currentScreen(), edit);
    // Unit 2 is the one left; the save must not bring unit 1 back.
    EXPECT_EQ(rows("EMPRSUNIDD", key), 1);
}

TEST_F(UnitEdit, CancelarAndFecharLeaveForTheListWithNothingSaved)
{
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    fill(edit, "5", "FORNO", 0);
    // Cancelar becomes available with the first change, the opposite of Fechar.
    ASSERT_TRUE(control<QPushButton>(edit, "cmdCancelar")->isEnabled());
    click(control<QPushButton>(edit, "cmdCancelar"));
    EXPECT_EQ(host.shown.last(), "frmUniddProdtConsl");
    EXPECT_EQ(rows("EMPRSUNIDD", key), 2);

    edit = openNew();
    // On an untouched screen Fechar is enabled, so here Esc does leave.
    QTest::keyClick(control<QLineEdit>(edit, "txtnUniddProdt"), Qt::Key_Escape);
    EXPECT_EQ(host.shown.last(), "frmUniddProdtConsl");
}

}  // namespace
