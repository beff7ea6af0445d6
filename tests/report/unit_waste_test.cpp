/*
 * Checks the waste pages of a unit: how destinations are grouped and ordered, where pages break,
 * which unknown codes raise a dialog, and how empty or escapable values print. waste() stores a
 * waste, inside() and outside() store destinations that belong to it by code and ident, and run()
 * prints the section from a chosen page number. The helpers fill in defaults, which a test
 * replaces through the last argument. Loops must clear the files and the list between cases,
 * because run() adds to what is there.
 */
#include "pages_fixture.h"

#include "report/pages/unit_pages.h"

#include <QFile>

#include <map>

namespace {

using pages_testing::PagesTest;
using report::secoes;
using testing_support::DeclarationKey;

using Values = std::map<QString, QVariant>;

// Indexed by Group, so both must keep the same order. The texts are searched for as they stand in
// a page, break, trailing space and spelling included.
const char* const kTitles[] = {
    "Armazenamento na própria indústria",
    "Armazenamento fora da<br>indústria",
    "Tratamento / Disposição na própria indúsria ",
    "Tratamento / Disposição fora da indústria",
};
// NoGroup has no title and must stay last: the loops over the titles end at TreatedOutside.
enum Group { StoredInside, StoredOutside, TreatedInside, TreatedOutside, NoGroup };

const QString kContinuation = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"#FFFFFF\"");

QString resource(const QString& name)
{
    QFile f(report::templatePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(f.readAll());
}

int rowEnds(const QString& text)
{
    // Ignores case and counts commented row ends as well, so the marks placed in long texts count
    // as rows.
    return int(text.count(QStringLiteral("</tr>"), Qt::CaseInsensitive));
}

class WasteTest : public PagesTest {
protected:
    DeclarationKey key(int n = 0) const { return {{258, 2345670 + n}, QDate(2024, 3, 15)}; }

    void insert(const QString& table, const DeclarationKey& k, Values values)
    {
        // The map is a copy, so the key columns can be written into it; they replace any the
        // caller gave. Columns and parameters are then filled in one walk over the map, which
        // keeps each value under its own column, and the number of columns gives the number of
        // placeholders.
        values["NMUNCP"] = k.code.nmuncp;
        values["NSEQNC"] = k.code.nseqnc;
        values["AINFRM"] = k.ainfrm;
        QStringList columns;
        QVariantList params;
        for (const auto& [column, value] : values) {
            columns << column;
            params << value;
        }
        store.db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                           params);
    }
    static Values with(Values base, const Values& more)
    {
        // Values in more win over the defaults, and columns that only more has are added, such as
        // KRESDUORIGN.
        for (const auto& [column, value] : more)
            base[column] = value;
        return base;
    }
    // The ident tells apart wastes with the same code. An override holding a null variant stores
    // null in place of the default.
    void waste(const DeclarationKey& k, const QString& code, int ident, const Values& more = {})
    {
        insert("RESDU", k,
               with({{"NUNIDD", 1}, {"CRESDU", code}, {"NRESDUIDENT", ident}, {"QRESDU", 2.5}, {"ICLASSRESDU", 2},
                     {"CESTDOFISCO", "S "}, {"CUNIDDMEDDA", 2103}},
                    more));
    }
    // A destination on the unit's own site goes into a table of its own, without the receiver
    // columns that outside() fills. Code, ident and unit number tie it to its waste.
    void inside(const DeclarationKey& k, const QString& code, int ident, const QString& to, const Values& more = {})
    {
        insert("RESDUDESTN", k,
               with({{"NUNIDD", 1}, {"CRESDU", code}, {"NRESDUIDENT", ident}, {"CDESTNRESDU", to}, {"QUTMN", 7465000},
                     {"QUTME", 290000}, {"QRESDU", 1.5}, {"CUNIDDMEDDA", 2103}},
                    more));
    }
    // Adds the receiver's name, address, municipality and numbers. CCNPJ is passed as qint64
    // because its fourteen digits do not fit an int.
    void outside(const DeclarationKey& k, const QString& code, int ident, const QString& to, const Values& more = {})
    {
        insert("RESDUDESTNFORA", k,
               with({{"NUNIDD", 1}, {"CRESDU", code}, {"NRESDUIDENT", ident}, {"CDESTNRESDU", to}, {"QUTMN", 7466000},
                     {"QUTME", 291000}, {"QRESDU", 1.5}, {"CUNIDDMEDDA", 2103}, {"DRAZAOSOCIL", "RECEPTORA LTDA"},
                     {"DLOGRD", "RUA UM"}, {"NLOGRD", "10"}, {"NMUNCPRESDU", 258}, {"CCNPJ", qint64(11444777000161)},
                     {"NDOCMN", 123}},
                    more));
    }

    // The unit's waste section, from page file `first` on.
    void run(const DeclarationKey& k, int first = 0, qint32 unit = 1)
    {
        start(k);
        out.num_pagina = first;
        // The count adds up over several runs, so a test that compares it sets it back to zero
        // first.
        b().yield = [this] { ++yields; };
        report::UnitBuild u{b(), unit, QStringLiteral("Unidade de extrusão")};
        report::secao_residuos(u);
    }
    QString listed(int i) const { return QString::fromUtf8(pages_testing::readBytes(ord.List(i))); }
    QString allListed() const
    {
        QString all;
        for (int i = 0; i < ord.ListCount(); ++i)
            all += listed(i);
        return all;
    }
    // Every listed page against golden/pages/<name>_<i>.html.
    void expectGoldenListed(const QString& name) const
    {
        // After a run num_pagina is one past the last page: two pages from 0 leave 2, so list
        // entry 0 is page 2 - 2 + 0 = 0. This holds only while the listed pages are consecutive
        // and end at the counter.
        for (int i = 0; i < ord.ListCount(); ++i)
            expectGolden(out.num_pagina - ord.ListCount() + i, name + QStringLiteral("_%1.html").arg(i + 1));
    }

    // Table rows of each listed page: row ends but the header's and the frame's.
    QList<int> rowsPerPage() const
    {
        // The frame is the header plus the parts of the waste template before the first mark and
        // from the last mark on. Row ends between the two marks are left out of it, so what
        // remains after the subtraction are the rows the section printed.
        const QString body = resource("\\residuos.html");
        const QString begin = QStringLiteral("<!--imp nome=\"inicio\"-->");
        const QString end = QStringLiteral("<!--imp nome=\"fim\"-->");
        const int frame = rowEnds(resource("\\cab.html")) + rowEnds(body.left(body.indexOf(begin)))
            + rowEnds(body.mid(body.indexOf(end)));
        QList<int> rows;
        for (int i = 0; i < ord.ListCount(); ++i)
            rows << rowEnds(listed(i)) - frame;
        return rows;
    }

    int yields = 0;
};

