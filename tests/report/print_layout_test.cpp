#include "pages_fixture.h"
#include "print_layout.h"

#include <QFontInfo>

#include "report/pages/declaration_pages.h"

namespace {

TEST(PrintLayoutCheck, FindsEachKindOfOverlap)
{
    const struct {
        const char* name;
        const char* html;
        const char* found;  // empty when nothing overlaps
    } cases[] = {
        {"a box widened by the table it holds",
         R"(<table border="1" width="400"><tr><td><table width="100%"><tr><td width="420">x</td></tr></table>)"
         R"(</td></tr></table>)",
         "is 400 wide, made"},
        {"a box narrowed by its cell",
         R"(<table border="1" width="400"><tr><td width="300"><table width="100%"><tr><td>x</td></tr></table>)"
         R"(</td></tr></table>)",
         "is 400 wide, made"},
        {"a box with a column of bare cells",
         R"(<table border="1" width="400"><tr><td><table width="100%"><tr><td>x</td></tr></table></td></tr>)"
         R"(<tr><td colspan="3"></td></tr></table>)",
         "a column of bare cells"},
        {"a table with a column of bare cells",
         R"(<table border="1"><tr><td>Código</td><td>Descrição</td><td></td></tr>)"
         R"(<tr><td>1</td><td>Resina</td><td></td></tr></table>)",
         "a column of bare cells"},
        {"a table wider than the page", R"(<table width="900"><tr><td>x</td></tr></table>)", "runs past the page"},
        {"two cells' texts side by side",
         R"(<table cellpadding="0" cellspacing="0"><tr><td>Cabine de pintura</td><td>1</td></tr></table>)",
         R"("Cabine de pintura" touches "1")"},
        {"cells kept apart",
         R"(<table cellpadding="2" cellspacing="0"><tr><td>Cabine de pintura</td><td>1</td></tr></table>)", ""},
        {"a label right on a ruled table",
         R"(<table border="0" cellpadding="0" cellspacing="0"><tr><td>Unidade: LINHA</td></tr></table>)"
         R"(<table border="1" cellspacing="0"><tr><td>x</td></tr></table>)",
         R"("Unidade: LINHA" stands on the rule of the 1x1 table)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString found = print_layout::faults(QString::fromUtf8(c.html));
        if (*c.found)
            EXPECT_TRUE(found.contains(QString::fromUtf8(c.found))) << found.toStdString();
        else
            EXPECT_EQ(found.toStdString(), "");
    }
}

// A table whose cells' widths and paddings add up to more than the head's
// width prints past the end of the head's rule; one within it does not.
TEST(PrintLayoutCheck, FindsATablePastThePageHead)
{
    const QString page = QStringLiteral(
        R"(<table border="0" cellspacing="0" cellpadding="2" width="699"><tr><td>Plavendo - QDX</td></tr></table>)"
        R"(<hr width="699" align="left"><p>Unidade</p>)"
        R"(<table border="1" cellspacing="0" cellpadding="2" width="699"><tr>%1</tr></table>)");
    const QString wide = QStringLiteral(R"(<td width="349">Código</td><td width="350">Descrição</td>)");
    const QString within = QStringLiteral(R"(<td width="343">Código</td><td width="344">Descrição</td>)");
    EXPECT_TRUE(print_layout::pastTheHead(page.arg(wide)).contains(QStringLiteral("headed \"Código\" reaches")))
        << print_layout::pastTheHead(page.arg(wide)).toStdString();
    EXPECT_EQ(print_layout::pastTheHead(page.arg(within)).toStdString(), "");
}

// What the templates rely on, whatever the fonts: a cell's width is the
// least it gets, so a word wider than its cell widens it and stays whole;
// a line breaks only at a blank; a paragraph above a table keeps its margin.
TEST(PrintLayout, CellWidthsAreMinimumsAndLabelsKeepClearOfRules)
{
    const struct {
        const char* name;
        const char* html;
    } cases[] = {
        {"words wider than their fixed cells",
         R"(<table border="1" cellspacing="0" cellpadding="2" width="300"><tr>)"
         R"(<td width="20"><font size="2" face="Arial"><b>Estocagem</b></font></td>)"
         R"(<td width="10"><font size="2" face="Arial"><b>Ident.</b></font></td><td>Tipo de estocagem</td></tr></table>)"},
        {"a slash inside a word of a narrow share",
         R"(<table border="1" cellspacing="0" cellpadding="2" width="300"><tr>)"
         R"(<td width="13%"><strong>Qtde. (t/ano)</strong></td><td width="13%"><strong>UTM-N</strong></td>)"
         R"(<td>Descrição</td></tr></table>)"},
        {"a paragraph label above a ruled table",
         R"(<p><font size="2" face="Arial">Unidade: <b>LINHA DE EXTRUSÃO</b></font></p>)"
         R"(<table border="1" cellspacing="0" cellpadding="2" width="699"><tr><td>Código</td></tr></table>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(print_layout::faults(QString::fromUtf8(c.html)).toStdString(), "");
    }

    // Only a word longer than the sheet's line is broken, so that none of
    // it is lost past the edge of the paper.
    const QString longWord = QStringLiteral(
        R"(<table border="1" cellspacing="0" cellpadding="2" width="699"><tr><td width="100">Composição:</td>)"
        R"(<td>%1</td></tr></table>)").arg(QString(150, u'x'));
    const QString found = print_layout::faults(longWord);
    EXPECT_FALSE(found.contains(QStringLiteral("runs past the page"))) << found.toStdString();
    EXPECT_FALSE(found.contains(QStringLiteral("runs out of its cell"))) << found.toStdString();
}

// The whole report as it prints: every box as wide as the page's frame and
// on the paper, no two cells' texts run together. Long names wrap in their
// cells; they must still stand apart from the next one.
TEST(PrintLayout, TheFullDeclarationPrintsWithoutOverlaps)
{
    const QString longName = QStringLiteral("Óxidos de nitrogênio expressos como NO2 e material particulado total");
    const struct {
        const char* name;
        QStringList renames;  // dictionary columns given the long name
    } cases[] = {
        {"as the fixture names things", {}},
        {"long names",
         {"DICNRFONTE.DFONTE", "DICNRPOLNT.DPOLNT", "DICNRPOLNT.DPOLNTRESMD", "DICNRECP.DECP",
          "DICNRMATRIPRIMA.DMATRIPRIMA", "DICNRRESDU.DRESDU", "DICNRTRATM.DTRATM", "DICNRDESPJ.DDESPJ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestStore fresh;
        const auto key = testing_support::fullDeclarationWithEverySection(fresh.db());
        for (const QString& column : c.renames) {
            const QStringList parts = column.split(u'.');
            fresh.db().execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(parts[0], parts[1]), {longName});
        }
        QTemporaryDir folder;
        report::PageList pages;
        report::PageOutput output;
        output.folder = folder.path();
        output.ord = &pages;
        ASSERT_TRUE(pages_testing::buildWholeReport(fresh, key, output));
        ASSERT_GT(output.num_pagina, 10);
        for (int n = 0; n < output.num_pagina; ++n) {
            const QString path = output.pagePath(n);
            EXPECT_EQ(print_layout::faults(pages_testing::resourceText(path), path).toStdString(), "") << "page " << n;
        }
    }
}


// No table of the whole report prints past the right end of its page's
// head, long names or not: the head's rule marks the width the pages print in.
TEST(PrintLayout, NoTableOfTheFullDeclarationRunsPastThePageHead)
{
    const QString longName = QStringLiteral("Óxidos de nitrogênio expressos como NO2 e material particulado total");
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "long names" : "as the fixture names things");
        testing_support::TestStore fresh;
        const auto key = testing_support::fullDeclarationWithEverySection(fresh.db());
        if (renamed)
            for (const char* column : {"DICNRFONTE.DFONTE", "DICNRMATRIPRIMA.DMATRIPRIMA", "DICNRRESDU.DRESDU",
                                       "DICNRPOLNT.DPOLNT", "DICNRDESPJ.DDESPJ"}) {
                const QStringList parts = QString::fromLatin1(column).split(u'.');
                fresh.db().execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(parts[0], parts[1]), {longName});
            }
        QTemporaryDir folder;
        report::PageList pages;
        report::PageOutput output;
        output.folder = folder.path();
        output.ord = &pages;
        ASSERT_TRUE(pages_testing::buildWholeReport(fresh, key, output));
        ASSERT_GT(output.num_pagina, 10);
        for (int n = 0; n < output.num_pagina; ++n) {
            const QString path = output.pagePath(n);
            EXPECT_EQ(print_layout::pastTheHead(pages_testing::resourceText(path), path).toStdString(), "")
                << "page " << n;
        }
    }
}

// A table told to be wider than the cell it stands in takes the cell's room
// and shares it out as its cells ask, and the box around it keeps its
// width; one that fits keeps its own width.
TEST(PrintLayout, ATableInACellTakesNoMoreThanItsRoom)
{
    const QString box = QStringLiteral(
        R"(<table border="1" cellspacing="0" cellpadding="0" width="400"><tr><td>)"
        R"(<table border="0" cellspacing="0" cellpadding="0" width="%1"><tr><td colspan="2">%2</td></tr>)"
        R"(<tr><td width="%3">Descrição</td><td width="%4">Qtde.</td></tr></table></td></tr></table>)");
    const struct {
        int width, first, second;
        bool fits;
    } cases[] = {{420, 300, 120, false}, {400, 300, 100, false}, {200, 150, 50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QString html = box.arg(c.width).arg(QStringLiteral("Título")).arg(c.first).arg(c.second);
        EXPECT_EQ(print_layout::faults(html).toStdString(), "");
        print_layout::Page page(html);
        QTextTable* inner = page.tableHeaded(QStringLiteral("Título"));
        ASSERT_TRUE(inner);
        const QRectF frame = page.inPixels(page.doc().documentLayout()->frameBoundingRect(inner));
        const QList<QRectF> cells = page.cellsOf(inner, 1);
        ASSERT_EQ(cells.size(), 2);
        if (c.fits)
            EXPECT_NEAR(frame.width(), c.width, 0.5);
        else
            EXPECT_LT(frame.width(), 400);
        EXPECT_NEAR(cells[0].width() / cells[1].width(), double(c.first) / c.second, 0.02);
    }
}

// The longest run of ink along a row of the picture, from row `from` up to
// `to`: where it starts, how long it is and on which row. Ink is anything
// darker than `white` (a rule drawn a device pixel wide is faint at the
// page's own scale).
struct InkRun {
    int left = 0, length = 0, row = -1;
};
InkRun longestRun(const QImage& picture, int from, int to, int white = 250)
{
    InkRun best;
    for (int y = from; y < to; ++y) {
        int start = -1;
        for (int x = 0; x <= picture.width(); ++x) {
            const bool ink = x < picture.width() && qGray(picture.pixel(x, y)) < white;
            if (ink && start < 0)
                start = x;
            if (!ink && start >= 0) {
                if (x - start > best.length)
                    best = {start, x - start, y};
                start = -1;
            }
        }
    }
    return best;
}

// The rule under a page's head is as wide as the head and starts where it
// does, on paper too; a centred heading centres over the tables of its page,
// not over the sheet.
TEST(PrintLayout, TheHeadsRuleAndTheHeadingsStandOverTheTables)
{
    const QString html = QStringLiteral(
        R"(<table border="0" cellspacing="0" cellpadding="2" width="699"><tr><td>Plavendo - QDX</td></tr></table>)"
        R"(<hr width="699" align="left">)"
        R"(<p align="center"><font size="3" face="Arial"><b>CHAMINÉS</b></font></p>)"
        R"(<table border="1" cellspacing="0" cellpadding="2" width="699"><tr><td>Chaminé</td></tr></table>)");
    print_layout::Page page(html);
    auto* layout = page.doc().documentLayout();
    const QList<QTextFrame*> tables = page.doc().rootFrame()->childFrames();
    const QRectF head = page.inPixels(layout->frameBoundingRect(tables.first()));
    const QRectF box = page.inPixels(layout->frameBoundingRect(tables.last()));
    const QImage picture = page.picture(800, qCeil(box.bottom()) + 2);
    const QTextBlock heading = page.blockReading(QStringLiteral("CHAMINÉS"));
    ASSERT_TRUE(heading.isValid());
    const QRectF words = page.inPixels(
        heading.layout()->lineAt(0).naturalTextRect().translated(layout->blockBoundingRect(heading).topLeft()));

    // The box's top rule as drawn: where the tables stand.
    const InkRun frame = longestRun(picture, qFloor(box.top()) - 3, qCeil(box.center().y()));
    EXPECT_NEAR(frame.length, 699, 3);
    const InkRun rule = longestRun(picture, qCeil(head.bottom()), qFloor(words.top()));
    EXPECT_NEAR(rule.length, 699, 3);
    EXPECT_NEAR(rule.left, frame.left, 2);
    EXPECT_NEAR(words.center().x(), frame.left + frame.length / 2.0, 3);
}

// The templates set their labels in Arial; the values the engine puts in
// name no face, and print in the labels' one all the same.
TEST(PrintLayout, LabelsAndValuesPrintInOneFace)
{
    testing_support::TestStore fresh;
    const auto key = testing_support::fullDeclarationWithEverySection(fresh.db());
    QTemporaryDir folder;
    report::PageList pages;
    report::PageOutput output;
    output.folder = folder.path();
    output.ord = &pages;
    ASSERT_TRUE(pages_testing::buildWholeReport(fresh, key, output));
    const QString label = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    for (int n = 0; n < output.num_pagina; ++n) {
        const QString path = output.pagePath(n);
        print_layout::Page page(pages_testing::resourceText(path), path);
        EXPECT_EQ(print_layout::faces(page.doc()).join(u',').toStdString(), label.toStdString()) << "page " << n;
    }
}

// The boxed tables of the air and water pages give their columns the widths
// their cells ask for (in proportion, within the box's room), not an equal
// share each: a description has its wide column and stays on one line.
TEST(PrintLayout, TheUnitPagesBoxedTablesKeepTheirCellsWidths)
{
    testing_support::TestStore fresh;
    const auto key = testing_support::fullDeclarationWithEverySection(fresh.db());
    const QString curtain = QStringLiteral("Cortina de água (cabine de pintura)");
    fresh.db().execute(QStringLiteral("UPDATE DICNRECP SET DECP = ?"), {curtain});
    QTemporaryDir folder;
    report::PageList pages;
    report::PageOutput output;
    output.folder = folder.path();
    output.ord = &pages;
    ASSERT_TRUE(pages_testing::buildWholeReport(fresh, key, output));
    auto pageHolding = [&](const QString& text) {
        for (int n = 0; n < output.num_pagina; ++n)
            if (pages_testing::resourceText(output.pagePath(n)).contains(text))
                return output.pagePath(n);
        return QString();
    };

    const struct {
        const char* title;
        std::vector<double> widths;  // as the cells ask, on a room of 699
    } cases[] = {
        {"Material Processado", {598, 101}},
        {"Poluentes do Processo", {326, 90, 110, 102}},
        // 72%, 15%, 3% and 14% ask for more than the whole: the last takes what is left.
        {"Equipamento de Controle de Poluição", {503.3, 104.9, 21, 69.8}},
        {"Parâmetro", {48, 236, 169, 112, 67}},
        {"Tratamento", {111, 77, 49, 462}},
    };
    for (const auto& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        SCOPED_TRACE(c.title);
        const QString path = pageHolding(QStringLiteral("<strong>") + title + QStringLiteral("</strong>"));
        ASSERT_FALSE(path.isEmpty());
        print_layout::Page page(pages_testing::resourceText(path), path);
        QTextTable* table = page.tableHeaded(title);
        ASSERT_TRUE(table);
        const QList<QRectF> cells = page.cellsOf(table, 1);
        ASSERT_GE(cells.size(), qsizetype(c.widths.size()));
        // The room inside the box is a little under 699: every column is
        // scaled alike, and by little.
        const double scale = cells[0].width() / c.widths[0];
        EXPECT_GT(scale, 0.97);
        EXPECT_LE(scale, 1.0);
        for (size_t k = 0; k < c.widths.size(); ++k)
            EXPECT_NEAR(cells[int(k)].width(), c.widths[k] * scale, 1.5) << "column " << k + 1;
    }

    print_layout::Page air(pages_testing::resourceText(pageHolding(curtain)));
    const QTextBlock block = air.blockReading(curtain);
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(block.layout()->lineCount(), 1);
}

}  // namespace
