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

namespace {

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
    WasteEditor()
    {
        waste::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = 2;
        store.ctx.gDUnidd = QStringLiteral("P2");
    }

    template <class S>
    S* openAs(const char* form, const QString& operation, std::optional<WasteKey> w = std::nullopt)
    {
        const WasteTask task{operation, w, {}, {}};
        core::Screen* s = store.navigator.showIfPrepared(form, [&](core::Screen* screen) {
            auto* e = qobject_cast<waste::WasteEditScreen*>(screen);
            return e && e->prepare(task);
        });
        auto* edit = qobject_cast<S*>(s);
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
        type(edit->txtRes, beginning);
        QTest::keyClick(edit->txtRes, Qt::Key_Return);
    }

    // The state chosen by keyboard on the list.
    static void chooseState(frmResdu* edit, const QString& name)
    {
        edit->cbocestdofisco->setFocus();
        const int i = edit->cbocestdofisco->findText(name);
        ASSERT_GE(i, 0);
        QTest::keyClick(edit->cbocestdofisco, Qt::Key_Home);
        for (int k = 0; k < i; ++k)
            QTest::keyClick(edit->cbocestdofisco, Qt::Key_Down);
    }

    QVariantList wasteRow(const QString& code, int ident, int unit = 2)
    {
        const platform::Rows rows = store.db().query(
            "SELECT QRESDU, ICLASSRESDU, CESTDOFISCO, CUNIDDMEDDA, CIO, KRESDUORIGN, KCOMPS, KMETDO, KASPCT FROM RESDU "
            "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?",
            id(key) + QVariantList{unit, code, ident});
        EXPECT_EQ(rows.size(), 1);
        QVariantList values;
        if (!rows.isEmpty())
            for (int c = 0; c < 9; ++c)
                values << rows.first().value(c);
        return values;
    }

    static QStringList names(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    DeclarationKey key;
};

// ---- Include, numbering and the class rule ----

TEST_F(WasteEditor, AnIncludeNumbersOverAllUnitsAndLeadsToTheComplement)
{
    store.db().execute("INSERT INTO RESDU (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, QRESDU, ICLASSRESDU, "
                       "CESTDOFISCO, CUNIDDMEDDA) VALUES (?, ?, ?, 1, 'A004', 1, 3, 2, 'S ', 2103)",
                       id(key));
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->search.fraPesquisa->isVisible());
    EXPECT_EQ(focused(), edit->txtRes);
    EXPECT_FALSE(edit->cmdOk->isEnabled());
    EXPECT_TRUE(edit->cmdfechar->isEnabled());
    EXPECT_FALSE(names(edit->lstRes).contains("Resíduos não perigosos não especificados"));

    // A004 has number 1 on unit 1: unit 2 gets 2.
    pick(edit, "Sucata de metais f");
    EXPECT_EQ(edit->txtcresdu->text(), "A004");
    EXPECT_EQ(edit->txtnresduident->text(), "2");
    EXPECT_EQ(edit->txtdresdu->text(), "Sucata de metais ferrosos");
    EXPECT_TRUE(edit->txticlassresdu->text().isEmpty());
    EXPECT_TRUE(edit->pnlCla->isEnabled());
    EXPECT_FALSE(edit->search.fraPesquisa->isVisible());
    EXPECT_EQ(focused(), edit->cbocestdofisco);
    EXPECT_TRUE(edit->cmdOk->isEnabled());
    EXPECT_FALSE(edit->cmdfechar->isEnabled());

    chooseState(edit, "Pastoso");
    EXPECT_EQ(edit->txtcestdofisco->text(), "P ");
    edit->txticlassresdu->setFocus();
    type(edit->txticlassresdu, "x3");
    EXPECT_EQ(edit->txticlassresdu->text(), "3");
    QTest::keyClick(edit->txticlassresdu, Qt::Key_Tab);
    EXPECT_EQ(focused(), edit->txtqresdu);
    // A point is a comma, a second separator and a third decimal are refused.
    type(edit->txtqresdu, "7.2,5");
    EXPECT_EQ(edit->txtqresdu->text(), "7,25");
    store.dialogs.expect(kIncluido, Answer::Ok, std::nullopt, Icon::Information, "QDX");
    click(edit->cmdOk);
    store.dialogs.verifyDone();
    const QString handedOn = edit->included().code;  // read before the screen goes
    testing_support::settle();

