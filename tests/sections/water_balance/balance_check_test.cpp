/*
 * Tests balance_check::check by breaking one closed draft in many small ways and comparing what
 * comes back. Most cases go through a table: a copy of the closed draft is changed, its totals are
 * recomputed, the check runs, and its failure is compared by message, focus and flags. Several
 * cases break two rules at once, so they fix the order in which rules are reported as well as the
 * rules themselves. The closing tests also record the questions put to the user, because there the
 * answer decides whether the check passes. Totals must be settled after the rows are changed,
 * otherwise the check would see sums of the old values.
 */
#include "sections/water_balance/balance_check.h"

#include "sections/water_balance/balance_rules.h"

#include "core/errors.h"

#include <gtest/gtest.h>

#include <functional>

namespace water_balance {
namespace {

using balance_check::Failure;

// The totals as the screen keeps them after every field it leaves.
void settle(BalanceDraft& d)
{
    for (const Column c : {Column::Mean, Column::Maximum, Column::Minimum})
        for (const int total : {kTotalCaptado, kTotalEfluentes, kTotalUso}) {
            // Both branches of the conditional are lvalues, so the reference binds to the field
            // inside the draft and the assignment below writes there, not into a copy.
            QString& text = c == Column::Mean ? d.rows[total].mean
                : c == Column::Maximum        ? d.rows[total].maximum
                                              : d.rows[total].minimum;
            text = balance_rules::totalText(d, c, total);
        }
}

// A closed balance: 100 drawn from the public network, 100 used by industry,
// 60 of it into the product and 40 as industrial effluent.
BalanceDraft valid()
{
    BalanceDraft d;
    // A blank mask stands for "no epoch": the unchanged draft passes with it, while a half-filled
    // one such as 03/__ already counts as an epoch and calls for a flow.
    for (int row = 0; row < kRows; ++row)
        if (hasPeriods(row))
            d.rows[row].maxPeriod = d.rows[row].minPeriod = QStringLiteral("__/__");
    // The figures satisfy both balance rules of the mean column: use 100 equals intake 100, and
    // incorporation 60 plus effluent 40 gives 100 again. A case that changes one of them usually
    // has to change its counterpart too, or another rule is reported.
    d.rows[0].mean = "100";
    d.rows[9].mean = "100";
    d.rows[11].mean = "60";
    d.rows[14].mean = "40";
    return d;
}

// Sets flow and epoch together because the check wants both or neither. Passing "" or "__/__" for
// one of them builds the unpaired states.
void maximum(BalanceRow& row, const char* flow, const char* period)
{
    row.maximum = QString::fromUtf8(flow);
    row.maxPeriod = QString::fromUtf8(period);
}

void minimum(BalanceRow& row, const char* flow, const char* period)
{
    row.minimum = QString::fromUtf8(flow);
    row.minPeriod = QString::fromUtf8(period);
}

// What one run yields: the failure, empty when the draft passes, and the questions in the order
// they were asked.
struct Outcome {
    std::optional<Failure> failure;
    QStringList asked;
};

// Takes the draft by value, so settling it leaves the caller's copy as it was and the same draft
// can be run again with the other answer. The default answer is No, which turns a question into a
// failure; a case expected to pass therefore also shows that nothing was asked.
Outcome run(BalanceDraft d, bool answer = false)
{
    // Has to come after the caller's changes, since the totals are derived from the rows.
    settle(d);
    Outcome o;
    o.failure = balance_check::check(d, [&](const QString& text) {
        o.asked << text;
        return answer;
    });
    return o;
}

// One row of a table: a change to the closed draft and the failure it must cause. An empty message
// is not the same as nullptr: it still expects a failure, one without text, as when a flow has two
// separators and only the separator flag tells the reason.
struct Case {
    const char* name;
    std::function<void(BalanceDraft&)> change;
    const char* message;  // nullptr: every check passes
    Target focus = {};
    bool emptyField = false;
    bool separator = false;
};

// Runs each case on a fresh closed draft, so no change leaks into the next one.
void expectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BalanceDraft d = valid();
        c.change(d);
        const Outcome o = run(d);
        if (!c.message) {
            // The streamed text is evaluated only when the expectation fails, that is when a
            // failure exists, so the dereference never touches an empty optional.
            EXPECT_FALSE(o.failure) << o.failure->message.toStdString();
            continue;
        }
        // Must be an ASSERT, because the lines below dereference the failure. It returns from this
        // helper, so the remaining cases of the table are then not run.
        ASSERT_TRUE(o.failure);
        EXPECT_EQ(o.failure->message, QString::fromUtf8(c.message));
        EXPECT_EQ(o.failure->focus, c.focus) << o.failure->focus.row << " " << int(o.failure->focus.field);
        EXPECT_EQ(o.failure->emptyField, c.emptyField);
        EXPECT_EQ(o.failure->separator, c.separator);
    }
}