TEST_F(WasteTest, DestinationGroupsFollowTheCodesFirstLetter)
{
    // S, Z and E lead to storage and B, M, R and T to treatment, in either case, while the table
    // the row comes from decides between inside and outside. Another first character puts the
    // destination in no group, even when a known letter follows, as in 1S0.
    const struct Case {
        const char* code;
        bool outsideReceiver;
        Group group;
    } cases[] = {
        {"S04", false, StoredInside},   {"Z01", false, StoredInside},    {"E01", false, StoredInside},
        {"s06", false, StoredInside},   {"B01", false, TreatedInside},   {"M01", false, TreatedInside},
        {"R01", false, TreatedInside},  {"t01", false, TreatedInside},   {"X01", false, NoGroup},
        {"S04", true, StoredOutside},   {"Z02", true, StoredOutside},    {"E02", true, StoredOutside},
        {"B03", true, TreatedOutside},  {"M02", true, TreatedOutside},   {"R02", true, TreatedOutside},
        {"T06", true, TreatedOutside},  {"A01", true, NoGroup},          {"1S0", true, NoGroup},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.outsideReceiver ? " outside" : " inside"));
        const DeclarationKey k = key(++n);
        waste(k, "A007", 1);
        if (c.outsideReceiver)
            outside(k, "A007", 1, c.code);
        else
            inside(k, "A007", 1, c.code);
        report::apaga_tmp(out);
        ord.Clear();
        run(k);
        ASSERT_EQ(ord.ListCount(), 1);
        const QString page = listed(0);
        for (int g = StoredInside; g <= TreatedOutside; ++g)
            EXPECT_EQ(page.contains(QString::fromUtf8(kTitles[g])), g == c.group) << kTitles[g];
        // The code prints as stored: s06 stays in lower case although it is grouped like an
        // upper-case S.
        const QString codeCell = QStringLiteral(" >") + QString::fromLatin1(c.code) + QStringLiteral(" </TD>");
        EXPECT_EQ(page.contains(codeCell), c.group != NoGroup);
        if (c.group == NoGroup) {
            // With no group to print, the place of the fragments holds a non-breaking space.
            EXPECT_TRUE(page.contains(QStringLiteral("&nbsp; <!--imp nome=\"loops\"-->")));
        }
    }
}

