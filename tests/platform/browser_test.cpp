#include "platform/browser.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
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

}  // namespace
