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

namespace {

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
    Delivery()
    {
        for (const char* form : {"frmQDX", "frmMontrEmissConsl"})
            host.standIn(form);
        // The monitoring question with its answer pair.
        store.navigator.registerScreen("frmMontrConsl", [](core::Context& ctx) {
            auto* screen = new core::Screen(ctx, "frmMontrConsl");
            for (int i = 0; i < 2; ++i)
                (new QCheckBox(screen))->setObjectName(QString("chkMontr(%1)").arg(i));
            return screen;
        });
        store.navigator.registerScreen("frmEntrg", [](core::Context& ctx) { return new frmEntrg(ctx); });
        key = testing_support::simplifiedDeclaration(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gSimplificado = "sim";
        store.db().execute("UPDATE EMPRSINVNT SET QAREACONST = 6000, QAREAARLIVRE = 3000, QAREAEQUPMNOVO = 1000 "
                           "WHERE NSEQNC = ?",
                           {key.code.nseqnc});
    }

    frmEntrg* open()
    {
        store.navigator.show("frmEntrg");
        return qobject_cast<frmEntrg*>(host.currentScreen());
    }

    frmEntrg* openWithoutRow()
    {
        store.db().execute("DELETE FROM ENTRG");
        return open();
    }

    // A complete entry: only "OK" is left to press.
    static void fill(frmEntrg* e)
    {
        e->txtDNOME->setText("MARIA SOUZA");
        e->txtDCARGO->setText("DIRETORA");
        e->txtNRG->setText("123456789");
        e->txtnDDD->setText("11");
        e->txtntelfn->setText("32345678");
        e->optANEXO[1]->setChecked(true);
    }

    platform::Row deliveryRow()
    {
        const platform::Rows rows = store.db().query("SELECT * FROM ENTRG WHERE NSEQNC = ?", {key.code.nseqnc});
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0, platform::Row(std::make_shared<platform::Row::Header>(), {}));
    }

    int deliveryRows()
    {
        return store.db().scalar("SELECT count(*) FROM ENTRG WHERE NSEQNC = ?", {key.code.nseqnc}).toInt();
    }

    int status()
    {
        return store.db().scalar("SELECT CSITCA FROM EMPRS WHERE NSEQNC = ?", {key.code.nseqnc}).toInt();
    }

    // "without a row", "with a row" or "editing"; anything else is "mixed".
    static std::string state(frmEntrg* e)
    {
        const bool leaving = e->cmdContinuar->isEnabled() && e->cmdVoltar->isEnabled();
        const bool editing = e->fra3->isEnabled() && e->cmdOk->isEnabled() && e->cmdCancelar->isEnabled();
        const bool idle = !e->fra3->isEnabled() && !e->cmdOk->isEnabled() && !e->cmdCancelar->isEnabled();
        const bool rowCommands = e->cmdAlterar->isEnabled() && e->cmdExcluir->isEnabled();
        const bool noRowCommands = !e->cmdAlterar->isEnabled() && !e->cmdExcluir->isEnabled();
        if (!leaving)
            return "mixed";
        if (editing && !e->cmdIncluir->isEnabled() && noRowCommands)
            return "editing";
        if (idle && e->cmdIncluir->isEnabled() && noRowCommands)
            return "without a row";
        if (idle && !e->cmdIncluir->isEnabled() && rowCommands)
            return "with a row";
        return "mixed";
    }

    testing_support::TestStore store;
    testing_support::TestHost host{store.navigator};
    DeclarationKey key;
};

