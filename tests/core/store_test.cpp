/*
 * Checks how opening a data store behaves: when it creates, accepts, upgrades or refuses the file
 * at a path, and what it leaves on disk afterwards. A typical test sets up a TestStore folder,
 * brings the file into some state, opens it through core::openStore and compares the returned
 * database or the refusal text with what is expected. Refusals must also leave the file as it was,
 * so many tests hash it before and after. Connections are closed before a file is hashed or handed
 * to the next opener, because an open one can still hold locks or unwritten changes.
 */
#include "core/store.h"

#include "platform/folders.h"
#include "support/as_another_user.h"
#include "support/fixtures.h"
#include "support/other_copy.h"
#include "support/test_store.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

using testing_support::TestStore;

namespace {

// Hashes the whole file, so two equal results mean the bytes did not change. A file that cannot be
// opened fails the test through EXPECT but still returns a value, the hash of no bytes.
QByteArray digest(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The first open has to find nothing and build the store. The second must return the row written
// in between without altering a byte.
TEST(Store, IsCreatedOnceFromTheSchemaAndReopenedUnchanged)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    EXPECT_EQ(path, store.folder() + "/QDX.db");
    ASSERT_FALSE(QFile::exists(path));

    auto db = core::openStore(path);
    EXPECT_TRUE(db->tables().contains("SUGESTOES"));
    db->execute("INSERT INTO SUGESTOES (NMUNCP, NSEQNC, DRAZAOSOCIL, SUGESTAO, COD) VALUES (?, ?, ?, ?, 0)",
                {123, 4567, "EMPRESA", "texto"});
    // Closes the database so that the hash below describes the finished file and the second open
    // starts without another connection in its way.
    db.reset();
    EXPECT_FALSE(QFile::exists(path + ".new"));
    const QByteArray before = digest(path);

    db = core::openStore(path);
    EXPECT_EQ(db->scalar("SELECT SUGESTAO FROM SUGESTOES WHERE NMUNCP = 123").toString(), "texto");
    db.reset();
    EXPECT_EQ(digest(path), before);
}

// Replaces whatever the file held, and empty bytes leave a file of length zero. The data is on
// disk when this returns, since QFile closes in its destructor. A failed ASSERT leaves just this
// helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Turns the outcome of an open into text: the refusal's message, or "opened" when there was none.
// A store that does open is closed again at once, because its handle is discarded. Other exception
// types pass through and fail the calling test.
QString refusal(const QString& path)
{
    try {
        core::openStore(path);
    } catch (const core::StoreRefused& e) {
        return e.message();
    }
    return "opened";
}

TEST(Store, AStoreAnotherProgramIsWritingIsRefusedAndKept)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    // Creates the store and closes it, so the later refusal can come from nothing but the other
    // connection's transaction.
    core::openStore(path).reset();
    const QByteArray before = digest(path);
    // The other program is in the middle of a save; reading still works.
    platform::Database other(path);
    // IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait until the first
    // write.
    other.execute("BEGIN IMMEDIATE");
    other.execute("INSERT INTO SUGESTOES (NMUNCP, NSEQNC, DRAZAOSOCIL, SUGESTAO, COD) VALUES (?, ?, ?, ?, 0)",
                  {1, 2, "OUTRO", "PROGRAMA"});
    EXPECT_EQ(refusal(path), "O arquivo de dados " + QDir::toNativeSeparators(path) +
                                 " está sendo usado por outro programa. Feche esse programa e inicie este novamente.");
    // Gives up the lock and the uncommitted row. The hash must come after this to show that
    // neither program changed the file.
    other.rollback();
    EXPECT_EQ(digest(path), before);
    // The other connection is still open here but has no transaction, so it was the pending write
    // that caused the refusal.
    EXPECT_NE(core::openStore(path), nullptr);
}

