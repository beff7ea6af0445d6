// The store at starts the user did not plan for.

#include "core/store.h"

#include "platform/folders.h"
#include "support/other_copy.h"
#include "support/test_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <filesystem>
#include <functional>

using testing_support::OtherCopy;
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

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every entry of a folder, links that lead nowhere included.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Store, ALinkToAMissingOrEmptyStoreIsRefusedNamingBothAndLeftAsItIs)
{
    struct Case {
        const char* what;
        const char* link;    // as written in the link, from the test's folder
        const char* target;  // where it ends, from the test's folder
        std::function<void(const QString& folder)> make;
    };
    const Case cases[] = {
        {"a disk not mounted", "disco/Tavolim/QDX.db", "disco/Tavolim/QDX.db",
         [](const QString& folder) { ASSERT_TRUE(QDir(folder).mkdir("disco")); }},
        {"a store gone from its folder", "disco/QDX.db", "disco/QDX.db",
         [](const QString& folder) { ASSERT_TRUE(QDir(folder).mkdir("disco")); }},
        {"an empty file", "disco/QDX.db", "disco/QDX.db",
         [](const QString& folder) {
             ASSERT_TRUE(QDir(folder).mkdir("disco"));
             writeFile(folder + "/disco/QDX.db", {});
         }},
        {"a link to a link to nothing", "elo", "disco/QDX.db",
         [](const QString& folder) { fs::create_symlink("disco/QDX.db", (folder + "/elo").toStdString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestStore store(TestStore::Start::EmptyFolder);
        const QString path = platform::storePath();
        c.make(store.folder());
        fs::create_symlink(c.link, path.toStdString());
        const QString target = store.folder() + "/" + c.target;
        const bool targetWasThere = QFileInfo::exists(target);
        const QStringList before = entries(store.folder());

        EXPECT_EQ(refusal(path), "O arquivo de dados " + path + " é um link para " + target +
                                     ", que não existe ou está vazio. Verifique se o disco ou a pasta desse arquivo "
                                     "está disponível e inicie o programa novamente.");
        std::error_code ec;
        EXPECT_EQ(fs::read_symlink(path.toStdString(), ec), c.link);
        EXPECT_EQ(QFileInfo::exists(target), targetWasThere);
        if (targetWasThere) {
            EXPECT_EQ(QFileInfo(target).size(), 0);
        }
        EXPECT_EQ(entries(store.folder()), before);
        EXPECT_FALSE(QFileInfo::exists(store.folder() + "/disco/Tavolim"));
    }

    // Once the disk is there, the link is the store.
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    ASSERT_TRUE(QDir(store.folder()).mkdir("disco"));
    const QString target = store.folder() + "/disco/QDX.db";
    core::createStore(target);
    fs::create_symlink("disco/QDX.db", path.toStdString());
    core::openStore(path)->execute(
        "INSERT INTO SUGESTOES (NMUNCP, NSEQNC, DRAZAOSOCIL, SUGESTAO, COD) VALUES (?, ?, ?, ?, 0)",
        {1, 2, "EMPRESA", "no disco"});
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(core::openStore(path)->scalar("SELECT SUGESTAO FROM SUGESTOES").toString(), "no disco");
    EXPECT_EQ(platform::Database(target).scalar("SELECT SUGESTAO FROM SUGESTOES").toString(), "no disco");
}

QString inUse(const QString& path)
{
    return "O arquivo de dados " + path +
           " está sendo usado por outro programa. Feche esse programa e inicie este novamente.";
}

QStringList backups(const QString& folder)
{
    return QDir(folder).entryList({"*.bak"}, QDir::Files, QDir::Name);
}

// A store a version before this one: the postal codes are shipped anew to it.
void makeOlderStore(const QString& path)
{
    core::createStore(path);
    platform::Database(path).execute(QString("PRAGMA user_version = %1").arg(core::kStoreVersion - 1));
}

// Two copies started at the same moment on a folder without a store: one
// builds it, the other is told it is in use, and nothing else is left.
TEST(Store, OfTwoCopiesStartedTogetherOnNoStoreOneBuildsItAndTheOtherIsToldItIsInUse)
{
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        TestStore store(TestStore::Start::EmptyFolder);
        const QString path = platform::storePath();
        {
            OtherCopy one(path);
            OtherCopy other(path);
            const bool oneOpened = one.opened();
            const bool otherOpened = other.opened();
            EXPECT_NE(oneOpened, otherOpened);
            EXPECT_EQ((oneOpened ? other : one).refusal(), inUse(path));
        }
        EXPECT_EQ(entries(store.folder()), QStringList{"QDX.db"});
        auto db = core::openStore(path);
        EXPECT_EQ(db->scalar("PRAGMA user_version").toInt(), core::kStoreVersion);
        EXPECT_GT(db->scalar("SELECT count(*) FROM MUNCP").toInt(), 0);
    }
}

// An upgrade cut short (the program killed, the power gone) has copied the
// store and written part of the upgrade over it; the engine's journal puts
// the store back as it was at the next start, whose upgrade then takes no
// second copy of it. A copy cut short goes, and a copy from an earlier,
// different upgrade stays.
TEST(Store, AnUpgradeCutShortAndTriedAgainKeepsOneCopyOfTheStore)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    core::createStore(path);
    platform::Database(path).execute("PRAGMA user_version = 0");
    const QString earlier = path + ".2023-05-02.bak";
    ASSERT_TRUE(QFile::copy(path, earlier));
    makeOlderStore(path + ".tmp");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + ".tmp", path));
    const QByteArray before = digest(path);
    const QByteArray earlierBytes = digest(earlier);
    ASSERT_NE(earlierBytes, before);

    // The first try's copy was cut short; the second's is whole.
    writeFile(path + ".bak.new", "SQLite format 3");
    const QString taken = path + ".2024-01-10.bak";
    ASSERT_TRUE(QFile::copy(path, taken));
    // Its upgrade wrote pages over the store, the journal beside it, when it was cut off.
    {
        platform::Database db(path);
        db.execute("PRAGMA cache_size = 1");
        db.begin();
        db.execute("UPDATE CEP SET NREGNL = NREGNL + 1");
        ASSERT_TRUE(QFile::copy(path, path + ".cut"));
        ASSERT_TRUE(QFile::copy(path + "-journal", path + ".cut-journal"));
        db.rollback();
    }
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + ".cut", path));
    ASSERT_TRUE(QFile::rename(path + ".cut-journal", path + "-journal"));
    ASSERT_NE(digest(path), before);

    auto db = core::openStore(path);
    EXPECT_EQ(db->scalar("PRAGMA user_version").toInt(), core::kStoreVersion);
    db.reset();
    EXPECT_EQ(backups(store.folder()), QStringList({"QDX.db.2023-05-02.bak", "QDX.db.2024-01-10.bak"}));
    EXPECT_EQ(digest(taken), before);
    EXPECT_EQ(digest(earlier), earlierBytes);
    EXPECT_FALSE(QFile::exists(path + ".bak.new"));
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

