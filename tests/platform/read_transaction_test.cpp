/*
 * Checks a scope object that holds a transaction on a Database while a run of reads lasts. Pausing
 * ends that transaction, resuming begins one again, and leaving the scope ends it. open() tells
 * whether the object holds a transaction of its own; one begun by other code is left alone.
 */
#include "platform/database.h"
#include "platform/read_transaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using platform::Database;
using platform::ReadTransaction;

namespace {

class ReadTransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<Database>(dir.filePath("t.db"), Database::Mode::CreateIfMissing);
        db->executeScript("CREATE TABLE T (N INT PRIMARY KEY);");
    }

    int count(Database& d) { return d.scalar("SELECT count(*) FROM T").toInt(); }
    // Written by another connection to the file, as another program would.
    void writeFromOutside(int n)
    {
        Database other(db->path());
        other.execute("INSERT INTO T (N) VALUES (?)", {n});
    }

    // Declared before db, so the database is closed before its directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

TEST_F(ReadTransactionTest, HoldsOneTransactionUntilPausedOrLeftHoweverTheScopeEnds)
{
    {
        ReadTransaction t(*db);
        EXPECT_TRUE(t.open());
        EXPECT_TRUE(db->inTransaction());
        EXPECT_EQ(count(*db), 0);
        t.pause();
        EXPECT_FALSE(db->inTransaction());
        // Paused, the store is free for others, and the reads after see it.
        writeFromOutside(1);
        t.resume();
        EXPECT_TRUE(db->inTransaction());
        EXPECT_EQ(count(*db), 1);
    }
    EXPECT_FALSE(db->inTransaction());

    // The query on a table that does not exist throws while t is in scope, and unwinding has to
    // end the transaction.
    EXPECT_THROW(
        {
            ReadTransaction t(*db);
            count(*db);
            db->query("SELECT * FROM MISSING");
        },
        platform::EngineError);
    EXPECT_FALSE(db->inTransaction());
    writeFromOutside(2);
    EXPECT_EQ(count(*db), 2);
}

TEST_F(ReadTransactionTest, ASaveBegunWhilePausedRunsAsWithoutIt)
{
    ReadTransaction t(*db);
    count(*db);
    t.pause();
    db->begin();
    db->execute("INSERT INTO T (N) VALUES (1)");
    // The reads do not take the save's transaction for their own.
    t.resume();
    EXPECT_FALSE(t.open());
    // As t holds nothing, this pause must not end the save's transaction.
    t.pause();
    EXPECT_TRUE(db->inTransaction());
    db->commit();
    t.resume();
    EXPECT_TRUE(t.open());
    EXPECT_EQ(count(*db), 1);
}

TEST_F(ReadTransactionTest, InsideATransactionAlreadyOpenItLeavesThatOneAlone)
{
    db->begin();
    db->execute("INSERT INTO T (N) VALUES (1)");
    {
        ReadTransaction t(*db);
        EXPECT_FALSE(t.open());
        EXPECT_EQ(count(*db), 1);
        t.pause();
        EXPECT_TRUE(db->inTransaction());
    }
    EXPECT_TRUE(db->inTransaction());
    // The rollback still removes the row, which shows that neither the pause nor the end of the
    // scope committed it.
    db->rollback();
    EXPECT_EQ(count(*db), 0);
}

}  // namespace
