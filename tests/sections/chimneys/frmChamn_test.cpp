// The chimney edit screen: the checks made as fields are left and on "&Ok",
// an include, a duplicate and an alteration.
#include "chimneys_fixture.h"
#include "support/handover.h"

#include <QGroupBox>
#include <QLabel>

using chimneys::frmChamn;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::type;
using testing_support::control;

namespace {

// Tests reach the screen by one of two ways in: openNew() prepares it for an include, openChange()
// comes through the list. Both return null when the screen does not come up, so a test asserts the
// pointer before using it. From there the tests drive the boxes by key, or with setText() where
// the per-key rules are to be passed over.
class ChimneyEdit : public ChimneysTest {
protected:
    // Opens the screen straight from the navigator, prepared for Include, without going through
    // the list. The navigator's call gives no pointer here, so the screen is picked up afterwards
    // as the current one.
    frmChamn* openNew()
    {
        store.navigator.showPrepared("frmChamn", testing_support::preparing<frmChamn>(core::Operation::Include));
        auto* edit = current<frmChamn>();
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }

    // Chimney 1 as the list hands it over.
    frmChamn* openChange()
    {
        // No row is picked before the click, so the list's own opening selection decides which
        // chimney is altered. The tests that use this expect chimney 1.
        auto* list = openList();
        if (!list)
            return nullptr;
        click(control<QPushButton>(list, "cmdAlterar"));
        auto* edit = current<frmChamn>();
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }

    // Sends Tab to whatever holds the focus, since leaving a field is what runs its check. A test
    // must therefore have the focus in the right box first.
    static void tab() { QTest::keyClick(focused(), Qt::Key_Tab); }

    // Types each field in turn with Tab between, the number first; the
    // focus stays in the last one given.
    void fill(frmChamn* edit, const QStringList& values)
    {
        // The order of the boxes is both the order of the values and the Tab order the screen must
        // have, so a list of values may hold six at most.
        QLineEdit* boxes[] = {control<QLineEdit>(edit, "txtnChamnIdent"), control<QLineEdit>(edit, "Txtqutmn"),
                              control<QLineEdit>(edit, "Txtqutme"),       control<QLineEdit>(edit, "txtqalttd"),
                              control<QLineEdit>(edit, "txtqAltra"),      control<QLineEdit>(edit, "txtqdiamt")};
        // The walk has to begin at the number: on an include the other boxes stay disabled until a
        // number is accepted on leaving it.
        control<QLineEdit>(edit, "txtnChamnIdent")->setFocus();
        // An empty value types nothing but is still tabbed over. With {"7", "", "5"} the 7 goes in
        // the number, UTM-N is passed over and the 5 lands in UTM-E, where the focus stays because
        // the last value gets no Tab. The assertion at the top of the round proves that the Tab
        // before it led to the expected box; if it fails it ends fill() itself, not the calling
        // test.
        for (int i = 0; i < values.size(); ++i) {
            ASSERT_EQ(focused(), boxes[i]);
            if (!values[i].isEmpty())
                type(boxes[i], values[i]);
            if (i + 1 < values.size())
                tab();
        }
    }
};

TEST_F(ChimneyEdit, OpensForANewChimneyWithOnlyTheNumber)
{
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->windowTitle(), "Fontes de Poluição do Ar");
    EXPECT_EQ(control<QLineEdit>(edit, "txtQDX")->text(), "258 123456-0");
    EXPECT_EQ(control<QLabel>(edit, "lblObsChamn")->text(),
              "* Caso o empreendimento não possua chaminés, cadastre a chaminé 999");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnChamnIdent"));
    // The geometry waits for a number. Naming the box in the failure text tells which one was open
    // too early, as the loop has a single expectation.
    for (QLineEdit* box : {control<QLineEdit>(edit, "Txtqutmn"), control<QLineEdit>(edit, "Txtqutme"),
                           control<QLineEdit>(edit, "txtqalttd"), control<QLineEdit>(edit, "txtqAltra"),
                           control<QLineEdit>(edit, "txtqdiamt")})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_FALSE(control<QLineEdit>(edit, "txtqTempr")->isVisible());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    // Digits only, three at most; an empty number enables nothing.
    type(control<QLineEdit>(edit, "txtnChamnIdent"), "1a2b34");
    // From "1a2b34" the letters drop out, 1, 2 and 3 are taken, and the 4 is refused as a fourth
    // digit.
    EXPECT_EQ(control<QLineEdit>(edit, "txtnChamnIdent")->text(), "123");
    control<QLineEdit>(edit, "txtnChamnIdent")->clear();
    tab();
    EXPECT_FALSE(control<QLineEdit>(edit, "Txtqutmn")->isEnabled());

