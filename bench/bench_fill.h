#pragma once

#include "platform/database.h"
#include "platform/dialogs.h"

#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <functional>

struct sqlite3;

namespace bench {

// Dialogs for a run that must not ask anything: a box ends it as failed.
struct NoDialogs : platform::Dialogs {
    platform::Answer msgBox(const QString& text, platform::Buttons, platform::Icon, const QString&,
                            std::optional<platform::Answer>) override;
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
};

// A screen's control by its object name, as the tests reach it; a missing
// or doubled one ends the run as failed.
template <class W>
W* control(const QObject* screen, const QString& name)
{
    const QList<W*> found = screen->findChildren<W*>(name);
    if (found.size() != 1) {
        std::fprintf(stderr, "%d controls named %s\n", int(found.size()), qPrintable(name));
        std::exit(1);
    }
    return found.front();
}

// The fastest of a few runs, in milliseconds; prepare runs untimed before each.
double best(int runs, const std::function<void()>& prepare, const std::function<void()>& run);

// Many declarations as users leave them: most complete, some without their
// delivery, some simplified, all written in one transaction.
void fillDeclarations(platform::Database& db, int count);

// A plain connection that steps through every row of each statement and
// touches each column, as the least any reader of those rows must do.
class BareReader {
public:
    explicit BareReader(const QString& path);
    ~BareReader();
    BareReader(const BareReader&) = delete;
    BareReader& operator=(const BareReader&) = delete;

    // A sum of what it touched, so that the reads cannot be left out.
    long long read(const char* sql);

private:
    sqlite3* db_ = nullptr;
};

}  // namespace bench
