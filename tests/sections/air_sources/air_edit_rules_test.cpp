/*
 * Exercises the rules and the database store behind the air-source edit screens: steps, sources,
 * materials, pollutants and control equipment. Rule tests feed text as typed into draft structs
 * and compare the first complaint, while store tests write through the store and read back either
 * with raw SQL or with the store's own row readers. The database tests share a fixture that builds
 * one declaration, includes step 2 in it and gives that step one source, so their writes hang from
 * those two keys. Near misses recur throughout: the same machine with another identifier, or the
 * same step with another process code, must not match.
 */
#include "sections/air_sources/air_edit_rules.h"
#include "sections/air_sources/air_edit_store.h"

#include "core/dictionary_store.h"
#include "support/fixtures.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

namespace store = air_sources::edit_store;
namespace rules = air_sources::edit_rules;
using air_sources::SourceKey;
using air_sources::StepKey;
using testing_support::DeclarationData;

namespace {

// What a check gives, for one line of a table.
struct Expected {
    QString message;  // empty: the check passes
    // Name of the control the result points to; empty when the check names none.
    QString control;
    // The defaults for icon and title describe the usual refusal, so a table row needs only
    // message and control. Results shown without icon and title are built with plainBox instead.
    platform::Icon icon = platform::Icon::Critical;
    QString title = platform::kProgramTitle;
};

// Compares all four fields of a result, or its absence when the expected message is empty.
// Streaming r->message is sound there because gtest evaluates the streamed part only when the
// expectation fails, which is when r holds a value.
void expectResult(const core::CheckResult& r, const Expected& e, const QString& what)
{
    // The label is the only clue to which table row failed, since every row reports from the same
    // lines here.
    SCOPED_TRACE(what.toStdString());
    if (e.message.isEmpty()) {
        EXPECT_FALSE(r.has_value()) << r->message.toStdString();
        return;
    }
    // ASSERT leaves this helper before r is dereferenced; the calling test carries on with its
    // next row.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->message, e.message);
    EXPECT_EQ(r->control, e.control);
    EXPECT_EQ(r->icon, e.icon);
    EXPECT_EQ(r->title, e.title);
}

// Expected result of the duplicate checks made on saving: no icon and an empty title. Both are set
// explicitly because the struct's defaults would demand the critical icon and the program title.
Expected plainBox(const QString& message, const QString& control = {})
{
    return {message, control, platform::Icon::None, QString()};
}

// Unit 1 with steps 1, 2 and 10 (2 and 10 share a process code); step 2
// holds dictionary machine 1060 twice, a power-only machine 1030 and an own
// machine 999001 on an unknown capacity unit; step 10 holds 1002.
class AirEdit : public ::testing::Test {
protected:
    // Builds the data from the outside in: declaration, processes, machines, chimneys and
    // dictionary entries, then the included step and its source. Steps 1 and 10 exist as processes
    // but are not included, which leaves them free for tests that need a step not yet there.
    AirEdit()
    {
        // Must come first, because exec puts this key in front of the parameters of each keyed
        // statement.
        key = testing_support::fullDeclarationWithOneUnit(db());
        // A step key pairs the step number with its process code. The code of step 1 is read from
        // the stored row, so the tests don't depend on what the support fixture chose.
        step1 = {1, db().scalar("SELECT NPROCS FROM EMPRSPROCS WHERE NUNIDD = 1 AND NPROCSIDENT = 1")
                        .toLongLong()};
        for (int n : {2, 10})
            exec("INSERT INTO EMPRSPROCS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DPROCS) "
                 "VALUES (?, ?, ?, 1, ?, 777, ?)",
                 {n, n == 2 ? "Pintura" : "Secagem"});
        // Identifiers 1 and 3 leave a gap at 2, which a later test uses as a machine that does not
        // exist.
        machine(2, 1060, 1, 5.0, 2401);
        machine(2, 1060, 3, QVariant(), 3406);
        // Both capacity and its unit are null, so a query that requires a matching unit row would
        // lose this machine.
        machine(2, 1030, 1, QVariant(), QVariant());
        // This machine carries its name in DFONTE of the row itself, whereas those added by
        // machine() leave that column out and take their name from the dictionary.
        exec("INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, QFONTE, QCAPCD, "
             "CUNIDDMEDDA1, DFONTE, NPROCSIDENT) VALUES (?, ?, ?, 1, 999001, 1, 1, 8, 55555, 'Estufa própria', 2)");
        // Belongs to another step, so it shows up as a fifth entry if the machine list of step 2
        // stops filtering by step.
        machine(10, 1002, 1, 1.0, 2401);
        // Inserted as 3 then 1, so that the expected list 1, 3 proves sorting and not insertion
        // order.
        for (int c : {3, 1})
            exec("INSERT INTO ARCHAMN (NMUNCP, NSEQNC, AINFRM, NCHAMNIDENT) VALUES (?, ?, ?, ?)", {c});
        // Dictionary tables have no declaration key, hence the false. The names run against the
        // codes: Absorvedor is 902 yet sorts before Ciclone, 901.
        exec("INSERT INTO DICNRECP (NECP, DECP) VALUES (901, 'Ciclone'), (902, 'Absorvedor')", {}, false);
        // The last column decides whether a pollutant is offered: Esgoto has 0 and must be missing
        // from the list.
        exec("INSERT INTO DICNRPOLNT (NPOLNT, DPOLNT, CSIGLAPOLNT, IINVNT) VALUES "
             "(901, 'Zinco', 'Zn', 1), (902, 'Amônia', 'NH3', 1), (903, 'Esgoto', 'E', 0)",
             {}, false);
        step2 = {2, 777};
        // The source values are hours per day, days per year and chimney: 8, 200 and chimney 1.
        // Later tests rely on them to show that writes to another source leave this one alone.
        store::insertStep(db(), key, 1, step2);
        store::insertSource(db(), key, 1, step2, source, {8, 200, 1});
    }

