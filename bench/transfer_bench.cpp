// The export and the import of one declaration of 100,000 rows, each beside
// the store engine's own dump and load of the same rows: a SELECT of each
// table written out as INSERT statements through SQLite's C API, as the
// sqlite3 shell's .dump writes them, and those statements run in one
// transaction on a fresh store. (The shell itself cannot open the store: it
// lacks the store's collation.) The last lines are "export ratio=R" and
// "import ratio=R", our time over the engine's; the goal is within 2x.

#include "bench_fill.h"

#include "core/context.h"
#include "core/store.h"
#include "platform/dialogs.h"
#include "support/fixtures.h"
#include "transfer/export.h"
#include "transfer/import_file.h"
#include "transfer/transfer_format.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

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

// A full declaration with many process steps, materials and wastes, texts
// with accents and line breaks among them.
int fill(platform::Database& db)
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
                   QVariantList{20000} + key + QVariantList{unit});
    db.execute(QString::fromLatin1(series) +
                   "INSERT INTO MATRIPRIMAPRODT (NMUNCP, NSEQNC, AINFRM, NUNIDD, CMATRIPRIMA, IMATRIPRIMAPRODT, "
                   "DMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA) "
                   "SELECT ?, ?, ?, 1, 50000000 + i, 'M', 'MATÉRIA-PRIMA ' || i, i * 0.25, 2103 FROM n",
               QVariantList{30000} + key);
    db.execute(QString::fromLatin1(series) +
                   "INSERT INTO RESDU (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, QRESDU, ICLASSRESDU, "
                   "CESTDOFISCO, CUNIDDMEDDA, CIO, KRESDUORIGN, KCOMPS, KMETDO, KASPCT) "
                   "SELECT ?, ?, ?, 1, 'Z001', i, i / 8.0, 2, 'S', 2103, 'I', 'Aparas da extrusão', 'Polietileno', "
                   "'Pesagem', 'Sólido' FROM n",
               QVariantList{30000} + key);
    db.commit();
    int rows = 0;
    for (const QString& t : transfer::sectionTables())
        rows += db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NMUNCP = ? AND NSEQNC = ?").arg(t),
                          {kNmuncp, kNseqnc})
                    .toInt();
    return rows;
}

double best(const std::function<void()>& prepare, const std::function<void()>& run)
{
    return bench::best(kRuns, prepare, run);
}

// The declaration's rows as INSERT statements, the way .dump writes them.
void dump(const QString& storePath, const QString& outPath)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(storePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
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
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("TAVOLIM_HOME", dir.path().toUtf8());
    const QString source = dir.filePath(QStringLiteral("source.db"));
    core::createStore(source);
    BenchDialogs dialogs;
    core::Context ctx;
    ctx.dialogs = &dialogs;
    ctx.gVersao = QStringLiteral("1.4");
    ctx.gDb = core::openStore(source);
    const int rows = fill(ctx.db());
    ctx.gExpNMUNCP = QString::number(kNmuncp);
    ctx.gExpNSEQNC = QString::number(kNseqnc);
    ctx.gExpRazaoSocial = QStringLiteral("INDÚSTRIA EXEMPLO LTDA");
    ctx.gExpSitca = 0;

    const QString folder = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(
        transfer::transferFileName(QStringLiteral("1.4"), ctx.gExpRazaoSocial.toString(), ctx.gExpNMUNCP.toString(),
                                   ctx.gExpNSEQNC.toString()));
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
    return 0;
}
