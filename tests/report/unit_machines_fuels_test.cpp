/*
 * Prints the machines and fuels sections of one unit's report and checks the HTML pages they leave
 * behind. The fixture stores a declaration and one production step; each test adds rows to the
 * machine, step, fuel or storage tables, runs a section through a fresh build object, then reads
 * the pages back through the list in ord. Expected message boxes must be queued before the section
 * runs. Page breaks are checked by table rows per page, cell contents by parsed rows, and some
 * whole pages against golden files. Loops that run many cases in one test must reset tables, pages
 * and counters themselves.
 */
#include "pages_fixture.h"

#include "report/pages/unit_pages.h"

namespace {

using pages_testing::PagesTest;
using pages_testing::tableRows;
using report::secoes;
using testing_support::DeclarationKey;

constexpr int kUnit = 1;
// Holds a non-ASCII letter, angle brackets and an ampersand on purpose, so that each page head
// checked against it also checks escaping and UTF-8 decoding.
const QString kUnitName = QStringLiteral("Extrusão <linha 1> & acabamento");

class UnitMachinesFuelsTest : public PagesTest {
protected:
    // The sections read only their own tables and the dictionaries.
    const DeclarationKey k{{258, 1234560}, QDate(2024, 3, 15)};

    // Step 1 has to exist because a default Machine refers to it; without it each such row would
    // have an unknown step.
    void SetUp() override
    {
        start(k);
        step(1, "Extrusão");
    }

    // Puts the four key values in front of the caller's, so columns and values must match in
    // number and order. Three columns give seven placeholders: four for the key, three for the
    // caller. The key is fixed to k and kUnit, which is why tests needing another date or unit
    // write their own INSERT.
    void insert(const QString& table, const QStringList& columns, QVariantList values)
    {
        QStringList marks(columns.size() + 4, QStringLiteral("?"));
        values = QVariantList{k.code.nmuncp, k.code.nseqnc, k.ainfrm, kUnit} + values;
        store.db().execute(QStringLiteral("INSERT INTO %1 (NMUNCP, NSEQNC, AINFRM, NUNIDD, %2) VALUES (%3)")
                               .arg(table, columns.join(u','), marks.join(u',')),
                           values);
    }
    void step(int n, const QString& name) { insert("EMPRSPROCS", {"NPROCSIDENT", "NPROCS", "DPROCS"}, {n, 0, name}); }

    // One machine row with defaults that print without any message box. The QVariant fields accept
    // {} for a missing value, which must print differently from zero. Designated initializers have
    // to follow the order of the members, so reordering these breaks the tests that name them.
    struct Machine {
        int code = 1060;
        int ident = 1;
        QVariant description = {};
        QVariant quantity = 1;
        QVariant power = 150.0;
        QVariant powerUnit = 3401;  // kW
        QVariant capacity = 500.0;
        QVariant capacityUnit = 2401;  // kg/h
        QVariant step = 1;
    };
    void machine(const Machine& m)
    {
        insert("MAQNAEQUPM",
               {"CFONTE", "NFONTEIDENT", "DFONTE", "QFONTE", "QPOTNC", "CUNIDDMEDDA", "QCAPCD", "CUNIDDMEDDA1",
                "NPROCSIDENT"},
               {m.code, m.ident, m.description, m.quantity, m.power, m.powerUnit, m.capacity, m.capacityUnit, m.step});
    }

    // Code and ident together tie a fuel to its storages, so fuels sharing the default code need
    // different idents. The default description is empty text, while {} stands for no value at
    // all; the two are separate inputs.
    struct Fuel {
        int code = 11;
        int ident = 1;
        QVariant description = QStringLiteral("");
        QVariant sulphur = 0.5;
        QVariant quantity = 20.0;
        QVariant unit = 2103;  // t
    };
    void fuel(const Fuel& f)
    {
        insert("COMBS", {"NCOMBS", "NCOMBSIDENT", "DCOMBS", "PTEORENXFR", "QCOMBS", "CUNIDDMEDDA"},
               {f.code, f.ident, f.description, f.sulphur, f.quantity, f.unit});
    }
    struct Storage {
        int type = 1;  // TANQUE
        int typeIdent = 1;
        QVariant position = QStringLiteral("A");
        QVariant capacity = 15.0;
        QVariant unit = 1201;  // m³
    };
    // Takes the fuel only for its code and ident; it does not store the fuel, so fuel() has to be
    // called as well.
    void storage(const Fuel& f, const Storage& s)
    {
        insert("COMBSESTCG",
               {"NCOMBS", "NCOMBSIDENT", "CESTCG", "CESTCGIDENT", "IPOSCAESTCG", "QCAPCDNOMNL", "CUNIDDMEDDA"},
               {f.code, f.ident, s.type, s.typeIdent, s.position, s.capacity, s.unit});
    }