    const QVariantList r = wasteRow("A004", 2);
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 7.25);
    EXPECT_EQ(r.value(1).toInt(), 3);
    EXPECT_EQ(r.value(2).toString(), "P ");
    EXPECT_EQ(r.value(3).toInt(), 2103);
    for (int c = 4; c <= 8; ++c)
        EXPECT_TRUE(r.value(c).isNull()) << c;
    EXPECT_EQ(handedOn, "A004");

    auto* compl_ = current<frmResduCompl>();
    ASSERT_TRUE(compl_);
    EXPECT_EQ(compl_->txtcresdu->text(), "A004");
    EXPECT_EQ(compl_->txtnresduident->text(), "2");
    EXPECT_EQ(compl_->txtcestdofisco->text(), "Pastoso");
    EXPECT_EQ(compl_->txticlassresdu->text(), "3");
    EXPECT_EQ(compl_->txtqresdu->text(), "7,25");
    EXPECT_FALSE(compl_->pnlcresdu->isEnabled());
    EXPECT_EQ(focused(), compl_->txtkresduorign);

    // With the code's rows gone it starts again at 1.
    store.db().execute("DELETE FROM RESDU WHERE CRESDU = 'A004'");
    frmResdu* again = openEditor();
    ASSERT_TRUE(again);
    pick(again, "Sucata de metais f");
    EXPECT_EQ(again->txtnresduident->text(), "1");
}

// The state list dropped down with nothing chosen: the first Down is the
// first state, which Enter takes.
TEST_F(WasteEditor, TheFirstDownInTheOpenedStateListIsTheFirstState)
{
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    pick(edit, "Sucata de metais f");
    ASSERT_EQ(focused(), edit->cbocestdofisco);
    ASSERT_EQ(edit->cbocestdofisco->currentIndex(), -1);
    QTest::keyClick(edit->cbocestdofisco, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = edit->cbocestdofisco->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible() && view->hasFocus(); }));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    testing_support::settle();
    EXPECT_EQ(edit->cbocestdofisco->currentText(), "Líquido");
    EXPECT_EQ(edit->txtcestdofisco->text(), "L ");
}

TEST_F(WasteEditor, TheClassRuleFixesClassOneAndAcceptsOnlyTwoOrThreeOtherwise)
{
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    pick(edit, "Solventes h");
    EXPECT_EQ(edit->txtcresdu->text(), "F001");
    EXPECT_EQ(edit->txticlassresdu->text(), "1");
    EXPECT_FALSE(edit->pnlCla->isEnabled());

    pick(edit, "Sucata de metais f");
    EXPECT_TRUE(edit->txticlassresdu->text().isEmpty());
    EXPECT_TRUE(edit->pnlCla->isEnabled());

    for (const char* value : {"1", "4", "0"}) {
        edit->txticlassresdu->setFocus();
        edit->txticlassresdu->clear();
        type(edit->txticlassresdu, value);
        store.dialogs.expect(kClasse, Answer::Ok, std::nullopt, Icon::Critical, "QDX");
        QTest::keyClick(edit->txticlassresdu, Qt::Key_Tab);
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), edit->txticlassresdu) << value;
    }
    for (const char* value : {"2", "3"}) {
        edit->txticlassresdu->clear();
        type(edit->txticlassresdu, value);
        QTest::keyClick(edit->txticlassresdu, Qt::Key_Tab);
        EXPECT_EQ(focused(), edit->txtqresdu) << value;
        edit->txticlassresdu->setFocus();
    }
}

TEST_F(WasteEditor, TheQuantityLimitIsCheckedOnLeaving)
{
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    pick(edit, "Sucata de metais f");
    edit->txtqresdu->setFocus();
    type(edit->txtqresdu, "100000000");
    store.dialogs.expect(kLimite, Answer::Ok, std::nullopt, Icon::Critical, "QDX");
    QTest::keyClick(edit->txtqresdu, Qt::Key_Tab);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), edit->txtqresdu);
    edit->txtqresdu->clear();
    type(edit->txtqresdu, "99999999,99");
    QTest::keyClick(edit->txtqresdu, Qt::Key_Tab);
    EXPECT_EQ(focused(), edit->cmdOk);
}

// ---- The save's checks ----

struct SaveCheck {
    const char* name;
    const char* code;
    const char* ident;
    const char* state;
    const char* klass;
    const char* quantity;
    const char* message;
    const char* focus;
};

class WasteEditorChecks : public WasteEditor, public ::testing::WithParamInterface<SaveCheck> {};

