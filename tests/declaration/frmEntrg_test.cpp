/*
 * Drives the delivery screen of a declaration through its widgets and then reads the database, so
 * that a test ties what a user does to the row left in ENTRG and the status left in EMPRS. The
 * fixture stores one simplified declaration, opens it in the context and registers the screens
 * that the tested one can leave for. A test gets the screen from open() or openWithoutRow(), works
 * its controls, and compares through state(), deliveryRow() and status(). Message boxes are
 * scripted: the expectation has to be queued on store.dialogs before the action that raises the
 * box.
 */
#include "declaration/frmEntrg.h"

#include "core/context.h"
#include "platform/masked_edit.h"
#include "support/fixtures.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

using declaration::frmEntrg;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::DeclarationKey;
using testing_support::control;
using testing_support::controls;

namespace {

// Text of Label8 while no fee has been worked out. It speaks of the "Renovação da Licença de
// Operação", whereas the text shown beside a computed fee says "da solicitação da Licença, que".
// The doubled quotation marks near the end belong to the expected text.
const QString kInitialNote = QStringLiteral(
    "O valor acima indicado, em UFESP , é o preço relativo à análise da sua solicitação. Ao protocolar o pedido de "
    "Licença, a Agência Ambiental emitirá a Ficha de Compensação com o preço da solicitação da Renovação da Licença "
    "de Operação , que poderá ser recolhido em qualquer banco, até o vencimento. Após o vencimento, somente poderá "
    "ser recolhido no Banco Nossa Caixa, num prazo de 10 dias. Decorrido este prazo, uma nova Ficha de Compensação "
    "deverá ser obtida junto à Agência Ambiental da ORVALE. Salienta-se que a análise de sua solicitação somente "
    "terá início após o pagamento da Ficha de Compensação e a entrega de toda documentação complementar descrita no "
    "texto \"\"Orientações Gerais\"\", constante da Tela Inicial deste programa.");

class Delivery : public ::testing::Test {
protected:
    // Screens are registered before the declaration is opened, and the areas are written last,
    // over the stored company, so that they hold whatever simplifiedDeclaration() put there.
    Delivery()
    {
        for (const char* form : {"frmQDX", "frmMontrEmissConsl"})
            host.standIn(form);
        // The monitoring question with its answer pair.
        store.navigator.registerScreen("frmMontrConsl", [](core::Context& ctx) {
            // This destination needs real check boxes, because going back to the monitoring ticks
            // one of them and the test reads both.
            auto* screen = new core::Screen(ctx, "frmMontrConsl");
            // The object names come out as "chkMontr(0)" and "chkMontr(1)", the form in which the
            // test looks them up.
            for (int i = 0; i < 2; ++i)
                (new QCheckBox(screen))->setObjectName(QString("chkMontr(%1)").arg(i));
            return screen;
        });
        store.navigator.registerScreen("frmEntrg", [](core::Context& ctx) { return new frmEntrg(ctx); });
        key = testing_support::simplifiedDeclaration(store.db());
        testing_support::openDeclaration(store.ctx, key);
        // Decides where cmdVoltar leads: with "sim" it goes to frmQDX and records the status, with
        // an empty value it goes to the monitoring. The last test switches it.
        store.ctx.gSimplificado = "sim";
        store.db().execute("UPDATE EMPRSINVNT SET QAREACONST = 6000, QAREAARLIVRE = 3000, QAREAEQUPMNOVO = 1000 "
                           "WHERE NSEQNC = ?",
                           {key.code.nseqnc});
    }

    // Shows the screen anew, so a test that changed the database calls it again to have the
    // changes loaded. The cast gives null if another screen is current.
    frmEntrg* open()
    {
        store.navigator.show("frmEntrg");
        return qobject_cast<frmEntrg*>(host.currentScreen());
    }

    // The declaration comes with a stored delivery row. It has to go before the screen is shown,
    // since the screen loads the row as it opens.
    frmEntrg* openWithoutRow()
    {
        store.db().execute("DELETE FROM ENTRG");
        return open();
    }

