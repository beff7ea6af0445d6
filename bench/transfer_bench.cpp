// The export and the import of one declaration of 100,000 rows (or the
// count given), each beside the store engine's own dump and load of the
// same rows: a SELECT of each table written out as INSERT statements
// through SQLite's C API, as the sqlite3 shell's .dump writes them, and
// those statements run in one
// transaction on a fresh store. (The shell itself cannot open the store: it
// lacks the store's collation.) The lines "export ratio=R" and
// "import ratio=R" give our time over the engine's; the last lines,
// "export memory ratio=R" and "import memory ratio=R", our peak memory above
// the process's floor over the engine's, each side in a process of its own
// (see peakAboveFloor). The goal is within 2x for both.

#include "bench_fill.h"

#include "core/context.h"
#include "core/store.h"
#include "platform/dialogs.h"
#include "support/fixtures.h"
#include "support/home.h"
#include "transfer/export.h"
#include "transfer/import_file.h"
#include "transfer/transfer_format.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <clocale>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr int kNmuncp = 258;
constexpr int kNseqnc = 1234560;

// Only the end box may come; anything else means the run failed.
struct BenchDialogs : platform::Dialogs {
    platform::Answer msgBox(const QString& text, platform::Buttons, platform::Icon, const QString&,
                            std::optional<platform::Answer>) override
    {
        if (text != QStringLiteral("Exportação Concluída.")) {
            std::fprintf(stderr, "unexpected box: %s\n", qPrintable(text));
            std::exit(1);
        }
        return platform::Answer::Ok;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
};

// The declaration the export takes, as the home screen's list chooses it.
void chooseForExport(core::Context& ctx)
{
    testing_support::homeOf(ctx).chooseForExport(
        {QString::number(kNmuncp), QString::number(kNseqnc), QStringLiteral("INDÚSTRIA EXEMPLO LTDA"), 0});
}

// A full declaration with many process steps, materials and wastes, texts
// with accents and line breaks among them: about `rows` rows in all.
int fill(platform::Database& db, int rows)
{
    db.begin();
    const auto k = testing_support::fullDeclarationWithEverySection(db);
    const QVariantList key{k.code.nmuncp, k.code.nseqnc, k.ainfrm};
    const char* series = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
    for (int unit : {3, 4})
        db.execute(QString::fromLatin1(series) +
                       "INSERT INTO EMPRSPROCS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DPROCS, DPROCSCOMPL) "
                       "SELECT ?, ?, ?, ?, i, 1000 + i % 97, 'Operação ' || i, "
                       "'Etapa descrita em duas linhas' || char(13, 10) || 'com o fluxo da unidade ' || i FROM n",
                   QVariantList{rows / 5} + key + QVariantList{unit});
    db.execute(QString::fromLatin1(series) +
                   "INSERT INTO MATRIPRIMAPRODT (NMUNCP, NSEQNC, AINFRM, NUNIDD, CMATRIPRIMA, IMATRIPRIMAPRODT, "
                   "DMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA) "
                   "SELECT ?, ?, ?, 1, 50000000 + i, 'M', 'MATÉRIA-PRIMA ' || i, i * 0.25, 2103 FROM n",
               QVariantList{rows * 3 / 10} + key);
    db.execute(QString::fromLatin1(series) +
                   "INSERT INTO RESDU (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, QRESDU, ICLASSRESDU, "
                   "CESTDOFISCO, CUNIDDMEDDA, CIO, KRESDUORIGN, KCOMPS, KMETDO, KASPCT) "
                   "SELECT ?, ?, ?, 1, 'Z001', i, i / 8.0, 2, 'S', 2103, 'I', 'Aparas da extrusão', 'Polietileno', "
                   "'Pesagem', 'Sólido' FROM n",
               QVariantList{rows * 3 / 10} + key);
    db.commit();
    int written = 0;
    for (const QString& t : transfer::sectionTables())
        written += db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NMUNCP = ? AND NSEQNC = ?").arg(t),
                          {kNmuncp, kNseqnc})
                    .toInt();
    return written;
}

double best(const std::function<void()>& prepare, const std::function<void()>& run)
{
    return bench::best(kRuns, prepare, run);
}

