/*
 * Checks the loads and efficiency that the recalculation writes into pollutant rows. The sanitary
 * cases pass a flow in directly, while the effluent tests pass the texts of the editor's boxes and
 * let the routine derive both flows. Rows are inserted with kUntouched in the result columns, the
 * routine runs, and the rows are read back, so a column that was skipped is told apart from one
 * set to 0. Messages that a case should raise are registered before the call.
 */
#include "loads/recalclcarga1.h"

#include "core/context.h"
#include "loads_fixture.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

#include <optional>

using namespace loads_testing;
using platform::Answer;
using testing_support::TestStore;

namespace {

constexpr int kSanitary = 999901;
constexpr double U = kUntouched;

// One row of the table: the pollutant to insert, the flow to apply and the three stored results. U
// in a result means that the column must not be written.
struct LoadCase {
    const char* name;
    Pollutant pollutant;
    double flow;
    Stored expected;
    const char* failure = nullptr;  // the error routine's text, when the data makes it fail
};

// Takes the two concentrations first and the two units after them, so raw(25, 5) is 25 and 5 mg/L.
// Signs and exponents keep the defaults of Pollutant, a factor of 1.
Pollutant raw(QVariant mantissa, QVariant finalMantissa, QVariant unit = 9101, QVariant finalUnit = 9101)
{
    Pollutant p;
    p.rawMantissa = mantissa;
    p.finalMantissa = finalMantissa;
    p.rawUnit = unit;
    p.finalUnit = finalUnit;
    return p;
}

Pollutant withCode(Pollutant p, int npolnt)
{
    p.npolnt = npolnt;
    return p;
}

Pollutant finalPower(Pollutant p, const char* sign, int exponent)
{
    p.finalSign = sign;
    p.finalExponent = exponent;
    return p;
}

// Takes variants, unlike finalPower, so that a case can store null for both sign and exponent.
Pollutant rawPower(Pollutant p, QVariant sign, QVariant exponent)
{
    p.rawSign = sign;
    p.rawExponent = exponent;
    return p;
}

// 9101 is mg/L (1, "-", 3), 9103 is µg/L (1, "-", 6), 5301 kg/m3 (1, "+", 0).
const LoadCase kCases[] = {
    {"worked example", raw(25, 5), 2.8, {0.07, 0.014, 80}},
    {"pollutant 100", withCode(raw(25, 5), 100), 2.8, {U, U, U}},
    {"pollutant 103", withCode(raw(25, 5), 103), 2.8, {U, U, U}},
    {"pollutant 401", withCode(raw(25, 5), 401), 2.8, {U, U, 80}},
    {"pollutant 402", withCode(raw(25, 5), 402), 2.8, {U, U, 80}},
    {"kilograms per cubic metre", raw(200, 50, 5301, 5301), 2, {400, 100, 75}},
    {"equal in different units", raw(1000, 1, 9103, 9101), 1, {0.001, 0.001, 0}},
    {"both zero", raw(0, 0), 2.8, {0, 0, 0}},
    {"final above raw", raw(5, 25), 2.8, {0.014, 0.07, 0}},
    {"no final concentration", raw(25, QVariant()), 2.8, {0.07, 0, 100}},
    {"no raw unit, final zero", raw(25, 0, QVariant()), 2.8, {0, 0, 0}},
    {"no raw unit, final given", raw(25, 5, QVariant()), 2.8, {0, 0.014, U}},
    {"raw zero, final given", raw(0, 5), 2.8, {0, 0.014, U}},
    {"final divided by a thousand", finalPower(raw(25, 5000), "-", 3), 2.8, {0.07, 0.014, 80}},
    {"raw times a hundred", rawPower(raw(10.32, QVariant(), 5301, 5301), "+", 2), 1, {1032, 0, 100}},
    {"raw unit not in the dictionary", raw(25, 5, 0), 2.8, {U, U, U}},
    {"final unit not in the dictionary", raw(25, 5, 9101, 0), 2.8, {0.07, U, U}},
    {"no raw concentration", raw(QVariant(), 5), 2.8, {U, 0.014, U}},
    {"fourteen and seven", raw(14, 7), 1, {0.014, 0.007, 50}},
    {"two thirds removed", raw(3, 1, 5301, 5301), 1, {3, 1, 66.666}},
    {"no flow", raw(25, 5), 0, {0, 0, 80}},
    {"final unit null", raw(25, 5, 9101, QVariant()), 2.8, {0.07, U, U}},
    {"final unit blank", raw(25, 5, 9101, QString()), 2.8, {0.07, U, U}},
    {"raw unit blank", raw(25, 5, QString()), 2.8, {0, 0.014, U}},
    {"raw sign and exponent null", rawPower(raw(25, 5), QVariant(), QVariant()), 2.8, {U, U, U},
     "Anote este Numero : <13> : Tipos incompatíveis"},
};

// Failures name the case, not its bytes.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class SanitaryLoads : public ::testing::TestWithParam<LoadCase> {
protected:
    void SetUp() override
    {
        // Not opened in the context: the routine works on the key it is given.
        key = testing_support::fullDeclarationWithOneUnit(store.db());
    }
    // Searches without effluent or step and takes the first hit, so the pollutant must already be
    // inserted, and only once for the declaration.
    platform::Row row(int npolnt)
    {
        return store.db().query("SELECT * FROM AGUAPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND NPOLNT = ?",
                                {key.code.nmuncp, key.code.nseqnc, npolnt})
            .first();
    }

