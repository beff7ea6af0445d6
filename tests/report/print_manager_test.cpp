/*
 * Drives the print manager window through scripted dialogs and a scripted print chooser, and
 * checks what it prints, what its labels show and what it leaves in the page setup store. A test
 * builds the manager with load(), fills its two lists with queue(), scripts the chooser's answer,
 * then ticks the timer slot through run() or by hand. Sheets come back through the sheetPrinted
 * callback into `sheets`, and the end of a run through `finished`. The fixture's constructor puts
 * the user's page setup in the store, so a test can check that it is there again once the run
 * ends. The last test checks the splitting of page codes without a window.
 */
#include "report/viewer/frmImpQdxGere.h"

#include "core/context.h"
#include "platform/registry.h"
#include "report/engine/page_setup.h"
#include "report/engine/registry_access.h"
#include "report/viewer/page_print.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_print_chooser.h"
#include "support/widgets.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using report::frmImpQdxGere;
using testing_support::control;
namespace page_setup = report::page_setup;

namespace {

const QString kNbsp12 = QString(12, QChar(0x00A0));

// The footer the viewer queues for page n of a report of count pages.
QString numbered(int n, int count)
{
    // numbered(4, 12) gives "&b 4 / 12" followed by the twelve no-break spaces, so comparisons of
    // footers must include that padding.
    return QStringLiteral("&b %1 / %2").arg(n).arg(count) + kNbsp12;
}

// The order matters: kUserSetup gives its values in this order and storedSetup() reads in it, so
// the lists are compared whole and entry 0 is the header.
const QStringList kSetupNames = {"header", "footer", "margin_left", "margin_right", "margin_top", "margin_bottom"};
// What the user had before printing.
const QStringList kUserSetup = {"&w&bPágina &p de &P", "&u&b&d", "0.75", "0.75", "0.5", "0.5"};

QStringList storedSetup()
{
    QStringList values;
    for (const QString& name : kSetupNames)
        values << page_setup::read(name);
    return values;
}

void dropSetupKey()
{
    // Removing a group from QSettings takes the values under it too. The constructor uses this to
    // clear what an earlier test left; other tests use it to make the setup vanish under a manager
    // already built.
    QSettings().remove("Registry/HKEY_CURRENT_USER/Software/Tavolim/PageSetup");
}

class PrintManager : public ::testing::Test {
protected:
    // The context gets its scripted dialogs and chooser before load() hands it to a manager. The
    // key is dropped and created again before the six values are written, so a test starts from
    // kUserSetup and nothing else.
    PrintManager()
    {
        ctx.dialogs = &dialogs;
        ctx.printChooser = &chooser;
        dropSetupKey();
        platform::Registry::createKey(platform::Registry::kCurrentUser, page_setup::kKey);
        for (int i = 0; i < kSetupNames.size(); ++i)
            page_setup::write(kSetupNames[i], kUserSetup[i]);
    }
    ~PrintManager() override
    {
        // The manager goes first, while the context and the scripts it works with still exist. A
        // test may have deleted it already: the QPointer is then null and the delete does nothing.
        // The scripts are checked last, so that they cover the manager's whole life.
        delete manager;
        dialogs.verifyDone();
        EXPECT_TRUE(chooser.done()) << "a print dialog answer was left";
    }

    // A page file of the report's folder.
    QString page(const QString& name, const QString& text)
    {
        // The QFile closes when it goes out of scope, so the page is complete on disk before its
        // path can be queued.
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<html><body><h1>%1</h1><p>Texto da página.</p></body></html>").arg(text).toUtf8());
        return path;
    }

    // Neither `finished` nor `sheets` is reset here. A test that loads a second manager has to
    // delete the first and set `finished` back to 0, or run() would stop before its first tick.
    frmImpQdxGere* load()
    {
        manager = new frmImpQdxGere(ctx);
        // The sheet is recorded before onSheet runs, so a hook that looks at sheets.size() already
        // counts the sheet it was called for. onSheet is looked up at call time and may be set
        // after load().
        manager->sheetPrinted = [this](const frmImpQdxGere::PrintedSheet& s) {
            sheets << s;
            if (onSheet)
                onSheet();
        };
        QObject::connect(manager, &QDialog::finished, [this] { ++finished; });
        return manager;
    }

