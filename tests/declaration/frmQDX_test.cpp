/*
 * Drives the declaration list screen through its real widgets against a test database, and checks
 * what it shows, which screen it opens next and what it leaves in the shared context. A test puts
 * rows into the store, opens the list through the navigator, acts by mouse, key or button, then
 * reads the grid, the host's record of shown screens, the context or the tables. Rows have to be
 * stored before the list is opened, and answers to message boxes queued before the click that
 * raises them. Grid row 0 holds the headings, so the first declaration is row 1 and an empty list
 * has one row.
 */
#include "declaration/frmQDX.h"

#include "core/context.h"
#include "platform/grid.h"
#include "support/fixtures.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::DeclarationData;
using testing_support::find;
using testing_support::control;

namespace {

// A home screen that records what the list asks of it.
struct RecordingHome : core::Home {
    // Keeps the argument as it came, an absent company included, so a test can tell a call without
    // a company from no call at all.
    void Label12_Click(std::optional<core::CompanyCode> current) override { exportLists << current; }
    void ativamenu() override {}
    void desativamenu() override {}
    QList<std::optional<core::CompanyCode>> exportLists;
};

// The list is the real screen here, while the three screens it leads to are stood in for by the
// host, so a test sees that one was asked for without needing its behaviour.
class DeclarationList : public ::testing::Test {
protected:
    DeclarationList()
    {
        for (const char* form : {"frmObjtv", "frmQDXCadast", "frmChamnConsl"})
            host.standIn(form);
        store.navigator.registerScreen("frmQDX", [](core::Context& ctx) { return new declaration::frmQDX(ctx); });
        store.ctx.home = &home;
    }

    // Shows the list through the navigator, as the program would. Tests call it again after
    // changing the store or leaving the list, and go on with the newly returned pointer. The
    // result is null if the screen now current is of another type.
    declaration::frmQDX* openList()
    {
        store.navigator.show("frmQDX");
        return qobject_cast<declaration::frmQDX*>(host.currentScreen());
    }

    // The companies made here share the first part of the code, 258, and differ by nseqnc, which
    // is what the helpers below select on. Two companies in one test therefore need different
    // numbers.
    static DeclarationData company(int nseqnc, const QString& name, QDate date = QDate(2024, 3, 15))
    {
        return {258, nseqnc, date, name};
    }

    // Takes a QVariant so that a test can also store NULL, by passing an empty one.
    void setStatus(int nseqnc, const QVariant& csitca)
    {
        store.db().execute("UPDATE EMPRS SET CSITCA = ? WHERE NSEQNC = ?", {csitca, nseqnc});
    }

    // Adds up the company's rows over the table list the program itself declares, so a table added
    // to that list is counted here too. The date plays no part: rows of another date count as
    // well. Table names cannot be bound as SQL parameters, hence the arg().
    int rowsOf(int nseqnc)
    {
        int rows = 0;
        for (const QString& table : declaration::store::declarationTables())
            rows += store.db().scalar(QString("SELECT count(*) FROM %1 WHERE NSEQNC = ?").arg(table), {nseqnc}).toInt();
        return rows;
    }

