#include "core/grants.h"

#include "core/context.h"
#include "support/fixtures.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace testing_support;

namespace {

// The complete fixture's balance has rows of every grant group (2, 3, 14),
// its cooling effluent goes to a river (831) and it has one grant point of
// each kind. Each case changes it and names the flags and points left.
struct GrantCase {
    const char* name;
    QStringList statements;  // each takes the company code
    const char* flags;       // gOutorga, Sup, Sub, Efl
    QStringList kept;        // grant kinds whose points remain
};

const QString kWhere = QStringLiteral(" WHERE NMUNCP = ? AND NSEQNC = ?");

const GrantCase kCases[] = {
    {"every kind", {}, "sim sim sim sim", {"SUP", "SUB", "EFL"}},
    {"surface water alone", {"DELETE FROM AGUABALNCHIDRC" + kWhere + " AND NRECRSHIDRC NOT IN (1, 2)"},
     "sim sim nao nao", {"SUP"}},
    {"discharge without a water body", {"UPDATE AGUA SET NDISPSFINAL = 82" + kWhere + " AND NPROCS <> 999901"},
     "sim sim sim nao", {"SUP", "SUB"}},
    {"discharge into another water body",
     {"DELETE FROM AGUABALNCHIDRC" + kWhere + " AND NRECRSHIDRC NOT IN (61, 62)",
      "UPDATE AGUA SET NDISPSFINAL = 832" + kWhere + " AND NPROCS <> 999901"},
     "sim nao nao sim", {"EFL"}},
    {"no balance", {"DELETE FROM AGUABALNCHIDRC" + kWhere}, "nao nao nao nao", {}},
    // Points under a date other than the declaration's: discharge points go
    // by company code when the balance discharges, the rest by date.
    {"discharge without a water body, points of another date",
     {"UPDATE AGUAOUTRG SET AINFRM = '2001-02-03'" + kWhere,
      "UPDATE AGUA SET NDISPSFINAL = 82" + kWhere + " AND NPROCS <> 999901"},
     "sim sim sim nao", {"SUP", "SUB"}},
    {"no balance, points of another date",
     {"UPDATE AGUAOUTRG SET AINFRM = '2001-02-03'" + kWhere, "DELETE FROM AGUABALNCHIDRC" + kWhere},
     "nao nao nao nao", {"SUP", "SUB", "EFL"}},
};

// Failures name the case, not its bytes.
void PrintTo(const GrantCase& c, std::ostream* os)
{
    *os << c.name;
}

class Grants : public ::testing::TestWithParam<GrantCase> {
protected:
    platform::Database& db() { return store.db(); }

    QString flags() const
    {
        const core::Context& c = store.ctx;
        return QStringList{c.gOutorga, c.gOutorgaSup, c.gOutorgaSub,
                           c.gOutorgaEfl}
            .join(' ');
    }
    QStringList kinds(const DeclarationKey& k)
    {
        QStringList list;
        for (const auto& row : db().query("SELECT IOUTRG FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ? "
                                          "ORDER BY CASE IOUTRG WHEN 'SUP' THEN 1 WHEN 'SUB' THEN 2 ELSE 3 END",
                                          {k.code.nmuncp, k.code.nseqnc}))
            list << row.value(0).toString();
        return list;
    }

    TestStore store;
};

TEST_P(Grants, FlagsAndPointsKept)
{
    const GrantCase& c = GetParam();
    const DeclarationKey k = fullDeclarationWithEverySection(db());
    // Another declaration without any balance row, whose points must stay.
    const DeclarationKey other = fullDeclarationWithEverySection(db(), {.nseqnc = 3000003});
    db().execute("DELETE FROM AGUABALNCHIDRC WHERE NMUNCP = ? AND NSEQNC = ?", {other.code.nmuncp, other.code.nseqnc});
    for (const QString& sql : c.statements)
        db().execute(sql, {k.code.nmuncp, k.code.nseqnc});
    // The open declaration is the other one: the grant flags follow the one given.
    openDeclaration(store.ctx, other);

    core::Atualizar_Outorgas(store.ctx, k.code, k.ainfrm);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(kinds(k), c.kept);
    EXPECT_EQ(kinds(other), (QStringList{"SUP", "SUB", "EFL"}));
}

INSTANTIATE_TEST_SUITE_P(Grants, Grants, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GrantCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(GrantFlags, AFailedRunLeavesThemAtNao)
{
    TestStore store;
    const DeclarationKey k = fullDeclarationWithEverySection(store.db());
    core::Atualizar_Outorgas(store.ctx, k.code, k.ainfrm);
    ASSERT_EQ(store.ctx.gOutorga, "sim");

    store.db().executeScript("DROP TABLE AGUAOUTRG;");
    EXPECT_THROW(core::Atualizar_Outorgas(store.ctx, k.code, k.ainfrm), platform::EngineError);
    EXPECT_EQ(store.ctx.gOutorga, "nao");
    EXPECT_EQ(store.ctx.gOutorgaSup, "nao");
}

}  // namespace