    // Without a footer `fila` grows and `fila_pag` does not, so a footer queued afterwards would
    // land on an earlier row than its file. Leave footers out at the end of a queue, or throughout
    // it.
    void queue(const QString& file, const std::optional<QString>& footer = std::nullopt)
    {
        control<QListWidget>(manager, "fila")->addItem(file);
        if (footer)
            control<QListWidget>(manager, "fila_pag")->addItem(*footer);
    }

    // Ticks as the timer would, until the run ends; the labels after each.
    QStringList run(int maxTicks = 40)
    {
        // The slot is called directly, with no wait for the timer's interval, and maxTicks keeps a
        // run that never ends from hanging the test. The tick that ends the run adds no label, so
        // fifteen printed pages give fifteen entries.
        QStringList shown;
        manager->tempo_imp->start();
        for (int t = 0; t < maxTicks && !finished; ++t) {
            manager->tempo_imp_Timer();
            if (!finished)
                shown << control<QLabel>(manager, "lest")->text();
        }
        // Comparing with exactly 1 also catches a dialog that finishes twice.
        EXPECT_EQ(finished, 1) << "the run did not end";
        return shown;
    }

    QStringList footers() const
    {
        QStringList f;
        for (const auto& s : sheets)
            f << s.footer;
        return f;
    }

    QString pdf() const { return dir.filePath("saida.pdf"); }
    // QFileInfo gives 0 for a file that does not exist, so a size above 0 shows that the job was
    // written at all.
    qint64 pdfSize() const { return QFileInfo(pdf()).size(); }

