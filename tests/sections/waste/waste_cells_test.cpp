/*
 * Checks that readWasteCells turns one stored waste into the texts a list shows, and yields
 * nothing when the key finds no row.
 */
#include "sections/waste/waste_cells.h"
#include "support/fixtures.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

namespace {

TEST(WasteCells, ReadTheWasteAsTheListShowsIt)
{
    testing_support::TestStore store;
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    const auto cells = waste::readWasteCells(store.db(), key, 1, waste::WasteKey{QStringLiteral("A007"), 1});
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->cresdu, "A007");
    EXPECT_EQ(cells->nresduident, "1");
    EXPECT_FALSE(cells->dresdu.isEmpty());
    EXPECT_FALSE(cells->cestdofisco.isEmpty());
    EXPECT_EQ(cells->iclassresdu, "2");
    // The quantity comes with a decimal comma.
    EXPECT_EQ(cells->qresdu, "12,5");
    EXPECT_FALSE(cells->siglaUnidd.isEmpty());

    // One part of the key is wrong at a time: first the unit, then the waste's own number.
    EXPECT_FALSE(waste::readWasteCells(store.db(), key, 2, waste::WasteKey{QStringLiteral("A007"), 1}));
    EXPECT_FALSE(waste::readWasteCells(store.db(), key, 1, waste::WasteKey{QStringLiteral("A007"), 2}));
}

}  // namespace
