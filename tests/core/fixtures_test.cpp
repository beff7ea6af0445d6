/*
 * Builds three declarations in one test database and checks that each keeps its own rows. They
 * differ in sequence number, and the last also in date, so rows written under another
 * declaration's key or date show up in the counts. Two helpers do the counting per table: one
 * finds a declaration's rows, the other those whose date disagrees with its company header.
 */
#include "support/fixtures.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The tables in which the full declaration must have at least one row. A name added here is also
// checked for its date, so the table needs an AINFRM column unless the loop skips it.
const char* const kTransferTables[] = {
    "EMPRS", "EMPRSINVNT", "EMPRSQUEST", "EMPRSUNIDD", "EMPRSPROCS", "MATRIPRIMAPRODT",
    "MATRIPRIMAPRODTESTCG", "MAQNAEQUPM", "COMBS", "COMBSESTCG", "ARCHAMN", "ARCHAMNPOLNT", "AR",
    "ARFONTE", "ARFONTEMATRIPRIMA", "ARPOLNT", "ARECP", "AGUABALNCHIDRC", "AGUABALNCCOMPM", "AGUA",
    "AGUAOUTRG", "AGUAPOLNT", "AGUATRATM", "RESDU", "RESDUDESTN", "RESDUDESTNFORA", "EMPRSMONTR",
    "EMPRSMONTRPOLNT", "ENTRG", "SUGESTOES",
};

// The table name is put into the SQL text because a placeholder can stand only for a value. The
// key itself is bound.
int rowsOf(platform::Database& db, const QString& table, const DeclarationKey& k)
{
    return db.scalar(QString("SELECT count(*) FROM %1 WHERE NMUNCP = ? AND NSEQNC = ?").arg(table),
                     {k.code.nmuncp, k.code.nseqnc})
        .toInt();
}

// Rows of the declaration whose AINFRM is not the company header's date.
int rowsWithAnotherDate(platform::Database& db, const QString& table, const DeclarationKey& k)
{
    // A result of 0 also comes from a table without rows for the declaration, and a null date is
    // not counted, since <> is not true for null. The loop therefore asks for rows of the full
    // declaration separately.
    return db.scalar(QString("SELECT count(*) FROM %1 t JOIN EMPRS e ON e.NMUNCP = t.NMUNCP AND e.NSEQNC = t.NSEQNC "
                             "WHERE t.NMUNCP = ? AND t.NSEQNC = ? AND t.AINFRM <> e.ACADST")
                         .arg(table),
                     {k.code.nmuncp, k.code.nseqnc})
        .toInt();
}

TEST(Fixtures, BuildTheirDeclarationsSideBySide)
{
    TestStore store;
    platform::Database& db = store.db();
    const DeclarationKey simple = simplifiedDeclaration(db);
    const DeclarationKey oneUnit = fullDeclarationWithOneUnit(db, {.nseqnc = 2000007});
    const DeclarationKey full = fullDeclarationWithEverySection(db, {.nseqnc = 3000003, .date = QDate(2023, 11, 2)});

    EXPECT_EQ(simple.ainfrm, QDate(2024, 3, 15));
    EXPECT_EQ(db.scalar("SELECT NSITCA FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?", {simple.code.nmuncp, simple.code.nseqnc}).toInt(), 52);
    // The sanitary effluent waits on unit 999 until a unit takes it.
    EXPECT_EQ(db.scalar("SELECT NUNIDD FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND NPROCS = 999901",
                        {simple.code.nmuncp, simple.code.nseqnc}).toInt(), 999);
    EXPECT_EQ(db.scalar("SELECT NUNIDD FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND NPROCS = 999901",
                        {oneUnit.code.nmuncp, oneUnit.code.nseqnc}).toInt(), 1);
    EXPECT_EQ(rowsOf(db, "EMPRSUNIDD", oneUnit), 1);
    EXPECT_EQ(rowsOf(db, "MATRIPRIMAPRODT", oneUnit), 0);

    for (const char* table : kTransferTables) {
        EXPECT_GT(rowsOf(db, table, full), 0) << table;
        // These two are checked for rows only. EMPRS is the header that supplies the date the
        // others are compared with.
        if (QString(table) == "EMPRS" || QString(table) == "SUGESTOES")
            continue;
        for (const DeclarationKey& k : {simple, oneUnit, full})
            EXPECT_EQ(rowsWithAnotherDate(db, table, k), 0) << table;
    }
    const platform::Rows flags =
        db.query("SELECT SINVNTAR, SINVNTAGUA, ISGA, IMONTR FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?",
                 {full.code.nmuncp, full.code.nseqnc});
    // The size is asserted, not just expected, because the next checks index the first row.
    ASSERT_EQ(flags.size(), 1);
    EXPECT_EQ(flags[0]["SINVNTAR"].toInt(), -1);
    EXPECT_EQ(flags[0]["IMONTR"].toString(), "RG");
    EXPECT_EQ(db.scalar("SELECT AINFRM FROM ARECP WHERE NMUNCP = ? AND NSEQNC = ?", {full.code.nmuncp, full.code.nseqnc}).toDate(),
              QDate(2023, 11, 2));
}

}  // namespace
