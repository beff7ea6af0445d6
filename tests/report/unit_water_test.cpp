/*
 * Checks the pages that the unit report writes for a unit's effluents, running the real section
 * code against a test database. The fixture stores a declaration and starts the output for it. A
 * test then adds steps, effluents, pollutants, treatments or monitoring points as table rows,
 * calls the section, and reads the written HTML back. Rows must be stored before the run, since
 * the section reads them while it builds the pages. Pages from successive runs in a test add up,
 * so page numbers go on counting unless the test resets them. Expected texts are compared
 * character for character, with their spaces and font tags.
 */
#include "pages_fixture.h"
#include "print_layout.h"

#include "report/pages/unit_pages.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using pages_testing::PagesTest;
using pages_testing::marker;
using pages_testing::resourceText;
using report::secoes;
using testing_support::DeclarationKey;

using Values = std::vector<std::pair<const char*, QVariant>>;

// The page text is read against this same template: it supplies the tags that stand in front of a
// marker and the rows above the first block.
const QString kTemplate = QStringLiteral(":/templates/report/fontes de poluição da agua.html");
// Searched for and counted as an exact substring, so a change of one attribute or space in the
// box's opening tags makes the counts drop to zero.
const QString kOpening = QStringLiteral(
    R"(<table border="1" cellspacing="0" cellpadding="0" bgcolor="#FFFFFF" bordercolor="#000000" bordercolorlight="#000000" bordercolordark="#000000" width="699"><tr><td colspan="6" width="100%">&nbsp;<div align="center"><center><table cellPadding="2" width="100%" border="0" cellspacing="0" height="14">)");

// Case is ignored because pages mix both spellings: the box opening uses lower-case tags, while
// the filled tables that cells() reads use upper-case ones.
int rowEnds(const QString& text)
{
    return int(text.count(QStringLiteral("</tr>"), Qt::CaseInsensitive));
}

// The row ends of the head every page carries above the effluents.
int headRows()
{
    // The part before the "inicio" marker belongs to the head. If the marker were absent, indexOf
    // would give -1 and left(-1) would return the whole body, making the head count too high and
    // the results of rowsOn() too low.
    const QString body = resourceText(kTemplate);
    return rowEnds(resourceText(QStringLiteral(":/templates/report/cab.html")))
        + rowEnds(body.left(body.indexOf(marker(QStringLiteral("inicio")))));
}

// The base values with the given ones in place of theirs or added.
Values merged(Values base, const Values& more)
{
    // A column already in base keeps its place and takes the new value, so the INSERT names it
    // once. For example, {"QVAZAO", 1.0} over an effluent's defaults replaces 8.0 rather than
    // adding a second QVAZAO.
    for (const auto& entry : more) {
        // The names are C strings, so their text has to be compared; comparing the pointers could
        // miss equal names from different literals.
        auto it = std::find_if(base.begin(), base.end(),
                               [&](const auto& b) { return qstrcmp(b.first, entry.first) == 0; });
        if (it != base.end())
            it->second = entry.second;
        else
            base.push_back(entry);
    }
    return base;
}

// Fixture for the effluent section. Its helpers fill in a complete, plausible row, and a test
// overrides just the columns it is about.
class UnitWaterTest : public PagesTest {
protected:
    // The base class is built first, so its store is ready when k is initialised from it; start()
    // comes last because it needs the finished key.
    UnitWaterTest() : k(testing_support::simplifiedDeclaration(store.db())) { start(k); }

    // Stores one row under the given declaration, or under k when key is null. The values are
    // taken by copy because the key columns are put in front of them.
    void insert(const char* table, Values values, const DeclarationKey* key = nullptr)
    {
        const DeclarationKey& d = key ? *key : k;
        // Callers must not pass these three columns themselves, or the statement would name them
        // twice. To store a row under another declaration or date, pass a key.
        values.insert(values.begin(), {{"NMUNCP", d.code.nmuncp}, {"NSEQNC", d.code.nseqnc}, {"AINFRM", d.ainfrm}});
        QStringList columns, marks;
        QVariantList params;
        // Columns, marks and parameters grow together, so the n-th question mark belongs to the
        // n-th column. A step gives seven of each: three key columns and four of its own.
        for (const auto& [column, value] : values) {
            columns << QString::fromLatin1(column);
            marks << QStringLiteral("?");
            params << value;
        }
        // Table and column names become part of the SQL text, while the values are bound, so texts
        // with quotes or angle brackets reach the table unchanged.
        store.db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QString::fromLatin1(table), columns.join(u','), marks.join(u',')),
                           params);
    }
    void step(int unit, int id, const QVariant& name)
    {
        // The steps share process number 1050 and differ by NPROCSIDENT, which is what ties
        // effluents to their step.
        insert("EMPRSPROCS", {{"NUNIDD", unit}, {"NPROCSIDENT", id}, {"NPROCS", 1050}, {"DPROCS", name}});
    }
    // A river discharge of 8 m3/d unless told otherwise.
    void effluent(int unit, int stepId, int code, Values more = {}, const DeclarationKey* key = nullptr)
    {
        // With 8 discharged, 8 continuous and nothing recirculated, the discontinuous flow of a
        // default effluent works out as zero.
        Values v = {{"NUNIDD", unit},         {"NPROCSIDENT", stepId}, {"NPROCS", code},
                    {"QVAZAO", 8.0},          {"QVAZAOLANCM", 8.0},    {"QVAZAORECRC", 0.0},
                    {"NDISPSFINAL", 831},     {"DDISPSFINALCOMPM", "RIO ATIBAIA"}};
        insert("AGUA", merged(v, more), key);
    }
    void pollutant(int unit, int stepId, int code, int polnt, Values more = {}, const DeclarationKey* key = nullptr)
    {
        // The efficiency fits the concentrations: (350 - 40) / 350 = 88.57 %. The loads do not
        // follow from the default flow, as 350 mg/L at 8 m3/d would be 2.8 kg/d; tests expect the
        // stored 4.375 to be printed.
        Values v = {{"NUNIDD", unit}, {"NPROCS", code}, {"NPROCSIDENT", stepId}, {"NPOLNT", polnt},
                    {"IFORMAOBTNC", "C"}, {"QCONCNBRUTA", 350.0}, {"CUNIDDMEDDA", 9101}, {"QCONCNFINAL", 40.0},
                    {"CUNIDDMEDDA1", 9101}, {"PEFICNTRATM", 88.57}, {"QCARGABRUTA", 4.375}, {"QCARGAFINAL", 0.5}};
        insert("AGUAPOLNT", merged(v, more), key);
    }
    // seq is the place in the treatment chain and decides the printing order. A repeat or own left
    // out is stored as null.
    void treatment(int unit, int stepId, int code, int ntratm, int seq, const QVariant& repeat = {},
                   const QVariant& own = {}, const DeclarationKey* key = nullptr)
    {
        insert("AGUATRATM", {{"NUNIDD", unit}, {"NPROCS", code}, {"NPROCSIDENT", stepId}, {"NTRATM", ntratm},
                             {"DTRATM", own}, {"NSEQNCTRATM", seq}, {"SREPTCTRATM", repeat}}, key);
    }

    // Effluent codes the dictionary knows, for steps of many effluents.
    int code(int i)
    {
        // Read on first use and kept for the rest of the test, so code(i) gives the same code on
        // every call. Codes ascend with i.
        if (codes_.isEmpty())
            for (const platform::Row& r : store.db().query("SELECT NDESPJ FROM DICNRDESPJ ORDER BY NDESPJ"))
                codes_ << r.value(0).toInt();
        // The index must exist. The largest one used is 14, from the step of fifteen effluents, so
        // the dictionary needs at least fifteen codes.
        return codes_.at(i);
    }

    void run(int unit = 1, const QVariant& dunid = QStringLiteral("LINHA DE EXTRUSÃO"))
    {
        // The build state is new for each call, but the output is not: a second run in the same
        // test writes its pages after those of the first.
        report::UnitBuild u{b(), unit, dunid};
        report::secao_fontes_agua(u);
    }

    // The effluent rows a page carries below its head.
    int rowsOn(int n) const { return rowEnds(page(n)) - headRows(); }

    // What the page shows at the occurrence-th marker of that name: the text
    // between the template's tag in front of it and the marker.
    static QString at(const QString& pageText, const QString& name, int occurrence = 0)
    {
        // Occurrences count from 0 within one page, so on a page of several effluents the index
        // picks the effluent.
        return pages_testing::valueAt(kTemplate, pageText, name, occurrence);
    }

    // The cells of a filled table's rows, each row as its cells.
    static QList<QStringList> cells(const QString& text)
    {
        QList<QStringList> rows;
        // Matches just upper-case TR tags without attributes, which leaves out the lower-case
        // layout rows. The dot has to cross line breaks here because a row may span several lines.
        static const QRegularExpression tr(QStringLiteral(R"(<TR>(.*?)</TR>)"),
                                           QRegularExpression::DotMatchesEverythingOption);
        // Without the dot option, a cell must open and close on one line. A row with no matching
        // cell gives an empty list, so check the size before indexing it.
        static const QRegularExpression td(QStringLiteral(R"(<TD [^>]*>(.*?)</TD>)"));
        for (const auto& r : tr.globalMatch(text)) {
            QStringList row;
            for (const auto& c : td.globalMatch(r.captured(1)))
                row << c.captured(1);
            rows << row;
        }
        return rows;
    }

    // The font wrapper must match the page exactly, including the space before the closing
    // bracket.
    static QString small(const QString& html) { return QStringLiteral("<font size=2 face=\"\" >") + html + "</font>"; }

    // The declaration under test, to which insert() falls back.
    DeclarationKey k;