    // Has to stay ahead of host, which is constructed from this store's navigator; members are
    // initialised in the order they are declared.
    testing_support::TestStore store;
    testing_support::TestHost host{store.navigator};
    RecordingHome home;
};

TEST_F(DeclarationList, AnEmptyStoreOffersOnlyANewDeclaration)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Plavendo - [QDX]");
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->Rows(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(0, 2), "Data");
    for (QPushButton* b : {control<QPushButton>(list, "cmdContinuar"), control<QPushButton>(list, "cmdAlterar"),
                           control<QPushButton>(list, "cmdExcluir")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(testing_support::focused(), control<QPushButton>(list, "cmdIncluir"));
    EXPECT_FALSE(control<QGroupBox>(list, "frmdict")->isVisible());

    // A date set beforehand shows whether starting a new declaration writes to this field; the
    // last check expects it back unchanged.
    store.ctx.gAINFRM = QDate(2020, 1, 1);
    QTest::keyClick(control<platform::Grid>(list, "fgrQDX"),
                    Qt::Key_Return);  // Enter acts as a double click: a new declaration
    EXPECT_EQ(host.shown.last(), "frmObjtv");
    EXPECT_EQ(store.ctx.gModo, "Incluir");
    EXPECT_EQ(store.ctx.gNMUNCP, 0);
    EXPECT_EQ(store.ctx.gAINFRM, QDate(2020, 1, 1));  // left as it was
}

TEST_F(DeclarationList, ADoubleClickAnywhereOnTheListActsAsNewOrAlterar)
{
    // Empty: the list has no cell under the pointer, only its headings and blank area.
    auto* list = openList();
    testing_support::showActive(list);
    // A scroll area takes its mouse events on the viewport, so the double click is sent there and
    // not to the grid itself.
    QTest::mouseDClick(control<platform::Grid>(list, "fgrQDX")->viewport(), Qt::LeftButton, {},
                       control<platform::Grid>(list, "fgrQDX")->viewport()->rect().center());
    EXPECT_EQ(host.shown.last(), "frmObjtv");
    EXPECT_EQ(store.ctx.gModo, "Incluir");

    list = openList();
    testing_support::showActive(list);
    QHeaderView* headings = control<platform::Grid>(list, "fgrQDX")->horizontalHeader();
    QTest::mouseDClick(headings->viewport(), Qt::LeftButton, {}, QPoint(headings->sectionPosition(1) + 5, 5));
    EXPECT_EQ(host.shown.last(), "frmObjtv");
    // The first double click had already made frmObjtv the last screen shown, so only the count
    // proves that the one on the headings worked too.
    EXPECT_EQ(host.shown.count("frmObjtv"), 2);

    testing_support::fullDeclarationWithOneUnit(store.db(), company(1, "ALFA"));
    testing_support::fullDeclarationWithOneUnit(store.db(), company(2, "BETA"));
    list = openList();
    testing_support::showActive(list);
    // The model does not count the headings: its row 1 is grid row 2, the second declaration,
    // which is why gNSEQNC is expected to be 2. The rectangle is in viewport coordinates, as the
    // click needs.
    const QRect second = control<platform::Grid>(list, "fgrQDX")
                             ->visualRect(control<platform::Grid>(list, "fgrQDX")->model()->index(1, 1));
    QTest::mouseDClick(control<platform::Grid>(list, "fgrQDX")->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(host.shown.last(), "frmObjtv");
    EXPECT_EQ(store.ctx.gModo, "Alterar");
    EXPECT_EQ(store.ctx.gNSEQNC, 2);
}

TEST_F(DeclarationList, ShowsEveryDeclarationWithItsCodeDateAndStatus)
{
    // The displayed code joins both parts, the second padded with zeros to seven digits: 123 and
    // 1234 give 1230001234.
    testing_support::fullDeclarationWithOneUnit(store.db(), {123, 1234, QDate(2024, 3, 5), "ALFA"});
    testing_support::fullDeclarationWithOneUnit(store.db(), company(2, "BETA"));
    testing_support::fullDeclarationWithOneUnit(store.db(), company(3, "GAMA"));
    testing_support::fullDeclarationWithOneUnit(store.db(), company(4, "DELTA"));
    store.db().execute("UPDATE EMPRS SET CSITCA = 0 WHERE NSEQNC = 1234");
    setStatus(2, 1);
    setStatus(3, 2);
    // A NULL status has to show as a blank cell, not as INCOMPLETO, which is the text for 0.
    setStatus(4, QVariant());
    // An old row number is left here for another grid; opening the list has to put it back to 0.
    store.ctx.gLinhaGrade["gLinhaGradeChamn"] = 5;
    auto* list = openList();
    const auto* g = control<platform::Grid>(list, "fgrQDX");
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(1, 0), "1230001234");
    EXPECT_EQ(g->TextMatrix(1, 1), "ALFA");
    EXPECT_EQ(g->TextMatrix(1, 2), "05/03/2024");
    QStringList status;
    for (int r = 1; r < 5; ++r)
        status << g->TextMatrix(r, 3);
    EXPECT_EQ(status, QStringList({"INCOMPLETO", "OK", "EXPORTADO", ""}));
    EXPECT_EQ(store.ctx.gLinhaGrade.value("gLinhaGradeChamn"), 0);
    // No row was remembered, so the first declaration is selected, and being registered it lets
    // cmdContinuar take the focus.
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(testing_support::focused(), control<QPushButton>(list, "cmdContinuar"));
}

TEST_F(DeclarationList, RemembersItsRowAndOffersTheDisketteForACompleteOne)
{
    testing_support::fullDeclarationWithOneUnit(store.db(), company(1, "ALFA"));
    testing_support::fullDeclarationWithOneUnit(store.db(), company(2, "BETA"));
    // The two rows get different statuses, so that the selected one, row 2, is the complete one
    // with status 1.
    setStatus(1, 2);
    setStatus(2, 1);
    // With two declarations the rows run from 1 to 2, so 9 is brought back to 2.
    store.ctx.gLinhaSelecionada = 9;  // past the end: the last row
    auto* list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->Row(), 2);
    EXPECT_TRUE(control<QGroupBox>(list, "frmdict")->isVisible());
    // Under the list, centred on it.
    EXPECT_EQ(control<QGroupBox>(list, "frmdict")->geometry().center().x(),
              control<QGroupBox>(list, "Frame1")->geometry().center().x());
    EXPECT_GT(control<QGroupBox>(list, "frmdict")->y(), control<QGroupBox>(list, "Frame1")->geometry().bottom());

    testing_support::click(control<QPushButton>(list, "bdisctN"));
    EXPECT_FALSE(control<QGroupBox>(list, "frmdict")->isVisible());
    // The group was hidden by the click before, yet this button's handler still has to run: the
    // list unloads once and the home screen is asked to export the selected company.
    testing_support::click(control<QPushButton>(list, "bdisctS"));
    EXPECT_EQ(host.unloads, 1);
    ASSERT_EQ(home.exportLists.size(), 1);
    EXPECT_EQ(home.exportLists[0], (core::CompanyCode{258, 2}));
    EXPECT_EQ(store.ctx.gLinhaSelecionada, 2);  // saved on the way out
}

TEST_F(DeclarationList, AnUnregisteredCompanyCannotBeContinuedButItsRequestCanBeChanged)
{
    // The name is a single no-break space, which counts as blank and marks a company whose
    // registration has not been filled in.
    testing_support::fullDeclarationWithOneUnit(store.db(), company(1, QString(QChar(0x00A0))));
    auto* list = openList();
    EXPECT_FALSE(control<QPushButton>(list, "cmdContinuar")->isEnabled());
    testing_support::click(control<QPushButton>(list, "cmdAlterar"));
    EXPECT_EQ(host.shown.last(), "frmObjtv");
    EXPECT_EQ(store.ctx.gModo, "Alterar");
    EXPECT_EQ(store.ctx.gNSEQNC, 1);
    EXPECT_EQ(store.ctx.gAINFRM, QDate(2024, 3, 15));
    EXPECT_EQ(store.ctx.gRazaoSocial, "");  // the name without its blanks
}

TEST_F(DeclarationList, ContinueOpensTheNextScreenOfTheDeclarationsKind)
{
    // Blanks around the name check that the context receives it trimmed, as ALFA.
    testing_support::fullDeclarationWithOneUnit(store.db(), company(1, "  ALFA  "));
    testing_support::simplifiedDeclaration(store.db(), company(2, "BETA"));
    auto* list = openList();
    testing_support::click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmChamnConsl");
    EXPECT_EQ(store.ctx.gRazaoSocial, "ALFA");
    EXPECT_EQ(store.ctx.gTipoMatriPrima, "M");
    // An ordinary declaration leaves this empty and continues to frmChamnConsl; a simplified one
    // sets it to "sim" and continues to frmQDXCadast.
    EXPECT_EQ(store.ctx.gSimplificado, "");

    list = openList();
    control<platform::Grid>(list, "fgrQDX")->setRow(2);
    testing_support::click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmQDXCadast");
    EXPECT_EQ(store.ctx.gSimplificado, "sim");
    EXPECT_EQ(store.ctx.gNSEQNC, 2);
    EXPECT_FALSE(store.ctx.gDescAtividade.isEmpty());
    EXPECT_TRUE(store.ctx.gMicroEPP.has_value());

    // Without its EMPRSQUEST row the declaration cannot be continued: an error box appears and the
    // list stays the current screen.
    store.db().execute("DELETE FROM EMPRSQUEST WHERE NSEQNC = 2");
    list = openList();
    control<platform::Grid>(list, "fgrQDX")->setRow(2);
    store.dialogs.expect("Objeto do QDX não cadastrado", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    testing_support::click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.currentScreen(), list);
}

TEST_F(DeclarationList, DeletingRemovesEveryRowOfTheDeclarationOnly)
{
    testing_support::fullDeclarationWithEverySection(store.db(), company(1, "ALFA"));
    // The company to delete differs from its neighbours in both parts of its code and in its date,
    // and sits between them, so that rows wrongly taken from either side would show.
    testing_support::fullDeclarationWithEverySection(store.db(), {259, 2, QDate(2024, 4, 1), "BETA"});
    testing_support::fullDeclarationWithOneUnit(store.db(), company(3, "GAMA"));
    // Rows of another date still belong to the company.
    store.db().execute("UPDATE AGUA SET AINFRM = '2023-01-01' WHERE NSEQNC = 2 AND NPROCS <> 999901");
    // Makes sure there is plenty to delete; otherwise the later count of 0 would prove nothing.
    ASSERT_GT(rowsOf(2), 30);
    auto* list = openList();
    control<platform::Grid>(list, "fgrQDX")->setRow(2);

    store.dialogs.expect("Confirma a Exclusão ?", Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_GT(rowsOf(2), 30);
    // No is the default button, so pressing Enter without reading keeps the declaration.
    EXPECT_EQ(store.dialogs.shown().last().defaultButton, Answer::No);

    // Two boxes are queued, in the order they appear: the question, then the notice of success.
    store.dialogs.expect("Confirma a Exclusão ?", Answer::Yes).expect("Excluído com Sucesso", Answer::Ok);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(rowsOf(2), 0);
    EXPECT_GT(rowsOf(1), 30);
    // The headings, ALFA and GAMA.
    ASSERT_EQ(control<platform::Grid>(list, "fgrQDX")->Rows(), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->Row(), 2);  // the next declaration takes its place
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(2, 1), "GAMA");

    // Row 2 is now GAMA, the last one. Once it is gone row 2 no longer exists, so the selection
    // moves up to row 1.
    store.dialogs.expect("Confirma a Exclusão ?", Answer::Yes).expect("Excluído com Sucesso", Answer::Ok);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->Row(), 1);  // the last one deleted: the new last row
}