    report::UnitBuild unit() { return {b(), kUnit, kUnitName}; }
    // The build object is made anew for each run, so nothing kept in it carries over from one case
    // to the next.
    void machines()
    {
        auto u = unit();
        report::secao_maquinas(u);
    }
    void fuels()
    {
        auto u = unit();
        report::secao_combustiveis(u);
    }

    // The list holds file paths, so the page is read from disk and decoded as UTF-8 before being
    // compared with accented text.
    QString listed(int i) const { return QString::fromUtf8(pages_testing::readBytes(ord.List(i))); }

    // Rows of every listed page, each page checked for the five head fields.
    QList<int> rowsPerPage()
    {
        QList<int> counts;
        for (int i = 0; i < ord.ListCount(); ++i) {
            // The stored key appears formatted in the head: sequence number 1234560 prints as
            // 123456-0, and the date as 15/03/2024. A missing field is reported with its page
            // number and the loop goes on, so one run shows every page that lacks it.
            const QString page = listed(i);
            for (const QString& head :
                 {QStringLiteral("258 <!--imp nome=\"NMUNCP\"-->"), QStringLiteral("123456-0 <!--imp nome=\"NSEQNC\"-->"),
                  QStringLiteral("15/03/2024 <!--imp nome=\"data\"-->"),
                  QStringLiteral("Indústria exemplo ltda <!--imp nome=\"rs\"-->"),
                  kUnitName.toHtmlEscaped() + QStringLiteral(" <!--imp nome=\"dunid\"-->")})
                EXPECT_TRUE(page.contains(head)) << "page " << i << ": " << head.toStdString();
            counts << int(tableRows(page).size());
        }
        return counts;
    }