// Flow and epoch must come in pairs. A maximum of 0 or a lone comma counts as no flow here. Rows
// are walked in order, with the maximum before the minimum inside a row: a fault in row 2's
// minimum is reported before one in row 5's maximum. The last case has incorporation 101 above use
// 100, yet the missing epoch in row 12 wins, so all rows are paired before the incorporation is
// compared.
TEST(BalanceCheck, EpochsAndTheirFlows)
{
    expectCases({
        {"valid", [](BalanceDraft&) {}, nullptr},
        {"extremes with their epochs",
         [](BalanceDraft& d) { maximum(d.rows[0], "120", "01/12"), minimum(d.rows[0], "80", "06/08"); }, nullptr},
        {"maximum without epoch", [](BalanceDraft& d) { maximum(d.rows[4], "5", "__/__"); },
         "Informar Época da Vazão Máxima", {4, Field::MaxPeriod}},
        {"epoch without maximum", [](BalanceDraft& d) { maximum(d.rows[4], "", "03/07"); }, "Informar Vazão Máxima",
         {4, Field::Maximum}},
        {"epoch with maximum 0", [](BalanceDraft& d) { maximum(d.rows[4], "0", "03/07"); }, "Informar Vazão Máxima",
         {4, Field::Maximum}},
        {"epoch with maximum ,", [](BalanceDraft& d) { maximum(d.rows[4], ",", "03/__"); }, "Informar Vazão Máxima",
         {4, Field::Maximum}},
        {"minimum without epoch", [](BalanceDraft& d) { minimum(d.rows[9], "50", "__/__"); },
         "Informar Época da Vazão Mínima", {9, Field::MinPeriod}},
        {"epoch without minimum", [](BalanceDraft& d) { minimum(d.rows[9], "", "01/02"); }, "Informar Vazão Mínima",
         {9, Field::Minimum}},
        {"maximum's epoch before minimum's",
         [](BalanceDraft& d) { maximum(d.rows[4], "5", "__/__"), minimum(d.rows[4], "", "01/02"); },
         "Informar Época da Vazão Máxima", {4, Field::MaxPeriod}},
        {"rows in order, whatever the field",
         [](BalanceDraft& d) { minimum(d.rows[2], "", "01/02"), maximum(d.rows[5], "5", "__/__"); },
         "Informar Vazão Mínima", {2, Field::Minimum}},
        {"before the incorporation",
         [](BalanceDraft& d) { d.rows[11].mean = "101", maximum(d.rows[12], "5", "__/__"); },
         "Informar Época da Vazão Máxima", {12, Field::MaxPeriod}},
    });
}

// Row 11 is compared with row 9 in each column, and equality passes: 60 against 60 is accepted,
// 60,01 is not. An empty use counts as zero, so a maximum of 61 fails against it. In the first two
// cases row 8 takes the other 40, which keeps total use at the 100 drawn.
TEST(BalanceCheck, IncorporationWithinIndustrialUse)
{
    expectCases({
        {"equal passes", [](BalanceDraft& d) { d.rows[9].mean = "60", d.rows[8].mean = "40"; }, nullptr},
        {"mean above",
         [](BalanceDraft& d) { d.rows[11].mean = "60,01", d.rows[9].mean = "60", d.rows[8].mean = "40"; },
         "Preenchimento Incorreto da Vazão Média da Incorporação de Água. Tem de ser menor que a Vazão Média de Uso "
         "Industrial",
         {11, Field::Mean}},
        {"maximum above an empty use", [](BalanceDraft& d) { maximum(d.rows[11], "61", "01/02"); },
         "Preenchimento Incorreto da Vazão Máxima da Incorporação de Água. Tem de ser menor que a Vazão Máxima de Uso "
         "Industrial",
         {11, Field::Maximum}},
        {"minimum above",
         [](BalanceDraft& d) { minimum(d.rows[11], "50", "01/02"), minimum(d.rows[9], "40", "01/02"); },
         "Preenchimento Incorreto da Vazão Mínima da Incorporação de Água. Tem de ser menor que a Vazão Mínima de Uso "
         "Industrial",
         {11, Field::Minimum}},
        {"before the epochs' form",
         [](BalanceDraft& d) { d.rows[11].mean = "101", maximum(d.rows[0], "120", "13/01"); },
         "Preenchimento Incorreto da Vazão Média da Incorporação de Água. Tem de ser menor que a Vazão Média de Uso "
         "Industrial",
         {11, Field::Mean}},
    });
}

