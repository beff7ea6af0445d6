/*
 * Drives the report viewer through its own controls and checks the page shown, the labels, the
 * boxes and the files. The report comes from the fixture's stub, from a build that throws, or in
 * one test from the real builder. Expected dialogs are queued in store.dialogs before the step
 * that raises them. The expected positions rest on the default stub: 0 is the cover, 1 the
 * company, 2 and 3 the chimneys, 4 the units page, 5 to 7 unit 1, 8 and 9 unit 2, 10 the balance,
 * 11 section 5 and 12 the delivery.
 */
#include "viewer_fixture.h"
#include "print_layout.h"

#include "core/Balloon.h"
#include "core/errors.h"
#include "platform/browser.h"
#include "report/viewer/screens.h"
#include "support/fixtures.h"
#include "support/widgets.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace viewer_test;
using testing_support::click;
using testing_support::find;
using testing_support::focused;
using testing_support::control;

namespace {

// Cuts the browser's source down to the bare file name, because the pages lie in a folder of the
// viewer's own whose path the tests do not know beforehand.
QString shownPage(report::frmImpQdx* v)
{
    return QFileInfo(control<platform::Browser>(v, "web")->source().toLocalFile()).fileName();
}

// The item must be spelled as the list holds it, with the leading blank of " 1": findText gives -1
// for a text it does not find, and setting index -1 would clear the choice.
void choose(report::frmImpQdx* v, const QString& item)
{
    control<QComboBox>(v, "cmbunidade")->setCurrentIndex(control<QComboBox>(v, "cmbunidade")->findText(item));
}

TEST_F(ViewerTest, OpensOnTheCoverWithThePagesCountedAfterTheBlankOnesGo)
{
    auto* v = open();
    EXPECT_EQ(v->windowTitle(), "Impressão do Plavendo - QDX");
    EXPECT_TRUE(v->isEnabled());
    EXPECT_EQ(store.ctx.gNMUNCP, 258);
    EXPECT_EQ(store.ctx.gNSEQNC, 1234560);
    // The stub writes 13 files and adds one entry with no path. That entry is gone here, and the
    // labels say 12 because the cover is not counted as a page.
    ASSERT_EQ(v->ord.ListCount(), 13);
    EXPECT_EQ(control<QLabel>(v, "npag")->text(), "12");
    EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), "12");
    EXPECT_EQ(v->ord.ListIndex(), 0);
    // The cover is the second file written, ~tmp1, but stands at position 0 with the company page
    // ~tmp0 after it. From position 2 on, file number and position agree, which lets a section's
    // recorded page number serve as its position.
    EXPECT_EQ(shownPage(v), "~tmp1.html");
    EXPECT_EQ(QFileInfo(v->ord.List(1)).fileName(), "~tmp0.html");
    for (int i = 2; i < v->ord.ListCount(); ++i)
        EXPECT_EQ(QFileInfo(v->ord.List(i)).fileName(), QString("~tmp%1.html").arg(i));
    // The pages are the viewer's own, away from the program folder.
    EXPECT_NE(QFileInfo(v->ord.List(1)).absolutePath(), QDir(store.folder()).absolutePath());
    EXPECT_FALSE(control<QPushButton>(v, "cmdanterior")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(v, "cmdproximo")->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(v, "fr")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(v, "frteclado")->isVisible());
    ASSERT_EQ(control<QComboBox>(v, "txtnvia")->count(), 9);
    EXPECT_EQ(control<QComboBox>(v, "txtnvia")->itemText(8), "9");
    EXPECT_EQ(control<QComboBox>(v, "txtnvia")->currentText(), "1");
    // Units 1 and 2, then "Todas Unidades", which is the choice the viewer starts with.
    EXPECT_EQ(control<QComboBox>(v, "cmbunidade")->count(), 3);
    EXPECT_EQ(control<QComboBox>(v, "cmbunidade")->itemText(0), " 1");
    EXPECT_EQ(control<QComboBox>(v, "cmbunidade")->currentText(), "Todas Unidades");
    QStringList tips;
    for (const core::TipEntry& e : control<core::Balloon>(v, "msn")->Tips())
        tips << e.CtrlName;
    EXPECT_EQ(tips, QStringList({"lu", "li", "lo", "lp", "lt", "ls", "la4", "la6", "l1", "l2", "l3", "l4", "l5",
                                 "l6", "l7", "l8"}));
    EXPECT_EQ(control<core::Balloon>(v, "msn")->Tips().at(8).BalloonTip,
              "Vai para Matéria Prima da Unidade selecionada");
}

