/*
 * Exercises the check that frmQDX runs when the user leaves the list for the home screen. The
 * tests write declarations to the database, alter some rows and call check(), which opens the
 * form, clicks the button and returns the lines of listErros. With nothing pending the form
 * unloads at once; otherwise it stays and shows what is owed. The check also writes the CSITCA
 * status in EMPRS and the inventory flags in EMPRSINVNT, and a failure undoes both. In the grid,
 * status 0 reads INCOMPLETO, 1 OK and 2 EXPORTADO.
 */
#include "declaration/frmQDX.h"

#include "core/context.h"
#include "platform/grid.h"
#include "support/fixtures.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::DeclarationData;
using testing_support::DeclarationKey;
using testing_support::control;

namespace {

// Prefix of a section line. Lines are compared exactly, so the blank that ends many section texts
// counts.
const QString kItem = "         - ";

class CompletenessCheck : public ::testing::Test {
protected:
    CompletenessCheck()
    {
        store.navigator.registerScreen("frmQDX", [](core::Context& ctx) { return new declaration::frmQDX(ctx); });
    }

    // Runs "Tela inicial" on a fresh list; returns the pending lines.
    QStringList check()
    {
        store.navigator.show("frmQDX");
        // list is replaced on every call and is still read after the click, even when the form has
        // unloaded, so the form object has to outlive its unload.
        list = qobject_cast<declaration::frmQDX*>(host.currentScreen());
        testing_support::click(control<QPushButton>(list, "cmdVoltar"));
        QStringList lines;
        for (int i = 0; i < control<QListWidget>(list, "listErros")->count(); ++i)
            lines << control<QListWidget>(list, "listErros")->item(i)->text();
        return lines;
    }

    QVariant stored(const char* column, const DeclarationKey& k, const char* table = "EMPRS")
    {
        // Column and table names cannot be bound as parameters, so they go into the text, while
        // the key is bound. The date is not in the filter, so a test should keep one date per
        // code.
        return store.db().scalar(QString("SELECT %1 FROM %2 WHERE NMUNCP = ? AND NSEQNC = ?").arg(column, table),
                                 {k.code.nmuncp, k.code.nseqnc});
    }

    static QStringList block(const DeclarationKey& k, const QStringList& sections)
    {
        // nmuncp is padded to three digits and nseqnc to seven: 258 and 1 give 2580000001. The
        // first line is a single blank, not an empty string.
        return QStringList{" ", QString("Empresa de Código:%1%2").arg(k.code.nmuncp, 3, 10, QChar('0')).arg(k.code.nseqnc, 7, 10, QChar('0')),
                           "Preenchimento Obrigatório:"} +
               sections;
    }

