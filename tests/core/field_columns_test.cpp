// A table of columns written from the fields bound to them: the statements'
// lists, the binds converted from the drafts, and the row read back as stored.
#include "core/field_columns.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldColumns, ATableWritesTheFieldsConvertedAndReadsTheRowBackAsStored)
{
    testing_support::TestStore store;
    auto& db = store.db();
    db.execute("CREATE TEMP TABLE T (NOME VARCHAR(20), IANEXO SMALLINT, QTDE DOUBLE)");

    const core::RowColumns<core::FieldValues> columns{
        core::fromField("NOME"),
        core::fromField("IANEXO", core::asYesNo),
        core::fromField("QTDE", [](const QVariant& draft) { return draft.toString().replace(',', '.').toDouble(); }),
    };
    EXPECT_EQ(columns.list(), "NOME, IANEXO, QTDE");
    EXPECT_EQ(core::andList(columns.list()), ", NOME, IANEXO, QTDE");
    EXPECT_EQ(core::andList(core::RowColumns<core::FieldValues>{}.list()), "");

    // An answer the values do not hold is written as "no"; a field
    // outside the table is not written.
    const core::FieldValues typed{{"NOME", "Lodo"}, {"QTDE", "2,5"}, {"OUTRA", "fora da tabela"}};
    const QVariantList binds = columns.values(typed);
    ASSERT_EQ(binds.size(), 3);
    EXPECT_EQ(binds[0].toString(), "Lodo");
    EXPECT_EQ(binds[1], QVariant(0));
    EXPECT_DOUBLE_EQ(binds[2].toDouble(), 2.5);
    db.execute(QString("INSERT INTO T (%1) VALUES (%2)").arg(columns.list(), columns.placeholders()), binds);
    db.execute(QString("UPDATE T SET %1").arg(columns.assignments()),
               columns.values({{"NOME", "Areia"}, {"IANEXO", true}, {"QTDE", "3"}}));

    const core::FieldValues read = columns.read(*db.first(QString("SELECT %1 FROM T").arg(columns.list())));
    EXPECT_EQ(read.value("NOME").toString(), "Areia");
    EXPECT_EQ(read.value("IANEXO").toInt(), -1);
    EXPECT_DOUBLE_EQ(read.value("QTDE").toDouble(), 3);
    EXPECT_FALSE(read.contains("OUTRA"));
}

}  // namespace
