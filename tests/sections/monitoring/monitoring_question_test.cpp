/*
 * Drives the monitoring question screen against a seeded declaration and checks what it shows,
 * what it saves and where it leads. Tests that need a particular ISGA and IMONTR write them with
 * situation() before question() opens the screen, because the screen takes them from the row as it
 * loads. sga(), answer() and commands() boil the widgets down to short values that can be
 * compared, while stored() reads the row back, so that what is displayed and what is saved are
 * checked apart. Message boxes are announced to store.dialogs before the click that raises them.
 */
#include "core/context.h"
#include "sections/monitoring/frmMontrConsl.h"
#include "sections/monitoring/screens.h"
#include "support/section_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using monitoring::frmMontrConsl;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::DeclarationKey;
using testing_support::control;
using testing_support::controls;

namespace {

// A default-constructed QVariant is bound as SQL NULL. For IMONTR that is a different case from
// the single space used in the tables below: on load NULL ticks no answer, while " " ticks "não".
const QVariant kNull;
const QString kObrigatoria = QStringLiteral("Seleção obrigatória da situação do SGA");

// The question on the full declaration (a chimney, every grant kind), with
// its neighbours standing in.
class Question : public testing_support::SectionTest {
protected:
    Question()
    {
        monitoring::registerScreens(store.navigator);
        store.navigator.registerScreen("frmMontrConsl", [](core::Context& c) { return new frmMontrConsl(c); });
        for (const char* form : {"frmEntrg", "frmMontrEmissConsl", "frmChamnPolntConsl", "FrmOutrgConsl",
                                 "frmBalancHidrc"})
            host.standIn(form);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
    }

    // Overwrites both columns together, so a case does not depend on what the previous one left in
    // the row. The values of id(key) follow the two new ones and must match the order of the
    // placeholders in the WHERE clause.
    void situation(const QVariant& isga, const QVariant& imontr)
    {
        store.db().execute("UPDATE EMPRSINVNT SET ISGA = ?, IMONTR = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?",
                           QVariantList{isga, imontr} + id(key));
    }

    QVariant stored(const char* column)
    {
        // A column name cannot be bound as a parameter, so it is put into the text with arg(); the
        // key values are still bound.
        return store.db().scalar(
            QString("SELECT %1 FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?").arg(column), id(key));
    }

    frmMontrConsl* question() { return open<frmMontrConsl>("frmMontrConsl"); }

    // The ticked SGA box (0: none) and the ticked answers as "sim", "não", "" or both.
    static int sga(frmMontrConsl* q)
    {
        // The boxes are numbered from 1, hence i + 1. A second tick turns the result into -1 and
        // further ones leave it there: with boxes 2 and 4 ticked it goes 0, 2, -1, so a comparison
        // with a single box number fails when two are ticked.
        int ticked = 0;
        for (int i = 0; i < controls<QCheckBox>(q, "chkSGA").size(); ++i)
            if (control<QCheckBox>(q, "chkSGA", i + 1)->isChecked())
                ticked = ticked ? -1 : i + 1;
        return ticked;
    }
    static QString answer(frmMontrConsl* q)
    {
        // Index 0 is "sim" and index 1 is "não", unlike the SGA boxes, which start at 1. With both
        // ticked the result is "simnão", which matches none of the expected answers.
        return QString(control<QCheckBox>(q, "chkMontr", 0)->isChecked() ? "sim" : "") +
            (control<QCheckBox>(q, "chkMontr", 1)->isChecked() ? "não" : "");
    }

    // Which commands are enabled, in the order Incluir, Alterar, OK,
    // Cancelar, Voltar, Continuar, and whether the SGA boxes are free.
    static QString commands(frmMontrConsl* q)
    {
        QString s;
        // The casts give the list a single element type, which the loop needs to deduce it.
        // isEnabled() also reports false for a widget inside a disabled parent, so the digits tell
        // what the user can really operate.
        for (QWidget* w :
             {(QWidget*)control<QPushButton>(q, "cmdIncluir"), (QWidget*)control<QPushButton>(q, "cmdAlterar"),
              (QWidget*)control<QPushButton>(q, "cmdOk"), (QWidget*)control<QPushButton>(q, "cmdCancelar"),
              (QWidget*)control<QPushButton>(q, "cmdVoltar"), (QWidget*)control<QPushButton>(q, "cmdContinuar"),
              (QWidget*)control<QGroupBox>(q, "fraSGA")})
            s += w->isEnabled() ? '1' : '0';
        return s;
    }