    // A complete entry: only "OK" is left to press.
    static void fill(frmEntrg* e)
    {
        // setText() goes past the key filters, so these values reach the boxes exactly as written
        // here.
        control<QLineEdit>(e, "txtDNOME")->setText("MARIA SOUZA");
        control<QLineEdit>(e, "txtDCARGO")->setText("DIRETORA");
        control<QLineEdit>(e, "txtNRG")->setText("123456789");
        control<QLineEdit>(e, "txtnDDD")->setText("11");
        control<platform::MaskedEdit>(e, "txtntelfn")->setText("32345678");
        // Option 1 means no annexes, which is why txtNQUANT can stay empty in a complete entry.
        control<QRadioButton>(e, "optANEXO", 1)->setChecked(true);
    }

    // Looks the row up by company alone, without the date, so a second row left under another date
    // would make the count 2 and fail the test.
    platform::Row deliveryRow()
    {
        const platform::Rows rows = store.db().query("SELECT * FROM ENTRG WHERE NSEQNC = ?", {key.code.nseqnc});
        // A non-fatal check, because gtest's fatal assertions cannot be used in a function that
        // returns a value.
        EXPECT_EQ(rows.size(), 1);
        // Without a row the caller still gets a Row object, one with an empty header, instead of
        // an index out of range. The failure is already recorded above.
        return rows.value(0, platform::Row(std::make_shared<platform::Row::Header>(), {}));
    }

    int deliveryRows()
    {
        return store.db().scalar("SELECT count(*) FROM ENTRG WHERE NSEQNC = ?", {key.code.nseqnc}).toInt();
    }

    // Reads the company's CSITCA from the database and not from the screen, so it also works once
    // the screen has been left.
    int status()
    {
        return store.db().scalar("SELECT CSITCA FROM EMPRS WHERE NSEQNC = ?", {key.code.nseqnc}).toInt();
    }

    // "without a row", "with a row" or "editing"; anything else is "mixed".
    static std::string state(frmEntrg* e)
    {
        // Both ways out of the screen must be open in all three named states, so either button
        // being disabled makes the result "mixed".
        const bool leaving =
            control<QPushButton>(e, "cmdContinuar")->isEnabled() && control<QPushButton>(e, "cmdVoltar")->isEnabled();
        const bool editing = control<QGroupBox>(e, "fra3")->isEnabled() &&
            control<QPushButton>(e, "cmdOk")->isEnabled() && control<QPushButton>(e, "cmdCancelar")->isEnabled();
        // Spelled out in full and not as !editing: if just one of the three controls were enabled,
        // both flags would be false and the state would come out as "mixed".
        const bool idle = !control<QGroupBox>(e, "fra3")->isEnabled() &&
            !control<QPushButton>(e, "cmdOk")->isEnabled() && !control<QPushButton>(e, "cmdCancelar")->isEnabled();
        const bool rowCommands =
            control<QPushButton>(e, "cmdAlterar")->isEnabled() && control<QPushButton>(e, "cmdExcluir")->isEnabled();
        // Separate from !rowCommands for the same reason: Alterar enabled without Excluir must not
        // pass for either state.
        const bool noRowCommands =
            !control<QPushButton>(e, "cmdAlterar")->isEnabled() && !control<QPushButton>(e, "cmdExcluir")->isEnabled();
        if (!leaving)
            return "mixed";
        // cmdIncluir tells the cases apart together with the row commands: it is enabled only when
        // no row exists and no entry is in progress.
        if (editing && !control<QPushButton>(e, "cmdIncluir")->isEnabled() && noRowCommands)
            return "editing";
        if (idle && control<QPushButton>(e, "cmdIncluir")->isEnabled() && noRowCommands)
            return "without a row";
        if (idle && !control<QPushButton>(e, "cmdIncluir")->isEnabled() && rowCommands)
            return "with a row";
        return "mixed";
    }