    TestStore store;
    DeclarationKey key;
};

// For 25 and 5 mg/L at 2.8 m3/d the loads are 0.025 * 2.8 = 0.07 and 0.005 * 2.8 = 0.014, with 80
// percent removed. A final value above the raw one stores efficiency 0, not a negative number. A
// null or blank raw unit gives load 0, but a null or blank final unit leaves the final load and
// efficiency unwritten.
TEST_P(SanitaryLoads, StoredValues)
{
    const LoadCase& c = GetParam();
    insertPollutant(store.db(), key, 1, kSanitary, 1, c.pollutant);
    if (c.failure)
        store.dialogs.expect(c.failure, Answer::Ok);

    // The row is read after the insert and handed over as it stands in the store, so the routine
    // sees nulls and blanks exactly as stored.
    loads::recalclcarga1(store.ctx, key, row(c.pollutant.npolnt), c.flow);
    const Stored s = stored(store.db(), key, kSanitary, c.pollutant.npolnt);
    // Plain equality is meant: a result such as 0.07 must come back as that decimal, without a
    // stray last digit.
    EXPECT_EQ(s.raw, c.expected.raw);
    EXPECT_EQ(s.final, c.expected.final);
    EXPECT_EQ(s.efficiency, c.expected.efficiency);
}