TEST_F(ViewerTest, TheOptionsStartFromWhatTheReportHas)
{
    StubReport report;
    report.secoes[8] = 0;  // no delivery data
    auto* v = open(report);
    EXPECT_TRUE(control<QCheckBox>(v, "ccapin")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(v, "chtodos")->isChecked());
    const QStringList captions{"Informações Cadastrais", "Chaminés", "Unidades", "Balanço Hídrico",
                               "Captações e Lançamentos - Resumo", "Fontes de Poluição do Ar Chaminés",
                               "Monitoramento", "Monitoram. de Emissões de Poluentes", "Entrega do QDX",
                               "Matéria Prima", "Produtos", "Etapas do processo", "Máquinas e Equipamentos",
                               "Combustível", "Fontes de Poluição do Ar", "Fontes de Poluição da Água", "Resíduo"};
    // Ticked and enabled, section by section; sections 9 to 16 with every unit.
    const bool ticked[17] = {1, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1};
    // Differs from the row above only at 8: without delivery data that box starts unticked, but it
    // can still be ticked and its button still works.
    const bool enabled[17] = {1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(control<QCheckBox>(v, QStringLiteral("ck%1").arg(i))->text(), captions[i]);
        EXPECT_EQ(control<QCheckBox>(v, QStringLiteral("ck%1").arg(i))->isChecked(), ticked[i]);
        EXPECT_EQ(control<QCheckBox>(v, QStringLiteral("ck%1").arg(i))->isEnabled(), enabled[i]);
        // The buttons of sections 9 to 16 start disabled even where the box is ticked, because
        // they need one chosen unit and the viewer starts with all of them.
        EXPECT_EQ(control<QPushButton>(v, QStringLiteral("bver%1").arg(i))->isEnabled(), i < 9 && enabled[i]);
    }
}

TEST_F(ViewerTest, AMissingCompanyEndsTheViewer)
{
    StubReport report;
    // Makes write() return false before it touches a page, which is how a build tells the viewer
    // that there is nothing to show.
    report.empresa = false;
    // Hidden first, so that finding it visible at the end shows that the viewer brought it back.
    home.hide();
    store.dialogs.expect("Error Fatal!");
    open(report);
    testing_support::settle();
    // viewer is a QPointer, so it turns null once the window is destroyed; that is looked at only
    // after settle().
    EXPECT_FALSE(viewer);
    EXPECT_TRUE(home.isVisible());
}

TEST_F(ViewerTest, AFailingBuildIsReportedOnceAndEndsTheViewerWithoutItsPages)
{
    home.hide();
    // Set up by hand, since open() would put the stub in as the build.
    viewer = new report::frmImpQdx(store.ctx);
    QString written;
    viewer->build = [&written](report::frmImpQdx&, report::PageOutput& out) {
        // The path is kept outside the lambda because the viewer and its page output are gone by
        // the time the file is looked for.
        written = out.pagePath(out.num_pagina);
        QFile f(written);
        // ASSERT_TRUE would not compile here: it leaves the function with a plain return, and this
        // lambda returns a bool.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
        f.close();
        throw core::ProgramError(53, QStringLiteral("Arquivo não encontrado"));
        // Never reached, but it gives the lambda its bool return type. With the throw alone the
        // type would be void, which does not fit the build callback.
        return true;
    };
    store.dialogs.expect("Anote este Numero : <53> : Arquivo não encontrado", platform::Answer::Ok);
    testing_support::showActive(viewer);
    viewer->activate();
    testing_support::settle();
    EXPECT_FALSE(viewer);
    EXPECT_TRUE(home.isVisible());
    EXPECT_FALSE(written.isEmpty());
    // The page was complete and closed before the build failed, so this shows that a failure also
    // removes what had already been written.
    EXPECT_FALSE(QFileInfo::exists(written));
}