TEST_F(Delivery, ADeclarationWithoutARowOpensEmptyWithItsFee)
{
    auto* e = openWithoutRow();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), "Entrega do Plavendo");
    EXPECT_EQ(e->header.txtQDX->text(), "258 123456-0");
    EXPECT_EQ(e->header.txtRazaoSocil->text(), "INDÚSTRIA EXEMPLO LTDA");
    EXPECT_EQ(e->header.txtAinfrm->text(), "15/03/2024");
    EXPECT_EQ(state(e), "without a row");
    EXPECT_EQ(e->txtntelfn->text(), "____-____");
    for (QLineEdit* box : {e->txtDNOME, e->txtDCARGO, e->txtNRG, e->txtnDDD, e->txtNQUANT})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(testing_support::focused(), e->cmdContinuar);
    // A micro-enterprise's industry of weight 2.5: 445 UFESP reduced to 15 %.
    EXPECT_EQ(e->txtvrecta->text(), "66,75");
    EXPECT_EQ(e->Label10->text(), "UFESP");
    EXPECT_TRUE(e->Label8->text().startsWith("O valor acima indicado, em UFESP , é o preço"));
    EXPECT_TRUE(e->Label8->text().contains("da solicitação da Licença, que"));
    EXPECT_EQ(store.ctx.gCodAtividade, "2222600");
}

TEST_F(Delivery, AFeeThatCannotBeWorkedOutLeavesTheFeeAreaAsItWas)
{
    store.db().execute("DELETE FROM EMPRSQUEST");
    store.dialogs.expect("Empresa não cadastrada", Answer::Ok, Buttons::Ok, Icon::None, "QDX");
    auto* e = open();
    EXPECT_TRUE(e->txtvrecta->text().isEmpty());
    EXPECT_EQ(e->Label10->text(), "UFESP");
    EXPECT_EQ(e->Label8->text(), kInitialNote);
    EXPECT_EQ(state(e), "with a row");
}

TEST_F(Delivery, TheSampleMiningAndSubdivisionActivitiesArePricedByTheirRules)
{
    const struct {
        qint64 cibge;
        double terrain, mining;
        const char* amount;
    } cases[] = {{7090001001, 40000, 0, "100,00"}, {1490002001, 0, 4, "304,00"}};
    for (const auto& c : cases) {
        store.db().execute("UPDATE EMPRS SET CIBGE = ?, SMICROEMPRS = 'N' WHERE NSEQNC = ?", {c.cibge, key.code.nseqnc});
        store.db().execute("UPDATE EMPRSINVNT SET QAREACONST = 2500, QAREAARLIVRE = 0, QAREAEQUPMNOVO = 0, "
                           "QAREATERRN = ?, QAREALAVRA = ? WHERE NSEQNC = ?",
                           {c.terrain, c.mining, key.code.nseqnc});
        EXPECT_EQ(open()->txtvrecta->text(), c.amount) << c.cibge;
    }
}

TEST_F(Delivery, LoadsTheStoredRow)
{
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
        EXPECT_EQ(e->txtDNOME->text(), "JOÃO DA SILVA");
        EXPECT_EQ(e->txtDCARGO->text(), "GERENTE INDUSTRIAL");
        EXPECT_EQ(e->txtNRG->text(), "123456789");
        EXPECT_EQ(e->txtnDDD->text(), "05");
        EXPECT_EQ(e->txtntelfn->text(), c.telephone);
        EXPECT_TRUE(e->optANEXO[c.option]->isChecked());
        EXPECT_FALSE(e->optANEXO[1 - c.option]->isChecked());
        EXPECT_EQ(e->txtNQUANT->text(), c.quantity);
        EXPECT_EQ(e->txtNQUANT->isEnabledTo(e->fra3), c.quantityEnabled);
    }
}