    platform::Database& db() { return test.db(); }

    // Every statement with the declaration's key first, unless told.
    void exec(const QString& sql, const QVariantList& extra = {}, bool keyed = true)
    {
        // The key supplies the first three placeholders, so a keyed statement has to name NMUNCP,
        // NSEQNC and AINFRM first and the extra values after them in the same order.
        QVariantList p = keyed ? core::keyParams(key) : QVariantList{};
        p += extra;
        db().execute(sql, p);
    }

    // Adds a machine to unit 1. An invalid QVariant for capacity or unit is stored as null.
    void machine(int step, qint64 code, int ident, const QVariant& capacity, const QVariant& capacityUnit)
    {
        exec("INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, QFONTE, QCAPCD, "
             "CUNIDDMEDDA1, NPROCSIDENT) VALUES (?, ?, ?, 1, ?, ?, 2, ?, ?, ?)",
             {code, ident, capacity, capacityUnit, step});
    }

    // Expected names are looked up here instead of being written out, so the tests hold whatever
    // wording the dictionary uses.
    QString dictionaryName(qint64 code)
    {
        return db().scalar("SELECT DFONTE FROM DICNRFONTE WHERE CFONTE = ?", {code}).toString();
    }

    // Reads a table directly, so that a write is checked without trusting the store's own readers.
    // The extra text is glued onto the WHERE clause and must therefore start with " AND"; its
    // parameters follow the three key values.
    platform::Row row(const QString& table, const QString& extra = {}, const QVariantList& params = {})
    {
        QVariantList p = core::keyParams(key);
        p += params;
        return db().current("SELECT * FROM " + table + " WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?" + extra, p);
    }

    testing_support::TestStore test;
    testing_support::DeclarationKey key;
    // A process of the unit that is not included as a step, used to show that a step lookup does
    // not fall back on the process table.
    StepKey step1;
    StepKey step2;
    // Machine 1060 with identifier 3. Identifier 1 of the same code is a machine of the step but
    // not a stored source, which makes it the usual near miss.
    SourceKey source{1060, 3};
};

// The identifier appears in braces only above 1: identifiers 0 and 1 both give "Caldeira", 2 gives
// "Caldeira {2}". A name without a suffix reads back as 1.
TEST(AirEditNames, SourceNamesAndIdentifiersBothWays)
{
    const struct {
        QString description;
        qint32 ident;
        QString name;
    } cases[] = {{"Caldeira", 1, "Caldeira"}, {"Caldeira", 0, "Caldeira"}, {"Caldeira", 2, "Caldeira {2}"},
                 {"Forno {antigo}", 1, "Forno {antigo}"}, {"Caldeira", 12, "Caldeira {12}"}};
    for (const auto& c : cases) {
        EXPECT_EQ(rules::sourceName(c.description, c.ident), c.name);
        // Two kinds of row can't make the round trip: identifier 0 comes back as 1, and a
        // description with braces of its own could be taken for a suffix.
        if (!c.description.contains('{') && c.ident != 0) {
            EXPECT_EQ(rules::sourceIdent(c.name), c.ident) << c.name.toStdString();
        }
    }
    EXPECT_EQ(rules::sourceIdent("Caldeira"), 1);
    EXPECT_EQ(rules::sourceIdent("Caldeira {3}"), 3);
    // The number is taken from the front, so a dash and a digit inside the description don't
    // disturb it: "10 - Secagem - 2" gives 10.
    EXPECT_EQ(rules::stepNumber(rules::stepItem(10, "Secagem - 2")), 10);
    EXPECT_EQ(rules::stepItem(7, "Pintura"), "7 - Pintura");
}

TEST(AirEditNames, ChimneyNineNineNineIsNone)
{
    // 999 is stored when no chimney is chosen and is shown as an empty box, so the number must not
    // reach the screen as if it were a real chimney.
    EXPECT_EQ(rules::chimneyValue(""), 999);
    EXPECT_EQ(rules::chimneyValue("4"), 4);
    EXPECT_EQ(rules::chimneyShown(999), "");
    EXPECT_EQ(rules::chimneyShown(4), "4");
}

TEST(AirEditNames, MethodsByPosition)
{
    ASSERT_EQ(rules::methods().size(), 4);
    EXPECT_EQ(rules::methods().at(2), "Estimado utilizando outros Padrões de Emissão");
    // Stored codes count from 1 and list positions from 0, so code 4 is position 3. Zero, 5 and
    // null have no position and give -1, which means nothing selected; converting -1 back gives
    // code 0.
    EXPECT_EQ(rules::methodIndex(1), 0);
    EXPECT_EQ(rules::methodIndex(4), 3);
    for (const QVariant& bad : {QVariant(0), QVariant(5), QVariant()})
        EXPECT_EQ(rules::methodIndex(bad), -1);
    EXPECT_EQ(rules::methodCode(2), 3);
    EXPECT_EQ(rules::methodCode(-1), 0);
}

TEST(AirEditTyping, KeyFilters)
{
    // A filter takes the key by reference and sets it to 0 to swallow it. The decimal filter also
    // needs the text so far: a point after "1" becomes a comma, but after "1,2" it is dropped
    // because a number has one comma. Return passes the hours box and is swallowed by the decimal
    // box.
    const struct {
        char typed;
        QString text;
        qint16 hours;    // what the hours box lets through
        qint16 decimal;  // what a decimal box lets through
    } cases[] = {{'5', "", '5', '5'},   {'a', "", 0, 0},      {'.', "1", 0, ','}, {',', "1,", 0, 0},
                 {'.', "1,2", 0, 0},   {'\r', "1", '\r', 0}, {'\b', "1", '\b', '\b'}, {'-', "", 0, 0}};
    for (const auto& c : cases) {
        // Each filter gets its own copy, since it overwrites the key it is given.
        qint16 h = c.typed;
        rules::hoursKey(h);
        EXPECT_EQ(h, c.hours) << c.typed;
        qint16 d = c.typed;
        rules::decimalKey(d, c.text);
        EXPECT_EQ(d, c.decimal) << c.typed << " after " << c.text.toStdString();
    }
    EXPECT_EQ(rules::repetitionShown("r"), "R");
}

TEST_F(AirEdit, StepsAreListedByNumberAndIncludedOnce)
{
    // The order is numeric: sorted as text, 10 would come before 2.
    const QList<store::Step> steps = store::unitSteps(db(), key, 1);
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0].nprocsident, 1);
    EXPECT_EQ(steps[1].nprocsident, 2);
    EXPECT_EQ(steps[2].nprocsident, 10);
    EXPECT_EQ(steps[2].nprocs, 777);

    expectResult(rules::stepCheck(""), {"Preenchimento Obrigatório do Processo", "txtdetapa"}, "empty");
    expectResult(rules::stepCheck("1 - x"), {}, "chosen");
    // The duplicate check looks at included steps of the given unit, not at its processes, so step
    // 10 passes here although its process exists.
    expectResult(rules::stepDuplicate(db(), key, 1, 2), plainBox("Etapa já cadastrada"), "step 2");
    expectResult(rules::stepDuplicate(db(), key, 1, 10), {}, "step 10");
    expectResult(rules::stepDuplicate(db(), key, 2, 2), {}, "another unit");

    store::insertStep(db(), key, 1, {10, 777});
    EXPECT_EQ(row("AR", " AND NPROCSIDENT = 10")["NPROCS"].toLongLong(), 777);
    // Including a step twice is an engine error. The friendly message comes only from
    // stepDuplicate, so a caller has to ask it before inserting.
    EXPECT_THROW(store::insertStep(db(), key, 1, {10, 777}), platform::EngineError);
}