TEST_P(WasteEditorChecks, RefusesWithItsMessageAndFocus)
{
    const SaveCheck& c = GetParam();
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    edit->txtcresdu->setText(c.code);
    edit->txtnresduident->setText(c.ident);
    edit->txtcestdofisco->setText(c.state);
    edit->txticlassresdu->setText(c.klass);
    edit->txtqresdu->setText(c.quantity);
    edit->cmdOk->setEnabled(true);
    store.dialogs.expect(QString::fromUtf8(c.message), Answer::Ok, std::nullopt, Icon::Critical, "QDX");
    click(edit->cmdOk);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused()->objectName(), c.focus);
    EXPECT_EQ(host.currentScreen(), edit);
    EXPECT_EQ(rows("RESDU", key), 2);
    EXPECT_TRUE(edit->included().code.isEmpty());
}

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
    store.db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON RESDU "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    pick(edit, "Sucata de metais f");
    chooseState(edit, "Sólido");
    edit->txticlassresdu->setText("2");
    edit->txtqresdu->setText("5");
    store.dialogs.expect(QStringLiteral("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado"));
    click(edit->cmdOk);
    store.dialogs.verifyDone();
    EXPECT_EQ(host.currentScreen(), edit);
    EXPECT_EQ(edit->txtcresdu->text(), "A004");
    EXPECT_EQ(edit->txtqresdu->text(), "5");
    EXPECT_TRUE(edit->included().code.isEmpty());
    EXPECT_EQ(rows("RESDU", key), 2);
}

// ---- The searches ----

TEST_F(WasteEditor, TheKeywordSearchIsBoundAndKeepsItsWildcards)
{
    frmResdu* edit = openEditor();
    ASSERT_TRUE(edit);
    const QStringList full = names(edit->lstRes);
    tick(edit->search.OptPesquisa[1]);
    EXPECT_EQ(edit->lstRes->count(), 0);
    EXPECT_EQ(edit->lblMsgResdu->text(), "( Digite a palavra-chave e tecle <ENTER> )");
    EXPECT_EQ(focused(), edit->txtRes);

    // The catch-all code is offered here; ? stands for one character.
    type(edit->txtRes, "n?o perigosos n");
    QTest::keyClick(edit->txtRes, Qt::Key_Return);
    EXPECT_EQ(names(edit->lstRes), QStringList{"Resíduos não perigosos não especificados"});
    EXPECT_EQ(edit->lstRes->currentRow(), 0);
    QTest::keyClick(edit->lstRes, Qt::Key_Return);
    EXPECT_EQ(edit->txtcresdu->text(), "A199");
    const QStringList kept = names(edit->lstRes);

    // An apostrophe, a percent sign or a quote stay text: nothing found, the list kept.
    for (const char* keyword : {"'", "100%", "x' OR '1'='1", "_"}) {
        edit->txtRes->setFocus();
        edit->txtRes->clear();
        type(edit->txtRes, QString::fromUtf8(keyword));
        store.dialogs.expect("Resíduo Inexistente Para Esta Procura", Answer::Ok, std::nullopt, Icon::Critical, "QDX");
        QTest::keyClick(edit->txtRes, Qt::Key_Return);
        store.dialogs.verifyDone();
        EXPECT_TRUE(edit->txtRes->text().isEmpty()) << keyword;
        EXPECT_EQ(names(edit->lstRes), kept) << keyword;
    }

    type(edit->txtRes, "pl?sticos*polim");
    QTest::keyClick(edit->txtRes, Qt::Key_Return);
    EXPECT_EQ(names(edit->lstRes), QStringList{"Resíduos de plásticos polimerizados"});

    // Back to the quick search: every offered name again, picked by its own code.
    edit->search.fraPesquisa->show();
    tick(edit->search.OptPesquisa[0]);
    EXPECT_EQ(names(edit->lstRes), full);
    pick(edit, "Solventes h");
    EXPECT_EQ(edit->txtcresdu->text(), "F001");
    EXPECT_EQ(edit->txtnresduident->text(), "1");
}

// ---- Alter ----

