/*
 * Drives the report viewer from the home screen's print list by clicking and typing on the real
 * widgets, against a declaration with rows in every section. Each test opens the viewer, checks
 * its page list and the tables of report::secoes(), and ends by pressing the viewer's close
 * button. The two printing tests put a scripted chooser into the context and a callback into
 * runManager, which steps the print queue by calling its timer handler. The names and sheets
 * gathered there are then held against the viewer's own list.
 */
#include "platform/grid.h"
#include "report/engine/page_list.h"
#include "report/viewer/frmImpQdx.h"
#include "shell/home_widgets.h"
#include "shell/screens.h"
#include "shell_fixture.h"
#include "support/fixtures.h"

#include "report/viewer/frmImpQdxGere.h"
#include "support/scripted_print_chooser.h"
#include "support/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::find;
using testing_support::control;

namespace {

// The print entry of the home screen with the program's real screens.
class ReportPrint : public ShellTest {
protected:
    ReportPrint() : ShellTest(testing_support::TestStore::Start::WithStore)
    {
        // The screens are registered and the declaration is written before the main form loads, so
        // the home screen comes up with both in place.
        shell::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        // There is no WHERE clause: every row of EMPRS gets the same CSITCA.
        store.db().execute("UPDATE EMPRS SET CSITCA = 1");
        shell::MDIForm1::load(store.ctx);
        home = shell::F1_TelaPrincipal::existing();
        testing_support::showActive(home);
    }

    // Looks for a visible viewer among the application's top-level widgets. A hidden one counts as
    // closed, so null is also how the tests tell that closing worked.
    report::frmImpQdx* viewer() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<report::frmImpQdx*>(w); v && v->isVisible())
                return v;
        return nullptr;
    }

    // Takes the user's road: the print link, row 1 of the grid, then Command2. It returns null
    // when no viewer came up, so callers assert the result before using it.
    report::frmImpQdx* open()
    {
        testing_support::click(find<shell::LinkLabel>(home, "lblImpressao"));
        find<platform::Grid>(home, "fgrQDX")->setRow(1);
        testing_support::click(find<QPushButton>(home, "Command2"));
        testing_support::settle();
        return viewer();
    }

    // A file that cannot be opened gives an empty string, so the caller's check for a heading
    // fails instead of passing unnoticed.
    static QString text(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testing_support::DeclarationKey key;
    shell::F1_TelaPrincipal* home = nullptr;
};

// What heads each unit section's pages, in the viewer's order (9 to 16).
const char* const kUnitTitles[] = {"MATÉRIAS PRIMAS", "PRODUTOS", "ETAPAS DO PROCESSO", "MÁQUINAS E EQUIPAMENTOS",
                                   "COMBUSTÍVEIS", "FONTES DE POLUIÇÃO DO AR", "FONTES DE POLUIÇÃO DA ÁGUA",
                                   "RESÍDUOS SÓLIDOS"};

