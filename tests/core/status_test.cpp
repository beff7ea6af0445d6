/*
 * Checks how the stored status of a declaration, CSITCA in EMPRS, follows from the sections it has
 * filled in. Each test builds a full or simplified declaration in its own store, damages it with
 * SQL and then asks core::Verificar_Pendencias for the failed requirements or lets
 * core::Atualizar_Situacao write the status. The latter also sets the grant flags of the context
 * and deletes grant points that no longer apply. full() or simplified() must come first, because
 * the other helpers bind the company code they leave in key.
 */
#include "core/status.h"

#include "core/context.h"
#include "support/fixtures.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using core::Requisito;
using platform::Answer;
using namespace testing_support;

namespace {

class Status : public ::testing::Test {
protected:
    platform::Database& db() { return store.db(); }

    DeclarationKey full()
    {
        key = fullDeclarationWithEverySection(db());
        return open(false);
    }
    DeclarationKey simplified()
    {
        key = simplifiedDeclaration(db());
        return open(true);
    }
    DeclarationKey open(bool isSimplified)
    {
        openDeclaration(store.ctx, key);
        // The mode is kept as text, "sim" or a null string; pending() compares it with "sim" to
        // get its flag back.
        store.ctx.gSimplificado = isSimplified ? QStringLiteral("sim") : QString();
        return key;
    }

    // Each statement names the declaration's company code once.
    void run(const QStringList& statements)
    {
        // The two bound values fill the two question marks of kWhere, so a statement can have no
        // placeholder of its own. Statements run in list order, and a later one may need the row
        // an earlier one inserted.
        for (const QString& sql : statements)
            db().execute(sql, {key.code.nmuncp, key.code.nseqnc});
    }

    // Being an UPDATE of EMPRS, this also fires the trigger of logWrites().
    void setStatus(const QVariant& csitca)
    {
        db().execute("UPDATE EMPRS SET CSITCA = ? WHERE NMUNCP = ? AND NSEQNC = ?", {csitca, key.code.nmuncp, key.code.nseqnc});
    }
    QString status()
    {
        const QVariant v =
            db().scalar("SELECT CSITCA FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?", {key.code.nmuncp, key.code.nseqnc});
        // NULL gets a text of its own, so that a test can tell it from 0.
        return v.isNull() ? QStringLiteral("Null") : v.toString();
    }
    // Counts by company code and kind whatever the AINFRM, so points of another date are included.
    int grantPoints(const QString& kind)
    {
        return db().scalar("SELECT count(*) FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ? AND IOUTRG = ?",
                           {key.code.nmuncp, key.code.nseqnc, kind})
            .toInt();
    }
    // Counts every write the status could make from now on.
    void logWrites()
    {
        // SQLite triggers fire once a row, and also when an UPDATE stores the value already there.
        // Rewriting 0 over 0 thus counts as one write, and so does each grant point deleted.
        db().executeScript(
            "CREATE TEMP TABLE writes (n INT);"
            "CREATE TEMP TRIGGER status_write AFTER UPDATE ON EMPRS BEGIN INSERT INTO writes VALUES (1); END;"
            "CREATE TEMP TRIGGER grant_delete AFTER DELETE ON AGUAOUTRG BEGIN INSERT INTO writes VALUES (1); END;");
    }
    int writes() { return db().scalar("SELECT count(*) FROM writes").toInt(); }

    core::Pendencias pending()
    {
        return core::Verificar_Pendencias(db(), key.code, key.ainfrm,
                                          store.ctx.gSimplificado == "sim");
    }

