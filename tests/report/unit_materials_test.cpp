/*
 * Checks the raw materials and products pages of a unit by storing rows, running a section and
 * reading back the page files it wrote. The helpers insert materials and storages under a
 * declaration key, start() opens a report on that key, and unit() supplies the build the section
 * works on. Results are read from the listed pages and the section tables. Rows and expected
 * dialogs must be in place before the section runs. Tests that loop over cases take a new key and
 * call restart() for each, since output, page list and section tables are shared.
 */
#include "pages_fixture.h"

#include "report/pages/unit_pages.h"

namespace {

using pages_testing::PagesTest;
using pages_testing::tableRows;
using report::secoes;
using testing_support::DeclarationKey;

const QString kLoopM = QStringLiteral("<!--imp nome=\"Loop matéria prima\"-->");
// Searched for as literal text in a products page, so it has to match the page character for
// character, spelling included.
const QString kLoopP = QStringLiteral("<!--imp nome=\"Loop podutos\"-->");

class MaterialsTest : public PagesTest {
protected:
    // A key of its own for each case; these sections read only their own tables.
    DeclarationKey key(int n = 0) const { return {{258, 1234560 + n}, QDate(2024, 3, 15)}; }

    // A null own description leaves the text to the dictionary, as with 12000001, which prints as
    // Resina de polietileno. Kind is M for a raw material and P for a product. Description,
    // quantity and unit are variants so that a test can store null in them.
    void material(const DeclarationKey& k, int code, const char* kind, const QVariant& own = QVariant(),
                  const QVariant& quantity = 1200.0, const QVariant& unit = 2103, int unitNumber = 1)
    {
        store.db().execute(QStringLiteral("INSERT INTO MATRIPRIMAPRODT (NMUNCP, NSEQNC, AINFRM, NUNIDD, CMATRIPRIMA, "
                                          "IMATRIPRIMAPRODT, DMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {k.code.nmuncp, k.code.nseqnc, k.ainfrm, unitNumber, code, QString::fromLatin1(kind), own,
                            quantity, unit});
    }
    // A storage finds its material through the same declaration, unit number and code, so these
    // must equal the values given to material(). Type is the code looked up in the storage
    // dictionary, 10 for TAMBOR, while ident prints as it is.
    void storage(const DeclarationKey& k, int code, const char* kind, int type, int ident,
                 const QVariant& capacity = 20.0, const QVariant& unit = 2103, const QVariant& position = "A",
                 int unitNumber = 1)
    {
        store.db().execute(QStringLiteral("INSERT INTO MATRIPRIMAPRODTESTCG (NMUNCP, NSEQNC, AINFRM, NUNIDD, "
                                          "CMATRIPRIMA, IMATRIPRIMAPRODT, CESTCG, CESTCGIDENT, QCAPCDNOMNL, "
                                          "CUNIDDMEDDA, IPOSCAESTCG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {k.code.nmuncp, k.code.nseqnc, k.ainfrm, unitNumber, code, QString::fromLatin1(kind), type,
                            ident, capacity, unit, position});
    }

    // A fresh output and section tables, as a new report starts.
    void restart()
    {
        // Pages left by the preceding case would otherwise add to files() and to the page list,
        // and the page counter would go on from where it stood.
        report::apaga_tmp(out);
        out.num_pagina = 0;
        ord.Clear();
        report::fecha_ab();
    }

    // The fixture holds the build so that the returned reference stays valid during the section
    // call. A second call destroys the build before it, so an earlier reference must not be kept.
    // All tests here call start() first.
    report::UnitBuild& unit(int number = 1, const QVariant& name = QStringLiteral("LINHA DE EXTRUSÃO"))
    {
        unit_ = std::make_unique<report::UnitBuild>(report::UnitBuild{b(), number, name});
        return *unit_;
    }

    // Takes a position in the page list, not a page number: with num_pagina started at 5, the file
    // that page(5) reads is listed(0).
    QString listed(int i) const { return QString::fromUtf8(pages_testing::readBytes(ord.List(i))); }