TEST_F(AirEdit, StepHandOverShowsTheStepsOwnDescription)
{
    store::insertStep(db(), key, 1, {10, 777});
    // Steps 2 and 10 share the process code; each keeps its own name.
    const auto two = store::stepRow(db(), key, 1, step2);
    // Looking up the description by process code 777 alone could return either step's name, so the
    // step number has to take part in the lookup.
    const auto ten = store::stepRow(db(), key, 1, {10, 777});
    ASSERT_TRUE(two && ten);
    EXPECT_EQ(rules::stepItem(two->nprocsident, two->dprocs), "2 - Pintura");
    EXPECT_EQ(rules::stepItem(ten->nprocsident, ten->dprocs), "10 - Secagem");
    // Number and process code must both match: 778 is wrong for step 2, and step 1 was not
    // included.
    EXPECT_FALSE(store::stepRow(db(), key, 1, {2, 778}));
    EXPECT_FALSE(store::stepRow(db(), key, 1, step1));
}

TEST_F(AirEdit, MachinesOfTheStepAndTheChosenOne)
{
    // The list has to merge dictionary machines, repeated machines and the declaration's own
    // machine, and must keep those without capacity or a known unit.
    const QList<store::Machine> list = store::stepMachines(db(), key, 1, 2);
    QStringList names;
    for (const store::Machine& m : list)
        names << rules::sourceName(m.description, m.nfonteident);
    QStringList expected{dictionaryName(1060), dictionaryName(1060) + " {3}", dictionaryName(1030),
                         "Estufa própria"};
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    // Four entries mean that nothing was lost for a missing unit and nothing came in from step 10.
    EXPECT_EQ(names.size(), 4);
    for (const QString& n : expected)
        EXPECT_TRUE(names.contains(n)) << n.toStdString();
    // Machines with the same description follow each other by identifier, the plain name first.
    EXPECT_EQ(names.indexOf(dictionaryName(1060)) + 1, names.indexOf(dictionaryName(1060) + " {3}"));

    // A power-only machine (no capacity, no capacity unit) is found, empty.
    const auto powerOnly = store::machine(db(), key, 1, {1030, 1});
    ASSERT_TRUE(powerOnly);
    // Null is kept apart from zero: a machine without capacity must not look like one with
    // capacity 0.
    EXPECT_TRUE(powerOnly->capacity.isNull());
    EXPECT_EQ(powerOnly->unitSymbol, "");
    // Capacity unit 55555 has no symbol to show, so the symbol is empty and the machine is still
    // found.
    const auto own = store::machine(db(), key, 1, {999001, 1});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->description, "Estufa própria");
    EXPECT_EQ(own->unitSymbol, "");
    // The choice shows the symbol as stored.
    EXPECT_EQ(store::machine(db(), key, 1, source)->unitSymbol, "N/A");
    EXPECT_FALSE(store::machine(db(), key, 1, {1060, 2}));

    EXPECT_EQ(store::chimneys(db(), key), (QList<qint32>{1, 3}));
}