    TestStore store;
    DeclarationKey key;
};

// One section missing at a time from a complete declaration whose stored
// status is 0; each statement takes the company code.
struct RequirementCase {
    const char* name;
    QStringList statements;
    // Compared as a list, so the order counts: it is the one the check reports, not that of the
    // statements. The last case deletes waste, delivery and machines but expects machines, waste,
    // delivery.
    QList<Requisito> failed;  // empty: complete
};

// Stays above the table, which is built from it when the program starts. The leading space lets it
// follow a table name, and further conditions are added with AND.
const QString kWhere = QStringLiteral(" WHERE NMUNCP = ? AND NSEQNC = ?");

// Sections depend on one another, so a deletion can raise one requirement or lift another.
// Deleting AR alone fails the air emissions because fuel is still declared; deleting COMBS as well
// fails nothing. The AGUA row with NPROCS 999901 is the sanitary effluent, which has rules of its
// own.
const RequirementCase kRequirementCases[] = {
    {"complete", {}, {}},
    {"no unit", {"DELETE FROM EMPRSUNIDD" + kWhere}, {Requisito::UnidadesProdutivas}},
    {"no raw material", {"DELETE FROM MATRIPRIMAPRODT" + kWhere + " AND IMATRIPRIMAPRODT = 'M'"},
     {Requisito::MateriasPrimas}},
    {"no product", {"DELETE FROM MATRIPRIMAPRODT" + kWhere + " AND IMATRIPRIMAPRODT = 'P'"}, {Requisito::Produtos}},
    // Without the sanitary effluent the step test of its unit passes.
    {"no process step",
     {"DELETE FROM EMPRSPROCS" + kWhere, "DELETE FROM AGUA" + kWhere + " AND NPROCS = 999901"},
     {Requisito::EtapasProcesso}},
    {"no machine", {"DELETE FROM MAQNAEQUPM" + kWhere}, {Requisito::MaquinasEquipamentos}},
    {"no waste", {"DELETE FROM RESDU" + kWhere}, {Requisito::Residuos}},
    {"fuel without air source", {"DELETE FROM AR" + kWhere}, {Requisito::EmissoesAtmosfericas}},
    {"no fuel and no air source", {"DELETE FROM COMBS" + kWhere, "DELETE FROM AR" + kWhere}, {}},
    // No balance: no grant applies any more, and none is asked for.
    {"no water balance", {"DELETE FROM AGUABALNCHIDRC" + kWhere}, {Requisito::BalancoHidrico}},
    // No effluent into a water body: the discharge grant no longer applies.
    {"no effluent", {"DELETE FROM AGUA" + kWhere}, {Requisito::Efluentes}},
    {"only the sanitary effluent, into the sewer",
     {"DELETE FROM AGUA" + kWhere + " AND NPROCS <> 999901", "DELETE FROM AGUAOUTRG" + kWhere + " AND IOUTRG = 'EFL'"},
     {}},
    {"sanitary effluent into a river without its name",
     {"UPDATE AGUA SET NDISPSFINAL = 831, DDISPSFINALCOMPM = NULL" + kWhere + " AND NPROCS = 999901"},
     {Requisito::ComplementoEsgoto}},
    {"sanitary effluent into a named river",
     {"UPDATE AGUA SET NDISPSFINAL = 831, DDISPSFINALCOMPM = 'RIO ATIBAIA'" + kWhere + " AND NPROCS = 999901"},
     {}},
    {"sanitary effluent parked", {"UPDATE AGUA SET NUNIDD = 999" + kWhere + " AND NPROCS = 999901"},
     {Requisito::EtapaEsgoto}},
    {"sanitary effluent on a unit without steps",
     {"INSERT INTO EMPRSUNIDD (NMUNCP, NSEQNC, AINFRM, NUNIDD, DUNIDD, IUNIDD) "
      "SELECT NMUNCP, NSEQNC, ACADST, 3, 'ALMOXARIFADO', 'U' FROM EMPRS" + kWhere,
      "UPDATE AGUA SET NUNIDD = 3" + kWhere + " AND NPROCS = 999901"},
     {Requisito::EtapaEsgoto}},
    {"no surface-water grant point", {"DELETE FROM AGUAOUTRG" + kWhere + " AND IOUTRG = 'SUP'"},
     {Requisito::OutorgaSuperficial}},
    {"no groundwater grant point", {"DELETE FROM AGUAOUTRG" + kWhere + " AND IOUTRG = 'SUB'"},
     {Requisito::OutorgaSubterranea}},
    {"no discharge grant point", {"DELETE FROM AGUAOUTRG" + kWhere + " AND IOUTRG = 'EFL'"},
     {Requisito::OutorgaEfluentes}},
    {"no grant point at all", {"DELETE FROM AGUAOUTRG" + kWhere},
     {Requisito::OutorgaSuperficial, Requisito::OutorgaSubterranea, Requisito::OutorgaEfluentes}},
    // A surface-water point with no surface intake left is removed, not asked for.
    {"surface intake gone", {"DELETE FROM AGUABALNCHIDRC" + kWhere + " AND NRECRSHIDRC = 2"}, {}},
    {"management system unanswered", {"UPDATE EMPRSINVNT SET ISGA = NULL" + kWhere},
     {Requisito::SistemaGestaoAmbiental}},
    {"no delivery", {"DELETE FROM ENTRG" + kWhere}, {Requisito::Entrega}},
    {"three sections missing",
     {"DELETE FROM RESDU" + kWhere, "DELETE FROM ENTRG" + kWhere, "DELETE FROM MAQNAEQUPM" + kWhere},
     {Requisito::MaquinasEquipamentos, Requisito::Residuos, Requisito::Entrega}},
};

// Failures name the case, not its bytes.
void PrintTo(const RequirementCase& c, std::ostream* os)
{
    *os << c.name;
}

class Requirements : public Status, public ::testing::WithParamInterface<RequirementCase> {};

TEST_P(Requirements, OfAFullDeclaration)
{
    const RequirementCase& c = GetParam();
    full();
    // full() leaves the status at 1, which would let a complete case pass without any write. From
    // 0, the expected 1 has to be written.
    setStatus(0);
    run(c.statements);

    // Asked before the update, which may delete grant points. In the case of the surface intake
    // gone, the list is thus empty while the outdated point is still there.
    EXPECT_EQ(pending().falhas, c.failed);
    core::Atualizar_Situacao(store.ctx);
    EXPECT_EQ(status(), c.failed.isEmpty() ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(Status, Requirements, ::testing::ValuesIn(kRequirementCases),
                         [](const ::testing::TestParamInfo<RequirementCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must differ: "no unit" becomes no_unit. Two cases
                             // that differ only in punctuation would clash.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(Status, GrantFlagsOfTheRunAndPointsOfKindsThatNoLongerApply)
{
    full();
    run({"DELETE FROM AGUABALNCHIDRC" + kWhere + " AND NRECRSHIDRC = 2"});
    core::Atualizar_Situacao(store.ctx);
    // The general flag stays "sim" here, with two of the three kinds still applying.
    EXPECT_EQ(store.ctx.gOutorga, "sim");
    EXPECT_EQ(store.ctx.gOutorgaSup, "nao");
    EXPECT_EQ(store.ctx.gOutorgaSub, "sim");
    EXPECT_EQ(store.ctx.gOutorgaEfl, "sim");
    EXPECT_EQ(grantPoints("SUP"), 0);
    EXPECT_EQ(grantPoints("SUB"), 1);
    EXPECT_EQ(grantPoints("EFL"), 1);
}

TEST_F(Status, DischargePointsOfAnotherDateGoWhenNoEffluentReachesAWaterBody)
{
    full();
    // The point is moved to another AINFRM first, so a deletion limited to the declaration's own
    // date would leave it behind. The sanitary effluent is left out of the second statement and
    // calls for no discharge grant as it stands.
    run({"UPDATE AGUAOUTRG SET AINFRM = '2001-02-03'" + kWhere + " AND IOUTRG = 'EFL'",
         "UPDATE AGUA SET NDISPSFINAL = 82" + kWhere + " AND NPROCS <> 999901"});
    core::Atualizar_Situacao(store.ctx);
    EXPECT_EQ(store.ctx.gOutorgaEfl, "nao");
    EXPECT_EQ(grantPoints("EFL"), 0);
    EXPECT_EQ(grantPoints("SUP"), 1);
}

// The State table: stored status against a complete and an incomplete
// declaration.
struct StateCase {
    QVariant stored;
    bool complete;
    const char* expected;
    // Whether an UPDATE takes place, even one that leaves the value as it was.
    bool written;
};

TEST_F(Status, StoredStatusByStateAndCompleteness)
{
    // An incomplete declaration gets 0 written over whatever is stored, NULL and 0 included. A
    // complete one is written only when 0 is stored, and goes to 1; 1, 2 and NULL stay untouched.
    const StateCase cases[] = {
        {0, false, "0", true}, {1, false, "0", true}, {2, false, "0", true}, {QVariant(), false, "0", true},
        {0, true, "1", true},  {1, true, "1", false}, {2, true, "2", false}, {QVariant(), true, "Null", false},
    };
    full();
    // Called once, outside the loop, since creating the same table and triggers again would fail.
    logWrites();
    for (const StateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored.toString().toStdString() << ", complete "
                                        << c.complete);
        setStatus(c.stored);
        // Drops the write that setStatus() has just logged. The UPDATE below needs no such care,
        // as EMPRSINVNT has no trigger.
        db().execute("DELETE FROM writes");
        // Incomplete through the management system question, which nothing else reads.
        run({QString("UPDATE EMPRSINVNT SET ISGA = %1").arg(c.complete ? "2" : "NULL") + kWhere});
        core::Atualizar_Situacao(store.ctx);
        EXPECT_EQ(status(), c.expected);
        // An exact count, so it also shows that no grant point was deleted along the way.
        EXPECT_EQ(writes(), c.written ? 1 : 0);
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_F(Status, SimplifiedDeclarationNeedsItsDeliveryAlone)
{
    simplified();
    setStatus(0);
    core::Atualizar_Situacao(store.ctx);
    EXPECT_EQ(status(), "1");
    // Not a full declaration: no grant flags.
    EXPECT_TRUE(store.ctx.gOutorga.isNull());

    // The way back: a status that has reached 1 falls to 0 once the delivery is gone.
    run({"DELETE FROM ENTRG" + kWhere});
    EXPECT_EQ(pending().falhas, QList<Requisito>{Requisito::Entrega});
    core::Atualizar_Situacao(store.ctx);
    EXPECT_EQ(status(), "0");
}

TEST_F(Status, GrantPointsComeBackWhenTheStatusWriteFails)
{
    full();
    // The first statement gives the update a surface-water point to delete. The second makes the
    // declaration incomplete, so that 0 must be written over 1; a complete one would write nothing
    // and never meet the trigger.
    run({"DELETE FROM AGUABALNCHIDRC" + kWhere + " AND NRECRSHIDRC = 2", "DELETE FROM ENTRG" + kWhere});
    db().executeScript("CREATE TEMP TRIGGER locked BEFORE UPDATE ON EMPRS BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    QString failure;
    try {
        // Meets the trigger on purpose, to take the number and text of the error from the engine
        // itself for the dialog expected below. ABORT undoes the statement, so no status changes.
        db().execute("UPDATE EMPRS SET CSITCA = 0");
    } catch (const platform::EngineError& e) {
        failure = QString::number(e.number()) + ":" + e.description();
    }
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n" + failure, Answer::Ok);

    core::Atualizar_Situacao(store.ctx);
    // The point is back because its deletion is undone together with the failed status write. The
    // error ends in the dialog and does not reach the caller.
    EXPECT_EQ(grantPoints("SUP"), 1);
    EXPECT_EQ(status(), "1");
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

TEST_F(Status, ADeclarationWithoutItsInventoryRowFails)
{
    full();
    // Unlike a failed status write, this error reaches the caller as an exception, and no dialog
    // is expected. The status keeps the 1 it had.
    run({"DELETE FROM EMPRSINVNT" + kWhere});
    try {
        core::Atualizar_Situacao(store.ctx);
        FAIL() << "no failure";
    } catch (const platform::EngineError& e) {
        EXPECT_EQ(e.number(), 3021);
    }
    EXPECT_EQ(status(), "1");
}

TEST_F(Status, PendingFactsOfTheSanitaryEffluent)
{
    full();
    core::Pendencias p = pending();
    EXPECT_TRUE(p.temEsgoto);
    EXPECT_EQ(p.unidadeEsgoto.toInt(), 2);
    EXPECT_TRUE(p.outorgas.algum());

    run({"DELETE FROM AGUA" + kWhere + " AND NPROCS = 999901"});
    p = pending();
    EXPECT_FALSE(p.temEsgoto);
    // Without a sanitary effluent the unit is null, not 0.
    EXPECT_TRUE(p.unidadeEsgoto.isNull());
}

}  // namespace
