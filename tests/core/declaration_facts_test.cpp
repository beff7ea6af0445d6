/*
 * Compares two ways of answering the same status check: Verificar_Pendencias asking the database
 * about one declaration, and the same function asking a WholeStoreFacts built over the whole
 * store. A table of shapes gives the cases: each is built by a fixture, altered by its own SQL and
 * kept beside the others in one store. Only when they are all in place is the WholeStoreFacts
 * created, and then both answers are taken for each declaration and must agree, engine failures
 * included. A last test asks about a company code that has no rows.
 */
#include "core/declaration_facts.h"

#include "core/status.h"
#include "support/fixtures.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

#include <functional>

using core::Pendencias;
using namespace testing_support;

namespace {

// Takes two parameters, the municipality and the sequence number, in that order. It is left open
// at the end so that a statement can append a further AND. kShapes copies it while being
// initialised, so it must stay defined above that table.
const QString kWhere = QStringLiteral(" WHERE NMUNCP = ? AND NSEQNC = ?");

// Declaration shapes, all in one store, each under its own company code;
// each statement takes the declaration's code.
struct Shape {
    const char* name;
    std::function<DeclarationKey(platform::Database&, const DeclarationData&)> build;
    // This is what the check is told, not what was built: "simplified read as full" builds a
    // simplified declaration and passes false here.
    bool simplified;
    // Run in order after the build. Each one must hold exactly two placeholders, because the same
    // two values are bound to every statement.
    QStringList statements;
};

// The fixtures can also be called with the database alone, as the last test does. These wrappers
// fix the two-argument form that Shape::build stores.
DeclarationKey every(platform::Database& db, const DeclarationData& d) { return fullDeclarationWithEverySection(db, d); }
DeclarationKey oneUnit(platform::Database& db, const DeclarationData& d) { return fullDeclarationWithOneUnit(db, d); }
DeclarationKey simple(platform::Database& db, const DeclarationData& d) { return simplifiedDeclaration(db, d); }

// A new case needs only a row here. The expected result is never written down, since it comes from
// the declaration's own queries; a row therefore proves that both ways agree, not that a given
// requirement is reported.
const Shape kShapes[] = {
    {"complete", every, false, {}},
    {"one unit and nothing else", oneUnit, false, {}},
    {"one unit, no unit left", oneUnit, false, {"DELETE FROM EMPRSUNIDD" + kWhere}},
    {"simplified", simple, true, {}},
    {"simplified without delivery", simple, true, {"DELETE FROM ENTRG" + kWhere}},
    {"simplified read as full", simple, false, {}},
    {"no raw material", every, false, {"DELETE FROM MATRIPRIMAPRODT" + kWhere + " AND IMATRIPRIMAPRODT = 'M'"}},
    {"products in lower case", every, false,
     {"UPDATE MATRIPRIMAPRODT SET IMATRIPRIMAPRODT = 'p'" + kWhere + " AND IMATRIPRIMAPRODT = 'P'"}},
    {"no machine, no waste", every, false, {"DELETE FROM MAQNAEQUPM" + kWhere, "DELETE FROM RESDU" + kWhere}},
    {"fuel without air source", every, false, {"DELETE FROM AR" + kWhere}},
    {"no fuel, no air source", every, false, {"DELETE FROM COMBS" + kWhere, "DELETE FROM AR" + kWhere}},
    {"no step, no sanitary effluent", every, false,
     {"DELETE FROM EMPRSPROCS" + kWhere, "DELETE FROM AGUA" + kWhere + " AND NPROCS = 999901"}},
    {"sanitary unit without steps", every, false, {"DELETE FROM EMPRSPROCS" + kWhere + " AND NUNIDD = 2"}},
    {"sanitary effluent parked", every, false, {"UPDATE AGUA SET NUNIDD = 999" + kWhere + " AND NPROCS = 999901"}},
    // Two sanitary rows: the lowest unit is the one asked for.
    {"second sanitary effluent on a lower unit without steps", every, false,
     {"DELETE FROM EMPRSPROCS" + kWhere + " AND NUNIDD = 1",
      "INSERT INTO AGUA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, NDISPSFINAL) "
      "SELECT NMUNCP, NSEQNC, AINFRM, 1, 1, NPROCS, 81 FROM AGUA" + kWhere + " AND NPROCS = 999901"}},
    {"sanitary effluent into a river without its name", every, false,
     {"UPDATE AGUA SET NDISPSFINAL = 831, DDISPSFINALCOMPM = NULL" + kWhere + " AND NPROCS = 999901"}},
    {"no effluent", every, false, {"DELETE FROM AGUA" + kWhere}},
    {"no water balance", every, false, {"DELETE FROM AGUABALNCHIDRC" + kWhere}},
    {"surface intake gone", every, false, {"DELETE FROM AGUABALNCHIDRC" + kWhere + " AND NRECRSHIDRC = 2"}},
    {"discharge without a water body, points of another date", every, false,
     {"UPDATE AGUAOUTRG SET AINFRM = '2001-02-03'" + kWhere,
      "UPDATE AGUA SET NDISPSFINAL = 82" + kWhere + " AND NPROCS <> 999901"}},
    {"grant kinds padded and in lower case", every, false,
     {"UPDATE AGUAOUTRG SET IOUTRG = lower(IOUTRG)" + kWhere + " AND IOUTRG = 'SUP'",
      "UPDATE AGUAOUTRG SET IOUTRG = 'SUB '" + kWhere + " AND IOUTRG = 'SUB'"}},
    {"no grant point", every, false, {"DELETE FROM AGUAOUTRG" + kWhere}},
    {"management system answered with empty text", every, false, {"UPDATE EMPRSINVNT SET ISGA = ''" + kWhere}},
    {"management system unanswered, no delivery", every, false,
     {"UPDATE EMPRSINVNT SET ISGA = NULL" + kWhere, "DELETE FROM ENTRG" + kWhere}},
    {"no inventory row", every, false, {"DELETE FROM EMPRSINVNT" + kWhere}},
};

// What the status and the grants give, or the engine failure they end in.
struct Verdict {
    Pendencias p;
    QStringList toDelete;
    // Stays 0 when no EngineError was thrown.
    int failure = 0;
};

// Turns a thrown EngineError into a value, so that a shape on which the check fails can be
// compared like the others. The status is stored before the grants are asked for: if aExcluir()
// throws, p is still filled and only toDelete stays empty.
Verdict verdictOf(const std::function<Pendencias()>& check)
{
    Verdict v;
    try {
        v.p = check();
        v.toDelete = v.p.outorgas.aExcluir();
    } catch (const platform::EngineError& e) {
        v.failure = e.number();
    }
    return v;
}

TEST(WholeStoreFacts, GiveTheStatusAndGrantsOfEachDeclarationsOwnQueries)
{
    TestStore store;
    platform::Database& db = store.db();
    QList<DeclarationKey> keys;
    // Raised before each use, so the shapes get 1001, 1002 and so on under the one municipality
    // 258. Only the sequence number tells their rows apart.
    qint32 nseqnc = 1000;
    for (const Shape& shape : kShapes) {
        // Neighbours on both sides, so that one code's rows never answer for another's.
        const DeclarationKey k = shape.build(db, {258, ++nseqnc, QDate(2024, 3, 15), shape.name});
        for (const QString& sql : shape.statements)
            db.execute(sql, {k.code.nmuncp, k.code.nseqnc});
        keys << k;
    }
    // Must come after the loop, so that it is built over the rows as the statements left them.
    const core::WholeStoreFacts whole(db);

    for (int i = 0; i < keys.size(); ++i) {
        // keys was filled in the order of kShapes, so one index serves both.
        const Shape& shape = kShapes[i];
        const DeclarationKey& k = keys[i];
        SCOPED_TRACE(shape.name);
        const Verdict own = verdictOf([&] { return core::Verificar_Pendencias(db, k.code, k.ainfrm, shape.simplified); });
        const Verdict read =
            verdictOf([&] { return core::Verificar_Pendencias(whole, k.code, k.ainfrm, shape.simplified); });
        // A shape may end in a failure; what counts is that both ways end in the same one, or both
        // in none.
        EXPECT_EQ(read.failure, own.failure);
        EXPECT_EQ(read.p.falhas, own.p.falhas);
        EXPECT_EQ(read.p.temEsgoto, own.p.temEsgoto);
        EXPECT_EQ(read.p.unidadeEsgoto, own.p.unidadeEsgoto);
        const core::Outorgas& a = read.p.outorgas;
        const core::Outorgas& b = own.p.outorgas;
        EXPECT_EQ(QList<bool>({a.superficial, a.subterranea, a.efluentes, a.lancamento}),
                  QList<bool>({b.superficial, b.subterranea, b.efluentes, b.lancamento}));
        EXPECT_EQ(a.comPontos, b.comPontos);
        EXPECT_EQ(a.comPontosDaEmpresa, b.comPontosDaEmpresa);
        EXPECT_EQ(read.toDelete, own.toDelete);
    }
}

// A declaration that has no row anywhere else in the store.
TEST(WholeStoreFacts, ACodeWithoutRowsFailsOnItsInventoryAsItsOwnQueriesDo)
{
    TestStore store;
    const DeclarationKey k = fullDeclarationWithEverySection(store.db());
    const core::WholeStoreFacts whole(store.db());
    const core::CompanyCode stranger{259, 42};
    // Asked directly, a code without rows gives false or an empty optional. Only the status check
    // below turns the absence into an exception.
    EXPECT_FALSE(whole.hasRows(stranger, core::status_store::Section::Units));
    EXPECT_FALSE(whole.sanitaryUnit(stranger).has_value());
    try {
        core::Verificar_Pendencias(whole, stranger, k.ainfrm, false);
        // Reached only if nothing was thrown. FAIL() returns from the test, so the simplified
        // check below is then not run.
        FAIL() << "no failure";
    } catch (const platform::EngineError& e) {
        EXPECT_EQ(e.number(), 3021);
    }
    // Read as simplified, the same code does not throw: the missing delivery is the one
    // requirement reported.
    EXPECT_EQ(core::Verificar_Pendencias(whole, stranger, k.ainfrm, true).falhas,
              QList<core::Requisito>{core::Requisito::Entrega});
}

}  // namespace