    QTemporaryDir dir;
    testing_support::ScriptedDialogs dialogs;
    testing_support::ScriptedPrintChooser chooser;
    core::Context ctx;
    // A QPointer, since tests delete the manager themselves and the destructor deletes whatever is
    // left.
    QPointer<frmImpQdxGere> manager;
    QList<frmImpQdxGere::PrintedSheet> sheets;
    std::function<void()> onSheet;
    int finished = 0;
};

TEST_F(PrintManager, ThreeCopiesOfFivePagesPrintIntoOneJobWithTheirFooters)
{
    load();
    QStringList files;
    for (int n = 1; n <= 5; ++n)
        files << page(QStringLiteral("~tmp%1.html").arg(n), QStringLiteral("Página %1").arg(n));
    // Copies are queued as whole sets, 1 to 5 three times over, not as three of each page.
    for (int copy = 0; copy < 3; ++copy)
        for (int n = 1; n <= 5; ++n)
            queue(files[n - 1], numbered(n, 5));
    chooser.toPdf(pdf());
    // While the run prints, the store holds the report's page setup.
    QStringList setupWhilePrinting;
    // Overwritten at each sheet, so after the run it holds the setup as it stood at the last one;
    // that is why its footer is expected to be numbered(5, 5).
    onSheet = [&] { setupWhilePrinting = storedSetup(); };

    const QStringList shown = run();

    EXPECT_EQ(chooser.calls, 1);
    ASSERT_EQ(sheets.size(), 15);
    QStringList expectedFooters, expectedShown;
    for (int copy = 0; copy < 3; ++copy)
        for (int n = 1; n <= 5; ++n) {
            expectedFooters << numbered(n, 5);
            // The counter runs on across copies: page 3 of the third copy is 2 * 5 + 3, shown as
            // "13 / 15".
            expectedShown << QStringLiteral("%1 / 15   Total a ser impresso:15").arg(copy * 5 + n);
        }
    EXPECT_EQ(footers(), expectedFooters);
    EXPECT_EQ(shown, expectedShown);
    // Index 7 is the eighth sheet: five from the first copy, then pages 1, 2 and 3 of the second.
    EXPECT_EQ(sheets[7].file, files[2]);
    for (const auto& s : sheets) {
        EXPECT_EQ(s.header, "");
        EXPECT_EQ(QStringList({s.margins.left, s.margins.right, s.margins.top, s.margins.bottom}),
                  QStringList({"0.60000", "0.00000", "0.75000", "0.75000"}));
    }
    EXPECT_EQ(setupWhilePrinting, QStringList({"", numbered(5, 5), "0.60000", "0.00000", "0.75000", "0.75000"}));
    EXPECT_EQ(control<QProgressBar>(manager, "por")->maximum(), 15);
    EXPECT_EQ(control<QProgressBar>(manager, "por")->value(), 15);
    EXPECT_EQ(control<QLabel>(manager, "CNL")->text(), "15");
    EXPECT_EQ(control<QLabel>(manager, "webC")->text(), "1");
    EXPECT_GT(pdfSize(), 0);
    EXPECT_EQ(storedSetup(), kUserSetup);
}

TEST_F(PrintManager, AFooterThatIsNoPageCodePrintsBlank)
{
    load();
    const QString file = page("~tmp0.html", "Capa");
    queue(file, " ");                  // the cover
    queue(file, numbered(4, 12));      // a numbered page
    queue(file, "sem código");        // no "&" first
    // Queued last, so that the missing entry leaves the other three footers on their files' rows.
    queue(file);                       // no footer entry at all
    chooser.toPdf(pdf());

    const QStringList shown = run();

    EXPECT_EQ(footers(), QStringList({" ", numbered(4, 12), " ", " "}));
    EXPECT_EQ(shown.value(0), "1 / 4   Total a ser impresso:4");
    // The counter follows the run, not the footer: this page prints "4 / 12" at its foot while the
    // label says "2 / 4".
    EXPECT_EQ(shown.value(1), "2 / 4   Total a ser impresso:4");
    EXPECT_EQ(shown.value(3), "4 / 4   Total a ser impresso:4");
}

// Before the printer is chosen nothing is counted yet: activation shows no
// count, whatever the first footer; once the run prints, the run's own.
TEST_F(PrintManager, ActivationShowsTheRunsCountOnceItPrints)
{
    const std::optional<QString> footers[] = {numbered(5, 12), QString(" "), std::nullopt};
    for (const auto& footer : footers) {
        load();
        queue(page("~tmp1.html", "Uma"), footer);
        queue(page("~tmp2.html", "Duas"), footer);
        EXPECT_EQ(control<QLabel>(manager, "lest")->text(), "0/0");
        testing_support::showActive(manager);
        EXPECT_EQ(control<QLabel>(manager, "lest")->text(), "");
        chooser.toPdf(pdf());
        manager->tempo_imp->start();
        manager->tempo_imp_Timer();
        EXPECT_EQ(control<QLabel>(manager, "lest")->text(), "1 / 2   Total a ser impresso:2");
        // Activating the window in mid-run moves the label on to the second page without another
        // tick of the timer from here.
        manager->Form_Activate();
        EXPECT_EQ(control<QLabel>(manager, "lest")->text(), "2 / 2   Total a ser impresso:2");
        // The manager is deleted with no tick bringing its run to an end. The user's setup must be
        // back even so, as the check after the loop expects.
        delete manager;
        finished = 0;
        sheets.clear();
    }
    EXPECT_EQ(storedSetup(), kUserSetup);
}

// The counter and the total count sheets as they print: a page too long for
// one sheet counts each of its sheets, a page that cannot be read none.
TEST_F(PrintManager, TheCounterAndTheTotalCountTheSheetsThatPrint)
{
    load();
    QString rows;
    for (int r = 0; r < 120; ++r)
        rows += QStringLiteral("<p>Linha %1 da página longa.</p>").arg(r);
    const QString longPage = dir.filePath("~tmp2.html");
    {
        QFile f(longPage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<html><body>" + rows + "</body></html>").toUtf8());
    }
    const QString missing = dir.filePath("~tmp9.html");
    queue(page("~tmp1.html", "Uma"), numbered(1, 3));
    queue(longPage, numbered(2, 3));
    queue(missing, numbered(3, 3));
    queue(page("~tmp3.html", "Três"), numbered(3, 3));
    dialogs.expect("Não foi possível ler a página " + missing + ". Ela não será impressa.");
    chooser.toPdf(pdf());

    const QStringList shown = run();

    const int printed = int(sheets.size());
    ASSERT_GE(printed, 4) << "the long page should take two sheets or more";
    // Two of the sheets belong to the short pages and the unreadable one has none, so the rest are
    // the long page's.
    const int longSheets = printed - 2;
    const QString total = QString::number(printed);
    // A page's label shows the number of its first sheet. If the long page takes 3 sheets, 5 print
    // and the labels start 1, 2, 5, 5: the unreadable page shows the number that the page after it
    // then takes.
    EXPECT_EQ(shown, QStringList({"1 / " + total + "   Total a ser impresso:" + total,
                                  "2 / " + total + "   Total a ser impresso:" + total,
                                  QString::number(2 + longSheets) + " / " + total + "   Total a ser impresso:" + total,
                                  total + " / " + total + "   Total a ser impresso:" + total}));
    EXPECT_EQ(control<QProgressBar>(manager, "por")->maximum(), printed);
    EXPECT_EQ(control<QProgressBar>(manager, "por")->value(), printed);
}

TEST_F(PrintManager, CancellingThePrintDialogPrintsNothingAndRestores)
{
    load();
    queue(page("~tmp1.html", "Uma"), numbered(1, 2));
    queue(page("~tmp2.html", "Duas"), numbered(2, 2));
    chooser.cancel();

    run();

    EXPECT_EQ(chooser.calls, 1);
    EXPECT_TRUE(sheets.isEmpty());
    // The queue holds two pages, but the count stays at 0 when the chooser is cancelled.
    EXPECT_EQ(control<QLabel>(manager, "CNL")->text(), "0");
    EXPECT_FALSE(QFileInfo::exists(pdf()));
    EXPECT_EQ(storedSetup(), kUserSetup);
}

TEST_F(PrintManager, CancelarFinishesThePageUnderWayThenRestores)
{
    load();
    for (int n = 1; n <= 3; ++n)
        queue(page(QStringLiteral("~tmp%1.html").arg(n), "Página"), numbered(n, 3));
    chooser.toPdf(pdf());
    testing_support::showActive(manager);
    // Pressed while the first page prints.
    onSheet = [&] {
        // The click comes from inside the sheet callback, while the tick is still at work. The
        // first sheet must still reach the PDF, and the two pages left in the queue must not
        // print.
        if (sheets.size() == 1)
            testing_support::click(control<QPushButton>(manager, "bcancel"));
    };

    run();

    EXPECT_EQ(footers(), QStringList({numbered(1, 3)}));
    EXPECT_EQ(control<QLabel>(manager, "lsair")->text(), "1");
    EXPECT_FALSE(manager->isVisible());
    EXPECT_GT(pdfSize(), 0);
    EXPECT_EQ(storedSetup(), kUserSetup);
}

TEST_F(PrintManager, ClosingTheWindowMidRunRestoresAndEndsTheJob)
{
    load();
    for (int n = 1; n <= 3; ++n)
        queue(page(QStringLiteral("~tmp%1.html").arg(n), "Página"), numbered(n, 3));
    chooser.toPdf(pdf());
    testing_support::showActive(manager);
    manager->tempo_imp->start();
    manager->tempo_imp_Timer();
    ASSERT_EQ(sheets.size(), 1);
    // Shows that the report's setup was really in the store, without which the check after close()
    // would prove nothing.
    EXPECT_NE(storedSetup(), kUserSetup);

    manager->close();

    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(manager->isVisible());
    EXPECT_FALSE(manager->tempo_imp->isActive());
    EXPECT_EQ(storedSetup(), kUserSetup);
    EXPECT_GT(pdfSize(), 0);
    // A tick arriving after the window has closed must print nothing more.
    manager->tempo_imp_Timer();
    EXPECT_EQ(sheets.size(), 1);
}

TEST_F(PrintManager, AFooterThatCannotBeReadBackAsksToTryAgain)
{
    const QString setupMissing = QString::fromUtf8(
        "Erro!!!\r\n Como solucionar seu problema: \r\n1° abra o Internet Explorer .\r\n2° arquivo>comfigurar "
        "pagina...\r\n3° Clique em OK");
    const QString tryAgain = "Deseja tentar imprimir novamente?";

    // "Não" ends the run as "Cancelar" does.
    load();
    queue(page("~tmp1.html", "Uma"), numbered(1, 1));
    // Dropped once the manager is built. The user's values are then gone from the store, so the
    // restore checked below has to come from a copy the manager took earlier.
    dropSetupKey();
    dialogs.expect(setupMissing, Answer::Ok, Buttons::Ok, platform::Icon::None, "QDX");
    dialogs.expect(tryAgain, Answer::No, Buttons::YesNo, platform::Icon::None, "QDX");
    run();
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_EQ(chooser.calls, 0);
    EXPECT_EQ(storedSetup(), kUserSetup);
    delete manager;
    finished = 0;

    // "Sim" after the user has mended the page setup goes on with the page.
    load();
    queue(page("~tmp1.html", "Uma"), numbered(1, 1));
    dropSetupKey();
    dialogs.expect(setupMissing);
    // Creates the key alone, with no values under it: that is enough for the page's footer to be
    // read back on the second try.
    dialogs.whenShown([] { platform::Registry::createKey(platform::Registry::kCurrentUser, page_setup::kKey); });
    dialogs.expect(tryAgain, Answer::Yes);
    chooser.toPdf(pdf());
    run();
    EXPECT_EQ(footers(), QStringList({numbered(1, 1)}));
}

TEST_F(PrintManager, AnUnreadablePageIsToldAndSkipped)
{
    load();
    const QString missing = dir.filePath("~tmp7.html");
    queue(missing, numbered(1, 2));
    queue(page("~tmp8.html", "Oito"), numbered(2, 2));
    dialogs.expect("Não foi possível ler a página " + missing + ". Ela não será impressa.");
    chooser.toPdf(pdf());

    run();

    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].footer, numbered(2, 2));
    // Reads 2 although one sheet printed: the skipped page counts here, unlike in the sheet
    // counter.
    EXPECT_EQ(control<QLabel>(manager, "CNL")->text(), "2");
    EXPECT_EQ(storedSetup(), kUserSetup);
}

