/*
 * Runs Database against a scratch SQLite file and checks what goes in, what comes back and how
 * failures are reported. Most tests share a fixture that builds a new store with a master table, a
 * detail table that refers to it, and a table with a column of each declared type it covers. Rows
 * can be read as a whole with query() or in place with forEachRow(), and several tests hold the
 * second to the results of the first. The rest covers letter case and accents in comparisons, LIKE
 * matching, transactions, and opening files that are missing or are not databases.
 */
#include "platform/database.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using platform::ColumnKind;
using platform::Database;
using platform::EngineError;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no test runs without its
        // directory.
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<Database>(dir.filePath("t.db"), Database::Mode::CreateIfMissing);
        // The UNIQUE on DNOME follows its collation, so names that differ only in letter case
        // collide. The reference from DETLH to MASTR is what lets the failure test provoke both a
        // missing master and a master still in use.
        db->executeScript(R"(
            CREATE TABLE MASTR (NCOD INT PRIMARY KEY, DNOME VARCHAR(40) COLLATE NOCASE_PT UNIQUE);
            CREATE TABLE DETLH (NCOD INT REFERENCES MASTR (NCOD), NITEM SMALLINT, PRIMARY KEY (NCOD, NITEM));
            CREATE TABLE KINDS (SFLAG YESNO, NBYTE TINYINT, NINT SMALLINT, NLONG INT, NBIG BIGINT,
                                VMONEY CURRENCY, QSNGL FLOAT, QDBL DOUBLE, ADATA DATE, HHORA TIME,
                                ADTHR DATETIME, DTEXTO VARCHAR(12) COLLATE NOCASE_PT,
                                KMEMO LONGTEXT COLLATE NOCASE_PT);
        )");
    }

    // Declared before db, so it is destroyed after it: the store is closed before its directory is
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

