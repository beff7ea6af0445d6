// The declaration's report of a generated declaration of many units: every
// unit of a full declaration copied over and over, each with a few dozen
// raw materials, in two shapes: the copies sharing the fixture's fuels, and
// each copy with fuels of its own. Each shape at 10, 100 and 500 units;
// prints the pages, the seconds of the fastest of a few builds and the
// milliseconds a unit, which should stay flat as the units grow. The last
// lines are "report500 shared s=S" and "report500 own s=S"; the goals are
// under 3 s and under 2 s.

#include "core/context.h"
#include "core/store.h"
#include "platform/dialogs.h"
#include "report/engine/page_list.h"
#include "report/pages/report_build.h"
#include "support/fixtures.h"
#include "support/home.h"
#include "transfer/transfer_format.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <clocale>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRuns = 3;

// Missing-code boxes are answered; nothing else may come.
struct BenchDialogs : platform::Dialogs {
    int boxes = 0;
    platform::Answer msgBox(const QString&, platform::Buttons, platform::Icon, const QString&,
                            std::optional<platform::Answer>) override
    {
        ++boxes;
        return platform::Answer::Ok;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
};

QStringList columns(platform::Database& db, const QString& table)
{
    QStringList names;
    for (const auto& r : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        names.append(r.value(0).toString());
    return names;
}

// Units 1001.. copy every row of the fixture's units, each unit with a few
// dozen more raw materials, so each section runs over more than one page.
core::DeclarationKey fill(platform::Database& db, int copies, bool ownFuels)
{
    db.begin();
    const auto k = testing_support::fullDeclarationWithEverySection(db);
    const QVariantList key{k.code.nmuncp, k.code.nseqnc, k.ainfrm};
    QStringList tables = transfer::sectionTables();
    if (!tables.contains(QStringLiteral("EMPRSUNIDD")))
        tables.prepend(QStringLiteral("EMPRSUNIDD"));
    const auto units = db.query(
        QStringLiteral("SELECT NUNIDD FROM EMPRSUNIDD WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY rowid"),
        key);
    int next = 1001;
    for (int c = 0; c < copies; ++c) {
        for (const auto& u : units) {
            const int to = next++;
            for (const QString& t : tables) {
                const QStringList cols = columns(db, t);
                if (!cols.contains(QStringLiteral("NUNIDD")))
                    continue;
                QStringList picked = cols;
                picked.replaceInStrings(QRegularExpression(QStringLiteral("^NUNIDD$")), QStringLiteral("?"));
                db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 "
                                          "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? ORDER BY rowid")
                               .arg(t, cols.join(QLatin1Char(',')), picked.join(QLatin1Char(','))),
                           QVariantList{to} + key + QVariantList{u.value(0)});
            }
            db.execute(QStringLiteral(
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                           "INSERT INTO MATRIPRIMAPRODT (NMUNCP, NSEQNC, AINFRM, NUNIDD, CMATRIPRIMA, "
                           "IMATRIPRIMAPRODT, DMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA) "
                           "SELECT ?, ?, ?, ?, 50000000 + i, 'M', 'MATÉRIA-PRIMA ' || i, i * 0.25, 2103 FROM n"),
                       key + QVariantList{to});
        }
    }
    if (ownFuels) {
        // Every copied unit's fuels renumbered, with their storages, to fuels of its own.
        for (const char* t : {"COMBS", "COMBSESTCG"})
            db.execute(QStringLiteral("UPDATE %1 SET NCOMBS = 20000 + NUNIDD * 4 + NCOMBS % 4 "
                                      "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD >= 1001")
                           .arg(QLatin1String(t)),
                       key);
        db.execute(QStringLiteral("UPDATE COMBS SET DCOMBS = 'COMBUSTÍVEL PRÓPRIO ' || NCOMBS "
                                  "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD >= 1001"),
                   key);
    }
    db.commit();
    return k;
}

// Builds the report a few times; prints its units, pages and fastest
// seconds, and returns those seconds (negative on a failure).
double measure(const char* name, int units, bool ownFuels)
{
    // The fixture has two units, copied over and over.
    const int copies = (units - 2) / 2;
    QTemporaryDir dir;
    qputenv("TAVOLIM_HOME", dir.path().toUtf8());
    const QString source = dir.filePath(QStringLiteral("source.db"));
    core::createStore(source);
    BenchDialogs dialogs;
    core::Context ctx;
    ctx.dialogs = &dialogs;
    testing_support::homeOf(ctx).setVersion(QStringLiteral("1.4"));
    ctx.gDb = core::openStore(source);
    const auto key = fill(ctx.db(), copies, ownFuels);

    double fastest = 1e300;
    int pages = 0;
    for (int r = 0; r < kRuns; ++r) {
        QTemporaryDir folder;
        report::PageList ord;
        report::PageOutput out;
        out.folder = folder.path();
        out.ord = &ord;
        out.show = [](const QString&) {};
        report::fecha_ab();
        report::ReportBuild b(ctx, ctx.db(), out, dialogs);
        b.nmuncp = key.code.nmuncp;
        b.nseqnc = key.code.nseqnc;
        b.hoje = QDate::currentDate();
        b.versao = QStringLiteral("1.4");
        b.unidades = [](const QList<qint64>& units, const std::function<void(qint32)>& buildUnit) {
            for (qint64 u : units)
                buildUnit(qint32(u));
        };
        QElapsedTimer timer;
        timer.start();
        if (!report::constroi_relatorio(b)) {
            std::fprintf(stderr, "the report failed\n");
            return -1;
        }
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e9);
        pages = int(QDir(folder.path()).entryList(QDir::Files).size());
    }
    const int counted = ctx.db().scalar(
        QStringLiteral("SELECT COUNT(*) FROM EMPRSUNIDD WHERE NMUNCP = ? AND NSEQNC = ?"),
        {key.code.nmuncp, key.code.nseqnc}).toInt();
    std::printf("%-6s units=%3d pages=%5d boxes=%d seconds=%.3f ms/unit=%.2f\n", name, counted, pages,
                dialogs.boxes / kRuns, fastest, fastest * 1000 / counted);
    std::fflush(stdout);
    return counted == units && pages > 0 ? fastest : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    // A page build shows the wait cursor, which needs a window system.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The figures read the same whatever the system's language: scripts parse them.
    std::setlocale(LC_NUMERIC, "C");
    // "report_bench own 500" measures that one case alone, for a profiler.
    if (argc == 3)
        return measure(argv[1], std::atoi(argv[2]), std::strcmp(argv[1], "own") == 0) >= 0 ? 0 : 2;
    double last[2] = {};
    bool ok = true;
    for (const bool own : {false, true})
        for (const int units : {10, 100, 500}) {
            last[own] = measure(own ? "own" : "shared", units, own);
            ok = ok && last[own] >= 0;
        }
    std::printf("report500 shared s=%.3f\n", last[0]);
    std::printf("report500 own s=%.3f\n", last[1]);
    return ok ? 0 : 2;
}
