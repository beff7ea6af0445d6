/*
 * Checks the monitoring answers, the monitoring points with their parameters and the delivery
 * page, each built from rows the tests insert. The helper run clears the section table, starts a
 * report for one declaration, calls one section and returns the numbers of the pages it wrote. The
 * page counter and page list carry on from run to run within a test, so checks work from the
 * values noted before a run. Expected table rows are composed as exact text and compared with the
 * part of the page between the table heading and the loop marker. Golden files then cover whole
 * pages.
 */
#include "pages_fixture.h"

#include "report/pages/declaration_pages.h"
#include "report/pages/monitoring_pages.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

using pages_testing::PagesTest;
using pages_testing::marker;
using testing_support::DeclarationData;
using testing_support::DeclarationKey;

const QString kCrLf = QStringLiteral("\r\n");

// One table row as the page writes it.
QString tableRow(const QStringList& cells, const QStringList& attributes)
{
    // Cells and attributes are paired by index, so both lists need the same length. The blanks in
    // the attribute texts are part of the comparison.
    QString row = QStringLiteral("<TR>") + kCrLf;
    for (int i = 0; i < cells.size(); ++i)
        row += QStringLiteral("<TD ") + attributes.at(i) + QStringLiteral(" >") + cells.at(i) + QStringLiteral("</TD>")
            + kCrLf;
    return row + QStringLiteral("</TR>") + kCrLf;
}

// The texts go in as they are, so a caller passes them already escaped, and a missing unit name as
// a non-breaking blank.
QString pointRow(const QString& kind, const QString& unit, const QString& description, const QString& ident)
{
    const QString top = QStringLiteral(" valign=\"top\" ");
    QStringList cells;
    for (const QString& text : {kind, unit, description, ident})
        cells << "<b>" + text + "</b>";
    return tableRow(cells, {top, top, top, top});
}

// Three cells over four columns: the pollutant spans two, which lines the row up with the four
// cells of a point row.
QString parameterRow(const QString& pollutant, const QString& periodicity)
{
    return tableRow({"&nbsp;", pollutant, periodicity},
                    {"", " colspan=\"2\"   valign=\"top\" ", "                 valign=\"top\" "});
}

// Gives each table a small inserter keyed by declaration, and runs one section at a time. The
// inserters check nothing, so tests can also store orphan rows, such as a parameter whose point
// does not exist.
class MonitoringPages : public PagesTest {
protected:
    platform::Database& db() { return store.db(); }

    // Only the sequence number varies; municipality and date are the defaults that the page head
    // checks expect. Use a different number for each declaration within a test.
    DeclarationKey declaration(qint32 nseqnc)
    {
        DeclarationData data;
        data.nseqnc = nseqnc;
        return testing_support::simplifiedDeclaration(db(), data);
    }

    void exec(const QString& sql, const QVariantList& params) { db().execute(sql, params); }

    void unit(const DeclarationKey& k, int number, const QVariant& name)
    {
        exec("INSERT INTO EMPRSUNIDD (NMUNCP, NSEQNC, AINFRM, NUNIDD, DUNIDD, IUNIDD) VALUES (?, ?, ?, ?, ?, 'P')",
             {k.code.nmuncp, k.code.nseqnc, k.ainfrm, number, name});
    }

    // For AG, nmontr is the effluent code and ident its step; for AR, nmontr is the chimney number
    // and ident is 0.
    void point(const DeclarationKey& k, int nunidd, const char* kind, int nmontr, int ident)
    {
        exec("INSERT INTO EMPRSMONTR (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)",
             {k.code.nmuncp, k.code.nseqnc, k.ainfrm, nunidd, kind, nmontr, ident});
    }

