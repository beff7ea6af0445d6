/*
 * Runs a balance draft through a fixed chain of checks and hands back the first failure, with the
 * row and field to focus. Each step reads the draft's texts, turns them into numbers where it
 * needs them, and returns nothing when it passes. The total rows 7 and 16 are taken as texts from
 * the draft, so the caller has to bring them up to date first. The draft is never changed, and the
 * user is reached through the ask callback alone, in the last step.
 */
#include "sections/water_balance/balance_check.h"

#include "sections/water_balance/balance_rules.h"

#include "core/input_filters.h"
#include "core/text_cleanup.h"

#include <array>
#include <cmath>

namespace water_balance::balance_check {

namespace {

using balance_rules::flowText;

constexpr double kFlowLimit = 99999999.99;
// Sums of typed decimals carry binary noise: 0.1 + 0.2 misses 0.3 by about 5.6E-17, which must not
// count as a difference, while a cent must.
constexpr double kUseTolerance = 1E-11;
// Leaves out 7, 16 and 17, the totals, which have no periods. The ascending order decides which
// row is reported when several fail the same step.
constexpr std::array<int, 15> kDataRows{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
// incorporation() picks its messages by position in this list, so the two orders must change
// together. The closing questions follow it as well.
constexpr std::array<Column, 3> kColumns{Column::Mean, Column::Maximum, Column::Minimum};
constexpr int kIncorporacao = 11;
constexpr int kPerdas = 12;
constexpr int kUsoIndustrial = 9;

// Hands over a copy, so the draft's text stays as the user sees it whatever the call does with its
// argument.
double value(const QString& text)
{
    QString t = text;
    return core::Limpar_Numero(t);
}

double value(const BalanceRow& row, Column column)
{
    return value(flowText(row, column));
}

// Typed months, without the slash and the prompt characters.
bool filled(const QString& period)
{
    // "__/__" comes down to "" and counts as empty, while a half-typed "0_/__" leaves "0" and
    // counts as filled; periods() then refuses it.
    QString typed = period;
    typed.remove(u'/').remove(u'_');
    return !typed.isEmpty();
}

// Compares text, not numbers, which works because both months have two digits: "00" sorts before
// "01" and "13" after "12". The order of the two months is not tested, so a span over the new year
// such as "11/02" passes.
bool monthOutOfRange(const QString& period)
{
    const auto out = [](const QString& month) {
        return month < QStringLiteral("01") || month > QStringLiteral("12");
    };
    return out(period.left(2)) || out(period.right(2));
}

// Covers the failures that carry their own message or none; those that set the separator flag are
// built directly in extremes().
Failure failure(const QString& message, int row, Field field, bool emptyField = false)
{
    return Failure{message, Target{row, field}, emptyField, false};
}

// Looks at the texts, so a typed "0" counts as a flow here, whereas anyNonZero() would ignore it.
bool anyFlow(const BalanceRow& row)
{
    return !row.mean.isEmpty() || !row.maximum.isEmpty() || !row.minimum.isEmpty();
}

// Whether a row of first..last has a non-zero value in one of the columns.
bool anyNonZero(const BalanceDraft& draft, int first, int last, std::initializer_list<Column> columns)
{
    for (int row = first; row <= last; ++row)
        for (const Column c : columns)
            if (value(draft.rows[row], c) != 0)
                return true;
    return false;
}

// Ties each extreme to its period in both directions. A typed "0" cannot pass: without a period
// the period is demanded, and with one the zero is refused as a missing flow. The field has to be
// left empty instead.
std::optional<Failure> epochsAndFlows(const BalanceDraft& draft)
{
    for (const int r : kDataRows) {
        const BalanceRow& row = draft.rows[r];
        if (!row.maximum.isEmpty() && !filled(row.maxPeriod))
            return failure(QStringLiteral("Informar Época da Vazão Máxima"), r, Field::MaxPeriod);
        if (filled(row.maxPeriod) && (row.maximum.isEmpty() || value(row.maximum) == 0))
            return failure(QStringLiteral("Informar Vazão Máxima"), r, Field::Maximum);
        if (!row.minimum.isEmpty() && !filled(row.minPeriod))
            return failure(QStringLiteral("Informar Época da Vazão Mínima"), r, Field::MinPeriod);
        if (filled(row.minPeriod) && (row.minimum.isEmpty() || value(row.minimum) == 0))
            return failure(QStringLiteral("Informar Vazão Mínima"), r, Field::Minimum);
    }
    return std::nullopt;
}

// Incorporated water is part of industrial use, so row 11 is held against row 9 in each column.
// Equal values pass. An empty industrial field reads as 0, so an incorporation of 5 beside it
// fails.
std::optional<Failure> incorporation(const BalanceDraft& draft)
{
    static const QString messages[] = {
        QStringLiteral("Preenchimento Incorreto da Vazão Média da Incorporação de Água. Tem de ser menor que a Vazão "
                       "Média de Uso Industrial"),
        QStringLiteral("Preenchimento Incorreto da Vazão Máxima da Incorporação de Água. Tem de ser menor que a Vazão "
                       "Máxima de Uso Industrial"),
        QStringLiteral("Preenchimento Incorreto da Vazão Mínima da Incorporação de Água. Tem de ser menor que a Vazão "
                       "Mínima de Uso Industrial"),
    };
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        if (value(draft.rows[kIncorporacao], kColumns[i]) > value(draft.rows[kUsoIndustrial], kColumns[i]))
            return failure(messages[i], kIncorporacao, fieldOf(kColumns[i]));
    return std::nullopt;
}

std::optional<Failure> periods(const BalanceDraft& draft)
{
    for (const int r : kDataRows) {
        const BalanceRow& row = draft.rows[r];
        if (filled(row.maxPeriod)) {
            // Has to come before the month test: '_' sorts after the digits, so "1_" would exceed
            // "12" and be reported as a wrong month instead of an incomplete period.
            if (row.maxPeriod.contains(u'_'))
                return failure(QStringLiteral("Preenchimento Incorreto da Época de Vazão Máxima"), r, Field::MaxPeriod);
            if (monthOutOfRange(row.maxPeriod))
                return failure(QStringLiteral("Preenchimento Incorreto do Mês da Época da Vazão Máxima"), r,
                               Field::MaxPeriod);
        }
        if (filled(row.minPeriod)) {
            if (row.minPeriod.contains(u'_'))
                return failure(QStringLiteral("Preenchimento Incorreto da Época de Vazão Mínima"), r, Field::MinPeriod);
            if (monthOutOfRange(row.minPeriod))
                return failure(QStringLiteral("Preenchimento Incorreto do Mês da Época de Vazão Mínima"), r,
                               Field::MinPeriod);
        }
    }
    return std::nullopt;
}

std::optional<Failure> extremes(const BalanceDraft& draft)
{
    for (const int r : kDataRows) {
        const BalanceRow& row = draft.rows[r];
        if (!row.maximum.isEmpty()) {
            // Returns an empty message with the separator flag set, because the screen's shared
            // check shows the text for this case.
            if (core::Contar_Separadores(row.maximum) > 1)
                return Failure{QString(), Target{r, Field::Maximum}, false, true};
            const double maximum = value(row.maximum);
            // Sets emptyField, so the screen clears the oversized value; the comparison with the
            // mean below leaves the typed text in place.
            if (maximum > kFlowLimit)
                return failure(QStringLiteral("Preenchimento Incorreto da Quantidade (deve ser inferior a 99999999,99)"),
                               r, Field::Maximum, true);
            // An empty mean reads as 0, so a maximum of 5 without a mean passes, while a minimum
            // of 2 without one fails further down. A mean equal to either extreme is accepted.
            if (maximum > 0 && value(row.mean) > maximum)
                return failure(QStringLiteral("Preenchimento Incorreto do Valor Máximo (deve ser superior ao valor médio)"),
                               r, Field::Maximum);
        }
        if (!row.minimum.isEmpty()) {
            if (core::Contar_Separadores(row.minimum) > 1)
                return Failure{QString(), Target{r, Field::Minimum}, false, true};
            const double minimum = value(row.minimum);
            // The message names 99999999; the limit is that of the maximum.
            if (minimum > kFlowLimit)
                return failure(QStringLiteral("Preenchimento Incorreto da Quantidade Mínima (deve ser inferior a 99999999)"),
                               r, Field::Minimum, true);
            if (minimum > 0 && minimum > value(row.mean))
                return failure(QStringLiteral("Preenchimento Incorreto do Valor Mínimo (deve ser inferior ao valor médio)"),
                               r, Field::Minimum);
        }
    }
    return std::nullopt;
}

// Goes over the description rows twice, so a description without a flow on any row is reported
// before a flow without a description. With a flow alone on row 1 and a description alone on row
// 15, row 15 comes up first.
std::optional<Failure> descriptions(const BalanceDraft& draft)
{
    for (const int r : kDescriptionRows) {
        const BalanceRow& row = draft.rows[r];
        if (!row.description.isEmpty() && !anyFlow(row))
            return failure(QStringLiteral("Preenchimento Obrigatório da Vazão"), r, Field::Mean);
    }
    for (const int r : kDescriptionRows) {
        const BalanceRow& row = draft.rows[r];
        if (row.description.isEmpty() && anyFlow(row)) {
            // Rows 1, 2, 3 and 6 are intakes and share the last message.
            const QString message = r == 10 ? QStringLiteral("Informar o Uso")
                : r == 15                   ? QStringLiteral("Informar o Efluente")
                                            : QStringLiteral("Informar a Captação");
            return failure(message, r, Field::Description);
        }
    }
    return std::nullopt;
}

// Demands some intake, some use and some effluent. For intake and effluent the mean comes from the
// total's text and the extremes from the single rows, so a balance with extremes alone gets
// through this step.
std::optional<Failure> presence(const BalanceDraft& draft)
{
    if (value(draft.rows[kTotalCaptado].mean) == 0 && !anyNonZero(draft, 0, 6, {Column::Minimum, Column::Maximum}))
        return failure(QStringLiteral("Preencher Dados de Captação"), 0, Field::Mean);
    // Reads the rows instead of a total, because incorporation and losses (11 and 12) also count
    // as use here and belong to no total.
    if (!anyNonZero(draft, 8, 12, {Column::Mean, Column::Minimum, Column::Maximum}))
        return failure(QStringLiteral("Preencher Dados de Uso"), kUsoSanitario, Field::Mean);
    if (value(draft.rows[kTotalEfluentes].mean) == 0 && !anyNonZero(draft, 13, 15, {Column::Minimum, Column::Maximum}))
        return failure(QStringLiteral("Preencher Dados de Efluente"), kEfluenteSanitario, Field::Mean);
    return std::nullopt;
}

std::optional<Failure> useAgainstIntake(const BalanceDraft& draft)
{
    // Read from the use rows themselves, not from their total.
    double use = 0;
    for (int r = 8; r <= 10; ++r)
        use += value(draft.rows[r].mean);
    // Works on the mean column alone. An intake of 100 with uses of 60 and 40 passes; uses of 60
    // and 39,99 are refused, with the focus on industrial use.
    if (std::fabs(value(draft.rows[kTotalCaptado].mean) - use) > kUseTolerance)
        return failure(QStringLiteral("Preenchimento Incorreto. Total de Uso Difere do Total Captado"), kUsoIndustrial,
                       Field::Mean);
    return std::nullopt;
}

// Incorporation, losses and effluents against the intake: an excess asks in
// every column, a shortfall is refused in the mean column only.
std::optional<Failure> closing(const BalanceDraft& draft, Column column, const Ask& ask)
{
    const QString head = QStringLiteral("A Soma do Total de Efluentes com o Total de Perdas e Incorporação = ");
    double sum = 0;
    for (const int r : {kIncorporacao, kPerdas, kTotalEfluentes})
        sum += value(draft.rows[r], column);
    // The rounded sum decides, while the message shows the unrounded one. Against an intake of
    // 100, a sum of 100.004 rounds to 100.00 and passes, and 100.006 rounds to 100.01 and raises
    // the question.
    const double rounded = balance_rules::roundToCentsHalfEven(sum);
    const double captured = value(draft.rows[kTotalCaptado], column);
    const QString s = balance_rules::generalForm(sum);
    const QString c = balance_rules::generalForm(captured);
    if (rounded > captured) {
        const QString text = head + s + QStringLiteral("\n\r") + QStringLiteral("É Maior que o Total Captado = ") + c
            + QStringLiteral(" !! Confirma essa Informação ?");
        // A missing callback counts as No. The failure then has no message, since the user has
        // just answered, and merely places the focus.
        if (!(ask && ask(text)))
            return failure(QString(), kIncorporacao, fieldOf(column));
    } else if (rounded < captured && column == Column::Mean) {
        // The column test above lets a shortfall in the maximum or minimum pass without a word.
        return failure(head + s + QStringLiteral("\n\r") + QStringLiteral("É Menor que o Total Captado = ") + c
                           + QStringLiteral(". Deve Ser Igual."),
                       kIncorporacao, Field::Mean);
    }
    return std::nullopt;
}

}  // namespace

// The order is part of the behaviour, as it decides which message the user meets first. It also
// serves the steps: periods() skips empty periods because epochsAndFlows() has already demanded
// those that are needed.
std::optional<Failure> check(const BalanceDraft& draft, const Ask& ask)
{
    if (auto f = epochsAndFlows(draft))
        return f;
    if (auto f = incorporation(draft))
        return f;
    if (auto f = periods(draft))
        return f;
    if (auto f = extremes(draft))
        return f;
    if (auto f = descriptions(draft))
        return f;
    if (auto f = presence(draft))
        return f;
    if (auto f = useAgainstIntake(draft))
        return f;
    // Comes last so that no confirmation is asked for while an earlier check still fails. Each
    // column can raise its own question, up to three in a row, and the first No ends the walk.
    for (const Column column : kColumns)
        if (auto f = closing(draft, column, ask))
            return f;
    return std::nullopt;
}

}  // namespace water_balance::balance_check