    // Queues one box with an Ok button and no icon, answered with Ok. The tests that queue boxes
    // call verifyDone after the section has run, to confirm that they were shown.
    void expectBox(const QString& text)
    {
        store.dialogs.expect(text, platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None);
    }
};

// Decodes before repeating, so times counts pieces of text rather than bytes.
QString repeat(const char* piece, int times) { return QString::fromUtf8(piece).repeated(times); }

// A page holds 46 lines, and a row with long text uses up extra ones. With 138 characters on the
// first row, 43 rows plus 3 extra lines make 46, so 4 of the 47 machines move on. In the tied case
// description and power each need 2 extra: 44 plus 2 fills the page, whereas adding both would
// leave room for only 42 rows.
TEST_F(UnitMachinesFuelsTest, MachinesBreakByRowsAndTheirExtraLines)
{
    step(2, "Extrusão de filme tubular");
    const struct Case {
        const char* what;
        int count;
        // Zero-based position among the inserted machines; -1 matches none. Position 44 is
        // therefore the 45th row, which stays on the first page although its 3 extra lines take
        // the total to 48.
        int special;  // the machine given the fields below
        QString description;
        QVariant power = 150.0;
        int stepOf = 1;
        QList<int> perPage;
    } cases[] = {
        {"none", 0, -1, {}, 150.0, 1, {}},
        {"one", 1, -1, {}, 150.0, 1, {1}},
        {"46 fit", 46, -1, {}, 150.0, 1, {46}},
        {"47th opens a page", 47, -1, {}, 150.0, 1, {46, 1}},
        {"two full pages", 92, -1, {}, 150.0, 1, {46, 46}},
        {"3 lines on the first row", 47, 0, QString(138, u'x'), 150.0, 1, {43, 4}},
        // The row that overruns stays; the next one breaks.
        {"3 lines on row 44", 47, 44, QString(138, u'x'), 150.0, 1, {45, 2}},
        // Description 2, power 2: the largest, not the sum.
        {"tied estimates", 47, 0, QString(92, u'x'), 1234567890123.0, 1, {44, 3}},
        {"long step name", 47, 0, {}, 150.0, 2, {44, 3}},
        // Measured as stored (68 characters), not as escaped (72).
        {"escapable description", 47, 0, repeat("&", 1) + QString(67, u'x'), 150.0, 1, {46, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // rowsPerPage counts every page in ord, so pages or machines left from the previous case
        // would be added to this one's counts.
        store.db().execute("DELETE FROM MAQNAEQUPM");
        report::apaga_tmp(out);
        out.num_pagina = 0;
        ord.Clear();
        report::fecha_ab();
        for (int i = 0; i < c.count; ++i) {
            Machine m;
            m.ident = i + 1;
            if (i == c.special) {
                // A code of the user's own carries the description measured.
                if (!c.description.isEmpty()) {
                    m.code = 999001;
                    m.description = c.description;
                }
                m.power = c.power;
                m.step = c.stepOf;
            }
            machine(m);
        }
        machines();
        EXPECT_EQ(rowsPerPage(), c.perPage);
        EXPECT_EQ(files(), int(c.perPage.size()));
        // Slot 4 is the machines flag and slot 5 the fuels flag. An empty section must leave its
        // own flag unset, and printing machines must not touch the other.
        EXPECT_EQ(secoes().tem_secao[kUnit][4], c.count > 0);
        EXPECT_FALSE(secoes().tem_secao[kUnit][5]);
    }
}

// Each machine brings one kind of missing or odd value, and all five must still give a row. The
// rows come out in the order of insertion, not by code: 1060 is expected before 1030.
TEST_F(UnitMachinesFuelsTest, MachinesPrintMissingCodesNullsAndEscapesWithoutLosingRows)
{
    step(2, "Pintura & <acabamento>");
    machine({});
    // No power and an "N/A" capacity unit without a capacity.
    machine({.code = 1030, .power = {}, .powerUnit = {}, .capacity = {}, .capacityUnit = 3406, .step = 2});
    // The user's own code with its own text; zero quantity and power, "N/A" unit.
    machine({.code = 999001, .description = QStringLiteral("SECADOR <rotativo> & cia"), .quantity = 0,
             .power = 0.0, .powerUnit = 3406, .capacity = 5.0});
    // Units and step the declaration's dictionaries lack.
    machine({.code = 1002, .ident = 2, .power = 10.0, .powerUnit = 987654, .capacity = 3.0, .capacityUnit = 987655,
             .step = 9});
    // The user's own code without a text of its own.
    machine({.code = 999002, .quantity = {}});
    // Only the unknown units and the unknown step of machine 1002 get a box. The N/A units and the
    // nameless code 999002 are expected to print without one.
    expectBox(
        "Código de Unidade de Medida da Potência do Equipamento Não Cadastrado no Dicionário de Unidade de Medida = "
        "987654");
    expectBox("Código de Unidade de Medida da Capacidade do Equipamento Não Cadastrado no Dicionário de Unidade de "
              "Medida = 987655");
    expectBox("Processo do Equipamento Não Cadastrado no Processo da Empresa = 9");

    machines();
    store.dialogs.verifyDone();
    // Stops the test here if the count is off, since the checks below index into the rows
    // directly.
    ASSERT_EQ(files(), 1);
    const auto rows = tableRows(page(0));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], QStringList({"<center>1060</center>", "1", "Extrusora", "<center>1</center>", "150&nbsp;kW",
                                    "500&nbsp;kg/h", "<center>1 - extrusão</center>"}));
    EXPECT_EQ(rows[1].mid(4), QStringList({"&nbsp;", "&nbsp;", "<center>2 - pintura &amp; &lt;acabamento&gt;</center>"}));
    // The text is put in sentence case as well as escaped, so SECADOR becomes Secador. A zero
    // quantity or power prints as 0, and the N/A unit adds only a blank after it.
    EXPECT_EQ(rows[2].mid(2, 4), QStringList({"Secador &lt;rotativo&gt; &amp; cia", "<center>0</center>",
                                              "0&nbsp; ", "5&nbsp;kg/h"}));
    // An unknown unit drops just the unit: the number stays, followed by a hard space. The unknown
    // step leaves a blank cell.
    EXPECT_EQ(rows[3].mid(4), QStringList({"10&nbsp;", "3&nbsp;", "<center> </center>"}));
    EXPECT_EQ(rows[4].mid(0, 4), QStringList({"<center>999002</center>", "1", "", "<center></center>"}));
    expectGolden(0, QStringLiteral("unit_machines_codes.html"));
}

// A machine's step is looked up under every date of the declaration; of
// two, the earlier names it.
TEST_F(UnitMachinesFuelsTest, AMachinesStepOfAnyDateIsNamedByTheEarliest)
{
    // Needed because step() stores under the declaration's own date only.
    const auto olderStep = [&](const QDate& date, int n, const QString& name) {
        store.db().execute("INSERT INTO EMPRSPROCS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DPROCS) "
                           "VALUES (?, ?, ?, ?, ?, 0, ?)",
                           {k.code.nmuncp, k.code.nseqnc, date, kUnit, n, name});
    };
    // The newest date goes in first and the oldest second, so the expected name is neither the
    // first nor the last inserted and can only come from comparing dates. Step 6 exists only under
    // 2023, which shows that the declaration's own date is not required.
    step(5, "Secagem nova");
    olderStep(QDate(2022, 3, 15), 5, "Secagem antiga");
    olderStep(QDate(2023, 3, 15), 5, "Secagem do ano passado");
    olderStep(QDate(2023, 3, 15), 6, "Lavagem");
    machine({.step = 5});
    machine({.ident = 2, .step = 6});
    machines();
    const auto rows = tableRows(page(0));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(6), "<center>5 - secagem antiga</center>");
    EXPECT_EQ(rows[1].value(6), "<center>6 - lavagem</center>");
}