// The declaration's rows as INSERT statements, the way .dump writes them.
void dump(sqlite3* db, const QString& outPath)
{
    FILE* out = std::fopen(outPath.toUtf8().constData(), "wb");
    for (const QString& table : transfer::sectionTables()) {
        const QByteArray sql = "SELECT * FROM " + table.toLatin1() + " WHERE NMUNCP = ? AND NSEQNC = ? ORDER BY rowid";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
            std::exit(1);
        }
        sqlite3_bind_int(stmt, 1, kNmuncp);
        sqlite3_bind_int(stmt, 2, kNseqnc);
        const QByteArray head = "INSERT INTO " + table.toLatin1() + " VALUES(";
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::fputs(head.constData(), out);
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (c)
                    std::fputc(',', out);
                char* v = nullptr;
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL:
                    std::fputs("NULL", out);
                    break;
                case SQLITE_INTEGER:
                    std::fputs(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)), out);
                    break;
                case SQLITE_FLOAT:
                    v = sqlite3_mprintf("%!.15g", sqlite3_column_double(stmt, c));
                    break;
                default:
                    v = sqlite3_mprintf("%Q", reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                    break;
                }
                if (v) {
                    std::fputs(v, out);
                    sqlite3_free(v);
                }
            }
            std::fputs(");\n", out);
        }
        sqlite3_finalize(stmt);
    }
    std::fclose(out);
}

void dump(const QString& storePath, const QString& outPath)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(storePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    dump(db, outPath);
    sqlite3_close(db);
}

// The dump run as the shell's .read runs it: line by line, each statement
// handed to the engine once it is complete, all in one transaction.
void load(platform::Database& db, const QString& dumpPath)
{
    FILE* in = std::fopen(dumpPath.toUtf8().constData(), "rb");
    char* line = nullptr;
    size_t capacity = 0;
    QByteArray statement;
    db.executeScript(QStringLiteral("BEGIN"));
    while (getline(&line, &capacity, in) > 0) {
        statement += line;
        if (sqlite3_complete(statement.constData())) {
            db.executeScript(QString::fromUtf8(statement));
            statement.resize(0);
        }
    }
    db.executeScript(QStringLiteral("COMMIT"));
    std::free(line);
    std::fclose(in);
}