// An epoch must be completely filled, and both of its halves must lie between 01 and 12: 13/05,
// 05/00 and 00/12 are all refused. The last case puts an oversized flow in row 0 and a bad month
// in row 3; the month is reported, so the form of every epoch is checked before the size of any
// flow.
TEST(BalanceCheck, EpochForm)
{
    // Messages are compared literally, and the wording for maximum and minimum differs in more
    // than that one word, so one text cannot be derived from the other.
    const char* const incompleteMax = "Preenchimento Incorreto da Época de Vazão Máxima";
    const char* const monthMax = "Preenchimento Incorreto do Mês da Época da Vazão Máxima";
    expectCases({
        {"first month only", [](BalanceDraft& d) { maximum(d.rows[0], "120", "05/__"); }, incompleteMax,
         {0, Field::MaxPeriod}},
        {"13/05", [](BalanceDraft& d) { maximum(d.rows[0], "120", "13/05"); }, monthMax, {0, Field::MaxPeriod}},
        {"05/00", [](BalanceDraft& d) { maximum(d.rows[0], "120", "05/00"); }, monthMax, {0, Field::MaxPeriod}},
        {"00/12", [](BalanceDraft& d) { maximum(d.rows[0], "120", "00/12"); }, monthMax, {0, Field::MaxPeriod}},
        {"minimum incomplete", [](BalanceDraft& d) { minimum(d.rows[0], "80", "_1/02"); },
         "Preenchimento Incorreto da Época de Vazão Mínima", {0, Field::MinPeriod}},
        {"minimum month", [](BalanceDraft& d) { minimum(d.rows[0], "80", "05/13"); },
         "Preenchimento Incorreto do Mês da Época de Vazão Mínima", {0, Field::MinPeriod}},
        {"before the flows' size",
         [](BalanceDraft& d) { maximum(d.rows[0], "100000000", "01/02"), minimum(d.rows[3], "80", "05/13"); },
         "Preenchimento Incorreto do Mês da Época de Vazão Mínima", {3, Field::MinPeriod}},
    });
}

// Each extreme is tested for separators, then the limit, then its relation to the mean. The limit
// is inclusive: 99999999,99 passes it, and as a minimum it then fails only for exceeding the mean
// of 100. Being over the limit sets emptyField; being on the wrong side of the mean does not. An
// extreme equal to the mean passes.
TEST(BalanceCheck, ExtremeFlows)
{
    expectCases({
        {"two separators in the maximum", [](BalanceDraft& d) { maximum(d.rows[0], "1.000,5", "01/02"); }, "",
         {0, Field::Maximum}, false, true},
        {"two separators in the minimum", [](BalanceDraft& d) { minimum(d.rows[0], "1.0,5", "01/02"); }, "",
         {0, Field::Minimum}, false, true},
        {"maximum at the limit", [](BalanceDraft& d) { maximum(d.rows[0], "99999999,99", "01/02"); }, nullptr},
        {"maximum above the limit", [](BalanceDraft& d) { maximum(d.rows[0], "100000000", "01/02"); },
         "Preenchimento Incorreto da Quantidade (deve ser inferior a 99999999,99)", {0, Field::Maximum}, true},
        {"minimum at the limit is only above the mean",
         [](BalanceDraft& d) { minimum(d.rows[0], "99999999,99", "01/02"); },
         "Preenchimento Incorreto do Valor Mínimo (deve ser inferior ao valor médio)", {0, Field::Minimum}},
        {"minimum above the limit", [](BalanceDraft& d) { minimum(d.rows[0], "99999999,991", "01/02"); },
         "Preenchimento Incorreto da Quantidade Mínima (deve ser inferior a 99999999)", {0, Field::Minimum}, true},
        {"maximum equal to the mean", [](BalanceDraft& d) { maximum(d.rows[0], "100", "01/02"); }, nullptr},
        {"maximum below the mean", [](BalanceDraft& d) { maximum(d.rows[0], "99,99", "01/02"); },
         "Preenchimento Incorreto do Valor Máximo (deve ser superior ao valor médio)", {0, Field::Maximum}},
        {"minimum equal to the mean", [](BalanceDraft& d) { minimum(d.rows[0], "100", "01/02"); }, nullptr},
        {"minimum above the mean", [](BalanceDraft& d) { minimum(d.rows[0], "100,01", "01/02"); },
         "Preenchimento Incorreto do Valor Mínimo (deve ser inferior ao valor médio)", {0, Field::Minimum}},
        {"maximum before minimum of the same row",
         [](BalanceDraft& d) { maximum(d.rows[4], "100000000", "01/02"), minimum(d.rows[4], "1.0,5", "01/02"); },
         "Preenchimento Incorreto da Quantidade (deve ser inferior a 99999999,99)", {4, Field::Maximum}, true},
        {"before the descriptions",
         [](BalanceDraft& d) { d.rows[1].description = "RIO", maximum(d.rows[5], "1.000,5", "01/02"); }, "",
         {5, Field::Maximum}, false, true},
    });
}

