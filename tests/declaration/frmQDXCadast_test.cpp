#include "registration_fixture.h"

namespace {

TEST_F(RegistrationTest, OpensFilledFromTheStoredDeclaration)
{
    openExisting();
    auto* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->txtdRazaoSocil->text(), "INDÚSTRIA EXEMPLO LTDA");
    EXPECT_TRUE(unchanged(f));
}

}  // namespace