TEST(Store, AFileThatIsNotAStoreIsRefusedAndKept)
{
    struct Case {
        const char* what;
        // Builds the bad file at the given path. It returns void, which the ASSERT macros inside
        // the lambdas need.
        std::function<void(const QString&)> make;
    };
    // The cases go from files that were never databases to real stores damaged in different
    // places. The torn header is 16 bytes of signature plus 84 of filler, 100 in all, the length
    // of an SQLite header. The explicit 16 keeps the signature's closing null byte, which a plain
    // C string would drop.
    const Case cases[] = {
        {"text", [](const QString& p) { writeFile(p, "not a store, and not to be lost"); }},
        {"a page of noise", [](const QString& p) { writeFile(p, QByteArray(4096, '\xA5')); }},
        {"a torn database header",
         [](const QString& p) { writeFile(p, QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\xFF')); }},
        {"a store with a broken page",
         [](const QString& p) {
             core::createStore(p);
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The store must be longer than 16384 bytes, so that the block overwritten below,
             // bytes 8192 to 12287, lies inside it and does not extend it.
             ASSERT_GT(f.size(), 4 * 4096);
             // Leaves the first 8192 bytes alone, so the file still starts with a valid header and
             // the damage shows up just when later pages are read.
             f.seek(2 * 4096);
             f.write(QByteArray(4096, '\xA5'));
         }},
        // Far from the first pages, past what the check keeps in memory.
        {"a store with its last page broken",
         [](const QString& p) {
             core::createStore(p);
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(f.size() - 4096);
             f.write(QByteArray(4096, '\xA5'));
         }},
        {"a store cut short",
         [](const QString& p) {
             core::createStore(p);
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Halves the file and rounds down to a multiple of 4096, so it ends on a block
             // boundary. With 51 blocks, 208896 bytes, half is 104448, which holds 25 whole
             // blocks, and 102400 bytes remain.
             ASSERT_TRUE(f.resize(f.size() / 2 / 4096 * 4096));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for every case, so no file from the previous one can affect the result.
        TestStore store(TestStore::Start::EmptyFolder);
        const QString path = platform::storePath();
        c.make(path);
        const QByteArray before = digest(path);

        EXPECT_EQ(refusal(path), "O arquivo de dados " + path +
                                     " está danificado ou não é um arquivo de dados do programa.");
        // A refused file may still be worth rescuing, so it must stay byte for byte as it was
        // found.
        EXPECT_EQ(digest(path), before);
        EXPECT_FALSE(QFile::exists(path + ".new"));
    }
}

// The page-by-page check runs at every start but one on a store just as
// the program closed it: a page broken underneath shows as soon as the
// file's time or size says it changed.
TEST(Store, AStoreChangedSinceTheProgramClosedItIsCheckedAgain)
{
    struct Case {
        const char* what;
        // Whether the modification time is put back after the damage. The size is the same in
        // every case, since the last block is overwritten in place.
        bool sameTime;
        bool closedByTheProgram;
        // True where the broken page is expected to go unnoticed.
        bool opens;
    };
    // All three stores get the same damage. The first opens despite it, which shows that the page
    // check was skipped. A later time brings the check back in the second, and the third has no
    // earlier close by the program to rely on.
    const Case cases[] = {
        {"as the program closed it", true, true, true},
        {"changed after the program closed it", false, true, false},
        {"never closed by the program", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestStore store(TestStore::Start::EmptyFolder);
        const QString path = platform::storePath();
        // Creating a store does not count as the program having closed it. That takes the open and
        // reset that follow in two of the cases.
        core::createStore(path);
        if (c.closedByTheProgram)
            core::openStore(path).reset();
        const std::filesystem::path file(path.toStdString());
        // Has to be read before the damage is written, as that write moves the time forward.
        const auto closed = std::filesystem::last_write_time(file);
        {
            // The inner block closes the file before its time is set. Buffered bytes written out
            // later would change the time again.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(f.size() - 4096);
            f.write(QByteArray(4096, '\xA5'));
        }
        // Sets the time in both cases, so the result does not depend on how quickly the write
        // followed the close.
        std::filesystem::last_write_time(file, c.sameTime ? closed : closed + std::chrono::seconds(1));
        if (c.opens)
            EXPECT_NO_THROW(core::openStore(path));
        else
            EXPECT_EQ(refusal(path), "O arquivo de dados " + path +
                                         " está danificado ou não é um arquivo de dados do programa.");
    }
}

TEST(Store, AFolderInThePlaceOfTheStoreIsRefused)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_EQ(refusal(path),
              "O arquivo de dados " + path + " está danificado ou não é um arquivo de dados do programa.");
    // The refusal must not have removed the folder or put a file in its place.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(Store, AnEmptyFileBecomesANewStore)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    // A file of length zero holds nothing to lose, so opening it is expected to work as if it were
    // missing, unlike the damaged files above.
    writeFile(path, {});

    auto db = core::openStore(path);
    EXPECT_TRUE(db->tables().contains("EMPRS"));
    EXPECT_EQ(db->scalar("PRAGMA user_version").toInt(), core::kStoreVersion);
    EXPECT_GT(db->scalar("SELECT count(*) FROM MUNCP").toInt(), 0);  // reference data too
    // execute gives the number of rows changed, so 1 means the new store accepts writes.
    EXPECT_EQ(db->execute("INSERT INTO SUGESTOES (NMUNCP, NSEQNC, DRAZAOSOCIL, SUGESTAO, COD) VALUES (?, ?, ?, ?, 0)",
                          {1, 2, "EMPRESA", "texto"}),
              1);
    db.reset();
    EXPECT_FALSE(QFile::exists(path + ".new"));
    // There was no content to save, so no backup may appear.
    EXPECT_TRUE(QDir(store.folder()).entryList({"*.bak"}, QDir::Files).isEmpty());

    db = core::openStore(path);
    EXPECT_EQ(db->scalar("SELECT SUGESTAO FROM SUGESTOES WHERE NMUNCP = 1").toString(), "texto");
}

// A store as an earlier program left it: no version, no suggestions table and
// the company e-mail column missing, with two companies in it.
void makeOlderStore(const QString& path)
{
    // Starts from a current store and takes parts away, so whatever is not removed below matches
    // the current schema.
    core::createStore(path);
    platform::Database db(path);
    db.execute("DROP TABLE SUGESTOES");
    db.execute("ALTER TABLE EMPRS DROP COLUMN DEMAIL");
    const QString insert =
        "INSERT INTO EMPRS (NMUNCP, NSEQNC, DRAZAOSOCIL, ACADST, CSITCA, NRCQA) VALUES (?, ?, ?, ?, ?, ?)";
    db.execute(insert, {258, 1234560, "INDÚSTRIA EXEMPLO LTDA", "2024-03-15", 1, 77});
    db.execute(insert, {100, 42, "ÁGUA LIMPA", "2023-01-02", 0, QVariant()});
    // Zero is also what SQLite reports for a database whose version was never set. The connection
    // closes on return, so the caller can hash the file straight away.
    db.execute("PRAGMA user_version = 0");
}

TEST(Store, AnOlderStoreIsBackedUpAndUpgradedKeepingItsRows)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    makeOlderStore(path);
    // The reference for the backup: the copy made during the upgrade must match the old store
    // exactly.
    const QByteArray before = digest(path);
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    // A backup taken earlier today stays as it is.
    writeFile(path + "." + day + ".bak", "earlier backup");

    auto db = core::openStore(path);
    EXPECT_EQ(db->scalar("PRAGMA user_version").toInt(), core::kStoreVersion);
    EXPECT_TRUE(db->tables().contains("SUGESTOES"));
    QStringList names;
    for (const platform::Column& c : db->columns("EMPRS"))
        names << c.name;
    // The column comes back in its place, not at the end.
    EXPECT_EQ(names.indexOf("DEMAIL"), names.indexOf("DDATUM") + 1);
    EXPECT_FALSE(db->tables().contains("EMPRS_anterior"));

    // Sorting by NMUNCP puts company 100 first and 258 second, the reverse of the order in which
    // they were inserted.
    const platform::Rows rows =
        db->query("SELECT NMUNCP, NSEQNC, DRAZAOSOCIL, ACADST, CSITCA, NRCQA, DEMAIL FROM EMPRS ORDER BY NMUNCP");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["DRAZAOSOCIL"].toString(), "ÁGUA LIMPA");
    EXPECT_EQ(rows[0]["ACADST"].toDate(), QDate(2023, 1, 2));
    EXPECT_TRUE(rows[0]["NRCQA"].isNull());
    EXPECT_EQ(rows[1]["NSEQNC"].toInt(), 1234560);
    EXPECT_EQ(rows[1]["CSITCA"].toInt(), 1);
    EXPECT_EQ(rows[1]["NRCQA"].toInt(), 77);
    EXPECT_TRUE(rows[1]["DEMAIL"].isNull());
    // The key and the text comparison of the rebuilt table hold as before.
    EXPECT_EQ(db->scalar("SELECT NMUNCP FROM EMPRS WHERE DRAZAOSOCIL = ?", {"água limpa"}).toInt(), 100);
    // The pair 100 and 42 is already in the table, so this insert fails only if the rebuilt table
    // kept its key.
    EXPECT_THROW(db->execute("INSERT INTO EMPRS (NMUNCP, NSEQNC, ACADST) VALUES (?, ?, ?)", {100, 42, "2024-01-01"}),
                 platform::EngineError);
    EXPECT_GT(db->scalar("SELECT count(*) FROM MUNCP").toInt(), 0);
    db->execute("UPDATE EMPRS SET DEMAIL = ? WHERE NMUNCP = ?", {"a@b.com.br", 100});
    db.reset();

    QFile earlier(path + "." + day + ".bak");
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier backup");
    // Today's plain backup name was already taken, so the old store must be found under the same
    // name with ".2" added.
    EXPECT_EQ(digest(path + "." + day + ".2.bak"), before);

    // Upgraded once: the next start takes no backup.
    const QByteArray upgraded = digest(path);
    db = core::openStore(path);
    db.reset();
    EXPECT_EQ(digest(path), upgraded);
    // The two are the backup planted by the test and the one from the upgrade. A third would mean
    // that the second open upgraded again.
    EXPECT_EQ(QDir(store.folder()).entryList({"*.bak"}, QDir::Files).size(), 2);
}

// Every row of a table, in one order, as text.
QStringList tableRows(platform::Database& db, const QString& table)
{
    QStringList rows;
    for (const platform::Row& r : db.query("SELECT * FROM \"" + table + "\"")) {
        QStringList values;
        // Marks a null as its own text, so it does not compare equal to an empty string. A row
        // with 258 and 5 becomes "258|5".
        for (int i = 0; i < r.size(); ++i)
            values << (r.value(i).isNull() ? QStringLiteral("<null>") : r.value(i).toString());
        rows << values.join(u'|');
    }
    // SELECT without ORDER BY promises no order, and a table that was rebuilt or refilled may
    // return its rows differently.
    rows.sort();
    return rows;
}

// Store versions that shipped reference tables a later version replaces.
constexpr int kBeforeThePostalRanges = 1;
// These constants are values of user_version, which shipAsOf writes into the store.
constexpr int kBeforeTheAgencysOffices = 2;

// The shipped tables an upgrade replaces, as an older version shipped them.
void shipAsOf(platform::Database& db, int version)
{
    // Empties the table first, so that just the four sample offices remain and a leftover is easy
    // to spot after the upgrade.
    db.execute("DELETE FROM REGNL");
    db.executeScript(R"(
        INSERT INTO REGNL (NREGNL, DRESMDREGNL, DLOGRD, NLOGRD, DBAIRR, CCEP, NDDD, NTELFN, NDDDFAX, NFAX, DEMAIL, ISITCA)
        VALUES (1, 'Sede', 'Avenida Central', '137', 'Centro', 1000007, 11, 36351575, 11, 36351576,
                'sede@orvale.exemplo.br', NULL),
               (6, 'Agência Ambiental de Campinas', 'Avenida dos Trabalhadores', '322', 'Centro', 13000042, 19,
                31646431, 19, 31646432, 'campinas@orvale.exemplo.br', NULL),
               (23, 'Agência Ambiental de Santo André', 'Rua das Flores', '951', 'Centro', 9000161, 11, 38218418,
                11, 38218419, 'santoandre@orvale.exemplo.br', NULL),
               (45, 'Agência Ambiental de Tatuapé', 'Rua das Palmeiras', '1765', 'Centro', 1000315, 11, 36422312,
                11, 36422313, 'tatuape@orvale.exemplo.br', NULL);
        DELETE FROM MUNCPUGRHI;
        INSERT INTO MUNCPUGRHI (NMUNCP, NUGRHI) VALUES (235, 10), (235, 17), (258, 5), (714, 6);
    )");
    // The older of the two versions had postal codes as patterns such as '130**', so its table is
    // replaced outright. The other keeps the current rows and changes just the office for two
    // values of NMUNCP.
    if (version == kBeforeThePostalRanges) {
        db.execute("DELETE FROM CEP");
        db.execute(
            "INSERT INTO CEP (NMUNCP, CCEP, NREGNL) VALUES (258, '130**', 6), (714, '010**', 1), (150, '1790*', 9)");
    } else {
        // The real ranges, served by the sample's offices.
        db.execute("UPDATE CEP SET NREGNL = 23 WHERE NMUNCP = 686");
        db.execute("UPDATE CEP SET NREGNL = 9 WHERE NMUNCP = 150");
    }
    db.execute(QString("PRAGMA user_version = %1").arg(version));
}

// A store of an older version: a declaration of every section in it, its
// own codes, and the shipped tables as that version had them.
TEST(Store, AnUpgradedStoreGetsTheShippedPlaceTablesAndKeepsEveryOtherRow)
{
    // Splits the tables in two: these must end up as a new store has them, and the others must
    // keep their rows.
    const QStringList shipped = {"CEP", "REGNL", "MUNCPUGRHI"};
    for (const int version : {kBeforeThePostalRanges, kBeforeTheAgencysOffices}) {
        SCOPED_TRACE(version);
        TestStore store(TestStore::Start::EmptyFolder);
        const QString path = platform::storePath();
        core::createStore(path);
        // The shipped rows as a new store has them. They must be read before shipAsOf overwrites
        // them.
        QHash<QString, QStringList> fresh;
        {
            platform::Database db(path);
            for (const QString& table : shipped)
                fresh.insert(table, tableRows(db, table));
            testing_support::fullDeclarationWithEverySection(db);
            db.execute("INSERT INTO DICNRMATRIPRIMA (CMATRIPRIMA, DMATRIPRIMA) VALUES (?, ?)",
                       {99990001, "CAL VIRGEM"});
            shipAsOf(db, version);
        }
        // Taken after the last change to the store, through a new connection, so it holds what the
        // upgrade will find.
        QHash<QString, QStringList> before;
        {
            platform::Database db(path);
            for (const QString& table : db.tables())
                if (!shipped.contains(table))
                    before.insert(table, tableRows(db, table));
        }
        // Without rows here, the comparison of kept tables could pass on empty lists and prove
        // little.
        ASSERT_GT(before.value("EMPRS").size(), 0);

        auto db = core::openStore(path);
        EXPECT_EQ(db->scalar("PRAGMA user_version").toInt(), core::kStoreVersion);
        for (const QString& table : shipped)
            EXPECT_EQ(tableRows(*db, table), fresh.value(table)) << table.toStdString();
        EXPECT_EQ(db->scalar("SELECT count(*) FROM CEP WHERE NMUNCP = 150 AND CCEP = '1790*'").toInt(), 0);
        EXPECT_EQ(db->scalar("SELECT count(*) FROM REGNL WHERE DEMAIL LIKE '%orvale.exemplo.br'").toInt(), 0);
        // shipAsOf gave 235 two rows, with 10 and 17, so a count of one shows they were replaced
        // and not added to.
        EXPECT_EQ(db->scalar("SELECT count(*) FROM MUNCPUGRHI WHERE NMUNCP = 235").toInt(), 1);
        QStringList tables = db->tables();
        for (const QString& table : shipped)
            tables.removeAll(table);
        // Compares the names both ways, so a table that was lost and one left over from the
        // upgrade would both fail.
        EXPECT_EQ(QSet<QString>(tables.begin(), tables.end()), QSet<QString>(before.keyBegin(), before.keyEnd()));
        for (const QString& table : tables)
            EXPECT_EQ(tableRows(*db, table), before.value(table)) << table.toStdString();
        db.reset();
        EXPECT_EQ(QDir(store.folder()).entryList({"*.bak"}, QDir::Files).size(), 1);
    }
}

using testing_support::OtherCopy;

TEST(Store, ASecondCopyOnTheSameStoreIsRefusedUntilTheFirstEnds)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    const QString inUse =
        "O arquivo de dados " + path + " está sendo usado por outro programa. Feche esse programa e inicie este novamente.";
    {
        OtherCopy first(path);  // on a store it creates
        ASSERT_TRUE(first.opened());
        const QByteArray before = digest(path);
        // The store is tried from this process and then from another copy, and both must get the
        // same message.
        EXPECT_EQ(refusal(path), inUse);
        OtherCopy second(path);
        EXPECT_EQ(second.refusal(), inUse);
        EXPECT_EQ(digest(path), before);
        EXPECT_TRUE(QDir(store.folder()).entryList({"*.bak"}, QDir::Files).isEmpty());

        // Killed, the first copy holds nothing.
        first.kill();
        // This handle lives to the end of the block. That keeps the third copy out, and its
        // destruction lets the fourth in.
        auto db = core::openStore(path);
        EXPECT_TRUE(db->tables().contains("EMPRS"));
        // And this one now holds the store in turn.
        OtherCopy third(path);
        EXPECT_EQ(third.refusal(), inUse);
    }
    // Closed, it holds nothing either.
    OtherCopy fourth(path);
    EXPECT_TRUE(fourth.opened());
}

// A store of this version that lacks a column, changed by another program
// after this one closed it, or never opened by it.
TEST(Store, AStoreOfThisVersionLackingAColumnIsRefusedAsDamaged)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    const QString damaged =
        "O arquivo de dados " + path + " está danificado ou não é um arquivo de dados do programa.";
    for (const bool closedByTheProgram : {true, false}) {
        SCOPED_TRACE(closedByTheProgram);
        QFile::remove(path);
        // Removes the companion file too, so the second round cannot pass for a store the program
        // has closed before.
        QFile::remove(path + ".fechado");
        if (closedByTheProgram)
            core::openStore(path).reset();
        else
            core::createStore(path);
        // The version number stays current. The same column missing from a store of version 0
        // leads to an upgrade, but here it counts as damage. The temporary connection closes at
        // the end of the statement, before the hash is taken.
        platform::Database(path).execute("ALTER TABLE EMPRS DROP COLUMN DEMAIL");
        const QByteArray before = digest(path);
        EXPECT_EQ(refusal(path), damaged);
        EXPECT_EQ(digest(path), before);
    }
    // A missing table, too.
    QFile::remove(path);
    core::createStore(path);
    platform::Database(path).execute("DROP TABLE SUGESTOES");
    EXPECT_EQ(refusal(path), damaged);
    EXPECT_TRUE(QDir(store.folder()).entryList({"*.bak"}, QDir::Files).isEmpty());
}

TEST(Store, AStoreOfANewerVersionIsRefusedUntouched)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    core::createStore(path);
    {
        platform::Database db(path);
        // Raises the number and nothing else, so the tables are ones this program knows and the
        // refusal rests on the version alone.
        db.execute(QString("PRAGMA user_version = %1").arg(core::kStoreVersion + 5));
    }
    const QByteArray before = digest(path);

    EXPECT_EQ(refusal(path), "O arquivo de dados " + path + " foi criado por uma versão mais nova do programa.");
    EXPECT_EQ(digest(path), before);
    EXPECT_TRUE(QDir(store.folder()).entryList({"*.bak"}, QDir::Files).isEmpty());
}