// A description needs a flow, and on rows such as 1, 6, 10 and 15 a flow in any column needs a
// description. These are two passes: row 15's missing flow is reported before row 1's missing
// description. A lone comma in the mean counts as a flow here, unlike a lone comma beside an
// epoch. The river case adds 1 to intake, use and effluent alike, so 101 closes against 60 + 41.
TEST(BalanceCheck, Descriptions)
{
    expectCases({
        {"description without flow", [](BalanceDraft& d) { d.rows[2].description = "LAGOA AZUL"; },
         "Preenchimento Obrigatório da Vazão", {2, Field::Mean}},
        {"only a maximum, no description", [](BalanceDraft& d) { maximum(d.rows[10], "5", "02/03"); },
         "Informar o Uso", {10, Field::Description}},
        {"effluent", [](BalanceDraft& d) { d.rows[15].mean = "1"; }, "Informar o Efluente", {15, Field::Description}},
        {"groundwater intake", [](BalanceDraft& d) { maximum(d.rows[6], "5", "02/03"); }, "Informar a Captação",
         {6, Field::Description}},
        {"a lone separator is a flow", [](BalanceDraft& d) { d.rows[1].mean = ","; }, "Informar a Captação", {1, Field::Description}},
        {"flowless description before a missing one",
         [](BalanceDraft& d) { d.rows[15].description = "X", d.rows[1].mean = "1"; },
         "Preenchimento Obrigatório da Vazão", {15, Field::Mean}},
        {"described river",
         [](BalanceDraft& d) { d.rows[1].description = "RIO CLARO", d.rows[1].mean = "1", d.rows[9].mean = "101",
                               d.rows[14].mean = "41"; },
         nullptr},
    });
}

// Each of the three groups needs some entry, and a missing group puts the focus on its first row:
// 0, 8 or 13. These checks precede the comparison of totals: without intake the use of 100 would
// differ from 0 as well, but the missing intake is what gets reported.
TEST(BalanceCheck, IntakeUseAndEffluentPresent)
{
    const char* const differs = "Preenchimento Incorreto. Total de Uso Difere do Total Captado";
    expectCases({
        {"no intake", [](BalanceDraft& d) { d.rows[0].mean.clear(); }, "Preencher Dados de Captação",
         {0, Field::Mean}},
        {"an intake maximum is an intake",
         [](BalanceDraft& d) {
             // With the mean gone, the maximum in row 4 still counts as an intake, so the check
             // moves on and fails on mean use 100 against mean intake 0.
             d.rows[0].mean.clear();
             maximum(d.rows[4], "5", "01/02");
         },
         differs, {9, Field::Mean}},
        {"no use", [](BalanceDraft& d) { d.rows[9].mean.clear(), d.rows[11].mean.clear(); },
         "Preencher Dados de Uso", {8, Field::Mean}},
        {"losses are a use", [](BalanceDraft& d) { d.rows[9].mean.clear(), d.rows[11].mean.clear(),
                                                   d.rows[12].mean = "5"; },
         differs, {9, Field::Mean}},
        {"no effluent", [](BalanceDraft& d) { d.rows[14].mean.clear(); }, "Preencher Dados de Efluente",
         {13, Field::Mean}},
        {"an effluent minimum is an effluent",
         [](BalanceDraft& d) { d.rows[14].mean.clear(), minimum(d.rows[14], "0", "01/02"),
                               minimum(d.rows[13], "", "__/__"), d.rows[9].mean = "99"; },
         "Informar Vazão Mínima", {14, Field::Minimum}},
        {"intake before use",
         [](BalanceDraft& d) { d.rows[0].mean.clear(), d.rows[9].mean.clear(), d.rows[11].mean.clear(); },
         "Preencher Dados de Captação", {0, Field::Mean}},
    });
}