TEST_F(WasteTest, WastesAndDestinationsPrintInTheirFixedOrder)
{
    const DeclarationKey k = key();
    // Stored last to first: the short names, then the numbers, decide.
    waste(k, "A004", 1);  // "Sucata ferrosa"
    waste(k, "A006", 2);  // "Papel e papelão"
    waste(k, "A006", 1);
    for (const char* to : {"T01", "S02"})
        outside(k, "A006", 1, to);
    for (const char* to : {"R01", "Z01", "S05", "S01"})
        inside(k, "A006", 1, to);
    run(k);
    const QString page = allListed();

    // Reports a text it cannot find and returns -1, so the comparisons that use the result may
    // fail as well.
    const auto at = [&](const QString& text, qsizetype from = 0) {
        const qsizetype p = page.indexOf(text, from);
        EXPECT_GE(p, 0) << text.toStdString();
        return p;
    };
    const qsizetype paper1 = at(QStringLiteral("A006 <!--imp nome=\"cod\"-->"));
    // Starting one past the first hit finds the second waste of the same code.
    const qsizetype paper2 = at(QStringLiteral("A006 <!--imp nome=\"cod\"-->"), paper1 + 1);
    const qsizetype scrap = at(QStringLiteral("A004 <!--imp nome=\"cod\"-->"));
    EXPECT_LT(paper1, paper2);
    EXPECT_LT(paper2, scrap);
    EXPECT_LT(at(QStringLiteral("1 <!--imp nome=\"id\"-->"), paper1), paper2);

    // Walks the titles in group order: each must stand behind the one before it, and all of them
    // ahead of the second A006, which has no destinations.
    qsizetype last = paper1;
    for (int g = StoredInside; g <= TreatedOutside; ++g) {
        const qsizetype p = at(QString::fromUtf8(kTitles[g]), paper1);
        EXPECT_GT(p, last) << kTitles[g];
        EXPECT_LT(p, paper2) << kTitles[g];
        last = p;
    }
    // Within a group the codes sort as text: S01, S05, Z01. The group comes before the code, so
    // S02, which lies outside, follows Z01, which lies inside.
    EXPECT_LT(at(QStringLiteral(">S01 </TD>")), at(QStringLiteral(">S05 </TD>")));
    EXPECT_LT(at(QStringLiteral(">S05 </TD>")), at(QStringLiteral(">Z01 </TD>")));
    EXPECT_LT(at(QStringLiteral(">Z01 </TD>")), at(QStringLiteral(">S02 </TD>")));
    EXPECT_LT(at(QStringLiteral(">S02 </TD>")), at(QStringLiteral(">R01 </TD>")));
    EXPECT_LT(at(QStringLiteral(">R01 </TD>")), at(QStringLiteral(">T01 </TD>")));
    // Only the waste that has them carries the fragments.
    EXPECT_EQ(page.count(QString::fromUtf8(kTitles[StoredInside])), 1);
}

