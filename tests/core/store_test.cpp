#include "core/store.h"

#include "platform/folders.h"
#include "support/test_store.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

using testing_support::TestStore;

namespace {

QByteArray digest(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(Store, IsCreatedOnceFromTheSchemaAndReopenedUnchanged)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    EXPECT_EQ(path, store.folder() + "/QDX.db");
    ASSERT_FALSE(QFile::exists(path));

    auto db = core::openStore(path);
    EXPECT_TRUE(db->tables().contains("SUGESTOES"));
    db->execute("INSERT INTO SUGESTOES VALUES (?, ?, ?, ?, 0)", {123, 4567, "EMPRESA", "texto"});
    db.reset();
    EXPECT_FALSE(QFile::exists(path + ".new"));
    const QByteArray before = digest(path);

    db = core::openStore(path);
    EXPECT_EQ(db->scalar("SELECT SUGESTAO FROM SUGESTOES WHERE NMUNCP = 123").toString(), "texto");
    db.reset();
    EXPECT_EQ(digest(path), before);
}

TEST(Store, AFileThatIsNotAStoreIsRefusedAndKept)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a store, and not to be lost");
    f.close();
    const QByteArray before = digest(path);

    EXPECT_THROW(core::openStore(path), platform::EngineError);
    EXPECT_EQ(digest(path), before);
}

}  // namespace