// A bad area costs only the fee: one message is shown, the build goes on to its last page, and the
// viewer stays open on the cover. This test runs the real builder, as the stub computes no fee.
TEST_F(ViewerTest, AnImportedAreaTheFeeCannotUseLeavesThePriceEmptyAndTheReportWhole)
{
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    // A transfer file can hold a negative mining area; the registration cannot.
    store.db().execute("UPDATE EMPRSINVNT SET QAREALAVRA = -4 WHERE NMUNCP = ? AND NSEQNC = ?",
                       {key.code.nmuncp, key.code.nseqnc});
    viewer = new report::frmImpQdx(store.ctx);
    viewer->build = report::buildDeclarationReport;
    store.dialogs.expect("Preenchimento Incorreto da Área da Lavra em Informações Cadastrais", platform::Answer::Ok,
                         platform::Buttons::Ok, platform::Icon::None, "QDX");
    testing_support::showActive(viewer);
    viewer->activate();
    testing_support::settle();
    store.dialogs.verifyDone();

    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isEnabled());
    EXPECT_EQ(viewer->ord.ListIndex(), 0);
    // The delivery page closes the report, its price and text left empty.
    const auto& t = report::secoes();
    ASSERT_TRUE(t.tem_secao[0][8]);
    // The start of section s is kept in column s + 1, while tem_secao uses s itself, so column 9
    // belongs to section 8. A start equal to the last position means the delivery has exactly one
    // page.
    EXPECT_EQ(t.pagina_secao[0][9], viewer->ord.ListCount() - 1);
    QFile page(viewer->ord.List(viewer->ord.ListCount() - 1));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    // A value stands in front of its marker, so a no-break space there is a blank price. The name
    // checked below shows that the rest of the page was still filled in.
    EXPECT_TRUE(text.contains("&nbsp; <!--imp nome=\"preço\"-->"));
    EXPECT_TRUE(text.contains("&nbsp; <!--imp nome=\"txt\"-->"));
    EXPECT_TRUE(text.contains("JOÃO DA SILVA <!--imp nome=\"nome\"-->"));
}

TEST_F(ViewerTest, PreviousAndNextStopAtTheEnds)
{
    auto* v = open();
    click(control<QPushButton>(v, "cmdproximo"));
    // Position 1 is the first numbered page. The cover at 0 has no number, so there the label
    // shows the count alone.
    EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), "1 / 12");
    EXPECT_EQ(shownPage(v), "~tmp0.html");
    EXPECT_TRUE(control<QPushButton>(v, "cmdanterior")->isEnabled());
    click(control<QPushButton>(v, "cmdanterior"));
    EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), "12");
    EXPECT_FALSE(control<QPushButton>(v, "cmdanterior")->isEnabled());
    // Twelve steps from the cover at 0 reach position 12, the last one, where Next has to switch
    // itself off.
    for (int i = 0; i < 12; ++i)
        click(control<QPushButton>(v, "cmdproximo"));
    EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), "12 / 12");
    EXPECT_FALSE(control<QPushButton>(v, "cmdproximo")->isEnabled());
    EXPECT_EQ(shownPage(v), "~tmp12.html");
}