    // Table rows of every listed page, each page checked for its five head fields.
    QList<int> rowsPerPage(const DeclarationKey& k, const QString& dunid)
    {
        // The checks below do not stop the test, so a missing head field is reported with its page
        // index and the counts still come back for comparison. The company name is escaped here,
        // but dunid is compared as given.
        QList<int> counts;
        for (int i = 0; i < ord.ListCount(); ++i) {
            const QString p = listed(i);
            for (const QString& value :
                 {QStringLiteral("258 <!--imp nome=\"NMUNCP\"-->"),
                  report::seqText(k.code.nseqnc) + QStringLiteral(" <!--imp nome=\"NSEQNC\"-->"),
                  QStringLiteral("15/03/2024 <!--imp nome=\"data\"-->"),
                  b().rs.toHtmlEscaped() + QStringLiteral(" <!--imp nome=\"rs\"-->"),
                  dunid + QStringLiteral(" <!--imp nome=\"dunid\"-->")})
                EXPECT_TRUE(p.contains(value)) << "page " << i << ": " << value.toStdString();
            counts << int(tableRows(p).size());
        }
        return counts;
    }

private:
    std::unique_ptr<report::UnitBuild> unit_;
};

// The break is decided before a block starts, from the rows already on the page. Raw materials
// break at 33 rows and not at 30; products break at 48 and not at 45. A material takes three rows
// plus one per storage, so ten bare ones and one with sixty give 30 + 63 = 93 rows on one page,
// and the next material opens another.
TEST_F(MaterialsTest, AMaterialAndItsStoragesStayOnOnePage)
{
    enum Section { Raw, Products };
    const struct Case {
        Section section;
        QList<int> storages;  // one entry per material: its storages
        QList<int> perPage;
    } cases[] = {
        // Raw materials: a bold blank, the material, its storages, a bold blank.
        {Raw, {0}, {3}},
        {Raw, {2}, {5}},
        {Raw, QList<int>(11, 0), {33}},
        {Raw, QList<int>(12, 0), {33, 3}},
        {Raw, QList<int>(22, 0), {33, 33}},
        {Raw, QList<int>(23, 0), {33, 33, 3}},
        // Sixty storages arriving at row 40 make a page of their own length.
        {Raw, QList<int>(10, 0) << 60, {93}},
        {Raw, QList<int>(10, 0) << 60 << 0, {93, 3}},
        // Products: the product, a plain blank, its storages, a bold blank.
        {Products, {0}, {3}},
        {Products, {2}, {5}},
        {Products, QList<int>(15, 0), {45}},
        {Products, QList<int>(16, 0), {48}},
        {Products, QList<int>(17, 0), {48, 3}},
        {Products, QList<int>(32, 0), {48, 48}},
        {Products, QList<int>(33, 0), {48, 48, 3}},
        {Products, QList<int>(14, 0) << 30 << 0, {75, 3}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n);
        const DeclarationKey k = key(++n);
        const char* kind = c.section == Raw ? "M" : "P";
        for (int m = 0; m < c.storages.size(); ++m) {
            material(k, 99990001 + m, kind, QStringLiteral("MATERIAL"));
            for (int e = 1; e <= c.storages[m]; ++e)
                storage(k, 99990001 + m, kind, 1, e);
        }
        restart();
        start(k);
        int yields = 0;
        b().yield = [&] { ++yields; };
        if (c.section == Raw)
            report::secao_materias_primas(unit());
        else
            report::secao_produtos(unit());
        EXPECT_EQ(rowsPerPage(k, QStringLiteral("LINHA DE EXTRUSÃO")), c.perPage);
        EXPECT_EQ(files(), int(c.perPage.size()));
        EXPECT_EQ(ord.ListIndex(), ord.ListCount() - 1);
        // The section yields once for the whole run, whether it wrote one page or three.
        EXPECT_EQ(yields, 1);
        // Entry 1 stands for raw materials and entry 2 for products. The raw cases run first and
        // set entry 1, so the products cases also show that a flag does not carry over into the
        // next report.
        EXPECT_EQ(secoes().tem_secao[1][c.section == Raw ? 1 : 2], true);
        EXPECT_EQ(secoes().tem_secao[1][c.section == Raw ? 2 : 1], false);
    }
}

// The block has 1003 rows: two before the storages, a thousand storages and the closing blank. The
// first page takes the opening blank, the material and storages 1 to 996, which makes 998.
TEST_F(MaterialsTest, ABlockPastTheEnginesRowsGoesOnOnANewPage)
{
    const DeclarationKey k = key();
    material(k, 12000001, "M");
    // One transaction covers the thousand inserts and is closed before the report reads the table.
    store.db().begin();
    for (int e = 1; e <= 1000; ++e)
        storage(k, 12000001, "M", 1, e);
    store.db().commit();
    start(k);
    report::secao_materias_primas(unit());

    // Rows 1 to 998 on the first page, the last four storages and the closing row on the next.
    EXPECT_EQ(rowsPerPage(k, QStringLiteral("LINHA DE EXTRUSÃO")), (QList<int>{998, 5}));
    const QList<QStringList> rows = tableRows(listed(1));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0][1], "997");
    EXPECT_EQ(rows[3][1], "1000");
    EXPECT_EQ(rows[4][0], "<b>&nbsp;</b>");
}