// Only the mean column must match; drafts with a maximum intake and no maximum use pass elsewhere.
// Incorporation and losses are not part of the sum, or the closed draft would give 160. In the
// second case row 10 gets a description because its flow would otherwise be refused for lacking
// one. In the last, 60 + 50 would also exceed the intake, but the use is reported first.
TEST(BalanceCheck, UseAgainstIntake)
{
    const char* const differs = "Preenchimento Incorreto. Total de Uso Difere do Total Captado";
    expectCases({
        {"100,001 against 100", [](BalanceDraft& d) { d.rows[9].mean = "100,001"; }, differs, {9, Field::Mean}},
        {"sum of the use rows, not their total",
         [](BalanceDraft& d) { d.rows[9].mean = "60", d.rows[8].mean = "30", d.rows[10].mean = "10",
                               d.rows[10].description = "LAVAGEM"; },
         nullptr},
        {"binary noise is tolerated",
         [](BalanceDraft& d) {
             // As doubles, 0,1 + 0,2 gives 0.30000000000000004, not 0.3, so an exact comparison
             // would refuse this draft. The tolerance must still be below 0,001, which the first
             // case expects to be refused.
             d.rows[0].mean = "0,3";
             d.rows[8].mean = "0,1";
             d.rows[9].mean = "0,2";
             d.rows[11].mean = "0,1";
             d.rows[14].mean = "0,2";
         },
         nullptr},
        {"before the closing", [](BalanceDraft& d) { d.rows[9].mean = "101", d.rows[14].mean = "50"; }, differs,
         {9, Field::Mean}},
    });
}

// The captured total, the use and the incorporation of a mean column whose
// industrial effluent is 40.
BalanceDraft closingOf(const char* captured, const char* incorporation, const char* losses = "")
{
    BalanceDraft d = valid();
    // Use follows the captured value so that the comparison of use with intake passes and the
    // closing is reached. The sum to close is then 40 + incorporation + losses.
    d.rows[0].mean = d.rows[9].mean = QString::fromUtf8(captured);
    d.rows[11].mean = QString::fromUtf8(incorporation);
    d.rows[12].mean = QString::fromUtf8(losses);
    return d;
}

// Opening shared by the question and the refusal; the unrounded sum and the captured total follow
// it.
const QString kHead = QStringLiteral("A Soma do Total de Efluentes com o Total de Perdas e Incorporação = ");

