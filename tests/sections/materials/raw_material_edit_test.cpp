// The raw material and product edit screen: the material search, the
// checks of its fields and of "&Ok", the saves, and the storage frame.
#include "raw_materials_fixture.h"
#include "support/heard.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

using materials::frmMateriaPrima;
using materials::frmMateriaPrimaConsl;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::settle;
using testing_support::type;
using testing_support::control;

namespace {

// Each test reaches the edit screen through the list, because the list's row, its operation button
// and the button pressed decide whether an item or a storage is included or altered. The helpers
// do that and hand back the edit screen; others fill it with typed keys, so the highlighting,
// filtering and focus moves of the screen take part. The tests then compare what the screen shows,
// where the focus lands and what the database holds. A message is queued in the shared dialogs
// before the action that raises it and verified after it, so a missing one is noticed at its own
// step.
class RawMaterialEdit : public materials_testing::RawMaterialsTest {
protected:
    // The mode is "M" for raw materials and "P" for products; it also decides the wording of the
    // messages and the units offered.
    frmMateriaPrima* openInclude(const char* mode = "M")
    {
        click(control<QPushButton>(openList(mode), "cmdIncluir"));
        return edit();
    }

    // The storage inclusion for the item on the list's row.
    frmMateriaPrima* openStorageInclude(int row)
    {
        auto* list = openList();
        // The row is set first, since the storage will belong to the item selected at the moment
        // of the click.
        control<platform::Grid>(list, "fgrProdt")->setRow(row);
        // Without this choice "cmdIncluir" would open the inclusion of another item.
        tick(control<QRadioButton>(list, "optOperacao", 1));
        click(control<QPushButton>(list, "cmdIncluir"));
        return edit();
    }

    // With storageRow left at 0 the item itself is altered; above 0 it is that row of its storage
    // grid. So openAlter(2) opens the second item and openAlter(2, 1) the first storage of that
    // item. The list is opened in its default mode, so a test on products has to open its own.
    frmMateriaPrima* openAlter(int row, int storageRow = 0)
    {
        auto* list = openList();
        control<platform::Grid>(list, "fgrProdt")->setRow(row);
        // Row 0 of the storage grid is the heading, which leaves 0 free to mean that no storage is
        // wanted.
        if (storageRow > 0) {
            tick(control<QRadioButton>(list, "optOperacao", 1));
            control<platform::Grid>(list, "fgrEstcg")->setRow(storageRow);
        }
        click(control<QPushButton>(list, "cmdAlterar"));
        return edit();
    }

    // Types a name's beginning into the search box and Enter, as the user picks.
    static void pick(frmMateriaPrima* e, const QString& beginning)
    {
        // Typing moves the highlight in the list, and Enter then takes the highlighted entry; the
        // beginning must be long enough to tell similar names apart.
        type(control<QLineEdit>(e, "txtPesquisa"), beginning);
        QTest::keyClick(control<QLineEdit>(e, "txtPesquisa"), Qt::Key_Return);
    }

    // Quantity, then the unit list's first entry that begins with unit.
    static void quantityAndUnit(frmMateriaPrima* e, const QString& quantity, const QString& unit)
    {
        type(control<QLineEdit>(e, "txtqMatriPrima"), quantity);
        // Leaving the quantity is what shows the unit list and puts the focus in its search box,
        // so the Tab has to come before the unit is typed.
        QTest::keyClick(control<QLineEdit>(e, "txtqMatriPrima"), Qt::Key_Tab);
        type(control<QLineEdit>(e, "txtPesquisa_Medidas"), unit);
        QTest::keyClick(control<QLineEdit>(e, "txtPesquisa_Medidas"), Qt::Key_Return);
    }

    // Chooses the storage form whose name begins with the text.
    static void chooseForm(frmMateriaPrima* e, const QString& beginning)
    {
        // Typed keys are added to what the box holds, so the rest of an earlier choice would spoil
        // the beginning searched for.
        control<QLineEdit>(e, "txtPesquisa")->clear();
        type(control<QLineEdit>(e, "txtPesquisa"), beginning);
        QTest::keyClick(control<QLineEdit>(e, "txtPesquisa"), Qt::Key_Return);
    }