INSTANTIATE_TEST_SUITE_P(Loads, SanitaryLoads, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest rejects blanks in parameter names.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The effluent editor's save: every pollutant of the effluent it saved,
// with the flows of its boxes; nothing else.
class EffluentLoads : public ::testing::Test {
protected:
    void SetUp() override
    {
        key = testing_support::fullDeclarationWithOneUnit(store.db());
        // These two rows belong to the effluent and step that the tests save, and are the ones
        // that may change. The second is in kg/m3, so its loads are a thousand times those of the
        // same figure in mg/L.
        insertPollutant(store.db(), key, 1, kCooling, 1, raw(25, 5));
        insertPollutant(store.db(), key, 1, kCooling, 1, withCode(raw(200, 50, 5301, 5301), 202));
        // The same pollutant on another effluent and on another step.
        insertPollutant(store.db(), key, 1, kSanitary, 1, raw(25, 5));
        insertPollutant(store.db(), key, 1, kCooling, 2, raw(25, 5));
    }
    // Searches by step as well, because pollutant 201 hangs on two steps of the cooling effluent
    // and stored() would find both. The row must exist, as the first one is read without a check.
    Stored on(int nprocs, int step, int npolnt)
    {
        const platform::Rows rows =
            store.db().query("SELECT QCARGABRUTA, QCARGAFINAL, PEFICNTRATM FROM AGUAPOLNT WHERE NMUNCP = ? AND "
                             "NSEQNC = ? AND NPROCS = ? AND NPROCSIDENT = ? AND NPOLNT = ?",
                             {key.code.nmuncp, key.code.nseqnc, nprocs, step, npolnt});
        return {rows[0].value(0).toDouble(), rows[0].value(1).toDouble(), rows[0].value(2).toDouble()};
    }

    static constexpr int kCooling = 100202;
    TestStore store;
    DeclarationKey key;
};

void expectStored(const Stored& s, const Stored& expected)
{
    EXPECT_EQ(s.raw, expected.raw);
    EXPECT_EQ(s.final, expected.final);
    EXPECT_EQ(s.efficiency, expected.efficiency);
}

TEST_F(EffluentLoads, FlowsOfTheEditorsBoxes)
{
    // 30 m3 once a month and no continuous flow: 1 m3/d before treatment.
    loads::recalcularPoluentesDoEfluente(store.ctx, key, 1, {"", "30", "01/030", "2,5", "100202", "1"});
    // The raw flow is 30 * 1 / 30 = 1 and the discharged flow 2.5. Pollutant 201 gets 0.025 * 1
    // and 0.005 * 2.5 = 0.0125; pollutant 202 gets 200 * 1 and 50 * 2.5 = 125, with (200 - 50) /
    // 200 = 75 percent.
    expectStored(on(kCooling, 1, 201), {0.025, 0.0125, 80});
    expectStored(on(kCooling, 1, 202), {200, 125, 75});
    expectStored(on(kSanitary, 1, 201), {U, U, U});
    expectStored(on(kCooling, 2, 201), {U, U, U});
}

TEST_F(EffluentLoads, ADayPartOfZeroStopsEachPollutant)
{
    // One message for each of the two pollutants: after the first failure is answered, the loop
    // goes on to the second. The division fails before any load is written, so both rows stay
    // untouched.
    store.dialogs.expect("Anote este Numero : <11> : Divisão por zero", Answer::Ok)
        .expect("Anote este Numero : <11> : Divisão por zero", Answer::Cancel);
    loads::recalcularPoluentesDoEfluente(store.ctx, key, 1, {"1", "30", "01/000", "2,5", "100202", "1"});
    expectStored(on(kCooling, 1, 201), {U, U, U});
    expectStored(on(kCooling, 1, 202), {U, U, U});
}

TEST_F(EffluentLoads, AnEmptyDischargedFlowFailsAfterTheRawLoad)
{
    store.dialogs.expect("Anote este Numero : <13> : Tipos incompatíveis", Answer::Ok);
    // The continuous flow of 2 is enough for the raw load, 2 * 0.025 = 0.05, which is written
    // before the empty discharged flow is read. The failure then leaves the other two columns as
    // they were.
    loads::recalclcarga1(store.ctx, key, 1,
                         store.db().query("SELECT * FROM AGUAPOLNT WHERE NPROCS = ? AND NPOLNT = 201 "
                                          "AND NPROCSIDENT = 1", {kCooling}).first(),
                         loads::CaixasEfluente{"2", "", "", "", "100202", "1"});
    expectStored(on(kCooling, 1, 201), {0.05, U, U});
}

TEST_F(EffluentLoads, TheUnhandledVariantStoresTheSameAndThrowsItsFailure)
{
    // Takes the database and not the context, and has to store the same figures as the variant
    // that handles its failures.
    loads::recalcularPoluentesDoEfluenteSemTratamento(store.db(), key, 1, {"", "30", "01/030", "2,5", "100202", "1"});
    expectStored(on(kCooling, 1, 201), {0.025, 0.0125, 80});
    expectStored(on(kCooling, 1, 202), {200, 125, 75});
    expectStored(on(kSanitary, 1, 201), {U, U, U});

    // No box is shown: the caller's transaction gets the failure.
    EXPECT_ANY_THROW(
        loads::recalcularPoluentesDoEfluenteSemTratamento(store.db(), key, 1, {"1", "30", "01/000", "2,5", "100202", "1"}));
    EXPECT_TRUE(store.dialogs.shown().isEmpty());
}

}  // namespace
