#include "platform/browser.h"
#include "platform/html_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtMath>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QTextBlock blockWith(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.text().contains(text))
            return block;
    ADD_FAILURE() << "no block with " << text.toStdString();
    return {};
}

// A page shown lays out as it prints: words wider than their fixed cells
// widen them, a word breaks at no "/", and a label keeps its paragraph's
// margin above the table under it.
TEST(Browser, ShowsAPageWithItsWordsWholeAndItsLabelsClearOfTheRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pagina.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<html><body><p><font size="2" face="Arial">Unidade: <b>LINHA</b></font></p>)"
               R"(<table border="1" cellspacing="0" cellpadding="2" width="300"><tr>)"
               R"(<td width="20"><b>Estocagem</b></td><td width="10">Ident.</td>)"
               R"(<td width="13%"><b>(t/ano)</b></td><td>Tipo de estocagem</td></tr></table></body></html>)");
    file.close();

    platform::Browser web;
    web.resize(700, 500);
    web.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&web));
    web.Navigate(path);
    QTextDocument& doc = *web.document();
    auto* layout = doc.documentLayout();
    layout->documentSize();

    for (const char* word : {"Estocagem", "Ident.", "(t/"}) {
        const QTextBlock block = blockWith(doc, QString::fromUtf8(word));
        ASSERT_TRUE(block.isValid());
        EXPECT_EQ(block.layout()->lineCount(), 1) << word;
    }
    const QTextBlock label = blockWith(doc, QStringLiteral("Unidade:"));
    ASSERT_TRUE(label.isValid());
    const QTextLine line = label.layout()->lineAt(0);
    const double bottom = layout->blockBoundingRect(label).top() + line.y() + line.height();
    const double rule = layout->frameBoundingRect(doc.rootFrame()->childFrames().first()).top();
    EXPECT_GE(rule - bottom, line.height() / 2);
}


// A cell across the columns sets no width for them: the cells under it keep
// theirs, rather than every column getting an equal share.
TEST(Browser, ATitleAcrossATableLeavesItsColumnsTheirWidths)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pagina.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<html><body><table border="0" cellspacing="0" cellpadding="0" width="600">)"
               R"(<tr><td colspan="3" width="600"><b>Material Processado</b></td></tr>)"
               R"(<tr><td width="400">Descrição</td><td width="120">Qtde.</td><td width="80">R</td></tr>)"
               R"(</table></body></html>)");
    file.close();

    platform::Browser web;
    web.resize(800, 500);
    web.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&web));
    web.Navigate(path);
    QTextDocument& doc = *web.document();
    auto* table = qobject_cast<QTextTable*>(doc.rootFrame()->childFrames().value(0));
    ASSERT_TRUE(table);
    const double widths[] = {400, 120, 80};
    for (int col = 0; col < 3; ++col) {
        const QTextBlock block = table->cellAt(1, col).firstCursorPosition().block();
        EXPECT_NEAR(doc.documentLayout()->blockBoundingRect(block).width(), widths[col], 1) << "column " << col + 1;
    }
}

// On screen the rule under a page's head is as wide as the head and starts
// where it does, and a centred heading centres over the page's tables, in a
// window much wider than they are.
TEST(Browser, TheHeadsRuleAndTheHeadingsStandOverTheTables)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pagina.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<html><body><table border="0" cellspacing="0" cellpadding="2" width="500"><tr><td>Plavendo</td></tr>)"
               R"(</table><hr width="500" align="left"><p align="center"><b>CHAMINÉS</b></p>)"
               R"(<table border="1" cellspacing="0" cellpadding="2" width="500"><tr><td>x</td></tr></table>)"
               R"(</body></html>)");
    file.close();

    platform::Browser web;
    web.resize(1100, 400);
    web.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&web));
    web.Navigate(path);
    QTextDocument& doc = *web.document();
    auto* layout = doc.documentLayout();
    const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    const QRectF head = layout->frameBoundingRect(frames.first());
    const QRectF box = layout->frameBoundingRect(frames.last());

    const QImage picture = web.viewport()->grab().toImage();
    const QTextBlock heading = blockWith(doc, QStringLiteral("CHAMINÉS"));
    ASSERT_TRUE(heading.isValid());
    const QRectF words =
        heading.layout()->lineAt(0).naturalTextRect().translated(layout->blockBoundingRect(heading).topLeft());
    // The longest run of ink along the rows from `from` up to `to`.
    auto longest = [&](int from, int to) {
        std::pair<int, int> best{-1, 0};  // where it starts, how long it is
        for (int y = from; y < to; ++y)
            for (int x = 0, start = -1; x <= picture.width(); ++x) {
                const bool ink = x < picture.width() && qGray(picture.pixel(x, y)) < 200;
                if (ink && start < 0)
                    start = x;
                if (!ink && start >= 0) {
                    if (x - start > best.second)
                        best = {start, x - start};
                    start = -1;
                }
            }
        return best;
    };
    // The box's top rule as drawn: where the tables stand.
    const auto [frameLeft, frameLength] = longest(qFloor(box.top()), qCeil(box.center().y()));
    EXPECT_NEAR(frameLength, 500, 3);
    const auto [ruleLeft, ruleLength] = longest(qCeil(head.bottom()), qFloor(words.top()));
    EXPECT_NEAR(ruleLength, 500, 3);
    EXPECT_NEAR(ruleLeft, frameLeft, 2);
    EXPECT_NEAR(words.center().x(), frameLeft + frameLength / 2.0, 3);
}

// Only the width of a cell that spans columns goes, and a rule of a width of
// its own is set in a table; everything else of the page stays as written.
TEST(BrowserHtml, ACellAcrossColumnsLosesItsWidthAndNothingElse)
{
    const struct {
        const char* html;
        const char* read;
    } cases[] = {
        {R"(<td colspan="2" width="699"><b>x</b></td>)", R"(<td colspan="2"><b>x</b></td>)"},
        {R"(<TD  width=480 valign="top" COLSPAN=2 >x</TD>)", R"(<TD valign="top" COLSPAN=2 >x</TD>)"},
        {R"(<th width='10%' colspan='3' title="a > b">x</th>)", R"(<th colspan='3' title="a > b">x</th>)"},
        {R"(<td colspan="1" width="50">x</td><td width="9">y</td>)", nullptr},
        {R"(<!--<td colspan="2" width="9">--><table width="699"><tr><td>x</td></tr></table>)", nullptr},
        {R"(<textarea colspan="2" width="9"></textarea><td colspan="2" width="9">)", R"(<textarea colspan="2" width="9"></textarea><td colspan="2">)"},
        // A rule of a width of its own stands in a table of that width and alignment.
        {R"(<hr width="699" align="left"><p>x</p>)",
         R"(<table border="0" cellspacing="0" cellpadding="0" width="699" align="left"><tr><td><hr></td></tr></table><p>x</p>)"},
        {R"(<HR WIDTH=50% noshade>)",
         R"(<table border="0" cellspacing="0" cellpadding="0" width="50%" align="center"><tr><td><HR noshade></td></tr></table>)"},
        {R"(<hr><hr align="left">)", nullptr},
    };
    for (const auto& c : cases) {
        const QString html = QString::fromUtf8(c.html);
        EXPECT_EQ(platform::browserHtml(html).toStdString(), c.read ? c.read : c.html);
    }
}

}  // namespace