    // Must stay declared before host, which is built from store.navigator. Members are built in
    // this order and destroyed in reverse, so the navigator outlives the host.
    testing_support::TestStore store;
    testing_support::TestHost host{store.navigator};
    DeclarationKey key;
};

TEST_F(Delivery, ADeclarationWithoutARowOpensEmptyWithItsFee)
{
    auto* e = openWithoutRow();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), "Entrega do Plavendo");
    EXPECT_EQ(control<QLineEdit>(e, "txtQDX")->text(), "258 123456-0");
    EXPECT_EQ(control<QLineEdit>(e, "txtRazaoSocil")->text(), "INDÚSTRIA EXEMPLO LTDA");
    EXPECT_EQ(control<QLineEdit>(e, "txtAinfrm")->text(), "15/03/2024");
    EXPECT_EQ(state(e), "without a row");
    // An empty masked box does not read as an empty string but as its eight open places, so it is
    // checked apart from the plain boxes below.
    EXPECT_EQ(control<platform::MaskedEdit>(e, "txtntelfn")->text(), "____-____");
    for (QLineEdit* box :
         {control<QLineEdit>(e, "txtDNOME"), control<QLineEdit>(e, "txtDCARGO"), control<QLineEdit>(e, "txtNRG"),
          control<QLineEdit>(e, "txtnDDD"), control<QLineEdit>(e, "txtNQUANT")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // With nothing stored the screen still opens on cmdContinuar, the button that leaves, and not
    // on cmdIncluir.
    EXPECT_EQ(testing_support::focused(), control<QPushButton>(e, "cmdContinuar"));
    // A micro-enterprise's industry of weight 2.5: 445 UFESP reduced to 15 %.
    EXPECT_EQ(control<QLineEdit>(e, "txtvrecta")->text(), "66,75");
    EXPECT_EQ(control<QLabel>(e, "Label10")->text(), "UFESP");
    EXPECT_TRUE(control<QLabel>(e, "Label8")->text().startsWith("O valor acima indicado, em UFESP , é o preço"));
    // Shows that the part of the note naming the licence was replaced: the initial text has "da
    // Renovação da Licença de Operação" in this place.
    EXPECT_TRUE(control<QLabel>(e, "Label8")->text().contains("da solicitação da Licença, que"));
    EXPECT_EQ(store.ctx.gCodAtividade, "2222600");
}

TEST_F(Delivery, AFeeThatCannotBeWorkedOutLeavesTheFeeAreaAsItWas)
{
    // Without the EMPRSQUEST rows the fee cannot be computed. The message comes up while the
    // screen opens, so it is queued before open().
    store.db().execute("DELETE FROM EMPRSQUEST");
    store.dialogs.expect("Empresa não cadastrada", Answer::Ok, Buttons::Ok, Icon::None, "QDX");
    auto* e = open();
    EXPECT_TRUE(control<QLineEdit>(e, "txtvrecta")->text().isEmpty());
    EXPECT_EQ(control<QLabel>(e, "Label10")->text(), "UFESP");
    EXPECT_EQ(control<QLabel>(e, "Label8")->text(), kInitialNote);
    // The failed fee does not stop the rest of the loading: the stored row is still shown and its
    // commands are enabled.
    EXPECT_EQ(state(e), "with a row");
}

TEST_F(Delivery, TheSampleMiningAndSubdivisionActivitiesArePricedByTheirRules)
{
    const struct {
        // Needs 64 bits: 7090001001 is above the largest 32-bit value.
        qint64 cibge;
        double terrain, mining;
        const char* amount;
    } cases[] = {{7090001001, 40000, 0, "100,00"}, {1490002001, 0, 4, "304,00"}};
    for (const auto& c : cases) {
        // SMICROEMPRS 'N' takes the company out of the micro-enterprise reduction, so the amounts
        // expected here are the full ones.
        store.db().execute("UPDATE EMPRS SET CIBGE = ?, SMICROEMPRS = 'N' WHERE NSEQNC = ?", {c.cibge, key.code.nseqnc});
        store.db().execute("UPDATE EMPRSINVNT SET QAREACONST = 2500, QAREAARLIVRE = 0, QAREAEQUPMNOVO = 0, "
                           "QAREATERRN = ?, QAREALAVRA = ? WHERE NSEQNC = ?",
                           {c.terrain, c.mining, key.code.nseqnc});
        // Opening the screen again in each round makes it work the fee out from the values just
        // written.
        EXPECT_EQ(control<QLineEdit>(open(), "txtvrecta")->text(), c.amount) << c.cibge;
    }
}

TEST_F(Delivery, LoadsTheStoredRow)
{
    // IANEXO -1 selects option 0 (annexes) and leaves the quantity enabled, 0 selects option 1 and
    // disables it. A quantity of 0 is shown as an empty box in both cases. A seven-digit telephone
    // is set against the right end of the mask: 3234567 reads "_323-4567".
    const struct {
        int ianexo;
        QVariant nquant;
        int ntelfn;
        const char* telephone;
        int option;
        const char* quantity;
        bool quantityEnabled;
    } cases[] = {
        {-1, 2, 3234567, "_323-4567", 0, "2", true},
        {0, 0, 32345679, "3234-5679", 1, "", false},
        {-1, 0, 32345679, "3234-5679", 0, "", true},
    };
    for (const auto& c : cases) {
        store.db().execute("UPDATE ENTRG SET IANEXO = ?, NQUANT = ?, NTELFN = ?, NDDD = 5 WHERE NSEQNC = ?",
                           {c.ianexo, c.nquant, c.ntelfn, key.code.nseqnc});
        auto* e = open();
        EXPECT_EQ(state(e), "with a row");
        EXPECT_EQ(control<QLineEdit>(e, "txtDNOME")->text(), "JOÃO DA SILVA");
        EXPECT_EQ(control<QLineEdit>(e, "txtDCARGO")->text(), "GERENTE INDUSTRIAL");
        EXPECT_EQ(control<QLineEdit>(e, "txtNRG")->text(), "123456789");
        // The stored 5 is padded to two digits.
        EXPECT_EQ(control<QLineEdit>(e, "txtnDDD")->text(), "05");
        EXPECT_EQ(control<platform::MaskedEdit>(e, "txtntelfn")->text(), c.telephone);
        EXPECT_TRUE(control<QRadioButton>(e, "optANEXO", c.option)->isChecked());
        EXPECT_FALSE(control<QRadioButton>(e, "optANEXO", 1 - c.option)->isChecked());
        EXPECT_EQ(control<QLineEdit>(e, "txtNQUANT")->text(), c.quantity);
        // The frame fra3 is disabled while a row is merely shown, so isEnabled() would be false in
        // all three cases. isEnabledTo() leaves the frame's own state out and tells what the box
        // will be once editing starts.
        EXPECT_EQ(control<QLineEdit>(e, "txtNQUANT")->isEnabledTo(control<QGroupBox>(e, "fra3")), c.quantityEnabled);
    }
}

// Starts from a complete entry and spoils one field per round, so the message and the focus can be
// traced to that field's check. After a refusal the screen must still be editing and nothing may
// be stored.
TEST_F(Delivery, OkChecksTheEntryInOrder)
{
    const struct {
        const char* what;
        std::function<void(frmEntrg*)> breakIt;
        const char* message;
        Icon icon;
        const char* focus;
    } cases[] = {
        {"name", [](frmEntrg* e) { control<QLineEdit>(e, "txtDNOME")->clear(); }, "Preenchimento obrigatório do Nome",
         Icon::Critical, "txtDNOME"},
        {"post", [](frmEntrg* e) { control<QLineEdit>(e, "txtDCARGO")->clear(); },
         "Preenchimento obrigatório do Cargo do Representante do Empreendimento", Icon::None, "txtDCARGO"},
        {"identity card", [](frmEntrg* e) { control<QLineEdit>(e, "txtNRG")->clear(); },
         "Preenchimento obrigatório do RG", Icon::Critical, "txtNRG"},
        {"area code", [](frmEntrg* e) { control<QLineEdit>(e, "txtnDDD")->clear(); },
         "Preenchimento Obrigatório do Nº de DDD ", Icon::Critical, "txtnDDD"},
        {"no telephone", [](frmEntrg* e) { control<platform::MaskedEdit>(e, "txtntelfn")->setText(""); },
         "Preenchimento Incorreto do Nº do Telefone ", Icon::Critical, "txtntelfn"},
        {"short telephone", [](frmEntrg* e) { control<platform::MaskedEdit>(e, "txtntelfn")->setText("12345"); },
         "Preenchimento Incorreto do Nº do Telefone ", Icon::Critical, "txtntelfn"},
        {"no annex option",
         [](frmEntrg* e) {
             for (QRadioButton* o : controls<QRadioButton>(e, "optANEXO")) {
                 // Qt does not let the checked button of an exclusive group be unchecked, so
                 // exclusiveness is lifted while both options are cleared and then put back.
                 o->setAutoExclusive(false);
                 o->setChecked(false);
                 o->setAutoExclusive(true);
             }
         },
         "Preenchimento obrigatório da existência ou não de documentos anexos", Icon::Critical, "optANEXO(1)"},
        {"annexes without quantity", [](frmEntrg* e) { control<QRadioButton>(e, "optANEXO", 0)->setChecked(true); },
         "Preenchimento obrigatório da quantidade de anexos", Icon::Critical, "txtNQUANT"},
        {"annexes, quantity 0",
         [](frmEntrg* e) {
             control<QRadioButton>(e, "optANEXO", 0)->setChecked(true);
             control<QLineEdit>(e, "txtNQUANT")->setText("0");
         },
         "Preenchimento obrigatório da quantidade de anexos", Icon::Critical, "txtNQUANT"},
        {"annexes, quantity no number",
         [](frmEntrg* e) {
             control<QRadioButton>(e, "optANEXO", 0)->setChecked(true);
             // Typing could not produce this, as the box drops letters. Set from the program it
             // stands for pasted text, which the check on Ok has to catch.
             control<QLineEdit>(e, "txtNQUANT")->setText("2a");
         },
         "Preenchimento obrigatório da quantidade de anexos", Icon::Critical, "txtNQUANT"},
    };
    for (const auto& c : cases) {
        // A fresh screen for each round, so nothing spoiled in the round before is carried over.
        auto* e = openWithoutRow();
        testing_support::click(control<QPushButton>(e, "cmdIncluir"));
        fill(e);
        c.breakIt(e);
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, c.icon, "QDX");
        testing_support::click(control<QPushButton>(e, "cmdOk"));
        // A control belonging to an array carries its index in its object name, hence
        // "optANEXO(1)" where control() takes the name and the index apart.
        EXPECT_EQ(testing_support::focused()->objectName(), c.focus) << c.what;
        EXPECT_EQ(state(e), "editing") << c.what;
        EXPECT_EQ(deliveryRows(), 0) << c.what;
    }
}