TEST_F(PrintManager, AnEmptyQueueRestoresAndClosesAtTheFirstTick)
{
    // Has to come before load(), so that the manager finds no header when it takes its copy of the
    // user's setup.
    QSettings().remove("Registry/HKEY_CURRENT_USER/Software/Tavolim/PageSetup/header");
    load();
    manager->tempo_imp->start();
    manager->tempo_imp_Timer();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(chooser.calls, 0);
    QStringList expected = kUserSetup;
    expected[0] = "";
    EXPECT_EQ(storedSetup(), expected);
    // A QVariant holding a string does not equal an invalid one, so this checks the type of what
    // is read as well as its text.
    EXPECT_EQ(core::Ler_ChaveReg(core::HKEY_CURRENT_USER, page_setup::kKey, "header"), QVariant(QString()));
}

TEST_F(PrintManager, ShownModalItPrintsAPageATickAndCloses)
{
    load();
    EXPECT_EQ(manager->windowTitle(), "Gerenciador de impressão ");
    EXPECT_EQ(manager->tempo_imp->interval(), 1000);
    EXPECT_FALSE(manager->tempo_imp->isActive());
    queue(page("~tmp1.html", "Uma"), numbered(1, 1));
    chooser.toPdf(pdf());
    // Here the real timer does the work: it is started first, and its ticks arrive in the event
    // loop of exec(). exec() returns when the dialog finishes, so a run that never ended would
    // hang here, with no tick limit to stop it.
    manager->tempo_imp->start();
    manager->exec();
    EXPECT_EQ(footers(), QStringList({numbered(1, 1)}));
    EXPECT_EQ(storedSetup(), kUserSetup);
}

// Text goes to the left band until the first "&b", then to the centre, and after a second one to
// the right: "esq&bmeio&bdir" splits into "esq", "meio" and "dir". Blanks and padding stay in
// their band; pageText() is what strips them, along with the code, to give "5 / 12".
TEST(PageCodes, AmpBMovesTheTextToTheCentreThenTheRight)
{
    const struct {
        QString codes;
        QString left, centre, right;
    } cases[] = {
        {" ", " ", "", ""},
        {"&b 4 / 12" + kNbsp12, "", " 4 / 12" + kNbsp12, ""},
        {"esq&bmeio&bdir", "esq", "meio", "dir"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const auto b = report::page_print::bands(c.codes);
        EXPECT_EQ(b.left, c.left) << c.codes.toStdString();
        EXPECT_EQ(b.centre, c.centre) << c.codes.toStdString();
        EXPECT_EQ(b.right, c.right) << c.codes.toStdString();
    }
    EXPECT_DOUBLE_EQ(report::page_print::inches("0.75000"), 0.75);
    EXPECT_DOUBLE_EQ(report::page_print::inches(""), 0.0);
    EXPECT_EQ(frmImpQdxGere::pageText(numbered(5, 12)), "5 / 12");
}

}  // namespace