    // A parameter belongs to the point with the same unit, kind, code and step. Changing one of
    // the four makes it another point's parameter.
    void parameter(const DeclarationKey& k, int nunidd, const char* kind, int nmontr, int ident, int npolnt,
                   const QVariant& nperdc)
    {
        exec("INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, NPOLNT, "
             "NPERDC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {k.code.nmuncp, k.code.nseqnc, k.ainfrm, nunidd, kind, nmontr, ident, npolnt, nperdc});
    }

    // Takes the step before the effluent code, while ownPollutant takes the code before the step.
    // All of these are integers, so the compiler does not notice a swap.
    void ownEffluent(const DeclarationKey& k, int nunidd, int ident, int nprocs, const QVariant& name)
    {
        exec("INSERT INTO AGUA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DDESPJ) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)",
             {k.code.nmuncp, k.code.nseqnc, k.ainfrm, nunidd, ident, nprocs, name});
    }

    void ownPollutant(const DeclarationKey& k, int nunidd, int nprocs, int ident, int npolnt, const QVariant& name)
    {
        exec("INSERT INTO AGUAPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NPOLNT, DPOLNT) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {k.code.nmuncp, k.code.nseqnc, k.ainfrm, nunidd, nprocs, ident, npolnt, name});
    }

    void setMonitoring(const DeclarationKey& k, const QVariant& isga, const QVariant& imontr)
    {
        // The date is not part of the condition, so rows of the same declaration number under
        // other dates would change too.
        exec("UPDATE EMPRSINVNT SET ISGA = ?, IMONTR = ? WHERE NMUNCP = ? AND NSEQNC = ?",
             {isga, imontr, k.code.nmuncp, k.code.nseqnc});
    }

    // Runs one section on a fresh section table; the page files it wrote.
    QList<int> run(const DeclarationKey& k, void (*section)(report::ReportBuild&))
    {
        // The section table is cleared so that flags left by an earlier run cannot satisfy the
        // checks.
        report::fecha_ab();
        start(k);
        const int first = out.num_pagina;
        section(b());
        // The counter holds the number of the next page to write, so the pages of this run go from
        // first up to but not including its new value. No new page gives an empty list.
        QList<int> pages;
        for (int n = first; n < out.num_pagina; ++n)
            pages << n;
        return pages;
    }

    static QString loopRows(const QString& page)
    {
        // The rows end one blank before the loop marker. Searching backwards from there finds the
        // end of the heading row nearest to them, and the rows start after it.
        const QString end = QStringLiteral(" ") + marker("Loop");
        const qsizetype at = page.indexOf(end);
        const qsizetype from = page.lastIndexOf(QStringLiteral("</i></td>\r\n</tr>\r\n"), at);
        if (at < 0 || from < 0)
            return QStringLiteral("(no table)");
        const qsizetype start = from + QStringLiteral("</i></td>\r\n</tr>\r\n").size();
        return page.mid(start, at - start);
    }
};

// Refers to the function and not to its result, so each call fetches the section table anew.
const auto& tables = report::secoes;

// ---- what the page holds and what it leaves out

TEST_F(MonitoringPages, SectionsWithoutDataWriteNoPageAndRecordWhereTheNextBegins)
{
    const DeclarationKey k = declaration(1234560);
    // The simplified declaration comes with a delivery row, which would give section 8 a page.
    exec("DELETE FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?", {k.code.nmuncp, k.code.nseqnc});
    // Rows of another date are not this declaration's.
    exec("INSERT INTO ENTRG (NMUNCP, NSEQNC, AINFRM, DNOME) VALUES (?, ?, ?, 'X')",
         {k.code.nmuncp, k.code.nseqnc, QDate(2023, 3, 15)});
    point({k.code, QDate(2023, 3, 15)}, 0, "AR", 1, 0);
    point(declaration(7654320), 0, "AR", 1, 0);

    // An arbitrary page number that the three sections must all record, since none of them moves
    // the counter on.
    out.num_pagina = 7;
    report::fecha_ab();
    start(k);
    report::secao_monitoramento(b());
    report::secao_monit_emissoes(b());
    report::secao_entrega(b());

    EXPECT_EQ(files(), 0);
    EXPECT_EQ(ord.ListCount(), 0);
    // Flags sit at index s and the first page at s + 1, so an empty section still leaves an entry
    // there.
    for (int s : {6, 7, 8}) {
        EXPECT_FALSE(tables().tem_secao[0][s]) << s;
        EXPECT_EQ(tables().pagina_secao[0][s + 1], 7) << s;
    }
}

TEST_F(MonitoringPages, MonitoringAnswers)
{
    const DeclarationKey k = declaration(1234560);
    // ISGA picks which of the five markers gets the X, IMONTR gives the answer. A null in either
    // means no page. A single blank means Não, while other text, even an empty one, means Sim.
    const struct {
        QVariant isga, imontr;
        int marked;  // 0: no page
        const char* answer;
    } cases[] = {
        {QVariant(), QVariant(), 0, nullptr}, {QVariant(), "AG", 0, nullptr}, {5, QVariant(), 0, nullptr},
        {5, " ", 5, "Não"},                   {1, "AG", 1, "Sim"},            {2, "AR", 2, "Sim"},
        {3, "RG", 3, "Sim"},                  {4, "", 4, "Sim"},
    };
    for (const auto& c : cases) {
        const std::string what = c.isga.toString().toStdString() + "/'" + c.imontr.toString().toStdString() + "'";
        setMonitoring(k, c.isga, c.imontr);
        const int first = out.num_pagina;
        const QList<int> pages = run(k, report::secao_monitoramento);
        EXPECT_EQ(tables().pagina_secao[0][7], first) << what;
        EXPECT_EQ(tables().tem_secao[0][6], c.marked != 0) << what;
        if (c.marked == 0) {
            EXPECT_TRUE(pages.isEmpty()) << what;
            continue;
        }
        ASSERT_EQ(pages.size(), 1) << what;
        EXPECT_EQ(ord.List(ord.ListIndex()), pagePath(pages[0])) << what;
        const QString text = page(pages[0]);
        // Looks at all five markers each time, so an X left on a second choice would fail as well.
        for (int m = 1; m <= 5; ++m) {
            const QString at = marker(QString::number(m));
            EXPECT_TRUE(text.contains((m == c.marked ? "<b>X " : "<b>") + at)) << what << " marker " << m;
        }
        EXPECT_TRUE(text.contains("<b>" + QString::fromUtf8(c.answer) + " " + marker("pesposta2"))) << what;
    }

    // No inventory row at all.
    exec("DELETE FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?", {k.code.nmuncp, k.code.nseqnc});
    EXPECT_TRUE(run(k, report::secao_monitoramento).isEmpty());
    EXPECT_FALSE(tables().tem_secao[0][6]);
}

TEST_F(MonitoringPages, ChimneyAndEffluentPointsWithTheirParameters)
{
    const DeclarationKey k = declaration(1234560);
    // The effluent code 100101 has no row of its own in AGUA here; its description comes from the
    // dictionary.
    unit(k, 1, "LINHA DE EXTRUSÃO");
    point(k, 1, "AG", 100101, 2);
    parameter(k, 1, "AG", 100101, 2, 106, 5);
    parameter(k, 1, "AG", 100101, 2, 100, 1);
    // The same code on another step is another point's parameter.
    parameter(k, 1, "AG", 100101, 3, 107, 1);
    point(k, 0, "AR", 3, 0);
    parameter(k, 0, "AR", 3, 0, 503, 9);
    // A periodicity the dictionary lacks, and none at all: listed with a blank.
    parameter(k, 0, "AR", 3, 0, 106, 77);
    parameter(k, 0, "AR", 3, 0, 107, QVariant());

    const QList<int> pages = run(k, report::secao_monit_emissoes);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(tables().tem_secao[0][7]);
    EXPECT_EQ(tables().pagina_secao[0][8], pages[0]);
    EXPECT_EQ(ord.List(ord.ListIndex()), pagePath(pages[0]));
    // Parameters keep the order in which they were stored: 503, 106, 107 for the chimney, which is
    // neither by code nor by name. A chimney point shows its number as the description and has no
    // step.
    EXPECT_EQ(loopRows(page(pages[0])).toStdString(),
              (pointRow("Despejo", "LINHA DE EXTRUSÃO", "Lavagem de pisos e equipamentos", "2")
               + parameterRow("Demanda bioquímica de oxigênio (DBO 5,20)", "Mensal")
               + parameterRow("Potencial hidrogeniônico", "Contínua")
               + pointRow("Chaminé", "&nbsp;", "3", "")
               + parameterRow("Óxidos de nitrogênio", "Semestral")
               + parameterRow("Demanda bioquímica de oxigênio (DBO 5,20)", " ")
               + parameterRow("Demanda química de oxigênio (DQO)", " "))
                  .toStdString());
}

TEST_F(MonitoringPages, OwnEffluentsAndPollutantsAreNamedByThisPointsRows)
{
    const DeclarationKey k = declaration(1234560);
    // Both declarations use the same unit, effluent code and step, so the printed name tells whose
    // row was read.
    const DeclarationKey other = declaration(7654320);
    unit(k, 1, "TRATAMENTO");
    // A name made up of blanks is treated as no name and prints as a non-breaking blank.
    unit(k, 2, "   ");
    ownEffluent(k, 1, 1, 900001, "EFLUENTE DO TANQUE");
    ownEffluent(other, 1, 1, 900001, "EFLUENTE DE OUTRA DECLARAÇÃO");
    ownPollutant(k, 1, 900001, 1, 901, "ÓLEO DESTA ETAPA");
    ownPollutant(k, 1, 900001, 2, 901, "ÓLEO DE OUTRA ETAPA");
    ownPollutant(other, 1, 900001, 1, 901, "ÓLEO DE OUTRA DECLARAÇÃO");
    // Pollutant 902 has a name only in the other declaration, so this declaration's parameter 902
    // must not be listed.
    ownPollutant(other, 1, 900001, 1, 902, "SÓ DA OUTRA DECLARAÇÃO");
    point(k, 1, "AG", 900001, 1);
    parameter(k, 1, "AG", 900001, 1, 901, 3);
    parameter(k, 1, "AG", 900001, 1, 902, 3);
    // A code neither dictionary nor effluent knows is not listed.
    parameter(k, 1, "AG", 900001, 1, 555, 3);
    // An own effluent without its row, on a unit without a name.
    point(k, 2, "AG", 900002, 1);
    // This effluent does have a row, but with a null name; the point is still listed, with an
    // empty description, like the one without a row.
    ownEffluent(k, 2, 1, 900003, QVariant());
    point(k, 2, "AG", 900003, 1);

    const QList<int> pages = run(k, report::secao_monit_emissoes);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(loopRows(page(pages[0])).toStdString(),
              (pointRow("Despejo", "TRATAMENTO", "EFLUENTE DO TANQUE", "1")
               + parameterRow("ÓLEO DESTA ETAPA", "Semanal")
               + pointRow("Despejo", "&nbsp;", "", "1")
               + pointRow("Despejo", "&nbsp;", "", "1"))
                  .toStdString());

    // The other declaration's point reads its own rows.
    point(other, 1, "AG", 900001, 1);
    parameter(other, 1, "AG", 900001, 1, 901, 3);
    // Reads the rows directly instead of through a page. The kind is passed as the word the page
    // prints, not as the stored AG.
    const platform::Rows rows =
        report::mondedpParametro(db(), other.code.nmuncp, other.code.nseqnc, other.ainfrm, "Despejo", 1, 900001, 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["DPOLNT"], QVariant("ÓLEO DE OUTRA DECLARAÇÃO"));
}

TEST_F(MonitoringPages, AnOwnEffluentIsNamedByItsPointsUnit)
{
    const DeclarationKey k = declaration(1234560);
    unit(k, 1, "TRATAMENTO");
    unit(k, 2, "CALDEIRAS");
    // The same own code in two units, the other unit's row stored first.
    ownEffluent(k, 2, 1, 900001, "EFLUENTE DAS CALDEIRAS");
    ownEffluent(k, 1, 1, 900001, "EFLUENTE DO TANQUE");
    // Were the unit left out of the lookup, the row stored first could name this point and the
    // page would show the effluent of the other unit.
    point(k, 1, "AG", 900001, 1);

    const QList<int> pages = run(k, report::secao_monit_emissoes);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(loopRows(page(pages[0])).toStdString(),
              pointRow("Despejo", "TRATAMENTO", "EFLUENTE DO TANQUE", "1").toStdString());
}

// ---- paging: 50 lines a page, a wrapped text counting its extra lines

TEST_F(MonitoringPages, PagesBreakAfterFiftyLines)
{
    // How many point rows and parameter rows one page must hold. A page that continues a point has
    // 0 points, as the point row is not repeated.
    struct Page {
        int points, parameters;
    };
    // A page accepts another point while fewer than 50 lines are used, so the last one may run
    // over. At four lines each, twelve points make 48 and a thirteenth still fits, ending at 52;
    // the fourteenth opens a page. At three lines each, the limit falls after the seventeenth, at
    // 51. A unit of 50 characters or a description of 80 takes a point from three lines to four,
    // and where both are long only the larger counts.
    const struct {
        const char* what;
        int points, parameters;
        int unitLength, descriptionLength;
        QList<Page> pages;
    } cases[] = {
        {"49 parameters fill the page", 1, 49, 10, 10, {{1, 49}}},
        {"the 50th goes on", 1, 50, 10, 10, {{1, 49}, {0, 1}}},
        {"a point's parameters continue", 2, 24, 10, 10, {{2, 47}, {0, 1}}},
        {"25 points of two lines", 25, 0, 10, 10, {{25, 0}}},
        {"26 points", 26, 0, 10, 10, {{25, 0}, {1, 0}}},
        {"unit of 50: four lines", 13, 0, 50, 10, {{13, 0}}},
        {"unit of 50, 14 points", 14, 0, 50, 10, {{13, 0}, {1, 0}}},
        {"unit of 49: three lines", 17, 0, 49, 10, {{17, 0}}},
        {"unit of 49, 18 points", 18, 0, 49, 10, {{17, 0}, {1, 0}}},
        {"description of 80", 14, 0, 10, 80, {{13, 0}, {1, 0}}},
        {"description of 79", 18, 0, 10, 79, {{17, 0}, {1, 0}}},
        {"the larger, not the sum", 14, 0, 50, 80, {{13, 0}, {1, 0}}},
    };
    QList<int> pollutants;
    for (const platform::Row& r : db().query("SELECT NPOLNT FROM DICNRPOLNT WHERE NPOLNT < 900 ORDER BY NPOLNT"))
        pollutants << r["NPOLNT"].toInt();
    // The largest case indexes 50 different pollutants. They come from the dictionary because
    // unknown codes would not be listed and would upset the counts.
    ASSERT_GE(pollutants.size(), 50);
    qint32 nseqnc = 1000000;
    for (const auto& c : cases) {
        // The case's rows go in as one transaction, which is committed before the section reads
        // them.
        db().begin();
        const DeclarationKey k = declaration(nseqnc += 10);
        unit(k, 1, QString(c.unitLength, u'U'));
        for (int p = 0; p < c.points; ++p) {
            // Each point gets an effluent code of its own, so points, descriptions and parameters
            // do not mix.
            const int code = 900000 + p;
            point(k, 1, "AG", code, 1);
            ownEffluent(k, 1, 1, code, QString(c.descriptionLength, u'D'));
            for (int q = 0; q < c.parameters; ++q)
                parameter(k, 1, "AG", code, 1, pollutants[q], 1);
        }
        db().commit();
        // The list is not emptied between cases; pages of this case start at this index.
        const int listed = ord.ListCount();
        const QList<int> pages = run(k, report::secao_monit_emissoes);
        // Must stop the test on a mismatch, since the lines below index both lists.
        ASSERT_EQ(pages.size(), c.pages.size()) << c.what;
        EXPECT_EQ(tables().pagina_secao[0][8], pages[0]) << c.what;
        EXPECT_EQ(ord.ListCount(), listed + pages.size()) << c.what;
        for (int i = 0; i < pages.size(); ++i) {
            const QString text = page(pages[i]);
            EXPECT_EQ(ord.List(listed + i), pagePath(pages[i])) << c.what;
            EXPECT_EQ(text.count("<b>Despejo</b>"), c.pages[i].points) << c.what << " page " << i;
            // The three blanks occur in the attributes of a parameter row, so this counts those
            // rows and not other cells that span two columns.
            EXPECT_EQ(text.count("colspan=\"2\"   valign"), c.pages[i].parameters) << c.what << " page " << i;
            // Continuation pages carry the full head too, not just the first page.
            EXPECT_TRUE(text.contains("258 " + marker("NMUNCP"))) << c.what << " page " << i;
            EXPECT_TRUE(text.contains(report::seqText(k.code.nseqnc) + " " + marker("NSEQNC"))) << c.what;
            EXPECT_TRUE(text.contains("15/03/2024 " + marker("data"))) << c.what;
            EXPECT_TRUE(text.contains("Indústria exemplo ltda " + marker("rs"))) << c.what;
        }
    }
}

// ---- delivery

TEST(DeliveryTelephone, Formats)
{
    // The area code is padded to two digits and the number to eight, with the hyphen before the
    // last four: 1234 becomes 00001234 and then 0000-1234. Nine digits keep five in front. A null
    // part is left out, but the blank between the two stays, so a number of 0 and a missing number
    // differ.
    const struct {
        QVariant ddd, numero;
        const char* tel;
    } cases[] = {
        {19, 32345678, "19 3234-5678"},  {9, 32345678, "09 3234-5678"}, {11, 987654321, "11 98765-4321"},
        {19, 1234, "19 0000-1234"},      {0, 0, "00 0000-0000"},         {QVariant(), QVariant(), " "},
        {19, QVariant(), "19 "},         {QVariant(), 32345678, " 3234-5678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::telefoneEntrega(c.ddd, c.numero).toStdString(), c.tel)
            << c.ddd.toString().toStdString() << " " << c.numero.toString().toStdString();
}

TEST_F(MonitoringPages, DeliveryPageIsWrittenEvenWhenThePriceIsRefused)
{
    const DeclarationKey k = declaration(1234560);
    exec("UPDATE ENTRG SET NDDD = 11, NTELFN = 987654321 WHERE NMUNCP = ? AND NSEQNC = ?",
         {k.code.nmuncp, k.code.nseqnc});
    QList<int> pages = run(k, report::secao_entrega);
    ASSERT_EQ(pages.size(), 1);
    QString text = page(pages[0]);
    EXPECT_TRUE(text.contains("11 98765-4321 " + marker("tel")));
    EXPECT_TRUE(text.contains(" <b>UFESP</b> " + marker("preço")));
    EXPECT_TRUE(text.contains("no Banco Nossa Caixa, num prazo de 10 dias."));
    EXPECT_TRUE(text.contains("<b>IMPORTANTE:</b>"));

    // An activity code that is not registered. The box names it without its last three digits and
    // padded to seven: 500301001 becomes 0500301.
    exec("UPDATE EMPRS SET CIBGE = 500301001 WHERE NMUNCP = ? AND NSEQNC = ?", {k.code.nmuncp, k.code.nseqnc});
    store.dialogs.expect("Código da Atividade 0500301 Não Cadastrado", platform::Answer::Ok, platform::Buttons::Ok,
                         platform::Icon::None, "QDX");
    pages = run(k, report::secao_entrega);
    store.dialogs.verifyDone();
    ASSERT_EQ(pages.size(), 1);
    // The refused price does not take the page away: flag, first page and list entry are set as
    // usual.
    EXPECT_TRUE(tables().tem_secao[0][8]);
    EXPECT_EQ(tables().pagina_secao[0][9], pages[0]);
    EXPECT_EQ(ord.List(ord.ListIndex()), pagePath(pages[0]));
    text = page(pages[0]);
    // The price and its text fall back to a non-breaking blank, while the other fields, such as
    // the name, are still filled in.
    EXPECT_TRUE(text.contains("<font size=\"2\" face=\"Arial\">&nbsp; " + marker("preço")));
    EXPECT_TRUE(text.contains("<font size=\"1\" face=\"Arial\">&nbsp; " + marker("txt")));
    EXPECT_TRUE(text.contains("JOÃO DA SILVA " + marker("nome")));
}

// ---- templates and golden pages

TEST(MonitoringTemplates, HoldExactlyTheMarkersTheirPagesSet)
{
    // Returns the markers in the order of the template, repeats included. The section templates
    // are compared that way, so moving a marker fails; the head is compared as a set, where order
    // does not matter.
    const auto markers = [](const QString& name) {
        QFile f(report::templatePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        QStringList found;
        static const QRegularExpression re(QStringLiteral("<!--imp nome=\"([^\"]*)\"-->"));
        for (auto it = re.globalMatch(text); it.hasNext();)
            found << it.next().captured(1);
        return found;
    };
    const QStringList head = {"NMUNCP", "NSEQNC", "rs", "data"};
    // The lambda gives the list a name, since begin and end have to come from the same object.
    EXPECT_EQ(QSet<QString>(head.begin(), head.end()), [&] {
        const QStringList m = markers("\\cab.html");
        return QSet<QString>(m.begin(), m.end());
    }());
    const struct {
        const char* name;
        QStringList markers;
    } cases[] = {
        {"\\monitoramento.html", {"1", "2", "3", "4", "5", "pesposta2"}},
        {"\\monit emissoes poluentes.html", {"Loop"}},
        {"\\entrega.html", {"nome", "cargo", "rg", "tel", "quant", "preço", "txt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markers(QString::fromUtf8(c.name)), c.markers) << c.name;
}

TEST_F(MonitoringPages, GoldenPages)
{
    // Runs the three sections in sequence on one report and returns how many pages they added. The
    // counter is not reset, so the golden checks use running page numbers: 0 for the first
    // declaration, 1 to 3 for the second and 4 to 6 for the third.
    const auto all = [this](const DeclarationKey& k, const QString& rs) {
        report::fecha_ab();
        start(k, rs);
        const int first = out.num_pagina;
        report::secao_monitoramento(b());
        report::secao_monit_emissoes(b());
        report::secao_entrega(b());
        return out.num_pagina - first;
    };

    // The simplified declaration has the delivery page alone.
    const DeclarationKey simplified = declaration(1111110);
    ASSERT_EQ(all(simplified, "Indústria exemplo ltda"), 1);
    expectGolden(0, "entrega_simplificada.html");

    // A different sequence number keeps this declaration's rows apart from those of the simplified
    // one.
    DeclarationData full;
    full.nseqnc = 2222220;
    const DeclarationKey complete = testing_support::fullDeclarationWithEverySection(db(), full);
    ASSERT_EQ(all(complete, "Indústria exemplo ltda"), 3);
    expectGolden(1, "monitoramento_completa.html");
    expectGolden(2, "monit_emissoes_completa.html");
    expectGolden(3, "entrega_completa.html");

    // Escapable text, accents, nulls and zeros.
    const DeclarationKey k = declaration(3333330);
    // The blank answer still gives a page, which reads Não.
    setMonitoring(k, 5, " ");
    unit(k, 1, "FORNO \"A\" & <B> DE FUSÃO");
    ownEffluent(k, 1, 0, 900123, "EFLUENTE <ÁCIDO> & \"X\"");
    point(k, 1, "AG", 900123, 0);
    ownPollutant(k, 1, 900123, 0, 901, "ÍON <Cl> & \"Y\"");
    // Two ways of having no periodicity text: a null here, and on the next line a code the
    // dictionary lacks.
    parameter(k, 1, "AG", 900123, 0, 901, QVariant());
    parameter(k, 1, "AG", 900123, 0, 100, 77);
    // Chimney number 0 is a valid point and must not be taken for a missing one.
    point(k, 0, "AR", 0, 0);
    // The delivery row stays in place with nulls, an empty text and a zero in it, so the delivery
    // page is still written and makes the third of the three.
    exec("UPDATE ENTRG SET DNOME = ?, DCARGO = NULL, NRG = '', NDDD = NULL, NTELFN = NULL, NQUANT = 0 "
         "WHERE NMUNCP = ? AND NSEQNC = ?",
         {"JOSÉ \"ZÉ\" <D&C>", k.code.nmuncp, k.code.nseqnc});
    ASSERT_EQ(all(k, "Zé & <cia> \"sa\""), 3);
    expectGolden(4, "monitoramento_escapes.html");
    expectGolden(5, "monit_emissoes_escapes.html");
    expectGolden(6, "entrega_escapes.html");
}

}  // namespace
