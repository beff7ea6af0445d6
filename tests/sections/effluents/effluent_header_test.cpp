#include "sections/effluents/effluent_header.h"
#include "support/fixtures.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

namespace {

using effluents::EffluentKey;

TEST(EffluentHeader, ReadsTheEffluentAsTheBoxesShowIt)
{
    testing_support::TestStore store;
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    const auto h = effluents::readHeader(store.db(), key, 1, EffluentKey{100202, 1});
    ASSERT_TRUE(h);
    EXPECT_EQ(h->txtimetdovazao, "L");
    EXPECT_EQ(h->txtnperdclancmdia, "02/030");
    EXPECT_EQ(h->txtqdescthora, "1,5");
    EXPECT_EQ(h->txtddispsfinalcompm, QStringLiteral("RIBEIRÃO DAS ANHUMAS"));
    EXPECT_EQ(h->txtqvazaorecrc, "0,4");
    EXPECT_EQ(h->txtq710, "");
    EXPECT_EQ(h->txtqexpntq710, "");
    EXPECT_EQ(h->txtnprocs, "100202");
    EXPECT_EQ(h->txtnProcsIdent, "1");
    EXPECT_FALSE(h->txtdProcs.isEmpty());
    EXPECT_EQ(h->txtqVazao, "12,5");
    EXPECT_EQ(h->txtqdesct, "6");
    EXPECT_EQ(h->txtndispsfinal, "831");
    EXPECT_FALSE(h->txtddispsresmdfinal.isEmpty());

    EXPECT_FALSE(effluents::readHeader(store.db(), key, 2, EffluentKey{100202, 1}));
    EXPECT_FALSE(effluents::readHeader(store.db(), key, 1, EffluentKey{100202, 2}));
}

TEST(EffluentHeader, NullAndZeroShowEmpty)
{
    EXPECT_EQ(effluents::Trata_Nulo(QVariant()), "");
    EXPECT_EQ(effluents::Trata_Nulo(0), "");
    EXPECT_EQ(effluents::Trata_Nulo(0.0), "");
    EXPECT_EQ(effluents::Trata_Nulo(2.5), "2,5");
    EXPECT_EQ(effluents::Trata_Nulo(QStringLiteral("E")), "E");
}

}  // namespace