// While declarations are left the focus is on the list after a deletion, not
// on "Excluir", whose next Enter would ask to delete again.
TEST_F(DeclarationList, AfterADeletionTheFocusIsOnTheListWhileItHasRows)
{
    testing_support::simplifiedDeclaration(store.db(), company(1, "ALFA"));
    testing_support::simplifiedDeclaration(store.db(), company(2, "BETA"));
    auto* list = openList();
    store.dialogs.expect("Confirma a Exclusão ?", Answer::Yes).expect("Excluído com Sucesso", Answer::Ok);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    ASSERT_EQ(control<platform::Grid>(list, "fgrQDX")->Rows(), 2);
    EXPECT_EQ(testing_support::focused(), control<platform::Grid>(list, "fgrQDX"));
}

TEST_F(DeclarationList, AFailedDeletionLeavesTheDeclarationWhole)
{
    testing_support::fullDeclarationWithEverySection(store.db(), company(1, "ALFA"));
    const int before = rowsOf(1);
    // The trigger makes the deletion from EMPRS fail. In SQLite, ABORT undoes only the failing
    // statement, so rows already deleted from other tables come back only if the whole deletion is
    // rolled back. An unchanged row count proves that.
    store.db().executeScript(
        "CREATE TRIGGER bloqueio BEFORE DELETE ON EMPRS BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    auto* list = openList();
    // The box ends with the database's own error text, here the word raised by the trigger.
    store.dialogs.expect("Confirma a Exclusão ?", Answer::Yes)
        .expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(rowsOf(1), before);
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->Rows(), 2);
    // Nothing may remain here after the failure, or the next operation would start with the failed
    // one still recorded.
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

// Deleting the last declaration has to bring the open list to the same state as opening it on an
// empty store: headings only, three buttons disabled and the focus on cmdIncluir.
TEST_F(DeclarationList, DeletingTheOnlyDeclarationLeavesOnlyNew)
{
    testing_support::simplifiedDeclaration(store.db(), company(1, "ALFA"));
    auto* list = openList();
    store.dialogs.expect("Confirma a Exclusão ?", Answer::Yes).expect("Excluído com Sucesso", Answer::Ok);
    testing_support::click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->Rows(), 1);
    for (QPushButton* b : {control<QPushButton>(list, "cmdContinuar"), control<QPushButton>(list, "cmdAlterar"),
                           control<QPushButton>(list, "cmdExcluir")})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(testing_support::focused(), control<QPushButton>(list, "cmdIncluir"));
}

}  // namespace
