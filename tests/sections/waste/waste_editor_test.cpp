// The waste editor and the waste complement: numbering and the class rule,
// the dictionary searches, the checks, include and alter, the complement's
// texts and the ways out.
#include "core/context.h"
#include "core/navigator.h"
#include "sections/waste/frmResdu.h"
#include "sections/waste/frmResduCompl.h"
#include "sections/waste/screens.h"
#include "support/section_test.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::DeclarationKey;
using testing_support::focused;
using testing_support::type;
using waste::frmResdu;
using waste::frmResduCompl;
using waste::WasteKey;
using waste::WasteTask;
using testing_support::control;

namespace {

// These texts must match the screens' wording to the letter, accents included, so a message
// changed on a screen has to be changed here as well. The class and limit texts are spelled out a
// second time in the table of save checks.
const QString kIncluido = QStringLiteral("Incluído com Sucesso");
const QString kMais = QStringLiteral("Incluído com Sucesso. Deseja incluir mais?");
const QString kAlterado = QStringLiteral("Alterado com Sucesso");
const QString kClasse = QStringLiteral("Classe Resíduo deve ser 2 ou 3");
const QString kLimite = QStringLiteral("Quantidade Inválida. Valor tem de ser inferior a 100000000");
const QString kOrigem = QStringLiteral("Preenchimento Obrigatório do campo Descrição/Origem do Resíduo.");

// The open declaration has A007/1 on unit 1 and F130/1 on unit 2; the
// editor works on unit 2.
class WasteEditor : public testing_support::SectionTest {
protected:
    // The screens are registered before a test asks the navigator for one, and the declaration is
    // stored before it is opened. The unit is set after the opening, so it stands at 2 whatever
    // the opening leaves there; the alter test moves it to 1 to reach A007/1.
    WasteEditor()
    {
        waste::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = 2;
        store.ctx.gDUnidd = QStringLiteral("P2");
    }

    // Returns null when the form is not a waste edit screen, when its prepare refuses the task, or
    // when the screen is not an S. Tests use that null as the answer for a waste that does not
    // exist, such as A007/9, so a caller asserts the pointer before using it.
    template <class S>
    S* openAs(const char* form, const QString& operation, std::optional<WasteKey> w = std::nullopt)
    {
        const WasteTask task{operation, w, {}, {}};
        core::Screen* s = store.navigator.showIfPrepared(form, [&](core::Screen* screen) {
            auto* e = qobject_cast<waste::WasteEditScreen*>(screen);
            return e && e->prepare(task);
        });
        auto* edit = qobject_cast<S*>(s);
        // Focus checks and key strokes need an active window, so the screen is activated here. A
        // refused screen comes out of the cast as null and is passed over.
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }
    frmResdu* openEditor(const QString& op = "Incluir_Resdu", std::optional<WasteKey> w = std::nullopt)
    {
        return openAs<frmResdu>("frmResdu", op, w);
    }

    // The quick search typed and Enter: the first name so beginning is picked.
    static void pick(frmResdu* edit, const QString& beginning)
    {
        // The text goes in as key strokes followed by Return, so the box's own handlers do the
        // search. The beginning has to be long enough for the wanted name to be the first match:
        // "Sucata de metais f" leads to A004 and "Solventes h" to F001.
        type(control<QLineEdit>(edit, "txtRes"), beginning);
        QTest::keyClick(control<QLineEdit>(edit, "txtRes"), Qt::Key_Return);
    }

    // The state chosen by keyboard on the list.
    static void chooseState(frmResdu* edit, const QString& name)
    {
        control<QComboBox>(edit, "cbocestdofisco")->setFocus();
        const int i = control<QComboBox>(edit, "cbocestdofisco")->findText(name);
        // A failed ASSERT leaves this helper only, not the test that called it. An unknown name is
        // therefore reported here while the test runs on with no state chosen.
        ASSERT_GE(i, 0);
        // Home puts the list on entry 0 whatever was chosen before, so i presses of Down end on
        // entry i. For the first state, i is 0 and Home alone does it.
        QTest::keyClick(control<QComboBox>(edit, "cbocestdofisco"), Qt::Key_Home);
        for (int k = 0; k < i; ++k)
            QTest::keyClick(control<QComboBox>(edit, "cbocestdofisco"), Qt::Key_Down);
    }

