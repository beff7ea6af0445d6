/*
 * Fills a test database with chimneys, units and pollutants, runs the list sections of the report
 * on it and reads back the pages they write. A test inserts rows under a declaration key, calls
 * start for that key and then the section, which writes pages, adds them to the page list and
 * records its flag and first page in the section table. The page list, page counter and section
 * table outlive a section call, so a test that runs several cases has to reset them in between.
 * Rows and cells are found by plain text search, which ties the checks to the exact tags the
 * engine writes.
 */
#include "pages_fixture.h"

#include "report/pages/declaration_pages.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <utility>

namespace {

using pages_testing::PagesTest;
using report::secoes;
using testing_support::DeclarationKey;

// A unit code the dictionary must not hold. The message below repeats the number, so the two have
// to change together.
constexpr int kMissingUnit = 4242;
const QString kMissingUnitText = QStringLiteral(
    "Código de Unidade de Medida da Emissão do Poluente Não Cadastrado no Dicionário de Unidade de Medida = 4242");

// One table row as the engine wrote it: the row's text and its cells' contents.
struct TableRow {
    QString text;
    QStringList cells;
};

// The search is case-sensitive: rows tagged in lower case are not counted. Each step moves on by
// 4, the length of the tag just found.
QList<TableRow> tableRows(const QString& page)
{
    QList<TableRow> rows;
    for (qsizetype at = page.indexOf(QStringLiteral("<TR>")); at >= 0;
         at = page.indexOf(QStringLiteral("<TR>"), at + 4)) {
        TableRow row;
        row.text = page.mid(at, page.indexOf(QStringLiteral("</TR>"), at) - at);
        for (qsizetype c = row.text.indexOf(QStringLiteral("<TD ")); c >= 0;
             c = row.text.indexOf(QStringLiteral("<TD "), c + 4)) {
            // The engine leaves a blank before the bracket that closes a cell's opening tag; the
            // contents start right after those two characters.
            const qsizetype open = row.text.indexOf(QStringLiteral(" >"), c) + 2;
            row.cells << row.text.mid(open, row.text.indexOf(QStringLiteral("</TD>"), open) - open);
        }
        rows << row;
    }
    return rows;
}

// Returns a set, so a marker that occurs twice in a template counts once. A failure to open is
// reported with EXPECT because ASSERT cannot be used in a function that returns a value.
QSet<QString> markersOf(const QString& templateName)
{
    QFile f(report::templatePath(templateName));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << templateName.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    QSet<QString> names;
    static const QRegularExpression marker(QStringLiteral(R"re(<!--imp nome="([^"]*)"-->)re"));
    for (auto m = marker.globalMatch(text); m.hasNext();)
        names << m.next().captured(1);
    return names;
}

// Adds row inserters and page checks to the common page fixture. The inserters leave columns they
// do not name to the database defaults, and the checks assume the municipality and date that key()
// gives.
class ListPagesTest : public PagesTest {
protected:
    // A key of its own for each case; these sections read only their own tables.
    DeclarationKey key(int n = 0) const { return {{258, 1234560 + n}, QDate(2024, 3, 15)}; }

    void insert(const QString& table, const DeclarationKey& k, const QStringList& columns, QVariantList values)
    {
        // Three more marks than columns, for the key columns that go in front: four columns make
        // seven marks. Values are bound, but table and column names are pasted into the statement,
        // so they must be literals from the tests.
        QStringList marks(columns.size() + 3, QStringLiteral("?"));
        values = QVariantList{k.code.nmuncp, k.code.nseqnc, k.ainfrm} + values;
        store.db().execute(QStringLiteral("INSERT INTO %1 (NMUNCP, NSEQNC, AINFRM, %2) VALUES (%3)")
                               .arg(table, columns.join(u','), marks.join(u',')),
                           values);
    }
    void chimney(const DeclarationKey& k, int n, const QVariantList& values)
    {
        // The caller gives exactly seven values, in the order of the columns after NCHAMNIDENT.
        insert(QStringLiteral("ARCHAMN"), k,
               {"NCHAMNIDENT", "QUTMN", "QUTME", "QALTTD", "QALTRA", "QDIAMT", "QTEMPR", "QVAZAO"},
               QVariantList{n} + values);
    }
    void chimney(const DeclarationKey& k, int n) { chimney(k, n, {7465000 + n, 290000, 680, 25, 0.8, 180, 12000}); }
    // The default unit 2412 is one the dictionary knows; the pages print it as g/s.
    void pollutant(const DeclarationKey& k, int chimneyNumber, int code, const QVariant& emission,
                   const QVariant& unit = 2412)
    {
        insert(QStringLiteral("ARCHAMNPOLNT"), k, {"NCHAMNIDENT", "NPOLNT", "QEMISS", "CUNIDDMEDDA"},
               {chimneyNumber, code, emission, unit});
    }
    void monitoring(const DeclarationKey& k, const QString& kind, int chimneyNumber, int code, int period)
    {
        // Unit and step are fixed at 0. The kind matters, since a chimney's monitoring is stored
        // as AR and an AG row may carry the same number.
        insert(QStringLiteral("EMPRSMONTRPOLNT"), k, {"NUNIDD", "IMONTR", "NMONTR", "NMONTRIDENT", "NPOLNT", "NPERDC"},
               {0, kind, chimneyNumber, 0, code, period});
    }
    void unit(const DeclarationKey& k, int n, const QVariant& name, const QVariant& type)
    {
        insert(QStringLiteral("EMPRSUNIDD"), k, {"NUNIDD", "DUNIDD", "IUNIDD"}, {n, name, type});
    }
    void dictionaryPollutant(int code, const QString& name)
    {
        // The pollutant page leaves out codes the dictionary lacks, so a test that uses codes of
        // its own has to add them here first.
        store.db().execute(QStringLiteral("INSERT INTO DICNRPOLNT (NPOLNT, DPOLNT, IINVNT) VALUES (?, ?, 1)"),
                           {code, name});
    }

    // A fresh output and section tables, as a new report starts.
    void restart()
    {
        // Without this, pages and flags of the case before would be counted with those of the
        // next.
        report::apaga_tmp(out);
        out.num_pagina = 0;
        ord.Clear();
        report::fecha_ab();
    }
    QString listed(int i) const { return QString::fromUtf8(pages_testing::readBytes(ord.List(i))); }

    void expectHead(const QString& page, const DeclarationKey& k)
    {
        // Each value must stand directly before its marker, one blank apart. The company name is
        // compared in escaped form, as the page holds it.
        for (const QString& value : {QStringLiteral("258 <!--imp nome=\"NMUNCP\"-->"),
                                     report::seqText(k.code.nseqnc) + QStringLiteral(" <!--imp nome=\"NSEQNC\"-->"),
                                     QStringLiteral("15/03/2024 <!--imp nome=\"data\"-->"),
                                     b().rs.toHtmlEscaped() + QStringLiteral(" <!--imp nome=\"rs\"-->")})
            EXPECT_TRUE(page.contains(value)) << value.toStdString();
    }

    // Rows per page of the pages the section listed, each page with its head.
    QList<int> rowsPerPage(const DeclarationKey& k)
    {
        // Walks the whole list, so the list must hold nothing but the pages of the section under
        // test.
        QList<int> counts;
        for (int i = 0; i < ord.ListCount(); ++i) {
            const QString page = listed(i);
            expectHead(page, k);
            counts << int(tableRows(page).size());
        }
        return counts;
    }
};

TEST_F(ListPagesTest, LoopedSectionsBreakOnlyWhenAnotherRowWaits)
{
    // 45 names cover the largest case. The two-digit padding makes the order by name the same as
    // the order by code.
    for (int i = 1; i <= 45; ++i)
        dictionaryPollutant(9000 + i, QStringLiteral("Poluente %1").arg(i, 2, 10, QChar(u'0')));

    enum Section { Chimneys, Units, Pollutants };
    // Chimney and unit pages take 46 rows, and a new page opens only if a further row exists: 92
    // rows give two full pages and no empty third one.
    const struct Case {
        Section section;
        QList<int> rows;  // rows, or pollutants per chimney
        QList<int> perPage;
    } cases[] = {
        {Chimneys, {1}, {1}},
        {Chimneys, {46}, {46}},
        {Chimneys, {47}, {46, 1}},
        {Chimneys, {92}, {46, 46}},
        {Chimneys, {93}, {46, 46, 1}},
        {Units, {46}, {46}},
        {Units, {47}, {46, 1}},
        {Units, {92}, {46, 46}},
        // A chimney row, its pollutants and the blank row that never opens a page.
        {Pollutants, {40}, {42}},
        {Pollutants, {41}, {41, 2}},
        {Pollutants, {45}, {41, 6}},
        {Pollutants, QList<int>(21, 0), {42}},
        {Pollutants, QList<int>(22, 0), {42, 2}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n);
        const DeclarationKey k = key(++n);
        if (c.section == Pollutants) {
            // With 40 pollutants the page holds 1 + 40 rows and the blank row still joins them,
            // making 42. With 41 pollutants a real row is waiting after row 41, so the page breaks
            // there and the last pollutant and the blank row make a page of 2. Chimneys without
            // pollutants take two rows each, so 21 of them end at row 42 and a 22nd opens the next
            // page.
            for (int ch = 0; ch < c.rows.size(); ++ch) {
                chimney(k, ch + 1);
                for (int p = 1; p <= c.rows[ch]; ++p)
                    pollutant(k, ch + 1, 9000 + p, 1.5);
            }
        } else {
            for (int r = 1; r <= c.rows[0]; ++r) {
                if (c.section == Chimneys)
                    chimney(k, r);
                else
                    unit(k, r, QStringLiteral("Unidade %1").arg(r), QStringLiteral("P"));
            }
        }
        restart();
        start(k);
        int yields = 0;
        b().yield = [&] { ++yields; };
        if (c.section == Chimneys)
            report::secao_chamines(b());
        else if (c.section == Units)
            report::secao_unidades(b());
        else
            report::secao_poluentes_chamine(b());
        EXPECT_EQ(rowsPerPage(k), c.perPage);
        EXPECT_EQ(files(), int(c.perPage.size()));
        // The list is left standing on the last page written.
        EXPECT_EQ(ord.ListIndex(), ord.ListCount() - 1);
        // One yield for the section, however many pages it took.
        EXPECT_EQ(yields, 1);
    }
}

TEST_F(ListPagesTest, ChimneyListCentresEveryValueInStoredOrder)
{
    const DeclarationKey k = key();
    // Number 7 is stored before number 2 and must be printed first, since this list is not sorted
    // by number.
    chimney(k, 7, {7465010, 290010, 680, 25, 0.85, 180, 12000});
    chimney(k, 2, {7465020, 290020, 690, 30, 1.2, QVariant(), QVariant()});
    start(k);
    out.num_pagina = 2;
    report::secao_chamines(b());

    const QList<TableRow> rows = tableRows(page(2));
    ASSERT_EQ(rows.size(), 2);
    // Six cells: temperature and flow, 180 and 12000 here, have no column in this list. That is
    // also why the nulls of the second chimney do not show.
    EXPECT_EQ(rows[0].cells, (QStringList{"<center>7</center>", "<center>7465010</center>", "<center>290010</center>",
                                          "<center>680</center>", "<center>25</center>", "<center>0,85</center>"}));
    EXPECT_EQ(rows[1].cells.first(), "<center>2</center>");
    EXPECT_EQ(rows[1].cells.last(), "<center>1,2</center>");
    // A section's first page is recorded one index above its flag: flag 1 goes with page entry 2.
    EXPECT_TRUE(secoes().tem_secao[0][1]);
    EXPECT_EQ(secoes().pagina_secao[0][2], 2);
}

TEST_F(ListPagesTest, DeclarationWithoutChimneysOrUnitsWritesNoPage)
{
    const DeclarationKey k = testing_support::simplifiedDeclaration(store.db());
    start(k);
    out.num_pagina = 2;
    auto& t = secoes();
    // A value no section would write here, to show below that the unit section leaves its entry
    // alone when there are no units, while the two chimney sections record the current page
    // number.
    t.pagina_secao[0][3] = 77;
    int loadings = 0, yields = 0;
    bool combo = false;
    b().carregando = [&] { ++loadings; };
    b().yield = [&] { ++yields; };
    // With no units the callback must not run at all, not even with an empty list.
    b().unidades = [&](const QList<qint64>&, const std::function<void(qint32)>&) { combo = true; };
    b().unidade = [&](report::ReportBuild&, qint32, const QVariant&) { ADD_FAILURE() << "unit built"; };

    report::secao_chamines(b());
    report::secao_unidades(b());
    out.num_pagina = 4;  // as if the water pages had been written
    report::secao_poluentes_chamine(b());

    EXPECT_EQ(files(), 0);
    EXPECT_EQ(ord.ListCount(), 0);
    EXPECT_FALSE(combo);
    // Each section announces that it is loading before it knows whether it has rows; yield is not
    // reached without them.
    EXPECT_EQ(loadings, 3);
    EXPECT_EQ(yields, 0);
    EXPECT_FALSE(t.tem_secao[0][1]);
    EXPECT_EQ(t.pagina_secao[0][2], 2);
    EXPECT_FALSE(t.tem_secao[0][2]);
    EXPECT_EQ(t.pagina_secao[0][3], 77);
    EXPECT_FALSE(t.tem_secao[0][5]);
    EXPECT_EQ(t.pagina_secao[0][6], 4);
}

TEST_F(ListPagesTest, UnitsAreListedThenBuiltInStoredOrder)
{
    const DeclarationKey k = key();
    // Only a capital P reads as Produtiva. A small p, a null, an empty text and U come out as
    // Utilidade.
    const struct {
        int number;
        QVariant name, type;
        const char* shown;
    } units[] = {
        {3, "CALDEIRAS", "P", "Produtiva"},  {1, "EXTRUSÃO", "p", "Utilidade"}, {10000, "PINTURA", QVariant(), "Utilidade"},
        {2, "ESTOQUE", "", "Utilidade"},     {4, "TRATAMENTO", "U", "Utilidade"},
    };
    for (const auto& u : units)
        unit(k, u.number, u.name, u.type);
    start(k);
    out.num_pagina = 5;

    QList<qint64> offered;
    QList<std::pair<qint32, QVariant>> built;
    // Stands in for the viewer: it receives the whole list and decides which units to build
    // through the function it is handed. Unit 10000 is offered and listed but not built, which
    // leaves four of the five in built.
    b().unidades = [&](const QList<qint64>& list, const std::function<void(qint32)>& build) {
        offered = list;
        EXPECT_EQ(ord.ListCount(), 1) << "the list page comes before the unit pages";
        for (qint64 u : list)
            if (u <= 9999)  // the viewer refuses the others with its own box
                build(qint32(u));
    };
    b().unidade = [&](report::ReportBuild& rb, qint32 u, const QVariant& name) {
        // The unit callback must be handed the running build itself and not a copy, since pages
        // and counters belong to it.
        EXPECT_EQ(&rb, &b());
        built.append({u, name});
    };
    report::secao_unidades(b());

    EXPECT_EQ(offered, (QList<qint64>{3, 1, 10000, 2, 4}));
    EXPECT_EQ(built, (QList<std::pair<qint32, QVariant>>{
                         {3, "CALDEIRAS"}, {1, "EXTRUSÃO"}, {2, "ESTOQUE"}, {4, "TRATAMENTO"}}));
    const QList<TableRow> rows = tableRows(page(5));
    ASSERT_EQ(rows.size(), 5);
    // Numbers are centred, names and types are not.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i].cells, (QStringList{QStringLiteral("<center>%1</center>").arg(units[i].number),
                                              units[i].name.toString(), QString::fromUtf8(units[i].shown)}));
    }
    EXPECT_TRUE(secoes().tem_secao[0][2]);
    EXPECT_EQ(secoes().pagina_secao[0][3], 5);
}