TEST_F(ReportPrint, TheListsOkOpensTheViewerOnTheDeclarationsReport)
{
    testing_support::click(find<shell::LinkLabel>(home, "lblImpressao"));
    find<platform::Grid>(home, "fgrQDX")->setRow(1);
    testing_support::click(find<QPushButton>(home, "Command2"));
    testing_support::settle();

    report::frmImpQdx* v = viewer();
    ASSERT_TRUE(v);
    EXPECT_FALSE(home->isVisible());
    // Choosing the row has to put both parts of the declaration's code into the context.
    EXPECT_EQ(store.ctx.gNMUNCP, key.code.nmuncp);
    EXPECT_EQ(store.ctx.gNSEQNC, key.code.nseqnc);
    EXPECT_TRUE(v->isEnabled());
    // The cover is shown, and every declaration section has its pages.
    ASSERT_GE(v->ord.ListCount(), 10);
    EXPECT_EQ(v->ord.ListIndex(), 0);
    EXPECT_EQ(QFileInfo(v->ord.List(0)).fileName(), "~tmp1.html");
    // Row 0 of tem_secao belongs to the declaration as a whole; the units have the rows from 1 up.
    for (int s = 0; s < 9; ++s)
        EXPECT_TRUE(report::secoes().tem_secao[0][s]) << s;
    // Read before the close, after which v is no longer used. Closing must delete the whole folder
    // of pages, not just the files in it.
    const QString folder = QFileInfo(v->ord.List(0)).absolutePath();
    store.dialogs.verifyDone();

    testing_support::click(control<QPushButton>(v, "cmdfechr"));
    testing_support::settle();
    EXPECT_FALSE(viewer());
    EXPECT_TRUE(home->isVisible());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Reaches each filled section of units 1 and 2 twice, by its button and by its digit, and both
// ways must land on the section's first page.
TEST_F(ReportPrint, TheUnitChoiceButtonsAndDigitsReachEachUnitsOwnPages)
{
    report::frmImpQdx* v = open();
    ASSERT_TRUE(v);
    const auto& t = report::secoes();
    // The blank at index 0 lets the unit number itself, 1 or 2, pick the name.
    const QStringList names = {QString(), "LINHA DE EXTRUSÃO", "CASA DE CALDEIRAS"};
    QSet<int> sectionsSeen;
    for (int unit : {1, 2}) {
        SCOPED_TRACE(unit);
        // findText matches the whole entry, so the number is looked up with its leading blank, as
        // " 1". An entry not found would give -1 and clear the choice.
        control<QComboBox>(v, "cmbunidade")
            ->setCurrentIndex(control<QComboBox>(v, "cmbunidade")->findText(QStringLiteral(" %1").arg(unit)));
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            // The buttons count from 9: k = 0 is bver9 and k = 7 is bver16.
            auto* view = control<QPushButton>(v, QStringLiteral("bver%1").arg(9 + k));
            // The two tables are offset from each other: for k = 0 the flag stands at index 1 of
            // tem_secao, but the first page at index 0 of pagina_secao.
            ASSERT_EQ(view->isEnabled(), bool(t.tem_secao[unit][k + 1]));
            if (!t.tem_secao[unit][k + 1])
                continue;
            sectionsSeen.insert(k);
            const int first = t.pagina_secao[unit][k];
            // The next entry is where the following section starts, so equal values would mean a
            // section without pages.
            ASSERT_LT(first, int(t.pagina_secao[unit][k + 1])) << "a section with rows and no page";
            // Back to the start of the list, so that arriving at the section is the button's doing
            // and not left over from the step before.
            v->mostra(0);
            testing_support::click(view);
            ASSERT_EQ(v->ord.ListIndex(), first);
            const QString page = text(v->ord.List(first));
            // The heading proves the section and the name proves the unit; the heading alone would
            // be the same for both units.
            EXPECT_TRUE(page.contains(QString::fromUtf8(kUnitTitles[k]))) << kUnitTitles[k];
            EXPECT_TRUE(page.contains(names[unit]));
            // The digit of the section, typed while the panel is open.
            v->mostra(0);
            // The focus is put on a button of the viewer so that the key has a receiver there. k =
            // 0 types 1 and k = 7 types 8.
            control<QPushButton>(v, "Command4")->setFocus();
            QTest::keyClick(testing_support::focused(), Qt::Key(Qt::Key_1 + k));
            EXPECT_EQ(v->ord.ListIndex(), first);
        }
    }
    // Sections without rows are skipped above, so without this count the loop could pass having
    // checked nothing. Between them the two units must fill all eight.
    EXPECT_EQ(sectionsSeen.size(), 8) << "the fixture should give every unit section pages";
    testing_support::click(control<QPushButton>(v, "cmdfechr"));
    testing_support::settle();
}

// The whole report through the print manager into a PDF; TAV_REPORT_PDF
// keeps a copy to look at.
TEST_F(ReportPrint, TheWholeReportPrintsEveryPageOnce)
{
    report::frmImpQdx* v = open();
    ASSERT_TRUE(v);
    QTemporaryDir out;
    const QString pdf = out.filePath("relatorio.pdf");
    testing_support::ScriptedPrintChooser chooser;
    chooser.toPdf(pdf);
    // The chooser lives on this test's stack, so the context's own pointer is kept and put back
    // before the test ends.
    auto* const previous = store.ctx.printChooser;
    store.ctx.printChooser = &chooser;
    QStringList queued;
    int sheets = 0;
    // The queue's texts are copied before the first tick, and the ticks are called by hand, so no
    // real time has to pass.
    v->runManager = [&](report::frmImpQdxGere& m) {
        for (int i = 0; i < control<QListWidget>(&m, "fila")->count(); ++i)
            queued << control<QListWidget>(&m, "fila")->item(i)->text();
        m.sheetPrinted = [&](const report::frmImpQdxGere::PrintedSheet&) { ++sheets; };
        bool finished = false;
        QObject::connect(&m, &QDialog::finished, [&] { finished = true; });
        // A ceiling, not an expected count: 12 queued items allow 130 ticks. A queue that never
        // finishes then fails the check below instead of hanging the test.
        for (int tick = 0; tick < 10 * queued.size() + 10 && !finished; ++tick)
            m.tempo_imp_Timer();
        EXPECT_TRUE(finished);
    };
    control<QComboBox>(v, "cmbunidade")
        ->setCurrentIndex(control<QComboBox>(v, "cmbunidade")->findText("Todas Unidades"));
    // Clicked only when unchecked, since a click on a checked box would clear it.
    if (!control<QCheckBox>(v, "chtodos")->isChecked())
        testing_support::click(control<QCheckBox>(v, "chtodos"));
    if (!control<QCheckBox>(v, "ccapin")->isChecked())
        testing_support::click(control<QCheckBox>(v, "ccapin"));
    testing_support::click(control<QPushButton>(v, "Command3"));

    // Printing takes the declaration's sections first, then each unit's.
    std::vector<std::string> all, printed;
    for (int i = 0; i < v->ord.ListCount(); ++i)
        all.push_back(QFileInfo(v->ord.List(i)).fileName().toStdString());
    for (const QString& q : queued)
        printed.push_back(QFileInfo(q).fileName().toStdString());
    // Sorting sets the order aside but keeps duplicates, so a page queued twice or left out still
    // makes the lists differ.
    std::sort(all.begin(), all.end());
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, all);
    // One page of the list may take several sheets, so the page count is only the lower bound.
    EXPECT_GE(sheets, int(all.size()));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    if (const QString keep = qEnvironmentVariable("TAV_REPORT_PDF"); !keep.isEmpty()) {
        // QFile::copy does not overwrite, so an earlier copy goes first. The copying has to happen
        // while out exists, because its destructor deletes the folder.
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
    store.ctx.printChooser = previous;
    testing_support::click(control<QPushButton>(v, "cmdfechr"));
    testing_support::settle();
}

