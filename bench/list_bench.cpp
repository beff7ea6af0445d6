// The declaration list's fill beside the bare SQL read of the rows it shows,
// over stores of 1,000, 10,000 and 50,000 declarations. The fill is the
// list shown again after the store changed, into an emptied grid: its rows
// read, every cell filled and the grid drawn. The open is the list's screen
// built, filled and shown. The last line is "list ratio=R" at 10,000; the goal is 2.

#include "bench_fill.h"

#include "core/context.h"
#include "core/store.h"
#include "declaration/declaration_store.h"
#include "declaration/frmQDX.h"
#include "platform/appearance.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/grid.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>


#include <clocale>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kRuns = 5;


double best(const std::function<void()>& prepare, const std::function<void()>& run)
{
    return bench::best(kRuns, prepare, run);
}

// Every row and column of the list's statement, through the engine's C API.
double bareRead(const QString& path)
{
    bench::BareReader bare(path);
    long long sum = 0;
    const double ms = best([] {}, [&] {
        sum += bare.read("SELECT NMUNCP, NSEQNC, DRAZAOSOCIL, ACADST, CSITCA FROM EMPRS");
    });
    if (sum == 42)
        std::printf(" \n");
    return ms;
}

struct Result {
    double open = 0;
    double fill = 0;
    double read = 0;
    double bare = 0;
};

Result measure(int count)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QDX.db"));
    core::createStore(path);
    bench::NoDialogs dialogs;
    core::Context ctx;
    ctx.dialogs = &dialogs;
    ctx.gDb = core::openStore(path);
    // Simplified declarations: the list reads only the company's row.
    {
        platform::Database& db = ctx.db();
        db.begin();
        for (int i = 0; i < count; ++i)
            testing_support::simplifiedDeclaration(
                db, {258, i + 1, QDate(2024, 3, 15), QStringLiteral("EMPRESA %1 INDÚSTRIA E COMÉRCIO").arg(i)});
        db.commit();
    }
    Result r;
    declaration::frmQDX* form = nullptr;
    r.open = best([&] { delete form; form = nullptr; }, [&] {
        form = new declaration::frmQDX(ctx);
        form->show();
        form->activate();
        QApplication::processEvents();
    });
    // Every row filled anew: an emptied grid, and a store changed since the list read it.
    r.fill = best(
        [&] {
            bench::control<platform::Grid>(form, QStringLiteral("fgrQDX"))->setRows(1);
            ctx.db().execute(QStringLiteral("UPDATE EMPRS SET CSITCA = CSITCA WHERE NSEQNC = 1"));
        },
                  [&] {
                      form->activate();
                      QApplication::processEvents();
                  });
    delete form;
    r.read = best([] {}, [&] { declaration::store::declarations(ctx.db()); });
    ctx.gDb.reset();
    r.bare = bareRead(path);
    std::printf("declarations=%d list: open=%8.1f ms  fill=%8.1f ms  (its read=%7.1f ms)  bare=%7.1f ms  ratio=%5.2f\n",
                count, r.open, r.fill, r.read, r.bare, r.fill / r.bare);
    std::fflush(stdout);
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The figures read the same whatever the system's language: scripts parse them.
    std::setlocale(LC_NUMERIC, "C");
    platform::initSettings();
    platform::initAppearance();
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << std::atoi(argv[i]);
    if (sizes.isEmpty())
        sizes = {1000, 10000, 50000};
    double ratio = 0;
    for (int count : sizes) {
        const Result r = measure(count);
        if (count == 10000 || sizes.size() == 1)
            ratio = r.fill / r.bare;
    }
    std::printf("list ratio=%.2f\n", ratio);
    return 0;
}
