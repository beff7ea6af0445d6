/*
 * Checks how a unit's steps are spread over pages, above all how a long complement is cut at its
 * line breaks. Steps are inserted for one fixed key, run() prints the section from page 0, and
 * pages() parses the listed files back into rows. layout() condenses those rows into a short text
 * for the paging cases. The cases share one table, so reset() must empty it before new steps are
 * stored. The free functions measure text in two ways: breaks give lines, and characters divided
 * by 65 give height.
 */
#include "pages_fixture.h"

#include "report/pages/unit_pages.h"

namespace {

using pages_testing::PagesTest;
using report::secoes;
using testing_support::DeclarationKey;

constexpr int kUnit = 1;
// Lines a page offers to a complement: a step in row r, counted from 0, has 42 - r left, so after
// ten steps 32 remain. A page of single-line steps still takes 43 rows.
constexpr int kLines = 42;

struct Row {
    QString id;  // the identifier, without its centring
    QStringList cells;
};

QList<Row> tableRows(const QString& page)
{
    // Reads the page by exact text: rows open with an upper-case tag, and a cell's content starts
    // after the first " >" that follows its opening. The first cell keeps its centring in cells
    // and loses it only in id.
    QList<Row> rows;
    for (qsizetype at = page.indexOf(QStringLiteral("<TR>")); at >= 0;
         at = page.indexOf(QStringLiteral("<TR>"), at + 4)) {
        const QString text = page.mid(at, page.indexOf(QStringLiteral("</TR>"), at) - at);
        Row row;
        for (qsizetype c = text.indexOf(QStringLiteral("<TD ")); c >= 0; c = text.indexOf(QStringLiteral("<TD "), c + 4)) {
            const qsizetype open = text.indexOf(QStringLiteral(" >"), c) + 2;
            row.cells << text.mid(open, text.indexOf(QStringLiteral("</TD>"), open) - open);
        }
        row.id = row.cells.value(0);
        row.id.remove(QStringLiteral("<center>")).remove(QStringLiteral("</center>"));
        rows << row;
    }
    return rows;
}

// The lines of a complement cell: its breaks plus one, none when empty.
int linesOf(const QString& cell) { return cell.isEmpty() ? 0 : int(cell.count(QStringLiteral("<br>"))) + 1; }

// Characters of an escaped text as typed.
qsizetype typed(QString html)
{
    // Each entity shrinks to one character, because the page measures the text as typed: an
    // escaped < counts one, not four.
    for (const char* e : {"&lt;", "&gt;", "&quot;", "&amp;"})
        html.replace(QString::fromLatin1(e), QStringLiteral("_"));
    return html.size();
}
// A fraction, not rounded up; 65 is the width at which complements are broken.
double height(const QString& html) { return double(typed(html)) / 65; }
// Something to read besides blanks and breaks.
bool visible(QString html) { return !html.remove(QStringLiteral("<br>")).trimmed().isEmpty(); }

// n lines of 59 characters once broken at 65: six words of nine letters each.
QString lines(int n, QChar letter = u'a')
{
    // Six words of nine and five spaces give 59 characters. With the six characters of the break
    // and its line end that is exactly 65, so each line adds one to the height.
    QStringList words(6 * n, QString(9, letter));
    return words.join(u' ');
}

class StepsTest : public PagesTest {
protected:
    // key has its initialiser in the class, so it is already set when this body runs, although it
    // is declared last.
    StepsTest() { start(key); }

    void step(int id, const QVariant& descricao, const QVariant& complemento)
    {
        store.db().execute(QStringLiteral("INSERT INTO EMPRSPROCS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, "
                                          "NPROCS, DPROCS, DPROCSCOMPL) VALUES (?, ?, ?, ?, ?, 1, ?, ?)"),
                           {key.code.nmuncp, key.code.nseqnc, key.ainfrm, kUnit, id, descricao, complemento});
    }
    // Steps 1..n with no complement, from id on.
    int emptySteps(int n, int id = 1)
    {
        for (int i = 0; i < n; ++i)
            step(id + i, QStringLiteral("Etapa %1").arg(id + i), QVariant());
        // The next free id; with n = 0 nothing is stored and id itself comes back.
        return id + n;
    }

