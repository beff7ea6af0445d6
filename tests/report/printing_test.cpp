/*
 * Clicks through the report viewer's print commands and compares what reaches the print queue with
 * the pages that should be there. A test opens the viewer, sets its unit and section boxes by
 * control name, clicks Command1 for the page shown or Command3 for the chosen sections, and then
 * reads runs, where a print run leaves its page files, their footers and its timer state. A box
 * that a click brings up has to be announced to store.dialogs before that click. Two tests work on
 * the page setup values instead, and check that neither loading nor the restore timer disturbs
 * what the user stored.
 */
#include "viewer_fixture.h"

#include "platform/registry.h"
#include "report/engine/page_setup.h"
#include "support/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace viewer_test;
using platform::Answer;
using testing_support::click;
using testing_support::control;
namespace page_setup = report::page_setup;

namespace {

class Printing : public ViewerTest {
protected:
    // Only the boxes given stay ticked.
    void tickOnly(report::frmImpQdx* v, std::initializer_list<int> sections, bool capa = false)
    {
        // The box is first brought to ticked from whichever state it is in, so that the next
        // toggle is a known step from ticked to unticked and clears the section boxes.
        if (!control<QCheckBox>(v, "chtodos")->isChecked())
            tick(control<QCheckBox>(v, "chtodos"));
        tick(control<QCheckBox>(v, "chtodos"));
        if (capa)
            tick(control<QCheckBox>(v, "ccapin"));
        for (int s : sections)
            tick(control<QCheckBox>(v, QStringLiteral("ck%1").arg(s)));
    }

    // The item must be given as the list shows it, with the leading blank of " 1". For a text that
    // is not in the list findText returns -1, which leaves the list with nothing selected.
    void choose(report::frmImpQdx* v, const QString& item)
    {
        control<QComboBox>(v, "cmbunidade")->setCurrentIndex(control<QComboBox>(v, "cmbunidade")->findText(item));
    }
};

TEST_F(Printing, ThisPageOnlyQueuesThePageShownWithItsFooter)
{
    auto* v = open();
    for (int page : {0, 4}) {
        SCOPED_TRACE(page);
        // Emptied on each pass, so that the size of 1 below counts this click alone.
        runs.clear();
        v->mostra(page);
        store.dialogs.expect("Deseja imprimir ?", Answer::Yes, platform::Buttons::YesNo, std::nullopt,
                             QString("QDX"));
        click(control<QPushButton>(v, "Command1"));
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].fila, QStringList{v->ord.List(page)});
        // The cover's footer is a single blank, not a missing entry, so the footer list stays as
        // long as the file list and the two match by position.
        EXPECT_EQ(runs[0].fila_pag, QStringList{page == 0 ? QString(" ") : footer(4, 12)});
        EXPECT_TRUE(runs[0].timerOn);
        EXPECT_TRUE(v->timer_vtmp->isActive());
    }
}

TEST_F(Printing, NoPrintsNothingAndTheRestoreTimerWritesNothing)
{
    platform::Registry::createKey(platform::Registry::kCurrentUser, page_setup::kKey);
    page_setup::write(page_setup::kFooter, "antes");
    auto* v = open();
    // The answer No is what keeps runs empty, yet the restore timer starts all the same.
    store.dialogs.expect("Deseja imprimir ?", Answer::No);
    click(control<QPushButton>(v, "Command1"));
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_TRUE(v->timer_vtmp->isActive());
    // What the user sets meanwhile stays.
    page_setup::write(page_setup::kHeader, "cabeçalho do usuário");
    page_setup::write(page_setup::kMarginRight, "0.25");
    // Long enough for the timer to fire and stop. A restore that wrote back older values would
    // then have replaced the header and margin set after the click.
    QTest::qWait(1150);
    EXPECT_FALSE(v->timer_vtmp->isActive());
    EXPECT_EQ(page_setup::read(page_setup::kHeader), "cabeçalho do usuário");
    EXPECT_EQ(page_setup::read(page_setup::kFooter), "antes");
    EXPECT_EQ(page_setup::read(page_setup::kMarginRight), "0.25");
}

TEST_F(Printing, TheLoadKeepsTheUsersMarginsAndTheReports)
{
    platform::Registry::createKey(platform::Registry::kCurrentUser, page_setup::kKey);
    // Four different values, so that a margin loaded into the wrong field would show.
    page_setup::write(page_setup::kMarginLeft, "0.5");
    page_setup::write(page_setup::kMarginRight, "0.4");
    page_setup::write(page_setup::kMarginTop, "0.3");
    page_setup::write(page_setup::kMarginBottom, "0.2");
    auto* v = open();
    EXPECT_EQ(control<QLineEdit>(v, "txtbesquerda")->text(), "0.5");
    EXPECT_EQ(control<QLineEdit>(v, "txtbdireita")->text(), "0.4");
    EXPECT_EQ(control<QLineEdit>(v, "txtbtopo")->text(), "0.3");
    EXPECT_EQ(control<QLineEdit>(v, "txtbbaixo")->text(), "0.2");
    // The fields ending in 2 hold the report's own margins, which do not follow the stored ones.
    EXPECT_EQ(control<QLineEdit>(v, "txtbesquerda2")->text(), "0.60000");
    EXPECT_EQ(control<QLineEdit>(v, "txtbdireita2")->text(), "0.00000");
    EXPECT_EQ(control<QLineEdit>(v, "txtbtopo2")->text(), "0.75000");
    EXPECT_EQ(control<QLineEdit>(v, "txtbbaixo2")->text(), "0.75000");
}