    // Reads one stored waste straight from the table, past the screens. The result is addressed by
    // position: 0 quantity, 1 class, 2 state, 3 CUNIDDMEDDA, 4 CIO, then the four texts
    // KRESDUORIGN, KCOMPS, KMETDO and KASPCT as 5 to 8. A column added to the SELECT must go at
    // the end, and the bound of 9 below must grow with it.
    QVariantList wasteRow(const QString& code, int ident, int unit = 2)
    {
        const platform::Rows rows = store.db().query(
            "SELECT QRESDU, ICLASSRESDU, CESTDOFISCO, CUNIDDMEDDA, CIO, KRESDUORIGN, KCOMPS, KMETDO, KASPCT FROM RESDU "
            "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?",
            id(key) + QVariantList{unit, code, ident});
        // A missing row fails the test here and gives back an empty list. QVariantList::value then
        // yields an invalid variant for each index, so the checks that follow fail or pass without
        // reading out of range.
        EXPECT_EQ(rows.size(), 1);
        QVariantList values;
        if (!rows.isEmpty())
            for (int c = 0; c < 9; ++c)
                values << rows.first().value(c);
        return values;
    }

    static QStringList names(QListWidget* list)
    {
        // Takes the texts in list order, so a comparison checks the order and the number of
        // entries as well as the names.
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // Set in the constructor and bound by id(key) as the first three parameters of the statements
    // on waste rows: NMUNCP, NSEQNC and AINFRM.
    DeclarationKey key;
};

// ---- Include, numbering and the class rule ----

TEST_F(WasteEditor, AnIncludeNumbersOverAllUnitsAndLeadsToTheComplement)
{
    // Puts an A004 on unit 1 while the editor works on unit 2. Numbering per unit would give 1
    // again, so the 2 expected further down proves that the count runs over the whole declaration.
    store.db().execute("INSERT INTO RESDU (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, QRESDU, ICLASSRESDU, "
                       "CESTDOFISCO, CUNIDDMEDDA) VALUES (?, ?, ?, 1, 'A004', 1, 3, 2, 'S ', 2103)",
                       id(key));
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(control<QGroupBox>(edit, "fraPesquisa")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtRes"));
    // Until a waste is picked there is nothing to save, so only the way out is open. The pick
    // turns the two buttons round, which is checked again after it.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());
    // The quick list leaves the catch-all waste out; it can be reached through the keyword search
    // only.
    EXPECT_FALSE(names(control<QListWidget>(edit, "lstRes")).contains("Resíduos não perigosos não especificados"));

    // A004 has number 1 on unit 1: unit 2 gets 2.
    pick(edit, "Sucata de metais f");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcresdu")->text(), "A004");
    EXPECT_EQ(control<QLineEdit>(edit, "txtnresduident")->text(), "2");
    EXPECT_EQ(control<QLineEdit>(edit, "txtdresdu")->text(), "Sucata de metais ferrosos");
    // A004 has no fixed class, so the box is left blank and its frame stays open for the user to
    // fill in.
    EXPECT_TRUE(control<QLineEdit>(edit, "txticlassresdu")->text().isEmpty());
    EXPECT_TRUE(control<QFrame>(edit, "pnlCla")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>(edit, "fraPesquisa")->isVisible());
    EXPECT_EQ(focused(), control<QComboBox>(edit, "cbocestdofisco"));
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    chooseState(edit, "Pastoso");
    // The box beside the list holds the stored code, not the name. Codes are two characters wide,
    // hence the blank after the P, and the saved row is compared with that blank included.
    EXPECT_EQ(control<QLineEdit>(edit, "txtcestdofisco")->text(), "P ");
    control<QLineEdit>(edit, "txticlassresdu")->setFocus();
    // The letter is refused as it is typed and the digit gets through, so "x3" leaves "3". That is
    // a permitted class, and Tab may go on to the quantity.
    type(control<QLineEdit>(edit, "txticlassresdu"), "x3");
    EXPECT_EQ(control<QLineEdit>(edit, "txticlassresdu")->text(), "3");
    QTest::keyClick(control<QLineEdit>(edit, "txticlassresdu"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqresdu"));
    // A point is a comma, a second separator and a third decimal are refused.
    type(control<QLineEdit>(edit, "txtqresdu"), "7.2,5");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqresdu")->text(), "7,25");
    // The expectation has to be in place before the click, because the save brings up its message
    // while the click is being handled.
    store.dialogs.expect(kIncluido, Answer::Ok, std::nullopt, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    const QString handedOn = edit->included().code;  // read before the screen goes
    testing_support::settle();

    const QVariantList r = wasteRow("A004", 2);
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 7.25);
    EXPECT_EQ(r.value(1).toInt(), 3);
    EXPECT_EQ(r.value(2).toString(), "P ");
    // No step of this test enters 2103: the save supplies it.
    EXPECT_EQ(r.value(3).toInt(), 2103);
    // Positions 4 to 8 belong to the complement. The editor's insert leaves them null, and they
    // are filled when the complement is saved.
    for (int c = 4; c <= 8; ++c)
        EXPECT_TRUE(r.value(c).isNull()) << c;
    EXPECT_EQ(handedOn, "A004");

    // The underscore is needed because compl is a reserved word in C++, the spelled-out form of
    // the ~ operator.
    auto* compl_ = current<frmResduCompl>();
    ASSERT_TRUE(compl_);
    EXPECT_EQ(control<QLineEdit>(compl_, "txtcresdu")->text(), "A004");
    EXPECT_EQ(control<QLineEdit>(compl_, "txtnresduident")->text(), "2");
    // The complement shows the state's name where the editor's box of the same name holds the code
    // "P ".
    EXPECT_EQ(control<QLineEdit>(compl_, "txtcestdofisco")->text(), "Pastoso");
    EXPECT_EQ(control<QLineEdit>(compl_, "txticlassresdu")->text(), "3");
    EXPECT_EQ(control<QLineEdit>(compl_, "txtqresdu")->text(), "7,25");
    EXPECT_FALSE(control<QGroupBox>(compl_, "pnlcresdu")->isEnabled());
    EXPECT_EQ(focused(), control<QPlainTextEdit>(compl_, "txtkresduorign"));

    // With the code's rows gone it starts again at 1.
    store.db().execute("DELETE FROM RESDU WHERE CRESDU = 'A004'");
    frmResdu* again = openEditor();
    ASSERT_TRUE(again);
    pick(again, "Sucata de metais f");
    EXPECT_EQ(control<QLineEdit>(again, "txtnresduident")->text(), "1");
}

// The state list dropped down with nothing chosen: the first Down is the
// first state, which Enter takes.
TEST_F(WasteEditor, TheFirstDownInTheOpenedStateListIsTheFirstState)
{
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    pick(edit, "Sucata de metais f");
    ASSERT_EQ(focused(), control<QComboBox>(edit, "cbocestdofisco"));
    // The test depends on no entry being current. With one already chosen, Down would move on from
    // it and the first press would prove nothing.
    ASSERT_EQ(control<QComboBox>(edit, "cbocestdofisco")->currentIndex(), -1);
    QTest::keyClick(control<QComboBox>(edit, "cbocestdofisco"), Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = control<QComboBox>(edit, "cbocestdofisco")->view();
    // The popup is shown and given the focus through the event loop, so the keys must wait for
    // both. Sent earlier, they could reach the closed combo box and change the entry there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible() && view->hasFocus(); }));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    testing_support::settle();
    EXPECT_EQ(control<QComboBox>(edit, "cbocestdofisco")->currentText(), "Líquido");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcestdofisco")->text(), "L ");
}

// Goes from a waste with a fixed class to one without and then through the permitted and refused
// values. The second pick is made in the same editor, so it must undo what the first one did: the
// 1 is cleared and the frame is enabled again.
TEST_F(WasteEditor, TheClassRuleFixesClassOneAndAcceptsOnlyTwoOrThreeOtherwise)
{
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    pick(edit, "Solventes h");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcresdu")->text(), "F001");
    EXPECT_EQ(control<QLineEdit>(edit, "txticlassresdu")->text(), "1");
    EXPECT_FALSE(control<QFrame>(edit, "pnlCla")->isEnabled());

    pick(edit, "Sucata de metais f");
    EXPECT_TRUE(control<QLineEdit>(edit, "txticlassresdu")->text().isEmpty());
    EXPECT_TRUE(control<QFrame>(edit, "pnlCla")->isEnabled());

    // Class 1 is refused here although F001 has it: it comes from the waste and cannot be typed. 4
    // and 0 lie on either side of the range of digits in use.
    for (const char* value : {"1", "4", "0"}) {
        control<QLineEdit>(edit, "txticlassresdu")->setFocus();
        // A refused value stays in the box with the focus on it, so each round clears it first;
        // otherwise the next digit would be added to the old one.
        control<QLineEdit>(edit, "txticlassresdu")->clear();
        type(control<QLineEdit>(edit, "txticlassresdu"), value);
        store.dialogs.expect(kClasse, Answer::Ok, std::nullopt, Icon::Critical, "QDX");
        QTest::keyClick(control<QLineEdit>(edit, "txticlassresdu"), Qt::Key_Tab);
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), control<QLineEdit>(edit, "txticlassresdu")) << value;
    }
    for (const char* value : {"2", "3"}) {
        control<QLineEdit>(edit, "txticlassresdu")->clear();
        type(control<QLineEdit>(edit, "txticlassresdu"), value);
        QTest::keyClick(control<QLineEdit>(edit, "txticlassresdu"), Qt::Key_Tab);
        EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqresdu")) << value;
        // An accepted value lets Tab move on to the quantity, so the focus is brought back for the
        // next round.
        control<QLineEdit>(edit, "txticlassresdu")->setFocus();
    }
}

// Tries both sides of the limit. 100000000 itself is refused and holds the focus, while
// 99999999,99 passes and Tab reaches the save button, so the limit is exclusive.
TEST_F(WasteEditor, TheQuantityLimitIsCheckedOnLeaving)
{
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    pick(edit, "Sucata de metais f");
    control<QLineEdit>(edit, "txtqresdu")->setFocus();
    type(control<QLineEdit>(edit, "txtqresdu"), "100000000");
    store.dialogs.expect(kLimite, Answer::Ok, std::nullopt, Icon::Critical, "QDX");
    QTest::keyClick(control<QLineEdit>(edit, "txtqresdu"), Qt::Key_Tab);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtqresdu"));
    control<QLineEdit>(edit, "txtqresdu")->clear();
    type(control<QLineEdit>(edit, "txtqresdu"), "99999999,99");
    QTest::keyClick(control<QLineEdit>(edit, "txtqresdu"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QPushButton>(edit, "cmdOk"));
}

// ---- The save's checks ----

struct SaveCheck {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    const char* code;
    const char* ident;
    const char* state;
    const char* klass;
    // The text as the user would see it, with a decimal comma: "0,00" is the zero case.
    const char* quantity;
    const char* message;
    // The object name of the control that must have the focus once the message is closed. For a
    // missing state this is the list, not the box that holds the code.
    const char* focus;
};

// Takes the fixture's setup and helpers and adds the table row as parameter, so each row runs in a
// fresh editor on a fresh declaration.
class WasteEditorChecks : public WasteEditor, public ::testing::WithParamInterface<SaveCheck> {};

TEST_P(WasteEditorChecks, RefusesWithItsMessageAndFocus)
{
    const SaveCheck& c = GetParam();
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    // The texts are set directly, past the search, the key filters and the checks made on leaving
    // a box. The save is thus the one place where the bad value can be caught.
    control<QLineEdit>(edit, "txtcresdu")->setText(c.code);
    control<QLineEdit>(edit, "txtnresduident")->setText(c.ident);
    control<QLineEdit>(edit, "txtcestdofisco")->setText(c.state);
    control<QLineEdit>(edit, "txticlassresdu")->setText(c.klass);
    control<QLineEdit>(edit, "txtqresdu")->setText(c.quantity);
    // No waste was picked, so the button is still disabled and a click on it would do nothing.
    control<QPushButton>(edit, "cmdOk")->setEnabled(true);
    store.dialogs.expect(QString::fromUtf8(c.message), Answer::Ok, std::nullopt, Icon::Critical, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused()->objectName(), c.focus);
    EXPECT_EQ(host.currentScreen(), edit);
    // The two rows are the A007/1 and F130/1 that the declaration starts with, so a refused save
    // has added none.
    EXPECT_EQ(rows("RESDU", key), 2);
    EXPECT_TRUE(edit->included().code.isEmpty());
}

// After the first row, which is blank throughout, each row has a single bad value with the others
// filled in correctly. The blank row shows that the code is checked ahead of the rest. A new check
// needs a row whose other values pass, or another message may come up first.
INSTANTIATE_TEST_SUITE_P(
    Table, WasteEditorChecks,
    ::testing::Values(
        SaveCheck{"NoCode", "", "", "", "", "", "Código do resíduo deve ser preenchido", "txtRes"},
        SaveCheck{"NoIdent", "A007", "", "S ", "2", "1", "Número de Identificação deve ser preenchido",
                  "txtnresduident"},
        SaveCheck{"NoState", "A007", "2", "", "2", "1", "Estado Físico deve ser preenchido", "cbocestdofisco"},
        SaveCheck{"NoClass", "A007", "2", "S ", "", "1", "Classe Resíduo deve ser preenchida", "txticlassresdu"},
        SaveCheck{"ClassOutOfRange", "A007", "2", "S ", "4", "1", "Classe Resíduo deve ser 2 ou 3", "txticlassresdu"},
        SaveCheck{"NoQuantity", "A007", "2", "S ", "2", "", "Quantidade deve ser preenchida", "txtqresdu"},
        SaveCheck{"QuantityTooLarge", "A007", "2", "S ", "2", "100000000",
                  "Quantidade Inválida. Valor tem de ser inferior a 100000000", "txtqresdu"},
        SaveCheck{"ZeroQuantity", "A007", "2", "S ", "2", "0,00", "Quantidade não pode ser zero", "txtqresdu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WasteEditor, AFailedSaveKeepsTheFieldsAndSetsNoPendingCode)
{
    // The trigger makes SQLite refuse the insert after the editor's own checks have passed. 1811
    // in the expected message is SQLite's extended result code for a constraint raised by a
    // trigger, and the text after it is the one given to RAISE.
    store.db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON RESDU "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    pick(edit, "Sucata de metais f");
    chooseState(edit, "Sólido");
    control<QLineEdit>(edit, "txticlassresdu")->setText("2");
    control<QLineEdit>(edit, "txtqresdu")->setText("5");
    store.dialogs.expect(QStringLiteral("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado"));
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(host.currentScreen(), edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtcresdu")->text(), "A004");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqresdu")->text(), "5");
    // The included code tells the screens that follow which row to select. Set before the insert
    // succeeded, it would name a row that does not exist.
    EXPECT_TRUE(edit->included().code.isEmpty());
    EXPECT_EQ(rows("RESDU", key), 2);
}

// ---- The searches ----

TEST_F(WasteEditor, TheKeywordSearchIsBoundAndKeepsItsWildcards)
{
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    // Kept to show later that going back to the quick search brings the same names in the same
    // order.
    const QStringList full = names(control<QListWidget>(edit, "lstRes"));
    // Changing the kind of search empties the list, since no keyword has been given yet; the label
    // then tells the user what to type.
    tick(control<QRadioButton>(edit, "OptPesquisa", 1));
    EXPECT_EQ(control<QListWidget>(edit, "lstRes")->count(), 0);
    EXPECT_EQ(control<QLabel>(edit, "lblMsgResdu")->text(), "( Digite a palavra-chave e tecle <ENTER> )");
    EXPECT_EQ(focused(), control<QLineEdit>(edit, "txtRes"));

    // The catch-all code is offered here; ? stands for one character.
    type(control<QLineEdit>(edit, "txtRes"), "n?o perigosos n");
    QTest::keyClick(control<QLineEdit>(edit, "txtRes"), Qt::Key_Return);
    EXPECT_EQ(names(control<QListWidget>(edit, "lstRes")), QStringList{"Resíduos não perigosos não especificados"});
    EXPECT_EQ(control<QListWidget>(edit, "lstRes")->currentRow(), 0);
    // Enter on the list takes the selected row, which the search has set to the first one found.
    QTest::keyClick(control<QListWidget>(edit, "lstRes"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(edit, "txtcresdu")->text(), "A199");
    const QStringList kept = names(control<QListWidget>(edit, "lstRes"));

    // An apostrophe, a percent sign or a quote stay text: nothing found, the list kept.
    for (const char* keyword : {"'", "100%", "x' OR '1'='1", "_"}) {
        control<QLineEdit>(edit, "txtRes")->setFocus();
        control<QLineEdit>(edit, "txtRes")->clear();
        type(control<QLineEdit>(edit, "txtRes"), QString::fromUtf8(keyword));
        store.dialogs.expect("Resíduo Inexistente Para Esta Procura", Answer::Ok, std::nullopt, Icon::Critical, "QDX");
        QTest::keyClick(control<QLineEdit>(edit, "txtRes"), Qt::Key_Return);
        store.dialogs.verifyDone();
        EXPECT_TRUE(control<QLineEdit>(edit, "txtRes")->text().isEmpty()) << keyword;
        EXPECT_EQ(names(control<QListWidget>(edit, "lstRes")), kept) << keyword;
    }

    // The box is empty after the last failed search, so nothing needs clearing. The ? stands for
    // "á" and the * for what lies between the two words, here a single blank.
    type(control<QLineEdit>(edit, "txtRes"), "pl?sticos*polim");
    QTest::keyClick(control<QLineEdit>(edit, "txtRes"), Qt::Key_Return);
    EXPECT_EQ(names(control<QListWidget>(edit, "lstRes")), QStringList{"Resíduos de plásticos polimerizados"});

    // Back to the quick search: every offered name again, picked by its own code.
    control<QGroupBox>(edit, "fraPesquisa")->show();
    tick(control<QRadioButton>(edit, "OptPesquisa", 0));
    EXPECT_EQ(names(control<QListWidget>(edit, "lstRes")), full);
    pick(edit, "Solventes h");
    EXPECT_EQ(control<QLineEdit>(edit, "txtcresdu")->text(), "F001");
    EXPECT_EQ(control<QLineEdit>(edit, "txtnresduident")->text(), "1");
}

// ---- Alter ----

TEST_F(WasteEditor, AnAlterReadsTheWasteAndSavesStateClassAndQuantity)
{
    // A007/1 is on unit 1, so the unit changes before the editor is opened. The row is later read
    // back with unit 1 as well.
    store.ctx.gNUnidd = 1;
    // Number 9 does not exist, so prepare refuses and the helper gives null.
    EXPECT_FALSE(openEditor("Alterar_Resdu", WasteKey{"A007", 9}));
    frmResdu* edit = openEditor("Alterar_Resdu", WasteKey{"A007", 1});
    ASSERT_TRUE(edit);
    EXPECT_EQ(control<QLineEdit>(edit, "txtcresdu")->text(), "A007");
    EXPECT_EQ(control<QLineEdit>(edit, "txtnresduident")->text(), "1");
    EXPECT_EQ(control<QComboBox>(edit, "cbocestdofisco")->currentText(), "Sólido");
    EXPECT_EQ(control<QLineEdit>(edit, "txticlassresdu")->text(), "2");
    EXPECT_EQ(control<QLineEdit>(edit, "txtqresdu")->text(), "12,5");
    // An alter keeps the waste's code and number, so the controls that would choose another waste
    // are hidden.
    EXPECT_FALSE(control<QLineEdit>(edit, "txtRes")->isVisible());
    EXPECT_FALSE(control<QListWidget>(edit, "lstRes")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(edit, "fraPesquisa")->isVisible());
    // With nothing changed there is nothing to save and closing is allowed. The new quantity turns
    // both buttons round.
    EXPECT_FALSE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(edit, "cmdfechar")->isEnabled());

    control<QLineEdit>(edit, "txtqresdu")->setFocus();
    // Selecting the old text lets the typing replace it; otherwise the digits would join the
    // stored "12,5".
    control<QLineEdit>(edit, "txtqresdu")->selectAll();
    type(control<QLineEdit>(edit, "txtqresdu"), "13,75");
    QTest::keyClick(control<QLineEdit>(edit, "txtqresdu"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QPushButton>(edit, "cmdOk"));
    EXPECT_TRUE(control<QPushButton>(edit, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(edit, "cmdfechar")->isEnabled());
    store.dialogs.expect(kAlterado, Answer::Ok, std::nullopt, Icon::Information, "QDX");
    click(control<QPushButton>(edit, "cmdOk"));
    store.dialogs.verifyDone();
    const QString handedOn = edit->included().code;  // read before the screen goes
    testing_support::settle();
    const QVariantList r = wasteRow("A007", 1, 1);
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 13.75);
    EXPECT_EQ(r.value(3).toInt(), 2103);
    // Only an include hands on a code. An alter adds no row for a later screen to look for.
    EXPECT_TRUE(handedOn.isEmpty());

    // The complement reads what is stored.
    auto* compl_ = current<frmResduCompl>();
    ASSERT_TRUE(compl_);
    EXPECT_EQ(control<QComboBox>(compl_, "cbocio")->currentText(), "I");
    EXPECT_EQ(control<QPlainTextEdit>(compl_, "txtkresduorign")->toPlainText(), "Aparas e refugos da extrusão");
    EXPECT_EQ(control<QLineEdit>(compl_, "txtqresdu")->text(), "13,75");
}

TEST_F(WasteEditor, CloseInAlterOpensTheComplementWithoutSaving)
{
    // The message comes while the editor is being opened, so it is announced first and checked off
    // right after the opening. It informs without refusing: the editor still opens for a waste
    // whose destination T99 is missing from the dictionary.
    store.dialogs.expect("Resíduo Destino não Cadastrado no Dicionário", Answer::Ok, std::nullopt, Icon::Critical,
                         "QDX");
    store.db().execute("INSERT INTO RESDUDESTN (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, "
                       "QUTMN, QUTME, QRESDU, CUNIDDMEDDA) VALUES (?, ?, ?, 2, 'F130', 1, 'T99', 0, 0, 1, 2103)",
                       id(key));
    frmResdu* edit = openEditor("Alterar_Resdu", WasteKey{"F130", 1});
    ASSERT_TRUE(edit);
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(edit, "txticlassresdu")->text(), "1");
    click(control<QPushButton>(edit, "cmdfechar"));
    testing_support::settle();
    ASSERT_TRUE(current<frmResduCompl>());
    // 0,8 is the quantity the declaration started with, so closing led on to the complement and
    // left the row as it was.
    EXPECT_EQ(wasteRow("F130", 1).value(0).toDouble(), 0.8);
}

// ---- The complement ----

TEST_F(WasteEditor, TheComplementStoresLineBreaksAsCrLfAndOnYesOpensANewWaste)
{
    // Opens the complement directly, as if F130/1 had just been included, so the test does not
    // depend on the editor's save.
    frmResduCompl* c = openAs<frmResduCompl>("frmResduCompl", "Incluir_Resdu", WasteKey{"F130", 1});
    ASSERT_TRUE(c);
    EXPECT_EQ(focused(), control<QPlainTextEdit>(c, "txtkresduorign"));
    // Fechar at once: the first required text.
    store.dialogs.expect(kOrigem, Answer::Ok, std::nullopt, Icon::Critical, "QDX");
    click(control<QPushButton>(c, "cmdfechar"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QPlainTextEdit>(c, "txtkresduorign"));

    // The apostrophe is turned into a backquote and the vertical bar is dropped as they are typed.
    // Return stays a line break in the box, shown as \n; the \r\n form appears only in the stored
    // text.
    type(control<QPlainTextEdit>(c, "txtkresduorign"), "Troca d'oleo|");
    QTest::keyClick(control<QPlainTextEdit>(c, "txtkresduorign"), Qt::Key_Return);
    type(control<QPlainTextEdit>(c, "txtkresduorign"), "motores");
    EXPECT_EQ(control<QPlainTextEdit>(c, "txtkresduorign")->toPlainText(), "Troca d`oleo\nmotores");
    // Tab moves to the next text instead of putting a tab character into this one.
    QTest::keyClick(control<QPlainTextEdit>(c, "txtkresduorign"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QPlainTextEdit>(c, "txtkcomps"));
    // Include mode: a change never turns Cancelar on.
    EXPECT_TRUE(control<QPushButton>(c, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(c, "cmdCancelar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(c, "cmdfechar")->isEnabled());
    store.dialogs.expect("Preechimento Obrigatório do campo Composição.", Answer::Ok, std::nullopt, Icon::Critical,
                         "QDX");
    click(control<QPushButton>(c, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QPlainTextEdit>(c, "txtkcomps"));
    // One blank is enough for a required text: the save accepts it and stores it untrimmed, as the
    // row read back shows.
    type(control<QPlainTextEdit>(c, "txtkcomps"), " ");
    QTest::keyClick(control<QPlainTextEdit>(c, "txtkcomps"), Qt::Key_Tab);
    type(control<QPlainTextEdit>(c, "txtkmetdo"), "M");
    QTest::keyClick(control<QPlainTextEdit>(c, "txtkmetdo"), Qt::Key_Tab);
    type(control<QPlainTextEdit>(c, "txtkaspct"), "Escuro");
    // 255 stored characters: a line break counts as two.
    control<QPlainTextEdit>(c, "txtkaspct")->setPlainText(QString(252, u'x'));
    control<QPlainTextEdit>(c, "txtkaspct")->moveCursor(QTextCursor::End);
    QTest::keyClick(control<QPlainTextEdit>(c, "txtkaspct"), Qt::Key_Return);
    type(control<QPlainTextEdit>(c, "txtkaspct"), "yz");
    EXPECT_EQ(control<QPlainTextEdit>(c, "txtkaspct")->toPlainText(), QString(252, u'x') + "\ny");
    control<QComboBox>(c, "cbocio")->setFocus();
    type(control<QComboBox>(c, "cbocio"), "X'");

    // Yes asks for another waste, so after the save the editor comes up blank in include mode.
    store.dialogs.expect(kMais, Answer::Yes, Buttons::YesNo, Icon::Information, "QDX");
    click(control<QPushButton>(c, "cmdOk"));
    store.dialogs.verifyDone();
    testing_support::settle();
    const QVariantList r = wasteRow("F130", 1);
    EXPECT_EQ(r.value(4).toString(), "X`");
    EXPECT_EQ(r.value(5).toString(), "Troca d`oleo\r\nmotores");
    EXPECT_EQ(r.value(6).toString(), " ");
    EXPECT_EQ(r.value(8).toString().size(), 255);
    auto* next = current<frmResdu>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->operation(), "Incluir_Resdu");
    EXPECT_TRUE(control<QLineEdit>(next, "txtcresdu")->text().isEmpty());
}

TEST_F(WasteEditor, TheComplementInAlterShowsStoredBreaksAndReturnsToTheList)
{
    // The line break is bound as a parameter so that it reaches the table as a real CR LF. The
    // other three texts are filled so that no required field stops the save, and CIO is null to
    // show that it appears as blank.
    store.db().execute("UPDATE RESDU SET KMETDO = ?, KRESDUORIGN = 'Troca', KCOMPS = 'Oleo', KASPCT = 'Escuro', CIO = NULL WHERE CRESDU = 'F130'", {"um\r\ndois"});
    frmResduCompl* c = openAs<frmResduCompl>("frmResduCompl", "Alterar_Resdu", WasteKey{"F130", 1});
    ASSERT_TRUE(c);
    EXPECT_EQ(control<QPlainTextEdit>(c, "txtkmetdo")->toPlainText(), "um\ndois");
    EXPECT_TRUE(control<QComboBox>(c, "cbocio")->currentText().isEmpty());
    EXPECT_FALSE(control<QPushButton>(c, "cmdOk")->isEnabled());
    // Leaving the I/O box holding text, with an origin, offers the save.
    control<QComboBox>(c, "cbocio")->setFocus();
    type(control<QComboBox>(c, "cbocio"), "O");
    // Sent to whatever has the focus, because inside an editable combo box that may be its inner
    // line edit.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(c, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(c, "cmdCancelar")->isEnabled());
    // Leaving a text unchanged turns it back off.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_FALSE(control<QPushButton>(c, "cmdOk")->isEnabled());
    control<QPlainTextEdit>(c, "txtkmetdo")->moveCursor(QTextCursor::End);
    // The \r acts as Enter, so "tres" goes on a line of its own and the stored text ends up with
    // two CR LF breaks.
    type(control<QPlainTextEdit>(c, "txtkmetdo"), "\rtres");
    QTest::keyClick(control<QPlainTextEdit>(c, "txtkmetdo"), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(c, "cmdOk")->isEnabled());
    store.dialogs.expect(kAlterado, Answer::Ok, std::nullopt, Icon::Information, "QDX");
    click(control<QPushButton>(c, "cmdOk"));
    store.dialogs.verifyDone();
    testing_support::settle();
    const QVariantList r = wasteRow("F130", 1);
    // The I/O box is saved with the rest, although leaving the unchanged text had turned the save
    // off for a while.
    EXPECT_EQ(r.value(4).toString(), "O");
    EXPECT_EQ(r.value(7).toString(), "um\r\ndois\r\ntres");
    EXPECT_EQ(host.currentScreen()->formName(), "frmResduConsl");
}

TEST_F(WasteEditor, TheComplementsCancelWritesNothing)
{
    frmResduCompl* c = openAs<frmResduCompl>("frmResduCompl", "Alterar_Resdu", WasteKey{"F130", 1});
    ASSERT_TRUE(c);
    control<QPlainTextEdit>(c, "txtkcomps")->setFocus();
    type(control<QPlainTextEdit>(c, "txtkcomps"), " mais");
    QTest::keyClick(control<QPlainTextEdit>(c, "txtkcomps"), Qt::Key_Tab);
    ASSERT_TRUE(control<QPushButton>(c, "cmdCancelar")->isEnabled());
    // Read after the typing and before the cancel, straight from the table, so it shows that
    // typing alone stores nothing.
    const QString before = wasteRow("F130", 1).value(6).toString();
    click(control<QPushButton>(c, "cmdCancelar"));
    testing_support::settle();
    EXPECT_EQ(host.currentScreen()->formName(), "frmResduConsl");
    EXPECT_EQ(wasteRow("F130", 1).value(6).toString(), before);
    // The complement also refuses a number that is not stored, so no screen opens for F130/5.
    EXPECT_FALSE(openAs<frmResduCompl>("frmResduCompl", "Alterar_Resdu", WasteKey{"F130", 5}));
}

// A complement typed and Alt+O at once: the commands follow the typing.
TEST_F(WasteEditor, TheComplementTypedAndAltOAtOnceSaves)
{
    // All four texts are filled so that the required-field checks let the save through.
    store.db().execute("UPDATE RESDU SET KRESDUORIGN = 'Troca', KCOMPS = 'Oleo', KMETDO = 'Coleta', KASPCT = 'Escuro' "
                       "WHERE CRESDU = 'F130'");
    frmResduCompl* c = openAs<frmResduCompl>("frmResduCompl", "Alterar_Resdu", WasteKey{"F130", 1});
    ASSERT_TRUE(c);
    control<QPlainTextEdit>(c, "txtkcomps")->setFocus();
    control<QPlainTextEdit>(c, "txtkcomps")->moveCursor(QTextCursor::End);
    // No Tab follows the typing, so the buttons must react to the change itself and not to leaving
    // the box. Alt+O would find the save button disabled otherwise.
    QTest::keyClicks(control<QPlainTextEdit>(c, "txtkcomps"), " mais");
    EXPECT_TRUE(control<QPushButton>(c, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(c, "cmdCancelar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(c, "cmdfechar")->isEnabled());
    store.dialogs.expect(kAlterado, Answer::Ok, std::nullopt, Icon::Information, "QDX");
    // Sent to the window and not to the text box, so that Qt resolves it as a shortcut the way a
    // real key press is. The wait below gives the message time to come up.
    QTest::keyClick(c->windowHandle(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.dialogs.shown().isEmpty(); }));
    store.dialogs.verifyDone();
    EXPECT_EQ(wasteRow("F130", 1).value(6).toString(), "Oleo mais");
}

}  // namespace
