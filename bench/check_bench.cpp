// The declaration list's read and its completeness check ("Tela inicial")
// over stores of 1,000 and 10,000 declarations, each beside the bare SQL
// reads of the same rows. The last line is "check ratio=R": the check over
// its bare reads at the largest size. The goal is within 5x, and linear.
// Before them, the store's open at the start: as the program closed it,
// and after a change made elsewhere (its whole check).

#include "bench_fill.h"

#include "core/context.h"
#include "core/store.h"
#include "declaration/completeness_check.h"
#include "declaration/declaration_store.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>


#include <clocale>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

constexpr int kRuns = 3;


double best(const std::function<void()>& prepare, const std::function<void()>& run)
{
    return bench::best(kRuns, prepare, run);
}

const char* const kListRows = "SELECT NMUNCP, NSEQNC, DRAZAOSOCIL, ACADST, CSITCA FROM EMPRS";

// The rows the check looks at: every declaration's header, request,
// inventory, the sections it tests and its grant points.
const char* const kCheckRows[] = {
    "SELECT NMUNCP, NSEQNC, ACADST, CSITCA FROM EMPRS",
    "SELECT NMUNCP, NSEQNC, NSITCA FROM EMPRSQUEST",
    "SELECT NMUNCP, NSEQNC, AINFRM, ISGA FROM EMPRSINVNT",
    "SELECT NMUNCP, NSEQNC, NUNIDD FROM EMPRSUNIDD",
    "SELECT NMUNCP, NSEQNC, IMATRIPRIMAPRODT FROM MATRIPRIMAPRODT",
    "SELECT NMUNCP, NSEQNC, NUNIDD, NPROCSIDENT FROM EMPRSPROCS",
    "SELECT NMUNCP, NSEQNC FROM MAQNAEQUPM",
    "SELECT NMUNCP, NSEQNC FROM RESDU",
    "SELECT NMUNCP, NSEQNC FROM COMBS",
    "SELECT NMUNCP, NSEQNC, AINFRM FROM AR",
    "SELECT b.NMUNCP, b.NSEQNC, r.NGRUPOHIDRC FROM AGUABALNCHIDRC b "
    "JOIN DICNRRECRSHIDRC r ON r.NRECRSHIDRC = b.NRECRSHIDRC",
    "SELECT NMUNCP, NSEQNC, NUNIDD, NPROCS, NDISPSFINAL, DDISPSFINALCOMPM FROM AGUA",
    "SELECT NMUNCP, NSEQNC, AINFRM, IOUTRG FROM AGUAOUTRG",
    "SELECT NMUNCP, NSEQNC FROM ENTRG",
};

struct Result {
    double check = 0;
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
    bench::fillDeclarations(ctx.db(), count);
    ctx.gDb.reset();
    const double openClosed = best([] {}, [&] { core::openStore(path).reset(); });
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    const double openChanged = best(
        [&] {
            // As any write elsewhere: the time of change moves on.
            std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
        },
        [&] { core::openStore(path).reset(); });
    ctx.gDb = core::openStore(path);
    platform::Database& db = ctx.db();
    bench::BareReader bare(path);
    long long sink = 0;

    QList<declaration::store::Declaration> rows;
    const double listOurs = best([] {}, [&] { rows = declaration::store::declarations(db); });
    const double listBare = best([] {}, [&] { sink += bare.read(kListRows); });

    // Every full declaration starts incomplete, so that the check writes its status.
    const auto reset = [&] { db.execute(QStringLiteral("UPDATE EMPRS SET CSITCA = 0")); };
    int pending = 0;
    const double checkOurs = best(reset, [&] {
        pending = 0;
        declaration::completeness::checkDeclarations(
            ctx, rows, [&](int, const declaration::completeness::Outcome& o) { pending += o.lines.isEmpty() ? 0 : 1; });
    });
    const double checkBare = best([] {}, [&] {
        for (const char* sql : kCheckRows)
            sink += bare.read(sql);
    });

    std::printf("declarations=%d open:  as closed by the program=%7.1f ms  changed elsewhere=%7.1f ms\n", count,
                openClosed, openChanged);
    std::printf("declarations=%d list:  ours=%9.1f ms  bare=%8.1f ms  ratio=%5.2f\n", count, listOurs, listBare,
                listOurs / listBare);
    std::printf("declarations=%d check: ours=%9.1f ms  bare=%8.1f ms  ratio=%5.2f  (%.1f us each, %d pending)\n",
                count, checkOurs, checkBare, checkOurs / checkBare, checkOurs * 1000 / count, pending);
    std::fflush(stdout);
    if (sink == 42)
        std::printf(" \n");
    return {checkOurs, checkBare};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The figures read the same whatever the system's language: scripts parse them.
    std::setlocale(LC_NUMERIC, "C");
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << std::atoi(argv[i]);
    if (sizes.isEmpty())
        sizes = {1000, 10000};
    Result last;
    for (int count : sizes)
        last = measure(count);
    std::printf("check ratio=%.2f\n", last.check / last.bare);
    return 0;
}