    // Opens the combo's list with the mouse and picks a position with the keys.
    static void choosePosition(frmMateriaPrima* e, const QString& entry)
    {
        QComboBox* combo = control<QComboBox>(e, "cboiPoscaEstcg");
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* view = combo->view();
        // A failed ASSERT leaves this helper alone and not the calling test, which goes on with
        // its own checks.
        ASSERT_TRUE(view->isVisible());
        QTest::keyClick(view, Qt::Key_Home);
        // From the first entry, as many Down keys as the entry's index: index 2 takes two. An
        // unknown entry gives -1, no key is sent, and the comparison at the end reports it.
        for (int i = 0; i < combo->findText(entry); ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(combo->currentText(), entry);
    }

    // The kind belongs to the search because one code can stand in the same unit twice, once as
    // raw material "M" and once as product "P".
    platform::Row materialRow(qint64 code, const char* kind = "M")
    {
        return store.db().current("SELECT * FROM MATRIPRIMAPRODT WHERE NUNIDD = 1 AND CMATRIPRIMA = ? AND "
                                  "IMATRIPRIMAPRODT = ?",
                                  {code, kind});
    }
};

// Follows one inclusion from the empty screen to the saved row, checking after each key which
// controls are shown, which are enabled and which has the focus.
TEST_F(RawMaterialEdit, IncludedByKeysTheListSelectsIt)
{
    auto* e = openInclude();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), "Matéria Prima");
    EXPECT_EQ(control<QLabel>(e, "lblIdentForm")->text(), "Matéria Prima");
    EXPECT_EQ(e->helpTopic(), "06_materia_prima.HTM");
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtPesquisa"));
    // There is nothing to save until a material is chosen, so "cmdOk" starts disabled.
    EXPECT_FALSE(control<QPushButton>(e, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>(e, "frmEstcg")->isVisible());
    EXPECT_FALSE(control<QFrame>(e, "frmEstcg1")->isVisible());
    EXPECT_FALSE(control<QListWidget>(e, "lstUniddMedda")->isVisible());
    // Raw materials are not counted in kilowatts.
    EXPECT_TRUE(control<QListWidget>(e, "lstUniddMedda")->findItems("Quilowatt", Qt::MatchExactly).isEmpty());

    type(control<QLineEdit>(e, "txtPesquisa"), "resina de polip");
    // The highlight follows the typing before Enter and ignores case. The beginning reaches the
    // "p" that separates "polipropileno" from "polietileno".
    EXPECT_EQ(control<QListWidget>(e, "lstdMatriPrima")->currentItem()->text(), "Resina de polipropileno");
    QTest::keyClick(control<QLineEdit>(e, "txtPesquisa"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(e, "txtcmatriprima")->text(), "12000002");
    EXPECT_EQ(control<QLineEdit>(e, "txtdMatriPrima")->text(), "Resina de polipropileno");
    EXPECT_FALSE(control<QGroupBox>(e, "fraPesquisa")->isVisible());
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    // With an entry under way the screen can no longer be left by "cmdfechar".
    EXPECT_FALSE(control<QPushButton>(e, "cmdfechar")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqMatriPrima"));

    type(control<QLineEdit>(e, "txtqMatriPrima"), "1.5");
    // A typed point is turned into the decimal comma, so 1.5 is shown as 1,5 and stored below as
    // the number 1.5.
    EXPECT_EQ(control<QLineEdit>(e, "txtqMatriPrima")->text(), "1,5");
    QTest::keyClick(control<QLineEdit>(e, "txtqMatriPrima"), Qt::Key_Tab);
    EXPECT_TRUE(control<QListWidget>(e, "lstUniddMedda")->isVisible());
    // The Tab does not go to the next button but into the unit search that it has just opened.
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtPesquisa_Medidas"));
    type(control<QLineEdit>(e, "txtPesquisa_Medidas"), "tone");
    QTest::keyClick(control<QLineEdit>(e, "txtPesquisa_Medidas"), Qt::Key_Return);
    // The chosen unit fills two fields, the code 2103 that is stored and the symbol "t" for the
    // user.
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd")->text(), "2103");
    EXPECT_EQ(control<QLineEdit>(e, "txtcSiglaUnidd")->text(), "t");
    EXPECT_EQ(focused(), control<QPushButton>(e, "cmdOk"));

    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No, Buttons::YesNo,
                         Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    const platform::Row row = materialRow(12000002);
    // A dictionary material is stored with an empty description, as its code is enough to find the
    // name.
    EXPECT_EQ(row["DMATRIPRIMA"].toString(), "");
    EXPECT_DOUBLE_EQ(row["QMATRIPRIMA"].toDouble(), 1.5);
    EXPECT_EQ(row["CUNIDDMEDDA"].toInt(), 2103);
    auto* list = current<frmMateriaPrimaConsl>();
    ASSERT_TRUE(list);
    // The selection is checked by the code in column 0 and not by a row number, so it holds
    // wherever the new item is sorted in.
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrProdt"), control<platform::Grid>(list, "fgrProdt")->Row())[0],
              "12000002");
}

// After Yes the screen must be back in its starting state but still on the same unit. The product
// just saved then serves to test the refusal of duplicates.
TEST_F(RawMaterialEdit, AnsweredYesTheScreenWaitsForTheNextItem)
{
    auto* e = openInclude("P");
    EXPECT_EQ(e->windowTitle(), "Produtos");
    // Products may be counted in kilowatts.
    EXPECT_FALSE(control<QListWidget>(e, "lstUniddMedda")->findItems("Quilowatt", Qt::MatchExactly).isEmpty());
    // A raw material of the unit can still be a product of it.
    pick(e, "Resina de polie");
    // This code is already in the unit as a raw material; it is accepted because duplicates are
    // judged within one kind.
    EXPECT_EQ(control<QLineEdit>(e, "txtcmatriprima")->text(), "12000001");
    quantityAndUnit(e, "7", "Quilograma");
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::Yes);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(materialRow(12000001, "P")["CUNIDDMEDDA"].toInt(), 2101);
    // The same screen object stays current, so e may still be used below.
    EXPECT_EQ(host.currentScreen(), e);
    EXPECT_TRUE(control<QLineEdit>(e, "txtcmatriprima")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(e, "txtqMatriPrima")->text().isEmpty());
    // The unit's name survives the clearing of the item's fields, since the next item goes into
    // the same unit.
    EXPECT_EQ(control<QLineEdit>(e, "txtdUniddProdt")->text(), "LINHA DE EXTRUSÃO");
    EXPECT_TRUE(control<QGroupBox>(e, "fraPesquisa")->isVisible());
    EXPECT_FALSE(control<QListWidget>(e, "lstUniddMedda")->isVisible());
    EXPECT_FALSE(control<QPushButton>(e, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(e, "cmdfechar")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtPesquisa"));

    // The product just included is refused the second time.
    type(control<QLineEdit>(e, "txtPesquisa"), "Resina de polie");
    store.dialogs.expect("Produto já Cadastrado", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // The duplicate is refused when the entry is picked, before any quantity is asked for.
    QTest::keyClick(control<QLineEdit>(e, "txtPesquisa"), Qt::Key_Return);
    store.dialogs.verifyDone();
    // After the refusal the highlight returns to the first entry and the search box is empty,
    // ready for another name.
    EXPECT_EQ(control<QListWidget>(e, "lstdMatriPrima")->currentRow(), 0);
    EXPECT_TRUE(control<QLineEdit>(e, "txtPesquisa")->text().isEmpty());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtPesquisa"));
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
}

// A save that fails in the database must show its error alone, without the success question, and
// leave the typed values for another try.
TEST_F(RawMaterialEdit, AFailedInclusionAsksNothingAndKeepsTheEntry)
{
    // The trigger makes SQLite abort the insert, which gives a real database error at the wanted
    // table. Being temporary, it lives only as long as the connection.
    store.db().execute(
        "CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON MATRIPRIMAPRODT BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    auto* e = openInclude();
    pick(e, "Argila");
    quantityAndUnit(e, "8", "Quilograma");
    // 1811 is SQLite's extended result code for a constraint raised by a trigger, and the text
    // after the colon is the one given to RAISE.
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado");
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(host.currentScreen(), e);
    EXPECT_EQ(control<QLineEdit>(e, "txtcmatriprima")->text(), "14000002");
    EXPECT_EQ(control<QLineEdit>(e, "txtqMatriPrima")->text(), "8");
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    // Nothing counts as included after the failure, so the pair's first part stays empty.
    EXPECT_TRUE(e->included().first.isEmpty());
    EXPECT_EQ(materials("CMATRIPRIMA = 14000002"), 0);
}

// Each case fills in just enough to pass the checks before the one it aims at, so the message
// shown also proves the order. With a material but no quantity the quantity is asked for; with
// both, the unit.
TEST_F(RawMaterialEdit, OkChecksInTheirOrder)
{
    const struct {
        const char* name;
        const char* operation;  // "MP" a material inclusion, "ESTCG" a storage inclusion
        const char* mode;
        // Brings the freshly opened screen to the state in which one check must fail.
        std::function<void(frmMateriaPrima*)> fill;
        const char* message;
        // Object name of the control that must have the focus once the message is closed.
        const char* focus;
    } cases[] = {
        {"nothing chosen", "MP", "M", [](frmMateriaPrima*) {}, "Seleção Obrigatória da Matéria Prima", "txtPesquisa"},
        {"no product", "MP", "P", [](frmMateriaPrima*) {}, "Seleção Obrigatória do Produto", "txtPesquisa"},
        {"no quantity", "MP", "M", [](frmMateriaPrima* e) { pick(e, "Argila"); },
         "Preenchimento Obrigatório da Quantidade Média Anual", "txtqMatriPrima"},
        {"no unit", "MP", "M",
         [](frmMateriaPrima* e) {
             pick(e, "Argila");
             // Set directly and without a Tab, so no unit gets chosen on the way.
             control<QLineEdit>(e, "txtqMatriPrima")->setText("3");
         },
         "Seleção Obrigatória da Unidade de Medida", "txtPesquisa_Medidas"},
        {"a tank without position", "ESTCG", "M", [](frmMateriaPrima* e) { chooseForm(e, "TANQUE C"); },
         "Seleção Obrigatória da Posição de Estocagem", "cboiPoscaEstcg"},
        {"no form", "ESTCG", "M", [](frmMateriaPrima*) {}, "Preenchimento Obrigatório da Estocagem", "txtPesquisa"},
        {"no capacity", "ESTCG", "M", [](frmMateriaPrima* e) { chooseForm(e, "BOMBONA"); },
         "Preenchimento Obrigatório da Capacidade Nominal", "txtqCapcdNomnl"},
        {"no capacity unit", "ESTCG", "M",
         [](frmMateriaPrima* e) {
             // This form is not a tank: it needs no position, and the capacity is the first thing
             // missing.
             chooseForm(e, "BOMBONA");
             control<QLineEdit>(e, "txtqCapcdNomnl")->setText("5");
             // A new storage starts with the material's unit already filled in, so the symbol has
             // to be emptied to reach this check.
             control<QLineEdit>(e, "txtcSiglaUnidd1")->clear();
         },
         "Seleção Obrigatória da Unidade de Medida", "txtPesquisa_Medidas"},
        {"capacity 0", "ESTCG", "M",
         [](frmMateriaPrima* e) {
             chooseForm(e, "BOMBONA");
             // Leaving the capacity field runs a zero check of its own with the same message. With
             // the focus elsewhere before the text is set, the message can come from "cmdOk"
             // alone.
             control<QPushButton>(e, "cmdCancelar")->setFocus();
             control<QLineEdit>(e, "txtqCapcdNomnl")->setText("0,00");
         },
         "A Capacidade Nominal é campo obrigatório, não pode ser nulo ou igual a zero.", "txtqCapcdNomnl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The storage cases all use the item in row 1; the mode matters to the item cases alone.
        frmMateriaPrima* e = QString(c.operation) == "MP" ? openInclude(c.mode) : openStorageInclude(1);
        ASSERT_TRUE(e);
        c.fill(e);
        // On an incomplete screen "cmdOk" is disabled and a click would do nothing, so it is
        // forced on to reach the checks behind it.
        control<QPushButton>(e, "cmdOk")->setEnabled(true);
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        click(control<QPushButton>(e, "cmdOk"));
        store.dialogs.verifyDone();
        // Stops here when nothing has the focus, because the next lines follow the pointer.
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName(), c.focus);
        EXPECT_TRUE(focused()->isEnabled());
        EXPECT_EQ(host.currentScreen(), e);
        // Closed with its half-filled entry so that the next case begins on a fresh screen.
        e->close();
        settle();
    }
    // The unchanged three items and three storages show that none of the refused attempts was
    // saved.
    EXPECT_EQ(materials(), 3);
    EXPECT_EQ(storages(), 3);
}

// The quantity is guarded twice: unwanted keys are dropped during typing, and the size is judged
// on leaving the field.
TEST_F(RawMaterialEdit, TheQuantityFiltersItsKeysAndChecksItsSize)
{
    auto* e = openInclude();
    pick(e, "Argila");
    const struct {
        const char* typed;
        const char* shown;
        // Whether the typing itself must raise the message about two decimal places.
        bool decimalsMessage;
    } keys[] = {{"1.5", "1,5", false}, {"1,2,3", "1,23", false}, {"12a3", "123", false}, {"1,234", "1,23", true}};
    // In "1,2,3" the second comma is dropped and the digits close up to 1,23; in "12a3" the letter
    // is dropped. In "1,234" the third decimal is refused with a message and 1,23 stays.
    for (const auto& k : keys) {
        control<QLineEdit>(e, "txtqMatriPrima")->clear();
        if (k.decimalsMessage)
            store.dialogs.expect("Digitar apenas 2 casas decimais");
        type(control<QLineEdit>(e, "txtqMatriPrima"), k.typed);
        settle();
        store.dialogs.verifyDone();
        EXPECT_EQ(control<QLineEdit>(e, "txtqMatriPrima")->text(), k.shown) << k.typed;
    }
    // Set directly, past the key filter. The limit itself is refused, since the quantity has to be
    // below 100000000.
    control<QLineEdit>(e, "txtqMatriPrima")->setText("100000000");
    store.dialogs.expect("Quantidade de Matéria Prima Inválida. Valor tem de ser inferior a 100000000", Answer::Ok,
                         Buttons::Ok, Icon::Critical, "QDX");
    QTest::keyClick(control<QLineEdit>(e, "txtqMatriPrima"), Qt::Key_Tab);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqMatriPrima"));
    // The refused value keeps the focus, so leaving has not happened and the unit list is not
    // opened.
    EXPECT_FALSE(control<QListWidget>(e, "lstUniddMedda")->isVisible());
    // Towards "&Cancelar" the unit list stays closed.
    control<QLineEdit>(e, "txtqMatriPrima")->setText("99999999,99");
    // Clicked with the mouse so that the focus goes straight from the quantity to this button, the
    // case in which the unit list must not open.
    QTest::mouseClick(control<QPushButton>(e, "cmdCancelar"), Qt::LeftButton);
    EXPECT_EQ(host.shown.last(), "frmMateriaPrimaConsl");
    EXPECT_EQ(materials("CMATRIPRIMA = 14000002"), 0);
}

// Covers the second way of searching, where a keyword that finds nothing may be registered as a
// material of the user's own, with its own code and description.
TEST_F(RawMaterialEdit, KeywordSearchRegistersTheFirstOwnCode)
{
    // Own materials have codes above 99990000. With them removed, the next code given must be the
    // first of the range.
    store.db().execute("DELETE FROM MATRIPRIMAPRODT WHERE CMATRIPRIMA > 99990000");
    auto* e = openInclude();
    tick(control<QRadioButton>(e, "OptPesquisa", 1));
    EXPECT_EQ(control<QLabel>(e, "lblMsgMatriPrima")->text(), "( Digite a palavra-chave e tecle <ENTER> )");
    // The keyword search has a list of its own, apart from the one that follows the typing.
    EXPECT_TRUE(control<QListWidget>(e, "lstdMatriPrima2")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtPesquisa"));

    // Found: the keyword list holds every name with the word.
    type(control<QLineEdit>(e, "txtPesquisa"), "LINGOTES");
    // In this mode Enter runs the search and fills the list; no material is taken by it yet.
    QTest::keyClick(control<QLineEdit>(e, "txtPesquisa"), Qt::Key_Return);
    EXPECT_EQ(control<QListWidget>(e, "lstdMatriPrima2")->count(), 3);
    EXPECT_EQ(control<QLabel>(e, "lblMsgMatriPrima")->text(),
              "( Digite a palavra-chave e tecle <ENTER> ou selecione com duplo clique )");

    // Not found, answered No: back to the search box.
    type(control<QLineEdit>(e, "txtPesquisa"), "GRAFENO");
    store.dialogs.expect("Matéria Prima Inexistente Para Esta Procura. Cadastrar Matéria Prima?", Answer::No,
                         Buttons::YesNo, Icon::Question, "QDX");
    QTest::keyClick(control<QLineEdit>(e, "txtPesquisa"), Qt::Key_Return);
    store.dialogs.verifyDone();
    // After No neither a code nor a description is kept, and the same word can be tried again.
    EXPECT_TRUE(control<QLineEdit>(e, "txtcmatriprima")->text().isEmpty());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtPesquisa"));

    // Answered Yes: the first own code, the keyword as the description to complete.
    type(control<QLineEdit>(e, "txtPesquisa"), "GRAFENO");
    store.dialogs.expect("Matéria Prima Inexistente Para Esta Procura. Cadastrar Matéria Prima?", Answer::Yes);
    QTest::keyClick(control<QLineEdit>(e, "txtPesquisa"), Qt::Key_Return);
    store.dialogs.verifyDone();
    // No own code is left in the table, so numbering starts at 99990001.
    EXPECT_EQ(control<QLineEdit>(e, "txtcmatriprima")->text(), "99990001");
    EXPECT_EQ(control<QLineEdit>(e, "txtdMatriPrima")->text(), "GRAFENO");
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtdMatriPrima"));
    // A registered material needs no picking from a list, so the search box goes away with its
    // frame.
    EXPECT_FALSE(control<QLineEdit>(e, "txtPesquisa")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(e, "fraPesquisa")->isVisible());
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(e, "cmdfechar")->isEnabled());

    // A blank description may not be left.
    control<QLineEdit>(e, "txtdMatriPrima")->setText("   ");
    store.dialogs.expect("Descrição da Matéria Prima Não Pode Ser Vazia", Answer::Ok, Buttons::Ok, Icon::Critical,
                         "QDX");
    // Three blanks count as empty: the check on leaving holds the focus in the description until
    // there is text in it.
    QTest::keyClick(control<QLineEdit>(e, "txtdMatriPrima"), Qt::Key_Tab);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtdMatriPrima"));

    control<QLineEdit>(e, "txtdMatriPrima")->setText(" GRAFENO EM PÓ ");
    QTest::keyClick(control<QLineEdit>(e, "txtdMatriPrima"), Qt::Key_Tab);
    // With text in the description the same Tab is let through to the quantity.
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqMatriPrima"));
    quantityAndUnit(e, "2", "Quilograma");
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    // The blanks around the typed text are gone in the stored row. An own material keeps its
    // description here, unlike a dictionary one, because no dictionary holds its name.
    EXPECT_EQ(materialRow(99990001)["DMATRIPRIMA"].toString(), "GRAFENO EM PÓ");
    auto* list = current<frmMateriaPrimaConsl>();
    ASSERT_TRUE(list);
    // Column 1 shows the stored description, so the list names own materials correctly too.
    EXPECT_EQ(rowText(control<platform::Grid>(list, "fgrProdt"), control<platform::Grid>(list, "fgrProdt")->Row())[1],
              "GRAFENO EM PÓ");
}

// The two kinds of material behave differently: one from the dictionary allows a change of
// quantity and unit, one of the user's own also a change of its description.
TEST_F(RawMaterialEdit, AlteringAMaterial)
{
    // A dictionary material: its description is locked, the focus in the quantity.
    auto* e = openAlter(2);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->operation(), materials::ItemOperation::AlterItem);
    EXPECT_EQ(control<QLineEdit>(e, "txtcmatriprima")->text(), "12000001");
    EXPECT_EQ(control<QLineEdit>(e, "txtqMatriPrima")->text(), "1200");
    EXPECT_EQ(control<QLineEdit>(e, "txtcSiglaUnidd")->text(), "t");
    // The name belongs to the dictionary and is shown for reading only.
    EXPECT_TRUE(control<QLineEdit>(e, "txtdMatriPrima")->isReadOnly());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqMatriPrima"));
    EXPECT_FALSE(control<QGroupBox>(e, "fraPesquisa")->isVisible());
    QTest::keyClick(control<QLineEdit>(e, "txtqMatriPrima"), Qt::Key_Tab);
    // Passing through the quantity without a change leaves "cmdOk" disabled.
    EXPECT_FALSE(control<QPushButton>(e, "cmdOk")->isEnabled());
    control<QLineEdit>(e, "txtqMatriPrima")->setFocus();
    // The key is added at the end of the existing text, so 1200 becomes 12005, the value found in
    // the table after the save.
    type(control<QLineEdit>(e, "txtqMatriPrima"), "5");
    QTest::keyClick(control<QLineEdit>(e, "txtqMatriPrima"), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(e, "cmdCancelar")->isEnabled());
    // As with an inclusion, a pending change closes off "cmdfechar" and leaves saving or
    // cancelling.
    EXPECT_FALSE(control<QPushButton>(e, "cmdfechar")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_DOUBLE_EQ(materialRow(12000001)["QMATRIPRIMA"].toDouble(), 12005);
    // The shown dictionary name must not slip into the row: the description is still empty after
    // the save.
    EXPECT_EQ(materialRow(12000001)["DMATRIPRIMA"].toString(), "");
    EXPECT_EQ(host.shown.last(), "frmMateriaPrimaConsl");

    // An own material: the description first, stored as typed.
    e = openAlter(1);
    EXPECT_FALSE(control<QLineEdit>(e, "txtdMatriPrima")->isReadOnly());
    // The focus starts in the first field that can be changed, here the description instead of the
    // quantity.
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtdMatriPrima"));
    control<QLineEdit>(e, "txtdMatriPrima")->setText("MASTERBATCH AZUL ");
    QTest::keyClick(control<QLineEdit>(e, "txtdMatriPrima"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqMatriPrima"));
    // A changed description alone is enough to enable the save.
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso");
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    // The blank at the end is kept when altering, whereas the inclusion of an own material stores
    // its description without outer blanks.
    EXPECT_EQ(materialRow(99990001)["DMATRIPRIMA"].toString(), "MASTERBATCH AZUL ");
}

// The quantity left with Tab opens the unit search and hands it the keys: a
// reader is told of the search alone, not of the unit passed on the way.
TEST_F(RawMaterialEdit, TheUnitSearchOpenedOnLeavingTheQuantityIsToldAlone)
{
    // A material and a product of the dictionary: the focus starts in the quantity.
    const struct {
        const char* mode;
        // Row in the list of that mode; both rows must hold dictionary items, as an own one would
        // start in the description.
        int row;
    } items[] = {{"M", 2}, {"P", 1}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.mode);
        // Opened by hand because openAlter always takes the list in its default mode, and the
        // products are needed here as well.
        auto* list = openList(item.mode);
        control<platform::Grid>(list, "fgrProdt")->setRow(item.row);
        click(control<QPushButton>(list, "cmdAlterar"));
        auto* e = edit();
        ASSERT_TRUE(e);
        ASSERT_EQ(focused(), control<QLineEdit>(e, "txtqMatriPrima"));
        // Created after the screen has its first focus, so the events recorded are those of the
        // Tab and what follows.
        testing_support::Heard heard;
        QTest::keyClick(control<QLineEdit>(e, "txtqMatriPrima"), Qt::Key_Tab);
        settle();
        ASSERT_EQ(focused(), control<QLineEdit>(e, "txtPesquisa_Medidas"));
        // The unit list beside it tells its highlighted entry as it is put on
        // the item's unit; of the controls, only the search is told.
        QList<testing_support::Heard::Event> told;
        // Entries of the unit list are left out by object and role together. Were the list itself
        // to take the focus on the way, that event would still be counted and fail the test.
        for (const testing_support::Heard::Event& h : heard.of(QAccessible::Focus))
            if (h.object != control<QListWidget>(e, "lstUniddMedda") || h.role != QAccessible::ListItem)
                told << h;
        // An ASSERT, because the next lines read the first element; on failure it prints all the
        // names heard, in order.
        ASSERT_EQ(told.size(), 1) << heard.focusNames().join(" | ").toStdString();
        EXPECT_EQ(told[0].object, control<QLineEdit>(e, "txtPesquisa_Medidas"));
        EXPECT_EQ(told[0].name.toStdString(), "Pesquisa de Unidade de Medida");
        // Even with the list's entries counted, the search must be the last thing told, since that
        // is where the user is left.
        EXPECT_EQ(heard.focusNames().last().toStdString(), "Pesquisa de Unidade de Medida");
        // Nothing was changed, so "cmdfechar" is still enabled and ends the round before the next
        // mode.
        click(control<QPushButton>(e, "cmdfechar"));
        settle();
    }
}

// Leaving the quantity opens the unit list on the material's unit: Enter
// keeps it, and the save keeps the unit of the material and its storages.
TEST_F(RawMaterialEdit, EnterInTheUnitListOpenedOnLeavingKeepsTheUnit)
{
    auto* e = openAlter(2);
    ASSERT_TRUE(e);
    ASSERT_EQ(focused(), control<QLineEdit>(e, "txtqMatriPrima"));
    // Added to the 1200 already there, which makes 12005.
    QTest::keyClicks(control<QLineEdit>(e, "txtqMatriPrima"), "5");
    QTest::keyClick(control<QLineEdit>(e, "txtqMatriPrima"), Qt::Key_Tab);
    ASSERT_EQ(focused(), control<QLineEdit>(e, "txtPesquisa_Medidas"));
    // The list opens on the item's present unit although nothing was typed in its search.
    EXPECT_EQ(control<QListWidget>(e, "lstUniddMedda")->currentItem()->text(), "Tonelada");
    // Enter with an empty search box must take the highlighted entry and not fall back to the
    // first of the list.
    QTest::keyClick(control<QLineEdit>(e, "txtPesquisa_Medidas"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(e, "txtcSiglaUnidd")->text(), "t");
    // With the unit unchanged the short message comes, without the part about storages.
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_DOUBLE_EQ(materialRow(12000001)["QMATRIPRIMA"].toDouble(), 12005);
    // The symbol on the screen could be right while the saved code is not, so the code 2103 is
    // checked in the table too.
    EXPECT_EQ(materialRow(12000001)["CUNIDDMEDDA"].toInt(), 2103);
}

// Three saves with a change of unit: one that fails at the storages, one that carries the unit
// over, and one where no storage has the material's former unit and none is touched.
TEST_F(RawMaterialEdit, ANewUnitIsCarriedToTheStoragesInTheSameSave)
{
    // Form 10, identifier 1, capacity 4 and unit 1201, which differs both from the material's 2103
    // and from the unit chosen below.
    storageRow(12000001, "M", 10, 1, 4, 1201);  // a third unit: follows too
    // Ordered by form code so that the lists can be compared directly: the added form 10 comes
    // first, the silo second.
    const auto unitsOfStorages = [this] {
        QList<int> units;
        for (const platform::Row& r : store.db().query(
                 "SELECT CUNIDDMEDDA FROM MATRIPRIMAPRODTESTCG WHERE CMATRIPRIMA = 12000001 ORDER BY CESTCG"))
            units << r.value(0).toInt();
        return units;
    };
    // Raises a message on saving, so each caller queues the expected one before the call.
    const auto alterUnit = [this](const QString& unit) {
        auto* e = openAlter(2);
        control<QLineEdit>(e, "txtqMatriPrima")->setFocus();
        QTest::keyClick(control<QLineEdit>(e, "txtqMatriPrima"), Qt::Key_Tab);
        type(control<QLineEdit>(e, "txtPesquisa_Medidas"), unit);
        QTest::keyClick(control<QLineEdit>(e, "txtPesquisa_Medidas"), Qt::Key_Return);
        click(control<QPushButton>(e, "cmdOk"));
    };

    // A failing storage statement keeps the material's unit as well.
    store.db().execute("CREATE TEMP TRIGGER bloqueio BEFORE UPDATE ON MATRIPRIMAPRODTESTCG "
                       "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado");
    // The trigger blocks the storages' update but not the material's own, so the failure strikes
    // in the middle of the save.
    alterUnit("Quilograma");
    store.dialogs.verifyDone();
    // The material's row still has 2103: its update and that of the storages stand or fall
    // together.
    EXPECT_EQ(materialRow(12000001)["CUNIDDMEDDA"].toInt(), 2103);
    EXPECT_EQ(unitsOfStorages(), QList<int>({1201, 2103}));
    // Dropped so that the same change can succeed on the second try.
    store.db().execute("DROP TRIGGER bloqueio");
    // After a failed save the edit screen stays open with its entry; it is closed so that the next
    // change starts from stored values.
    host.currentScreen()->close();
    settle();

    // The longer message tells that storages were changed along. Their capacities are not
    // converted, which is why it asks the user to check them.
    store.dialogs.expect("Alterado com Sucesso. A estocagem associada foi alterado com a mesma unidade de medida. "
                         "Verificar se a quantidade da estocagem está correta",
                         Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    alterUnit("Quilograma");
    store.dialogs.verifyDone();
    EXPECT_EQ(materialRow(12000001)["CUNIDDMEDDA"].toInt(), 2101);
    // The silo had the former unit 2103, and that is enough for all the item's storages to follow,
    // including the one in 1201.
    EXPECT_EQ(unitsOfStorages(), QList<int>({2101, 2101}));

    // No storage has the former unit: the storages stay.
    store.db().execute("UPDATE MATRIPRIMAPRODTESTCG SET CUNIDDMEDDA = 1201 WHERE CMATRIPRIMA = 12000001");
    // The material is now in 2101 and both storages in 1201, so none matches the former unit and
    // the short message is due.
    store.dialogs.expect("Alterado com Sucesso");
    alterUnit("Tonelada");
    store.dialogs.verifyDone();
    EXPECT_EQ(materialRow(12000001)["CUNIDDMEDDA"].toInt(), 2103);
    EXPECT_EQ(unitsOfStorages(), QList<int>({1201, 1201}));
}

// One screen is used for several storages in a row, because the rules depend on what is already
// saved: a form other than a tank goes in once, while tanks may repeat with a new position and a
// growing identifier.
TEST_F(RawMaterialEdit, StorageFormsAndTankIdentifiers)
{
    auto* e = openStorageInclude(2);  // Resina de polietileno, a silo
    ASSERT_TRUE(e);
    EXPECT_EQ(e->operation(), materials::ItemOperation::IncludeStorage);
    EXPECT_TRUE(control<QGroupBox>(e, "frmEstcg")->isVisible());
    EXPECT_TRUE(control<QListWidget>(e, "lstEstcg")->isVisible());
    EXPECT_FALSE(control<QListWidget>(e, "lstdMatriPrima")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(e, "fraPesquisa")->isVisible());
    EXPECT_EQ(control<QLineEdit>(e, "txtcmatriprima")->text(), "12000001");
    EXPECT_EQ(control<QLineEdit>(e, "txtcSiglaUnidd1")->text(), "t");  // the material's unit
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtPesquisa"));

    // A form that is no tank, a second time.
    store.dialogs.expect("Estocagem já Cadastrada", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // The item already has its silo, so the form is refused as soon as it is picked.
    chooseForm(e, "SILO");
    store.dialogs.verifyDone();
    // A refused form is not kept in the code field, and "cmdOk" stays disabled.
    EXPECT_TRUE(control<QLineEdit>(e, "txtcEstcg")->text().isEmpty());
    EXPECT_FALSE(control<QPushButton>(e, "cmdOk")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtPesquisa"));

    // Another one: identifier 1, the focus in the capacity.
    chooseForm(e, "TAMBOR");
    EXPECT_EQ(control<QLineEdit>(e, "txtcEstcg")->text(), "10");
    EXPECT_EQ(control<QLineEdit>(e, "txtcEstcgIdent")->text(), "1");
    // The position applies to tanks, so for a drum the box is disabled and the focus skips it.
    EXPECT_FALSE(control<QComboBox>(e, "cboiPoscaEstcg")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqCapcdNomnl"));
    const struct {
        const char* capacity;
        // Null stands for a capacity that is accepted without a message.
        const char* message;
    } capacities[] = {{"100000000", "Capacidade Não Pode Ser Superior a 99999999,99"},
                      {"0", "A Capacidade Nominal é campo obrigatório, não pode ser nulo ou igual a zero."},
                      {"99999999,99", nullptr}};
    for (const auto& c : capacities) {
        // The check runs when the field is left, so it needs the focus again in each round, also
        // after the accepted value has let it go.
        control<QLineEdit>(e, "txtqCapcdNomnl")->setFocus();
        control<QLineEdit>(e, "txtqCapcdNomnl")->setText(c.capacity);
        if (c.message)
            store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        QTest::keyClick(control<QLineEdit>(e, "txtqCapcdNomnl"), Qt::Key_Tab);
        store.dialogs.verifyDone();
        // The focus stays in the field exactly when a message was due. The largest accepted value
        // is 99999999,99.
        EXPECT_EQ(focused() == control<QLineEdit>(e, "txtqCapcdNomnl"), c.message != nullptr) << c.capacity;
    }
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::Yes);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    const platform::Row drum = store.db().current(
        "SELECT * FROM MATRIPRIMAPRODTESTCG WHERE NUNIDD = 1 AND CMATRIPRIMA = 12000001 AND CESTCG = 10");
    EXPECT_EQ(drum["CESTCGIDENT"].toInt(), 1);
    // The last capacity of the table was accepted and left in the field, so it is the one saved.
    EXPECT_DOUBLE_EQ(drum["QCAPCDNOMNL"].toDouble(), 99999999.99);
    EXPECT_EQ(drum["CUNIDDMEDDA"].toInt(), 2103);
    // A form without a position stores an empty text there.
    EXPECT_EQ(drum["IPOSCAESTCG"].toString(), "");
    // Ready for the next storage, with the material's unit.
    EXPECT_TRUE(control<QLineEdit>(e, "txtcEstcg")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(e, "txtqCapcdNomnl")->text().isEmpty());
    // The capacity is cleared but the unit is not, since it comes from the material and holds for
    // the next storage too.
    EXPECT_EQ(control<QLineEdit>(e, "txtcSiglaUnidd1")->text(), "t");
    EXPECT_EQ(control<QListWidget>(e, "lstEstcg")->currentRow(), 0);
    EXPECT_TRUE(control<QPushButton>(e, "cmdfechar")->isEnabled());

    // Tanks: the identifier comes with the position, one above the highest.
    const auto tank = [&](const char* position, const char* ident, bool used) {
        chooseForm(e, "TANQUE");
        // Unlike a drum, a tank gets no identifier when its form is picked; the position must be
        // chosen first.
        EXPECT_TRUE(control<QLineEdit>(e, "txtcEstcgIdent")->text().isEmpty());
        EXPECT_EQ(focused(), control<QComboBox>(e, "cboiPoscaEstcg"));
        if (used)
            store.dialogs.expect("Posição já Cadastrada", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        choosePosition(e, position);
        store.dialogs.verifyDone();
        EXPECT_EQ(control<QLineEdit>(e, "txtcEstcgIdent")->text(), ident) << position;
    };
    // The item has no tank yet, so numbering starts at 1.
    tank("A - Aérea", "1", false);
    control<QLineEdit>(e, "txtqCapcdNomnl")->setText("30");
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::Yes);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    // Position A belongs to the tank just saved: it is refused and no identifier is given.
    tank("A - Aérea", "", true);
    // The highest identifier is 1, so another position gets 2; the refused attempt before it has
    // used up no number.
    tank("E - Enterrada", "2", false);
    control<QLineEdit>(e, "txtqCapcdNomnl")->setText("40");
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(storages("CMATRIPRIMA = 12000001 AND CESTCG = 1 AND CESTCGIDENT = 2 AND IPOSCAESTCG = 'E'"), 1);

    // The list shows the storage just included.
    auto* list = current<frmMateriaPrimaConsl>();
    ASSERT_TRUE(list);
    // The list comes back on the item whose storage was edited, not on the first row.
    EXPECT_EQ(control<platform::Grid>(list, "fgrProdt")->Row(), 2);
    EXPECT_EQ(
        rowText(control<platform::Grid>(list, "fgrEstcg"), control<platform::Grid>(list, "fgrEstcg")->Row()).mid(0, 4),
        QStringList({"1", "2", "TANQUE", "E - Enterrada"}));

    // With identifier 1 gone the next tank is still one above the highest.
    store.db().execute("DELETE FROM MATRIPRIMAPRODTESTCG WHERE CESTCG = 1 AND CESTCGIDENT = 1");
    // The row was deleted behind the screens, so the list is closed and opened anew to read the
    // table again.
    list->close();
    settle();
    e = openStorageInclude(2);
    // Tank 2 alone is left. The highest plus one gives 3, where counting the tanks or filling the
    // gap would give a number already used or given before. Position A is free again because its
    // tank is gone.
    tank("A - Aérea", "3", false);
}

// For a tank the position and capacity can be altered while form and identifier stay; the unit
// shown and saved is the storage's own.
TEST_F(RawMaterialEdit, AlteringAStorage)
{
    storageRow(12000001, "M", 1, 1, 30, 1201, "A");
    // The silo is listed first and the added tank second, hence storage row 2.
    auto* e = openAlter(2, 2);  // SILO, TANQUE
    ASSERT_TRUE(e);
    EXPECT_EQ(e->operation(), materials::ItemOperation::AlterStorage);
    EXPECT_EQ(control<QLineEdit>(e, "txtcEstcg")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(e, "txtdEstcg")->text(), "TANQUE");
    EXPECT_EQ(control<QComboBox>(e, "cboiPoscaEstcg")->currentText(), "A - Aérea");
    EXPECT_EQ(control<QLineEdit>(e, "txtqCapcdNomnl")->text(), "30");
    // The storage's own unit, 1201, is shown and not the material's "t".
    EXPECT_EQ(control<QLineEdit>(e, "txtcSiglaUnidd1")->text(), "m³");
    // The form is fixed once saved; a different form means another storage.
    EXPECT_FALSE(control<QLineEdit>(e, "txtcEstcg")->isEnabled());
    EXPECT_EQ(focused(), control<QComboBox>(e, "cboiPoscaEstcg"));
    // Nothing has been changed yet, so there is nothing to save.
    EXPECT_FALSE(control<QPushButton>(e, "cmdOk")->isEnabled());

    // Its own position again is taken.
    store.dialogs.expect("Posição já Cadastrada");
    // The check for used positions counts the tank being altered as well, so picking its present
    // position raises the message.
    choosePosition(e, "A - Aérea");
    store.dialogs.verifyDone();
    choosePosition(e, "S - Semi-Enterrada");
    // The identifier stays 1 with the new position; the rule of one above the highest applies to
    // new tanks.
    EXPECT_EQ(control<QLineEdit>(e, "txtcEstcgIdent")->text(), "1");
    control<QLineEdit>(e, "txtqCapcdNomnl")->setFocus();
    // Selected first so that the typed value replaces the 30 instead of being added after it.
    control<QLineEdit>(e, "txtqCapcdNomnl")->selectAll();
    type(control<QLineEdit>(e, "txtqCapcdNomnl"), "35,5");
    QTest::keyClick(control<QLineEdit>(e, "txtqCapcdNomnl"), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso");
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    const platform::Row r = store.db().current(
        "SELECT * FROM MATRIPRIMAPRODTESTCG WHERE NUNIDD = 1 AND CMATRIPRIMA = 12000001 AND CESTCG = 1");
    EXPECT_EQ(r["IPOSCAESTCG"].toString(), "S");
    EXPECT_DOUBLE_EQ(r["QCAPCDNOMNL"].toDouble(), 35.5);
    // The new position and capacity are saved without touching the unit.
    EXPECT_EQ(r["CUNIDDMEDDA"].toInt(), 1201);
    EXPECT_EQ(host.shown.last(), "frmMateriaPrimaConsl");

    // A storage that is no tank: the capacity alone.
    e = openAlter(2, 1);
    EXPECT_EQ(control<QLineEdit>(e, "txtdEstcg")->text(), "SILO");
    EXPECT_FALSE(control<QComboBox>(e, "cboiPoscaEstcg")->isEnabled());
    // With the position disabled, the capacity is the first field that can be changed and gets the
    // focus.
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqCapcdNomnl"));
}

}  // namespace