TEST_F(ListPagesTest, ChimneyPollutantsByNameWithTheirMonitoring)
{
    const DeclarationKey k = key();
    // Stored out of order: the page goes by chimney number.
    chimney(k, 2, {7465020, 290020, 690, 30, 1.2, QVariant(), QVariant()});
    chimney(k, 1);
    pollutant(k, 2, 504, 1.5);
    monitoring(k, QStringLiteral("AR"), 2, 504, 5);
    pollutant(k, 2, 501, 2.0);
    monitoring(k, QStringLiteral("AG"), 2, 501, 5);  // another kind's point of the same number
    pollutant(k, 2, 514, 2.5, kMissingUnit);
    pollutant(k, 2, 510, 3, kMissingUnit);
    pollutant(k, 2, 9999, 4.0);  // no such pollutant: not printed
    start(k);
    // Pollutants 514 and 510 both use the missing unit, yet a single box is expected for the
    // section. It has to be queued before the section runs.
    store.dialogs.expect(kMissingUnitText, platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None);
    report::secao_poluentes_chamine(b());
    store.dialogs.verifyDone();

    const QList<TableRow> rows = tableRows(page(0));
    // Chimney 1 and its blank row, then chimney 2 with four pollutants and its blank row: 2 + 6 =
    // 8. Pollutant 9999 adds none.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].cells[0], "<b><center>1</center></b>");
    EXPECT_EQ(rows[0].cells[7], "<b><center>12000</center></b>");
    EXPECT_EQ(rows[1].cells, (QStringList{"&nbsp;", "", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[2].cells[0], "<b><center>2</center></b>");
    // A null prints as one blank inside the tags, unlike the empty cells of the blank row.
    EXPECT_EQ(rows[2].cells[6], "<b><center> </center></b>");
    EXPECT_EQ(rows[2].cells[7], "<b><center> </center></b>");
    // Sorted by name, not by code or stored order. A unit that is not found leaves the number with
    // its trailing blank, and 501 reads Não because its monitoring row is of the other kind.
    const QStringList pollutants[] = {
        {"&nbsp;", "<center>510</center>", "Amônia", "<center>3 </center>", "<center>Não</center>",
         "<center></center>"},
        {"&nbsp;", "<center>514</center>", "Benzeno", "<center>2,5 </center>", "<center>Não</center>",
         "<center></center>"},
        {"&nbsp;", "<center>501</center>", "Material particulado", "<center>2 g/s</center>", "<center>Não</center>",
         "<center></center>"},
        {"&nbsp;", "<center>504</center>", "Monóxido de carbono", "<center>1,5 g/s</center>",
         "<center>Sim</center>", "<center>Mensal</center>"},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[3 + i].cells, pollutants[i]) << i;
        // The name spans three columns, so the six cells of a pollutant row fill the same eight
        // columns as a chimney row.
        EXPECT_TRUE(rows[3 + i].text.contains(QStringLiteral("<TD  colspan=\"3\"  >") + pollutants[i][2]));
    }
    EXPECT_EQ(rows[7].cells[0], "&nbsp;");
    EXPECT_TRUE(secoes().tem_secao[0][5]);
    EXPECT_EQ(secoes().pagina_secao[0][6], 0);
}

TEST_F(ListPagesTest, TemplatesHoldExactlyTheMarkersSet)
{
    // Equality of the sets fails both for a marker that has gone from the template and for one
    // that was added.
    EXPECT_EQ(markersOf(QStringLiteral("\\chamine.html")), QSet<QString>{"Loop chamine"});
    EXPECT_EQ(markersOf(QStringLiteral("\\unidade produtiva.html")), QSet<QString>{"Loop unid"});
    EXPECT_EQ(markersOf(QStringLiteral("\\chamine2.html")), QSet<QString>{"Loop chamine"});
    EXPECT_EQ(markersOf(QStringLiteral("\\cab.html")), (QSet<QString>{"NMUNCP", "NSEQNC", "data", "rs"}));
}

TEST_F(ListPagesTest, FullDeclarationPages)
{
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(store.db());
    start(k);
    out.num_pagina = 2;
    report::secao_chamines(b());
    report::secao_unidades(b());
    report::secao_poluentes_chamine(b());
    ASSERT_EQ(files(), 3);
    // Counting starts at 2 and each section fills one page, so the sections' pages are 2, 3 and 4
    // in the order of the calls.
    expectGolden(2, QStringLiteral("lista_chamines_completa.html"));
    expectGolden(3, QStringLiteral("lista_unidades_completa.html"));
    expectGolden(4, QStringLiteral("poluentes_chamine_completa.html"));
}

TEST_F(ListPagesTest, EscapedTextAccentsNullsAndZeros)
{
    const QString rs = QStringLiteral("Água & <cia> \"teste\"");
    const DeclarationKey k =
        testing_support::simplifiedDeclaration(store.db(), {258, 7654320, QDate(2024, 3, 15), rs.toUpper()});
    // One chimney of zeros and one of nulls, since the two must not be confused in the printed
    // cells.
    chimney(k, 1, {0, 0, 0, 0, 0.0, QVariant(), 0});
    chimney(k, 5, {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 0, QVariant()});
    unit(k, 1, "Caldeira <a> & \"b\" — ação", "P");
    unit(k, 2, QVariant(), QVariant());
    unit(k, 3, "", "u");
    dictionaryPollutant(9901, QStringLiteral("Ácido <x> & \"y\""));
    pollutant(k, 1, 9901, 0.0);
    pollutant(k, 1, 501, QVariant(), QVariant());  // no unit at all: no box
    pollutant(k, 1, 502, 7.25, kMissingUnit);
    monitoring(k, QStringLiteral("AR"), 1, 502, 99);  // a period the dictionary lacks
    start(k, rs);
    // Only pollutant 502 raises the box; a null unit, as on 501, is not looked up as a missing
    // code.
    store.dialogs.expect(kMissingUnitText);
    report::secao_chamines(b());
    report::secao_unidades(b());
    report::secao_poluentes_chamine(b());
    store.dialogs.verifyDone();
    ASSERT_EQ(files(), 3);
    EXPECT_TRUE(page(1).contains(QStringLiteral("Caldeira &lt;a&gt; &amp; &quot;b&quot; — ação")));
    expectGolden(0, QStringLiteral("lista_chamines_escape.html"));
    expectGolden(1, QStringLiteral("lista_unidades_escape.html"));
    expectGolden(2, QStringLiteral("poluentes_chamine_escape.html"));
}

}  // namespace
