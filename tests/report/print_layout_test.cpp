#include "pages_fixture.h"
#include "print_layout.h"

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

}  // namespace