TEST_F(ViewerTest, GoToPageAsksAgainUntilAPageOfTheReport)
{
    struct Case {
        QStringList answers;
        int page;  // -1: nothing changes
    };
    // In the first case "abc" and "-1" are no page numbers, 13 is past the last page and "2,5"
    // rounds to 2, so one click asks four times. "3,5" rounds to 4, blanks around 7 are ignored,
    // and an empty answer gives up without moving.
    const QList<Case> cases{
        {{"abc", "-1", "13", "2,5"}, 2},
        {{"3,5"}, 4},
        {{" 7 "}, 7},
        {{""}, -1},
    };
    auto* v = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.join('|').toStdString());
        // Each case starts on page 1, so the outcome does not depend on the case before it and
        // "nothing changes" can be checked as page 1.
        v->mostra(1);
        for (const QString& a : c.answers)
            store.dialogs.expectInput("Digite o número da página que deseja ver :", a);
        click(control<QPushButton>(v, "birpara"));
        // True only if every queued answer was asked for. Had the viewer taken "abc" as final,
        // three answers would be left over.
        EXPECT_TRUE(store.dialogs.done());
        const int page = c.page < 0 ? 1 : c.page;
        EXPECT_EQ(v->ord.ListIndex(), page);
        EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), QString("%1 / 12").arg(page));
    }
    store.dialogs.expectInput("Digite o número da página que deseja ver :", "12");
    click(control<QPushButton>(v, "birpara"));
    EXPECT_EQ(control<QLabel>(v, "NpagR")->text(), "12 / 12");
    EXPECT_FALSE(control<QPushButton>(v, "cmdproximo")->isEnabled());
    // Arriving on the last page disables Next, and the focus is then expected on Previous, the one
    // of the two that still works.
    EXPECT_EQ(focused(), control<QPushButton>(v, "cmdanterior"));
}

TEST_F(ViewerTest, SectionButtonsShowTheFirstPageOfTheirSection)
{
    auto* v = open();
    click(control<QPushButton>(v, "bver1"));
    EXPECT_EQ(v->ord.ListIndex(), 2);
    click(control<QPushButton>(v, "bver8"));
    EXPECT_EQ(v->ord.ListIndex(), 12);
    click(control<QPushButton>(v, "bverindice"));
    EXPECT_EQ(v->ord.ListIndex(), 0);
    // With every unit chosen the unit sections show nothing.
    for (int j = 9; j <= 16; ++j)
        EXPECT_FALSE(control<QPushButton>(v, QStringLiteral("bver%1").arg(j))->isEnabled());
    // Calls the handler directly, since a disabled button takes no click. Even then the page must
    // stay on the cover.
    v->bver_Click(9);
    EXPECT_EQ(v->ord.ListIndex(), 0);
    // Button 9 + k goes to section k of the chosen unit. Unit 1 has positions 5 and 6 in section 0
    // and 7 in section 1, so bver9 leads to 5 and bver10 to 7.
    choose(v, " 1");
    ASSERT_TRUE(control<QPushButton>(v, "bver9")->isEnabled());
    click(control<QPushButton>(v, "bver9"));
    EXPECT_EQ(v->ord.ListIndex(), 5);
    click(control<QPushButton>(v, "bver10"));
    EXPECT_EQ(v->ord.ListIndex(), 7);
    EXPECT_FALSE(control<QPushButton>(v, "bver16")->isEnabled());
    choose(v, " 2");
    EXPECT_FALSE(control<QPushButton>(v, "bver9")->isEnabled());
    click(control<QPushButton>(v, "bver16"));
    // Unit 2 has nothing in section 0, one page in section 1 at position 8 and one in section 7 at
    // position 9, so 9 + 7 = 16 is the button that leads here.
    EXPECT_EQ(v->ord.ListIndex(), 9);
}

