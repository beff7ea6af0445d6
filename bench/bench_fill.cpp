/*
 * Times work, fills a store with declarations and reads rows straight through SQLite, so that a
 * benchmark can set the program's time beside the bare cost of the same rows. BareReader has its
 * own connection, so it sees what fillDeclarations wrote only after the commit. An unexpected box
 * or a statement that fails to prepare exits with status 1.
 */
#include "bench_fill.h"

#include "support/fixtures.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

platform::Answer NoDialogs::msgBox(const QString& text, platform::Buttons, platform::Icon, const QString&,
                                   std::optional<platform::Answer>)
{
    std::fprintf(stderr, "unexpected box: %s\n", qPrintable(text));
    std::exit(1);
}

double best(int runs, const std::function<void()>& prepare, const std::function<void()>& run)
{
    double fastest = 1e300;
    for (int r = 0; r < runs; ++r) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

void fillDeclarations(platform::Database& db, int count)
{
    db.begin();
    for (int i = 0; i < count; ++i) {
        const testing_support::DeclarationData data{258, i + 1, QDate(2024, 3, 15), QStringLiteral("EMPRESA %1").arg(i)};
        // In every ten, eight stay complete: i = 8 (NSEQNC 9) loses its ENTRG row and i = 9
        // (NSEQNC 10) is simplified.
        if (i % 10 == 9) {
            testing_support::simplifiedDeclaration(db, data);
        } else {
            testing_support::fullDeclarationWithEverySection(db, data);
            if (i % 10 == 8)
                db.execute(QStringLiteral("DELETE FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?"), {258, i + 1});
        }
    }
    db.commit();
}

BareReader::BareReader(const QString& path)
{
    sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
}

BareReader::~BareReader()
{
    sqlite3_close(db_);
}

long long BareReader::read(const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db_));
        std::exit(1);
    }
    long long sum = 0;
    // Text adds its length in bytes, anything else its value as an integer: "EMPRESA 1" adds 9,
    // 2.7 adds 2 and NULL adds 0.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            sum += sqlite3_column_type(stmt, c) == SQLITE_TEXT ? sqlite3_column_bytes(stmt, c)
                                                               : sqlite3_column_int64(stmt, c);
    sqlite3_finalize(stmt);
    return sum;
}

}  // namespace bench