TEST(Store, ADatabaseWithNoneOfTheProgramsTablesIsNotTakenForAStore)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();
    {
        platform::Database db(path, platform::Database::Mode::CreateIfMissing);
        // A sound SQLite file with version 0, just like the older store that gets upgraded. What
        // sets it apart is that it has none of the program's tables.
        db.execute("CREATE TABLE agenda (nome TEXT)");
    }
    const QByteArray before = digest(path);
    EXPECT_EQ(refusal(path),
              "O arquivo de dados " + path + " está danificado ou não é um arquivo de dados do programa.");
    EXPECT_EQ(digest(path), before);
}

using testing_support::AsAnotherUser;

TEST(Store, AStoreThatCannotBeOpenedOrCreatedIsRefusedNamingTheFileAndTheCause)
{
    using std::filesystem::perms;
    struct Case {
        const char* what;
        // Makes the store at the path given and returns the path to open.
        std::function<QString(const QString& folder)> make;
        // Applied to the folder after make has run, since make still needs to write there.
        perms folder;
        QString message;  // %1 the path opened
    };
    const Case cases[] = {
        {"an unreadable store",
         [](const QString& folder) {
             const QString p = folder + "/QDX.db";
             core::createStore(p);
             // Comes after the store is complete, so the file is valid and its permissions are the
             // sole obstacle.
             std::filesystem::permissions(p.toStdString(), perms::none);
             return p;
         },
         perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
         "O arquivo de dados %1 não pode ser lido. Verifique se o arquivo e a sua pasta permitem leitura e "
         "gravação."},
        {"an empty store in a folder that cannot be written",
         [](const QString& folder) {
             const QString p = folder + "/QDX.db";
             writeFile(p, {});
             return p;
         },
         perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec | perms::others_read |
             perms::others_exec,
         "O arquivo de dados %1 não pode ser criado. Verifique se a sua pasta permite gravação e se há espaço "
         "no disco."},
        {"a folder under a file",
         [](const QString& folder) {
             // The path runs through an ordinary file, so its folder cannot be created whatever
             // the permissions are.
             writeFile(folder + "/arquivo", "not a folder");
             return folder + "/arquivo/casa/QDX.db";
         },
         perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
         "O arquivo de dados %1 não pode ser criado, porque a sua pasta não pode ser criada. Verifique se as "
         "pastas do caminho existem e permitem gravação."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestStore store(TestStore::Start::EmptyFolder);
        const QString path = c.make(store.folder());
        // Noted before the open, so that a file which gained content can be told from one that had
        // some from the start.
        const bool wasEmpty = QFileInfo::exists(path) && QFileInfo(path).size() == 0;
        const std::filesystem::path folder(store.folder().toStdString());
        std::filesystem::permissions(folder, c.folder);
        QString message;
        {
            // Lasts to the end of this block, so the open runs as the other user while the
            // permissions are changed and restored outside it.
            const AsAnotherUser other;
            try {
                core::openStore(path);
                message = "opened";
            } catch (const core::StoreRefused& e) {
                message = e.message();
            } catch (const platform::EngineError& e) {
                // An engine error matches none of the expected messages, so the comparison fails
                // and prints its number and description.
                message = QString::number(e.number()) + ":" + e.description();
            }
        }
        // Gives access back before the checks below, which need to look inside the folder.
        std::filesystem::permissions(folder, perms::owner_all);
        // In the last case nothing exists at the path, and setting permissions on a missing file
        // would throw.
        if (QFileInfo(path).exists())
            std::filesystem::permissions(path.toStdString(), perms::owner_read | perms::owner_write);
        EXPECT_EQ(message, c.message.arg(QDir::toNativeSeparators(path)));
        // Nothing is left beside it, and an empty file stays empty.
        EXPECT_FALSE(QFile::exists(path + ".new"));
        if (wasEmpty) {
            EXPECT_EQ(QFileInfo(path).size(), 0);
        }
    }
}

}  // namespace

// The start opens the store on a thread while the frame is made: what the
// frame then gets is what opening it there and then would have given.
TEST(Store, OpenedAheadItIsTakenByTheNextOpenOfItsPath)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const QString path = platform::storePath();

    core::openStoreAhead(path);
    auto db = core::openStore(path);
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->tables().contains("SUGESTOES"));  // created on the thread
    db.reset();

    // A refusal reaches the open that takes it, with its own message.
    writeFile(path, "isto não é um banco de dados, só um texto qualquer com mais de cem bytes "
                    "para que o arquivo não pareça vazio nem pequeno demais.");
    // Opens the path directly first, to get the message that the open prepared ahead must repeat.
    const QString refused = refusal(path);
    // Without this, two successful opens would both give "opened" and the comparison below would
    // pass.
    ASSERT_NE(refused, "opened");
    core::openStoreAhead(path);
    EXPECT_EQ(refusal(path), refused);

    // Another path is opened afresh; the store opened ahead is let go.
    const QString other = store.folder() + "/outro.db";
    // The path still holds the plain text, so this attempt ends in a refusal. Opening the other
    // path must succeed all the same and not receive it.
    core::openStoreAhead(path);
    db = core::openStore(other);
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->tables().contains("SUGESTOES"));
}