// A screen reader tells the "Visualizar" buttons apart by what each shows,
// and finds each list by its caption.
TEST_F(ViewerTest, AScreenReaderNamesEveryControlByWhatItIsFor)
{
    auto* v = open();
    auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    // Collects the names of the objects that label a widget, in the order Qt reports them; the
    // checks below depend on that order.
    auto labels = [](QWidget* w) {
        QStringList out;
        for (const auto& [label, relation] : QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label))
            out << label->text(QAccessible::Name);
        return out;
    };
    EXPECT_EQ(name(control<QPushButton>(v, "bverindice")), "Visualizar Capa");
    QStringList names;
    for (int i = 0; i < 17; ++i)
        names << name(control<QPushButton>(v, QStringLiteral("bver%1").arg(i)));
    EXPECT_EQ(names, QStringList({"Visualizar Informações Cadastrais", "Visualizar Chaminés", "Visualizar Unidades",
                                  "Visualizar Balanço Hídrico", "Visualizar Captações e Lançamentos - Resumo",
                                  "Visualizar Fontes de Poluição do Ar Chaminés", "Visualizar Monitoramento",
                                  "Visualizar Monitoram. de Emissões de Poluentes", "Visualizar Entrega do QDX",
                                  "Visualizar Matéria Prima", "Visualizar Produtos", "Visualizar Etapas do processo",
                                  "Visualizar Máquinas e Equipamentos", "Visualizar Combustível",
                                  "Visualizar Fontes de Poluição do Ar", "Visualizar Fontes de Poluição da Água",
                                  "Visualizar Resíduo"}));
    // The caption on screen stays short. Only the accessible name carries the section, so changing
    // one must not change the other.
    EXPECT_EQ(control<QPushButton>(v, "bver3")->text(), "Visualizar");
    EXPECT_EQ(control<QPushButton>(v, "bverindice")->text(), "Visualizar");
    // A list is read by its caption first, then by its frame's title.
    EXPECT_EQ(labels(control<QComboBox>(v, "txtnvia")), QStringList({"N° de Vias:", "Opções de Impressão"}));
    EXPECT_EQ(labels(control<QComboBox>(v, "cmbunidade")), QStringList({"Unidade:", "Opções de Impressão"}));
    EXPECT_EQ(name(control<platform::Browser>(v, "web")), "Página do relatório");
    // The progress bar sits in the print manager's window, which the viewer owns up to through
    // gerenciador(), so it is looked up there and not in the viewer.
    EXPECT_EQ(name(control<QProgressBar>(&v->gerenciador(), "por")), "Imprimindo:");
    EXPECT_EQ(name(control<QLabel>(v, "l1")), "Vai para Matéria Prima da Unidade selecionada");
}

TEST_F(ViewerTest, TheUnitChoiceKeepsTheUnitSectionsInStep)
{
    auto* v = open();
    // Unticked by the user, ticked again by a unit that has it.
    tick(control<QCheckBox>(v, "ck9"));
    ASSERT_FALSE(control<QCheckBox>(v, "ck9")->isChecked());
    choose(v, " 1");
    EXPECT_TRUE(control<QCheckBox>(v, "ck9")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(v, "ck10")->isChecked());
    // Unit 1 has no page in section 7, so its box is both unticked and disabled. For unit 2 the
    // roles of boxes 9 and 16 are reversed.
    EXPECT_FALSE(control<QCheckBox>(v, "ck16")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(v, "ck16")->isEnabled());
    choose(v, " 2");
    EXPECT_FALSE(control<QCheckBox>(v, "ck9")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(v, "ck9")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(v, "ck16")->isChecked());
    choose(v, "Todas Unidades");
    // Some listed unit has them; no unit has process steps.
    EXPECT_TRUE(control<QCheckBox>(v, "ck9")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(v, "ck16")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(v, "ck11")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(v, "ck11")->isChecked());
}

