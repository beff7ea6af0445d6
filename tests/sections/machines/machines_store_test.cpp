/*
 * Runs the machine queries against a test database that starts with a full declaration. Tests add
 * machines of their own through own, then read back the next identifier, the equipment and unit
 * lists, or the rows of a unit. A second declaration is created where a test must show whether a
 * query stays inside one declaration or looks across them.
 */
#include "sections/machines/machines_store.h"

#include "support/fixtures.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

namespace store = machines::store;
using testing_support::DeclarationData;

namespace {

class MachineStore : public ::testing::Test {
protected:
    MachineStore() { key = testing_support::fullDeclarationWithEverySection(db()); }

    platform::Database& db() { return test.db(); }

    // Stores a machine with quantity 1 at step 1 and no power, so a test varies just the key and
    // the name. The capacity unit is set to kNoUnit explicitly.
    void own(const testing_support::DeclarationKey& k, int unit, qint64 code, int ident, const QString& name)
    {
        store::Values v;
        v.cfonte = code;
        v.ident = ident;
        v.qfonte = 1;
        v.capacityUnit = store::kNoUnit;
        v.dfonte = name;
        v.step = 1;
        store::insert(db(), k, unit, v);
    }

    // The constructor body reaches the database through test and then fills key, so both members
    // exist by that time.
    testing_support::TestStore test;
    testing_support::DeclarationKey key;
};

TEST_F(MachineStore, IdentifiersCountEveryUnitOfTheDeclarationOnly)
{
    // 1002 is used once, in unit 2; a code not used yet starts at 1.
    EXPECT_EQ(store::nextIdent(db(), key, 1002), 2);
    EXPECT_EQ(store::nextIdent(db(), key, 1001), 1);
    // The new row is in unit 1 while the existing one is in unit 2, yet the next number moves from
    // 2 to 3: the units share one sequence per code.
    own(key, 1, 1002, 2, QString());
    EXPECT_EQ(store::nextIdent(db(), key, 1002), 3);
    const auto other = testing_support::fullDeclarationWithOneUnit(db(), DeclarationData{258, 7654320});
    EXPECT_EQ(store::nextIdent(db(), other, 1002), 1);
    // Another date of the same company is another declaration.
    EXPECT_EQ(store::nextIdent(db(), {key.code, key.ainfrm.addYears(-1)}, 1002), 1);
}

TEST_F(MachineStore, EquipmentListHoldsOwnCodesOncePerDescription)
{
    const auto other = testing_support::fullDeclarationWithOneUnit(db(), DeclarationData{258, 7654320});
    // Three rows share the code 999001 but carry two descriptions, so two entries are expected:
    // the name repeated in another declaration is merged, and the differing name is kept.
    own(key, 1, 999001, 1, "Zeladora de peças");
    own(other, 1, 999001, 1, "Zeladora de peças");
    own(other, 1, 999001, 2, "Zeladora B");
    const QList<store::Item> items = store::equipment(db());
    int zeladora = 0;
    int zeladoraB = 0;
    for (const store::Item& i : items) {
        // The comparison adds 1 for a match and 0 otherwise.
        zeladora += i.text == "Zeladora de peças";
        zeladoraB += i.text == "Zeladora B";
    }
    EXPECT_EQ(zeladora, 1);
    EXPECT_EQ(zeladoraB, 1);
}

TEST_F(MachineStore, UnitListsOfferNoHeadingsNorExcludedCodes)
{
    QList<qint64> power;
    for (const store::Item& i : store::powerUnits(db()))
        power << i.code;
    EXPECT_EQ(power.first(), 3407);  // "Cavalo-vapor" comes first by name
    EXPECT_FALSE(power.contains(3400));
    EXPECT_FALSE(power.contains(3406));
    EXPECT_TRUE(power.contains(3401));
    EXPECT_EQ(power.size(), 9);
    QList<qint64> capacity;
    for (const store::Item& i : store::capacityUnits(db()))
        capacity << i.code;
    for (qint64 excluded : {900, 1000, 2201, 7605, 99000, 99001})
        EXPECT_FALSE(capacity.contains(excluded)) << excluded;
    for (qint64 offered : {901, 1001, 2401, 3406, 9201})
        EXPECT_TRUE(capacity.contains(offered)) << offered;
}

TEST_F(MachineStore, ListShowsDictionaryAndOwnEquipmentByDescription)
{
    own(key, 1, 999003, 1, "Bancada de montagem");
    const QList<store::Listed> rows = store::machines(db(), key, 1);
    // The two machines already in unit 1 and the added one make three. The row checks below depend
    // on the order by description: Bancada, Cabine, Extrusora.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].description, "Bancada de montagem");
    EXPECT_EQ(rows[1].description, "Cabine de pintura");
    EXPECT_EQ(rows[1].capacitySymbol, "N/A");
    EXPECT_TRUE(rows[1].powerUnit.isNull());
    EXPECT_EQ(rows[2].description, "Extrusora");
    EXPECT_EQ(rows[2].powerSymbol, "kW");
    EXPECT_EQ(rows[2].stepDescription, "Extrusão");
    EXPECT_EQ(store::machines(db(), key, 2).size(), 1);
}

TEST_F(MachineStore, AlterAndDeleteOfAMissingMachineSaySo)
{
    store::Values v;
    v.cfonte = 1001;
    v.ident = 7;
    v.qfonte = 1;
    v.capacityUnit = store::kNoUnit;
    v.step = 1;
    // Identifier 7 of code 1001 was never stored, so a statement that touches no row has to
    // surface as an error instead of passing silently.
    EXPECT_THROW(store::update(db(), key, 1, v, false), platform::EngineError);
    EXPECT_THROW(store::remove(db(), key, 1, 1001, 7), platform::EngineError);
}

}  // namespace