TEST_F(WasteTest, LongTablesBreakEveryThirtyFiveRows)
{
    // A waste takes seven rows, so five fill a page. Six storages outside give 7 + 2 + 30 = 39
    // rows, split into 35 and 4: the break falls inside a waste. An origin text of 81 characters
    // prints in two parts with a row mark after each, so 7 becomes 9, while 80 characters add
    // nothing.
    const struct Case {
        int wastes;
        int originLength;
        int outsideStorages;  // of the first waste; five rows each, and the fragment's two
        QList<int> perPage;
    } cases[] = {
        {1, 0, 0, {7}},      {5, 0, 0, {35}},     {6, 0, 0, {35, 7}},  {10, 0, 0, {35, 35}},
        {11, 0, 0, {35, 35, 7}},                  {1, 80, 0, {7}},     {1, 81, 0, {9}},
        {1, 160, 0, {10}},   {1, 0, 5, {34}},     {1, 0, 6, {35, 4}},  {2, 0, 6, {35, 11}},
    };
    const char* const codes[] = {"A001", "A002", "A003", "A004", "A005", "A006",
                                 "A007", "A008", "A009", "A010", "A011"};
    const char* const storages[] = {"S01", "S02", "S03", "S04", "S05", "S06"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wastes << " wastes, origin " << c.originLength << ", "
                                        << c.outsideStorages << " storages");
        const DeclarationKey k = key(++n);
        // Only the first waste gets the origin text; the others store null and keep to seven rows.
        for (int w = 0; w < c.wastes; ++w)
            waste(k, codes[w], 1, {{"KRESDUORIGN", w == 0 && c.originLength ? QVariant(QString(c.originLength, u'o')) : QVariant()}});
        for (int s = 0; s < c.outsideStorages; ++s)
            outside(k, codes[0], 1, storages[s]);
        report::apaga_tmp(out);
        ord.Clear();
        yields = 0;
        report::fecha_ab();
        run(k, 20);

        EXPECT_EQ(rowsPerPage(), c.perPage);
        EXPECT_EQ(files(), int(c.perPage.size()));
        // The counter ends one past the last page, ready for whatever is printed next.
        EXPECT_EQ(out.num_pagina, 20 + int(c.perPage.size()));
        EXPECT_EQ(ord.ListIndex(), ord.ListCount() - 1);
        // One yield for the section, not one for each page.
        EXPECT_EQ(yields, 1);
        EXPECT_TRUE(secoes().tem_secao[1][8]);
        // The section has to close the long table it opened, also when everything fitted on one
        // page.
        EXPECT_FALSE(b().eng.tabela_longa_ativa());
        for (int i = 0; i < ord.ListCount(); ++i) {
            const QString page = listed(i);
            EXPECT_EQ(ord.List(i), pagePath(20 + i));
            EXPECT_TRUE(page.contains(QStringLiteral("Unidade de extrusão <!--imp nome=\"dunid\"-->")));
            EXPECT_TRUE(page.contains(report::seqText(k.code.nseqnc) + QStringLiteral(" <!--imp nome=\"NSEQNC\"-->")));
            // The page's own frame opens the table once; the later pages open it again.
            EXPECT_EQ(page.count(kContinuation), i > 0 ? 2 : 1) << "page " << i;
        }
    }
}

TEST_F(WasteTest, TheUnitsSectionTableEntriesCloseItsPages)
{
    // Six wastes of seven rows make 42, so unit 9999 takes files 12 and 13 and its entry 8 is 14.
    // Its other sections are empty and repeat 12. Unit 1 has no wastes, so it starts and ends at
    // 14.
    const DeclarationKey k = key();
    for (int w = 1; w <= 6; ++w)
        waste(k, "A007", w, {{"NUNIDD", 9999}});
    start(k);
    out.num_pagina = 12;
    report::carrega_imp_r(b(), 9999, QStringLiteral("UNIDADE"));
    report::carrega_imp_r(b(), 1, QStringLiteral("SEM RESÍDUOS"));

    for (int s = 0; s <= 7; ++s)
        EXPECT_EQ(secoes().pagina_secao[9999][s], 12) << s;
    EXPECT_EQ(secoes().pagina_secao[9999][8], 14);
    EXPECT_TRUE(secoes().tem_secao[9999][8]);
    EXPECT_EQ(secoes().pagina_secao[1][7], 14);
    EXPECT_EQ(secoes().pagina_secao[1][8], 14);
    EXPECT_FALSE(secoes().tem_secao[1][8]);
    EXPECT_EQ(ord.entries(), (QStringList{pagePath(12), pagePath(13)}));
}