    // A number accepted opens the geometry and goes on to UTM-N.
    control<QLineEdit>(edit, "txtnChamnIdent")->setFocus();
    type(control<QLineEdit>(edit, "txtnChamnIdent"), "7");
    tab();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "Txtqutmn"));
    EXPECT_TRUE(control<QLineEdit>(edit, "txtqdiamt")->isEnabled());
    // The gas temperature stays closed even after the number has opened the geometry; this screen
    // does not take it on an include.
    EXPECT_FALSE(control<QLineEdit>(edit, "txtqTempr")->isEnabled());
    // The two buttons swap: once there is something to save, "&Ok" comes on and "&Fechar" goes
    // off.
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    // Esc is "&Fechar" only while it is enabled.
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(host.currentScreen(), edit);
}

TEST_F(ChimneyEdit, TheNumberRefusesZeroAndWarnsOfADuplicate)
{
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    // Zero is refused at one, two and three digits, so the check goes by the value and not by the
    // text "0". The box is cleared at the start of a round because a refused number is left in it.
    for (const char* zero : {"0", "00", "000"}) {
        control<QLineEdit>(edit, "txtnChamnIdent")->clear();
        type(control<QLineEdit>(edit, "txtnChamnIdent"), zero);
        // The expected message is set before the Tab, because it is the leaving of the field that
        // raises it. verifyDone() then settles whether it came.
        store.dialogs.expect("Preenchimento Incorreto da Chaminé, deve ser Diferente de 0", Answer::Ok, Buttons::Ok,
                             Icon::Critical, "QDX");
        tab();
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnChamnIdent")) << zero;
        EXPECT_FALSE(control<QLineEdit>(edit, "Txtqutmn")->isEnabled());
    }
    // "01" is chimney 1, which the declaration has: the fields open all the same.
    control<QLineEdit>(edit, "txtnChamnIdent")->clear();
    type(control<QLineEdit>(edit, "txtnChamnIdent"), "01");
    store.dialogs.expect("Chaminé já Cadastrada", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    tab();
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnChamnIdent"));
    // This is where a duplicate differs from a zero: the focus is held back in both, but after the
    // duplicate warning the geometry and "&Ok" are open, and the final refusal is left to the
    // store.
    EXPECT_TRUE(control<QLineEdit>(edit, "Txtqutmn")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
}

TEST_F(ChimneyEdit, TheDiameterTakesOneCommaTwoDecimalsAndStaysBelowOneHundred)
{
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    // The empty last value leaves the diameter untouched, with the other boxes validly filled so
    // that no other check gets in the way.
    fill(edit, {"7", "7400000", "300000", "700", "20", ""});
    control<QLineEdit>(edit, "txtqdiamt")->setFocus();
    type(control<QLineEdit>(edit, "txtqdiamt"), "1.5,a");
    // The keys of "1.5,a" go one by one: 1 is taken, the point becomes a comma, 5 is taken, the
    // second comma and the letter are dropped, which leaves "1,5".
    EXPECT_EQ(control<QLineEdit>(edit, "txtqdiamt")->text(), "1,5");
    type(control<QLineEdit>(edit, "txtqdiamt"), "0");
    store.dialogs.expect("Digitar apenas 2 casas decimais", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // The text is "1,50" by now, so this 1 would be a third decimal. The message is raised and the
    // text goes back to "1,50".
    type(control<QLineEdit>(edit, "txtqdiamt"), "1");
    testing_support::settle();
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(edit, "txtqdiamt")->text(), "1,50");

    // setText() puts the value in whole, so the per-key rules do not touch it and the limit is
    // tested by the leaving check. 100 is above 99,999 and holds the focus.
    control<QLineEdit>(edit, "txtqdiamt")->setText("100");
    store.dialogs.expect("Preenchimento Incorreto do Diâmetro Interno - Valor deve ser inferior a 99,999", Answer::Ok,
                         Buttons::Ok, Icon::Critical, "QDX");
    tab();
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqdiamt"));

    // 99,99 passes, and the focus goes on to "&Ok".
    control<QLineEdit>(edit, "txtqdiamt")->setText("99,99");
    tab();
    EXPECT_EQ(focused(), control<QPushButton>(edit, "cmdOk"));

    // Chimney 999 has no diameter check.
    control<QLineEdit>(edit, "txtqdiamt")->setFocus();
    // The number is changed while the focus is in the diameter, so the number's own leaving check
    // does not run. With 999 in place, 150 may be left although 100 was refused for chimney 7.
    control<QLineEdit>(edit, "txtnChamnIdent")->setText("999");
    control<QLineEdit>(edit, "txtqdiamt")->setText("150");
    tab();
    EXPECT_NE(focused(), control<QLineEdit>(edit, "txtqdiamt"));
}

struct Refusal {
    // Must hold all six values: the test reads the diameter by index 5 and hands the list to
    // fill(), which takes it in the same order.
    QStringList fields;  // number, UTM-N, UTM-E, altitude, height, diameter
    const char* message;
    // The object name of the box that must hold the focus after the refusal.
    const char* focus;
};

// Adds the table row to the same fixture, so the parameterised test keeps openNew(), fill() and
// the prepared declaration.
class ChimneyChecks : public ChimneyEdit, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ChimneyChecks, RefuseWithTheirMessageAndFocus)
{
    const Refusal& r = GetParam();
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    fill(edit, r.fields);
    // Past the diameter's own check, straight to the save's.
    control<QLineEdit>(edit, "txtqdiamt")->setText(r.fields[5]);
    // A disabled button would swallow the click and no check would run, so the test stops here
    // rather than report a missing message.
    ASSERT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    store.dialogs.expect(r.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused()->objectName(), r.focus);
    // The declaration starts with one chimney, so a count of 1 means that the refused include
    // wrote nothing.
    EXPECT_EQ(rows("ARCHAMN", key), 1);
    EXPECT_EQ(host.currentScreen(), edit);
}

// The first rows leave several fields empty and still get one message, which pins the order of the
// checks: UTM-N, UTM-E, altitude, height, diameter. The range rows pin the limits from both sides.
// 7189999 and 7850001 are refused, while 7190000 and 7850000 get past the UTM-N check and fail at
// UTM-E with 49999 and 850001.
INSTANTIATE_TEST_SUITE_P(
    InTheirOrder, ChimneyChecks,
    ::testing::Values(
        Refusal{{"7", "", "5", "", "", ""}, "Preenchimento Obrigatório da UTM-N", "Txtqutmn"},
        Refusal{{"7", "7400000", "", "", "", ""}, "Preenchimento Obrigatório da UTM-E", "Txtqutme"},
        // The first failing check alone.
        Refusal{{"7", "7400000", "300000", "", "", ""}, "Preenchimento Obrigatório da Altitude", "txtqalttd"},
        Refusal{{"7", "7400000", "300000", "700", "", "1"}, "Preenchimento Obrigatório da Altura", "txtqAltra"},
        Refusal{{"7", "7400000", "300000", "700", "20", ""}, "Preenchimento Obrigatório da Área Interna",
                "txtqdiamt"},
        Refusal{{"7", "7400000", "300000", "700", "20", "100,5"},
                "Preenchimento Incorreto do Diâmetro Interno - Valor deve ser inferior a 99,999", "txtqdiamt"},
        Refusal{{"7", "7189999", "300000", "700", "20", "1"},
                "Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e inferior a 7850000", "Txtqutmn"},
        Refusal{{"7", "7850001", "300000", "700", "20", "1"},
                "Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e inferior a 7850000", "Txtqutmn"},
        Refusal{{"7", "7190000", "49999", "700", "20", "1"},
                "Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e inferior a 850000", "Txtqutme"},
        Refusal{{"7", "7850000", "850001", "700", "20", "1"},
                "Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e inferior a 850000", "Txtqutme"}));

TEST_F(ChimneyEdit, IncludesAndStaysForTheNextOnYes)
{
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    // Leading zeros drop; the bounds pass.
    fill(edit, {"007", "7190000", "850000", "0680", "25", "12,5"});
    // Leaves the diameter, so its leaving check has passed before "&Ok" is clicked.
    QTest::keyClick(focused(), Qt::Key_Tab);
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::Yes, Buttons::YesNo, Icon::Information,
                         "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // The typed text is stored as numbers: "007" is found under 7, "0680" as 680 and "12,5" as
    // 12.5. The gas columns, which the include does not ask for, are stored null rather than zero.
    EXPECT_EQ(stored(7, "QUTMN").toInt(), 7190000);
    EXPECT_EQ(stored(7, "QUTME").toInt(), 850000);
    EXPECT_EQ(stored(7, "QALTTD").toInt(), 680);
    EXPECT_EQ(stored(7, "QDIAMT").toDouble(), 12.5);
    EXPECT_TRUE(stored(7, "QTEMPR").isNull());
    EXPECT_TRUE(stored(7, "QVAZAO").isNull());
    // included() hands back the number as it was typed, with its zeros, and not the stored 7.
    EXPECT_EQ(edit->included(), "007");

    // Back to the opening state, for the next chimney.
    EXPECT_EQ(host.currentScreen(), edit);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtnChamnIdent"));
    EXPECT_TRUE(control<QLineEdit>(edit, "txtnChamnIdent")->text().isEmpty());
    EXPECT_FALSE(control<QLineEdit>(edit, "Txtqutmn")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    // The placeholder chimney takes empty and out-of-range values as they are.
    fill(edit, {"999", "5", "", "", "", "150"});
    // The same question answered with No leaves the screen for the list, where Yes kept it open
    // and emptied it.
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored(999, "QUTMN").toInt(), 5);
    EXPECT_EQ(stored(999, "QUTME").toInt(), 0);
    // toInt() would also give 0 for a null, so this column is tested for null itself: an empty
    // field of chimney 999 is stored as a value.
    EXPECT_FALSE(stored(999, "QALTRA").isNull());
    EXPECT_EQ(stored(999, "QDIAMT").toDouble(), 150.0);
    // The list comes with it selected.
    auto* list = current<chimneys::frmChamnConsl>();
    ASSERT_TRUE(list);
    // The grid is read at its own current row, so the test proves the selection and not merely
    // that 999 is listed.
    EXPECT_EQ(control<platform::Grid>(list, "fgrCham")->TextMatrix(control<platform::Grid>(list, "fgrCham")->Row(), 0),
              "999");
}

TEST_F(ChimneyEdit, ADuplicateNumberIsRefusedByTheStoreAndKeepsWhatWasTyped)
{
    auto* edit = openNew();
    ASSERT_TRUE(edit);
    type(control<QLineEdit>(edit, "txtnChamnIdent"), "1");
    store.dialogs.expect("Chaminé já Cadastrada");
    tab();
    store.dialogs.verifyDone();
    // The first entry spells out std::pair so that the type of the list can be deduced; the
    // entries in bare braces convert to it.
    for (auto [box, text] : {std::pair{control<QLineEdit>(edit, "Txtqutmn"), "7400000"},
                             {control<QLineEdit>(edit, "Txtqutme"), "300000"},
                             {control<QLineEdit>(edit, "txtqalttd"), "700"},
                             {control<QLineEdit>(edit, "txtqAltra"), "20"},
                             {control<QLineEdit>(edit, "txtqdiamt"), "1"}})
        box->setText(text);
    control<QLineEdit>(edit, "txtnChamnIdent")->setFocus();
    // Leaving the number for "&Ok" warns again, and the save goes on to the key.
    store.dialogs.expect("Chaminé já Cadastrada");
    // The expectations stand in the order they are raised. The click takes the focus out of the
    // number, which warns, and then the insert fails on the key; the message ends with the
    // database's own number and text.
    store.dialogs.expect("Tentativa de inserir um registro já existente.\r\n\r\n1555:UNIQUE constraint failed: "
                         "ARCHAMN.NMUNCP, ARCHAMN.NSEQNC, ARCHAMN.AINFRM, ARCHAMN.NCHAMNIDENT");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(rows("ARCHAMN", key), 1);
    // The stored chimney keeps its old UTM-N while the box keeps the typed one, so the user can
    // correct the number without typing the rest again.
    EXPECT_EQ(stored(1, "QUTMN").toInt(), 7465010);
    EXPECT_EQ(control<QLineEdit>(edit, "Txtqutmn")->text(), "7400000");
    EXPECT_TRUE(edit->included().isEmpty());
    EXPECT_EQ(host.currentScreen(), edit);
}

TEST_F(ChimneyEdit, AnAlterationOpensUnchangedAndClosesOnceSaved)
{
    auto* edit = openChange();
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtnChamnIdent")->text(), "1");
    // The number is part of the row's key, so an alteration locks it and the focus starts at
    // UTM-N.
    EXPECT_FALSE(control<QLineEdit>(edit, "txtnChamnIdent")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(edit, "Txtqutmn")->text(), "7465010");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqdiamt")->text(), "0,8");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqVazao")->text(), "12000");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "Txtqutmn"));
    // Loading the row into the boxes must not count as a change: "&Ok" is off and "&Fechar" on
    // until something differs.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    // Characters moved from one field to the next are a change.
    control<QLineEdit>(edit, "txtqalttd")->setText("68");
    // "68" and "025" run together read "68025", just as "680" and "25" do. A comparison of the
    // joined texts would find them equal, so the fields have to be compared one by one.
    control<QLineEdit>(edit, "txtqAltra")->setText("025");
    control<QLineEdit>(edit, "txtqalttd")->setFocus();
    // setText() on its own is not relied on to switch the buttons; leaving a field is what makes
    // the screen compare.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    // A failed check stays, with "&Ok" off until a field is left changed again.
    control<QLineEdit>(edit, "Txtqutme")->setText("1");
    store.dialogs.expect("Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e inferior a 850000");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "Txtqutme"));
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_EQ(host.currentScreen(), edit);
    type(control<QLineEdit>(edit, "Txtqutme"), "123456");  // over the selected text
    QTest::keyClick(focused(), Qt::Key_Tab);
    // Leaving the corrected UTM-E has to bring "&Ok" back, otherwise the click below would do
    // nothing.
    ASSERT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());

    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored(1, "QUTME").toInt(), 123456);
    EXPECT_EQ(stored(1, "QALTTD").toInt(), 68);
    EXPECT_EQ(stored(1, "QALTRA").toInt(), 25);
    // The gas values stay as the pollutant section left them.
    EXPECT_EQ(stored(1, "QTEMPR").toInt(), 180);
    EXPECT_EQ(stored(1, "QVAZAO").toInt(), 12000);
    EXPECT_EQ(host.shown.last(), "frmChamnConsl");
    // The list shows the new UTM-E in its first row, so it was read again after the save and does
    // not show what it held before.
    EXPECT_EQ(control<platform::Grid>(current<chimneys::frmChamnConsl>(), "fgrCham")->TextMatrix(1, 2), "123456");
}

TEST_F(ChimneyEdit, AnAlterationOfAChimneyGoneReportsNoSuccess)
{
    auto* edit = openChange();
    ASSERT_TRUE(edit);
    // The row goes while the screen is open with its values loaded, so the save has nothing left
    // to update.
    store.db().execute("DELETE FROM ARCHAMN WHERE NSEQNC = ?", {key.code.nseqnc});
    control<QLineEdit>(edit, "Txtqutmn")->setText("7400000");
    QTest::keyClick(control<QLineEdit>(edit, "Txtqutmn"), Qt::Key_Tab);
    store.dialogs.expect("Anote este Numero : <3021> : Nenhum registro atual.", Answer::Cancel);
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    // The save must not put the deleted row back, and the screen stays open because nothing was
    // saved.
    EXPECT_EQ(rows("ARCHAMN", key), 0);
    EXPECT_EQ(host.currentScreen(), edit);
}

}  // namespace