// The storage of type 10 is stored before the one of type 1 and must print before it, so neither
// type nor ident may sort the rows. The position letters also show that case and surrounding
// spaces are ignored: " e " prints as Enterrada.
TEST_F(MaterialsTest, RowsTakeTheirCellsInStoredOrder)
{
    const DeclarationKey k = key();
    material(k, 12000001, "M", QVariant(), 1200.0);
    material(k, 99990001, "M", QStringLiteral("MASTERBATCH AZUL"), 15.5, 2103);
    storage(k, 99990001, "M", 10, 3, 0.8, 2103, QStringLiteral("S"));
    storage(k, 99990001, "M", 1, 1, 150.0, 2103, QStringLiteral(" e "));
    // Another unit's and another declaration's storages of the same code stay out.
    storage(k, 99990001, "M", 2, 1, 1.0, 2103, "A", 2);
    // The same number with another date is another declaration, since the date is part of the key.
    const DeclarationKey later{k.code, QDate(2025, 3, 15)};
    storage(later, 99990001, "M", 3, 1, 1.0);
    start(k);
    report::secao_materias_primas(unit());

    ASSERT_EQ(files(), 1);
    const QString bold = QStringLiteral("<b>&nbsp;</b>");
    // A material without storages still prints both its bold blanks, so two blanks meet between
    // neighbours. Quantities take a decimal comma and drop an empty fraction: 1200.0 prints as
    // 1200 and 15.5 as 15,5.
    const QList<QStringList> expected = {
        {bold, "", "", "", ""},
        {"<b><center>12000001</center></b>", "<b>Resina de polietileno&nbsp;</b>", "<b>1200 t</b>"},
        {bold, "", "", "", ""},
        {bold, "", "", "", ""},
        {"<b><center>99990001</center></b>", "<b>MASTERBATCH AZUL&nbsp;</b>", "<b>15,5 t</b>"},
        {"<center>10</center>", "3", "TAMBOR", "<center>Semi-Enterrada</center>", "0,8 t"},
        {"<center>1</center>", "1", "TANQUE", "<center>Enterrada</center>", "150 t"},
        {bold, "", "", "", ""},
    };
    EXPECT_EQ(tableRows(page(0)), expected);
    // The description spans three columns, so the three cells of a material row fill the same five
    // columns as a storage row.
    EXPECT_TRUE(page(0).contains(QStringLiteral("<TD  valign=\"top\" colspan=\"3\"  ><b>MASTERBATCH")));
}

// pagina_secao keeps the page counter as it stands after each section, with entry 0 for the start
// of the unit. Unit 3 has no raw materials, so entries 0 and 1 are both 5; its products page is
// file 5 and moves entry 2 to 6. Unit 4 writes nothing and repeats 6 in all nine entries.
TEST_F(MaterialsTest, AUnitsEmptySectionsStartWhereTheNextOneDoes)
{
    const DeclarationKey k = key();
    material(k, 19000002, "P", QVariant(), 1100.0, 2103, 3);
    start(k);
    out.num_pagina = 5;
    report::carrega_imp_r(b(), 3, QStringLiteral("ENVASE"));
    // Goes on from the counter the call above left, so the order of the two calls decides the
    // numbers below.
    report::carrega_imp_r(b(), 4, QStringLiteral("VAZIA"));

    const auto& t = secoes();
    EXPECT_EQ(t.pagina_secao[3][0], 5);
    EXPECT_EQ(t.pagina_secao[3][1], 5);
    EXPECT_EQ(t.pagina_secao[3][2], 6);
    EXPECT_FALSE(t.tem_secao[3][1]);
    EXPECT_TRUE(t.tem_secao[3][2]);
    for (int s = 0; s <= 8; ++s)
        EXPECT_EQ(t.pagina_secao[4][s], 6) << s;
    EXPECT_FALSE(t.tem_secao[4][1]);
    EXPECT_FALSE(t.tem_secao[4][2]);
    ASSERT_EQ(ord.ListCount(), 1);
    EXPECT_EQ(ord.List(0), pagePath(5));
    EXPECT_TRUE(page(5).contains(kLoopP));
}

