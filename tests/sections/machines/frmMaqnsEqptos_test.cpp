/*
 * Exercises the edit screen of one machine in include and in alter, mostly by keystrokes, so that
 * key filters, focus moves and change detection run as in use. openInclude starts at the
 * dictionary search, openAlter(row) at the machine of that list row. A save makes its checks,
 * speaks through dialogs queued beforehand and writes to MAQNAEQUPM; it then returns to the list,
 * or after a Yes in include starts again on the same screen. Text set with setText bypasses the
 * key filters. Stored results are read back with machine(unit, code, identifier).
 */
#include "machines_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using machines::frmMaqnsEqptos;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::settle;
using testing_support::type;
using testing_support::control;

namespace {

// Unit codes that recur in the checks: 3401 is kW, 3407 is CV, 2401 is kg/h, 2402 is t/h, and 3406
// is the "N/A" stored beside a missing value.
class MachineEdit : public machines_testing::MachinesTest {
protected:
    // Picks an equipment by typing its beginning and Enter, as the user does.
    void pick(frmMaqnsEqptos* e, const QString& beginning)
    {
        // In quick search Enter fills in the equipment the list stands on. In keyword search it
        // runs the search, and the code stays empty while there are matches to choose from.
        type(control<QLineEdit>(e, "txtdMaqEquConsl"), beginning);
        QTest::keyClick(control<QLineEdit>(e, "txtdMaqEquConsl"), Qt::Key_Return);
    }

    // Quantity, power with its unit (the first of the power list) and step 1, by keys.
    void fillByKeys(frmMaqnsEqptos* e)
    {
        type(control<QLineEdit>(e, "txtqFonte"), "3");
        QTest::keyClick(control<QLineEdit>(e, "txtqFonte"), Qt::Key_Return);
        // The typed point turns into the regional comma, so the box reads "12,5". The power has to
        // come before its unit, because the unit list opens beside a typed power; Tab then leads
        // into the unit search box.
        type(control<QLineEdit>(e, "txtqPotncFonte"), "12.5");
        QTest::keyClick(control<QLineEdit>(e, "txtqPotncFonte"), Qt::Key_Tab);
        // Nothing is typed here, so Enter takes the entry the list starts on: CV, code 3407.
        QTest::keyClick(control<QLineEdit>(e, "txtdUniddMedda"), Qt::Key_Return);
        control<QComboBox>(e, "txtdetapa")->setFocus();
        // The step box starts on its empty item, so one step down reaches "1 - Extrusão".
        QTest::keyClick(control<QComboBox>(e, "txtdetapa"), Qt::Key_Down);
    }

    // Stores a machine of unit 1 whose name lives in its own DFONTE, a column that a dictionary
    // machine leaves empty. Identifier, quantity and step are 1, no power or capacity is given,
    // and the capacity unit is 3406. Call it before opening the screen that has to see the row.
    void ownCode(qint64 code, const QString& name)
    {
        store.db().execute("INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, QFONTE, "
                           "CUNIDDMEDDA1, DFONTE, NPROCSIDENT, ISITCA) VALUES (?, ?, ?, 1, ?, 1, 1, 3406, ?, 1, '')",
                           {key.code.nmuncp, key.code.nseqnc, key.ainfrm, code, name});
    }
};

TEST_F(MachineEdit, IncludeOpensSearchingTheWholeDictionary)
{
    auto* e = openInclude();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), "Máquinas e Equipamentos");
    EXPECT_EQ(control<QLineEdit>(e, "txtQDX")->text(), "258 123456-0");
    EXPECT_EQ(control<QLineEdit>(e, "txtdUniddProdt")->text(), "LINHA DE EXTRUSÃO");
    EXPECT_TRUE(control<QRadioButton>(e, "OptPesquisa", 0)->isChecked());
    // The expected number is read from the table itself, so the check still holds when the
    // dictionary grows.
    EXPECT_EQ(control<QListWidget>(e, "lstdMaqEqu")->count(),
              store.db().scalar("SELECT count(*) FROM DICNRFONTE WHERE SFONTE = 'E'").toInt());
    EXPECT_EQ(control<QListWidget>(e, "lstdMaqEqu")->currentRow(), 0);
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtdMaqEquConsl"));
    // There is nothing to save or drop yet, so "Ok" and "Cancelar" are off and the close button is
    // on. Registering an own code turns all three round.
    EXPECT_FALSE(control<QPushButton>(e, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(e, "cmdCancelar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(e, "cmdfechar")->isEnabled());
    // Unit 1 has two steps; the empty item in front of them stands for no step chosen, and a save
    // refuses it.
    ASSERT_EQ(control<QComboBox>(e, "txtdetapa")->count(), 3);
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->itemText(0), "");
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->itemText(1), "1 - Extrusão");
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->itemText(2), "2 - Pintura");
    EXPECT_FALSE(control<QListWidget>(e, "lstdUniddMedda")->isVisible());
}