TEST_F(WasteEditor, AnAlterReadsTheWasteAndSavesStateClassAndQuantity)
{
    store.ctx.gNUnidd = 1;
    EXPECT_FALSE(openEditor("Alterar_Resdu", WasteKey{"A007", 9}));
    frmResdu* edit = openEditor("Alterar_Resdu", WasteKey{"A007", 1});
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->txtcresdu->text(), "A007");
    EXPECT_EQ(edit->txtnresduident->text(), "1");
    EXPECT_EQ(edit->cbocestdofisco->currentText(), "Sólido");
    EXPECT_EQ(edit->txticlassresdu->text(), "2");
    EXPECT_EQ(edit->txtqresdu->text(), "12,5");
    EXPECT_FALSE(edit->txtRes->isVisible());
    EXPECT_FALSE(edit->lstRes->isVisible());
    EXPECT_FALSE(edit->search.fraPesquisa->isVisible());
    EXPECT_FALSE(edit->cmdOk->isEnabled());
    EXPECT_TRUE(edit->cmdfechar->isEnabled());

    edit->txtqresdu->setFocus();
    edit->txtqresdu->selectAll();
    type(edit->txtqresdu, "13,75");
    QTest::keyClick(edit->txtqresdu, Qt::Key_Tab);
    EXPECT_EQ(focused(), edit->cmdOk);
    EXPECT_TRUE(edit->cmdOk->isEnabled());
    EXPECT_FALSE(edit->cmdfechar->isEnabled());
    store.dialogs.expect(kAlterado, Answer::Ok, std::nullopt, Icon::Information, "QDX");
    click(edit->cmdOk);
    store.dialogs.verifyDone();
    const QString handedOn = edit->included().code;  // read before the screen goes
    testing_support::settle();
    const QVariantList r = wasteRow("A007", 1, 1);
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 13.75);
    EXPECT_EQ(r.value(3).toInt(), 2103);
    EXPECT_TRUE(handedOn.isEmpty());

    // The complement reads what is stored.
    auto* compl_ = current<frmResduCompl>();
    ASSERT_TRUE(compl_);
    EXPECT_EQ(compl_->cbocio->currentText(), "I");
    EXPECT_EQ(compl_->txtkresduorign->toPlainText(), "Aparas e refugos da extrusão");
    EXPECT_EQ(compl_->txtqresdu->text(), "13,75");
}

TEST_F(WasteEditor, CloseInAlterOpensTheComplementWithoutSaving)
{
    store.dialogs.expect("Resíduo Destino não Cadastrado no Dicionário", Answer::Ok, std::nullopt, Icon::Critical,
                         "QDX");
    store.db().execute("INSERT INTO RESDUDESTN (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, "
                       "QUTMN, QUTME, QRESDU, CUNIDDMEDDA) VALUES (?, ?, ?, 2, 'F130', 1, 'T99', 0, 0, 1, 2103)",
                       id(key));
    frmResdu* edit = openEditor("Alterar_Resdu", WasteKey{"F130", 1});
    ASSERT_TRUE(edit);
    store.dialogs.verifyDone();
    EXPECT_EQ(edit->txticlassresdu->text(), "1");
    click(edit->cmdfechar);
    testing_support::settle();
    ASSERT_TRUE(current<frmResduCompl>());
    EXPECT_EQ(wasteRow("F130", 1).value(0).toDouble(), 0.8);
}

// ---- The complement ----

TEST_F(WasteEditor, TheComplementStoresLineBreaksAsCrLfAndOnYesOpensANewWaste)
{
    frmResduCompl* c = openAs<frmResduCompl>("frmResduCompl", "Incluir_Resdu", WasteKey{"F130", 1});
    ASSERT_TRUE(c);
    EXPECT_EQ(focused(), c->txtkresduorign);
    // Fechar at once: the first required text.
    store.dialogs.expect(kOrigem, Answer::Ok, std::nullopt, Icon::Critical, "QDX");
    click(c->cmdfechar);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), c->txtkresduorign);

    type(c->txtkresduorign, "Troca d'oleo|");
    QTest::keyClick(c->txtkresduorign, Qt::Key_Return);
    type(c->txtkresduorign, "motores");
    EXPECT_EQ(c->txtkresduorign->toPlainText(), "Troca d`oleo\nmotores");
    QTest::keyClick(c->txtkresduorign, Qt::Key_Tab);
    EXPECT_EQ(focused(), c->txtkcomps);
    // Include mode: a change never turns Cancelar on.
    EXPECT_TRUE(c->cmdOk->isEnabled());
    EXPECT_FALSE(c->cmdCancelar->isEnabled());
    EXPECT_FALSE(c->cmdfechar->isEnabled());
    store.dialogs.expect("Preechimento Obrigatório do campo Composição.", Answer::Ok, std::nullopt, Icon::Critical,
                         "QDX");
    click(c->cmdOk);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), c->txtkcomps);
    type(c->txtkcomps, " ");
    QTest::keyClick(c->txtkcomps, Qt::Key_Tab);
    type(c->txtkmetdo, "M");
    QTest::keyClick(c->txtkmetdo, Qt::Key_Tab);
    type(c->txtkaspct, "Escuro");
    // 255 stored characters: a line break counts as two.
    c->txtkaspct->setPlainText(QString(252, u'x'));
    c->txtkaspct->moveCursor(QTextCursor::End);
    QTest::keyClick(c->txtkaspct, Qt::Key_Return);
    type(c->txtkaspct, "yz");
    EXPECT_EQ(c->txtkaspct->toPlainText(), QString(252, u'x') + "\ny");
    c->cbocio->setFocus();
    type(c->cbocio, "X'");

    store.dialogs.expect(kMais, Answer::Yes, Buttons::YesNo, Icon::Information, "QDX");
    click(c->cmdOk);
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
    EXPECT_TRUE(next->txtcresdu->text().isEmpty());
}