// Every fuel takes one row of its own, one per storage and a closing row, so 23 fuels without
// storages fill 46 rows. A fuel with 45 storages occupies rows 0 to 45, and its closing row may
// still follow as row 46, giving 47. With 46 storages the last one breaks and takes the closing
// row along, without the fuel row being repeated.
TEST_F(UnitMachinesFuelsTest, FuelsBreakBeforeFuelAndStorageRowsOnly)
{
    const struct Case {
        const char* what;
        QList<int> storages;  // per fuel
        QList<int> perPage;
    } cases[] = {
        {"none", {}, {}},
        {"no storage: fuel and closing row", {0}, {2}},
        {"one storage", {1}, {3}},
        {"23 fuels fill rows 0 to 45", QList<int>(23, 0), {46}},
        {"24th fuel opens a page", QList<int>(24, 0), {46, 2}},
        // The closing row goes on as row 46; the next fuel breaks.
        {"closing row 46", {45, 0}, {47, 2}},
        {"fuel row 46 breaks", {44, 0}, {46, 2}},
        {"storages go on without the fuel row", {46}, {46, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.db().execute("DELETE FROM COMBS");
        store.db().execute("DELETE FROM COMBSESTCG");
        report::apaga_tmp(out);
        out.num_pagina = 0;
        ord.Clear();
        report::fecha_ab();
        for (int i = 0; i < c.storages.size(); ++i) {
            // The code stays the same for all fuels, so the ident alone keeps their storages
            // apart.
            const Fuel f{.ident = i + 1};
            fuel(f);
            for (int s = 0; s < c.storages[i]; ++s)
                storage(f, {.typeIdent = s + 1});
        }
        fuels();
        EXPECT_EQ(rowsPerPage(), c.perPage);
        EXPECT_EQ(secoes().tem_secao[kUnit][5], !c.storages.isEmpty());
        EXPECT_FALSE(secoes().tem_secao[kUnit][4]);
    }
    // The last case's second page: its last storage and the closing row.
    const auto rows = tableRows(listed(1));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].mid(0, 4),
              QStringList({"&nbsp;", "<center>1</center>", "<p align=\"left\">1</p>", "TANQUE"}));
    EXPECT_EQ(rows[1], QStringList({"&nbsp;", "", "", "", "", ""}));
    expectGolden(1, QStringLiteral("unit_fuels_break.html"));
}