// The box of each code a dictionary lacks, in the order the cells are
// filled; the row prints with a blank in its place.
TEST_F(MaterialsTest, UnknownCodesAreNamedAndTheRowStillPrints)
{
    const struct Case {
        const char* kind;
        QStringList boxes;
    } cases[] = {
        {"M",
         {"Código de Matéria Prima Não Cadastrado no Dicionário de Matéria Prima = 99990007",
          "Código de Unidade de Medida da Quantidade de Matéria Prima Não Cadastrado = 4242",
          "Código de Estocagem da Matéria Prima Não Cadastrado no Dicionário de Estocagem = 77",
          "Código da Unidade de Medida da Capacidade de Estocagem da Matéria Prima Não Cadastrado no Dicionário de "
          "Unidade de Medida = 4343"}},
        {"P",
         {"Código de Produto Não Cadastrado no Dicionário de Matéria Prima/Produto = 99990007",
          "Código de Unidade de Medida da Quantidade de Produto Não Cadastrado = 4242",
          "Código de Estocagem do Produto Não Cadastrado no Dicionário de Estocagem = 77",
          "Código da Unidade de Medida da Capacidade de Estocagem do Produto Não Cadastrado no Dicionário de "
          "Unidade de Medida = 4343"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const DeclarationKey k = key(++n);
        material(k, 99990007, c.kind, QVariant(), 7.0, 4242);
        // Position X is unknown too, yet it has no entry in the lists above: it prints an empty
        // centred cell without a dialog.
        storage(k, 99990007, c.kind, 77, 1, 3.0, 4343, "X");
        // Own descriptions need no dictionary; an empty one prints nothing, silently.
        material(k, 99990008, c.kind, QStringLiteral("PRÓPRIO"), 1.0);
        // Empty is not null here: null would send the lookup to the dictionary and raise a box for
        // 99990009.
        material(k, 99990009, c.kind, QStringLiteral(""), 1.0);
        restart();
        start(k);
        for (const QString& box : c.boxes)
            store.dialogs.expect(box, platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None);
        if (c.kind[0] == 'M')
            report::secao_materias_primas(unit());
        else
            report::secao_produtos(unit());
        store.dialogs.verifyDone();

        const QList<QStringList> rows = tableRows(page(0));
        // A raw material block opens with a blank row, so the material stands at index 1; a
        // product stands at index 0 with the blank after it. Storages begin at index 2 for both.
        const int at = c.kind[0] == 'M' ? 1 : 0;
        EXPECT_EQ(rows[at], (QStringList{"<b><center>99990007</center></b>", "<b>&nbsp;</b>", "<b>7  </b>"}));
        EXPECT_EQ(rows[2], (QStringList{"<center>77</center>", "1", " ", "<center></center>", "3  "}));
        QStringList descriptions;
        // The filter is the start of 99990007, 99990008 and 99990009 alike. Storage rows do not
        // match it, because their first cell holds the storage type.
        for (const QStringList& r : rows)
            if (r[0].contains(QStringLiteral("center>9999000")))
                descriptions << r[1];
        EXPECT_EQ(descriptions, (QStringList{"<b>&nbsp;</b>", "<b>PRÓPRIO&nbsp;</b>", "<b>&nbsp;</b>"}));
    }
}

// The first product takes six rows (product, blank, three storages, closing blank) and the second
// three, so the second product is row 6 of nine. A null quantity leaves only the unit, zero prints
// as 0, and a null unit leaves a blank in its place. A null position prints nothing, while an
// empty or blank one prints a non-breaking space.
TEST_F(MaterialsTest, NullAndZeroValuesPrintAsStored)
{
    const DeclarationKey k = key();
    material(k, 12000001, "P", QVariant(), QVariant());
    storage(k, 12000001, "P", 1, 1, QVariant(), 2103, QVariant());
    storage(k, 12000001, "P", 1, 2, 0.0, 2103, QStringLiteral(""));
    storage(k, 12000001, "P", 1, 3, 2.5, QVariant(), QStringLiteral(" "));
    material(k, 19000002, "P", QVariant(), 0.0, QVariant());
    start(k);
    // A null unit code is no code to name: no box.
    report::secao_produtos(unit());

    const QList<QStringList> rows = tableRows(page(0));
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0][2], "<b> t</b>");
    EXPECT_EQ(rows[1], (QStringList{"&nbsp;", "", "", "", ""}));
    EXPECT_EQ(rows[2], (QStringList{"<center>1</center>", "1", "TANQUE", "<center></center>", " t"}));
    EXPECT_EQ(rows[3], (QStringList{"<center>1</center>", "2", "TANQUE", "<center>&nbsp;</center>", "0 t"}));
    EXPECT_EQ(rows[4], (QStringList{"<center>1</center>", "3", "TANQUE", "<center>&nbsp;</center>", "2,5  "}));
    EXPECT_EQ(rows[6][2], "<b>0  </b>");
}