TEST_F(MachineEdit, QuickSearchSelectsByBeginningAndEnterPicksWithTheNextIdentifier)
{
    auto* e = openInclude();
    // The search ignores case and follows the whole beginning: the F is what passes over "Caldeira
    // aquatubular".
    type(control<QLineEdit>(e, "txtdMaqEquConsl"), "CALDEIRA F");
    EXPECT_EQ(control<QListWidget>(e, "lstdMaqEqu")->currentItem()->text(), "Caldeira flamotubular");
    QTest::keyClick(control<QLineEdit>(e, "txtdMaqEquConsl"), Qt::Key_Return);
    // Unit 2 has one: the declaration's next is 2.
    EXPECT_EQ(control<QLineEdit>(e, "txtcFonte")->text(), "1002");
    EXPECT_EQ(control<QLineEdit>(e, "txtdFonte")->text(), "Caldeira flamotubular");
    EXPECT_EQ(control<QLineEdit>(e, "txtnFonteIdent")->text(), "2");
    EXPECT_FALSE(control<QGroupBox>(e, "fraPesquisa")->isVisible());
    EXPECT_TRUE(control<QListWidget>(e, "lstdMaqEqu")->isVisible());
    // The description of a dictionary machine is not open to change, so its frame is disabled; an
    // own code enables it.
    EXPECT_FALSE(control<QGroupBox>(e, "FrameIdDescr")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqFonte"));
    // Down goes from the search box to the list.
    control<QLineEdit>(e, "txtdMaqEquConsl")->clear();
    // Typing "ext" has already placed the list on Extrusora. Down moves the focus without moving
    // the selection, so Enter in the list picks 1060.
    type(control<QLineEdit>(e, "txtdMaqEquConsl"), "ext");
    QTest::keyClick(control<QLineEdit>(e, "txtdMaqEquConsl"), Qt::Key_Down);
    EXPECT_EQ(focused(), control<QListWidget>(e, "lstdMaqEqu"));
    QTest::keyClick(control<QListWidget>(e, "lstdMaqEqu"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(e, "txtcFonte")->text(), "1060");
    // Unit 1 already has 1060/1, hence identifier 2.
    EXPECT_EQ(control<QLineEdit>(e, "txtnFonteIdent")->text(), "2");
}

TEST_F(MachineEdit, IncludedByKeysAndAnsweredNoTheListShowsTheNewMachine)
{
    auto* e = openInclude();
    pick(e, "caldeira a");
    fillByKeys(e);
    EXPECT_EQ(control<QLineEdit>(e, "txtqPotncFonte")->text(), "12,5");
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd")->text(), "CV");
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->currentText(), "1 - Extrusão");
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    // The answer is queued before the click, because the question comes up while the save runs. A
    // No leaves for the list, a Yes stays for another machine.
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No, Buttons::YesNo, Icon::Information,
                         QString("QDX"));
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    // The declaration had no 1001 yet, so the new machine is found under identifier 1.
    const platform::Row row = machine(1, 1001, 1);
    EXPECT_EQ(row["QFONTE"].toInt(), 3);
    EXPECT_DOUBLE_EQ(row["QPOTNC"].toDouble(), 12.5);
    EXPECT_EQ(row["CUNIDDMEDDA"].toInt(), 3407);
    // The capacity was left empty: it is stored as NULL rather than zero, with 3406 in the place
    // of its unit.
    EXPECT_TRUE(row["QCAPCD"].isNull());
    EXPECT_EQ(row["CUNIDDMEDDA1"].toInt(), 3406);
    // The name belongs to the dictionary, so the row's own description stays empty.
    EXPECT_EQ(row["DFONTE"].toString(), "");
    EXPECT_EQ(row["NPROCSIDENT"].toInt(), 1);
    EXPECT_EQ(row["ISITCA"].toString(), "");
    auto* list = qobject_cast<machines::frmMaqnsEqptosConsl*>(host.currentScreen());
    ASSERT_TRUE(list);
    // The list is sorted by description, which puts the new machine between "Cabine de pintura"
    // and "Extrusora". The row is asked of the grid, since the list places itself by the key it
    // got from the edit screen; that key must be empty again afterwards.
    const int r = control<platform::Grid>(list, "fgrMaqnaEqupm")->Row();
    EXPECT_EQ(control<platform::Grid>(list, "fgrMaqnaEqupm")->TextMatrix(r, 2), "Caldeira aquatubular");
    EXPECT_TRUE(list->included().code.isEmpty());
}