TEST(ColumnKinds, DeclaredTypesMapBackToTheirKinds)
{
    struct Case {
        const char* declared;
        ColumnKind kind;
        int size;
    } cases[] = {
        {"YESNO", ColumnKind::YesNo, 0},        {"TINYINT", ColumnKind::Byte, 0},
        {"SMALLINT", ColumnKind::Integer, 0},   {"INT", ColumnKind::Long, 0},
        {"BIGINT", ColumnKind::BigInt, 0},      {"CURRENCY", ColumnKind::Currency, 0},
        {"FLOAT", ColumnKind::Single, 0},       {"DOUBLE", ColumnKind::Double, 0},
        {"DATE", ColumnKind::Date, 0},          {"TIME", ColumnKind::Time, 0},
        {"DATETIME", ColumnKind::DateTime, 0},  {"VARCHAR(50)", ColumnKind::Text, 50},
        {"varchar ( 7 )", ColumnKind::Text, 7}, {"LONGTEXT", ColumnKind::Memo, 0},
        {"BLOB", ColumnKind::Other, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a kind without a length must really write 0 to pass.
        int size = -1;
        EXPECT_EQ(platform::kindFromDeclaredType(c.declared, &size), c.kind) << c.declared;
        EXPECT_EQ(size, c.size) << c.declared;
    }
}

TEST_F(DatabaseTest, ListsColumnsInDefinitionOrderWithTheirKinds)
{
    const auto cols = db->columns("KINDS");
    // Fatal on a mismatch, because the checks below index up to column 12.
    ASSERT_EQ(cols.size(), 13);
    EXPECT_EQ(cols[0].name, "SFLAG");
    EXPECT_EQ(cols[0].kind, ColumnKind::YesNo);
    EXPECT_EQ(cols[11].name, "DTEXTO");
    EXPECT_EQ(cols[11].size, 12);
    EXPECT_EQ(cols[12].kind, ColumnKind::Memo);
    // The tables come back in alphabetical order, not in the order the script creates them.
    EXPECT_EQ(db->tables(), QStringList({"DETLH", "KINDS", "MASTR"}));
}

TEST_F(DatabaseTest, ValuesGoInAsParametersAndComeBackWithTheirKinds)
{
    // Pasted into the SQL, this text would close the string and drop a table; as a parameter it is
    // only text. Its 31 characters also exceed the VARCHAR(12) it goes into and must come back
    // whole, since SQLite does not enforce declared lengths.
    const QString hostile = "O'Brien'); DROP TABLE MASTR; --";
    db->execute("INSERT INTO KINDS VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {true, 7, -3, 123456, qlonglong(12345678000195), 1.5, 0.25, 0.07, QDate(2024, 2, 29),
                 QTime(13, 5, 9), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), hostile, QVariant()});
    const auto rows = db->query("SELECT * FROM KINDS");
    ASSERT_EQ(rows.size(), 1);
    const auto& r = rows.first();
    EXPECT_EQ(r["SFLAG"].toLongLong(), -1);  // yes is -1
    EXPECT_EQ(r["nbig"].toLongLong(), 12345678000195);  // names ignore letter case
    EXPECT_EQ(r["QDBL"].toDouble(), 0.07);
    EXPECT_EQ(r["ADATA"].toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(r["HHORA"].toTime(), QTime(13, 5, 9));
    EXPECT_EQ(r["ADTHR"].toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(r["DTEXTO"].toString(), hostile);
    EXPECT_TRUE(r["KMEMO"].isNull());
    // The date bound in the WHERE must take the same form as the stored one, or the comparison
    // would find no row.
    EXPECT_EQ(db->scalar("SELECT ADATA FROM KINDS WHERE ADATA = ?", {QDate(2024, 2, 29)}).toDate(),
              QDate(2024, 2, 29));
    // Shows that the DROP TABLE inside the text was never run.
    EXPECT_TRUE(db->tables().contains("MASTR"));
    // An unknown column name throws instead of giving an empty value, so a misspelt name cannot
    // pass for NULL.
    EXPECT_THROW(r["NOPE"], EngineError);
}

// Stored dates and times come back as the format parser reads them, or as
// their text where it reads none: the common texts are read by hand.
TEST_F(DatabaseTest, DatesAndTimesReadAsTheirFormatReadsThem)
{
    // Several wrong texts, such as "2024x02-29" and "abcd-ef-gh", have the ten characters of a
    // good date, so checking the length alone would let them through. Others have the right shape
    // but name no day: 2023 has no February 29, and Qt's calendar has no year 0.
    const QStringList dates = {"2024-02-29", "2023-02-29", "0001-01-01", "0000-01-01", "9999-12-31", "2024-13-01",
                               "2024-2-9",   "2024-02-9",  " 2024-02-2", "2024x02-29", "abcd-ef-gh", "2024-02-29 "};
    const QStringList times = {"13:05:09", "23:59:59", "24:00:00", "1:05:09", "13:5:09", "13:05:60", "ab:cd:ef"};
    const QStringList moments = {"2024-01-02 03:04:05", "2024-01-02", "2024-02-30", "2024-1-2", "2024-01-02 3:04"};
    for (const QString& text : dates)
        db->execute("INSERT INTO KINDS (ADATA, DTEXTO) VALUES (?, ?)", {text, text});
    // DTEXTO keeps a second copy of the text as written, from which the check works out the
    // expected value. The moments below keep theirs in KMEMO.
    for (const QString& text : times)
        db->execute("INSERT INTO KINDS (HHORA, DTEXTO) VALUES (?, ?)", {text, text});
    for (const QString& text : moments)
        db->execute("INSERT INTO KINDS (ADTHR, KMEMO) VALUES (?, ?)", {text, text});
    // Each row fills just one of the three date and time columns, and the one that is not null
    // tells which list the row came from.
    const auto check = [&](const platform::Row& r) {
        const QString text = r["DTEXTO"].toString();
        if (!r["ADTHR"].isNull()) {
            const QString written = r["KMEMO"].toString();
            QDateTime parsed = QDateTime::fromString(written, "yyyy-MM-dd HH:mm:ss");
            // A moment without a time counts as midnight: "2024-01-02" reads as 2024-01-02
            // 00:00:00. "2024-02-30" parses neither way, so its text is expected.
            if (!parsed.isValid() && QDate::fromString(written, "yyyy-MM-dd").isValid())
                parsed = QDateTime(QDate::fromString(written, "yyyy-MM-dd"), QTime(0, 0));
            EXPECT_EQ(r["ADTHR"], parsed.isValid() ? QVariant(parsed) : QVariant(written)) << written.toStdString();
        } else if (r["ADATA"].isNull()) {
            const QTime parsed = QTime::fromString(text, "HH:mm:ss");
            EXPECT_EQ(r["HHORA"], parsed.isValid() ? QVariant(parsed) : QVariant(text)) << text.toStdString();
        } else {
            const QDate parsed = QDate::fromString(text, "yyyy-MM-dd");
            EXPECT_EQ(r["ADATA"], parsed.isValid() ? QVariant(parsed) : QVariant(text)) << text.toStdString();
        }
    };
    const QString sql = "SELECT ADATA, HHORA, DTEXTO, ADTHR, KMEMO FROM KINDS";
    const auto rows = db->query(sql);
    // 12 dates, 7 times and 5 moments make 24 rows.
    ASSERT_EQ(rows.size(), dates.size() + times.size() + moments.size());
    for (const platform::Row& r : rows)
        check(r);
    int n = 0;
    // The same SQL runs again, now row by row, and n pairs each row with its place in the query()
    // result.
    db->forEachRow(sql, {}, [&](const platform::StepRow& r) {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(r.value(i), rows.at(n).value(i)) << n << ":" << i;
        ++n;
    });
}

// A date read in place is the date its value gives, whatever the column
// holds: dates, moments and times as written or not, other texts, numbers.
TEST_F(DatabaseTest, ADateReadInPlaceIsTheOneItsValueGives)
{
    // Each value goes into all five columns, whatever their declared type, so a date column also
    // meets numbers, times and an empty text.
    const QVariantList written = {"2024-02-29", "2023-02-29", "0001-01-01", "0000-01-01", "2024-2-9", "29/02/2024",
                                  "2024-01-02 03:04:05", "13:05:09", "2024-02-29 ", "", 20240229, 2.5, QVariant()};
    for (const QVariant& v : written)
        db->execute("INSERT INTO KINDS (ADATA, ADTHR, HHORA, DTEXTO, NLONG) VALUES (?, ?, ?, ?, ?)", {v, v, v, v, v});
    int n = 0;
    db->forEachRow("SELECT ADATA, ADTHR, HHORA, DTEXTO, NLONG FROM KINDS", {}, [&](const platform::StepRow& r) {
        // The expected date is whatever the QVariant from value() converts to. Where that gives no
        // date, date() must return an invalid QDate too.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(r.date(i), r.value(i).toDate()) << written.at(n).toString().toStdString() << " column " << i;
        ++n;
    });
    // Guards against a walk that ends early, which would otherwise pass with fewer comparisons.
    EXPECT_EQ(n, written.size());
}

// The rows handed over in place hold what query() gives, value by value.
TEST_F(DatabaseTest, ForEachRowHandsEveryRowInPlace)
{
    using Type = platform::StepRow::Type;
    db->execute("INSERT INTO KINDS (NBIG, QDBL, DTEXTO, ADATA) VALUES (?, ?, ?, ?)",
                {qlonglong(12345678000195), 0.07, QString::fromUtf8("AÇÃO"), QDate(2024, 2, 29)});
    // The columns left out are NULL, so the second row compares nulls through both ways of
    // reading.
    db->execute("INSERT INTO KINDS (NBIG) VALUES (?)", {-1});
    // The ORDER BY fixes which row comes first, and the checks for n == 0 rely on it.
    const QString sql = "SELECT NBIG, QDBL, DTEXTO, ADATA, KMEMO FROM KINDS WHERE NBIG <> ? ORDER BY rowid";
    const auto rows = db->query(sql, {0});
    int n = 0;
    db->forEachRow(sql, {0}, [&](const platform::StepRow& r) {
        // Inside the lambda a failed ASSERT leaves only this call; the walk goes on to the next
        // row.
        ASSERT_EQ(r.size(), 5);
        for (int i = 0; i < r.size(); ++i)
            EXPECT_EQ(r.value(i), rows.at(n).value(i)) << n << ":" << i;
        if (n == 0) {
            EXPECT_EQ(r.type(0), Type::Integer);
            EXPECT_EQ(r.integer(0), 12345678000195);
            EXPECT_EQ(r.type(1), Type::Float);
            EXPECT_EQ(r.real(1), 0.07);
            EXPECT_EQ(r.type(2), Type::Text);
            // The text is handed over as UTF-8: Ç is C3 87 and Ã is C3 83, so four letters take
            // six bytes. The last \x83 ends at the O because O is no hex digit; a letter from A to
            // F there would be read as part of the escape.
            EXPECT_EQ(r.utf8(2).toByteArray(), QByteArray("A\xC3\x87\xC3\x83O"));
            EXPECT_EQ(r.type(4), Type::Null);
        }
        ++n;
    });
    EXPECT_EQ(n, 2);
    // What the callback throws ends the walk, and the statement is ready again.
    n = 0;
    EXPECT_THROW(db->forEachRow(sql, {0}, [&](const platform::StepRow&) {
        ++n;
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    // Two rows match, so a count of 1 shows that the walk stopped at the throw.
    EXPECT_EQ(n, 1);
    n = 0;
    // Binding -1 this time filters out the second row and leaves the one with the large number. A
    // statement still standing past its first row would miss it and count 0.
    db->forEachRow(sql, {-1}, [&](const platform::StepRow& r) { n += int(r.integer(0) == 12345678000195); });
    EXPECT_EQ(n, 1);
    EXPECT_THROW(db->forEachRow("SELECT * FROM NOPE", {}, [](const platform::StepRow&) {}), EngineError);
}

TEST_F(DatabaseTest, EachKindOfFailureIsToldApart)
{
    // One master row with one detail row is enough for every constraint case below. None of the
    // statements succeeds, so each case finds the same data.
    db->execute("INSERT INTO MASTR VALUES (1, 'ÁGUA')");
    db->execute("INSERT INTO DETLH VALUES (1, 1)");
    struct Case {
        const char* sql;
        EngineError::Failure failure;
    } cases[] = {
        {"INSERT INTO MASTR VALUES (1, 'OUTRO')", EngineError::Failure::DuplicateKey},
        {"INSERT INTO MASTR VALUES (2, 'água')", EngineError::Failure::DuplicateKey},  // unique ignores case
        {"DELETE FROM MASTR WHERE NCOD = 1", EngineError::Failure::HasDependents},
        {"INSERT INTO DETLH VALUES (9, 1)", EngineError::Failure::NoMaster},
        {"INSERT INTO NOSUCH VALUES (1)", EngineError::Failure::Other},
        {"SELEC 1", EngineError::Failure::Other},
    };
    for (const Case& c : cases) {
        try {
            db->execute(c.sql);
            // Reached only if the statement did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no failure for " << c.sql;
        } catch (const EngineError& e) {
            EXPECT_EQ(e.failure(), c.failure) << c.sql;
            EXPECT_TRUE(e.source().contains("DAO")) << c.sql;
            EXPECT_FALSE(e.description().isEmpty()) << c.sql;
            EXPECT_NE(e.number(), 0) << c.sql;
        }
    }
    // A failed statement leaves its kept copy usable.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM MASTR").toInt(), 1);
}

TEST_F(DatabaseTest, TextComparesWithoutLetterCaseButWithAccents)
{
    // The subquery counts the rows before the insert, so the names get the codes 1 to 6.
    for (const char* name : {"ÁGUA", "abacaxi", "Água-de-coco", "agulha", "Zinco", "água doce"})
        db->execute("INSERT INTO MASTR VALUES ((SELECT count(*) FROM MASTR) + 1, ?)", {QString::fromUtf8(name)});
    EXPECT_EQ(db->scalar("SELECT count(*) FROM MASTR WHERE DNOME = ?", {"água"}).toInt(), 1);
    // Letter case is ignored but accents are not: "agua" is a different word from "água".
    EXPECT_EQ(db->scalar("SELECT count(*) FROM MASTR WHERE DNOME = ?", {"agua"}).toInt(), 0);
    QStringList order;
    for (const auto& r : db->query("SELECT DNOME FROM MASTR ORDER BY DNOME"))
        order << r["DNOME"].toString();
    // Á sorts among the a's, which puts the three água names between abacaxi and agulha, with the
    // space ahead of the hyphen. Plain byte order would place them after agulha.
    EXPECT_EQ(order, QStringList({"abacaxi", "ÁGUA", "água doce", "Água-de-coco", "agulha", "Zinco"}));

    // The user's wildcards are "*" and "?", while "%" and "_" stand for themselves, so the last
    // two patterns find nothing. "*a" finds ÁGUA and agulha; "?GUA" must cover the whole name and
    // finds only ÁGUA.
    struct Like {
        const char* userPattern;
        int matches;
    } likes[] = {
        {"*ÁGUA*", 3}, {"água*", 3}, {"ag*", 1}, {"?GUA", 1}, {"*a", 2}, {"z*", 1}, {"%", 0}, {"_GUA", 0},
    };
    for (const Like& l : likes)
        EXPECT_EQ(db->scalar("SELECT count(*) FROM MASTR WHERE DNOME LIKE ? ESCAPE '\\'",
                             {Database::likePattern(QString::fromUtf8(l.userPattern))})
                      .toInt(),
                  l.matches)
            << l.userPattern;
}

// "text LIKE pattern", with "\" as the escape unless told otherwise (an
// empty escape: no ESCAPE clause).
bool like(Database& db, const QString& text, const QString& pattern, const char* escape = "\\")
{
    // Without the clause SQLite calls the two-argument form of like(), with it the three-argument
    // one. Each can be replaced separately, so the cases need to reach both.
    if (!*escape)
        return db.scalar("SELECT ? LIKE ?", {text, pattern}).toBool();
    return db.scalar("SELECT ? LIKE ? ESCAPE ?", {text, pattern, QString::fromUtf8(escape)}).toBool();
}

TEST_F(DatabaseTest, LikeMatchesWildcardsAndEscapesIgnoringLetterCase)
{
    // A pattern has to cover the whole text, hence "abc" does not match "ab". In the last two
    // cases no escape is set, so the backslash is an ordinary character: "a\%" takes "a\xyz" but
    // not "a%", whose second character is no backslash.
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
        // Cases that give no escape get the backslash; only the last four set their own.
        const char* escape = "\\";
    } cases[] = {
        {"água", "ÁGUA", true},
        {"AÇÃO", "aç_o", true},
        {"agua", "água", false},
        {"ÓLEO DIESEL", "%diesel", true},
        {"óleo diesel", "%DIESEL%", true},
        {"ababc", "%abc", true},  // the first "ab" is a false start
        {"abcabd", "%ab_", true},
        {"aXbXc", "a%b%c", true},
        {"abc", "a%b%c%d", false},
        {"abc", "a%%c", true},
        {"abc", "ab", false},
        {"ab", "abc", false},
        {"", "", true},
        {"", "%", true},
        {"", "_", false},
        {"a", "", false},
        {"çã", "__", true},
        {"a😀b", "a_b", true},  // one character, though two UTF-16 units
        {"50%", "50\\%", true},
        {"500", "50\\%", false},
        {"a_b", "a\\_b", true},
        {"axb", "a\\_b", false},
        {"a\\b", "a\\\\b", true},
        {"ab\\", "ab\\", true},  // an escape at the end stands for itself
        {"10%", "10!%", true, "!"},
        {"100", "10!%", false, "!"},
        {"a\\xyz", "a\\%", true, ""},
        {"a%", "a\\%", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(like(*db, QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), c.escape), c.matches)
            << c.text << " LIKE " << c.pattern;
    // Asked directly because like() turns its result into a bool, where NULL and false look the
    // same.
    EXPECT_TRUE(db->scalar("SELECT NULL LIKE 'a'").isNull());
}

// Patterns full of wildcards that nearly match long texts answer at once;
// a matcher that backtracks over every split of the text never finishes.
TEST_F(DatabaseTest, LikeAnswersHostilePatternsRight)
{
    const QString as = QString(3000, u'a');
    // Each "%_" takes at least one character, so the forty of them need a text of forty or more.
    // Every "%" can also stretch, and the number of ways to split 3000 characters among them is
    // far too large to try one by one.
    const QString pairs = QStringLiteral("%_").repeated(40);
    const QString manyA = QStringLiteral("%a").repeated(40);
    const struct {
        QString text;
        QString pattern;
        bool matches;
    } cases[] = {
        {as, pairs + u'#', false},
        {as + u'#', pairs + u'#', true},
        {as + u'#' + as, pairs + u'#' + pairs, true},
        {as, manyA + u'b', false},
        {as + u'b', manyA + u'b', true},
        {as, manyA + u'a', true},
        {QString(39, u'a'), pairs, false},  // forty "_" need forty characters
        {QString(40, u'a'), pairs, true},
        {as, Database::likePattern(QStringLiteral("?*").repeated(30) + u'#'), false},
        {as + QStringLiteral("x#"), Database::likePattern(QStringLiteral("?*").repeated(30) + u'#'), true},
        {as.toUpper() + u'%', pairs + QStringLiteral("\\%"), true},
        {as.toUpper() + u'x', pairs + QStringLiteral("\\%"), false},
    };
    // No time limit is checked: a matcher that tries every split shows itself by not finishing.
    // The message shows only the first 40 characters of the pattern to stay readable.
    for (const auto& c : cases)
        EXPECT_EQ(like(*db, c.text, c.pattern), c.matches) << c.pattern.left(40).toStdString();
}

TEST(LikePattern, TranslatesWildcardsAndKeepsSqlWildcardsLiteral)
{
    EXPECT_EQ(Database::likePattern("*óleo?"), "%óleo_");
    // A "%", "_" or backslash typed by the user gets a backslash in front, so the result keeps its
    // meaning only in a LIKE with ESCAPE '\'.
    EXPECT_EQ(Database::likePattern("50%_a\\b"), "50\\%\\_a\\\\b");
}

TEST_F(DatabaseTest, TransactionsCommitAndRollBack)
{
    db->begin();
    EXPECT_TRUE(db->inTransaction());
    db->execute("INSERT INTO MASTR VALUES (1, 'A')");
    db->rollback();
    EXPECT_FALSE(db->inTransaction());
    db->begin();
    db->execute("INSERT INTO MASTR VALUES (2, 'B')");
    db->commit();
    // Had the rollback kept its row, the list would hold 1 as well as 2.
    EXPECT_EQ(db->scalar("SELECT group_concat(NCOD) FROM MASTR").toString(), "2");
    EXPECT_THROW(db->execute("INSERT INTO MASTR VALUES (?, ?)", {3}), EngineError);  // too few values
}

TEST(DatabaseOpen, FilesThatAreNotStoresAreRefused)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file needs content, because SQLite accepts an empty file as a new, empty database.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        Database db(junk.fileName());
        ADD_FAILURE() << "opened a file that is not a store";
    } catch (const EngineError& e) {
        // 26 is SQLite's own result code for a file that is not a database.
        EXPECT_EQ(e.number(), 26);
        EXPECT_EQ(e.description(), "file is not a database");
    }
    EXPECT_THROW(Database(dir.filePath("missing.db")), EngineError);
    // SQLite can create a missing file on opening, so the refusal must also leave nothing behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));

    // Left to the first statement, the same file is refused there, and still
    // no missing file is created.
    Database later(junk.fileName(), Database::Mode::OpenExisting, Database::Schema::ReadOnFirstUse);
    // The constructor above stands outside the try because it must succeed; the error is due only
    // when the query first reads the file.
    try {
        later.query("SELECT count(*) FROM sqlite_master");
        ADD_FAILURE() << "read a file that is not a store";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.number(), 26);
    }
    // A missing file is refused at construction even when reading the schema is put off.
    EXPECT_THROW(Database(dir.filePath("missing.db"), Database::Mode::OpenExisting, Database::Schema::ReadOnFirstUse),
                 EngineError);
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));
}

}  // namespace