// The earlier storage has its own ident, so it is a distinct row that would show up if the date
// were not matched. Three rows are the fuel, its one storage and the closing row; a fourth would
// be the 2023 storage.
TEST_F(UnitMachinesFuelsTest, AFuelPrintsOnlyItsOwnDeclarationsStorages)
{
    const Fuel f;
    fuel(f);
    storage(f, {});
    // The company's earlier declaration keeps a storage under the same fuel.
    store.db().execute("INSERT INTO COMBSESTCG (NMUNCP, NSEQNC, AINFRM, NUNIDD, NCOMBS, NCOMBSIDENT, CESTCG, "
                       "CESTCGIDENT, IPOSCAESTCG, QCAPCDNOMNL, CUNIDDMEDDA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {k.code.nmuncp, k.code.nseqnc, QDate(2023, 3, 15), kUnit, f.code, f.ident, 1, 2, "A", 99.0,
                        1201});
    fuels();
    EXPECT_EQ(rowsPerPage(), QList<int>({3}));
}

TEST_F(UnitMachinesFuelsTest, EachUnitsFuelPrintsOnlyThatUnitsStorages)
{
    // A transfer file may number a fuel in two units alike.
    const Fuel f;
    // Unit 1 gets a single storage of 15, unit 2 gets two of 71 and 72 under the same fuel code
    // and ident, so any mix-up between units shows in the capacities.
    fuel(f);
    storage(f, {.capacity = 15.0});
    store.db().execute("INSERT INTO COMBS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NCOMBS, NCOMBSIDENT, DCOMBS, PTEORENXFR, "
                       "QCOMBS, CUNIDDMEDDA) VALUES (?, ?, ?, 2, ?, ?, '', 0.5, 8.0, 2103)",
                       {k.code.nmuncp, k.code.nseqnc, k.ainfrm, f.code, f.ident});
    for (int s = 1; s <= 2; ++s)
        store.db().execute("INSERT INTO COMBSESTCG (NMUNCP, NSEQNC, AINFRM, NUNIDD, NCOMBS, NCOMBSIDENT, CESTCG, "
                           "CESTCGIDENT, IPOSCAESTCG, QCAPCDNOMNL, CUNIDDMEDDA) VALUES (?, ?, ?, 2, ?, ?, 1, ?, 'E', ?, "
                           "1201)",
                           {k.code.nmuncp, k.code.nseqnc, k.ainfrm, f.code, f.ident, s, 70.0 + s});

    // Reads only the page listed last, so it relies on the section it has just run fitting on one
    // page. Storage rows are those with a hard space first and a filled sixth cell: closing rows
    // have that cell empty, and fuel rows start with bold text.
    const auto capacities = [&](int unit) {
        report::UnitBuild u{b(), unit, kUnitName};
        report::secao_combustiveis(u);
        QStringList shown;
        for (const QStringList& row : tableRows(listed(ord.ListCount() - 1)))
            if (row.value(0) == "&nbsp;" && !row.value(5).isEmpty())
                shown << row.value(5);
        return shown;
    };
    EXPECT_EQ(capacities(kUnit), QStringList({"<center>15 m³</center>"}));
    EXPECT_EQ(capacities(2), QStringList({"<center>71 m³</center>", "<center>72 m³</center>"}));
}