// Saving a change leaves one row for the company under the declaration's current date, whatever
// date the old row had. Fields not touched on the screen, such as NDDD 19 and the telephone, must
// come back unchanged.
TEST_F(Delivery, SavesAndChangesTheOneRowOfTheCompany)
{
    // A row left under another date is replaced too.
    store.db().execute("UPDATE ENTRG SET AINFRM = '2020-01-01' WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* e = open();
    testing_support::click(control<QPushButton>(e, "cmdAlterar"));
    EXPECT_EQ(state(e), "editing");
    EXPECT_EQ(testing_support::focused(), control<QLineEdit>(e, "txtDNOME"));
    control<QLineEdit>(e, "txtDNOME")->setText("   ");  // blanks pass
    control<QLineEdit>(e, "txtDCARGO")->setText("SÓCIO");
    // The key filter turns a typed apostrophe into a grave accent, so the row ends up with
    // "SÓCIO`S".
    testing_support::type(control<QLineEdit>(e, "txtDCARGO"), "'S");
    control<QLineEdit>(e, "txtNRG")->setText("12'34");  // pasted past the key filter
    // Comes before the quantity is typed, because txtNQUANT accepts input only while the annex
    // option is selected.
    testing_support::click(control<QRadioButton>(e, "optANEXO", 0));
    testing_support::type(control<QLineEdit>(e, "txtNQUANT"), "3");
    store.dialogs.expect("Alterado com Sucesso.", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    testing_support::click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(state(e), "with a row");
    // The pasted apostrophe was replaced during the save, and the box shows the same text as the
    // row.
    EXPECT_EQ(control<QLineEdit>(e, "txtNRG")->text(), "12`34");
    const platform::Row r = deliveryRow();
    EXPECT_EQ(r["AINFRM"].toDate(), key.ainfrm);
    EXPECT_EQ(r["DNOME"].toString(), "   ");
    EXPECT_EQ(r["DCARGO"].toString(), "SÓCIO`S");
    EXPECT_EQ(r["NRG"].toString(), "12`34");
    EXPECT_EQ(r["NDDD"].toInt(), 19);
    EXPECT_EQ(r["NTELFN"].toInt(), 32345679);
    EXPECT_EQ(r["IANEXO"].toInt(), -1);
    EXPECT_EQ(r["NQUANT"].toInt(), 3);
}

TEST_F(Delivery, AFirstSaveInsertsTheRowTypedThroughTheKeys)
{
    auto* e = openWithoutRow();
    testing_support::click(control<QPushButton>(e, "cmdIncluir"));
    testing_support::type(control<QLineEdit>(e, "txtDNOME"), "D'AVILA");
    testing_support::type(control<QLineEdit>(e, "txtDCARGO"), "GERENTE");
    // The filter lets only the digits through: the letter, the punctuation and the carriage return
    // are dropped, which leaves "12345".
    testing_support::type(control<QLineEdit>(e, "txtNRG"), "12a.3-4\r5");
    testing_support::type(control<QLineEdit>(e, "txtnDDD"), "1x1");
    // The "x" was dropped and "11" is a valid area code, so Tab may leave the box without a
    // message.
    QTest::keyClick(control<QLineEdit>(e, "txtnDDD"), Qt::Key_Tab);
    EXPECT_EQ(testing_support::focused(), control<platform::MaskedEdit>(e, "txtntelfn"));
    testing_support::type(control<platform::MaskedEdit>(e, "txtntelfn"), "3234567");
    // Besides choosing "no annexes", the click takes the focus out of the telephone box. The seven
    // digits are then expected at the right end of the mask.
    testing_support::click(control<QRadioButton>(e, "optANEXO", 1));
    EXPECT_EQ(control<platform::MaskedEdit>(e, "txtntelfn")->text(), "_323-4567");
    EXPECT_EQ(control<QLineEdit>(e, "txtNRG")->text(), "12345");
    store.dialogs.expect("Incluído com Sucesso.", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    testing_support::click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(state(e), "with a row");
    const platform::Row r = deliveryRow();
    EXPECT_EQ(r["DNOME"].toString(), "D`AVILA");
    EXPECT_EQ(r["NRG"].toString(), "12345");
    EXPECT_EQ(r["NDDD"].toInt(), 11);
    EXPECT_EQ(r["NTELFN"].toInt(), 3234567);
    EXPECT_EQ(r["IANEXO"].toInt(), 0);
    // The empty quantity box is stored as 0.
    EXPECT_EQ(r["NQUANT"].toInt(), 0);
}

// Checks made on leaving a box, before Ok is pressed. A lone digit and a leading zero are refused
// for the area code, six digits and a leading zero for the telephone, while "11" and "1234567"
// pass. An empty telephone may be left here, although Ok refuses it.
TEST_F(Delivery, TheAreaCodeAndTelephoneRefuseToBeLeftWrong)
{
    auto* e = openWithoutRow();
    testing_support::click(control<QPushButton>(e, "cmdIncluir"));
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* message;  // empty: accepted
    } cases[] = {
        {control<QLineEdit>(e, "txtnDDD"), "5", "Preenchimento Incorreto do Nº de DDD "},
        {control<QLineEdit>(e, "txtnDDD"), "05", "Preenchimento Incorreto do Nº de DDD "},
        {control<QLineEdit>(e, "txtnDDD"), "11", ""},
        {control<platform::MaskedEdit>(e, "txtntelfn"), "123456", "Preenchimento Incorreto do Nº do Telefone"},
        {control<platform::MaskedEdit>(e, "txtntelfn"), "0123456", "Preenchimento Incorreto do Nº do Telefone"},
        {control<platform::MaskedEdit>(e, "txtntelfn"), "1234567", ""},
        {control<platform::MaskedEdit>(e, "txtntelfn"), "", ""},
    };
    for (const auto& c : cases) {
        c.box->setText("");
        testing_support::type(c.box, c.typed);
        if (*c.message)
            store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        QTest::keyClick(c.box, Qt::Key_Tab);
        // Compares two conditions: the focus stays in the box exactly when a message was expected.
        EXPECT_EQ(testing_support::focused() == c.box, *c.message != 0) << c.typed;
    }
    // An empty area code sends the focus on to the telephone going forward;
    // Shift+Tab goes back, as anywhere.
    control<QLineEdit>(e, "txtnDDD")->setText("");
    control<QLineEdit>(e, "txtnDDD")->setFocus();
    // The focus chain also holds widgets that cannot take the focus. The loop skips them to find
    // where Shift+Tab has to land, without fixing a name in the test.
    QWidget* back = control<QLineEdit>(e, "txtnDDD")->previousInFocusChain();
    while (back->focusPolicy() == Qt::NoFocus || !back->isVisible() || !back->isEnabled())
        back = back->previousInFocusChain();
    QTest::keyClick(control<QLineEdit>(e, "txtnDDD"), Qt::Key_Backtab);
    EXPECT_EQ(testing_support::focused(), back);
    control<QLineEdit>(e, "txtnDDD")->setFocus();
    // No message is queued: leaving the empty box by Tab is accepted, and the area code is
    // demanded only on Ok.
    QTest::keyClick(control<QLineEdit>(e, "txtnDDD"), Qt::Key_Tab);
    EXPECT_EQ(testing_support::focused(), control<platform::MaskedEdit>(e, "txtntelfn"));
}

TEST_F(Delivery, ARefusedFieldKeepsTheCommandFromRunning)
{
    auto* e = openWithoutRow();
    testing_support::click(control<QPushButton>(e, "cmdIncluir"));
    fill(e);
    control<QLineEdit>(e, "txtnDDD")->setText("");
    // Typed and not set, so the box has the focus and holds an incomplete code when the command is
    // pressed.
    testing_support::type(control<QLineEdit>(e, "txtnDDD"), "5");
    store.dialogs.expect("Preenchimento Incorreto do Nº de DDD ", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // The click would first move the focus to cmdOk. The refusal gives it back to the area code,
    // and the save must not follow, although the rest of the entry is complete.
    testing_support::click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(testing_support::focused(), control<QLineEdit>(e, "txtnDDD"));
    // The same through the command's shortcut, which takes no focus.
    store.dialogs.expect("Preenchimento Incorreto do Nº de DDD ", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // click() does not move the focus, so no leaving of the box triggers the check; the command
    // itself has to bring it about before it acts. Otherwise the screen would close here.
    control<QPushButton>(e, "cmdContinuar")->click();
    EXPECT_EQ(testing_support::focused(), control<QLineEdit>(e, "txtnDDD"));
    EXPECT_EQ(host.shown.last(), "frmEntrg");
    EXPECT_EQ(state(e), "editing");
    EXPECT_EQ(deliveryRows(), 0);
}

TEST_F(Delivery, TheAnnexOptionsRuleTheQuantity)
{
    auto* e = openWithoutRow();
    testing_support::click(control<QPushButton>(e, "cmdIncluir"));
    testing_support::click(control<QRadioButton>(e, "optANEXO", 0));
    EXPECT_TRUE(control<QLineEdit>(e, "txtNQUANT")->isEnabled());
    // Letters and the carriage return are dropped, so the box keeps "12".
    testing_support::type(control<QLineEdit>(e, "txtNQUANT"), "12x\r");
    EXPECT_EQ(control<QLineEdit>(e, "txtNQUANT")->text(), "12");
    testing_support::click(control<QRadioButton>(e, "optANEXO", 1));
    EXPECT_FALSE(control<QLineEdit>(e, "txtNQUANT")->isEnabled());
    // The quantity is emptied as well as disabled, so a count typed earlier cannot be saved with
    // "no annexes".
    EXPECT_TRUE(control<QLineEdit>(e, "txtNQUANT")->text().isEmpty());
}

TEST_F(Delivery, CancelAndDeleteGoBackToWhatIsStored)
{
    auto* e = openWithoutRow();
    testing_support::click(control<QPushButton>(e, "cmdIncluir"));
    fill(e);
    testing_support::click(control<QPushButton>(e, "cmdCancelar"));
    EXPECT_EQ(state(e), "without a row");
    EXPECT_TRUE(control<QLineEdit>(e, "txtDNOME")->text().isEmpty());
    EXPECT_EQ(control<platform::MaskedEdit>(e, "txtntelfn")->text(), "____-____");
    EXPECT_TRUE(control<QRadioButton>(e, "optANEXO", 1)->isChecked());  // the option stays
    EXPECT_EQ(testing_support::focused(), control<QPushButton>(e, "cmdContinuar"));

    // The row is written behind the open screen's back, so the screen is opened again below to
    // load it.
    store.db().execute("INSERT INTO ENTRG (NMUNCP, NSEQNC, AINFRM, DNOME, IANEXO) VALUES (?, ?, ?, 'X', -1)",
                       {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    e = open();
    // Answering "No" must leave both the row and the state as they were. The second round answers
    // "Yes" to the same question.
    store.dialogs.expect("Deseja Excluir os Ítens?.", Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    testing_support::click(control<QPushButton>(e, "cmdExcluir"));
    EXPECT_EQ(deliveryRows(), 1);
    EXPECT_EQ(state(e), "with a row");
    store.dialogs.expect("Deseja Excluir os Ítens?.", Answer::Yes, Buttons::YesNo, Icon::Question, "QDX");
    testing_support::click(control<QPushButton>(e, "cmdExcluir"));
    EXPECT_EQ(deliveryRows(), 0);
    EXPECT_EQ(state(e), "without a row");
    // Unlike cancelling, which keeps the chosen option, a deletion clears both of them.
    EXPECT_FALSE(control<QRadioButton>(e, "optANEXO", 0)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(e, "optANEXO", 1)->isChecked());
    EXPECT_TRUE(control<QLineEdit>(e, "txtDNOME")->text().isEmpty());
}

// After "Excluir" the focus is on "Incluir": the next Enter starts a new
// entry and never leaves the screen.
TEST_F(Delivery, AfterADeletionEnterStartsANewEntry)
{
    auto* e = open();
    ASSERT_EQ(state(e), "with a row");
    store.dialogs.expect("Deseja Excluir os Ítens?.", Answer::Yes);
    testing_support::click(control<QPushButton>(e, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(deliveryRows(), 0);
    EXPECT_EQ(testing_support::focused(), control<QPushButton>(e, "cmdIncluir"));
    // The key goes to whatever holds the focus. Were that cmdContinuar, it would lead away from
    // the screen, which the next check would notice.
    QTest::keyClick(testing_support::focused(), Qt::Key_Return);
    EXPECT_EQ(host.currentScreen(), e);
    EXPECT_EQ(state(e), "editing");
}

TEST_F(Delivery, AFailedSaveKeepsTheEntryAndTheStoredRow)
{
    auto* e = open();
    testing_support::click(control<QPushButton>(e, "cmdAlterar"));
    control<QLineEdit>(e, "txtDNOME")->setText("OUTRO");
    // Changing a row also writes it with an INSERT, so this trigger makes the save fail. The old
    // row must still be there afterwards, which means that a failed save may not leave its removal
    // behind.
    store.db().executeScript(
        "CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON ENTRG BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    testing_support::click(control<QPushButton>(e, "cmdOk"));
    // The entry stays open, so the user can try again or cancel.
    EXPECT_EQ(state(e), "editing");
    EXPECT_EQ(deliveryRow()["DNOME"].toString(), "JOÃO DA SILVA");
}

TEST_F(Delivery, FecharAndVoltarLeaveForTheListOrTheMonitoring)
{
    // Fechar in the middle of an entry drops it and records the status.
    store.db().execute("UPDATE EMPRS SET CSITCA = 0 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* e = open();
    testing_support::click(control<QPushButton>(e, "cmdAlterar"));
    control<QLineEdit>(e, "txtDNOME")->setText("OUTRO");
    testing_support::click(control<QPushButton>(e, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmQDX");
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(deliveryRow()["DNOME"].toString(), "JOÃO DA SILVA");

    // Back from a simplified declaration records the status too.
    store.db().execute("UPDATE EMPRS SET CSITCA = 0 WHERE NSEQNC = ?", {key.code.nseqnc});
    testing_support::click(control<QPushButton>(open(), "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmQDX");
    EXPECT_EQ(status(), 1);

    // Back from a full one leaves the status alone and goes to the monitoring.
    store.ctx.gSimplificado = QString();
    // 2 differs from the 1 written on the other ways out, so an unwanted update would show.
    store.db().execute("UPDATE EMPRS SET CSITCA = 2 WHERE NSEQNC = ?", {key.code.nseqnc});
    testing_support::click(control<QPushButton>(open(), "cmdVoltar"));
    ASSERT_EQ(host.shown.last(), "frmMontrConsl");
    // With no monitoring rows stored, the second answer of the pair is ticked on arrival.
    EXPECT_TRUE(testing_support::find<QCheckBox>(host.currentScreen(), "chkMontr(1)")->isChecked());
    EXPECT_FALSE(testing_support::find<QCheckBox>(host.currentScreen(), "chkMontr(0)")->isChecked());
    EXPECT_EQ(status(), 2);

    // One monitoring row is enough to change the destination: Back now leads to frmMontrEmissConsl
    // and no longer to the question.
    store.db().execute("INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, "
                       "NPOLNT, NPERDC) VALUES (?, ?, ?, 0, 'AR', 1, 0, 503, 9)",
                       {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    testing_support::click(control<QPushButton>(open(), "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmMontrEmissConsl");
    EXPECT_EQ(status(), 2);
}

}  // namespace