TEST_F(AirEdit, SourceChecksInOrder)
{
    const QString h = "txtqPerdoFuncmHora";
    const QString d = "txtqPerdoFuncmDia";
    // Each row shows which complaint wins. The choice of a source is checked only on inclusion;
    // then come hours, then days. The bounds are inclusive: 24 hours passes and the check moves on
    // to the missing days, 25 is refused, 366 days passes and 367 is refused. Zero is accepted for
    // both.
    const struct {
        rules::SourceDraft draft;
        bool include;
        Expected expected;
    } cases[] = {
        {{false, "8", "200", ""}, true, {"Seleção Obrigatória da Fonte", "cmbdfonte"}},
        {{false, "8", "200", ""}, false, {}},
        {{true, "", "", ""}, true, {"Preenchimento Obrigatório das Horas/Dia de Funcionamento", h}},
        {{true, "25", "", ""}, true, {"Preenchimento Incorreto das Horas/Dia de Funcionamento", h}},
        {{true, "24", "", ""}, false, {"Preenchimento Obrigatório dos Dias/Ano de Funcionamento", d}},
        {{true, "0", "367", ""}, true, {"Preenchimento Incorreto dos Dias/Ano de Funcionamento", d}},
        {{true, "0", "366", ""}, true, {}},
        {{true, "0", "0", "3"}, false, {}},
    };
    int i = 0;
    for (const auto& c : cases)
        expectResult(rules::sourceCheck(c.draft, c.include), c.expected, QString::number(i++));

    // A duplicate means the same code and the same identifier, so a second machine 1060 can still
    // be added.
    expectResult(rules::sourceDuplicate(db(), key, 1, 2, source), plainBox("Fonte já cadastrada"), "same");
    expectResult(rules::sourceDuplicate(db(), key, 1, 2, {1060, 1}), {}, "other identifier");
    // The empty chimney box turns into 999 on the way to the store.
    const store::SourceValues v = rules::sourceValues({true, "8", "200", ""});
    EXPECT_EQ(v.chimney, 999);
    EXPECT_EQ(v.hoursPerDay, 8);
}

TEST_F(AirEdit, SourceWritesAndHandOver)
{
    store::insertSource(db(), key, 1, step2, {1030, 1}, {24, 366, 999});
    auto r = row("ARFONTE", " AND CFONTE = 1030");
    EXPECT_EQ(r["NPROCS"].toLongLong(), 777);
    EXPECT_EQ(r["QHORADIA"].toInt(), 24);
    EXPECT_EQ(r["QDIAANO"].toInt(), 366);
    EXPECT_EQ(r["NCHAMNIDENT"].toInt(), 999);

    store::updateSource(db(), key, 1, step2, {1030, 1}, {2, 3, 1});
    r = row("ARFONTE", " AND CFONTE = 1030");
    EXPECT_EQ(r["QHORADIA"].toInt(), 2);
    EXPECT_EQ(r["NCHAMNIDENT"].toInt(), 1);
    // The source set up by the fixture still has its 8 hours, so the update touched only the row
    // with the given key.
    EXPECT_EQ(row("ARFONTE", " AND CFONTE = 1060")["QHORADIA"].toInt(), 8);
    // An update that matches no row throws instead of passing silently; here the process code 778
    // is wrong.
    EXPECT_THROW(store::updateSource(db(), key, 1, {2, 778}, {1030, 1}, {2, 3, 1}), platform::EngineError);

    // The handed-over power-only machine: no capacity, no unit.
    store::updateSource(db(), key, 1, step2, {1030, 1}, {2, 3, 999});
    // sourceRow joins the stored values with the machine's data, which is what the edit form
    // receives when a source is opened.
    const auto powerOnly = store::sourceRow(db(), key, 1, step2, {1030, 1});
    ASSERT_TRUE(powerOnly);
    EXPECT_EQ(powerOnly->machine.description, dictionaryName(1030));
    EXPECT_TRUE(powerOnly->machine.capacity.isNull());
    EXPECT_EQ(powerOnly->machine.unitSymbol, "");
    EXPECT_EQ(rules::chimneyShown(powerOnly->chimney), "");

    // "N/A" shows empty; the name carries the identifier.
    const auto third = store::sourceRow(db(), key, 1, step2, source);
    ASSERT_TRUE(third);
    EXPECT_EQ(rules::sourceName(third->machine.description, third->machine.nfonteident),
              dictionaryName(1060) + " {3}");
    // The same machine gives "N/A" through store::machine, used when choosing, and an empty symbol
    // through sourceRow, used when reopening. The two readers must stay different.
    EXPECT_EQ(third->machine.unitSymbol, "");
    EXPECT_EQ(third->hoursPerDay.toInt(), 8);
    EXPECT_EQ(rules::chimneyShown(third->chimney), "1");

    store::insertSource(db(), key, 1, step2, {999001, 1}, {1, 1, 999});
    const auto own = store::sourceRow(db(), key, 1, step2, {999001, 1});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->machine.description, "Estufa própria");
    EXPECT_EQ(own->machine.capacity.toDouble(), 8);

    // A machine of the step is not yet a source: without a stored row there is nothing to hand
    // over.
    EXPECT_FALSE(store::sourceRow(db(), key, 1, step2, {1060, 1}));
}

