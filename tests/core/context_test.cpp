/*
 * Checks a freshly built context, whose fields must hold their empty values, and how core::truthy
 * reads a variant as yes or no.
 */
#include "core/context.h"

#include <gtest/gtest.h>

namespace {

TEST(Context, StartsEmpty)
{
    core::Context ctx;
    EXPECT_EQ(ctx.gNMUNCP, 0);
    EXPECT_EQ(ctx.gNSEQNC, 0);
    EXPECT_TRUE(ctx.gAINFRM.isNull());
    EXPECT_TRUE(ctx.gTransacao.isEmpty());
    EXPECT_EQ(ctx.gNovoCodigo, 0);
    EXPECT_FALSE(ctx.gDb);
    // No mode until a declaration is opened, and no answer but Ok.
    EXPECT_TRUE(ctx.gModo.isEmpty());
    EXPECT_EQ(ctx.gResposta, platform::Answer::Ok);
    // The declaration's values start unset.
    EXPECT_TRUE(ctx.gSimplificado.isNull());
    EXPECT_EQ(ctx.gNUnidd, 0);
    EXPECT_FALSE(ctx.gMicroEPP);
    EXPECT_FALSE(ctx.gFatorW);
    EXPECT_FALSE(core::truthy(ctx.gErro));
}

TEST(Context, YesNoValuesReadAsTheOldRuntimeDid)
{
    EXPECT_TRUE(core::truthy(true));
    // Not only 1 counts as yes: -1 and 2 do as well, while 0 and a null variant count as no.
    EXPECT_TRUE(core::truthy(-1));
    EXPECT_TRUE(core::truthy(2));
    EXPECT_FALSE(core::truthy(0));
    EXPECT_FALSE(core::truthy(false));
    EXPECT_FALSE(core::truthy(QVariant()));
}

TEST(Context, UsingTheConnectionBeforeItIsOpenIsAnError)
{
    core::Context ctx;
    // gDb merely tests as false while unset; db() throws, so its callers never receive a missing
    // connection.
    EXPECT_THROW(ctx.db(), std::runtime_error);
}

}  // namespace