TEST_F(MachineEdit, AnsweredYesTheScreenStartsAgainEmpty)
{
    auto* e = openInclude();
    pick(e, "caldeira a");
    fillByKeys(e);
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::Yes);
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    // The pointer e is used again below, so the same screen has to be the current one still.
    ASSERT_EQ(host.currentScreen(), e);
    EXPECT_EQ(count("NUNIDD = 1 AND CFONTE = 1001"), 1);
    // The key of the machine just saved outlives the emptying of the boxes: included() still gives
    // 1001/1 while the code and identifier boxes are blank.
    EXPECT_EQ(e->included().code, "1001");
    EXPECT_EQ(e->included().ident, "1");
    for (QLineEdit* box : {control<QLineEdit>(e, "txtcFonte"), control<QLineEdit>(e, "txtnFonteIdent"),
                           control<QLineEdit>(e, "txtdFonte"), control<QLineEdit>(e, "txtqFonte"),
                           control<QLineEdit>(e, "txtqPotncFonte"), control<QLineEdit>(e, "txtcUnidd"),
                           control<QLineEdit>(e, "txtqCapcdFonte"), control<QLineEdit>(e, "txtcUnidd1")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->currentText(), "");
    EXPECT_FALSE(control<QPushButton>(e, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(e, "cmdfechar")->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(e, "fraPesquisa")->isVisible());
    EXPECT_EQ(control<QListWidget>(e, "lstdMaqEqu")->currentRow(), 0);
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtdMaqEquConsl"));
    // The next one of the same code gets the next identifier.
    pick(e, "caldeira a");
    EXPECT_EQ(control<QLineEdit>(e, "txtnFonteIdent")->text(), "2");
}

// Starting again empties the entry boxes but has to spare the header strip, so its texts are taken
// before the save and compared after it.
TEST_F(MachineEdit, AnsweredYesTheNextIncludeShowsTheSameHeaderStrip)
{
    auto* e = openInclude();
    const QStringList strip = {"txtQDX", "txtRazaoSocil", "txtAinfrm", "txtdUniddProdt"};
    QStringList first;
    for (const QString& name : strip)
        first << control<QLineEdit>(e, name)->text();
    // Without this check, a strip that was empty from the beginning would also pass the
    // comparison.
    EXPECT_EQ(first[0], "258 123456-0");
    pick(e, "caldeira a");
    fillByKeys(e);
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::Yes);
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    ASSERT_EQ(host.currentScreen(), e);
    for (int i = 0; i < strip.size(); ++i)
        EXPECT_EQ(control<QLineEdit>(e, strip[i])->text().toStdString(), first[i].toStdString()) << strip[i].toStdString();
}

// Three refusals are met in turn: the missing unit of the power, the missing step and the
// duplicate key. Each stops the save and moves the focus to where the correction starts. On the
// first attempt unit and step are both missing, and the unit is reported first.
TEST_F(MachineEdit, RefusedSavesPutTheFocusWhereTheCheckSays)
{
    auto* e = openInclude();
    pick(e, "extrusora");
    type(control<QLineEdit>(e, "txtqFonte"), "1");
    type(control<QLineEdit>(e, "txtqPotncFonte"), "5");
    store.dialogs.expect("Preenchimento Obrigatório da Unidade de Medida da Potência", Answer::Ok, Buttons::Ok,
                         Icon::None);
    click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtdUniddMedda"));
    // Power and capacity share the search box and the label above it, but have a list each, so
    // both lists are checked to see which one is open.
    EXPECT_TRUE(control<QListWidget>(e, "lstdUniddMedda")->isVisible());
    EXPECT_FALSE(control<QListWidget>(e, "lstdUniddMedda1")->isVisible());
    EXPECT_EQ(control<QLabel>(e, "lblUniddMedda")->text(), "Unidades de Medida de Potência");
    // Enter with nothing typed takes the current unit and goes on to the capacity, which clears
    // the first refusal.
    QTest::keyClick(control<QLineEdit>(e, "txtdUniddMedda"), Qt::Key_Return);
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqCapcdFonte"));
    // The step is still missing.
    store.dialogs.expect("Seleção Obrigatória do Número da Etapa", Answer::Ok, Buttons::Ok, Icon::None);
    click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(focused(), control<QComboBox>(e, "txtdetapa"));
    // The machine 1060/1 is there already.
    control<QLineEdit>(e, "txtnFonteIdent")->setText("1");
    // The screen had offered identifier 2. With 1 put in its place and step 1 chosen here, the
    // duplicate key is what remains to be refused.
    QTest::keyClick(control<QComboBox>(e, "txtdetapa"), Qt::Key_Down);
    store.dialogs.expect("Equipamento já cadastrado", Answer::Ok, Buttons::Ok, Icon::Critical, QString("QDX"));
    click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtdMaqEquConsl"));
    EXPECT_EQ(count("NUNIDD = 1 AND CFONTE = 1060"), 1);
}