TEST_F(AirEdit, MaterialChecksInOrder)
{
    const QString q = "txtqMatriPrima";
    const QString unitMsg = "Seleção Obrigatória da Unidade da Quantidade de Material";
    const QString qtyMsg = "Preenchimento Obrigatório da Quantidade de Material";
    // The order is code, description, quantity, unit. A blank description counts as missing, a
    // lone comma counts as an empty quantity, and 0 is a valid quantity. The draft's last flag
    // decides where the focus goes when the unit is missing: true names the unit search box, false
    // names no control.
    const struct {
        rules::MaterialDraft draft;
        bool include;
        Expected expected;
    } cases[] = {
        {{"", "", "1", "t", 2101, false}, true, {"Seleção Obrigatória do Material", "txtPesquisa"}},
        {{"99990001", " ", "1", "t", 2101, false}, true, {"Seleção Obrigatória do Material", "txtdMatriPrima"}},
        {{"5", "", "1", "t", 2101, false}, false, {"Seleção Obrigatória do Material", "txtdMatriPrima"}},
        {{"5", "Areia", "", "t", 2101, false}, true, {qtyMsg, q}},
        {{"5", "Areia", ",", "t", 2101, false}, false, {qtyMsg, q}},
        {{"5", "Areia", "0", "", 0, true}, true, {unitMsg, "txtPesquisa_Medidas"}},
        {{"5", "Areia", "0", "", 0, false}, false, {unitMsg, ""}},
        {{"5", "Areia", "99999999,99", "t", 2101, false}, true, {}},
    };
    int i = 0;
    for (const auto& c : cases)
        expectResult(rules::materialCheck(c.draft, c.include), c.expected, QString::number(i++));

    const QString tooLarge = "Quantidade de Matéria Prima Inválida. Valor tem de ser inferior a 100000000";
    // The limit is exclusive: 100000000 is refused and 99999999,99 passes. An empty box may be
    // left, since materialCheck reports it on saving.
    expectResult(rules::materialQuantityLeave("100000000"), {tooLarge, q}, "too large");
    expectResult(rules::materialQuantityLeave("99999999,99"), {}, "largest");
    expectResult(rules::materialQuantityLeave(""), {}, "empty");

    // Conversion trims the description and reads the comma as the decimal mark: "1234,5" becomes
    // 1234.5.
    const rules::MaterialDraft d{"99990002", "  Areia fina ", "1234,5", "t", 2101, false};
    const store::MaterialValues v = rules::materialValues(d);
    EXPECT_EQ(v.code, 99990002);
    EXPECT_DOUBLE_EQ(v.quantity, 1234.5);
    EXPECT_EQ(v.description, "Areia fina");
}

// A unit shown without its code was never picked: the row would be stored
// with unit 0 and lost to the lists.
TEST_F(AirEdit, AMaterialUnitWithoutItsCodeIsRefused)
{
    const QString unitMsg = "Seleção Obrigatória da Unidade da Quantidade de Material";
    // The rule holds both when including and when altering, so both paths are run.
    for (const bool include : {true, false})
        expectResult(rules::materialCheck({"5", "Areia", "1", "t vapor/h", 0, true}, include),
                     {unitMsg, "txtPesquisa_Medidas"}, include ? "include" : "alter");
}

TEST_F(AirEdit, MaterialListsAndNumbering)
{
    namespace dict = core::dictionary;
    // With no user material stored there is no highest code at all, which callers must tell apart
    // from a number.
    EXPECT_FALSE(dict::highestUserCode(db(), dict::Kind::MatriPrimaAr));
    // A second declaration under another key, so that numbering and choices can be shown to look
    // beyond the current one.
    const auto other = testing_support::fullDeclarationWithOneUnit(db(), DeclarationData{258, 7654320});
    db().execute("INSERT INTO ARFONTEMATRIPRIMA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, "
                 "NFONTEIDENT, CMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA, DMATRIPRIMA) "
                 "VALUES (?, ?, ?, 1, 1, 1, 1060, 1, 99990007, 1, 2101, 'Borra de tinta')",
                 core::keyParams(other));
    // A material this screen writes numbers the next one, whatever the
    // declaration; a dictionary code does not.
    store::insertMaterial(db(), key, 1, step2, source, {99990003, 1, 2101, "Cavaco"});
    store::insertMaterial(db(), key, 1, step2, source, {98000000, 1, 2101, ""});
    // The highest code comes from the other declaration, 99990007, although the current one has
    // reached only 99990003.
    EXPECT_EQ(dict::highestUserCode(db(), dict::Kind::MatriPrimaAr), 99990007);

    // Counts matches instead of stopping at the first, so a material offered twice fails too. The
    // entry exists only as a row of the other declaration, not in the dictionary.
    int borra = 0;
    for (const store::Item& i : store::materialChoices(db()))
        borra += i.text == "Borra de tinta" && i.code == 99990007;
    EXPECT_EQ(borra, 1);

    const QList<store::Item> units = store::materialUnits(db());
    ASSERT_FALSE(units.isEmpty());
    // Only units from these three code ranges may be offered for a quantity of material.
    for (const store::Item& u : units)
        EXPECT_TRUE((u.code >= 1201 && u.code <= 1299) || (u.code >= 2101 && u.code <= 2199) ||
                    (u.code >= 7450 && u.code <= 7455))
            << u.code;
    EXPECT_EQ(store::unitSymbol(db(), 1201), QString("m³"));
}