    testing_support::TestStore store;
    // Built from store.navigator, so store must stay declared above it.
    testing_support::TestHost host{store.navigator};
    declaration::frmQDX* list = nullptr;
};

TEST_F(CompletenessCheck, NothingPendingLeavesForTheHomeScreenAtOnce)
{
    const DeclarationKey full = testing_support::fullDeclarationWithEverySection(store.db());
    const DeclarationKey simple = testing_support::simplifiedDeclaration(store.db(), {259, 7, QDate(2024, 5, 2), "S"});
    // Starting from 0 makes the 1 expected below a result of the check and not of the fixture.
    store.db().execute("UPDATE EMPRS SET CSITCA = 0");
    EXPECT_EQ(check(), QStringList());
    EXPECT_EQ(host.unloads, 1);
    EXPECT_EQ(stored("CSITCA", full).toInt(), 1);
    EXPECT_EQ(stored("CSITCA", simple).toInt(), 0);  // a simplified declaration keeps its status
    EXPECT_EQ(stored("SINVNTAR", full, "EMPRSINVNT").toInt(), -1);
    EXPECT_EQ(stored("SINVNTAGUA", full, "EMPRSINVNT").toInt(), -1);
    EXPECT_EQ(stored("SINVNTRESDU", full, "EMPRSINVNT").toInt(), -1);
}

TEST_F(CompletenessCheck, EachMissingSectionHasItsLine)
{
    // Each change is made to a complete declaration. Deleting the process rows of unit 2 costs one
    // line, while deleting those of both units puts the missing step in front of it. An empty list
    // means the declaration still counts as complete.
    struct Case {
        const char* change;
        QStringList lines;
    } cases[] = {
        {"DELETE FROM MATRIPRIMAPRODT WHERE IMATRIPRIMAPRODT = 'M'", {kItem + "Matéria Prima "}},
        {"DELETE FROM MATRIPRIMAPRODT WHERE IMATRIPRIMAPRODT = 'P'", {kItem + "Produto "}},
        {"DELETE FROM MAQNAEQUPM", {kItem + "Equipamento "}},
        {"DELETE FROM RESDU", {kItem + "Resíduo "}},
        {"DELETE FROM AR", {kItem + "Emissões Atmosféricas "}},
        {"DELETE FROM AR; DELETE FROM COMBS", {}},  // without fuels no air source is owed
        {"DELETE FROM AGUABALNCHIDRC", {kItem + "Balanço Hídrico "}},
        {"UPDATE AGUA SET NDISPSFINAL = 831, DDISPSFINALCOMPM = NULL WHERE NPROCS = 999901",
         {kItem + "Complemento da Disposição Final  Unidade 2"}},
        {"DELETE FROM EMPRSPROCS WHERE NUNIDD = 2",
         {kItem + "Processo da Unidade 2, Referente ao Registro de Disposição de Esgoto Sanitário"}},
        {"DELETE FROM EMPRSPROCS",
         {kItem + "Etapa de Processo  - Unidade 2 do Registro de Disposição de Esgoto Sanitário",
          kItem + "Processo da Unidade 2, Referente ao Registro de Disposição de Esgoto Sanitário"}},
        {"DELETE FROM AGUAOUTRG WHERE IOUTRG = 'SUP'", {kItem + "Outorga de Águas Superficiais "}},
        {"UPDATE EMPRSINVNT SET ISGA = NULL", {kItem + "Sistema de Gestão Ambiental "}},
        {"DELETE FROM ENTRG", {kItem + "Entrega do QDX "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const DeclarationKey k = testing_support::fullDeclarationWithEverySection(store.db());
        // Status 2 tells the outcomes apart: a complete declaration keeps 2 and is not set to 1,
        // an incomplete one falls to 0.
        store.db().execute("UPDATE EMPRS SET CSITCA = 2");
        // A change may hold two statements, hence executeScript. None of them names a declaration
        // key, so they suit a database with a single declaration.
        store.db().executeScript(c.change);
        const QStringList lines = check();
        EXPECT_EQ(lines, c.lines.isEmpty() ? QStringList() : block(k, c.lines));
        EXPECT_EQ(stored("CSITCA", k).toInt(), c.lines.isEmpty() ? 2 : 0);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(1, 3), "INCOMPLETO");
        }
        // Without this, the next case's statements would hit this declaration too and its lines
        // would join the list.
        declaration::store::deleteDeclaration(store.db(), k.code);
    }
}

TEST_F(CompletenessCheck, ABareDeclarationListsItsBlockAndAnIncompleteSimplifiedOneItsDelivery)
{
    const DeclarationKey bare = testing_support::fullDeclarationWithOneUnit(store.db(), {258, 1, QDate(2024, 3, 5), "A"});
    store.db().execute("DELETE FROM EMPRSUNIDD");
    const DeclarationKey simple = testing_support::simplifiedDeclaration(store.db(), {259, 2, QDate(2024, 3, 5), "B"});
    store.db().execute("DELETE FROM ENTRG WHERE NSEQNC = 2");
    store.db().execute("UPDATE EMPRS SET CSITCA = 1");
    const QStringList lines = check();
    // Four lines are the header's three and one section. The bare block opens the list and the
    // simplified one closes it; the bare declaration's other sections are not fixed here.
    EXPECT_EQ(lines.mid(0, 4), block(bare, {kItem + "Registro de Disposição de Esgoto Sanitário"}));
    EXPECT_TRUE(lines.contains(kItem + "Efluentes Líquidos ") || lines.contains(kItem + "Balanço Hídrico "));
    EXPECT_EQ(lines.mid(lines.size() - 4), block(simple, {kItem + "Entrega do QDX "}));
    EXPECT_EQ(stored("CSITCA", bare).toInt(), 0);
    // Its delivery is pending, yet the simplified declaration keeps 1 and the grid goes on showing
    // OK.
    EXPECT_EQ(stored("CSITCA", simple).toInt(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(2, 3), "OK");
    EXPECT_EQ(host.unloads, 0);  // the pending list stays until "&OK"
    EXPECT_FALSE(control<QGroupBox>(list, "Frame1")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>(list, "Frame4")->isVisible());
    testing_support::click(control<QPushButton>(list, "bok"));
    EXPECT_EQ(host.unloads, 1);
}

TEST_F(CompletenessCheck, InventoryFlagsFollowTheDeclarationsOwnRows)
{
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(store.db());
    store.db().execute("DELETE FROM RESDU");
    // Air sources are counted on the declaration's own date only.
    store.db().execute("UPDATE AR SET AINFRM = '2024-05-03'");
    check();
    EXPECT_EQ(stored("SINVNTAR", k, "EMPRSINVNT").toInt(), 0);
    EXPECT_EQ(stored("SINVNTAGUA", k, "EMPRSINVNT").toInt(), -1);
    EXPECT_EQ(stored("SINVNTRESDU", k, "EMPRSINVNT").toInt(), 0);
}

TEST_F(CompletenessCheck, AFailedWriteRollsTheWholeCheckBack)
{
    const DeclarationKey first = testing_support::fullDeclarationWithEverySection(store.db(), {258, 1, QDate(2024, 3, 5), "A"});
    const DeclarationKey second = testing_support::fullDeclarationWithEverySection(store.db(), {258, 2, QDate(2024, 3, 5), "B"});
    // The first is written 0 and loses its discharge grant points; then the second's 1 fails.
    store.db().execute("UPDATE EMPRS SET CSITCA = 2 WHERE NSEQNC = 1");
    store.db().execute("UPDATE EMPRS SET CSITCA = 0 WHERE NSEQNC = 2");
    // With flags of 0 beforehand, a -1 left after the failure would betray a write that was not
    // rolled back.
    store.db().execute("UPDATE EMPRSINVNT SET SINVNTAR = 0, SINVNTAGUA = 0, SINVNTRESDU = 0");
    store.db().execute("DELETE FROM ENTRG WHERE NSEQNC = 1");
    store.db().execute("DELETE FROM AGUABALNCHIDRC WHERE NSEQNC = 1 AND NRECRSHIDRC IN "
                       "(SELECT NRECRSHIDRC FROM DICNRRECRSHIDRC WHERE NGRUPOHIDRC = 14)");
    // Counted after the preparation, so equality later means that the check's own deletions were
    // undone.
    const int grantPoints = store.db().scalar("SELECT count(*) FROM AGUAOUTRG").toInt();
    // The trigger lets a status of 0 through and aborts on 1, so the first declaration is written
    // before the second one fails. The 1811 expected in the box is SQLite's code for a constraint
    // raised by a trigger.
    store.db().executeScript("CREATE TRIGGER bloqueio BEFORE UPDATE OF CSITCA ON EMPRS WHEN NEW.CSITCA = 1 "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", platform::Answer::Ok);
    const QStringList lines = check();
    // The lines found for the first declaration stay on the form although its writes were rolled
    // back.
    EXPECT_EQ(lines.mid(0, 3), block(first, {}));
    EXPECT_TRUE(lines.contains(kItem + "Entrega do QDX "));
    EXPECT_EQ(stored("CSITCA", first).toInt(), 2);
    EXPECT_EQ(stored("CSITCA", second).toInt(), 0);
    for (const char* flag : {"SINVNTAR", "SINVNTAGUA", "SINVNTRESDU"})
        EXPECT_EQ(stored(flag, first, "EMPRSINVNT").toInt(), 0) << flag;
    EXPECT_EQ(store.db().scalar("SELECT count(*) FROM AGUAOUTRG").toInt(), grantPoints);
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(1, 3),
              "EXPORTADO");  // the rolled-back words are not shown
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(2, 3), "INCOMPLETO");
    EXPECT_FALSE(store.db().inTransaction());
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    EXPECT_EQ(host.unloads, 0);
}

}  // namespace