TEST_F(WasteTest, CodesTheDictionariesLackPrintBlankAfterOneBoxEach)
{
    const DeclarationKey k = key();
    // Two wastes use these codes, but each code has one box in the list below, so the second use
    // must print its blank without a dialog.
    const Values unknown = {{"CESTDOFISCO", "XX"}, {"CUNIDDMEDDA", 4242}, {"KRESDUORIGN", "Sem cadastro"}};
    waste(k, "Q999", 1, unknown);
    waste(k, "Q999", 2, unknown);
    // Null codes name nothing, so this waste adds no box.
    waste(k, "A007", 1, {{"CESTDOFISCO", QVariant()}, {"CUNIDDMEDDA", QVariant()}});
    for (int w = 1; w <= 2; ++w) {
        inside(k, "Q999", w, "S99", {{"CUNIDDMEDDA", 4243}});
        // Unit code 4244 has no box in the list below: a quantity treated inside prints without
        // its unit, so the code is not looked up.
        inside(k, "Q999", w, "B99", {{"CUNIDDMEDDA", 4244}});
        outside(k, "Q999", w, "R99", {{"NMUNCPRESDU", 9999}});
    }
    // Printed nowhere, so never missed.
    inside(k, "Q999", 1, "X99");
    for (const char* text :
         {"Código de Resíduo Não Cadastrado no Dicionário de Resíduos = Q999",
          "Estado Físico Não Cadastrado no Dicionário de Estado Físico = XX",
          "Unidade de Medida Não Cadastrada no Dicionário de Unidade de Medida = 4242",
          "Destino de Resíduo Não Cadastrado no Dicionário de Destino de Resíduos = S99",
          "Unidade de Medida Não Cadastrada no Dicionário de Unidade de Medida = 4243",
          "Destino de Resíduo Não Cadastrado no Dicionário de Destino de Resíduos = B99",
          "Destino de Resíduo Não Cadastrado no Dicionário de Destino de Resíduos = R99",
          "Município do Receptor Não Cadastrado no Cadastro de Municípios = 9999"})
        store.dialogs.expect(QString::fromUtf8(text), platform::Answer::Ok, platform::Buttons::Ok,
                             platform::Icon::None);
    run(k);
    store.dialogs.verifyDone();

    ASSERT_EQ(ord.ListCount(), 2);
    const QString page = allListed();
    EXPECT_EQ(page.count(QStringLiteral("Q999 <!--imp nome=\"cod\"-->")), 2);
    EXPECT_EQ(page.count(QStringLiteral(">S99 </TD>")), 2);
    EXPECT_EQ(page.count(QStringLiteral(">R99 </TD>")), 2);
    EXPECT_FALSE(page.contains(QStringLiteral("X99")));
    expectGoldenListed(QStringLiteral("unit_waste_unknown"));
}

TEST_F(WasteTest, EmptyValuesLeaveTheirCellsEmpty)
{
    const DeclarationKey k = key();
    // Null and zero both print a non-breaking space for a waste's quantity, which makes the two
    // counted below; 3.25 shows the filled form.
    waste(k, "A001", 1, {{"QRESDU", QVariant()}, {"ICLASSRESDU", QVariant()}, {"KCOMPS", ""}});
    waste(k, "A002", 1, {{"QRESDU", 0}});
    waste(k, "A003", 1, {{"QRESDU", 3.25}});
    inside(k, "A001", 1, "S01", {{"QUTMN", 0}, {"QUTME", QVariant()}, {"QRESDU", 0}});
    inside(k, "A001", 1, "T01", {{"QRESDU", 4.5}});
    // This CCNPJ has thirteen digits and prints with its leading zero restored, as 01.444.777. A
    // null NDOCMN drops its LO/LI label, while a null NLOGRD leaves the label N°: with nothing
    // behind it.
    outside(k, "A001", 1, "S02",
            {{"QRESDU", 2}, {"CCNPJ", qint64(1444777000161)}, {"NDOCMN", QVariant()}, {"NLOGRD", QVariant()},
             {"DRAZAOSOCIL", QVariant()}});
    // The CNPJ label stays even when its number is null, and the LO/LI part follows it.
    outside(k, "A001", 1, "R02", {{"CCNPJ", QVariant()}, {"QUTMN", QVariant()}, {"QRESDU", QVariant()}});
    run(k);
    const QString page = allListed();
    EXPECT_EQ(page.count(QStringLiteral("&nbsp; <!--imp nome=\"quantidade\"-->")), 2);
    EXPECT_TRUE(page.contains(QStringLiteral("3,25 t <!--imp nome=\"quantidade\"-->")));
    EXPECT_TRUE(page.contains(QStringLiteral("&nbsp; <!--imp nome=\"Composição\"-->")));
    // Zero and null coordinates and quantities; each group's own unit.
    EXPECT_TRUE(page.contains(QStringLiteral("<TD  valign=\"top\"  >S01 </TD>\r\n"
                                             "<TD  valign=\"top\"  >S01 Tambores em área coberta </TD>\r\n"
                                             "<TD  valign=\"top\"  ></TD>\r\n<TD  valign=\"top\"  ></TD>\r\n"
                                             "<TD  valign=\"top\"  ></TD>")));
    // Treated inside, a quantity prints bare; stored outside, it carries its unit, as in the line
    // below.
    EXPECT_TRUE(page.contains(QStringLiteral(">4,5 </TD>")));
    EXPECT_TRUE(page.contains(QStringLiteral(">2  t</TD>")));
    EXPECT_TRUE(page.contains(QStringLiteral(">7466000  m</TD>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<b>CNPJ:</b>01.444.777/0001-61&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</TD>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<b>CNPJ:</b>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>LO/LI:</b> 123</TD>")));
    EXPECT_TRUE(page.contains(QStringLiteral(">RUA UM  N°:</TD>")));
    expectGoldenListed(QStringLiteral("unit_waste_values"));
}