TEST_F(WasteEditor, TheComplementInAlterShowsStoredBreaksAndReturnsToTheList)
{
    store.db().execute("UPDATE RESDU SET KMETDO = ?, KRESDUORIGN = 'Troca', KCOMPS = 'Oleo', KASPCT = 'Escuro', CIO = NULL WHERE CRESDU = 'F130'", {"um\r\ndois"});
    frmResduCompl* c = openAs<frmResduCompl>("frmResduCompl", "Alterar_Resdu", WasteKey{"F130", 1});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->txtkmetdo->toPlainText(), "um\ndois");
    EXPECT_TRUE(c->cbocio->currentText().isEmpty());
    EXPECT_FALSE(c->cmdOk->isEnabled());
    // Leaving the I/O box holding text, with an origin, offers the save.
    c->cbocio->setFocus();
    type(c->cbocio, "O");
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_TRUE(c->cmdOk->isEnabled());
    EXPECT_TRUE(c->cmdCancelar->isEnabled());
    // Leaving a text unchanged turns it back off.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_FALSE(c->cmdOk->isEnabled());
    c->txtkmetdo->moveCursor(QTextCursor::End);
    type(c->txtkmetdo, "\rtres");
    QTest::keyClick(c->txtkmetdo, Qt::Key_Tab);
    EXPECT_TRUE(c->cmdOk->isEnabled());
    store.dialogs.expect(kAlterado, Answer::Ok, std::nullopt, Icon::Information, "QDX");
    click(c->cmdOk);
    store.dialogs.verifyDone();
    testing_support::settle();
    const QVariantList r = wasteRow("F130", 1);
    EXPECT_EQ(r.value(4).toString(), "O");
    EXPECT_EQ(r.value(7).toString(), "um\r\ndois\r\ntres");
    EXPECT_EQ(host.currentScreen()->formName(), "frmResduConsl");
}

TEST_F(WasteEditor, TheComplementsCancelWritesNothing)
{
    frmResduCompl* c = openAs<frmResduCompl>("frmResduCompl", "Alterar_Resdu", WasteKey{"F130", 1});
    ASSERT_TRUE(c);
    c->txtkcomps->setFocus();
    type(c->txtkcomps, " mais");
    QTest::keyClick(c->txtkcomps, Qt::Key_Tab);
    ASSERT_TRUE(c->cmdCancelar->isEnabled());
    const QString before = wasteRow("F130", 1).value(6).toString();
    click(c->cmdCancelar);
    testing_support::settle();
    EXPECT_EQ(host.currentScreen()->formName(), "frmResduConsl");
    EXPECT_EQ(wasteRow("F130", 1).value(6).toString(), before);
    EXPECT_FALSE(openAs<frmResduCompl>("frmResduCompl", "Alterar_Resdu", WasteKey{"F130", 5}));
}

// A complement typed and Alt+O at once: the commands follow the typing.
TEST_F(WasteEditor, TheComplementTypedAndAltOAtOnceSaves)
{
    store.db().execute("UPDATE RESDU SET KRESDUORIGN = 'Troca', KCOMPS = 'Oleo', KMETDO = 'Coleta', KASPCT = 'Escuro' "
                       "WHERE CRESDU = 'F130'");
    frmResduCompl* c = openAs<frmResduCompl>("frmResduCompl", "Alterar_Resdu", WasteKey{"F130", 1});
    ASSERT_TRUE(c);
    c->txtkcomps->setFocus();
    c->txtkcomps->moveCursor(QTextCursor::End);
    QTest::keyClicks(c->txtkcomps, " mais");
    EXPECT_TRUE(c->cmdOk->isEnabled());
    EXPECT_TRUE(c->cmdCancelar->isEnabled());
    EXPECT_FALSE(c->cmdfechar->isEnabled());
    store.dialogs.expect(kAlterado, Answer::Ok, std::nullopt, Icon::Information, "QDX");
    QTest::keyClick(c->windowHandle(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.dialogs.shown().isEmpty(); }));
    store.dialogs.verifyDone();
    EXPECT_EQ(wasteRow("F130", 1).value(6).toString(), "Oleo mais");
}

}  // namespace