    // Read by position: "1000110" means that Incluir, Voltar and Continuar are enabled. A stored
    // situation offers Alterar in place of Incluir, and "0011001" leaves just OK, Cancelar and the
    // SGA boxes free.
    static constexpr const char* kViewingNew = "1000110";
    static constexpr const char* kViewingStored = "0100110";
    static constexpr const char* kEditing = "0011001";

    // Stays on the fixture's declaration even if a test opens another one, so situation() and
    // stored() keep working on the first.
    DeclarationKey key;
};

// The two columns act independently: ISGA chooses the box and whether Incluir or Alterar is
// offered, IMONTR chooses the answer. A value such as 9 matches no box, yet it still counts as
// stored because the column is not NULL.
TEST_F(Question, LoadShowsTheStoredSituationAndTheSummarysAnswer)
{
    const struct {
        QVariant isga, imontr;
        int box;
        const char* answer;
        const char* commands;
    } cases[] = {
        {kNull, kNull, 0, "", kViewingNew},
        {kNull, " ", 0, "não", kViewingNew},
        {kNull, "AG", 0, "sim", kViewingNew},
        {1, "AR", 1, "sim", kViewingStored},
        {3, " ", 3, "não", kViewingStored},
        {5, kNull, 5, "", kViewingStored},
        {2, "RG", 2, "sim", kViewingStored},
        // Only a transfer file brings these: no box, and the situation counts as stored.
        {0, "AG", 0, "sim", kViewingStored},
        {9, " ", 0, "não", kViewingStored},
    };
    // The screen is closed at the end of each round so that the next one loads the freshly written
    // row. The trace names the failing case, for example "1/AR"; a NULL appears there as an empty
    // part.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isga.toString().toStdString() + "/" + c.imontr.toString().toStdString());
        situation(c.isga, c.imontr);
        auto* q = question();
        ASSERT_TRUE(q);
        EXPECT_EQ(sga(q), c.box);
        EXPECT_EQ(answer(q), c.answer);
        EXPECT_EQ(commands(q), c.commands);
        EXPECT_FALSE(control<QGroupBox>(q, "fraMontr")->isEnabled());
        q->close();
    }
}

TEST_F(Question, HeaderShowsTheOpenDeclarationAndKeepsTheUnitUnseen)
{
    // Has to be set before the screen opens, since the hidden field is expected to hold this text
    // right after loading.
    store.ctx.gDUnidd = QStringLiteral("CALDEIRA");
    auto* q = question();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->windowTitle(), "Monitoramento");
    EXPECT_EQ(control<QLineEdit>(q, "txtQDX")->text(), "258 123456-0");
    EXPECT_EQ(control<QLineEdit>(q, "txtRazaoSocil")->text(), "INDÚSTRIA EXEMPLO LTDA");
    EXPECT_FALSE(control<QGroupBox>(q, "fraCbclh")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(q, "txtdUniddProdt")->isVisible());
    EXPECT_EQ(control<QLineEdit>(q, "txtdUniddProdt")->text(), "CALDEIRA");
}

TEST_F(Question, TheAnswerIsTheScreensOwn)
{
    situation(2, " ");
    auto* q = question();
    ASSERT_TRUE(q);
    // The user cannot change it, viewing or editing.
    tick(control<QCheckBox>(q, "chkMontr", 0));
    EXPECT_EQ(answer(q), "não");
    click(control<QPushButton>(q, "cmdAlterar"));
    tick(control<QCheckBox>(q, "chkMontr", 0));
    tick(control<QCheckBox>(q, "chkMontr", 1));
    EXPECT_EQ(answer(q), "não");

    // A caller that ticks "não" clears "sim".
    situation(2, "RG");
    q->close();
    q = question();
    ASSERT_TRUE(q);
    // setChecked() works on a disabled widget, which blocks user input but not code. As the row
    // says "RG", "sim" is ticked at this point, so getting "não" alone shows that the screen
    // itself unticked the other box.
    q->findChild<QCheckBox*>("chkMontr(1)")->setChecked(true);
    EXPECT_EQ(answer(q), "não");
}