TEST_F(AirEdit, MaterialWritesDuplicatesAndHandOver)
{
    // Takes whichever dictionary material has the lowest code, so no particular one is assumed.
    const qint64 dictionary = db().scalar("SELECT MIN(CMATRIPRIMA) FROM DICNRMATRIPRIMA").toLongLong();
    // The code decides what happens to the description: for a dictionary material the typed text
    // is dropped and null is stored, for an own material such as 99990001 it is trimmed and kept.
    store::insertMaterial(db(), key, 1, step2, source, {dictionary, 3.5, 1201, "typed over"});
    store::insertMaterial(db(), key, 1, step2, source, {99990001, 2, 2101, " Areia fina "});
    EXPECT_TRUE(row("ARFONTEMATRIPRIMA", " AND CMATRIPRIMA = ?", {dictionary})["DMATRIPRIMA"].isNull());
    EXPECT_EQ(row("ARFONTEMATRIPRIMA", " AND CMATRIPRIMA = 99990001")["DMATRIPRIMA"].toString(), "Areia fina");

    // Altering follows the same rule, so "Outra" must not end up in the row of a dictionary
    // material.
    store::updateMaterial(db(), key, 1, step2, source, {dictionary, 7, 2101, "Outra"});
    auto r = row("ARFONTEMATRIPRIMA", " AND CMATRIPRIMA = ?", {dictionary});
    EXPECT_TRUE(r["DMATRIPRIMA"].isNull());
    EXPECT_EQ(r["QMATRIPRIMA"].toDouble(), 7);
    EXPECT_EQ(r["CUNIDDMEDDA"].toInt(), 2101);
    store::updateMaterial(db(), key, 1, step2, source, {99990001, 4, 1201, "Areia grossa "});
    EXPECT_EQ(row("ARFONTEMATRIPRIMA", " AND CMATRIPRIMA = 99990001")["DMATRIPRIMA"].toString(), "Areia grossa");
    EXPECT_THROW(store::updateMaterial(db(), key, 1, step2, source, {99990009, 4, 1201, "x"}),
                 platform::EngineError);

    expectResult(rules::materialDuplicate(db(), key, 1, step2, source, dictionary),
                 plainBox("Material já cadastrado"), "include");
    expectResult(rules::materialDuplicate(db(), key, 1, step2, {1060, 1}, dictionary), {}, "other source");
    // Picking from the list has its own check with a critical icon, and it also asks for the
    // control to be emptied. The last argument chooses the wording: "M" speaks of raw material,
    // "P" of a product.
    const auto pickM = rules::materialPickDuplicate(db(), key, 1, step2, source, dictionary, "M");
    expectResult(pickM, {"Matéria Prima já Cadastrada", "txtPesquisa"}, "pick M");
    EXPECT_TRUE(pickM->emptiesControl);
    expectResult(rules::materialPickDuplicate(db(), key, 1, step2, source, dictionary, "P"),
                 {"Produto já Cadastrado", "txtPesquisa"}, "pick P");

    const auto own = store::materialRow(db(), key, 1, step2, source, 99990001);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->own());
    EXPECT_EQ(own->description, "Areia grossa");
    EXPECT_EQ(own->unitSymbol, "m³");
    EXPECT_EQ(own->unitCode, 1201);
    // The stored description is null here, so the name handed over has to come from the
    // dictionary.
    const auto dict = store::materialRow(db(), key, 1, step2, source, dictionary);
    ASSERT_TRUE(dict);
    EXPECT_FALSE(dict->own());
    EXPECT_EQ(dict->description,
              db().scalar("SELECT DMATRIPRIMA FROM DICNRMATRIPRIMA WHERE CMATRIPRIMA = ?", {dictionary}).toString());
    EXPECT_FALSE(store::materialRow(db(), key, 1, step2, {1060, 1}, dictionary));
}

