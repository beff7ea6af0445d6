/*
 * Checks the text and markup helpers of the report engine: tag wrappers, number and date text,
 * line breaking, cell splitting and the scans used on long tables. The helpers are called with
 * literal input and their output is compared whole, so a single extra blank or line end fails a
 * case. Results of type Html go through one shared table checker, while plain text, flags and
 * exceptions are compared in place. The tests share no mutable state and can run in any order.
 */
#include "report/engine/formatting.h"
#include "report/engine/long_table.h"

#include "core/errors.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace report;

namespace {

struct Case {
    const char* what;
    Html actual;
    const char* expected;
};

void check(const QList<Case>& cases)
{
    // A failed case does not stop the loop, since EXPECT only records it; the label in what tells
    // the cases apart. Both sides become std::string so that the comparison is by content and a
    // mismatch prints as text.
    for (const Case& c : cases)
        EXPECT_EQ(c.actual.toString().toStdString(), std::string(c.expected)) << c.what;
}

TEST(Formatting, TagsWrapTextEscapedAndMarkupAsItIs)
{
    // Text given as a string is escaped, text already held as Html is passed on unchanged. That is
    // what keeps nesting right: centro escapes the ampersand of R&D, and negrito must not escape
    // it a second time.
    check({
        {"centro", centro(QStringLiteral("Título")), "<center>Título</center>"},
        {"centro escapes text", centro(QStringLiteral("a<b & c")), "<center>a&lt;b &amp; c</center>"},
        {"alinha_esq", alinha_esq(QStringLiteral("x")), "<p align=\"left\">x</p>"},
        {"fonte", fonte(QStringLiteral("x"), 2, QString()), "<font size=2 face=\"\" >x</font>"},
        {"fonte with a face", fonte(QStringLiteral("x"), 3, QStringLiteral("Arial")),
         "<font size=3 face=\"Arial\" >x</font>"},
        {"negrito", negrito(QStringLiteral("\"x\"")), "<b>&quot;x&quot;</b>"},
        {"negrito of nothing", negrito(QString()), "<b></b>"},
        {"nested: escaped once", negrito(centro(QStringLiteral("R&D"))), "<b><center>R&amp;D</center></b>"},
        {"markup passes", centro(Html::markup("<i>x</i>")), "<center><i>x</i></center>"},
    });
}

TEST(Formatting, PrimeiraMaiuscula)
{
    const QList<std::pair<QString, QString>> cases{
        {"", ""},
        {"a", "A"},
        {"ÁGUA POTÁVEL", "Água potável"},
        {"éTICA", "Ética"},
        {"caldeira A-3", "Caldeira a-3"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(primeira_maiuscula(in), out) << in.toStdString();
}

TEST(Formatting, SublinhaFillsToTheWidthOfTheRawText)
{
    // The fill is the width less the length of the trimmed, unescaped text. For "  ab  " at 4 that
    // is 4 - 2 = 2 non-breaking blanks, added after the text's own blanks. Text at or over the
    // width gets no fill and is not cut.
    check({
        {"short", sublinha(QStringLiteral("abc"), 5), "<u>abc&nbsp;&nbsp;</u>"},
        {"own blanks kept, not counted", sublinha(QStringLiteral("  ab  "), 4), "<u>  ab  &nbsp;&nbsp;</u>"},
        {"20 characters at 15", sublinha(QString(20, u'x'), 15), "<u>xxxxxxxxxxxxxxxxxxxx</u>"},
        {"exactly the width", sublinha(QStringLiteral("abcd"), 4), "<u>abcd</u>"},
        {"escaping does not count", sublinha(QStringLiteral("a&b"), 4), "<u>a&amp;b&nbsp;</u>"},
        {"empty", sublinha(QString(), 2), "<u>&nbsp;&nbsp;</u>"},
    });
}

TEST(Formatting, ComUnidade)
{
    // A zero counts as no value, whether it comes as an integer, a double or text such as "0,0",
    // and then the unit is dropped too. Other text is kept as typed, so "2,50" keeps its last zero
    // while the number 2.5 prints as 2,5.
    const QList<std::tuple<const char*, QVariant, QString, QString>> cases{
        {"null", QVariant(), "kg", ""},
        {"empty text", QString(), "kg", ""},
        {"number 0", 0, "kg", ""},
        {"double 0", 0.0, "kg", ""},
        {"text 0", QStringLiteral("0"), "kg", ""},
        {"text 0,0", QStringLiteral("0,0"), "kg", ""},
        {"two and a half", 2.5, QStringLiteral("m³"), QStringLiteral("2,5 m³")},
        {"15 digits", 0.07, "t", "0,07 t"},
        {"whole", 3, "t", "3 t"},
        {"text of a number as it is", QStringLiteral("2,50"), "t", "2,50 t"},
        {"text not a number prints", QStringLiteral("abc"), "kg", "abc kg"},
        {"no unit leaves the blank", 4.25, "", "4,25 "},
    };
    for (const auto& [what, value, unit, expected] : cases)
        EXPECT_EQ(com_unidade(value, unit), expected) << what;
}

TEST(Formatting, ValueText)
{
    EXPECT_EQ(valueText(QVariant()), "");
    // Numbers take a decimal comma but no thousands separator, and a large qint64 must keep its
    // digits instead of turning into exponent form.
    EXPECT_EQ(valueText(1234567.5), "1234567,5");
    EXPECT_EQ(valueText(qint64(12345678901234)), "12345678901234");
    EXPECT_EQ(valueText(QDate(2024, 2, 1)), "01/02/2024");
    EXPECT_EQ(valueText(QStringLiteral(" a ")), " a ");
}

TEST(Formatting, QuebraTexto)
{
    // The break text is six characters long and counts towards later columns. With width 10 the 25
    // letters therefore split as 9 before column 10, then 4 before each of columns 20, 30 and 40,
    // and the last 4 before the blank at column 50, which the final break replaces.
    check({
        {"one break at the blank before the column; column 20 has no blank after it",
         quebra_texto(QStringLiteral("ab cdef ghij klmnop"), 10), "ab cdef<br>\r\nghij klmnop"},
        {"blanks only before the first column: unchanged",
         quebra_texto(QStringLiteral("a b ") + QString(30, u'x'), 10), "a b xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {"a long word: the break goes in front of the column, the breaks take their share",
         quebra_texto(QString(25, u'a') + QStringLiteral(" bbb"), 10),
         "aaaaaaaaa<br>\r\naaaa<br>\r\naaaa<br>\r\naaaa<br>\r\naaaa<br>\r\nbbb"},
        {"a blank at the column itself is replaced", quebra_texto(QStringLiteral("abcdefghi jkl mno"), 10),
         "abcdefghi<br>\r\njkl mno"},
        {"line ends become blanks", quebra_texto(QStringLiteral("abc\r\ndef"), 10), "abc def"},
        {"shorter than the width", quebra_texto(QStringLiteral("a b"), 10), "a b"},
        {"null", quebra_texto(QString(), 10), ""},
        {"escaped after breaking, entities not counted", quebra_texto(QStringLiteral("a&b cdef ghij"), 10),
         "a&amp;b cdef ghij"},
    });
    // A column that falls inside a break made before gets no second break in the middle of its tag.
    QString narrow = quebra_texto(QStringLiteral("ab cd ef"), 2).toString();
    // Removing whole break texts must leave just the letters and the one blank that was not
    // replaced; a tag split by a second break would leave fragments behind.
    EXPECT_TRUE(narrow.contains("<br>"));
    narrow.remove(QStringLiteral("<br>\r\n"));
    EXPECT_EQ(narrow, "abcd ef");
    EXPECT_THROW(quebra_texto(QStringLiteral("a b"), 0), core::ProgramError);
}

TEST(Formatting, QuebraCelula)
{
    const QString mark = kSplitMark;
    // Builds the split form, in which the last piece is followed by a mark as well.
    const auto expected = [&](std::initializer_list<qsizetype> pieces) {
        QString s;
        for (qsizetype n : pieces)
            s += QString(n, u'x') + mark;
        return s;
    };
    EXPECT_EQ(quebra_celula(QString(200, u'x'), 80).toString(), expected({80, 80, 40}));
    // An exact multiple of the width ends with an empty piece, so 160 at 80 closes with two marks
    // in a row. Text that fits in one piece, as in the next case, carries no mark.
    EXPECT_EQ(quebra_celula(QString(160, u'x'), 80).toString(), expected({80, 80, 0}));
    EXPECT_EQ(quebra_celula(QString(80, u'x'), 80).toString(), QString(80, u'x'));
    EXPECT_EQ(quebra_celula(QString(), 80).toString(), "");
    EXPECT_EQ(quebra_celula(QStringLiteral("a<b&c"), 3).toString(), QStringLiteral("a&lt;b") + mark + "&amp;c" + mark)
        << "cut on the raw text, pieces escaped";
    EXPECT_EQ(quebra_celula(QStringLiteral("<>"), 2).toString(), "&lt;&gt;");
    EXPECT_THROW(quebra_celula(QStringLiteral("abc"), 0), core::ProgramError);
}

TEST(LongTable, VisibleText)
{
    // Blanks, line ends and non-breaking blanks between tags do not count as visible text.
    const QList<std::pair<const char*, bool>> cases{
        {"</td></tr>\r\n</table>", false},
        {"</td><td>&nbsp;</td></tr>", false},
        {"<tr><td>x</td></tr>", true},
        {"texto sem tags", false},       // before the first ">" does not count
        {"</tr> fim", false},            // after the last "<" either
        {"</td>\r\n \r\n<td>", false},
        {"</td> a <td>", true},
    };
    for (const auto& [text, visible] : cases)
        EXPECT_EQ(long_table::tem_texto(QString::fromUtf8(text)), visible) << text;
}

TEST(LongTable, ContinuationHeader)
{
    const QString rows = QStringLiteral(
        "<tr><td valign=\"top\">a</td><td>b1<!--</TR>--><indc2>b2</td></tr><table><tr><td>c</td></tr></table>");
    // The position passed in is that of the row end inside the comment, where the table is to be
    // cut. The expected header has a blank row that keeps the first cell's valign, then two blank
    // cells and one cell left open for the text that continues.
    const qsizetype p = rows.indexOf("</TR>");
    EXPECT_EQ(long_table::cabecalho_continuacao(rows, p),
              "<tr><td  valign=\"top\">&nbsp;</td></tr><tr><td>&nbsp;</td><td>&nbsp;</td><td>");
    const QString noTable = QStringLiteral("<tr><td>b1<!--</TR>--><indc1>b2</td></tr>");
    EXPECT_EQ(long_table::cabecalho_continuacao(noTable, noTable.indexOf("</TR>")), "");
    // A table does follow here, but 60 characters stand between the cut and the indc1 tag, and the
    // result is empty.
    const QString far = QStringLiteral("<tr><td>b1<!--</TR>-->") + QString(60, u'x')
        + QStringLiteral("<indc1>b2</td></tr><table></table>");
    EXPECT_EQ(long_table::cabecalho_continuacao(far, far.indexOf("</TR>")), "");
}

}  // namespace