// The manager's counter and "Total a ser impresso" count the same thing:
// the sheets the run prints, cover and every copy included. Each tick shows
// the next sheet of the run; the last one shows the total twice.
TEST_F(ReportPrint, TheManagersCounterAndTotalAreTheSheetsItPrints)
{
    report::frmImpQdx* v = open();
    ASSERT_TRUE(v);
    QTemporaryDir out;
    testing_support::ScriptedPrintChooser chooser;
    chooser.toPdf(out.filePath("relatorio.pdf"));
    auto* const previous = store.ctx.printChooser;
    store.ctx.printChooser = &chooser;
    QStringList shown;
    // The sheets already out when each tick began, paired by index with the texts in shown.
    QList<int> sheetsBefore;
    int sheets = 0;
    int queued = 0;
    v->runManager = [&](report::frmImpQdxGere& m) {
        queued = control<QListWidget>(&m, "fila")->count();
        m.sheetPrinted = [&](const report::frmImpQdxGere::PrintedSheet&) { ++sheets; };
        bool finished = false;
        QObject::connect(&m, &QDialog::finished, [&] { finished = true; });
        for (int tick = 0; tick < 10 * queued + 10 && !finished; ++tick) {
            // Taken before the tick, because the tick itself raises the count.
            const int before = sheets;
            m.tempo_imp_Timer();
            // The tick that finishes the dialog adds no text, which is why shown must end up with
            // exactly one entry for each queued item.
            if (!finished) {
                shown << control<QLabel>(&m, "lest")->text();
                sheetsBefore << before;
            }
        }
        EXPECT_TRUE(finished);
    };
    control<QComboBox>(v, "txtnvia")->setCurrentIndex(control<QComboBox>(v, "txtnvia")->findText("2"));
    control<QComboBox>(v, "cmbunidade")
        ->setCurrentIndex(control<QComboBox>(v, "cmbunidade")->findText("Todas Unidades"));
    if (!control<QCheckBox>(v, "chtodos")->isChecked())
        testing_support::click(control<QCheckBox>(v, "chtodos"));
    if (!control<QCheckBox>(v, "ccapin")->isChecked())
        testing_support::click(control<QCheckBox>(v, "ccapin"));
    testing_support::click(control<QPushButton>(v, "Command3"));

    // Two copies were chosen, so 7 pages must give 14 queued items.
    ASSERT_EQ(queued, 2 * v->ord.ListCount());
    ASSERT_EQ(shown.size(), queued);
    ASSERT_GE(sheets, queued);
    const QString total = QString::number(sheets);
    // With 3 sheets out before a tick and 30 in all, the label must read "4 / 30   Total a ser
    // impresso:30". The number comes from the sheets and not from the tick's index, since one item
    // may print several sheets.
    for (int t = 0; t < shown.size(); ++t)
        EXPECT_EQ(shown[t].toStdString(),
                  (QString::number(sheetsBefore[t] + 1) + " / " + total + "   Total a ser impresso:" + total).toStdString())
            << "tick " << t;
    // Together with the loop above, this requires the last queued item to begin at the last sheet.
    EXPECT_EQ(shown.last().toStdString(), (total + " / " + total + "   Total a ser impresso:" + total).toStdString());
    store.ctx.printChooser = previous;
    testing_support::click(control<QPushButton>(v, "cmdfechr"));
    testing_support::settle();
}

}  // namespace