TEST_F(AirEdit, PollutantChecksInOrder)
{
    const QString c = "txtnconcn";
    const QString e = "txtnEmiss";
    const QString m = "txtdFormaObtnc";
    // The order is pollutant, concentration, method, rate, rate method. Both numbers must be above
    // zero, below 10000 and have at most three decimals: "9999,999" passes and "1,0001" does not.
    // The pollutant is checked only on inclusion and the rate method only on alteration, so -1
    // there does no harm when including.
    const struct {
        rules::PollutantDraft draft;
        bool include;
        Expected expected;
    } cases[] = {
        {{"", "1", 0, "1", -1}, true, {"Seleção Obrigatória do Poluente", "txtdPolntConsl"}},
        {{"", "1", 0, "1", 0}, false, {}},
        {{"901", ",", 0, "1", -1}, true, {"Preenchimento Obrigatório da Concentração do Poluente", c}},
        {{"901", "0,000", 0, "1", -1}, true,
         {"Preenchimento Incorreto da Concentração do Poluente. Tem de ser maior que zero.", c}},
        {{"901", "10000", 0, "1", -1}, true,
         {"Preenchimento Incorreto da Concentração do Poluente. Tem de ser menor que 10000.", c}},
        {{"901", "1,0001", 0, "1", -1}, true,
         {"Preenchimento Incorreto da Concentração do Poluente. Tem de ter no máximo 3 casas decimais.", c}},
        {{"901", "9999,999", -1, "1", -1}, true,
         {"Preenchimento Obrigatório da Forma de Obtenção da Concentração do Poluente.", m}},
        {{"901", "2,007", 1, " ", -1}, true, {"Preenchimento Obrigatório da Taxa de Emissão do Poluente", e}},
        {{"901", "2,007", 1, ",", -1}, true, {"Preenchimento Obrigatório da Taxa de Emissão do Poluente", e}},
        {{"901", "1,1", 1, "0", -1}, true,
         {"Preenchimento Incorreto da Taxa de Emissão do Poluente. Tem de ser maior que zero.", e}},
        {{"901", "1,1", 1, "10000,5", -1}, true,
         {"Preenchimento Incorreto da Taxa de Emissão do Poluente. Tem de ser menor que 10000.", e}},
        {{"901", "1,1", 1, "3,1234", -1}, true,
         {"Preenchimento Incorreto da Taxa de Emissão do Poluente. Tem de ter no máximo 3 casas decimais.", e}},
        {{"901", "1,1", 1, "3,12", -1}, true, {}},
        // A stored rate method outside 1 to 4 is refused on the shown list.
        {{"901", "1,1", 1, "3,12", -1}, false,
         {"Preenchimento Obrigatório da Forma de Obtenção da Taxa de Emissão do Poluente.", m}},
    };
    int i = 0;
    for (const auto& t : cases)
        expectResult(rules::pollutantCheck(t.draft, t.include), t.expected, QString::number(i++));

    // The draft holds a list position and the stored value is a code, so position 2 becomes method
    // 3.
    const store::PollutantValues v = rules::pollutantValues({"901", "9999,999", 2, "1,5", -1});
    EXPECT_EQ(v.code, 901);
    EXPECT_DOUBLE_EQ(v.concentration, 9999.999);
    EXPECT_EQ(v.method, 3);
    EXPECT_DOUBLE_EQ(v.rate, 1.5);
}

TEST_F(AirEdit, PollutantWritesDuplicatesAndHandOver)
{
    const QList<store::Item> list = store::pollutants(db());
    QStringList names;
    for (const store::Item& i : list)
        names << i.text;
    EXPECT_TRUE(names.contains("Amônia") && names.contains("Zinco"));
    EXPECT_FALSE(names.contains("Esgoto"));

    // Inserting writes one method into both method columns and sets fixed unit codes for
    // concentration and rate; the caller supplies neither unit.
    store::insertPollutant(db(), key, 1, step2, source, {901, 2.007, 3, 1.5});
    auto r = row("ARPOLNT", " AND NPOLNT = 901");
    EXPECT_EQ(r["CUNIDDMEDDA"].toInt(), 9107);
    EXPECT_EQ(r["CUNIDDMEDDA1"].toInt(), 2412);
    EXPECT_EQ(r["IFORMAOBTNC"].toInt(), 3);
    EXPECT_EQ(r["IFORMAOBTNC1"].toInt(), 3);
    EXPECT_DOUBLE_EQ(r["QCONCN"].toDouble(), 2.007);

    // Makes the two method columns differ, which insertPollutant can't do, to show that the reader
    // takes each from its own column.
    db().execute("UPDATE ARPOLNT SET IFORMAOBTNC1 = 4");
    const auto handed = store::pollutantRow(db(), key, 1, step2, source, 901);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->symbol, "Zn");
    EXPECT_EQ(rules::methodIndex(handed->method), 2);
    EXPECT_EQ(rules::methodIndex(handed->rateMethod), 3);
    EXPECT_EQ(rules::numberShown(handed->concentration), "2,007");

    // An update sets both methods again, so the 4 written above is replaced by 1 as well, while
    // the concentration unit stays as inserted.
    store::updatePollutant(db(), key, 1, step2, source, {901, 5, 1, 6});
    r = row("ARPOLNT", " AND NPOLNT = 901");
    EXPECT_EQ(r["IFORMAOBTNC"].toInt(), 1);
    EXPECT_EQ(r["IFORMAOBTNC1"].toInt(), 1);
    EXPECT_EQ(r["QEMISSPOTNC"].toDouble(), 6);
    EXPECT_EQ(r["CUNIDDMEDDA"].toInt(), 9107);
    EXPECT_THROW(store::updatePollutant(db(), key, 1, step2, source, {902, 5, 1, 6}), platform::EngineError);

    // Saving a duplicate gives a plain box without a control; picking one gives the critical
    // message and names the search box.
    expectResult(rules::pollutantDuplicate(db(), key, 1, step2, source, 901), plainBox("Poluente já cadastrado"),
                 "include");
    expectResult(rules::pollutantPickDuplicate(db(), key, 1, step2, source, 901),
                 {"Poluente já Cadastrado", "txtdPolntConsl"}, "pick");
    expectResult(rules::pollutantDuplicate(db(), key, 1, step2, {1060, 1}, 901), {}, "other identifier");
    EXPECT_FALSE(store::pollutantRow(db(), key, 1, step2, source, 902));
}