private:
    QList<int> codes_;
};

// A new step starts a new page. Eight effluents make 48 rows: as a second step they split into 40
// and 8, even when the first step had no effluents. Fifteen make 90 rows, hence 40, 40 and 10. The
// cut counts rows, not blocks, so it may fall inside a block.
TEST_F(UnitWaterTest, StepsCutTheirBlocksIntoPagesOf35ThenOf40)
{
    // A bare effluent block is six rows; seven blocks make 42 rows.
    const struct {
        const char* name;
        QList<int> effluentsPerStep;
        QList<int> rowsPerPage;
    } cases[] = {
        {"one effluent", {1}, {6}},
        {"five fill less than a page", {5}, {30}},
        {"seven: 35 and the rest", {7}, {35, 7}},
        {"a step without effluents still spends the 35", {0, 8}, {40, 8}},
        {"the second step at 40", {7, 8}, {35, 7, 40, 8}},
        {"over two pages of 40", {1, 15}, {6, 40, 40, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and one output. Without these resets, steps of an earlier
        // case would print again and page numbers would not restart at 0.
        store.db().execute("DELETE FROM EMPRSPROCS");
        store.db().execute("DELETE FROM AGUA WHERE NUNIDD = 1");
        out.num_pagina = 0;
        ord.Clear();
        report::fecha_ab();
        for (int s = 0; s < c.effluentsPerStep.size(); ++s) {
            step(1, s + 1, QStringLiteral("Etapa %1").arg(s + 1));
            // Codes restart at code(0) in each step, so the same code occurs under two steps and
            // is told apart by the step's number alone.
            for (int e = 0; e < c.effluentsPerStep[s]; ++e)
                effluent(1, s + 1, code(e));
        }
        run();
        // Both counts must hold before the loop below indexes the pages and the list by the
        // expected number.
        ASSERT_EQ(out.num_pagina, c.rowsPerPage.size());
        ASSERT_EQ(ord.ListCount(), c.rowsPerPage.size());
        for (int n = 0; n < c.rowsPerPage.size(); ++n) {
            EXPECT_EQ(rowsOn(n), c.rowsPerPage[n]) << "page " << n;
            EXPECT_EQ(ord.List(n), pagePath(n));
        }
        EXPECT_TRUE(secoes().tem_secao[1][7]);
        // The section itself leaves the long table on; the last test shows it off again once the
        // whole unit has been loaded.
        EXPECT_TRUE(b().eng.tabela_longa_ativa());
    }
}

// Seven blocks are 42 rows, so the first step covers two pages and the second step gets the third.
// The steps are numbered 3 and 4 to show that the stored number is printed, not a running count.
TEST_F(UnitWaterTest, EveryPageOfAStepCarriesItsHeadAndLaterPagesReopenTheBox)
{
    step(1, 3, QStringLiteral("Pintura"));
    for (int e = 0; e < 7; ++e)
        effluent(1, 3, code(e));
    step(1, 4, QStringLiteral("Secagem"));
    effluent(1, 4, 100201);
    run(1, QStringLiteral("LINHA 1"));
    ASSERT_EQ(out.num_pagina, 3);
    for (int n = 0; n < 3; ++n) {
        const QString p = page(n);
        for (const auto& [name, value] : {std::pair{"dunid", "LINHA 1"}, {"nu", n < 2 ? "3" : "4"},
                                          {"processo", n < 2 ? "Pintura" : "Secagem"}, {"NSEQNC", "123456-0"},
                                          {"data", "15/03/2024"}, {"NMUNCP", "258"}})
            EXPECT_TRUE(p.contains(QString::fromUtf8(value) + u' ' + marker(name))) << n << " " << name;
    }
    // The second page opens the box right below the head, then goes on with the cut block.
    const QString second = page(1);
    // Adds the eight characters of the closing tag, to land just behind the head's table.
    const qsizetype close = second.indexOf(QStringLiteral("</table>"), second.indexOf("Etapa do processo")) + 8;
    const qsizetype open = second.indexOf(kOpening, close);
    ASSERT_GT(open, close);
    EXPECT_TRUE(second.mid(close, open - close).trimmed().isEmpty());
    EXPECT_EQ(second.count(kOpening), 2);  // the re-opened box and block 7's own
    // 35 rows are five whole blocks and five rows of the sixth, so six boxes open here. The sixth
    // block's last row goes to the next page.
    EXPECT_EQ(page(0).count(kOpening), 6);
    EXPECT_EQ(page(2).count(kOpening), 1);
}

TEST_F(UnitWaterTest, StepsWithoutEffluentsWriteNothing)
{
    step(1, 1, QStringLiteral("Extrusão"));
    // Same step number as unit 1's step, so a lookup that left out the unit would find this
    // effluent and write a page.
    effluent(2, 1, 100202);  // another unit's
    run();
    EXPECT_EQ(files(), 0);
    EXPECT_EQ(ord.ListCount(), 0);
    EXPECT_FALSE(secoes().tem_secao[1][7]);
    EXPECT_TRUE(b().eng.tabela_longa_ativa());
}

TEST_F(UnitWaterTest, FlowsWithNullsCountThemAsNone)
{
    // The discontinuous flow is discharged - continuous + recirculated: 12.5 - 12.5 + 0.4 = 0.4.
    // One null counts as zero, so a missing discharge gives -3, but three nulls print nothing. The
    // last case checks rounding, as 0.3 - 0.1 is not exactly 0.2 in floating point.
    const struct {
        QVariant discharged, continuous, recirculated;
        const char* discontinuous;
        const char* shownContinuous;
    } cases[] = {
        {12.5, 12.5, 0.4, "0,4 ", "12,5 "},
        {10.0, QVariant(), QVariant(), "10 ", ""},
        {QVariant(), 3.0, QVariant(), "-3 ", "3 "},
        {QVariant(), QVariant(), QVariant(), "", ""},
        {0.3, 0.1, 0.0, "0,2 ", "0,1 "},
    };
    step(1, 1, QStringLiteral("Extrusão"));
    int i = 0;
    for (const auto& c : cases)
        effluent(1, 1, code(i++), {{"QVAZAOLANCM", c.discharged}, {"QVAZAO", c.continuous}, {"QVAZAORECRC", c.recirculated}});
    run();
    // Five bare blocks are 30 rows and stay below the first cut at 35, so case i is occurrence i
    // on page 0.
    ASSERT_EQ(out.num_pagina, 1);
    const QString p = page(0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(at(p, "Descontínuo", i), small(QString::fromUtf8(cases[i].discontinuous))) << i;
        EXPECT_EQ(at(p, "continuo", i), small(QString::fromUtf8(cases[i].shownContinuous))) << i;
    }
}

TEST_F(UnitWaterTest, FinalDisposalTextFollowsItsComplement)
{
    // The final disposal code 831 prints in every case. With a null complement the dictionary's
    // text still prints, followed by the two spaces that would have enclosed the complement.
    const struct {
        QVariant complement;
        const char* shown;
    } cases[] = {
        {QStringLiteral("RIO ATIBAIA"), " - Rio, ribeirão ou córrego RIO ATIBAIA "},
        {QVariant(), " - Rio, ribeirão ou córrego  "},
        {QStringLiteral(""), "  "},
    };
    step(1, 1, QStringLiteral("Extrusão"));
    int i = 0;
    for (const auto& c : cases)
        effluent(1, 1, code(i++), {{"DDISPSFINALCOMPM", c.complement}});
    run();
    const QString p = page(0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(at(p, "Descrição2", i), small(QString::fromUtf8(cases[i].shown))) << i;
        EXPECT_EQ(at(p, "disp final", i), small("831 ")) << i;
    }
}

TEST_F(UnitWaterTest, PollutantRowsShowHowObtainedEfficiencyAndMonitoring)
{
    // T and S have texts of their own; null and the unknown X fall to the composite sample.
    // Efficiency is padded to two whole digits, 5.0 becoming 05,00, and zero prints as blank, just
    // like null.
    const struct {
        int polnt;
        QVariant obtained, efficiency;
        bool monitored;
        const char* obtainedText;
        const char* efficiencyText;
    } cases[] = {
        {106, QStringLiteral("T"), 5.0, true, "Dado Teórico", "05,00  %"},
        {107, QStringLiteral("S"), 88.57, false, "Amostragem Simples", "88,57  %"},
        {108, QStringLiteral("C"), 0.0, false, "Amostragem Composta", ""},
        {109, QVariant(), QVariant(), false, "Amostragem Composta", ""},
        {110, QStringLiteral("X"), 100.0, false, "Amostragem Composta", "100,00  %"},
    };
    step(1, 1, QStringLiteral("Extrusão"));
    effluent(1, 1, 100202);
    for (const auto& c : cases) {
        pollutant(1, 1, 100202, c.polnt, {{"IFORMAOBTNC", c.obtained}, {"PEFICNTRATM", c.efficiency}});
        // A monitoring point finds its pollutant by unit, kind AG, effluent code, step number and
        // pollutant code together.
        if (c.monitored)
            insert("EMPRSMONTRPOLNT", {{"NUNIDD", 1}, {"IMONTR", "AG"}, {"NMONTR", 100202}, {"NMONTRIDENT", 1},
                                       {"NPOLNT", c.polnt}, {"NPERDC", 5}});
    }
    // A chimney's point of the same numbers is no monitoring of the effluent.
    insert("EMPRSMONTRPOLNT", {{"NUNIDD", 1}, {"IMONTR", "AR"}, {"NMONTR", 100202}, {"NMONTRIDENT", 1},
                               {"NPOLNT", 107}, {"NPERDC", 5}});
    run();
    // Taken from the dictionary so that the test does not depend on its wording.
    const QString periodicity =
        store.db().scalar("SELECT DPERDC FROM DICNRPERDC WHERE NPERDC = 5").toString() + u' ';
    const QList<QStringList> rows = cells(page(0));
    // Each pollutant fills four rows and there are no treatments, so pollutant i starts at row 4 *
    // i.
    ASSERT_EQ(rows.size(), 4 * int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.polnt);
        const QStringList& first = rows[4 * i];
        ASSERT_EQ(first.size(), 5);
        EXPECT_EQ(first[0], QString::number(c.polnt));
        EXPECT_EQ(first[2], QString::fromUtf8(c.obtainedText));
        EXPECT_EQ(first[3], small(c.monitored ? "Sim" : "Não"));
        EXPECT_EQ(first[4], small(c.monitored ? periodicity : QString()));
        EXPECT_EQ(rows[4 * i + 1][1], small("<b>Conc.Bruta: </b>350 mg/L"));
        EXPECT_EQ(rows[4 * i + 1][2], small("<b>Carga Bruta: </b>4,375  kg/d"));
        EXPECT_EQ(rows[4 * i + 2][1], small("<b>Conc. Final: </b>40 mg/L"));
        EXPECT_EQ(rows[4 * i + 2][3], small("<b>Efic.: </b>" + QString::fromUtf8(c.efficiencyText)));
        EXPECT_EQ(rows[4 * i + 3][0], "&nbsp;");
    }
}

TEST_F(UnitWaterTest, AnOwnPollutantIsDescribedByItsOwnRow)
{
    // Another declaration used the same own code first, with another name.
    testing_support::DeclarationData other;
    other.nseqnc = 7654320;
    const DeclarationKey o = testing_support::simplifiedDeclaration(store.db(), other);
    // Stored before the tested declaration's own row, so a lookup by code 950 alone could pick up
    // this name.
    insert("AGUAPOLNT", {{"NUNIDD", 1}, {"NPROCS", 100202}, {"NPROCSIDENT", 1}, {"NPOLNT", 950},
                         {"DPOLNT", "NOME DE OUTRA EMPRESA"}},
           &o);
    step(1, 1, QStringLiteral("Extrusão"));
    effluent(1, 1, 100202);
    pollutant(1, 1, 100202, 950, {{"DPOLNT", "RESÍDUO DE TINTA"}});
    // Code 106 is in the dictionary, whose text wins over the DPOLNT stored with the row.
    pollutant(1, 1, 100202, 106, {{"DPOLNT", "IGNORADO"}});
    run();
    const QList<QStringList> rows = cells(page(0));
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0][1], "RESÍDUO DE TINTA");
    EXPECT_EQ(rows[4][1], "DBO 5,20");
}

