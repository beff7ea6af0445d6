// The store's schema cannot change without a new store version: a user's
// store of the version before would open as current and lack what the
// program reads. The schema released with the current version is kept
// beside this test; a change of tables or columns must come with a raised
// kStoreVersion and the new schema recorded here, its new columns at the end
// of their tables.
#include "core/store.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kReleased = QStringLiteral(QT_TESTCASE_SOURCEDIR "/core/released_schema.txt");

// "version N", then each table, sorted, with its columns in order and the
// type each is declared with.
QString schemaText(platform::Database& db)
{
    QStringList tables = db.tables();
    tables.sort(Qt::CaseInsensitive);
    QString out = QStringLiteral("version %1\n").arg(core::kStoreVersion);
    for (const QString& table : tables) {
        out += QStringLiteral("table %1\n").arg(table);
        for (const platform::Row& c : db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table}))
            out += QStringLiteral("  %1 %2\n").arg(c[QStringLiteral("name")].toString(), c[QStringLiteral("type")].toString());
    }
    return out;
}

// Table name to its columns, from a recorded text.
QMap<QString, QStringList> columnsOf(const QString& text)
{
    QMap<QString, QStringList> out;
    QString table;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("table ")))
            table = line.mid(6).toUpper();
        else if (line.startsWith(QLatin1String("  ")))
            out[table] << line.trimmed().section(u' ', 0, 0).toUpper();
    }
    return out;
}

TEST(ReleasedSchema, ChangesOnlyWithANewStoreVersionAndNewColumnsGoLast)
{
    testing_support::TestStore store;
    const QString now = schemaText(store.db());
    QFile file(kReleased);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kReleased.toStdString();
    const QString released = QString::fromUtf8(file.readAll());
    const int version = QRegularExpression(QStringLiteral("^version (\\d+)")).match(released).captured(1).toInt();

    if (version == core::kStoreVersion && now == released)
        return;
    // What the schema is now, for the file to be brought up to date.
    QFile made(QDir::current().filePath(QStringLiteral("released_schema.now.txt")));
    if (made.open(QIODevice::WriteOnly))
        made.write(now.toUtf8());

    if (version == core::kStoreVersion) {
        EXPECT_EQ(now.toStdString(), released.toStdString())
            << "The schema differs from the one released with store version " << version
            << ": raise kStoreVersion (src/core/store.h) and record the new schema in " << kReleased.toStdString()
            << " (as " << made.fileName().toStdString() << " holds it).";
        return;
    }
    ADD_FAILURE() << "kStoreVersion is " << core::kStoreVersion << " but " << kReleased.toStdString()
                  << " records version " << version << ": record the new schema there (as "
                  << made.fileName().toStdString() << " holds it).";
    // A table keeps the columns it had, in their places: the transfer file
    // and older stores follow that order.
    const auto before = columnsOf(released), after = columnsOf(now);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QStringList kept = after.value(it.key()).mid(0, it->size());
        EXPECT_EQ(kept.join(u','), it->join(u',')) << "table " << it.key().toStdString()
                                                   << ": new columns go at the end";
    }
}

}  // namespace