TEST_F(AirEdit, EquipmentChecksInOrder)
{
    const QString s = "txtnSeqncECP";
    const QString q = "txtqECP";
    // There is no include flag, as the rules are the same either way. A sequence that is no
    // number, such as "a", is reported as not greater than zero. A lone comma in the quantity also
    // counts as zero, not as empty as it does for materials. The repetition may be R in either
    // case or blank.
    const struct {
        rules::EquipmentDraft draft;
        Expected expected;
    } cases[] = {
        {{"", "1", "1", ""}, {"Seleção Obrigatória do ECP", "txtdECPConsl"}},
        {{"901", " ", "1", ""}, {"Preenchimento Obrigatório da Seqüência do ECP", s}},
        {{"901", "a", "1", ""}, {"Preenchimento Incorreto da Seqüência do ECP. Tem de ser maior que zero.", s}},
        {{"901", "0", "1", ""}, {"Preenchimento Incorreto da Seqüência do ECP. Tem de ser maior que zero.", s}},
        {{"901", "1", "", ""}, {"Preenchimento Obrigatório da Quantidade de ECP", q}},
        {{"901", "1", "0,00", ""}, {"Preenchimento Incorreto da Quantidade de ECP. Tem de ser maior que zero.", q}},
        {{"901", "1", ",", ""}, {"Preenchimento Incorreto da Quantidade de ECP. Tem de ser maior que zero.", q}},
        {{"901", "1", "0,5", "X"},
         {"Preenchimento Incorreto de Repetição. Repetição do ECP deve ser 'R' ou deixada em branco.",
          "txtsRecptECP"}},
        {{"901", "1", "0,5", "r"}, {}},
        {{"901", "1", "0,5", " "}, {}},
    };
    int i = 0;
    for (const auto& c : cases)
        expectResult(rules::equipmentCheck(c.draft), c.expected, QString::number(i++));

    // The repetition is stored in upper case even when typed as "r".
    const store::EquipmentValues v = rules::equipmentValues({"901", "2", "1,25", "r"});
    EXPECT_DOUBLE_EQ(v.quantity, 1.25);
    EXPECT_EQ(v.repetition, "R");
    EXPECT_EQ(v.sequence, 2);
}

TEST_F(AirEdit, EquipmentWritesDuplicatesAndHandOver)
{
    const QList<store::Item> list = store::equipmentChoices(db());
    ASSERT_GE(list.size(), 2);
    int absorvedor = -1;
    int ciclone = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].code == 902)
            absorvedor = i;
        if (list[i].code == 901)
            ciclone = i;
    }
    // Sorted by name, not by code: Absorvedor has the higher code and still comes first.
    EXPECT_LT(absorvedor, ciclone);

    store::insertEquipment(db(), key, 1, step2, source, {901, 1, 0.5, ""});
    store::insertEquipment(db(), key, 1, step2, source, {902, 2, 1, " "});
    auto r = row("ARECP", " AND NECP = 901");
    // An empty repetition is stored as an empty string, not as null, and a single blank is stored
    // unchanged.
    EXPECT_FALSE(r["SREPTCECP"].isNull());
    EXPECT_EQ(r["SREPTCECP"].toString(), "");
    EXPECT_EQ(row("ARECP", " AND NECP = 902")["SREPTCECP"].toString(), " ");

    // The code is checked before the sequence. Code 901 is taken whatever its sequence; code 903
    // is new, but sequence 2 already belongs to 902, and that complaint names the sequence box.
    expectResult(rules::equipmentDuplicates(db(), key, 1, step2, source, {"901", "5", "1", ""}),
                 plainBox("ECP já cadastrado"), "code");
    expectResult(rules::equipmentDuplicates(db(), key, 1, step2, source, {"903", "2", "1", ""}),
                 plainBox("Seqüência do ECP já cadastrado", "txtnSeqncECP"), "sequence");
    expectResult(rules::equipmentDuplicates(db(), key, 1, step2, {1060, 1}, {"901", "1", "1", ""}), {}, "other");
    // For altering, code and sequence must be stored together: 901 with 1 is found, 901 with 7 is
    // not.
    expectResult(rules::equipmentPresent(db(), key, 1, step2, source, {"901", "1", "1", ""}), {}, "present");
    expectResult(rules::equipmentPresent(db(), key, 1, step2, source, {"901", "7", "1", ""}),
                 plainBox("Seqüência do ECP não cadastrado", "txtnSeqncECP"), "absent");

    store::updateEquipment(db(), key, 1, step2, source, {901, 1, 2.25, "R"});
    r = row("ARECP", " AND NECP = 901");
    EXPECT_EQ(r["QECP"].toDouble(), 2.25);
    EXPECT_EQ(r["SREPTCECP"].toString(), "R");
    // Equipment 902 keeps its quantity of 1, so the update reached only the row with the given
    // code.
    EXPECT_EQ(row("ARECP", " AND NECP = 902")["QECP"].toDouble(), 1);
    EXPECT_THROW(store::updateEquipment(db(), key, 1, step2, source, {903, 1, 2, ""}), platform::EngineError);

    // Rows may hold null although insertEquipment does not write it for an empty text; the reader
    // turns it into an empty string for the form.
    db().execute("UPDATE ARECP SET SREPTCECP = NULL WHERE NECP = 902");
    const auto handed = store::equipmentRow(db(), key, 1, step2, source, 902);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->name, "Absorvedor");
    EXPECT_EQ(handed->sequence, 2);
    EXPECT_EQ(handed->repetition, "");
    EXPECT_FALSE(store::equipmentRow(db(), key, 1, step2, source, 903));
}

}  // namespace