// Adds no members; it gives the golden page tests a suite name of their own while they keep the
// helpers.
class MaterialsGoldenTest : public MaterialsTest {};

TEST_F(MaterialsGoldenTest, FixtureUnitPages)
{
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(store.db());
    start(k);
    // Raw materials land in file 4 and products in file 5, so entries 0, 1 and 2 step through 4, 5
    // and 6.
    out.num_pagina = 4;
    report::carrega_imp_r(b(), 1, QStringLiteral("LINHA DE EXTRUSÃO"));
    EXPECT_EQ(secoes().pagina_secao[1][0], 4);
    EXPECT_EQ(secoes().pagina_secao[1][1], 5);
    EXPECT_EQ(secoes().pagina_secao[1][2], 6);
    expectGolden(4, QStringLiteral("unit_materials_materias_primas.html"));
    expectGolden(5, QStringLiteral("unit_materials_produtos.html"));
}

TEST_F(MaterialsGoldenTest, BreakUnknownNullAndEscapes)
{
    // Twelve materials and one storage make 4 + 11 * 3 = 37 rows. A raw materials page takes no
    // further material once it holds 33, so a second page must follow.
    const DeclarationKey k = key();
    // Escapable own text, unknown codes and null values, then the second page.
    material(k, 99990001, "M", QStringLiteral("ÓLEO <B> & \"LEVE\" 'X'"), QVariant());
    storage(k, 99990001, "M", 77, 1, 0.0, 4343, QStringLiteral("x"));
    material(k, 99990002, "M", QVariant(), 3.25, 4242);
    for (int m = 3; m <= 12; ++m)
        material(k, 99990000 + m, "M", QStringLiteral("MATERIAL %1").arg(m), 1.0);
    // The company and unit names carry markup characters as well, so the golden page head covers
    // their escaping.
    start(k, QStringLiteral("Tintas & <vernizes> ltda"));
    // Boxes come material by material: the storage of 99990001 raises its two before the row of
    // 99990002 is filled. The first material raises none for itself, having its own description
    // and a known unit.
    store.dialogs.expect("Código de Estocagem da Matéria Prima Não Cadastrado no Dicionário de Estocagem = 77")
        .expect("Código da Unidade de Medida da Capacidade de Estocagem da Matéria Prima Não Cadastrado no "
                "Dicionário de Unidade de Medida = 4343")
        .expect("Código de Matéria Prima Não Cadastrado no Dicionário de Matéria Prima = 99990002")
        .expect("Código de Unidade de Medida da Quantidade de Matéria Prima Não Cadastrado = 4242");
    report::secao_materias_primas(unit(1, QStringLiteral("<FORNO> & \"ESTUFA\"")));
    ASSERT_EQ(files(), 2);
    expectGolden(0, QStringLiteral("unit_materials_escapes_faltas.html"));
    expectGolden(1, QStringLiteral("unit_materials_segunda_pagina.html"));
}

}  // namespace