    void run()
    {
        report::apaga_tmp(out);
        out.num_pagina = 0;
        ord.Clear();
        report::fecha_ab();
        // The ampersand in the name lets pages() check that the page head is escaped.
        report::UnitBuild u{b(), kUnit, QStringLiteral("Unidade & cia")};
        report::secao_etapas(u);
    }
    void reset()
    {
        store.db().execute(QStringLiteral("DELETE FROM EMPRSPROCS"));
    }

    QString listed(int i) const { return QString::fromUtf8(pages_testing::readBytes(ord.List(i))); }
    QList<QList<Row>> pages()
    {
        QList<QList<Row>> all;
        for (int i = 0; i < ord.ListCount(); ++i) {
            const QString text = listed(i);
            EXPECT_TRUE(text.contains(QStringLiteral("Unidade &amp; cia <!--imp nome=\"dunid\"-->"))) << i;
            EXPECT_TRUE(text.contains(QStringLiteral("15/03/2024 <!--imp nome=\"data\"-->"))) << i;
            all << tableRows(text);
        }
        return all;
    }
    // Each page as its row count, then the rows holding a complement as
    // [id=lines,...]: "11[11=32] 1[11=28]".
    QString layout()
    {
        QStringList out;
        for (const QList<Row>& rows : pages()) {
            QStringList filled;
            for (const Row& r : rows)
                if (!r.cells.value(2).isEmpty())
                    filled << QStringLiteral("%1=%2").arg(r.id).arg(linesOf(r.cells.value(2)));
            out << QString::number(rows.size()) + (filled.isEmpty() ? QString() : u'[' + filled.join(u',') + u']');
        }
        return out.join(u' ');
    }