TEST_F(Printing, CopiesRepeatTheCoverTheSectionsAndTheUnitsPages)
{
    auto* v = open();
    choose(v, " 1");
    tickOnly(v, {1, 9}, true);
    control<QComboBox>(v, "txtnvia")->setCurrentIndex(control<QComboBox>(v, "txtnvia")->findText("3"));
    click(control<QPushButton>(v, "Command3"));
    ASSERT_EQ(runs.size(), 1);
    // One copy is the cover at 0, section 1 at pages 2 and 3, and section 9 of unit 1 at pages 5
    // and 6. Three copies follow one another whole, giving 15 entries that run 0, 2, 3, 5, 6, 0, 2
    // and so on, not each page three times in a row.
    const QList<int> copy{0, 2, 3, 5, 6};
    EXPECT_EQ(positions(runs[0]), copy + copy + copy);
    QStringList footers;
    for (int p : copy)
        footers << (p == 0 ? QString(" ") : footer(p, 12));
    EXPECT_EQ(runs[0].fila_pag, footers + footers + footers);
    EXPECT_TRUE(runs[0].timerOn);
    // Command3 leaves the restore timer alone, unlike Command1.
    EXPECT_FALSE(v->timer_vtmp->isActive());
}

TEST_F(Printing, EveryUnitPrintsTheSectionsTickedThatItHas)
{
    auto* v = open();
    ASSERT_EQ(control<QComboBox>(v, "cmbunidade")->currentText(), "Todas Unidades");
    tickOnly(v, {9, 16});
    click(control<QPushButton>(v, "Command3"));
    ASSERT_EQ(runs.size(), 1);
    // Unit 1's raw materials, unit 2's wastes; nothing the user left unticked.
    EXPECT_EQ(positions(runs[0]), QList<int>({5, 6, 9}));
    // Printing goes through the units one by one, so the panel has to come back as the user left
    // it: the same choice in the list, the same ticks, and the unit walk flag at 0 again.
    EXPECT_EQ(control<QComboBox>(v, "cmbunidade")->currentText(), "Todas Unidades");
    EXPECT_TRUE(control<QCheckBox>(v, "ck9")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(v, "ck16")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(v, "ck10")->isChecked());
    EXPECT_EQ(v->percorrendo_unidades, 0);
}

TEST_F(Printing, ADeclarationSectionPrintsUpToWhereTheNextPartBegins)
{
    struct Case {
        std::initializer_list<int> sections;
        QList<int> pages;
    };
    const Case cases[] = {
        {{0, 1}, {1, 2, 3}},
        // "Unidades" ends where the units' own pages begin.
        {{2, 3}, {4, 10}},
        {{5, 8}, {11, 12}},
    };
    auto* v = open();
    for (const Case& c : cases) {
        // One viewer serves the three cases. Without this reset and the new ticks below, pages of
        // an earlier case would be counted again.
        runs.clear();
        tickOnly(v, c.sections);
        click(control<QPushButton>(v, "Command3"));
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(positions(runs[0]), c.pages);
    }
}

TEST_F(Printing, NothingTickedRunsAnEmptyQueue)
{
    auto* v = open();
    tickOnly(v, {});
    click(control<QPushButton>(v, "Command3"));
    ASSERT_EQ(runs.size(), 1);
    // A run is still started when there is nothing to print; only its two lists are empty.
    EXPECT_TRUE(runs[0].fila.isEmpty());
    EXPECT_TRUE(runs[0].fila_pag.isEmpty());
    EXPECT_TRUE(runs[0].timerOn);
}

TEST_F(Printing, AUnitSectionWithoutPagesQueuesNothing)
{
    auto* v = open();
    // Unit 2 has raw materials by its flag, but no page was written for them.
    report::secoes().tem_secao[2][1] = true;
    choose(v, " 2");
    tickOnly(v, {9});
    // If the box were disabled, ticking it would do nothing and the empty queue would prove
    // nothing. Box ck9 stands for the unit's section 1, as box numbers run 8 ahead of the unit's
    // section numbers.
    ASSERT_TRUE(control<QCheckBox>(v, "ck9")->isEnabled());
    click(control<QPushButton>(v, "Command3"));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs[0].fila.isEmpty());
}

}  // namespace
