// The store at starts the user did not plan for.

#include "core/store.h"

#include "platform/folders.h"
#include "support/test_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using testing_support::TestStore;

namespace {

namespace fs = std::filesystem;

QByteArray digest(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString refusal(const QString& path)
{
    try {
        core::openStore(path);
    } catch (const core::StoreRefused& e) {
        return e.message();
    } catch (const platform::EngineError& e) {
        return QString::number(e.number()) + ":" + e.description();
    }
    return "opened";
}

// The close mark lets a start skip the pages' check, not the tables': a store
// of this version lacking a table or a column is refused though its size and
// time are those the program closed it with (a copy of the store and its mark
// taken elsewhere, times kept).
TEST(Store, AStoreOfThisVersionLackingATableOrColumnIsRefusedThoughItsCloseMarkMatches)
{
    struct Case {
        const char* what;
        const char* change;
    };
    const Case cases[] = {
        {"a column", "ALTER TABLE EMPRS DROP COLUMN DEMAIL"},
        {"a table", "DROP TABLE SUGESTOES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestStore store(TestStore::Start::EmptyFolder);
        const QString path = platform::storePath();
        core::openStore(path).reset();
        const fs::path file(path.toStdString());
        const auto closed = fs::last_write_time(file);
        const auto size = fs::file_size(file);
        platform::Database(path).execute(c.change);
        ASSERT_EQ(fs::file_size(file), size);
        fs::last_write_time(file, closed);
        const QByteArray before = digest(path);

        EXPECT_EQ(refusal(path),
                  "O arquivo de dados " + path + " está danificado ou não é um arquivo de dados do programa.");
        EXPECT_EQ(digest(path), before);
    }
}

// The check reads a table's columns from the statement the store keeps for
// it: a name in a comment or a text there is no column, a quoted one is.
TEST(Store, AColumnNamedOnlyInACommentOrATextOfItsTablesStatementIsMissing)
{
    struct Case {
        const char* what;
        const char* line;  // in place of the column's own
        bool opens;
    };
    const Case cases[] = {
        {"in a comment", "    -- , DEMAIL,\n", false},
        {"in a comment between marks", "    /* , DEMAIL VARCHAR(50) */\n", false},
        {"in another column's default text", "    DOUTRO VARCHAR(9) DEFAULT ', DEMAIL',\n", false},
        {"quoted, in small letters", "    \"demail\" VARCHAR(50) COLLATE NOCASE_PT,\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestStore store(TestStore::Start::EmptyFolder);
        const QString path = platform::storePath();
        core::createStore(path);
        {
            platform::Database db(path);
            QString sql = db.scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'EMPRS'").toString();
            const QString own = "    DEMAIL VARCHAR(50) COLLATE NOCASE_PT,\n";
            ASSERT_TRUE(sql.contains(own));
            sql.replace(own, c.line);
            db.execute("PRAGMA writable_schema = ON");
            db.execute("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = 'EMPRS'", {sql});
        }
        EXPECT_EQ(refusal(path), c.opens ? QString("opened")
                                         : "O arquivo de dados " + path +
                                               " está danificado ou não é um arquivo de dados do programa.");
    }
}

}  // namespace
