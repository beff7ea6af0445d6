// A join's select list and the read of its rows made from one column table
// whose names are qualified by the join's aliases.
#include "core/joined_columns.h"
#include "core/row_columns.h"
#include "platform/number_text.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

namespace {

struct Joined {
    QString code;
    double quantity = 0;
    QString name;
};

TEST(JoinedColumns, OneTableMakesTheSelectListOfAJoinAndReadsItsRowsBack)
{
    testing_support::TestStore store;
    auto& db = store.db();
    db.execute("CREATE TEMP TABLE T1 (CODE VARCHAR(4), QTDE DOUBLE)");
    db.execute("CREATE TEMP TABLE T2 (CODE VARCHAR(4), NAME VARCHAR(20))");
    db.execute("INSERT INTO T1 VALUES ('A1', 2.5)");
    db.execute("INSERT INTO T2 VALUES ('A1', 'Lodo')");

    // Both tables have CODE: the table says which one.
    const core::RowColumns<Joined> columns{
        core::column(core::named("X.CODE"), &Joined::code),
        core::column(core::named("X.QTDE"), &Joined::quantity),
        core::column(core::named("Y.NAME"), &Joined::name),
    };
    EXPECT_EQ(columns.list(), "X.CODE, X.QTDE, Y.NAME");
    const auto row =
        db.first(QStringLiteral("SELECT %1 FROM T1 X JOIN T2 Y ON Y.CODE = X.CODE").arg(columns.list()));
    ASSERT_TRUE(row);
    const Joined j = columns.read(core::JoinedRow(*row));
    EXPECT_EQ(j.code, "A1");
    EXPECT_DOUBLE_EQ(j.quantity, 2.5);
    EXPECT_EQ(j.name, "Lodo");

    // Shown as a grid cell: the number with the regional comma.
    const core::JoinedRow cells(*row, platform::regionalCell);
    EXPECT_EQ(cells["X.QTDE"].toString(), "2,5");
    EXPECT_EQ(cells["CODE"].toString(), "A1");
    EXPECT_EQ(core::unqualified("R.CRESDU"), "CRESDU");
    EXPECT_EQ(core::unqualified("CRESDU"), "CRESDU");
}

}  // namespace