TEST_F(UnitWaterTest, TreatmentsFollowTheChainOfTheirOwnUnit)
{
    step(1, 1, QStringLiteral("Extrusão"));
    effluent(1, 1, 100202);
    // Stored in the order 2, 3, 1 but expected as 1, 2, 3, so the printed order must come from
    // NSEQNCTRATM.
    treatment(1, 1, 100202, 28, 2, QStringLiteral("R"));
    treatment(1, 1, 100202, 950, 3, QStringLiteral(""), QStringLiteral("Filtro da casa"));
    treatment(1, 1, 100202, 20, 1);
    // The same step and effluent on unit 2, with its own chain.
    treatment(2, 1, 100202, 10, 1);
    run();
    const auto dictionary = [&](int code) {
        return store.db().scalar("SELECT DTRATM FROM DICNRTRATM WHERE NTRATM = ?", {code}).toString();
    };
    const QList<QStringList> rows = cells(page(0));
    const QList<QStringList> expected = {
        {small("<center>20</center>"), small("<center>1</center>"), small("&nbsp; "), small(dictionary(20) + u' ')},
        {small("<center>28</center>"), small("<center>2</center>"), small("R "), small(dictionary(28) + u' ')},
        {small("<center>950</center>"), small("<center>3</center>"), small(""), small("Filtro da casa ")},
    };
    // Comparing the whole list also proves that nothing else was printed: without pollutants, the
    // treatments are the sole rows cells() finds.
    EXPECT_EQ(rows, expected);
    EXPECT_FALSE(page(0).contains(dictionary(10)));
}