// One of the kernel's figures of this process from /proc/self/status, in kB.
long statusKb(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    const size_t length = std::strlen(field);
    while (kb < 0 && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            kb = std::strtol(line + length + 1, nullptr, 10);
    std::fclose(status);
    return kb;
}

// The peak resident memory of run above the process's floor, in kB. The
// floor is the resident size once everything run needs is open; writing "5"
// to /proc/self/clear_refs brings the kernel's high-water mark (VmHWM) down
// to it, so the mark after run is the peak of run alone. Each side runs in a
// fresh process, so that memory an earlier run freed cannot be reused unseen.
long peakAboveFloor(const std::function<void()>& run)
{
    FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    if (!clear || std::fputs("5", clear) < 0 || std::fclose(clear) != 0) {
        std::fprintf(stderr, "cannot reset the high-water mark\n");
        std::exit(1);
    }
    const long floor = statusKb("VmRSS");
    run();
    return statusKb("VmHWM") - floor;
}

// The child's side: "--peak SIDE DIR" measures one side on the files the
// parent left in DIR and prints "peak=KB".
int peakChild(const QString& side, const QString& dirPath)
{
    const QDir dir(dirPath);
    qputenv("TAVOLIM_HOME", dirPath.toUtf8());
    BenchDialogs dialogs;
    core::Context ctx;
    ctx.dialogs = &dialogs;
    testing_support::homeOf(ctx).setVersion(QStringLiteral("1.4"));
    const QString source = dir.filePath(QStringLiteral("source.db"));
    const QString file = dir.filePath(QStringLiteral("out/")) +
                         transfer::transferFileName(QStringLiteral("1.4"), QStringLiteral("INDÚSTRIA EXEMPLO LTDA"),
                                                    QString::number(kNmuncp), QString::number(kNseqnc));
    if (side == QLatin1String("import") || side == QLatin1String("load")) {
        const QString target = dir.filePath(QStringLiteral("peak-%1.db").arg(side));
        QFile::remove(target);
        core::createStore(target);
        ctx.gDb = core::openStore(target);
    } else {
        ctx.gDb = core::openStore(source);
    }
    chooseForExport(ctx);
    const QString folder = dir.filePath(QStringLiteral("peak-out"));
    QDir().mkpath(folder);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(source.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);

    bool ok = true;
    long kb = 0;
    if (side == QLatin1String("export"))
        kb = peakAboveFloor([&] { ok = transfer::Exportar_Tabelas(ctx, folder); });
    else if (side == QLatin1String("dump"))
        kb = peakAboveFloor([&] { dump(raw, dir.filePath(QStringLiteral("peak-dump.sql"))); });
    else if (side == QLatin1String("import"))
        kb = peakAboveFloor([&] { ok = transfer::importFile(ctx, file, kNseqnc); });
    else if (side == QLatin1String("load"))
        kb = peakAboveFloor([&] { load(ctx.db(), dir.filePath(QStringLiteral("dump.sql"))); });
    else
        ok = false;
    sqlite3_close(raw);
    if (!ok) {
        std::fprintf(stderr, "%s failed\n", qPrintable(side));
        return 1;
    }
    std::printf("peak=%ld\n", kb);
    return 0;
}

// The median of a few children's peaks for one side, in MB.
double medianPeak(const QString& side, const QString& dir)
{
    std::vector<double> peaks;
    for (int r = 0; r < kRuns; ++r) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), side, dir});
        const bool finished = child.waitForFinished(-1);
        const QByteArray output = child.readAllStandardOutput().trimmed();
        if (!finished || child.exitCode() != 0 || !output.startsWith("peak=")) {
            std::fprintf(stderr, "the %s child failed\n", qPrintable(side));
            std::exit(1);
        }
        peaks.push_back(output.mid(5).toDouble() / 1024.0);
    }
    std::sort(peaks.begin(), peaks.end());
    return peaks[peaks.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The figures read the same whatever the system's language: scripts parse them.
    std::setlocale(LC_NUMERIC, "C");
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0)
        return peakChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    // "transfer_bench 1000": a declaration of about that many rows instead.
    const int size = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    qputenv("TAVOLIM_HOME", dir.path().toUtf8());
    const QString source = dir.filePath(QStringLiteral("source.db"));
    core::createStore(source);
    BenchDialogs dialogs;
    core::Context ctx;
    ctx.dialogs = &dialogs;
    testing_support::homeOf(ctx).setVersion(QStringLiteral("1.4"));
    ctx.gDb = core::openStore(source);
    const int rows = fill(ctx.db(), size);
    chooseForExport(ctx);

    const QString folder = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(
        transfer::transferFileName(QStringLiteral("1.4"), QStringLiteral("INDÚSTRIA EXEMPLO LTDA"),
                                   QString::number(kNmuncp), QString::number(kNseqnc)));
    const QString dumpFile = dir.filePath(QStringLiteral("dump.sql"));

    const double ourExport = best([] {}, [&] {
        if (!transfer::Exportar_Tabelas(ctx, folder)) {
            std::fprintf(stderr, "export failed\n");
            std::exit(1);
        }
    });
    const double engineDump = best([] {}, [&] { dump(source, dumpFile); });

    // Each load goes into a fresh store.
    core::Context target;
    target.dialogs = &dialogs;
    int run = 0;
    auto freshStore = [&] {
        target.gDb.reset();
        const QString path = dir.filePath(QStringLiteral("target%1.db").arg(++run));
        core::createStore(path);
        target.gDb = core::openStore(path);
    };
    const double ourImport = best(freshStore, [&] {
        if (!transfer::importFile(target, file, kNseqnc)) {
            std::fprintf(stderr, "import failed\n");
            std::exit(1);
        }
    });
    QFile f(dumpFile);
    f.open(QIODevice::ReadOnly);
    const QString statements = QStringLiteral("BEGIN;\n") + QString::fromUtf8(f.readAll()) + QStringLiteral("COMMIT;\n");
    const double engineLoad = best(freshStore, [&] { target.db().executeScript(statements); });

    std::printf("rows=%d file=%lld bytes\n", rows, static_cast<long long>(QFileInfo(file).size()));
    std::printf("export %.1f ms, engine dump %.1f ms\n", ourExport, engineDump);
    std::printf("import %.1f ms, engine load %.1f ms\n", ourImport, engineLoad);
    std::printf("export ratio=%.2f\n", ourExport / engineDump);
    std::printf("import ratio=%.2f\n", ourImport / engineLoad);

    // The store is closed first: the children open it themselves.
    ctx.gDb.reset();
    target.gDb.reset();
    const double exportPeak = medianPeak(QStringLiteral("export"), dir.path());
    const double dumpPeak = medianPeak(QStringLiteral("dump"), dir.path());
    const double importPeak = medianPeak(QStringLiteral("import"), dir.path());
    const double loadPeak = medianPeak(QStringLiteral("load"), dir.path());
    std::printf("export peak %.2f MB, engine dump %.2f MB above the floor\n", exportPeak, dumpPeak);
    std::printf("import peak %.2f MB, engine load %.2f MB above the floor\n", importPeak, loadPeak);
    std::printf("export memory ratio=%.2f\n", exportPeak / dumpPeak);
    std::printf("import memory ratio=%.2f\n", importPeak / loadPeak);
    return 0;
}