TEST_F(Delivery, OkChecksTheEntryInOrder)
{
    const struct {
        const char* what;
        std::function<void(frmEntrg*)> breakIt;
        const char* message;
        Icon icon;
        const char* focus;
    } cases[] = {
        {"name", [](frmEntrg* e) { e->txtDNOME->clear(); }, "Preenchimento obrigatório do Nome", Icon::Critical,
         "txtDNOME"},
        {"post", [](frmEntrg* e) { e->txtDCARGO->clear(); },
         "Preenchimento obrigatório do Cargo do Representante do Empreendimento", Icon::None, "txtDCARGO"},
        {"identity card", [](frmEntrg* e) { e->txtNRG->clear(); }, "Preenchimento obrigatório do RG",
         Icon::Critical, "txtNRG"},
        {"area code", [](frmEntrg* e) { e->txtnDDD->clear(); }, "Preenchimento Obrigatório do Nº de DDD ",
         Icon::Critical, "txtnDDD"},
        {"no telephone", [](frmEntrg* e) { e->txtntelfn->setText(""); }, "Preenchimento Incorreto do Nº do Telefone ",
         Icon::Critical, "txtntelfn"},
        {"short telephone", [](frmEntrg* e) { e->txtntelfn->setText("12345"); },
         "Preenchimento Incorreto do Nº do Telefone ", Icon::Critical, "txtntelfn"},
        {"no annex option",
         [](frmEntrg* e) {
             for (QRadioButton* o : e->optANEXO) {
                 o->setAutoExclusive(false);
                 o->setChecked(false);
                 o->setAutoExclusive(true);
             }
         },
         "Preenchimento obrigatório da existência ou não de documentos anexos", Icon::Critical, "optANEXO(1)"},
        {"annexes without quantity", [](frmEntrg* e) { e->optANEXO[0]->setChecked(true); },
         "Preenchimento obrigatório da quantidade de anexos", Icon::Critical, "txtNQUANT"},
        {"annexes, quantity 0",
         [](frmEntrg* e) {
             e->optANEXO[0]->setChecked(true);
             e->txtNQUANT->setText("0");
         },
         "Preenchimento obrigatório da quantidade de anexos", Icon::Critical, "txtNQUANT"},
        {"annexes, quantity no number",
         [](frmEntrg* e) {
             e->optANEXO[0]->setChecked(true);
             e->txtNQUANT->setText("2a");
         },
         "Preenchimento obrigatório da quantidade de anexos", Icon::Critical, "txtNQUANT"},
    };
    for (const auto& c : cases) {
        auto* e = openWithoutRow();
        testing_support::click(e->cmdIncluir);
        fill(e);
        c.breakIt(e);
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, c.icon, "QDX");
        testing_support::click(e->cmdOk);
        EXPECT_EQ(testing_support::focused()->objectName(), c.focus) << c.what;
        EXPECT_EQ(state(e), "editing") << c.what;
        EXPECT_EQ(deliveryRows(), 0) << c.what;
    }
}

