/*
 * Builds the air pollution section of one unit's report and checks the pages it writes. A test
 * fills the store row by row through the fixture's helpers, beginning with a process step, then
 * its machines and sources, then the materials, pollutants and control equipment of each source,
 * and calls build. The results are read from three places: the page list, the section flags and
 * the HTML text, some of it also compared with stored golden files. Rows are tied together by the
 * step, process and source numbers, so the numbers given to the helpers have to agree.
 */
#include "pages_fixture.h"

#include "report/pages/unit_pages.h"

namespace {

using pages_testing::PagesTest;
using report::secoes;
using testing_support::DeclarationKey;

// The opening that a continuation page repeats before it goes on with the rows of a source. It is
// compared as text, so its blanks and attribute order count.
const QString kHead = QStringLiteral(
    R"(<table border="1" cellspacing="0" cellpadding="0" bgcolor="#FFFFFF" bordercolor="#000000" )"
    R"(bordercolorlight="#000000" bordercolordark="#000000" width="699">   <tr>    <td width="100%"> <table>)");

// Gives a field as the pages hold it: the value, one blank, then the comment naming the field. A
// value with its own closing blank, such as "8 ", is thus followed by two. Marker names may have
// accents, hence the conversion from UTF-8.
QString marked(const QString& value, const char* marker)
{
    return value + QStringLiteral(" <!--imp nome=\"%1\"-->").arg(QString::fromUtf8(marker));
}

// Counts a row where it ends, so a row split over two pages belongs to the second. Upper and lower
// case both count, as pages mix the two.
int rowEnds(const QString& text)
{
    return int(text.count(QStringLiteral("</tr>"), Qt::CaseInsensitive));
}

// A template that cannot be opened gives an empty text, which the row counts would take as having
// no rows.
QString resource(const QString& name)
{
    QFile f(report::templatePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Fixture that writes rows for unit 1 of a single declaration and runs the air section on them.
// Its helpers insert directly and check nothing, so a test can also store codes that no dictionary
// holds.
class AirPagesTest : public PagesTest {
protected:
    const DeclarationKey k{{258, 1234560}, QDate(2024, 3, 15)};
    // A later declaration of the same company, whose rows never print here.
    const DeclarationKey later{{258, 1234560}, QDate(2025, 3, 15)};

    // Puts the three declaration keys and unit 1 before the given values, hence four more marks
    // than columns: the two columns of a step make six. Column names go into the statement as
    // text, while values are bound. Columns and values must be in the same order.
    void insert(const QString& table, const DeclarationKey& key, const QStringList& columns, QVariantList values)
    {
        const QStringList marks(columns.size() + 4, QStringLiteral("?"));
        values = QVariantList{key.code.nmuncp, key.code.nseqnc, key.ainfrm, 1} + values;
        store.db().execute(QStringLiteral("INSERT INTO %1 (NMUNCP, NSEQNC, AINFRM, NUNIDD, %2) VALUES (%3)")
                               .arg(table, columns.join(u','), marks.join(u',')),
                           values);
    }
    // The ident tells apart two steps that run the same process, so the process number alone does
    // not identify a step.
    void step(int ident, int process, const DeclarationKey& key)
    {
        insert(QStringLiteral("AR"), key, {"NPROCSIDENT", "NPROCS"}, {ident, process});
    }
    void step(int ident, int process) { step(ident, process, k); }
    // The code and ident here are what a source must repeat to find its machine. An empty own name
    // leaves the name to the dictionary of sources.
    void machine(int code, int ident, const QVariant& quantity, const QVariant& capacity, const QVariant& unit,
                 const QVariant& own = QString())
    {
        insert(QStringLiteral("MAQNAEQUPM"), k, {"CFONTE", "NFONTEIDENT", "QFONTE", "QCAPCD", "CUNIDDMEDDA1", "DFONTE"},
               {code, ident, quantity, capacity, unit, own});
    }
    // A source of step (ident, process): hours, days, chimney.
    void source(int ident, int process, int code, int machineIdent, const QVariant& hours = 8,
                const QVariant& days = 250, const QVariant& chimney = 999, const DeclarationKey* key = nullptr)
    {
        // Without a key the source belongs to the declaration under test; the pointer lets a test
        // plant one in another declaration.
        insert(QStringLiteral("ARFONTE"), key ? *key : k,
               {"NPROCSIDENT", "NPROCS", "CFONTE", "NFONTEIDENT", "QHORADIA", "QDIAANO", "NCHAMNIDENT"},
               {ident, process, code, machineIdent, hours, days, chimney});
    }
    // The four numbers that identify a source. Materials, pollutants and controls repeat them, so
    // they must equal those given to source().
    struct Src {
        int step, process, code, ident;
    };
    // The own text is for materials the user named; without it the name is looked up by the code.
    void material(const Src& s, int code, const QVariant& quantity, const QVariant& unit,
                  const QVariant& own = QVariant())
    {
        insert(QStringLiteral("ARFONTEMATRIPRIMA"), k,
               {"NPROCSIDENT", "NPROCS", "CFONTE", "NFONTEIDENT", "CMATRIPRIMA", "QMATRIPRIMA", "CUNIDDMEDDA",
                "DMATRIPRIMA"},
               {s.step, s.process, s.code, s.ident, code, quantity, unit, own});
    }
    // The method is stored twice, once for the concentration and once for the emission rate, so a
    // test cannot make the two differ through this helper.
    void pollutant(const Src& s, int code, const QVariant& concentration, const QVariant& unit, const QVariant& method,
                   const QVariant& rate, const QVariant& rateUnit)
    {
        insert(QStringLiteral("ARPOLNT"), k,
               {"NPROCSIDENT", "NPROCS", "CFONTE", "NFONTEIDENT", "NPOLNT", "QCONCN", "CUNIDDMEDDA", "IFORMAOBTNC",
                "QEMISSPOTNC", "CUNIDDMEDDA1", "IFORMAOBTNC1"},
               {s.step, s.process, s.code, s.ident, code, concentration, unit, method, rate, rateUnit, method});
    }
    // The order is the position in the sequence of control equipment on one source, independent of
    // the equipment's code.
    void control(const Src& s, int code, int order, const QVariant& repeated, const QVariant& quantity)
    {
        insert(QStringLiteral("ARECP"), k,
               {"NPROCSIDENT", "NPROCS", "CFONTE", "NFONTEIDENT", "NECP", "NSEQNCECP", "SREPTCECP", "QECP"},
               {s.step, s.process, s.code, s.ident, code, order, repeated, quantity});
    }
    // Dictionary pollutants 9001.. named "Poluente 001"..
    void dictionaryPollutants(int count)
    {
        for (int i = 1; i <= count; ++i)
            store.db().execute(QStringLiteral("INSERT INTO DICNRPOLNT (NPOLNT, DPOLNT, IINVNT) VALUES (?, ?, 1)"),
                               {9000 + i, QStringLiteral("Poluente %1").arg(i, 3, 10, QLatin1Char('0'))});
    }
    // Uses the codes 9001 onwards, so dictionaryPollutants must have been called with at least the
    // same count; a code the dictionary lacks brings up a box.
    void pollutants(const Src& s, int count)
    {
        for (int i = 1; i <= count; ++i)
            pollutant(s, 9000 + i, 10.0 + i, 9107, 1, 0.5, 2412);
    }

    // The section alone, for unit 1, as the unit builder runs it.
    void build(const QVariant& unitName = QStringLiteral("LINHA DE PINTURA"))
    {
        // Starts a fresh build and runs this section only, so its pages are the first in the list
        // and the page numbers in the tests begin at 0.
        auto& b = start(k);
        report::UnitBuild u{b, 1, unitName};
        report::secao_fontes_ar(u);
    }
    // Goes through the page list and not through the file numbers, so it reads what the list
    // really points to.
    QString listed(int i) const { return QString::fromUtf8(pages_testing::readBytes(ord.List(i))); }

    // The table rows a page holds of its step's sources: all of them but
    // those of the page's head and foot.
    int sourceRows(const QString& page) const
    {
        // The template is cut at its two markers: the rows before the first and after the second,
        // together with those of the page head, form the frame and are taken off the page's total.
        // Both markers must exist, since a position of -1 would make the cuts return the whole
        // text and spoil the count.
        const QString body = resource(QStringLiteral("\\font pol ar.html"));
        const qsizetype from = body.indexOf(QStringLiteral("<!--imp nome=\"inicio\"-->"));
        const qsizetype to = body.indexOf(QStringLiteral("<!--imp nome=\"fim\"-->"));
        const int frame = rowEnds(resource(QStringLiteral("\\cab.html"))) + rowEnds(body.left(from))
                          + rowEnds(body.mid(to));
        return rowEnds(page) - frame;
    }
};

TEST_F(AirPagesTest, AUnitWithoutAirDataWritesNothingAndLeavesTheLongTableOn)
{
    build();
    EXPECT_EQ(files(), 0);
    EXPECT_EQ(ord.ListCount(), 0);
    // The section's flag stays off, and the long table mode is on although no page was begun.
    EXPECT_FALSE(secoes().tem_secao[1][6]);
    EXPECT_TRUE(b().eng.tabela_longa_ativa());
}

TEST_F(AirPagesTest, TwoStepsOfOneProcessEachShowOnlyTheirOwnSources)
{
    // Both steps run process 1034, so choosing sources by process alone would print each source
    // under both. The hours tell them apart: 8 for the first step, 16 for the second and 4 for the
    // later declaration.
    step(1, 1034);
    step(2, 1034);
    step(1, 1034, later);
    machine(1030, 1, 1, QVariant(), QVariant());
    machine(1030, 2, 1, QVariant(), QVariant());
    source(1, 1034, 1030, 1, 8);
    source(2, 1034, 1030, 2, 16);
    source(1, 1034, 1030, 2, 4, 200, 999, &later);
    dictionaryPollutants(2);
    pollutant({1, 1034, 1030, 1}, 9001, 1.0, 9107, 1, 1.0, 2412);
    pollutant({2, 1034, 1030, 2}, 9002, 2.0, 9107, 1, 2.0, 2412);
    build();

    ASSERT_EQ(ord.ListCount(), 2);
    EXPECT_EQ(files(), 2);
    // The list's current entry is the page added last.
    EXPECT_EQ(ord.ListIndex(), 1);
    EXPECT_TRUE(secoes().tem_secao[1][6]);
    EXPECT_TRUE(b().eng.tabela_longa_ativa());
    const QString first = listed(0);
    const QString second = listed(1);
    EXPECT_TRUE(first.contains(marked("1", "n")));
    EXPECT_TRUE(first.contains(marked("Pintura", "dep")));
    EXPECT_TRUE(first.contains(marked("8 ", "h/dia")));
    EXPECT_FALSE(first.contains(marked("16 ", "h/dia")));
    EXPECT_TRUE(first.contains(QStringLiteral("Poluente 001")));
    EXPECT_FALSE(first.contains(QStringLiteral("Poluente 002")));
    EXPECT_TRUE(second.contains(marked("2", "n")));
    EXPECT_TRUE(second.contains(marked("16 ", "h/dia")));
    EXPECT_FALSE(second.contains(marked("8 ", "h/dia")));
    EXPECT_TRUE(second.contains(QStringLiteral("Poluente 002")));
    EXPECT_FALSE(second.contains(QStringLiteral("Poluente 001")));
    // The later declaration's source (4 hours) prints on neither.
    EXPECT_FALSE((first + second).contains(marked("4 ", "h/dia")));
}

TEST_F(AirPagesTest, ASourceBlockWithItsThreeTables)
{
    step(2, 1034);
    machine(1030, 1, 2, 10.0, 2103);
    source(2, 1034, 1030, 1, 8, 250, 3);
    const Src booth{2, 1034, 1030, 1};
    // The user's own material is stored first although it must print last. Sorting by name would
    // not do either, as MASTERBATCH comes before Tinta.
    material(booth, 99990001, 15.5, 2101, QStringLiteral("MASTERBATCH AZUL"));
    material(booth, 13000001, 45.5, 2101);
    dictionaryPollutants(3);
    // Listed by name; the methods 1 to 4 have a text, others none.
    pollutant(booth, 9003, 85.5, 9107, 4, 0.35, 2412);
    pollutant(booth, 9001, 12.0, 9107, 1, 0.1, 2412);
    pollutant(booth, 9002, 7.25, 9107, 5, 0.2, 2412);
    // Stored out of sequence on purpose: code 3 is second and code 17 is first, so the order of
    // storing and the order of codes both disagree with the sequence.
    control(booth, 3, 2, QStringLiteral("S"), 1.0);
    control(booth, 17, 1, QString(), 2.0);
    build();

    ASSERT_EQ(ord.ListCount(), 1);
    expectGolden(0, QStringLiteral("unit_air_fonte.html"));
    const QString p = page(0);
    EXPECT_TRUE(p.contains(marked("Cabine de pintura", "descrição font")));
    // The capacity loses its decimals when it has none to show, and the unit follows as its
    // symbol: 10.0 becomes "10 t".
    EXPECT_TRUE(p.contains(marked("10 t", "cap")));
    EXPECT_TRUE(p.contains(marked("3 ", "chaminé")));
    // Dictionary materials first, then the user's own.
    EXPECT_LT(p.indexOf(QStringLiteral("Tinta à base de solvente")), p.indexOf(QStringLiteral("MASTERBATCH AZUL")));
    EXPECT_LT(p.indexOf(QStringLiteral("Poluente 001")), p.indexOf(QStringLiteral("Poluente 002")));
    EXPECT_LT(p.indexOf(QStringLiteral("Poluente 002")), p.indexOf(QStringLiteral("Poluente 003")));
    EXPECT_TRUE(p.contains(QStringLiteral("Amostrado")));
    EXPECT_TRUE(p.contains(QStringLiteral("Fontes semelhantes")));
    EXPECT_LT(p.indexOf(QStringLiteral("Cortina de água")), p.indexOf(QStringLiteral("Filtro de mangas")));
}

TEST_F(AirPagesTest, AStepWithoutSourcesPrintsItsHeadAndAnEmptyBlock)
{
    step(1, 1050);
    build();
    ASSERT_EQ(ord.ListCount(), 1);
    const QString p = listed(0);
    EXPECT_TRUE(p.contains(marked("Extrusão", "dep")));
    // The place for the source tables is still written, but no table heading is, and the step
    // alone is enough to set the section's flag.
    EXPECT_TRUE(p.contains(QStringLiteral("<!--imp nome=\"tabelas1\"-->")));
    EXPECT_FALSE(p.contains(QStringLiteral("Material Processado")));
    EXPECT_TRUE(secoes().tem_secao[1][6]);
}

TEST_F(AirPagesTest, ALongStepRunsOverPagesUnderTheContinuationHead)
{
    step(1, 1034);
    dictionaryPollutants(40);
    for (int ident = 1; ident <= 2; ++ident) {
        machine(1030, ident, 1, QVariant(), QVariant());
        // Hours of 11 and 12 mark the two blocks, which are otherwise alike, so that the start of
        // the second can be found.
        source(1, 1034, 1030, ident, 10 + ident);
        pollutants({1, 1034, 1030, ident}, 40);
    }
    build();

    // Two blocks of 3 rows, each with a table of 3 rows and 40 pollutants:
    // 92 rows.
    ASSERT_EQ(ord.ListCount(), 3);
    EXPECT_EQ(files(), 3);
    QList<int> rows;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString p = listed(i);
        rows << sourceRows(p);
        EXPECT_TRUE(p.contains(marked("1", "n")));
        EXPECT_TRUE(p.contains(marked("LINHA DE PINTURA", "dunid")));
        EXPECT_TRUE(p.contains(marked("15/03/2024", "data")));
        EXPECT_EQ(p.contains(kHead), i > 0);
    }
    // A page takes 40 rows. The first has 4 rows that end before the pollutants and pollutants 1
    // to 36. The second has pollutants 37 to 40, the 2 rows closing that block, then 4 rows and 30
    // pollutants of the next. The last has 10 pollutants and 2 closing rows, making 12.
    EXPECT_EQ(rows, (QList<int>{40, 40, 12}));
    // The first page ends inside the first source's pollutants; the second
    // goes on with them in the head's re-opened cell, before the next block.
    const QString second = listed(1);
    const qsizetype head = second.indexOf(kHead);
    // Nothing may stand between the head and the first continued row, since the head leaves a
    // table open for it.
    EXPECT_TRUE(second.mid(head + kHead.size()).trimmed().startsWith(QStringLiteral("<TR>")));
    EXPECT_TRUE(listed(0).contains(QStringLiteral("Poluente 036")));
    EXPECT_LT(second.indexOf(QStringLiteral("Poluente 037")), second.indexOf(marked("12 ", "h/dia")));
    EXPECT_FALSE(second.contains(QStringLiteral("Poluente 036")));
    for (int i = 0; i < 3; ++i)
        expectGolden(i, QStringLiteral("unit_air_longa_%1.html").arg(i + 1));
}

TEST_F(AirPagesTest, AStepFillingItsLastPageExactlyListsNoBlankEntry)
{
    step(1, 1034);
    // The block has 6 rows besides its pollutants, so 34 of them make exactly 40. The page is then
    // full just as the step ends, and a page begun at that moment would have nothing to hold.
    dictionaryPollutants(34);
    machine(1030, 1, 1, QVariant(), QVariant());
    source(1, 1034, 1030, 1);
    pollutants({1, 1034, 1030, 1}, 34);
    build();
    ASSERT_EQ(ord.ListCount(), 1);
    EXPECT_EQ(ord.List(0), pagePath(0));
    EXPECT_EQ(sourceRows(listed(0)), 40);
    EXPECT_EQ(files(), 1);
}

TEST_F(AirPagesTest, CodesTheDictionariesLackPrintBlankAfterTheirBox)
{
    step(1, 4444);
    // Not a machine of the unit.
    source(1, 4444, 1030, 7);
    // A machine without its own name, under a code no dictionary holds, and a
    // capacity unit the dictionary lacks.
    machine(5555, 1, 1, 3.0, 8888);
    source(1, 4444, 5555, 1);
    const Src s{1, 4444, 5555, 1};
    material(s, 13999999, 2.0, 2101);
    material(s, 13000001, 3.0, 8181);
    pollutant(s, 7777, 1.0, 8282, 1, 2.0, 8383);
    pollutant(s, 7778, 1.0, 8282, 1, 2.0, 8383);
    control(s, 99, 1, QString(), 1.0);
    control(s, 98, 2, QString(), 1.0);
    auto& d = store.dialogs;
    // Expects a plain notice with only an OK button and no icon, so that a notice of another kind
    // does not pass.
    const auto box = [&](const char* text) {
        d.expect(QString::fromUtf8(text), platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None);
    };
    // Listed as the section works through its data: the step, the source without a machine, then
    // the other source with its capacity unit before its name, its materials, its pollutants and
    // its controls. Each unknown pollutant brings three boxes, one for its code and one for each
    // of its two units.
    box("Número do Processo Não Cadastrado no Dicionário de Processo = 4444");
    box("Fonte Não Cadastrada em Máquinas e Equipamentos e nem no Dicionário de Fontes = 1030");
    box("Unidade de Medida Não Cadastrada no Dicionário de Unidade de Medida = 8888");
    box("Código da Fonte Não Cadastrado no Dicionário de Fontes = 5555");
    box("Código de Matéria Prima Não Cadastrado no Dicionário de Matéria Prima = 13999999");
    box("Código de Unidade de Medida da Quantidade de Matéria Prima Não Cadastrado = 8181");
    for (const char* code : {"7777", "7778"}) {
        // The joined text lives until the end of the statement, and box converts it before that.
        box((std::string("Código do Poluente Não Cadastrado no Dicionário de Poluentes = ") + code).c_str());
        box("Código de Unidade de Medida da Concentração do Poluente Não Cadastrado no Dicionário de Unidade de "
            "Medida = 8282");
        box("Código de Unidade de Medida da Taxa de Emissão do Poluente Não Cadastrado no Dicionário de Unidade de "
            "Medida = 8383");
    }
    // 99 comes before 98 because it was given the first place in the sequence.
    for (const char* code : {"99", "98"})
        box((std::string("Código do Equipamento de Controle de Poluição Não Cadastrado no Dicionário de Equipamentos "
                         "de Controle = ") +
             code)
                .c_str());
    build();
    d.verifyDone();

    ASSERT_EQ(ord.ListCount(), 1);
    expectGolden(0, QStringLiteral("unit_air_codigos.html"));
    const QString p = page(0);
    // Both blocks print; every row of the three tables is there.
    EXPECT_EQ(p.count(QStringLiteral("descrição font")), 2);
    EXPECT_TRUE(p.contains(marked("&nbsp;", "dep")));
    // The number stays, with its blank, when only the unit is unknown.
    EXPECT_TRUE(p.contains(marked("3 ", "cap")));
    EXPECT_EQ(p.count(QStringLiteral("<TD  >&nbsp;</TD>")), 1);  // the missing material
    EXPECT_TRUE(p.contains(QStringLiteral("<TD  >3 </TD>")));   // its neighbour without its unit
    // Each of the next two cell forms occurs twice, as there are two unknown pollutants and two
    // unknown controls.
    EXPECT_EQ(p.count(QStringLiteral("<TD  valign=\"top\"  >&nbsp;</TD>")), 2);
    EXPECT_EQ(p.count(QStringLiteral("<TD  width=480 valign=\"top\"  >&nbsp;</TD>")), 2);
}

TEST_F(AirPagesTest, NullAndZeroValuesPrintBlank)
{
    step(1, 1034);
    // The capacity is null but its unit is known. The unit must not print by itself, so the field
    // is checked below as wholly blank.
    machine(1030, 1, 0, QVariant(), 2103);
    source(1, 1034, 1030, 1, 0, QVariant(), QVariant());
    const Src s{1, 1034, 1030, 1};
    material(s, 99990002, QVariant(), QVariant(), QString());
    dictionaryPollutants(1);
    // A zero concentration with a known unit counts as no value, like the nulls beside it.
    pollutant(s, 9001, 0.0, 9107, QVariant(), QVariant(), QVariant());
    control(s, 1, 1, QVariant(), QVariant());
    build();

    ASSERT_EQ(ord.ListCount(), 1);
    expectGolden(0, QStringLiteral("unit_air_nulos.html"));
    const QString p = page(0);
    for (const char* field : {"qtde", "cap", "h/dia", "dias/ano", "chaminé"})
        EXPECT_TRUE(p.contains(marked("&nbsp;", field))) << field;
    // Rows with nothing but blanks still print.
    EXPECT_TRUE(p.contains(QStringLiteral("<TD  >&nbsp;</TD>\r\n<TD  > </TD>")));
    // A name found in the dictionary prints even when the values beside it are missing.
    EXPECT_TRUE(p.contains(QStringLiteral("Poluente 001 </TD>")));
    EXPECT_TRUE(p.contains(QStringLiteral("Ciclone </TD>")));
}

TEST_F(AirPagesTest, StoredTextIsEscaped)
{
    step(1, 999001);
    // Names process 999001 for this company and step, in a text with characters that HTML
    // reserves.
    insert(QStringLiteral("EMPRSPROCS"), k, {"NPROCSIDENT", "NPROCS", "DPROCS"}, {1, 999001, "Mistura <A&B>"});
    machine(999100, 1, 1, QVariant(), QVariant(), QStringLiteral("Forno \"X\" <novo>"));
    source(1, 999001, 999100, 1);
    material({1, 999001, 999100, 1}, 99990003, 1.0, 2101, QStringLiteral("Resina <epóxi> & cia"));
    // The unit's name is handed to the section and not read from the rows above, so it is a
    // separate way for raw text to reach the page.
    build(QStringLiteral("LINHA <1> & 2"));

    ASSERT_EQ(ord.ListCount(), 1);
    expectGolden(0, QStringLiteral("unit_air_escape.html"));
    const QString p = page(0);
    EXPECT_TRUE(p.contains(marked("Mistura &lt;A&amp;B&gt;", "dep")));
    EXPECT_TRUE(p.contains(marked("Forno &quot;X&quot; &lt;novo&gt;", "descrição font")));
    EXPECT_TRUE(p.contains(QStringLiteral("Resina &lt;epóxi&gt; &amp; cia")));
    EXPECT_TRUE(p.contains(marked("LINHA &lt;1&gt; &amp; 2", "dunid")));
    // The escaped form does not contain this text, so finding it would mean that the name was also
    // written raw somewhere on the page.
    EXPECT_FALSE(p.contains(QStringLiteral("<novo>")));
}

}  // namespace