TEST_F(MachineEdit, KeywordSearchFindsOrRegistersAnOwnCode)
{
    auto* e = openInclude();
    // The second option searches on Enter instead of moving through a loaded list, so the list
    // starts empty.
    click(control<QRadioButton>(e, "OptPesquisa", 1));
    EXPECT_EQ(control<QLabel>(e, "lblMsgMaqnaEqupm")->text(), "( Digite a palavra-chave e tecle <ENTER> )");
    EXPECT_EQ(control<QListWidget>(e, "lstdMaqEqu")->count(), 0);
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtdMaqEquConsl"));
    pick(e, "caldeira");
    EXPECT_EQ(control<QListWidget>(e, "lstdMaqEqu")->count(), 3);
    EXPECT_EQ(control<QLabel>(e, "lblMsgMaqnaEqupm")->text(),
              "( Digite a palavra-chave e tecle <ENTER> ou selecione com duplo clique )");
    // With three matches the choice is left to the user, by double click, so no code is filled in
    // yet.
    EXPECT_TRUE(control<QLineEdit>(e, "txtcFonte")->text().isEmpty());

    store.dialogs.expect("Equipamento Inexistente para esta procura. Cadastrar Equipamento?", Answer::No,
                         Buttons::YesNo, Icon::Question, QString("QDX"));
    control<QLineEdit>(e, "txtdMaqEquConsl")->clear();
    pick(e, "zeladora");
    // A No registers nothing and leaves the search box open, so the same word can be tried again.
    EXPECT_TRUE(control<QLineEdit>(e, "txtdFonte")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(e, "txtdMaqEquConsl")->isVisible());

    store.dialogs.expect("Equipamento Inexistente para esta procura. Cadastrar Equipamento?", Answer::Yes);
    pick(e, "zeladora");
    // No own code is stored yet, so the numbering starts at 999001, and the first machine of a
    // code gets identifier 1.
    EXPECT_EQ(control<QLineEdit>(e, "txtcFonte")->text(), "999001");
    EXPECT_EQ(control<QLineEdit>(e, "txtnFonteIdent")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(e, "txtdFonte")->text(), "zeladora");
    // An own code has no dictionary description, so the frame opens for editing, with the searched
    // word as its first text. There is already something to save or drop: "Ok" and "Cancelar" are
    // on, and the close button is off.
    EXPECT_TRUE(control<QGroupBox>(e, "FrameIdDescr")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(e, "cmdCancelar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(e, "cmdfechar")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(e, "txtdMaqEquConsl")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(e, "fraPesquisa")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtdFonte"));
    EXPECT_NE(store.ctx.gNovoCodigo, 0);
    // End puts the cursor behind "zeladora", so the typed words extend the name instead of
    // replacing a selected text.
    QTest::keyClick(control<QLineEdit>(e, "txtdFonte"), Qt::Key_End);
    type(control<QLineEdit>(e, "txtdFonte"), " de pecas");
    control<QLineEdit>(e, "txtqFonte")->setText("1");
    control<QLineEdit>(e, "txtqCapcdFonte")->setText("4");
    control<QLineEdit>(e, "txtcUnidd1")->setText("t/h");
    // A unit box shows the symbol as its text and keeps the code in the property "Tag". Filling it
    // without the list takes both: the number stored below, 2402, is the one in the property.
    control<QLineEdit>(e, "txtcUnidd1")->setProperty("Tag", "2402");
    // Index 0 is the empty item, so 2 means "2 - Pintura".
    control<QComboBox>(e, "txtdetapa")->setCurrentIndex(2);
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No);
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    const platform::Row row = machine(1, 999001, 1);
    EXPECT_EQ(row["DFONTE"].toString(), "zeladora de pecas");
    EXPECT_EQ(row["CUNIDDMEDDA1"].toInt(), 2402);
    // On include an empty power leaves its unit NULL, unlike an empty capacity, which gets 3406.
    EXPECT_TRUE(row["CUNIDDMEDDA"].isNull());
}