// The 15 rows are, in insertion order, 2 for fuel 42, 6 for the diesel with its four storages, 2
// for 901, 3 for 902 with one storage, and 2 for 903. The indexes below depend on this layout.
TEST_F(UnitMachinesFuelsTest, FuelsPrintMissingCodesNullsAndEscapesWithoutLosingRows)
{
    // The dictionary's name under a blank own text; no sulphur, no storage.
    fuel({.code = 42, .description = QStringLiteral("  "), .sulphur = {}, .quantity = 350000.0, .unit = 1201});
    // Its own text wins; zero sulphur; every kind of tank position.
    const Fuel diesel{.description = QStringLiteral("Óleo diesel <S10> & aditivo"), .sulphur = 0.0};
    fuel(diesel);
    storage(diesel, {});
    storage(diesel, {.typeIdent = 2, .position = {}, .capacity = 0.0});
    storage(diesel, {.typeIdent = 3, .position = QStringLiteral("")});
    storage(diesel, {.type = 10, .position = QStringLiteral(" s ")});
    // The user's own code with its own text.
    fuel({.code = 901, .description = QStringLiteral("Biomassa & cavaco")});
    // The user's own code without a text, units and a storage type the
    // dictionaries lack: every box, and the rows still print.
    const Fuel unknown{.code = 902, .description = {}, .unit = 987654};
    fuel(unknown);
    storage(unknown, {.type = 99, .unit = 987655});
    // Blanks alone are no name either.
    fuel({.code = 903, .description = QStringLiteral("   ")});
    expectBox("Número do Combustível Não Cadastrado no Dicionário de Combustível = 902");
    expectBox("Código da Unidade de Medida da Quantidade de Combustível Não Cadastrado no Dicionário de Unidade de "
              "Medida = 987654");
    expectBox("Código de Estocagem do Combustível Não Cadastrado no Dicionário de Estocagem = 99");
    // The storage's capacity unit is reported with the same wording as the fuel's quantity unit,
    // so only the number tells the two boxes apart.
    expectBox("Código da Unidade de Medida da Quantidade de Combustível Não Cadastrado no Dicionário de Unidade de "
              "Medida = 987655");
    expectBox("Número do Combustível Não Cadastrado no Dicionário de Combustível = 903");

    fuels();
    store.dialogs.verifyDone();
    ASSERT_EQ(files(), 1);
    const auto rows = tableRows(page(0));
    ASSERT_EQ(rows.size(), 15);
    // The blank description gives way to the dictionary's name, and the missing sulphur prints as
    // a space, unlike the 0 of the diesel below.
    EXPECT_EQ(rows[0], QStringList({"<b><center>42</center></b>", "<b><center>1</center></b>", "<b>Gás natural</b>",
                                    "<b><center> </center></b>", "<b><center>350000 m³</center></b>"}));
    EXPECT_EQ(rows[1], QStringList({"&nbsp;", "", "", "", "", ""}));
    EXPECT_EQ(rows[2].mid(2, 3), QStringList({"<b>Óleo diesel &lt;S10&gt; &amp; aditivo</b>",
                                              "<b><center>0</center></b>", "<b><center>20 t</center></b>"}));
    EXPECT_EQ(rows[3], QStringList({"&nbsp;", "<center>1</center>", "<p align=\"left\">1</p>", "TANQUE", "Aérea",
                                    "<center>15 m³</center>"}));
    // A null position leaves the cell empty, while an empty text gives a hard space in the next
    // row. The position " s " is matched despite its blanks and lower case.
    EXPECT_EQ(rows[4].mid(4), QStringList({"", "<center>0 m³</center>"}));
    EXPECT_EQ(rows[5][4], "&nbsp;");
    EXPECT_EQ(rows[6].mid(3, 2), QStringList({"TAMBOR", "Semi-Enterrada"}));
    EXPECT_EQ(rows[8][2], "<b>Biomassa &amp; cavaco</b>");
    EXPECT_EQ(rows[10].mid(2, 3), QStringList({"<b></b>", "<b><center>0,5</center></b>", "<b><center>20  </center></b>"}));
    EXPECT_EQ(rows[11].mid(3), QStringList({" ", "Aérea", "<center>15  </center>"}));
    EXPECT_EQ(rows[12][0], "&nbsp;");
    // The stored blanks are printed as they are, although they count as no name and raise the box
    // for 903.
    EXPECT_EQ(rows[13][2], "<b>   </b>");
    expectGolden(0, QStringLiteral("unit_fuels_codes.html"));
}

TEST_F(UnitMachinesFuelsTest, FullDeclarationUnitPages)
{
    // Removes the step stored by SetUp, so that it cannot mix with the data of the full
    // declaration.
    store.db().execute("DELETE FROM EMPRSPROCS");
    const DeclarationKey full = testing_support::fullDeclarationWithEverySection(store.db());
    start(full);
    report::UnitBuild u{b(), 2, QStringLiteral("Utilidades")};
    report::secao_maquinas(u);
    report::secao_combustiveis(u);
    // One page per section is required here: the golden indexes 0 and 1 follow the order of the
    // two calls above.
    ASSERT_EQ(ord.ListCount(), 2);
    expectGolden(0, QStringLiteral("unit_machines_fixture.html"));
    expectGolden(1, QStringLiteral("unit_fuels_fixture.html"));
    EXPECT_TRUE(secoes().tem_secao[2][4]);
    EXPECT_TRUE(secoes().tem_secao[2][5]);
}

}  // namespace