TEST_F(ViewerTest, TodosTicksAndUnticksEveryEnabledBox)
{
    auto* v = open();
    tick(control<QCheckBox>(v, "chtodos"));
    EXPECT_FALSE(control<QCheckBox>(v, "ccapin")->isChecked());
    for (int i : {0, 1, 2, 3, 5, 8, 9, 10, 16})
        EXPECT_FALSE(control<QCheckBox>(v, QStringLiteral("ck%1").arg(i))->isChecked()) << i;
    tick(control<QCheckBox>(v, "ccapin"));
    EXPECT_TRUE(control<QCheckBox>(v, "ccapin")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(v, "chtodos")->isChecked());
    tick(control<QCheckBox>(v, "chtodos"));
    EXPECT_TRUE(control<QCheckBox>(v, "ccapin")->isChecked());
    for (int i : {0, 1, 2, 3, 5, 8, 9, 10, 16})
        EXPECT_TRUE(control<QCheckBox>(v, QStringLiteral("ck%1").arg(i))->isChecked()) << i;
    // Disabled boxes keep theirs.
    for (int i : {4, 6, 7, 11})
        EXPECT_FALSE(control<QCheckBox>(v, QStringLiteral("ck%1").arg(i))->isChecked()) << i;
    // Unticking a section unticks "Todos".
    tick(control<QCheckBox>(v, "ck1"));
    EXPECT_FALSE(control<QCheckBox>(v, "chtodos")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(v, "ccapin")->isChecked());
}

TEST_F(ViewerTest, UnitCodesOfMoreThanFourDigitsAreRefusedAndLeftOut)
{
    StubReport report;
    // Both units have one page in section 0, so only the code sets them apart: 9999 is listed and
    // 10000 raises the dialog.
    report.unidades = {{9999, {1, 0, 0, 0, 0, 0, 0, 0}}, {10000, {1, 0, 0, 0, 0, 0, 0, 0}}};
    store.dialogs.expect("Código da Unidade está incorreto ! Ele tem que ser < 9999.");
    auto* v = open(report);
    EXPECT_TRUE(store.dialogs.done());
    // The accepted unit and "Todas Unidades".
    ASSERT_EQ(control<QComboBox>(v, "cmbunidade")->count(), 2);
    EXPECT_EQ(control<QComboBox>(v, "cmbunidade")->itemText(0), " 9999");
    choose(v, " 9999");
    click(control<QPushButton>(v, "bver9"));
    EXPECT_EQ(v->ord.ListIndex(), 5);
}

// On screen too, the values the engine puts in a page, which name no face,
// show in the face of the template's labels.
TEST_F(ViewerTest, APageShowsItsValuesInTheFaceOfItsLabels)
{
    open();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pagina.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The label cells name Arial and the value cells name no face, so a value shown in some other
    // default face would add a second name to the list compared below.
    file.write(R"(<html><body><table border="0" cellspacing="0" cellpadding="2" width="699"><tr>)"
               R"(<td><font size="2" face="Arial">Razão social: </font></td><td>INDÚSTRIA EXEMPLO LTDA</td></tr>)"
               R"(<tr><td><font size="2" face="Arial">Quantidade:</font></td><td>12,5 t</td></tr></table></body></html>)");
    file.close();
    control<platform::Browser>(viewer, "web")->Navigate(path);
    // Compares with the family Qt resolves Arial to, because a machine without that font shows a
    // substitute under another name.
    EXPECT_EQ(print_layout::faces(*control<platform::Browser>(viewer, "web")->document()).join(u',').toStdString(),
              QFontInfo(QFont(QStringLiteral("Arial"))).family().toStdString());
}

TEST_F(ViewerTest, ClosingShowsTheHomeAndDeletesThePages)
{
    // Runs once with the viewer's own close button and once with the window's close, which must
    // both end in the same state.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        home.hide();
        auto* v = open();
        // Taken while the viewer lives, since the page list goes with it. Looking for the folder
        // at the end covers all the page files at once.
        const QString folder = QFileInfo(v->ord.List(1)).absolutePath();
        ASSERT_TRUE(QFileInfo::exists(v->ord.List(3)));
        if (closeBox)
            v->close();
        else
            click(control<QPushButton>(v, "cmdfechr"));
        testing_support::settle();
        EXPECT_FALSE(viewer);
        EXPECT_TRUE(home.isVisible());
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

}  // namespace