TEST_F(WasteTest, StoredTextIsEscapedAfterItIsCut)
{
    const DeclarationKey k = key();
    // A dictionary entry of its own, so that text coming from the dictionary holds markup
    // characters too.
    store.db().execute("INSERT INTO DICNRRESDU (CRESDU, DRESDU, DRESDURESMD) VALUES ('W001', ?, 'W')",
                       {QStringLiteral("Resíduo <misto> & \"sujo\"")});
    // The cut falls right after the ampersand: the entity is made after it.
    waste(k, "W001", 1, {{"KRESDUORIGN", QString(79, u'x') + QStringLiteral("&<b>")}, {"KMETDO", "<!--imp nome=\"cod\"-->"}});
    outside(k, "W001", 1, "S04", {{"DRAZAOSOCIL", "<Recicla & Cia>"}, {"DLOGRD", "Rua \"A\" & B"}, {"NLOGRD", "<1>"}});
    inside(k, "W001", 1, "S05", {{"CUNIDDMEDDA", 2103}});
    run(k);
    ASSERT_EQ(ord.ListCount(), 1);
    const QString page = listed(0);
    // 79 letters and the ampersand fill the first part of 80 characters. Escaping before the cut
    // would have split the entity right after its first character. Both parts end in a commented
    // row end.
    EXPECT_TRUE(page.contains(QString(79, u'x') + QStringLiteral("&amp;<!--</TR>-->&lt;b&gt;<!--</TR>-->")));
    EXPECT_TRUE(page.contains(QStringLiteral("Resíduo &lt;misto&gt; &amp; &quot;sujo&quot;")));
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;Recicla &amp; Cia&gt;")));
    EXPECT_TRUE(page.contains(QStringLiteral("Rua &quot;A&quot; &amp; B  N°:&lt;1&gt;")));
    EXPECT_FALSE(page.contains(QStringLiteral("<misto>")));
    // The golden page also fixes how KMETDO prints, whose text is shaped like one of the page's
    // own marks.
    expectGolden(0, QStringLiteral("unit_waste_escapes.html"));
}

TEST_F(WasteTest, GoldenPages)
{
    const DeclarationKey full = testing_support::fullDeclarationWithEverySection(store.db());
    run(full, 30, 1);
    run(full, 31, 2);
    // The list is not cleared between the two runs, so it holds one page for each unit.
    ASSERT_EQ(ord.ListCount(), 2);
    expectGolden(30, QStringLiteral("unit_waste_full_u1.html"));
    expectGolden(31, QStringLiteral("unit_waste_full_u2.html"));

    // A waste continued on the next page under the continuation head.
    const DeclarationKey k = key();
    // With five storages outside, A009 takes at least 7 + 2 + 25 = 34 rows. The treatment fragment
    // and the seven rows of A010 then carry the table past 35, so a second page must follow.
    waste(k, "A009", 1, {{"KASPCT", QString(100, u'c')}});
    waste(k, "A010", 1);
    for (const char* to : {"S01", "S02", "S03", "S04", "E01"})
        outside(k, "A009", 1, to);
    inside(k, "A009", 1, "T03");
    run(k, 40);
    // Two files come from the runs above and two from this one.
    ASSERT_EQ(files(), 4);
    expectGolden(40, QStringLiteral("unit_waste_break_1.html"));
    expectGolden(41, QStringLiteral("unit_waste_break_2.html"));
}

}  // namespace