// A disk of its own, of the size given, mounted on a folder for the test's
// time: a store there meets a full disk as on the user's machine.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes) : folder_(folder)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = ::mount("tavolim-teste", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

    // Fills the disk but for about bytes.
    void leave(qint64 bytes)
    {
        struct statvfs disk {};
        ASSERT_EQ(::statvfs(QFile::encodeName(folder_).constData(), &disk), 0);
        qint64 fill = qint64(disk.f_bavail) * qint64(disk.f_frsize) - bytes;
        QFile filler(fillerPath());
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray block(64 * 1024, '\0');
        for (; fill > 0; fill -= block.size())
            ASSERT_EQ(filler.write(block.left(qMin<qint64>(fill, block.size()))), qMin<qint64>(fill, block.size()));
        ASSERT_TRUE(filler.flush());
    }
    void makeRoom() { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return folder_ + "/outros-arquivos"; }

    QString folder_;
    bool mounted_ = false;
};

TEST(Store, AnUpgradeOnAFullDiskIsToldNamingTheStoreAndChangesNothing)
{
    struct Case {
        const char* what;
        std::function<qint64(qint64 store)> room;
        int backupsLeft;
    };
    const Case cases[] = {
        {"no room at all", [](qint64) { return 0; }, 0},
        {"no room for its copy", [](qint64) { return 64 * 1024; }, 0},
        // The copy, whole, stands for the next start's upgrade.
        {"room for its copy, not for the upgrade", [](qint64 store) { return store + 64 * 1024; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestStore store(TestStore::Start::EmptyFolder);
        SmallDisk disk(store.folder(), 8 * 1024 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << "a disk of the test's own needs the right to mount one";
        const QString path = platform::storePath();
        makeOlderStore(path);
        const QByteArray before = digest(path);
        disk.leave(c.room(QFileInfo(path).size()));

        EXPECT_EQ(refusal(path), "O arquivo de dados " + path +
                                     " não pode ser gravado, porque não há espaço no disco. Libere espaço no disco e "
                                     "tente novamente.");
        EXPECT_EQ(digest(path), before);
        EXPECT_EQ(backups(store.folder()).size(), c.backupsLeft);
        QStringList left = entries(store.folder());
        left.removeAll("outros-arquivos");
        left.removeAll("QDX.db");
        for (const QString& b : backups(store.folder()))
            left.removeAll(b);
        EXPECT_EQ(left, QStringList());

        // With room made, the next start upgrades it, with one copy of it beside it.
        disk.makeRoom();
        auto db = core::openStore(path);
        EXPECT_EQ(db->scalar("PRAGMA user_version").toInt(), core::kStoreVersion);
        db.reset();
        ASSERT_EQ(backups(store.folder()).size(), 1);
        EXPECT_EQ(digest(store.folder() + "/" + backups(store.folder()).first()), before);
    }
}

}  // namespace
