/*
 * Builds the water balance page and the intake and discharge pages from rows put in a test store,
 * then checks the written HTML at its markers, cell by cell, or against golden pages. Rows are
 * inserted first, start(k) begins a build for that declaration, and the section function writes
 * the files, adds them to ord and records presence and start in the tables of secoes(). The list
 * and the page number carry over between builds in one test, so tests that loop over cases have to
 * reset them or allow for them.
 */
#include "pages_fixture.h"

#include "report/pages/declaration_pages.h"

#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace {

using pages_testing::PagesTest;
using pages_testing::marker;
using pages_testing::resourceText;
using report::secoes;
using testing_support::DeclarationKey;

const QString kBalanceTemplate = QStringLiteral(":/templates/report/balanço hidrico.html");
const QString kGrantsTemplate = QStringLiteral(":/templates/report/Captação lançamento.html");

// Collects the marker names of a template. As a set it counts a repeated marker once, so comparing
// sets finds missing and extra names but not duplicates.
QSet<QString> templateMarkers(const QString& path)
{
    QSet<QString> names;
    // The raw string needs its own delimiter because the pattern holds a closing bracket followed
    // by a quote, which would end a plain one.
    static const QRegularExpression re(QStringLiteral(R"re(<!--imp nome="([^"]*)"-->)re"));
    for (const auto& m : re.globalMatch(resourceText(path)))
        names.insert(m.captured(1));
    return names;
}

// The balance rows, each with its five markers, as the page names them.
struct BalanceLine {
    int code;
    // These are marker names, not values. The order is maximum, its epoch, minimum, its epoch,
    // while balance() takes both flows before both epochs.
    const char* mean;
    const char* max;
    const char* maxEpoch;
    const char* min;
    const char* minEpoch;
};
// Listed by hand because the names follow no single pattern: code 31 has "sanitario" and "vmax
// 31m", but code 61 has "sanitário2" and "vmax sm". The codes fall into the groups that are
// totalled, 1 to 7, 31 to 33 and 61 to 63, and 51 and 52, which enter no total.
const BalanceLine kBalanceLines[] = {
    {1, "1", "vmax 1m", "vmax 1e", "vmin 1m", "vmin 1e"},
    {2, "2", "vmax 2m", "vmax 2e", "vmin 2m", "vmin 2e"},
    {3, "3", "vmax 3m", "vmax 3e", "vmin 3m", "vmin 3e"},
    {4, "4", "vmax 4m", "vmax 4e", "vmin 4m", "vmin 4e"},
    {5, "5", "vmax 5m", "vmax 5e", "vmin 5m", "vmin 5e"},
    {6, "6", "vmax 6m", "vmax 6e", "vmin 6m", "vmin 6e"},
    {7, "7", "vmax 7m", "vmax 7e", "vmin 7m", "vmin 7e"},
    {31, "sanitario", "vmax 31m", "vmax 31e", "vmin 31m", "vmin 31e"},
    {32, "industrial", "vmax 32m", "vmax 32e", "vmin 32m", "vmin 32e"},
    {33, "voutros3", "vmax 33m", "vmax 33e", "vmin 33m", "vmin 33e"},
    {51, "vincorp", "vmax im", "vmax ie", "vmin im", "vmin ie"},
    {52, "vperda", "vmax pm", "vmax pe", "vmin pm", "vmin pe"},
    {61, "sanitário2", "vmax sm", "vmax se", "vmin sm", "vmin se"},
    {62, "industrial2", "vmax nm", "vmax ne", "vmin nm", "vmin ne"},
    {63, "voutros4", "vmax om", "vmax oe", "vmin om", "vmin oe"},
};
// Mean, maximum and minimum for each of the three totalled groups: codes 1 to 7, 31 to 33 and 61
// to 63.
const char* const kTotals[] = {"total captado", "vmax totcap", "vmin totcap", "total uso", "vmax totuso",
                               "vmin totuso",   "total ef",    "vmax tote",   "vmin tote"};
// The only codes with a place for a text on the page; a description stored for another code, such
// as 5 or 31, is not printed.
const std::pair<int, const char*> kDescriptions[] = {{2, "rio"},     {3, "lagoa"},    {4, "outros"},
                                                     {7, "outros2"}, {33, "outros3"}, {63, "outros4"}};

// Leaves the description markers out, because those can be filled on a page where none of these
// are. It gives 15 x 5 + 9 = 84 names.
QStringList flowAndTotalMarkers()
{
    QStringList names;
    for (const BalanceLine& l : kBalanceLines)
        for (const char* n : {l.mean, l.max, l.maxEpoch, l.min, l.minEpoch})
            names << QString::fromUtf8(n);
    for (const char* n : kTotals)
        names << QString::fromUtf8(n);
    return names;
}

class WaterPagesTest : public PagesTest {
protected:
    // Inserts one balance row. A flow left out is stored as Null, which prints differently from
    // zero, and an epoch left out is the empty input mask, which differs from a Null epoch.
    void balance(const DeclarationKey& k, int code, const QVariant& mean, const QVariant& max = {},
                 const QVariant& min = {}, const QVariant& maxEpoch = QStringLiteral("__/__"),
                 const QVariant& minEpoch = QStringLiteral("__/__"))
    {
        store.db().execute(QStringLiteral("INSERT INTO AGUABALNCHIDRC (NMUNCP, NSEQNC, AINFRM, NRECRSHIDRC, "
                                          "QCONSMMEDIA, QCONSMMAXMA, QCONSMMINMA, DEPOCAMAXMA, DEPOCAMINMA) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {k.code.nmuncp, k.code.nseqnc, k.ainfrm, code, mean, max, min, maxEpoch, minEpoch});
    }
    // Files the text under the declaration's own date unless another is given, which lets a test
    // store a row that must not be picked up.
    void description(const DeclarationKey& k, int code, const QVariant& text, const QDate& date = {})
    {
        store.db().execute(QStringLiteral("INSERT INTO AGUABALNCCOMPM (NMUNCP, NSEQNC, AINFRM, NRECRSHIDRC, "
                                          "DHIDRCCOMPM, NCLASS) VALUES (?, ?, ?, ?, ?, 0)"),
                           {k.code.nmuncp, k.code.nseqnc, date.isValid() ? date : k.ainfrm, code, text});
    }
    // Inserts one grant. The last three columns are fixed, so every printed row ends in 7400000,
    // 300000 and 600.
    void grant(const DeclarationKey& k, const QString& kind, int local, const QVariant& number = 100,
               const QVariant& validity = QDate(2030, 1, 31), const QVariant& flow = 5)
    {
        store.db().execute(QStringLiteral("INSERT INTO AGUAOUTRG (NMUNCP, NSEQNC, AINFRM, IOUTRG, NLOCAL, NOUTRG, "
                                          "AOUTRGVALDD, QVAZAO, QUTMN, QUTME, QALTTD) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {k.code.nmuncp, k.code.nseqnc, k.ainfrm, kind, local, number, validity, flow, 7400000,
                            300000, 600});
    }
    // Inserts an effluent that differs only in its disposal code and in a process number derived
    // from it: 831 gives process 500831.
    void effluent(const DeclarationKey& k, int disposal)
    {
        store.db().execute(QStringLiteral("INSERT INTO AGUA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, "
                                          "NDISPSFINAL) VALUES (?, ?, ?, 1, 1, ?, ?)"),
                           {k.code.nmuncp, k.code.nseqnc, k.ainfrm, 500000 + disposal, disposal});
    }

    // A declaration that by itself yields neither of the two pages, as a later test checks, so
    // what appears comes from the rows a test adds.
    DeclarationKey declaration() { return testing_support::simplifiedDeclaration(store.db()); }

    // What the balance page shows at a marker: the text the builder put in
    // front of it ("" for a marker left unfilled).
    QString at(const QString& pageText, const QString& name) const
    {
        return pages_testing::valueAt(kBalanceTemplate, pageText, name);
    }

    // The rows of a grants page, each as its cells.
    static QList<QStringList> rows(const QString& pageText)
    {
        QList<QStringList> result;
        // The dot has to match line breaks too, since a row may run over several lines. The short
        // match stops at the first closing tag, which keeps neighbouring rows apart.
        static const QRegularExpression tr(QStringLiteral(R"(<TR>(.*?)</TR>)"),
                                           QRegularExpression::DotMatchesEverythingOption);
        // Matches the cell tag with its two blanks exactly as the page writes it. If that spacing
        // changed, rows would still be found but with no cells.
        static const QRegularExpression td(QStringLiteral(R"(<TD  >(.*?)</TD>)"));
        for (const auto& r : tr.globalMatch(pageText)) {
            QStringList cells;
            for (const auto& c : td.globalMatch(r.captured(1)))
                cells << c.captured(1);
            result << cells;
        }
        return result;
    }

    // The head of the page: the declaration the build was started for.
    void expectHead(const QString& pageText)
    {
        // Each value is looked for together with its marker, so the right number in the wrong
        // place does not pass. The name is compared in its escaped form.
        EXPECT_TRUE(pageText.contains(QString::number(b().nmuncp) + u' ' + marker(QStringLiteral("NMUNCP"))));
        EXPECT_TRUE(pageText.contains(report::seqText(b().nseqnc) + u' ' + marker(QStringLiteral("NSEQNC"))));
        EXPECT_TRUE(pageText.contains(QStringLiteral("15/03/2024 ") + marker(QStringLiteral("data"))));
        EXPECT_TRUE(pageText.contains(b().rs.toHtmlEscaped() + u' ' + marker(QStringLiteral("rs"))));
    }
};

// ---- the water balance

TEST_F(WaterPagesTest, BalanceTemplateHoldsExactlyThePageMarkers)
{
    QSet<QString> expected;
    for (const QString& n : flowAndTotalMarkers())
        expected.insert(n);
    for (const auto& [code, name] : kDescriptions)
        expected.insert(QString::fromUtf8(name));
    // 15 rows x 5 markers + 9 totals + 6 descriptions = 90. A name entered twice in the tables
    // above would shrink the set and show here.
    EXPECT_EQ(expected.size(), 90);
    EXPECT_EQ(templateMarkers(kBalanceTemplate), expected);
    EXPECT_EQ(templateMarkers(kGrantsTemplate), QSet<QString>{QStringLiteral("Loop cl")});
}

// Every code with its own values lands at its own five markers, and every
// total and description at its own marker: a name the builder got wrong
// leaves its marker unfilled.
TEST_F(WaterPagesTest, EveryBalanceMarkerReceivesItsValue)
{
    const DeclarationKey k = declaration();
    QHash<QString, QString> expected;
    int i = 0;
    for (const BalanceLine& l : kBalanceLines) {
        ++i;
        // The row's running number makes the epochs unique: row 1 gets 01/21 and 01/41, row 15
        // gets 15/35 and 15/55, so a swapped maximum and minimum is noticed.
        const QString maxEpoch = QStringLiteral("%1/%2").arg(i, 2, 10, QChar(u'0')).arg(i + 20);
        const QString minEpoch = QStringLiteral("%1/%2").arg(i, 2, 10, QChar(u'0')).arg(i + 40);
        // Code 31 gets 31.25, 31.5 and 31.75. Quarters are exact in binary, so the sums below come
        // out without rounding noise.
        balance(k, l.code, l.code + 0.25, l.code + 0.5, l.code + 0.75, maxEpoch, minEpoch);
        expected[QString::fromUtf8(l.mean)] = QString::number(l.code) + QStringLiteral(",25");
        expected[QString::fromUtf8(l.max)] = QString::number(l.code) + QStringLiteral(",5");
        expected[QString::fromUtf8(l.min)] = QString::number(l.code) + QStringLiteral(",75");
        expected[QString::fromUtf8(l.maxEpoch)] = maxEpoch;
        expected[QString::fromUtf8(l.minEpoch)] = minEpoch;
    }
    // 1 to 7: 28 + 7 x 0.25; 31 to 33: 96 + 3 x 0.25; 61 to 63: 186 + 3 x 0.25.
    const QHash<QString, QString> totals = {
        {"total captado", "29,75"}, {"vmax totcap", "31,5"}, {"vmin totcap", "33,25"},
        {"total uso", "96,75"},     {"vmax totuso", "97,5"}, {"vmin totuso", "98,25"},
        {"total ef", "186,75"},     {"vmax tote", "187,5"},  {"vmin tote", "188,25"},
    };
    expected.insert(totals);
    for (const auto& [code, name] : kDescriptions) {
        description(k, code, QStringLiteral("D%1").arg(code));
        // Texts are printed in lower case and filled up to 15 characters: "d2" takes 13 spaces and
        // "d33" takes 12.
        expected[QString::fromUtf8(name)] =
            QStringLiteral("<u>d%1").arg(code) + QStringLiteral("&nbsp;").repeated(code < 10 ? 13 : 12) + "</u>";
    }

    report::secao_balanco(start(k));

    const QString p = page(0);
    // Goes through all 90 markers without stopping at a failure, so one run names every wrong one.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(at(p, it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    expectHead(p);
}

TEST_F(WaterPagesTest, BalanceValueRules)
{
    const DeclarationKey k = declaration();
    const QVariant null;
    // One row with both states of each kind: two flows given and one Null, one epoch given and one
    // empty mask.
    balance(k, 2, 10.5, 12.25, null, QStringLiteral("01/03"), QStringLiteral("__/__"));
    balance(k, 5, 4.0, null, 1.0);
    // Zero is a value and prints as 0, unlike the Null flows of the rows around it.
    balance(k, 3, 0.0, 0.0, null, QStringLiteral("__/__"), null);
    balance(k, 7, null, null, null, QStringLiteral("__/__"), QStringLiteral("__/__"));
    // A zero mean next to a maximum of 3 shows that only the mean is left blank, and that the
    // total of the maxima is still printed.
    balance(k, 31, 0.0, 3.0);
    balance(k, 61, 0.0);
    balance(k, 62, 1.5);
    // Large on purpose: if 51 and 52 were added to the intakes, the total of the maxima would read
    // 162,25 and not 12,25.
    balance(k, 51, 7.0, 70.0, 0.5);
    balance(k, 52, 8.0, 80.0, 0.5);

    // The intake means are 10.5 + 4 + 0 and a Null, giving 14,5. The use means add up to zero, so
    // that total stays unfilled.
    report::secao_balanco(start(k));

    // An empty string means the marker was left untouched, while a blank or a no-break space means
    // the builder filled it with one. The two look alike on screen but are told apart here.
    const struct {
        const char* marker;
        const char* shown;
    } cases[] = {
        {"2", "10,5"},
        {"vmax 2m", "12,25"},
        {"vmin 2m", "&nbsp;"},  // a Null flow
        {"vmax 2e", "01/03"},
        {"vmin 2e", " "},  // the empty epoch's mask
        {"5", "4"},
        {"vmax 5m", "&nbsp;"},
        {"vmin 5m", "1"},
        {"3", "0"},
        {"vmax 3m", "0"},
        {"vmax 3e", " "},
        {"vmin 3e", "&nbsp;"},  // a Null epoch
        {"7", "&nbsp;"},
        {"vmax 7e", "__/__"},  // intake 7 prints its epochs as stored
        {"vmin 7e", "__/__"},
        {"sanitario", " "},  // a sanitary use of zero is left blank ...
        {"vmax 31m", "3"},
        {"sanitário2", "0"},  // ... a sanitary effluent of zero is not
        {"industrial2", "1,5"},
        {"vincorp", "7"},
        {"vmax im", "70"},
        {"vperda", "8"},
        {"vmin pm", "0,5"},
        {"1", ""},  // no row: nothing
        {"vmax 1m", ""},
        {"industrial", ""},
        // Totals: sums of their group only (no 51, 52), Null adding nothing,
        // and only when not zero.
        {"total captado", "14,5"},
        {"vmax totcap", "12,25"},
        {"vmin totcap", "1"},
        {"total uso", ""},
        {"vmax totuso", "3"},
        {"vmin totuso", ""},
        {"total ef", "1,5"},
        {"vmax tote", ""},
        {"vmin tote", ""},
    };
    const QString p = page(0);
    for (const auto& c : cases)
        EXPECT_EQ(at(p, QString::fromUtf8(c.marker)).toStdString(), c.shown) << c.marker;
}

TEST_F(WaterPagesTest, BalanceDescriptions)
{
    const DeclarationKey k = declaration();
    // This one row is what makes the page exist; the descriptions of 3, 4, 7 and 33 are printed
    // although those codes have no row of their own.
    balance(k, 2, 1.0);
    description(k, 2, QStringLiteral("RIO JAGUARI"));               // 11 characters: 4 spaces
    description(k, 3, QStringLiteral("  LAGOA AZUL  "));            // its own blanks do not count
    description(k, 4, QStringLiteral("CAPTAÇÃO DO RIBEIRÃO SECO"));  // over 15: none
    description(k, 7, QStringLiteral("A&B <C> \"D\""));             // 11 characters, escaped after counting
    description(k, 33, QVariant());
    description(k, 5, QStringLiteral("POÇO DA SERRA"));  // 5 and 31 have no description
    description(k, 31, QStringLiteral("VESTIÁRIOS"));
    description(k, 63, QStringLiteral("OUTRA DATA"), QDate(2023, 3, 15));  // another declaration's date

    report::secao_balanco(start(k));

    const QString p = page(0);
    const QString nbsp = QStringLiteral("&nbsp;");
    EXPECT_EQ(at(p, "rio"), "<u>rio jaguari" + nbsp.repeated(4) + "</u>");
    EXPECT_EQ(at(p, "lagoa"), "<u>  lagoa azul  " + nbsp.repeated(5) + "</u>");
    EXPECT_EQ(at(p, "outros"), "<u>captação do ribeirão seco</u>");
    EXPECT_EQ(at(p, "outros2"), "<u>a&amp;b &lt;c&gt; &quot;d&quot;" + nbsp.repeated(4) + "</u>");
    // A Null text still gives an underlined blank of full width, 15 spaces, whereas a code without
    // a description row leaves its marker unfilled.
    EXPECT_EQ(at(p, "outros3"), "<u>" + nbsp.repeated(15) + "</u>");
    EXPECT_EQ(at(p, "outros4"), "");
    // Searched without regard to case because descriptions are printed in lower case, so a
    // capital-letter search would miss a text that got through.
    EXPECT_FALSE(p.contains(QStringLiteral("serra"), Qt::CaseInsensitive));
    EXPECT_FALSE(p.contains(QStringLiteral("vestiários"), Qt::CaseInsensitive));
}

TEST_F(WaterPagesTest, NoBalanceRowsNoPageEvenWithDescriptions)
{
    const DeclarationKey k = declaration();
    description(k, 2, QStringLiteral("RIO JAGUARI"));
    // An arbitrary value that must survive: with no rows the balance returns before it records a
    // start. The grants section differs, as it records its start first.
    secoes().pagina_secao[0][4] = 77;

    report::secao_balanco(start(k));

    EXPECT_EQ(files(), 0);
    EXPECT_EQ(ord.ListCount(), 0);
    EXPECT_EQ(b().out.num_pagina, 0);
    EXPECT_FALSE(secoes().tem_secao[0][3]);
    EXPECT_EQ(secoes().pagina_secao[0][4], 77);
}

TEST_F(WaterPagesTest, UnknownCodesOnlyGiveHeaderAndDescriptions)
{
    const DeclarationKey k = declaration();
    // Neither 8 nor 34 has markers, but the rows exist, and any row is enough for the page to be
    // made.
    balance(k, 8, 10.0, 11.0, 9.0, QStringLiteral("01/02"), QStringLiteral("03/04"));
    balance(k, 34, 5.0);
    description(k, 2, QStringLiteral("RIO JAGUARI"));
    report::ReportBuild& build = start(k);
    // A start other than zero shows that the recorded section start and the file name both come
    // from the running page number.
    build.out.num_pagina = 6;

    report::secao_balanco(build);

    EXPECT_TRUE(secoes().tem_secao[0][3]);
    EXPECT_EQ(secoes().pagina_secao[0][4], 6);
    ASSERT_EQ(ord.entries(), QStringList{pagePath(6)});
    EXPECT_EQ(ord.ListIndex(), 0);
    const QString p = page(6);
    expectHead(p);
    EXPECT_TRUE(at(p, "rio").startsWith("<u>rio jaguari"));
    for (const QString& n : flowAndTotalMarkers())
        EXPECT_EQ(at(p, n), "") << n.toStdString();
}

// ---- the intakes and discharges

TEST_F(WaterPagesTest, DischargePointsOnlyWithAnEffluentThatCallsForThem)
{
    // The cases go just past each end of the range: 831, 833 and 834 bring the discharge points
    // in, while 830 and 835 do not.
    const struct {
        int disposal;  // 0: no effluent but the sanitary one
        bool discharges;
    } cases[] = {{0, false}, {830, false}, {831, true}, {833, true}, {834, true}, {835, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disposal);
        testing_support::DeclarationData data;
        // Gives each case a declaration of its own, such as 1000831, so the rows of earlier rounds
        // do not mix in.
        data.nseqnc = 1000000 + c.disposal;
        const DeclarationKey k = testing_support::simplifiedDeclaration(store.db(), data);
        if (c.disposal)
            effluent(k, c.disposal);
        // Inserted in a different order from the expected one. The page puts SUP first, then SUB,
        // then EFL, and sorts by point within a kind, which is neither insertion nor alphabetical
        // order.
        grant(k, "EFL", 1, 9);
        grant(k, "SUB", 1, 8, QVariant(), 0);
        grant(k, "SUP", 2, 7);
        grant(k, "SUP", 1, 6);
        report::fecha_ab();
        // The list is not cleared between rounds, so each round's page is found at the position
        // the list had reached.
        const int first = ord.ListCount();
        report::secao_captacoes(start(k));

        ASSERT_EQ(ord.ListCount(), first + 1);
        EXPECT_TRUE(secoes().tem_secao[0][4]);
        EXPECT_EQ(secoes().pagina_secao[0][5], first);
        const QList<QStringList> printed = rows(page(first));
        QList<QStringList> expected = {
            {"SUP", "1", "6", "31/01/2030", "5", "7400000", "300000", "600"},
            {"SUP", "2", "7", "31/01/2030", "5", "7400000", "300000", "600"},
            {"SUB", "1", "8", " ", "0", "7400000", "300000", "600"},  // no validity date: a blank
        };
        if (c.discharges)
            expected << QStringList{"EFL", "1", "9", "31/01/2030", "5", "7400000", "300000", "600"};
        EXPECT_EQ(printed, expected);
        expectHead(page(first));
        // Keeps the next file number equal to the next list position; the checks use first for
        // both.
        out.num_pagina = ord.ListCount();
    }
}

TEST_F(WaterPagesTest, OnlyDischargePointsWithoutTheEffluentGiveNoPage)
{
    const DeclarationKey k = declaration();
    grant(k, "EFL", 1);
    report::ReportBuild& build = start(k);
    // Not zero, so that a start of 4 can only have been written by this call and is not a leftover
    // of an empty table.
    build.out.num_pagina = 4;

    report::secao_captacoes(build);

    EXPECT_EQ(files(), 0);
    EXPECT_EQ(ord.ListCount(), 0);
    EXPECT_FALSE(secoes().tem_secao[0][4]);
    EXPECT_EQ(secoes().pagina_secao[0][5], 4);  // recorded before the rows, as for any section
}

TEST_F(WaterPagesTest, GrantPagesHoldFortySixRows)
{
    // Sizes around the limit: 46 and 92 fill their pages exactly and must not add an empty one,
    // while 47 and 93 put a single row on a further page.
    const struct {
        int points;
        std::vector<int> perPage;
    } cases[] = {{1, {1}}, {46, {46}}, {47, {46, 1}}, {92, {46, 46}}, {93, {46, 46, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        testing_support::DeclarationData data;
        data.nseqnc = 2000000 + c.points;
        const DeclarationKey k = testing_support::simplifiedDeclaration(store.db(), data);
        store.db().begin();
        for (int i = 1; i <= c.points; ++i)
            grant(k, "SUP", i, i);
        store.db().commit();
        // Clears the list, the files and the page number, so that files() counts only this case's
        // pages and numbering starts at 0 again.
        ord.Clear();
        report::apaga_tmp(out);
        out.num_pagina = 0;
        report::fecha_ab();

        report::secao_captacoes(start(k));

        ASSERT_EQ(ord.ListCount(), int(c.perPage.size()));
        EXPECT_EQ(files(), int(c.perPage.size()));
        EXPECT_EQ(secoes().pagina_secao[0][5], 0);
        // The point number expected at the top of the next page: with 47 points it is 1 and then
        // 47. Points sorted as text would put 9 there, so this also checks the numeric order.
        int next = 1;
        for (int n = 0; n < int(c.perPage.size()); ++n) {
            EXPECT_EQ(ord.List(n), pagePath(n));
            const QList<QStringList> printed = rows(page(n));
            // An assertion that stops the test, because first() on an empty list would be invalid.
            ASSERT_EQ(printed.size(), c.perPage[n]) << "page " << n;
            EXPECT_EQ(printed.first().at(1), QString::number(next));
            next += c.perPage[n];
            expectHead(page(n));
        }
        // Adding a page also selects it, so the last page of the section is the current one at the
        // end.
        EXPECT_EQ(ord.ListIndex(), ord.ListCount() - 1);
    }
}

// ---- golden pages

TEST_F(WaterPagesTest, SimplifiedDeclarationHasNeitherPage)
{
    const DeclarationKey k = declaration();
    report::ReportBuild& build = start(k);
    report::secao_balanco(build);
    report::secao_captacoes(build);
    EXPECT_EQ(files(), 0);
    EXPECT_FALSE(secoes().tem_secao[0][3]);
    EXPECT_FALSE(secoes().tem_secao[0][4]);
}

TEST_F(WaterPagesTest, GoldenFullDeclaration)
{
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(store.db());
    report::ReportBuild& build = start(k);
    // The balance has to run first, because the golden files below are tied to positions 0 and 1.
    report::secao_balanco(build);
    report::secao_captacoes(build);
    ASSERT_EQ(ord.ListCount(), 2);
    expectGolden(0, QStringLiteral("balanco_full.html"));
    expectGolden(1, QStringLiteral("captacoes_full.html"));
}

TEST_F(WaterPagesTest, GoldenEscapableTextNullsAndZeros)
{
    testing_support::DeclarationData data;
    data.name = QStringLiteral("AÇÚCAR & ÁLCOOL \"SÃO JOÃO\" <LTDA>");
    const DeclarationKey k = testing_support::simplifiedDeclaration(store.db(), data);
    const QVariant null;
    // Zeros with empty epochs, to set against the Null flows of the next row.
    balance(k, 1, 0.0, 0.0, 0.0, QStringLiteral("__/__"), QStringLiteral("__/__"));
    // The epoch is free text with characters that HTML reserves, so it has to be escaped just like
    // the descriptions and the name.
    balance(k, 4, null, 2.5, null, QStringLiteral("<1&>"), null);
    balance(k, 7, 0.125, null, null, QStringLiteral("__/__"), QStringLiteral("12/01"));
    balance(k, 31, 0.0, null, null);
    balance(k, 61, 0.0, null, null);
    // A very small and a very large number, which a default number format could turn into exponent
    // form.
    balance(k, 63, 1e-3, 123456789.5, 0.0);
    description(k, 4, QStringLiteral("AÇUDE \"SÃO JOSÉ\""));
    description(k, 63, QStringLiteral("CÓRREGO <A> & <B>"));
    description(k, 33, null);
    // 832 lies between 831 and 833, the disposal codes that let the EFL grant below onto the page.
    effluent(k, 832);
    // Number, validity and flow are all Null here, while the next grant has zeros for number and
    // flow, so both kinds of blank meet on one page.
    grant(k, "SUP", 1, null, null, null);
    grant(k, "EFL", 3, 0, QDate(2025, 12, 1), 0);
    // The build is given the name already converted by primeira_maiuscula, and not as it is
    // stored.
    report::ReportBuild& build = start(k, report::primeira_maiuscula(data.name));
    report::secao_balanco(build);
    report::secao_captacoes(build);
    ASSERT_EQ(ord.ListCount(), 2);
    expectGolden(0, QStringLiteral("balanco_escapes.html"));
    expectGolden(1, QStringLiteral("captacoes_escapes.html"));
}

}  // namespace