// One screen instance goes through both edits, so this also checks that a successful Incluir
// leaves it ready for Alterar without being reopened.
TEST_F(Question, IncluirThenAlterarRecordTheSituation)
{
    situation(kNull, "AG");
    auto* q = question();
    ASSERT_TRUE(q);
    click(control<QPushButton>(q, "cmdIncluir"));
    EXPECT_EQ(q->operation(), core::Operation::Include);
    EXPECT_EQ(commands(q), kEditing);
    EXPECT_EQ(QApplication::focusWidget(), control<QCheckBox>(q, "chkSGA", 1));

    // One box at a time; a click on the ticked one clears the choice, and OK refuses it.
    tick(control<QCheckBox>(q, "chkSGA", 2));
    // Box 2 is still ticked when 4 is clicked; sga() would give -1 here if the first were not
    // cleared.
    tick(control<QCheckBox>(q, "chkSGA", 4));
    EXPECT_EQ(sga(q), 4);
    tick(control<QCheckBox>(q, "chkSGA", 4));
    EXPECT_EQ(sga(q), 0);
    store.dialogs.expect(kObrigatoria, Answer::Ok, Buttons::Ok, Icon::Critical, QStringLiteral("QDX"));
    click(control<QPushButton>(q, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(commands(q), kEditing);
    EXPECT_EQ(QApplication::focusWidget(), control<QCheckBox>(q, "chkSGA", 1));
    // The refused OK must leave the column NULL, not merely keep the buttons in the editing state.
    EXPECT_TRUE(stored("ISGA").isNull());

    // The success box comes after the commit.
    tick(control<QCheckBox>(q, "chkSGA", 3));
    store.dialogs.expect("Dados incluídos com Sucesso.", Answer::Ok, Buttons::Ok, Icon::Information,
                         QStringLiteral("QDX"))
        .whenShown([&] {
            // Runs while the box is on display. The value alone would not prove the commit,
            // because a connection can read its own uncommitted changes, so the transaction state
            // is checked as well.
            EXPECT_FALSE(store.db().inTransaction());
            EXPECT_EQ(stored("ISGA").toInt(), 3);
        });
    click(control<QPushButton>(q, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(commands(q), kViewingStored);
    EXPECT_FALSE(control<QGroupBox>(q, "fraMontr")->isEnabled());
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());

    click(control<QPushButton>(q, "cmdAlterar"));
    EXPECT_EQ(q->operation(), core::Operation::Alter);
    EXPECT_EQ(commands(q), kEditing);
    tick(control<QCheckBox>(q, "chkSGA", 5));
    EXPECT_EQ(sga(q), 5);
    store.dialogs.expect("Dados alterados com Sucesso.", Answer::Ok, Buttons::Ok, Icon::Information);
    click(control<QPushButton>(q, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored("ISGA").toInt(), 5);
    // The summary is never written here.
    EXPECT_EQ(stored("IMONTR").toString(), "AG");
    EXPECT_EQ(answer(q), "sim");
}

// The row's AINFRM is changed behind the open edit, so the save's key no longer matches it. Such
// an UPDATE succeeds in SQL while touching no rows, and the screen has to turn that into an error
// instead of announcing success.
TEST_F(Question, ASaveThatFindsNoRowReportsNoSuccessAndStaysInTheEdit)
{
    auto* q = question();
    ASSERT_TRUE(q);
    click(control<QPushButton>(q, "cmdAlterar"));
    tick(control<QCheckBox>(q, "chkSGA", 1));
    store.db().execute("UPDATE EMPRSINVNT SET AINFRM = ? WHERE NSEQNC = ?", {QDate(2020, 1, 1), key.code.nseqnc});
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n3021:Nenhum registro atual.", Answer::Ok);
    click(control<QPushButton>(q, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(commands(q), kEditing);
    EXPECT_FALSE(store.db().inTransaction());
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    // Looks the row up by NSEQNC alone, since stored() would search with the old AINFRM and find
    // nothing. The 2 is the value the row had before the edit.
    EXPECT_EQ(store.db().scalar("SELECT ISGA FROM EMPRSINVNT WHERE NSEQNC = ?", {key.code.nseqnc}).toInt(), 2);
}

TEST_F(Question, ADatabaseErrorDuringTheSaveKeepsTheEdit)
{
    // A TEMP trigger belongs to the connection that creates it and goes away with it. RAISE(ABORT)
    // undoes the statement that fired it and supplies the text expected at the end of the message.
    store.db().executeScript("CREATE TEMP TRIGGER bloqueio AFTER UPDATE OF ISGA ON EMPRSINVNT "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    auto* q = question();
    ASSERT_TRUE(q);
    click(control<QPushButton>(q, "cmdAlterar"));
    tick(control<QCheckBox>(q, "chkSGA", 5));
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    click(control<QPushButton>(q, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(commands(q), kEditing);
    EXPECT_EQ(stored("ISGA").toInt(), 2);
}

// With a stored situation, cancelling ticks "não" for " " and "sim" for anything else, NULL
// included. Without one it clears both answers, even though the load had shown "não" for the same
// " ".
TEST_F(Question, CancelRestoresTheAnswerOnlyWithAStoredSituation)
{
    const struct {
        QVariant isga, imontr;
        const char* edit;  // the command that begins the edit
        int box;
        const char* answer;
        const char* commands;
    } cases[] = {
        {2, " ", "cmdAlterar", 2, "não", kViewingStored},
        {2, "AR", "cmdAlterar", 2, "sim", kViewingStored},
        // A summary never computed shows no answer on load, "sim" after a cancel.
        {2, kNull, "cmdAlterar", 2, "sim", kViewingStored},
        {kNull, " ", "cmdIncluir", 0, "", kViewingNew},
        {9, " ", "cmdAlterar", 0, "não", kViewingStored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isga.toString().toStdString() + "/" + c.imontr.toString().toStdString());
        situation(c.isga, c.imontr);
        auto* q = question();
        ASSERT_TRUE(q);
        click(q->findChild<QPushButton*>(c.edit));
        // Gives the cancel something to undo: without this tick, the box would match the row even
        // if nothing were restored.
        tick(control<QCheckBox>(q, "chkSGA", 4));
        click(control<QPushButton>(q, "cmdCancelar"));
        EXPECT_EQ(sga(q), c.box);
        EXPECT_EQ(answer(q), c.answer);
        EXPECT_EQ(commands(q), c.commands);
        EXPECT_EQ(stored("ISGA"), c.isga);
        q->close();
    }
}

// Only a ticked "não" leads to frmEntrg; "sim" and no answer both lead to frmMontrEmissConsl. The
// NULL case therefore goes the same way as "AG".
TEST_F(Question, ContinuarFollowsTheAnswer)
{
    const struct {
        QVariant isga, imontr;
        const char* next;
    } cases[] = {
        {2, " ", "frmEntrg"},
        {2, "AG", "frmMontrEmissConsl"},
        {2, "AR", "frmMontrEmissConsl"},
        {2, "RG", "frmMontrEmissConsl"},
        {2, kNull, "frmMontrEmissConsl"},
        {kNull, " ", "frmEntrg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.imontr.toString().toStdString());
        situation(c.isga, c.imontr);
        // Leaving may delete the screen, and a QPointer then becomes null instead of dangling.
        // That is why the check after settle() accepts either a deleted screen or a hidden one.
        QPointer<frmMontrConsl> q = question();
        ASSERT_TRUE(q);
        click(control<QPushButton>(q, "cmdContinuar"));
        EXPECT_EQ(host.shown.last(), c.next);
        testing_support::settle();
        EXPECT_TRUE(!q || !q->isVisible());
        EXPECT_EQ(stored("IMONTR"), c.imontr);
    }

    // Back from the delivery with "não" ticked, and after a cancel that cleared the answer.
    situation(2, "RG");
    auto* q = question();
    ASSERT_TRUE(q);
    // The row still says "RG", which would lead to frmMontrEmissConsl, so reaching frmEntrg shows
    // that the tick decides and not the stored column.
    control<QCheckBox>(q, "chkMontr", 1)->setChecked(true);
    click(control<QPushButton>(q, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmEntrg");

    situation(kNull, " ");
    q = question();
    ASSERT_TRUE(q);
    click(control<QPushButton>(q, "cmdIncluir"));
    click(control<QPushButton>(q, "cmdCancelar"));
    click(control<QPushButton>(q, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmMontrEmissConsl");
}

// The destinations are tried in order of priority: chimneys first, then grants, then the water
// balance. Each later part removes what would have sent the screen to the earlier one.
TEST_F(Question, VoltarGoesToTheChimneysOrTheGrantsOrTheBalance)
{
    // With the chimney.
    auto* q = question();
    ASSERT_TRUE(q);
    click(control<QPushButton>(q, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmChamnPolntConsl");

    // Without it the grant flags are worked out again, whatever they were.
    store.db().execute("DELETE FROM ARCHAMNPOLNT");
    store.db().execute("DELETE FROM ARCHAMN");
    // Set to the opposite of the expected result, so the later check for "sim" passes only if the
    // flag was worked out again. The last part does the same the other way round.
    store.ctx.gOutorga = QStringLiteral("nao");
    q = question();
    ASSERT_TRUE(q);
    click(control<QPushButton>(q, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "FrmOutrgConsl");
    EXPECT_EQ(store.ctx.gOutorga, "sim");

    testing_support::DeclarationData other;
    // A different number gives the second declaration a key of its own beside the fixture's.
    other.nseqnc = 7654320;
    const DeclarationKey plain = testing_support::fullDeclarationWithOneUnit(store.db(), other);
    testing_support::openDeclaration(store.ctx, plain);
    store.ctx.gOutorga = QStringLiteral("sim");
    q = question();
    ASSERT_TRUE(q);
    click(control<QPushButton>(q, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frmBalancHidrc");
    EXPECT_EQ(store.ctx.gOutorga, "nao");
}

}  // namespace
