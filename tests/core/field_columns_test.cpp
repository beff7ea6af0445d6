// A table of columns written from the fields bound to them: the statements'
// lists, the binds converted from the drafts, and the row read back as stored.
#include "core/field_columns.h"
#include "core/tables/declaration.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldColumns, ATableWritesTheFieldsConvertedAndReadsTheRowBackAsStored)
{
    testing_support::TestStore store;
    auto& db = store.db();
    db.execute("CREATE TEMP TABLE T (NOME VARCHAR(20), IANEXO SMALLINT, QTDE DOUBLE)");

    const core::RowColumns<core::FieldValues> columns{
        core::fromField(core::named("NOME")),
        core::fromField(core::named("IANEXO"), core::asYesNo),
        core::fromField(core::named("QTDE"), [](const QVariant& draft) { return draft.toString().replace(',', '.').toDouble(); }),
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

// The columns after a given one follow the table's declaration: a column
// declared at its end is written with no line of the store's own, each as
// its kind stores a draft unless the store says otherwise.
TEST(FieldColumns, TheColumnsAfterOneFollowTheTableStoringEachByItsKind)
{
    using namespace core::tables;
    const auto columns = core::fieldColumnsAfter(
        ENTRG::table, ENTRG::NRG, {.own = {{ENTRG::NQUANT, [](const QVariant&) { return QVariant(7); }}}});
    EXPECT_EQ(columns.list(), "NDDD, NTELFN, IANEXO, NQUANT");

    struct Case {
        const char* name;
        core::FieldValues typed;
        QVariantList stored;
    };
    const Case cases[] = {
        {"numbers read with the regional separator, answers as -1",
         {{"NDDD", "11"}, {"NTELFN", "1,5"}, {"IANEXO", true}},
         {11.0, 1.5, -1, 7}},
        {"an empty or unreadable number is none, no answer is no",
         {{"NDDD", " "}, {"NTELFN", "doze"}},
         {QVariant(), QVariant(), 0, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columns.values(c.typed), c.stored) << c.name;

    // After the last column there is nothing left to write.
    EXPECT_EQ(core::fieldColumnsAfter(ENTRG::table, ENTRG::NQUANT).list(), "");
}

}  // namespace