    const DeclarationKey key{{258, 1234560}, QDate(2024, 3, 15)};
};

TEST_F(StepsTest, PagingCountsRowsAndTheComplementsExtraLines)
{
    // 3000 characters come to about 46 lines with no place to cut, more than the 42 of an empty
    // page.
    const QString huge(3000, u'x');
    // Rows and extra lines together fill a page at 43: three lines count two extra, so 41 rows
    // fit. A complement too tall for the lines left is cut at the last break that fits and goes on
    // under the same id on the next page: after ten steps 32 of 60 lines stay and 28 follow.
    // Without a usable break the step moves whole to a fresh page, which it may overrun, and the
    // next step then opens another.
    const struct Case {
        const char* name;
        int before;           // empty steps first
        QVariant complement;  // then this step's
        // A value of -1 leaves out the step itself, for a unit with no steps at all.
        int after;            // and empty steps after it
        const char* layout;
    } cases[] = {
        {"no steps", 0, {}, -1, ""},
        {"43 rows fit", 42, {}, 0, "43"},
        {"the 44th opens a page", 43, {}, 0, "43 1"},
        {"three lines take two extra", 0, lines(3), 50, "41[1=3] 10"},
        {"a single line takes none", 0, lines(1), 42, "43[1=1]"},
        {"cut at the last break that fits", 10, lines(60), 0, "11[11=32] 1[11=28]"},
        {"cut again on the fresh page", 0, lines(100), 0, "1[1=42] 1[1=42] 1[1=16]"},
        {"cut with one line of room", 41, lines(5), 0, "42[42=1] 1[42=4]"},
        {"no room at row 42 breaks before", 42, lines(5), 0, "42 1[43=5]"},
        {"no mark breaks before, then whole", 10, huge, 1, "10 1[11=1] 1"},
        {"a mark at the start is no cut", 10, QStringLiteral(" ") + QString(70, u'x') + u' ' + huge, 1,
         "10 1[11=2] 1"},
        {"nor one at the end", 41, QString(64, u'x') + QStringLiteral(" "), 0, "41 1[42=2]"},
        {"a typed <br> is no mark", 10, QStringLiteral("<br>").repeated(800), 0, "10 1[11=1]"},
        // Measured as typed: escaped, each '&' would count five.
        {"escaped characters count once", 0, lines(2, u'&'), 50, "42[1=2] 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        int id = emptySteps(c.before);
        if (c.after >= 0) {
            step(id, QStringLiteral("Etapa %1").arg(id), c.complement);
            emptySteps(c.after, id + 1);
        }
        run();
        EXPECT_EQ(layout().toStdString(), c.layout);
        EXPECT_EQ(files(), ord.ListCount());
        EXPECT_EQ(secoes().tem_secao[kUnit][3], c.after >= 0);
    }
}

// Every complement ends up whole on the paper, in pieces cut only at breaks,
// each piece but the last closing its page within the lines left, wherever
// the step starts.
TEST_F(StepsTest, TheComplementCutEndsForEveryInput)
{
    const QString huge(5000, u'x');
    const struct {
        const char* name;
        QVariant text;
    } inputs[] = {
        {"empty", QString()},
        {"null", QVariant()},
        {"no mark", QStringLiteral("curto")},
        {"one huge line", huge},
        {"many marks", lines(130)},
        {"mark at the start", QStringLiteral(" ") + QString(70, u'x') + u' ' + huge},
        {"mark at the end", QString(64, u'x') + QStringLiteral(" ")},
        {"short lines then a huge one", lines(30) + u' ' + huge},
        {"a huge one then short lines", huge + u' ' + lines(30)},
        {"marks side by side", QString(60, u'x') + QStringLiteral("  ") + QString(100, u'y') + QStringLiteral(" z")},
        {"escapable", lines(50, u'<') + QStringLiteral(" & \"fim\"")},
    };
    // The shapes these inputs are meant to have.
    const auto marked = [](const QVariant& v) { return report::quebra_texto(v.toString(), 65).toString(); };
    // These asserts pick inputs by index, so 5, 6 and 9 must follow when the table changes. They
    // make sure that breaks really fall at the start, at the end and side by side; without that
    // the cases would pass and test nothing special.
    ASSERT_TRUE(marked(inputs[5].text).startsWith(QStringLiteral("<br>")));
    ASSERT_TRUE(marked(inputs[6].text).endsWith(QStringLiteral("<br>\r\n")));
    ASSERT_TRUE(marked(inputs[9].text).contains(QStringLiteral("<br>\r\n<br>")));

    // The rows before the step leave 42, 41, 22, 1 and 0 lines, from a whole page down to no room.
    for (const auto& in : inputs)
        for (const int before : {0, 1, 20, 41, 42}) {
            SCOPED_TRACE(testing::Message() << in.name << " after " << before << " rows");
            reset();
            const int id = emptySteps(before);
            step(id, QStringLiteral("Etapa %1").arg(id), in.text);
            // A step behind the complement shows that the section goes on once the text has ended.
            emptySteps(1, id + 1);
            run();

            QStringList pieces;
            const QList<QList<Row>> all = pages();
            for (int p = 0; p < all.size(); ++p)
                for (int r = 0; r < all[p].size(); ++r) {
                    const Row& row = all[p][r];
                    if (row.id != QString::number(id))
                        continue;
                    EXPECT_EQ(row.cells.value(1), QStringLiteral("Etapa %1").arg(id));
                    pieces << row.cells.value(2);
                    // A piece counts as cut when it closes its page and the next page opens with
                    // the same id.
                    const bool cut = r == all[p].size() - 1 && p + 1 < all.size() &&
                                     all[p + 1].value(0).id == QString::number(id);
                    if (!cut)
                        continue;
                    // A cut leaves text on its page, within the lines left,
                    // and the next break would not have fitted.
                    EXPECT_TRUE(visible(row.cells.value(2)));
                    EXPECT_LE(height(row.cells.value(2)), kLines - r);
                    // Skips what is already printed and the four characters of the break at the
                    // cut. The line end after that break stays with the next piece, which is why
                    // the pieces rejoin with the bare break.
                    const QString rest = marked(in.text).mid(pieces.join(QStringLiteral("<br>")).size() + 4);
                    EXPECT_TRUE(visible(rest));
                    const qsizetype next = rest.indexOf(QStringLiteral("<br>"));
                    // A break with nothing readable after it is no place to cut, so it cannot show
                    // that the cut came too early.
                    if (next >= 0 && visible(rest.mid(next + 4))) {
                        EXPECT_GT(height(row.cells.value(2) + QStringLiteral("<br>") + rest.left(next)), kLines - r);
                    }
                }
            EXPECT_EQ(pieces.join(QStringLiteral("<br>")).toStdString(), marked(in.text).toStdString());
            // Stops here on an empty list, on which last() may not be called.
            ASSERT_FALSE(all.isEmpty());
            EXPECT_EQ(all.last().last().id, QString::number(id + 1));
        }
}

// The first call writes nothing, so the counter is still 5 for the second. Then 44 steps fill one
// page of 43 rows and one row more: files 5 and 6 are written and entry 3 ends at 7, while entry 2
// stays at 5 because no products were printed.
TEST_F(StepsTest, UnitEntriesOfTheSectionTables)
{
    auto& t = secoes();
    out.num_pagina = 5;
    report::carrega_imp_r(b(), kUnit, QStringLiteral("Unidade 1"));
    EXPECT_FALSE(t.tem_secao[kUnit][3]);
    EXPECT_EQ(t.pagina_secao[kUnit][2], 5);
    EXPECT_EQ(t.pagina_secao[kUnit][3], 5);
    EXPECT_EQ(files(), 0);

    emptySteps(44);
    int yields = 0;
    b().yield = [&] { ++yields; };
    report::carrega_imp_r(b(), kUnit, QStringLiteral("Unidade 1"));
    EXPECT_TRUE(t.tem_secao[kUnit][3]);
    EXPECT_EQ(t.pagina_secao[kUnit][2], 5);
    EXPECT_EQ(t.pagina_secao[kUnit][3], 7);
    EXPECT_EQ(ord.ListCount(), 2);
    EXPECT_EQ(ord.ListIndex(), 1);
    EXPECT_EQ(ord.List(0), pagePath(5));
    // The call covers the unit's other sections as well, so only a minimum is fixed.
    EXPECT_GE(yields, 1);
}

TEST_F(StepsTest, GoldenPages)
{
    // Stored order, not the identifiers'.
    step(3, QStringLiteral("Recebimento de matéria-prima"), QVariant());
    step(1, QStringLiteral("Corte & solda <MIG>"),
         QStringLiteral("Solda \"MIG\" & corte a 'plasma' <br> das chapas,\r\nconforme o fluxograma; "
                        "peças < 2 m e > 0,5 m seguem para a pintura."));
    step(2, QVariant(), QStringLiteral(""));
    step(0, QStringLiteral("Expedição"), QStringLiteral("0"));
    step(4, QStringLiteral("Pintura eletrostática a pó das peças"), lines(3, u'p'));
    run();
    ASSERT_EQ(ord.ListCount(), 1);
    expectGolden(0, QStringLiteral("unit_steps_pagina.html"));

    reset();
    // Forty rows leave two lines. The two lines of m take 59 + 6 + 59 = 124 characters, 1.9 lines,
    // and stay; the three lines of n go to the second page.
    const int id = emptySteps(40);
    step(id, QStringLiteral("Montagem final"), lines(2, u'm') + u' ' + lines(3, u'n'));
    run();
    ASSERT_EQ(ord.ListCount(), 2);
    expectGolden(0, QStringLiteral("unit_steps_corte_1.html"));
    expectGolden(1, QStringLiteral("unit_steps_corte_2.html"));
}

}  // namespace