TEST_F(Delivery, SavesAndChangesTheOneRowOfTheCompany)
{
    // A row left under another date is replaced too.
    store.db().execute("UPDATE ENTRG SET AINFRM = '2020-01-01' WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* e = open();
    testing_support::click(e->cmdAlterar);
    EXPECT_EQ(state(e), "editing");
    EXPECT_EQ(testing_support::focused(), e->txtDNOME);
    e->txtDNOME->setText("   ");  // blanks pass
    e->txtDCARGO->setText("SÓCIO");
    testing_support::type(e->txtDCARGO, "'S");
    e->txtNRG->setText("12'34");  // pasted past the key filter
    testing_support::click(e->optANEXO[0]);
    testing_support::type(e->txtNQUANT, "3");
    store.dialogs.expect("Alterado com Sucesso.", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    testing_support::click(e->cmdOk);
    EXPECT_EQ(state(e), "with a row");
    EXPECT_EQ(e->txtNRG->text(), "12`34");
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
    testing_support::click(e->cmdIncluir);
    testing_support::type(e->txtDNOME, "D'AVILA");
    testing_support::type(e->txtDCARGO, "GERENTE");
    testing_support::type(e->txtNRG, "12a.3-4\r5");
    testing_support::type(e->txtnDDD, "1x1");
    QTest::keyClick(e->txtnDDD, Qt::Key_Tab);
    EXPECT_EQ(testing_support::focused(), e->txtntelfn);
    testing_support::type(e->txtntelfn, "3234567");
    testing_support::click(e->optANEXO[1]);
    EXPECT_EQ(e->txtntelfn->text(), "_323-4567");
    EXPECT_EQ(e->txtNRG->text(), "12345");
    store.dialogs.expect("Incluído com Sucesso.", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    testing_support::click(e->cmdOk);
    EXPECT_EQ(state(e), "with a row");
    const platform::Row r = deliveryRow();
    EXPECT_EQ(r["DNOME"].toString(), "D`AVILA");
    EXPECT_EQ(r["NRG"].toString(), "12345");
    EXPECT_EQ(r["NDDD"].toInt(), 11);
    EXPECT_EQ(r["NTELFN"].toInt(), 3234567);
    EXPECT_EQ(r["IANEXO"].toInt(), 0);
    EXPECT_EQ(r["NQUANT"].toInt(), 0);
}

TEST_F(Delivery, TheAreaCodeAndTelephoneRefuseToBeLeftWrong)
{
    auto* e = openWithoutRow();
    testing_support::click(e->cmdIncluir);
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* message;  // empty: accepted
    } cases[] = {
        {e->txtnDDD, "5", "Preenchimento Incorreto do Nº de DDD "},
        {e->txtnDDD, "05", "Preenchimento Incorreto do Nº de DDD "},
        {e->txtnDDD, "11", ""},
        {e->txtntelfn, "123456", "Preenchimento Incorreto do Nº do Telefone"},
        {e->txtntelfn, "0123456", "Preenchimento Incorreto do Nº do Telefone"},
        {e->txtntelfn, "1234567", ""},
        {e->txtntelfn, "", ""},
    };
    for (const auto& c : cases) {
        c.box->setText("");
        testing_support::type(c.box, c.typed);
        if (*c.message)
            store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        QTest::keyClick(c.box, Qt::Key_Tab);
        EXPECT_EQ(testing_support::focused() == c.box, *c.message != 0) << c.typed;
    }
    // An empty area code sends the focus on to the telephone going forward;
    // Shift+Tab goes back, as anywhere.
    e->txtnDDD->setText("");
    e->txtnDDD->setFocus();
    QWidget* back = e->txtnDDD->previousInFocusChain();
    while (back->focusPolicy() == Qt::NoFocus || !back->isVisible() || !back->isEnabled())
        back = back->previousInFocusChain();
    QTest::keyClick(e->txtnDDD, Qt::Key_Backtab);
    EXPECT_EQ(testing_support::focused(), back);
    e->txtnDDD->setFocus();
    QTest::keyClick(e->txtnDDD, Qt::Key_Tab);
    EXPECT_EQ(testing_support::focused(), e->txtntelfn);
}

TEST_F(Delivery, ARefusedFieldKeepsTheCommandFromRunning)
{
    auto* e = openWithoutRow();
    testing_support::click(e->cmdIncluir);
    fill(e);
    e->txtnDDD->setText("");
    testing_support::type(e->txtnDDD, "5");
    store.dialogs.expect("Preenchimento Incorreto do Nº de DDD ", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    testing_support::click(e->cmdOk);
    EXPECT_EQ(testing_support::focused(), e->txtnDDD);
    // The same through the command's shortcut, which takes no focus.
    store.dialogs.expect("Preenchimento Incorreto do Nº de DDD ", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    e->cmdContinuar->click();
    EXPECT_EQ(testing_support::focused(), e->txtnDDD);
    EXPECT_EQ(host.shown.last(), "frmEntrg");
    EXPECT_EQ(state(e), "editing");
    EXPECT_EQ(deliveryRows(), 0);
}

TEST_F(Delivery, TheAnnexOptionsRuleTheQuantity)
{
    auto* e = openWithoutRow();
    testing_support::click(e->cmdIncluir);
    testing_support::click(e->optANEXO[0]);
    EXPECT_TRUE(e->txtNQUANT->isEnabled());
    testing_support::type(e->txtNQUANT, "12x\r");
    EXPECT_EQ(e->txtNQUANT->text(), "12");
    testing_support::click(e->optANEXO[1]);
    EXPECT_FALSE(e->txtNQUANT->isEnabled());
    EXPECT_TRUE(e->txtNQUANT->text().isEmpty());
}

TEST_F(Delivery, CancelAndDeleteGoBackToWhatIsStored)
{
    auto* e = openWithoutRow();
    testing_support::click(e->cmdIncluir);
    fill(e);
    testing_support::click(e->cmdCancelar);
    EXPECT_EQ(state(e), "without a row");
    EXPECT_TRUE(e->txtDNOME->text().isEmpty());
    EXPECT_EQ(e->txtntelfn->text(), "____-____");
    EXPECT_TRUE(e->optANEXO[1]->isChecked());  // the option stays
    EXPECT_EQ(testing_support::focused(), e->cmdContinuar);

    store.db().execute("INSERT INTO ENTRG (NMUNCP, NSEQNC, AINFRM, DNOME, IANEXO) VALUES (?, ?, ?, 'X', -1)",
                       {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    e = open();
    store.dialogs.expect("Deseja Excluir os Ítens?.", Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    testing_support::click(e->cmdExcluir);
    EXPECT_EQ(deliveryRows(), 1);
    EXPECT_EQ(state(e), "with a row");
    store.dialogs.expect("Deseja Excluir os Ítens?.", Answer::Yes, Buttons::YesNo, Icon::Question, "QDX");
    testing_support::click(e->cmdExcluir);
    EXPECT_EQ(deliveryRows(), 0);
    EXPECT_EQ(state(e), "without a row");
    EXPECT_FALSE(e->optANEXO[0]->isChecked());
    EXPECT_FALSE(e->optANEXO[1]->isChecked());
    EXPECT_TRUE(e->txtDNOME->text().isEmpty());
}

// After "Excluir" the focus is on "Incluir": the next Enter starts a new
// entry and never leaves the screen.
TEST_F(Delivery, AfterADeletionEnterStartsANewEntry)
{
    auto* e = open();
    ASSERT_EQ(state(e), "with a row");
    store.dialogs.expect("Deseja Excluir os Ítens?.", Answer::Yes);
    testing_support::click(e->cmdExcluir);
    store.dialogs.verifyDone();
    EXPECT_EQ(deliveryRows(), 0);
    EXPECT_EQ(testing_support::focused(), e->cmdIncluir);
    QTest::keyClick(testing_support::focused(), Qt::Key_Return);
    EXPECT_EQ(host.currentScreen(), e);
    EXPECT_EQ(state(e), "editing");
}

TEST_F(Delivery, AFailedSaveKeepsTheEntryAndTheStoredRow)
{
    auto* e = open();
    testing_support::click(e->cmdAlterar);
    e->txtDNOME->setText("OUTRO");
    store.db().executeScript(
        "CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON ENTRG BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    testing_support::click(e->cmdOk);
    EXPECT_EQ(state(e), "editing");
    EXPECT_EQ(deliveryRow()["DNOME"].toString(), "JOÃO DA SILVA");
}

TEST_F(Delivery, FecharAndVoltarLeaveForTheListOrTheMonitoring)
{
    // Fechar in the middle of an entry drops it and records the status.
    store.db().execute("UPDATE EMPRS SET CSITCA = 0 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* e = open();
    testing_support::click(e->cmdAlterar);
    e->txtDNOME->setText("OUTRO");
    testing_support::click(e->cmdContinuar);
    EXPECT_EQ(host.shown.last(), "frmQDX");
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(deliveryRow()["DNOME"].toString(), "JOÃO DA SILVA");

    // Back from a simplified declaration records the status too.
    store.db().execute("UPDATE EMPRS SET CSITCA = 0 WHERE NSEQNC = ?", {key.code.nseqnc});
    testing_support::click(open()->cmdVoltar);
    EXPECT_EQ(host.shown.last(), "frmQDX");
    EXPECT_EQ(status(), 1);

    // Back from a full one leaves the status alone and goes to the monitoring.
    store.ctx.gSimplificado = QString();
    store.db().execute("UPDATE EMPRS SET CSITCA = 2 WHERE NSEQNC = ?", {key.code.nseqnc});
    testing_support::click(open()->cmdVoltar);
    ASSERT_EQ(host.shown.last(), "frmMontrConsl");
    EXPECT_TRUE(testing_support::find<QCheckBox>(host.currentScreen(), "chkMontr(1)")->isChecked());
    EXPECT_FALSE(testing_support::find<QCheckBox>(host.currentScreen(), "chkMontr(0)")->isChecked());
    EXPECT_EQ(status(), 2);

    store.db().execute("INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, "
                       "NPOLNT, NPERDC) VALUES (?, ?, ?, 0, 'AR', 1, 0, 503, 9)",
                       {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    testing_support::click(open()->cmdVoltar);
    EXPECT_EQ(host.shown.last(), "frmMontrEmissConsl");
    EXPECT_EQ(status(), 2);
}

}  // namespace