// The sum is rounded to two decimals before it is compared, but the message shows it unrounded:
// 100,006 is compared as 100,01. In the mean column an excess is asked about and a shortfall is
// refused outright. Halves go to the even cent as written in decimal: 40,035 becomes 40,04, 40,005
// becomes 40,00 and 100,125 becomes 100,12. Rounding the binary value would give 40,03 and 40,01
// for the first two.
TEST(BalanceCheck, ClosingOfTheMeanColumnRoundsTheSum)
{
    struct Case {
        const char* name;
        BalanceDraft draft;
        // Empty rather than null, because the loop reads the first character to choose its branch.
        const char* asked;  // the question, or empty
        const char* refused;  // the refusal, or empty
    };
    const Case cases[] = {
        {"100,004 rounds to 100,00", closingOf("100", "60,004"), "", ""},
        {"100,006 rounds to 100,01", closingOf("100", "60", "0,006"),
         "100,006\n\rÉ Maior que o Total Captado = 100 !! Confirma essa Informação ?", ""},
        {"99,994 rounds to 99,99", closingOf("100", "59,994"), "",
         "99,994\n\rÉ Menor que o Total Captado = 100. Deve Ser Igual."},
        // 0,035 + 40 is binary 40.03499999...; 0,005 + 40 is binary
        // 40.00500000...1: each is a half as written.
        {"decimal half below its binary", closingOf("40,04", "0,035"), "", ""},
        {"decimal half above its binary", closingOf("40", "0,005"), "", ""},
        {"a half goes to the even cent", closingOf("100,12", "60,125"), "", ""},
        {"captured 100,5", closingOf("100,5", "60,5"), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Answering No first exposes any question twice: in the recorded list and as a failure.
        const Outcome no = run(c.draft, false);
        if (*c.asked) {
            // Stops the test before the list is indexed if nothing was asked.
            ASSERT_EQ(no.asked.size(), 1);
            EXPECT_EQ(no.asked[0], kHead + QString::fromUtf8(c.asked));
            ASSERT_TRUE(no.failure);
            // A refused question carries no message; only the focus says where to go back to.
            EXPECT_EQ(no.failure->message, QString());
            EXPECT_EQ(no.failure->focus, (Target{11, Field::Mean}));
            // With Yes the same draft passes, and the same single question must have been asked.
            const Outcome yes = run(c.draft, true);
            EXPECT_FALSE(yes.failure);
            EXPECT_EQ(yes.asked, no.asked);
        } else if (*c.refused) {
            EXPECT_TRUE(no.asked.isEmpty());
            ASSERT_TRUE(no.failure);
            EXPECT_EQ(no.failure->message, kHead + QString::fromUtf8(c.refused));
            EXPECT_EQ(no.failure->focus, (Target{11, Field::Mean}));
            EXPECT_FALSE(no.failure->emptyField);
        } else {
            EXPECT_TRUE(no.asked.isEmpty());
            EXPECT_FALSE(no.failure) << no.failure->message.toStdString();
        }
    }
}

// Every column above its captured total: 120/80 drawn at the extremes,
// 130/85 returned.
BalanceDraft everyColumnAbove()
{
    BalanceDraft d = valid();
    // Row 9 follows the intake down to 99, otherwise the difference between use and intake would
    // be reported before any closing question.
    d.rows[0].mean = d.rows[9].mean = "99";  // mean: 60 + 40 against 99
    maximum(d.rows[0], "120", "01/03");
    minimum(d.rows[0], "80", "06/08");
    maximum(d.rows[14], "130", "02/04");
    // Gives the incorporation of 50 below something to fit into; against an empty minimum use it
    // would be refused. The minimum column then closes at 50 + 35 = 85 against 80.
    minimum(d.rows[9], "90", "01/02");
    minimum(d.rows[11], "50", "01/02");
    minimum(d.rows[14], "35", "05/06");
    return d;
}

// Yes to everything walks through mean, maximum and minimum, with one question each. The maximum
// column has no incorporation, so its sum is the effluent's 130 alone.
TEST(BalanceCheck, ClosingAsksOncePerColumnInOrder)
{
    const QStringList texts = {
        kHead + "100\n\rÉ Maior que o Total Captado = 99 !! Confirma essa Informação ?",
        kHead + "130\n\rÉ Maior que o Total Captado = 120 !! Confirma essa Informação ?",
        kHead + "85\n\rÉ Maior que o Total Captado = 80 !! Confirma essa Informação ?",
    };
    const Outcome yes = run(everyColumnAbove(), true);
    EXPECT_FALSE(yes.failure);
    EXPECT_EQ(yes.asked, texts);

    // No stops at the column asked, on its incorporation field.
    const Field fields[] = {Field::Mean, Field::Maximum, Field::Minimum};
    // The loop variable is the index of the question answered No; the earlier ones get Yes.
    for (int no = 0; no < 3; ++no) {
        SCOPED_TRACE(no);
        int asked = 0;
        // Calls the check directly because run() gives the same answer to every question. The
        // draft therefore has to be settled here.
        const auto failure = balance_check::check(
            [] { BalanceDraft d = everyColumnAbove(); settle(d); return d; }(),
            [&](const QString&) { return asked++ != no; });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, QString());
        EXPECT_EQ(failure->focus, (Target{11, fields[no]}));
        // Proves that no later column is asked about once a No has been given.
        EXPECT_EQ(asked, no + 1);
    }
}

// Unlike the mean column, where a shortfall is refused, the extremes may return less than was
// drawn: 50 against 120 and 30 against 80 bring neither a question nor a failure.
TEST(BalanceCheck, ExtremeColumnsBelowTheIntakePassSilently)
{
    BalanceDraft d = valid();
    maximum(d.rows[0], "120", "01/03");
    minimum(d.rows[0], "80", "06/08");
    maximum(d.rows[14], "50", "02/04");
    minimum(d.rows[14], "30", "05/06");
    const Outcome o = run(d);
    EXPECT_FALSE(o.failure);
    EXPECT_TRUE(o.asked.isEmpty());
}

TEST(BalanceCheck, TextThatIsNoNumberGoesToTheErrorPath)
{
    BalanceDraft d = valid();
    // Settled before the bad text goes in, so the totals are built from valid numbers and the
    // exception has to come from the check itself.
    settle(d);
    d.rows[9].mean = "1x";
    EXPECT_THROW(balance_check::check(d, {}), core::ProgramError);
}

}  // namespace
}  // namespace water_balance