// A transfer file may leave some of a unit's rows under another date of the
// declaration: the step's effluents, pollutants, treatments and monitoring
// points of every date print, in the order stored.
TEST_F(UnitWaterTest, RowsUnderAnotherDateOfTheDeclarationPrintInTheOrderStored)
{
    // These keys differ from k in the date alone; municipality and sequence number stay the same,
    // so the rows still belong to one declaration.
    DeclarationKey older = k;
    older.ainfrm = k.ainfrm.addYears(-1);
    DeclarationKey later = k;
    later.ainfrm = k.ainfrm.addDays(1);
    step(1, 1, QStringLiteral("Extrusão"));
    // The flows 1, 2 and 3 serve as labels: the continuous flow read back tells which effluent
    // stands in which place.
    effluent(1, 1, code(0), {{"QVAZAO", 1.0}});
    effluent(1, 1, code(1), {{"QVAZAO", 2.0}}, &older);
    effluent(1, 1, code(2), {{"QVAZAO", 3.0}});
    // 107 is stored before 106 to tell stored order from code order.
    pollutant(1, 1, code(0), 107, {}, &later);
    pollutant(1, 1, code(0), 106, {}, &older);
    insert("EMPRSMONTRPOLNT", {{"NUNIDD", 1}, {"IMONTR", "AG"}, {"NMONTR", code(0)}, {"NMONTRIDENT", 1},
                               {"NPOLNT", 106}, {"NPERDC", 5}},
           &later);
    // Treatments still follow their sequence number across dates: 20 has number 1 and prints
    // first, although it is stored second.
    treatment(1, 1, code(0), 28, 2, QStringLiteral("R"));
    treatment(1, 1, code(0), 20, 1, {}, {}, &older);
    run();
    ASSERT_EQ(out.num_pagina, 1);
    const QString p = page(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(at(p, "continuo", i), small(QStringLiteral("%1 ").arg(i + 1))) << i;
    QStringList firstCells;
    // Skips a pollutant's follow-up rows, which start with a blank cell, leaving one entry per
    // pollutant or treatment.
    for (const QStringList& row : cells(p))
        if (!row.isEmpty() && row[0] != "&nbsp;")
            firstCells << row[0];
    EXPECT_EQ(firstCells, QStringList({"107", "106", small("<center>20</center>"), small("<center>28</center>")}));
    for (const QStringList& row : cells(p))
        if (row.value(0) == "106" || row.value(0) == "107") {
            // The pollutant 106 and its monitoring point lie under different dates and must still
            // be matched.
            EXPECT_EQ(row.value(3), small(row[0] == "106" ? "Sim" : "Não")) << row[0].toStdString();
        }
}

TEST_F(UnitWaterTest, CodesTheDictionariesLackPrintBlankAfterTheirBox)
{
    step(1, 1, QStringLiteral("Extrusão"));
    effluent(1, 1, 100999, {{"NDISPSFINAL", 777}, {"DDISPSFINALCOMPM", QVariant()}});
    effluent(1, 1, 999005, {{"DDESPJ", "EFLUENTE PRÓPRIO"}});
    pollutant(1, 1, 100999, 106, {{"CUNIDDMEDDA", 4242}});
    treatment(1, 1, 100999, 55, 1);
    // The dialogs have to be announced before the run. Three are expected: for the effluent, the
    // disposal and the unit of measure. The unknown treatment 55 prints blank without one, and
    // 999005 brings its own description.
    store.dialogs
        .expect("Código do Efluente Não Cadastrado no Dicionário de Efluentes = 100999", platform::Answer::Ok,
                platform::Buttons::Ok, platform::Icon::None)
        .expect("Código da Disposição Final Não Cadastrado no Dicionário de Disposição Final = 777",
                platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None)
        .expect("Unidade de Medida Não Cadastrada no Dicionário de Unidade de Medida = 4242");
    run();
    store.dialogs.verifyDone();
    const QString p = page(0);
    EXPECT_EQ(at(p, "codigo", 0), small("100999 "));
    EXPECT_EQ(at(p, "descrição", 0), "&nbsp;");
    EXPECT_EQ(at(p, "Descrição2", 0), small(" -   "));
    EXPECT_EQ(at(p, "codigo", 1), small("999005 "));
    EXPECT_EQ(at(p, "descrição", 1), "EFLUENTE PRÓPRIO");
    const QList<QStringList> rows = cells(p);
    // Four rows for the pollutant and one for the treatment, which is therefore row 4.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1][1], small("<b>Conc.Bruta: </b>350 "));
    EXPECT_EQ(rows[4][0], small("<center>55</center>"));
    EXPECT_EQ(rows[4][3], small(""));
}

TEST_F(UnitWaterTest, GoldenPageOfTheFullDeclaration)
{
    const DeclarationKey full = testing_support::fullDeclarationWithEverySection(
        store.db(), {258, 2345670, QDate(2024, 3, 15), QStringLiteral("INDÚSTRIA EXEMPLO LTDA")});
    // Replaces the declaration the fixture started with; otherwise the run would look for unit 1
    // under k.
    start(full);
    run(1, QStringLiteral("LINHA DE EXTRUSÃO"));
    ASSERT_EQ(out.num_pagina, 1);
    expectGolden(0, QStringLiteral("unit_water_completa.html"));
    run(2, QStringLiteral("CASA DE CALDEIRAS"));
    // The count includes the page of unit 1, so unit 2's page has index 1.
    ASSERT_EQ(out.num_pagina, 2);
    expectGolden(1, QStringLiteral("unit_water_sanitario.html"));
}

TEST_F(UnitWaterTest, GoldenPagesOfACutStepAndEscapedText)
{
    step(1, 1, QStringLiteral("Tanque <A> & \"B\""));
    effluent(1, 1, 999005, {{"DDESPJ", "Água & <sabão>"}, {"DDISPSFINALCOMPM", "Rio \"X\" & <Y>"}});
    // The stored text already holds an entity. Its ampersand must be escaped again, giving
    // &amp;amp;, so that the page shows the text as stored.
    pollutant(1, 1, 999005, 950, {{"DPOLNT", "<script>&amp;"}});
    treatment(1, 1, 999005, 950, 1, QStringLiteral("<"), QStringLiteral("A&B <i>"));
    // Four bare blocks would be 24 rows and fit on one page; the pollutants and the treatment make
    // the step long enough to be cut.
    for (int e = 0; e < 3; ++e) {
        effluent(1, 1, code(e));
        pollutant(1, 1, code(e), 106);
    }
    run(1, QStringLiteral("LINHA <1> & CIA"));
    ASSERT_EQ(out.num_pagina, 2);
    const QString first = page(0);
    EXPECT_FALSE(first.contains("<A>"));
    EXPECT_FALSE(first.contains("<script>"));
    EXPECT_FALSE(first.contains("<sabão>"));
    EXPECT_TRUE(first.contains("Tanque &lt;A&gt; &amp; &quot;B&quot;"));
    EXPECT_TRUE(first.contains("&lt;script&gt;&amp;amp;"));
    expectGolden(0, QStringLiteral("unit_water_escapes.html"));
    expectGolden(1, QStringLiteral("unit_water_continuacao.html"));
}

// The second page starts inside a block's parameter table and opens the box
// again: that box and the next block's print as wide as the page's frame.
TEST_F(UnitWaterTest, BoxesOfACutStepPrintAsWideAsTheFrame)
{
    step(1, 1, QStringLiteral("Tanque"));
    for (int e = 0; e < 4; ++e) {
        effluent(1, 1, code(e));
        pollutant(1, 1, code(e), 106);
    }
    treatment(1, 1, code(3), 20, 1);
    run();
    ASSERT_EQ(out.num_pagina, 2);
    const QString second = page(1);
    // Makes sure the cut really falls inside a parameter table: its loop marker must come before
    // the page's first effluent heading. Otherwise the width check would pass without meeting a
    // continued table.
    const qsizetype continued = second.indexOf(marker(QStringLiteral("Loop parametros")));
    ASSERT_GE(continued, 0);
    ASSERT_LT(continued, second.indexOf(QStringLiteral("<b>Efluente</b>")));
    // faults() returns its findings as text, so comparing with an empty string shows them when the
    // test fails.
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(print_layout::faults(page(n), pagePath(n)).toStdString(), "") << "page " << n;
}

TEST_F(UnitWaterTest, TheUnitLeavesNoLongTableOnForThePagesAfterIt)
{
    step(1, 1, QStringLiteral("Extrusão"));
    effluent(1, 1, 100202);
    // Goes through the loader of the whole unit instead of run(), because the long table is
    // switched off outside the effluent section.
    report::carrega_imp_r(b(), 1, QStringLiteral("LINHA"));
    EXPECT_TRUE(secoes().tem_secao[1][7]);
    EXPECT_FALSE(b().eng.tabela_longa_ativa());
    // The loader's page count is not fixed here; what matters is that the next page saved adds
    // exactly one.
    const int written = out.num_pagina;
    b().cabecalho();
    b().grava(QStringLiteral("\\unidade produtiva.html"));
    EXPECT_EQ(out.num_pagina, written + 1);
}

}  // namespace
