/*
 * Builds report pages from HTML templates through mdu_imprime and checks the files written, the
 * shared page state and the messages shown. A test first queues values with imp_campo, imp_tabela,
 * imp_celula or imp_atributo, then calls monta_pagina, which places them in the template and
 * leaves the engine empty for the next page, even when the build fails. For a long table, the
 * builds made after inicia_tabela_longa collect rows and write nothing; fim_tabela_longa ends the
 * collecting, and the next build cuts the rows into pages. Results come back through PageOutput:
 * the next page number, the path of the builder's page and the list of continuation pages.
 */
#include "report/engine/mdu_imprime.h"

#include "core/errors.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using report::Html;
using report::mdu_imprime;
using testing_support::ScriptedDialogs;

namespace {

// Templates and golden files lie beside this source file.
const QString kTestDir = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath();

QString tpl(const QString& name)
{
    return kTestDir + QStringLiteral("/templates/") + name;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a caller cannot tell a missing file from an
    // empty one by the result alone.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test its own temporary folder, page list and scripted dialogs, with one engine
// writing into them.
class EngineTest : public ::testing::Test {
protected:
    EngineTest()
    {
        // This body runs after eng has been built from out, so the engine gets these settings
        // because it works on the fixture's own out, not on an earlier copy.
        out.folder = dir.path();
        out.ord = &ord;
        out.show = [this](const QString& path) { shown.append(path); };
    }

    // Pages are numbered from 0, and out.num_pagina holds the next number: after page 0 is written
    // it reads 1.
    QString path(int n) const { return out.pagePath(n); }
    QString page(int n) const { return QString::fromUtf8(readBytes(path(n))); }
    // Counts whatever lies in the folder, so a template that a test writes there counts along with
    // the pages.
    int files() const { return int(QDir(dir.path()).entryList(QDir::Files).size()); }

    // The page file against its golden file; TAV_UPDATE_GOLDEN=1 rewrites the golden files.
    void expectGolden(int n, const QString& golden) const
    {
        const QString goldenPath = kTestDir + QStringLiteral("/golden/") + golden;
        const QByteArray actual = readBytes(path(n));
        // Needed before the comparison: a missing page and a missing golden file both read as
        // empty and would compare equal. A failed ASSERT leaves this helper alone; the calling
        // test goes on.
        ASSERT_FALSE(actual.isEmpty()) << "no page file " << n;
        // An update run returns before the comparison, so it passes whatever the page holds.
        if (qEnvironmentVariableIsSet("TAV_UPDATE_GOLDEN")) {
            QFile f(goldenPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(actual);
            return;
        }
        EXPECT_EQ(actual.toStdString(), readBytes(goldenPath).toStdString()) << golden.toStdString();
    }

    // Members are built in this order and destroyed in reverse. The engine is given out and
    // dialogs, so both have to stand before it.
    QTemporaryDir dir;
    report::PageList ord;
    QStringList shown;
    report::PageOutput out;
    ScriptedDialogs dialogs;
    mdu_imprime eng{out, dialogs};
};

// ---- fields and pages

TEST_F(EngineTest, FieldsArePlacedEscapedInFrontOfTheirMarkers)
{
    eng.imp_campo("NMUNCP", 123);
    eng.imp_campo("NSEQNC", "000045-6");
    eng.imp_campo("rs", QStringLiteral("INDÚSTRIA <A & B> LTDA"));
    eng.imp_campo("data", "01/02/2024");
    eng.imp_campo("Data", "segunda");  // another slot, the same marker, after the first
    eng.imp_campo("vazio", "");
    eng.imp_campo("nulo", QVariant());
    eng.imp_campo("texto", QStringLiteral("<b>não</b>"));
    eng.imp_campo("marcacao", report::negrito(report::centro(QStringLiteral("a<b"))));
    eng.imp_campo("numero", 2.5);
    eng.imp_campo("duas", "só a primeira");
    eng.imp_campo("sem marca", "nada");
    eng.imp_campo("texto", QStringLiteral("<b>não</b> & sim"));  // replaces the value set before

    // The first argument is the header template and may be empty. A name starting with a backslash
    // comes from the program's resources, a full path from disk.
    eng.monta_pagina("\\cab.html", tpl("campos.html"), "");

    expectGolden(0, "campos.html");
    EXPECT_EQ(out.num_pagina, 1);
    EXPECT_EQ(out.arquivo_pagina, path(0));
    EXPECT_EQ(shown, QStringList{path(0)});
    EXPECT_EQ(ord.ListCount(), 0) << "the builder appends an ordinary page itself";

    // Nothing of the page is left for the next one.
    eng.monta_pagina("", tpl("campos.html"), "");
    EXPECT_FALSE(page(1).contains("INDÚSTRIA"));
    EXPECT_FALSE(page(1).contains("&nbsp;"));
}

TEST_F(EngineTest, CoverWithoutHeaderIsTheBodyAlone)
{
    eng.imp_campo("nome", "Empresa");
    eng.monta_pagina("", tpl("capa.html"), "");
    // The value goes in front of its marker with a blank after it, and the marker itself stays in
    // the page, followed by another blank.
    EXPECT_EQ(page(0), QStringLiteral("<html><body><h1>Capa</h1><p>Empresa <!--imp nome=\"nome\"--> </p></body></html>"
                                      "\r\n\r\n"));
}

TEST_F(EngineTest, EmptyTemplateWritesNothingAndSaysErroForEachValue)
{
    // A starting number other than 0 and a leftover path make both effects visible: an empty page
    // leaves the counter alone but clears arquivo_pagina, so the builder finds no page to take
    // over.
    out.num_pagina = 7;
    out.arquivo_pagina = "antes";
    // One message for each queued item: two fields and one table make three. The first expectation
    // also pins the buttons, icon and title.
    dialogs.expect("Erro!!!", platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None, "QDX")
        .expect("Erro!!!")
        .expect("Erro!!!");
    eng.imp_campo("a", "1");
    eng.imp_campo("b", "2");
    eng.imp_tabela("t", 2);
    eng.monta_pagina("", tpl("vazio.html"), "");
    EXPECT_EQ(out.num_pagina, 7);
    EXPECT_TRUE(out.arquivo_pagina.isEmpty());
    EXPECT_EQ(files(), 0);
    EXPECT_TRUE(shown.isEmpty());

    // Blank lines are not empty: their line ends make a page.
    eng.monta_pagina("", tpl("brancos.html"), "");
    // The empty page used up no number, so this one still gets 7.
    EXPECT_EQ(out.arquivo_pagina, path(7));
    EXPECT_EQ(readBytes(path(7)), QByteArray("\r\n\r\n\r\n"));
}

TEST_F(EngineTest, HundredAndSecondFieldIsRefusedOnce)
{
    QString body;
    // Indexes 0 to 101 give 102 markers, one more than the engine has places for fields.
    for (int i = 0; i <= 101; ++i)
        body += QStringLiteral("<p><!--imp nome=\"f%1\"--></p>\n").arg(i);
    const QString name = dir.filePath("muitos.html");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body.toUtf8());
    f.close();

    dialogs.expect("Limite de campos!", platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None, "QDX");
    // f0 to f100 fill the 101 places. f101 is refused with the single message expected above, and
    // the page is still built from the others.
    for (int i = 0; i <= 101; ++i)
        eng.imp_campo(QStringLiteral("f%1").arg(i), QStringLiteral("v%1").arg(i));
    eng.monta_pagina("", name, "");
    EXPECT_TRUE(page(0).contains("<p>v100 <!--imp nome=\"f100\"--> </p>"));
    // A marker without a value stays as the template has it, without the added blanks.
    EXPECT_TRUE(page(0).contains("<p><!--imp nome=\"f101\"--></p>"));

    // The build has freed the places, so the name refused before now fits, while f0 has no value
    // left over from the first page.
    eng.imp_campo("f101", "agora");
    eng.monta_pagina("", name, "");
    EXPECT_TRUE(page(1).contains("<p>agora <!--imp nome=\"f101\"--> </p>"));
    EXPECT_TRUE(page(1).contains("<p><!--imp nome=\"f0\"--></p>"));
}

TEST_F(EngineTest, ProgramTemplatesComeFromTheResources)
{
    eng.imp_campo("NMUNCP", 35);
    eng.imp_campo("NSEQNC", "000123-4");
    eng.imp_campo("data", "31/12/2023");
    eng.imp_campo("rs", "EMPRESA");
    eng.monta_pagina("\\cab.html", "\\carregando.html", "");
    const QString text = page(0);
    // These strings show each value directly in front of its own marker. The last one, Aguarde,
    // was not queued by the test, so it has to come from the templates.
    for (const char* value : {"35 <!--imp nome=\"NMUNCP\"-->", "000123-4 <!--imp nome=\"NSEQNC\"-->",
                              "31/12/2023 <!--imp nome=\"data\"-->", "EMPRESA <!--imp nome=\"rs\"-->", "Aguarde"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value;
    EXPECT_TRUE(text.contains("charset=utf-8"));
}

// A template on disk may change between pages; the program's own come from
// the resources, which do not.
TEST_F(EngineTest, ATemplateOnDiskIsReadAgainForEveryPage)
{
    const QString name = dir.filePath("muda.html");
    const auto write = [&](const char* text) {
        QFile f(name);
        // ASSERT_TRUE returns from the function it stands in, here the lambda, which therefore has
        // to return void; the test itself would go on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    write("<p>antes</p>\n");
    eng.monta_pagina("", name, "");
    write("<p>depois</p>\n");
    eng.monta_pagina("", name, "");
    // The template's single line feed is written as carriage return and line feed, and one more
    // such pair closes the page.
    EXPECT_EQ(readBytes(path(0)), QByteArray("<p>antes</p>\r\n\r\n"));
    EXPECT_EQ(readBytes(path(1)), QByteArray("<p>depois</p>\r\n\r\n"));
    ASSERT_TRUE(QFile::remove(name));
    EXPECT_THROW(eng.monta_pagina("", name, ""), core::ProgramError);
    // With the template removed, the folder holds pages 0 and 1 alone: the failed build added no
    // file.
    EXPECT_EQ(files(), 2);
}

// ---- tables

TEST_F(EngineTest, TableRowsSkipOneEmptyFirstCellAndEndAtTwo)
{
    // Cells are addressed as table, value, column, row, with columns counted from 1 and rows from
    // 0. The table name is matched without regard to case.
    eng.imp_tabela("Loop teste", 3);
    eng.imp_tabela("loop TESTE", 5);                          // keeps its 3 columns
    eng.imp_celula("Loop teste", "sozinha", 2, 0);            // row 0 has no first cell: skipped
    eng.imp_celula("Loop teste", "a", 1, 1);
    eng.imp_celula("Loop teste", QVariant(), 2, 1);            // null: one blank
    eng.imp_celula("Loop teste", "x<y", 3, 1);
    eng.imp_celula("Loop teste", "além", 4, 1);               // beyond the column count
    eng.imp_atributo("Loop teste", "valign=\"top\" colspan=\"3\"", 2, 1);
    eng.imp_celula("Loop teste", QVariant(), 1, 2);            // a blank keeps the row
    // An empty text differs from a null value: null stores a blank that counts as content, as in
    // the row's first cell above, while an empty text leaves the cell unset.
    eng.imp_celula("Loop teste", "", 2, 2);                    // the empty text sets nothing
    eng.imp_celula("Loop teste", Html::markup("<b>b</b>"), 1, 3);
    // Row 3 is the last one printed. The two rows after it have no first cell, which ends the
    // table, so a filled row further on is not looked for.
    eng.imp_celula("Loop teste", "depois do fim", 1, 6);       // rows 4 and 5 empty: never reached
    eng.monta_pagina("", tpl("tabela.html"), "");
    expectGolden(0, "tabela.html");

    // The freed slot starts empty: no cell of the last page shows up.
    eng.imp_tabela("Loop teste", 3);
    eng.imp_celula("Loop teste", "c", 1, 0);
    eng.monta_pagina("", tpl("tabela.html"), "");
    expectGolden(1, "tabela_seguinte.html");
}

// A cell spanning columns takes the room of the cells after it: the empty
// ones past the table's columns are left out, rather than each adding a bare
// column; one that holds text is kept.
TEST_F(EngineTest, ASpanningCellLeavesOutTheEmptyCellsPastTheColumns)
{
    eng.imp_tabela("Loop teste", 5);
    eng.imp_celula("Loop teste", "a", 1, 0);
    eng.imp_celula("Loop teste", "b", 2, 0);
    eng.imp_atributo("Loop teste", "valign=\"top\" colspan=\"3\"", 2, 0);
    eng.imp_celula("Loop teste", "c", 3, 0);
    // An attribute alone does not make a cell count as filled: this one still falls past the
    // columns and is left out.
    eng.imp_atributo("Loop teste", "valign=\"top\"", 5, 0);
    eng.imp_celula("Loop teste", "d", 1, 1);
    eng.imp_celula("Loop teste", "e", 2, 1);
    // The span has to be found without quotes and among extra blanks here, and in capitals with
    // single quotes in the next row.
    eng.imp_atributo("Loop teste", " colspan=4  valign=\"top\" ", 2, 1);
    eng.imp_celula("Loop teste", "f", 1, 2);
    eng.imp_atributo("Loop teste", "COLSPAN='5'", 1, 2);
    eng.imp_celula("Loop teste", "kept", 4, 2);
    eng.imp_celula("Loop teste", "g", 1, 3);
    eng.monta_pagina("", tpl("tabela.html"), "");
    const QString text = page(0);
    // Cutting at the row ends puts table row n at index n, with the rest of the page as the last
    // element.
    const QStringList rows = text.mid(text.indexOf("<TR>")).split("</TR>");
    ASSERT_GE(rows.size(), 4);
    // a takes 1 column, b takes 3 and c takes 1, which makes 5, so the empty cells 4 and 5 are
    // dropped and 3 remain.
    EXPECT_EQ(rows[0].count("<TD "), 3) << rows[0].toStdString();
    // d takes 1 column and e takes 4, which fills the 5 columns with 2 cells.
    EXPECT_EQ(rows[1].count("<TD "), 2) << rows[1].toStdString();
    // f alone fills all 5 columns. Cell 4 is still written because it holds text; the empty 2, 3
    // and 5 are not.
    EXPECT_EQ(rows[2].count("<TD "), 2) << rows[2].toStdString();
    EXPECT_TRUE(rows[2].contains(">kept</TD>"));
    // Without a span the row keeps its five cells, empty ones too.
    EXPECT_EQ(rows[3].count("<TD "), 5) << rows[3].toStdString();
}

TEST_F(EngineTest, EmptyTextCellRegistersNoTable)
{
    dialogs.expect("Limite de campos!");
    // The table store takes 101 names. Had this call registered one, the loop below would already
    // fail at t100, outside the try block.
    eng.imp_celula("nunca", "", 1, 0);
    for (int i = 0; i < 101; ++i)
        eng.imp_tabela(QStringLiteral("t%1").arg(i), 1);
    try {
        eng.imp_tabela("mais uma", 1);
        FAIL() << "a full table store must fail";
    } catch (const core::ProgramError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST_F(EngineTest, CellsOutsideTheStoreFail)
{
    struct Case {
        const char* what;
        std::function<void(mdu_imprime&)> set;
    };
    // Together these mark the edges of the cell store: columns up to 50, rows 0 to 1000, and
    // tables in slots 0 to 20, although more table names than that can be registered.
    const QList<Case> cases{
        {"column 51", [](mdu_imprime& e) { e.imp_celula("t", "x", 51, 0); }},
        {"row 1001", [](mdu_imprime& e) { e.imp_celula("t", "x", 1, 1001); }},
        {"row -1", [](mdu_imprime& e) { e.imp_atributo("t", "x", 1, -1); }},
        {"table slot 21", [](mdu_imprime& e) {
             for (int i = 0; i < 21; ++i)
                 e.imp_tabela(QStringLiteral("t%1").arg(i), 1);
             // t0 to t20 hold slots 0 to 20, so t21 would be registered in slot 21, the first one
             // without room for cells.
             e.imp_celula("t21", "x", 1, 0);
         }},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps the tables of one case from shifting the slots of the
        // next.
        mdu_imprime fresh(out, dialogs);
        try {
            c.set(fresh);
            ADD_FAILURE() << c.what << " was stored";
        } catch (const core::ProgramError& e) {
            EXPECT_EQ(e.number(), 9) << c.what;
        }
    }
}

TEST_F(EngineTest, PageBuildFailsOnTablesBeyondTheStoreAndLeavesNothing)
{
    struct Case {
        const char* what;
        std::function<void(mdu_imprime&)> set;
    };
    // Each of these is accepted while values are being queued and fails when the page is built.
    const QList<Case> cases{
        {"22nd table", [](mdu_imprime& e) {
             for (int i = 0; i < 22; ++i)
                 e.imp_tabela(QStringLiteral("t%1").arg(i), 1);
         }},
        {"51 columns", [](mdu_imprime& e) { e.imp_tabela("Loop teste", 51); }},
        {"rows 999 and 1000 filled", [](mdu_imprime& e) {
             e.imp_tabela("Loop teste", 1);
             e.imp_celula("Loop teste", "x", 1, 999);
             e.imp_celula("Loop teste", "x", 1, 1000);
             // Together with the two cells above, this fills rows 0 to 1000, so no pair of empty
             // rows ends the table before the store's last row.
             for (int r = 0; r < 999; ++r)
                 e.imp_celula("Loop teste", "x", 1, r);
         }},
    };
    for (const Case& c : cases) {
        // The same engine serves all the cases on purpose: a failed build has to empty it, or the
        // 22 tables of the first case would still be there in the next.
        c.set(eng);
        eng.imp_campo("rs", "resto");
        try {
            eng.monta_pagina("", tpl("tabela.html"), "");
            ADD_FAILURE() << c.what << " built a page";
        } catch (const core::ProgramError& e) {
            EXPECT_EQ(e.number(), 9) << c.what;
        }
        EXPECT_EQ(files(), 0) << c.what;
    }
    eng.imp_tabela("Loop teste", 1);
    eng.imp_celula("Loop teste", "única", 1, 0);
    eng.monta_pagina("", tpl("tabela.html"), "");
    // Exactly one row shows that the rows filled in the last failing case are gone.
    EXPECT_EQ(page(0).count("<TR>"), 1);
}

// ---- long tables

// One record of longa.html: a block of `rows` table rows.
void record(mdu_imprime& eng, int n, int rows = 1)
{
    // Registered again for each record because a build frees the table's slot.
    eng.imp_tabela("Loop bloco", 2);
    for (int r = 0; r < rows; ++r) {
        eng.imp_celula("Loop bloco", QStringLiteral("registro %1").arg(n), 1, r);
        eng.imp_celula("Loop bloco", QStringLiteral("linha %1").arg(r), 2, r);
    }
}

TEST_F(EngineTest, LongTableIsCutIntoPagesWithTheHeadOnEveryOne)
{
    const QString head = QStringLiteral("<tr><td colspan=\"2\"><i>continuação</i></td></tr>");
    // The arguments are the names of the begin and end markers, the head repeated on continuation
    // pages, and the number of rows on a page.
    eng.inicia_tabela_longa("inicio", "fim", head, 3);
    for (int n = 1; n <= 7; ++n) {
        // While collecting, what lies outside the two markers is not kept, so this title must not
        // turn up on any page.
        eng.imp_campo("titulo", "nunca impresso");
        record(eng, n);
        eng.monta_pagina("", tpl("longa.html"), "");
    }
    EXPECT_EQ(files(), 0) << "collecting writes nothing";
    EXPECT_TRUE(ord.entries().isEmpty());

    eng.fim_tabela_longa();
    eng.imp_campo("titulo", "Fontes");
    // This build supplies the surroundings of the rows for all the pages. Seven rows at 3 a page
    // give pages of 3, 3 and 1.
    eng.monta_pagina("", tpl("longa.html"), "");

    ASSERT_EQ(files(), 3);
    expectGolden(0, "longa_1.html");
    expectGolden(1, "longa_2.html");
    expectGolden(2, "longa_3.html");
    EXPECT_EQ(ord.entries(), (QStringList{path(0), path(1)})) << "the engine lists its continuation pages";
    // The index counts from 0 and stands on the page appended last.
    EXPECT_EQ(ord.ListIndex(), 1);
    EXPECT_EQ(out.arquivo_pagina, path(2)) << "the last page is the builder's";
    EXPECT_EQ(shown, (QStringList{path(0), path(1), path(2)}));
    EXPECT_FALSE(eng.tabela_longa_ativa());
}

TEST_F(EngineTest, LongTablePageCounts)
{
    struct Case {
        int records;
        int perPage;
        int files;
        int listed;  // pages the engine appended to the list
        bool lastIsBuilders;
    };
    // 81 records at 40 a page make 40 + 40 + 1: three files, of which the engine lists two and
    // leaves the third to the builder. With 80, both pages are full and listed, and nothing is
    // left for the builder.
    const QList<Case> cases{
        {80, 40, 2, 2, false},  // an exact multiple: no page for the closing tags
        {81, 40, 3, 2, true},
        {0, 40, 1, 0, true},    // nothing collected: the template with its own region
        {5, 40, 1, 0, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        report::PageList list;
        report::PageOutput output;
        output.folder = folder.path();
        output.ord = &list;
        mdu_imprime e(output, dialogs);
        e.inicia_tabela_longa("inicio", "fim", "<tr><td>+</td></tr>", c.perPage);
        for (int n = 0; n < c.records; ++n) {
            record(e, n);
            e.monta_pagina("", tpl("longa.html"), "");
        }
        e.fim_tabela_longa();
        e.monta_pagina("", tpl("longa.html"), "");
        const QString at = QStringLiteral("%1 records, %2 a page").arg(c.records).arg(c.perPage);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), c.files) << at.toStdString();
        EXPECT_EQ(list.ListCount(), c.listed) << at.toStdString();
        // An empty path tells the builder that there is no page of its own to append, as happens
        // with the exact multiple.
        EXPECT_EQ(output.arquivo_pagina.isEmpty(), !c.lastIsBuilders) << at.toStdString();
        EXPECT_EQ(output.num_pagina, c.files) << at.toStdString();
    }
}

TEST_F(EngineTest, PageCutInsideACellReopensItsRow)
{
    eng.inicia_tabela_longa("inicio", "fim", "<tr><td colspan=\"2\">(continuação)</td></tr>", 2);
    // Each row end inside a comment counts as a row for the cut though the browser ignores it. At
    // 2 rows a page the cut falls after the second, in the middle of the cell, and CCC goes to
    // page 1.
    eng.imp_campo("texto", Html::markup("AAAAAAAAAA<!--</TR>--><indc1>BBBBBBBBBB<!--</TR>--><indc1>CCC"));
    eng.monta_pagina("", tpl("celula.html"), "");
    eng.fim_tabela_longa();
    eng.monta_pagina("", tpl("celula.html"), "");

    ASSERT_EQ(files(), 2);
    expectGolden(0, "celula_1.html");
    expectGolden(1, "celula_2.html");
    EXPECT_TRUE(out.arquivo_pagina.isEmpty()) << "the rest holds only closing tags";
}

TEST_F(EngineTest, CellPiecesCountAsRows)
{
    eng.inicia_tabela_longa("inicio", "fim", "<tr><td>+</td></tr>", 2);
    eng.imp_campo("texto", report::quebra_celula(QString(25, u'x'), 10));  // three pieces, three row ends
    eng.monta_pagina("", tpl("celula.html"), "");
    eng.fim_tabela_longa();
    eng.monta_pagina("", tpl("celula.html"), "");
    // 3 marks + 3 rows = 6 row ends: three full pages, the last only closing tags.
    EXPECT_EQ(files(), 3);
    // The 25 characters split into 10, 10 and 5. The first two pieces fill page 0, so page 1 opens
    // with the head and the last five.
    EXPECT_TRUE(page(1).contains("<tr><td>+</td></tr>xxxxx<!--</TR>--> <!--imp nome=\"texto\"--> </td></tr>")) << page(1).toStdString();
}

// ---- damaged templates

TEST_F(EngineTest, DamagedTemplateFailsThePageWithItsReason)
{
    struct Case {
        const char* what;
        const char* tmpl;
        bool longTable;
        const char* reason;
    };
    const QList<Case> cases{
        {"a marker without its closing", "danificado.html", false, "marca sem fechamento"},
        {"no end marker while collecting", "sem_fim.html", true, "\"inicio\" e \"fim\""},
        {"end before begin while collecting", "fim_antes.html", true, "\"inicio\" e \"fim\""},
        {"a missing template", "nao_existe.html", false, "nao_existe.html"},
    };
    for (const Case& c : cases) {
        // Both marker cases fail in this first collecting build, before any cutting is asked for.
        if (c.longTable)
            eng.inicia_tabela_longa("inicio", "fim", "", 40);
        eng.imp_campo("rs", "EMPRESA");
        eng.imp_campo("outro", "sem marca");  // its search runs into the damaged marker
        try {
            eng.monta_pagina("", tpl(c.tmpl), "");
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const core::ProgramError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.reason))) << c.what << ": "
                                                                                << e.description().toStdString();
        }
        EXPECT_EQ(files(), 0) << c.what;
        // A failure also ends the long table, otherwise the next case would go on collecting
        // instead of building a page.
        EXPECT_FALSE(eng.tabela_longa_ativa()) << c.what;
    }
    // The engine is left empty for the next page.
    eng.monta_pagina("", tpl("capa.html"), "");
    EXPECT_FALSE(page(0).contains("EMPRESA"));
}

TEST_F(EngineTest, CuttingWithAnEndMarkerBeforeTheBeginFails)
{
    eng.inicia_tabela_longa("inicio", "fim", "", 2);
    record(eng, 1);
    // Collecting from an intact template succeeds, so the failure below comes from the final
    // template alone.
    eng.monta_pagina("", tpl("longa.html"), "");
    eng.fim_tabela_longa();
    EXPECT_THROW(eng.monta_pagina("", tpl("fim_antes.html"), ""), core::ProgramError);
    EXPECT_EQ(files(), 0);
    // Nothing collected is left: the next page is an ordinary one.
    eng.monta_pagina("", tpl("longa.html"), "");
    EXPECT_EQ(files(), 1);
    EXPECT_FALSE(page(0).contains("registro"));
}

}  // namespace