TEST_F(MachineEdit, AnOwnCodeFollowsTheHighestOfTheStore)
{
    // The next own code is the highest stored one plus one, not the first gap: with 999004
    // present, the unused 999001 to 999003 are passed over and 999005 is given.
    ownCode(999004, "Bancada");
    auto* e = openInclude();
    click(control<QRadioButton>(e, "OptPesquisa", 1));
    store.dialogs.expect("Equipamento Inexistente para esta procura. Cadastrar Equipamento?", Answer::Yes);
    pick(e, "zeladora");
    EXPECT_EQ(control<QLineEdit>(e, "txtcFonte")->text(), "999005");
}

TEST_F(MachineEdit, NumberFieldsFilterTheirKeys)
{
    auto* e = openInclude();
    // The quantity takes digits and nothing else: the letter and the minus sign are dropped,
    // leaving 12.
    type(control<QLineEdit>(e, "txtqFonte"), "1a2-");
    EXPECT_EQ(control<QLineEdit>(e, "txtqFonte")->text(), "12");
    // The first separator becomes the comma and the later ones are dropped, while digits go on
    // being added: "1.2,.5" ends as "1,25".
    type(control<QLineEdit>(e, "txtqPotncFonte"), "1.2,.5");
    EXPECT_EQ(control<QLineEdit>(e, "txtqPotncFonte")->text(), "1,25");
    // The text already has two decimals, so the 3 is refused with a message and "1,25" stays.
    store.dialogs.expect("Digitar apenas 2 casas decimais", Answer::Ok, Buttons::Ok, Icon::Critical, QString("QDX"));
    type(control<QLineEdit>(e, "txtqPotncFonte"), "3");
    settle();
    EXPECT_EQ(control<QLineEdit>(e, "txtqPotncFonte")->text(), "1,25");
    // The unit box opens its list only with a power typed.
    QTest::keyClick(control<QLineEdit>(e, "txtqPotncFonte"), Qt::Key_Tab);
    EXPECT_TRUE(control<QListWidget>(e, "lstdUniddMedda")->isVisible());
    type(control<QLineEdit>(e, "txtdUniddMedda"), "quilowatt");
    EXPECT_EQ(control<QListWidget>(e, "lstdUniddMedda")->currentItem()->text(), "Quilowatt");
    QTest::keyClick(control<QLineEdit>(e, "txtdUniddMedda"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd")->text(), "kW");
    // The code in the property is what a save stores; the symbol "kW" is there to be read.
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd")->property("Tag").toString(), "3401");
    EXPECT_FALSE(control<QListWidget>(e, "lstdUniddMedda")->isVisible());
    // Emptying the power takes its unit's symbol away.
    control<QLineEdit>(e, "txtqPotncFonte")->setFocus();
    control<QLineEdit>(e, "txtqPotncFonte")->selectAll();
    QTest::keyClick(control<QLineEdit>(e, "txtqPotncFonte"), Qt::Key_Backspace);
    EXPECT_TRUE(control<QLineEdit>(e, "txtcUnidd")->text().isEmpty());
    // With no power typed, the unit box keeps the focus and opens no list; with one, the focus
    // moves on to the search box.
    control<QLineEdit>(e, "txtcUnidd")->setFocus();
    EXPECT_FALSE(control<QListWidget>(e, "lstdUniddMedda")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtcUnidd"));
    // A capacity unit picked sends the focus to the step.
    type(control<QLineEdit>(e, "txtqCapcdFonte"), "5");
    QTest::keyClick(control<QLineEdit>(e, "txtqCapcdFonte"), Qt::Key_Tab);
    EXPECT_TRUE(control<QListWidget>(e, "lstdUniddMedda1")->isVisible());
    EXPECT_EQ(control<QLabel>(e, "lblUniddMedda")->text(), "Unidades de Medida de Capacidade");
    // The beginning of the name is enough to find the unit. After a power unit the focus goes to
    // the capacity, after a capacity unit to the step.
    type(control<QLineEdit>(e, "txtdUniddMedda"), "tonelada por h");
    QTest::keyClick(control<QLineEdit>(e, "txtdUniddMedda"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd1")->text(), "t/h");
    EXPECT_EQ(focused(), control<QComboBox>(e, "txtdetapa"));
}

TEST_F(MachineEdit, ListTipsNameTheEntryUnderThePointer)
{
    auto* e = openInclude();
    // Sends a mouse move straight to the list's viewport, with the point in viewport coordinates
    // and its global counterpart. sendEvent returns after the event is handled, so the tip can be
    // read at once.
    const auto moveTo = [](QListWidget* list, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    };
    // The list stands on entry 0, so pointing at entry 1 shows that the tip follows the pointer
    // and not the selection.
    moveTo(
        control<QListWidget>(e, "lstdMaqEqu"),
        control<QListWidget>(e, "lstdMaqEqu")->visualItemRect(control<QListWidget>(e, "lstdMaqEqu")->item(1)).center());
    EXPECT_EQ(control<QListWidget>(e, "lstdMaqEqu")->toolTip(), control<QListWidget>(e, "lstdMaqEqu")->item(1)->text());
    QListWidget* units = control<QListWidget>(e, "lstdUniddMedda");
    // The unit list is hidden on a fresh screen; it is shown first so that its entries have a
    // place to point at.
    units->show();
    const QRect last = units->visualItemRect(units->item(units->count() - 1));
    moveTo(units, last.center());
    EXPECT_EQ(units->toolTip(), "Tonelada de vapor por hora");
    // Three pixels below the last entry there is no item, so the tip of that entry has to go away.
    moveTo(units, QPoint(last.center().x(), last.bottom() + 3));
    EXPECT_TRUE(units->toolTip().isEmpty());
}

// Setting the text directly allows the exponent, which gives large values in few characters. The
// check runs as Tab leaves the box, and a refused value gets the focus back.
TEST_F(MachineEdit, ValuesAboveTheLimitKeepTheFocus)
{
    auto* e = openInclude();
    control<QLineEdit>(e, "txtqCapcdFonte")->setFocus();
    control<QLineEdit>(e, "txtqCapcdFonte")->setText("1e9");
    store.dialogs.expect("Preenchimento Incorreto da Capacidade", Answer::Ok, Buttons::Ok, Icon::Critical,
                         QString("QDX"));
    QTest::keyClick(control<QLineEdit>(e, "txtqCapcdFonte"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqCapcdFonte"));
    // The capacity is emptied before moving on; left at 1e9, it would be refused again as the
    // focus goes to the power.
    control<QLineEdit>(e, "txtqCapcdFonte")->clear();
    control<QLineEdit>(e, "txtqPotncFonte")->setFocus();
    control<QLineEdit>(e, "txtqPotncFonte")->setText("2e8");
    store.dialogs.expect("Preenchimento Incorreto da Potência", Answer::Ok, Buttons::Ok, Icon::None);
    QTest::keyClick(control<QLineEdit>(e, "txtqPotncFonte"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqPotncFonte"));
}

// Row 2 of the list is machine 1060/1. An alter keeps the equipment it was opened with, so the
// search is hidden and its list has no entries.
TEST_F(MachineEdit, AlterOpensFilledWithTheSearchHidden)
{
    auto* e = openAlter(2);
    ASSERT_TRUE(e);
    EXPECT_EQ(control<QLineEdit>(e, "txtcFonte")->text(), "1060");
    EXPECT_EQ(control<QLineEdit>(e, "txtnFonteIdent")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(e, "txtdFonte")->text(), "Extrusora");
    EXPECT_EQ(control<QLineEdit>(e, "txtqFonte")->text(), "2");
    EXPECT_EQ(control<QLineEdit>(e, "txtqPotncFonte")->text(), "150");
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd")->text(), "kW");
    EXPECT_EQ(control<QLineEdit>(e, "txtqCapcdFonte")->text(), "500");
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd1")->text(), "kg/h");
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->currentText(), "1 - Extrusão");
    // These are the two steps of the unit without the empty item, so an alter cannot go back to
    // having no step.
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->count(), 2);
    EXPECT_EQ(control<QListWidget>(e, "lstdMaqEqu")->count(), 0);
    EXPECT_FALSE(control<QLineEdit>(e, "txtdMaqEquConsl")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(e, "fraPesquisa")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(e, "FrameIdDescr")->isEnabled());
    // Filling the boxes on opening does not count as a change, so there is nothing to save.
    EXPECT_FALSE(control<QPushButton>(e, "cmdOk")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtqFonte"));
    // Changes made: Esc does nothing, "Cancelar" drops them.
    type(control<QLineEdit>(e, "txtqFonte"), "9");
    QTest::keyClick(control<QLineEdit>(e, "txtqFonte"), Qt::Key_Return);
    EXPECT_TRUE(control<QPushButton>(e, "cmdCancelar")->isEnabled());
    // With a change pending, Esc must not leave the screen; "Cancelar" below does, and the row
    // keeps its quantity of 2 instead of the typed 9.
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(host.currentScreen(), e);
    click(control<QPushButton>(e, "cmdCancelar"));
    settle();
    EXPECT_EQ(host.currentScreen()->formName(), "frmMaqnsEqptosConsl");
    EXPECT_EQ(machine(1, 1060, 1)["QFONTE"].toInt(), 2);
}

// A unit reading "N/A" beside an empty value shows nothing; a value shows
// with the regional comma beside its unit.
TEST_F(MachineEdit, AlterShowsAUnitOnlyBesideItsValue)
{
    // One row covers both cases: no power with unit 3406, and a capacity of 12.75 in t/h, which
    // has to read "12,75".
    store.db().execute("UPDATE MAQNAEQUPM SET QPOTNC = NULL, CUNIDDMEDDA = 3406, QCAPCD = 12.75, CUNIDDMEDDA1 = 2402 "
                       "WHERE NUNIDD = 1 AND CFONTE = 1060");
    // The blank unit box expected below says something about "N/A" only if 3406 really reads so in
    // the dictionary, hence the ASSERT.
    ASSERT_EQ(store.db().scalar("SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = 3406").toString(),
              "N/A");
    auto* e = openAlter(2);
    ASSERT_TRUE(e);
    EXPECT_EQ(control<QLineEdit>(e, "txtqPotncFonte")->text(), "");
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd")->text(), "");
    EXPECT_EQ(control<QLineEdit>(e, "txtqCapcdFonte")->text(), "12,75");
    EXPECT_EQ(control<QLineEdit>(e, "txtcUnidd1")->text(),
              store.db().scalar("SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = 2402").toString());
    // If the dictionary gave an empty symbol, the comparison above would pass with a blank box.
    EXPECT_FALSE(control<QLineEdit>(e, "txtcUnidd1")->text().isEmpty());
    EXPECT_FALSE(control<QPushButton>(e, "cmdOk")->isEnabled());
}

// Tabbed into from the power or the capacity, the unit list starts on the
// machine's unit: Enter keeps it.
TEST_F(MachineEdit, EnterInTheUnitListKeepsTheMachinesUnit)
{
    auto* e = openAlter(2);
    ASSERT_TRUE(e);
    // Both values lead to the same search box, so a case names the list that opens and the box
    // that receives the symbol and the code.
    const struct {
        QLineEdit* value;
        QLineEdit* unit;
        QListWidget* list;
        const char* entry;
        const char* symbol;
        const char* tag;
    } cases[] = {{control<QLineEdit>(e, "txtqPotncFonte"), control<QLineEdit>(e, "txtcUnidd"),
                  control<QListWidget>(e, "lstdUniddMedda"), "Quilowatt", "kW", "3401"},
                 {control<QLineEdit>(e, "txtqCapcdFonte"), control<QLineEdit>(e, "txtcUnidd1"),
                  control<QListWidget>(e, "lstdUniddMedda1"), "Quilograma por hora", "kg/h", "2401"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        click(c.value);
        QTest::keyClick(c.value, Qt::Key_Tab);
        ASSERT_EQ(focused(), control<QLineEdit>(e, "txtdUniddMedda"));
        ASSERT_TRUE(c.list->isVisible());
        // The power list begins with CV, so standing on "Quilowatt" shows that it was placed on
        // the machine's own unit.
        EXPECT_EQ(c.list->currentItem()->text(), c.entry);
        QTest::keyClick(control<QLineEdit>(e, "txtdUniddMedda"), Qt::Key_Return);
        EXPECT_EQ(c.unit->text(), c.symbol);
        EXPECT_EQ(c.unit->property("Tag").toString(), c.tag);
    }
    // Taking the same unit again is not a change, so "Ok" stays off after both cases.
    EXPECT_FALSE(control<QPushButton>(e, "cmdOk")->isEnabled());
}

TEST_F(MachineEdit, AnAirSourceKeepsItsStepWhileItsValuesChange)
{
    // The ARFONTE row refers to 1060/1 in step 1 and ties the machine to that step. It goes in
    // before the save that has to find it.
    store.db().execute("INSERT INTO ARFONTE (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT) "
                       "VALUES (?, ?, ?, 1, 1, 1050, 1060, 1)",
                       {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    auto* e = openAlter(2);
    control<QComboBox>(e, "txtdetapa")->setFocus();
    QTest::keyClick(control<QComboBox>(e, "txtdetapa"), Qt::Key_Down);
    EXPECT_EQ(control<QComboBox>(e, "txtdetapa")->currentText(), "2 - Pintura");
    // Leaving the step finds the change and goes on to "Ok".
    QTest::keyClick(control<QComboBox>(e, "txtdetapa"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QPushButton>(e, "cmdOk"));
    store.dialogs.expect("A Etapa do Processo Deste Equipamento Não Pode Ser Alterado Porque Este Equipamento Já "
                         "Está Sendo Utilizado Como Fonte de Poluição no Ar",
                         Answer::Ok, Buttons::Ok, Icon::None);
    click(control<QPushButton>(e, "cmdOk"));
    // The refused save wrote nothing, so the stored step is still 1 while the screen shows 2.
    EXPECT_EQ(machine(1, 1060, 1)["NPROCSIDENT"].toInt(), 1);
    // Back on step 1 the machine agrees with its stored step, so the next save can go through with
    // the change of power.
    QTest::keyClick(control<QComboBox>(e, "txtdetapa"), Qt::Key_Up);
    control<QLineEdit>(e, "txtqPotncFonte")->setFocus();
    control<QLineEdit>(e, "txtqPotncFonte")->selectAll();
    QTest::keyClick(control<QLineEdit>(e, "txtqPotncFonte"), Qt::Key_Backspace);
    // The emptied power counts as it is typed, and still on leaving.
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    QTest::keyClick(control<QLineEdit>(e, "txtqPotncFonte"), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(e, "cmdOk")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, QString("QDX"));
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    EXPECT_EQ(host.currentScreen()->formName(), "frmMaqnsEqptosConsl");
    const platform::Row row = machine(1, 1060, 1);
    EXPECT_TRUE(row["QPOTNC"].isNull());
    // Emptying a stored power also replaces its unit: 3401 becomes 3406 beside the NULL, while the
    // step and the capacity keep their values.
    EXPECT_EQ(row["CUNIDDMEDDA"].toInt(), 3406);
    EXPECT_EQ(row["NPROCSIDENT"].toInt(), 1);
    EXPECT_EQ(row["QCAPCD"].toDouble(), 500.0);
}

TEST_F(MachineEdit, AnAlterWithAUnitMissingFromTheDictionaryWritesNothing)
{
    // Unit 2499 has to exist while the screen opens and be gone when it saves, so it is added
    // first, the screen opened next and the entry deleted after that.
    store.db().execute("UPDATE MAQNAEQUPM SET CUNIDDMEDDA1 = 2499 WHERE CFONTE = 1060 AND NUNIDD = 1");
    store.db().execute("INSERT INTO DICNRUNIDDMEDDA (CUNIDDMEDDA, CSIGLAUNIDDMEDDA, DUNIDDMEDDA) "
                       "VALUES (2499, 'x/h', 'Retirada')");
    auto* e = openAlter(2);
    store.db().execute("DELETE FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = 2499");
    type(control<QLineEdit>(e, "txtqFonte"), "5");
    QTest::keyClick(control<QLineEdit>(e, "txtqFonte"), Qt::Key_Return);
    // The power's unit is there; the capacity's is checked too.
    store.dialogs.expect("Unidade não Cadastrada", Answer::Ok, Buttons::Ok, Icon::None);
    click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(host.currentScreen(), e);
    // The refusal comes before the write: the quantity is still 2, although 5 was typed.
    EXPECT_EQ(machine(1, 1060, 1)["QFONTE"].toInt(), 2);
}

TEST_F(MachineEdit, AnOwnCodesDescriptionIsAlteredOnItsRowOnly)
{
    ownCode(999002, "Bancada");
    // The row gets a capacity of 2 with unit 2401, a pair the save can accept, so the description
    // is the one thing this test changes on screen.
    store.db().execute("UPDATE MAQNAEQUPM SET QCAPCD = 2, CUNIDDMEDDA1 = 2401 WHERE CFONTE = 999002");
    // "Bancada" sorts before "Cabine de pintura", so the own code is in row 1.
    auto* e = openAlter(1);
    ASSERT_EQ(control<QLineEdit>(e, "txtcFonte")->text(), "999002");
    EXPECT_TRUE(control<QGroupBox>(e, "FrameIdDescr")->isEnabled());
    // An own code opens on its description, which can be edited, while a dictionary machine opens
    // on the quantity.
    EXPECT_EQ(focused(), control<QLineEdit>(e, "txtdFonte"));
    QTest::keyClick(control<QLineEdit>(e, "txtdFonte"), Qt::Key_End);
    type(control<QLineEdit>(e, "txtdFonte"), " nova");
    // Tab leaves the box, as a user would, before "Ok" is pressed.
    QTest::keyClick(control<QLineEdit>(e, "txtdFonte"), Qt::Key_Tab);
    store.dialogs.expect("Alterado com Sucesso");
    click(control<QPushButton>(e, "cmdOk"));
    settle();
    // The new name is written to DFONTE of the machine itself, with the typed part added behind
    // the old name.
    EXPECT_EQ(machine(1, 999002, 1)["DFONTE"].toString(), "Bancada nova");
}

}  // namespace
