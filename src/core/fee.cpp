/*
 * Works out a company's fee from its stored data and writes amounts as regional text. readInputs
 * gathers the rows into Inputs, and priced takes them through category, base price and reductions,
 * with Rules settling the variable points. An Outcome carries either a price or a message saying
 * what is missing. compute and workOut run the same calculation and differ in how an unusable
 * inventory area leaves it: as an exception or as a message.
 */
#include "core/fee.h"

#include "core/errors.h"
#include "core/row_values.h"
#include "core/tables/declaration.h"
#include "core/tables/reference.h"
#include "platform/number_text.h"
#include "platform/regional.h"

#include <cmath>

using namespace core::tables;

namespace core::fee {

namespace {

const QString kCompany = QStringLiteral(R"(SELECT CIBGE, SMICROEMPRS FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?)");
const QString kWeight = QStringLiteral(R"(SELECT W FROM CNAE WHERE NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?)");
const QString kInventory = QStringLiteral(
    R"(SELECT QAREACONST, QAREAARLIVRE, QAREAEQUPMNOVO, QAREALAVRA, QAREATERRN, VCUSTO FROM EMPRSINVNT
       WHERE NMUNCP = ? AND NSEQNC = ?)");
const QString kObjective = QStringLiteral(R"(SELECT DOBJTO FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?)");

constexpr int kErrInvalidProcedureCall = 5;
constexpr int kErrOverflow = 6;
constexpr int kErrInvalidUseOfNull = 94;

// A stored value as the runtime wrote it as text.
QString runtimeText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double)
        return platform::doubleText(value.toDouble());
    return value.toString();
}

std::optional<qint64> asNumber(const QString& text)
{
    bool ok = false;
    // Empty text or text with other characters gives nullopt, while leading zeros are accepted:
    // "003" is 3.
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

// A stored number the fee computes with; null or text that is no number
// fails as the runtime did.
double number(const QVariant& value)
{
    // Tested before the type, because a null value can still carry one and would otherwise be
    // converted like a real value.
    if (value.isNull())
        throw ProgramError(kErrInvalidUseOfNull, QStringLiteral("Uso inválido de Null"));
    if (value.typeId() == QMetaType::QString) {
        // Text is read in the regional number format; values of other types go through Qt's own
        // conversion below.
        const std::optional<double> parsed = platform::parseRegional(value.toString());
        if (!parsed)
            typeMismatch();
        return *parsed;
    }
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok)
        typeMismatch();
    return n;
}

// An inventory value the formula cannot use, by the name the registration
// gives it, with the runtime's failure.
struct Unusable {
    QString name;
    // Unusable is not a standard exception, so compute and workOut must catch it; the wrapped
    // error keeps the number and text that compute throws on.
    ProgramError error;
};

const QString kConstruida = QStringLiteral("Área Construída");
const QString kLivre = QStringLiteral("Área Livre");
const QString kEquipamentos = QStringLiteral("Área de Equipamentos");
const QString kLavra = QStringLiteral("Área da Lavra");
const QString kTerreno = QStringLiteral("Área do Terreno");

double area(const QVariant& value, const Rules& rules, const QString& name)
{
    // Unless the rules count a null area as zero, number refuses it and the failure leaves here
    // with the area's name attached.
    if (rules.nullAreaIsZero && value.isNull())
        return 0.0;
    try {
        return number(value);
    } catch (const ProgramError& e) {
        throw Unusable{name, e};
    }
}

// Areas near the largest number a double holds overflow their sum.
double soma(double total, double parcela, const QString& name)
{
    const double result = total + parcela;
    if (!std::isfinite(result))
        throw Unusable{name, ProgramError(kErrOverflow, QStringLiteral("Estouro"))};
    return result;
}

double squareRoot(double value, const QString& name)
{
    // std::sqrt would give NaN for a negative value instead of failing, and the NaN would spread
    // into the price.
    if (value < 0)
        throw Unusable{name, ProgramError(kErrInvalidProcedureCall,
                                          QStringLiteral("Chamada de procedimento ou argumento inválido"))};
    return std::sqrt(value);
}

// Between stages the price is cut to its 15-digit text where the rules say so.
double stage(double price, const Rules& rules)
{
    return rules.stagesAsText ? platform::doubleText(price).toDouble() : price;
}

bool weighed(Category c)
{
    return c == Category::Industria || c == Category::Mineraria || c == Category::Agrotoxico;
}

// Adds one to a string of decimal digits.
QString plusOne(QString digits)
{
    // Carries from the right: "129" becomes "130", and "999" turns to "000" before the line after
    // the loop makes it "1000".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

QString groupThousands(const QString& whole, const QString& separator)
{
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // Counts digits left to the end: "1234567" gets a separator before the 2 and before the 5.
        // The test on i keeps "123456" from starting with one.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += separator;
        grouped += whole[i];
    }
    return grouped;
}

}  // namespace

Activity activityOf(const QVariant& cibge)
{
    const QString text = runtimeText(cibge);
    // Padding to ten digits restores leading zeros: "12345678" splits into code "0012345" and
    // sequence "678". The sequence comes from the unpadded text, so empty text leaves it empty and
    // dictionaryKey then gives nullopt.
    return {(QStringLiteral("00") + text).right(10).left(7), text.right(3)};
}

std::optional<std::pair<qint64, int>> dictionaryKey(const Activity& activity)
{
    const std::optional<qint64> code = asNumber(activity.code);
    const std::optional<qint64> sequence = asNumber(activity.sequence);
    if (!code || !sequence)
        return std::nullopt;
    return std::pair{*code, int(*sequence)};
}

Category categoryOf(const Activity& activity, double weight)
{
    // -1 lies outside every range and equals no code below, so an activity that is no number stays
    // Industria.
    const qint64 c = asNumber(activity.code).value_or(-1);
    const qint64 s = asNumber(activity.sequence).value_or(-1);
    const bool publicSystem = c == 4011800 || c == 4100901;
    Category category = Category::Industria;
    if (c >= 1000000 && c <= 1499999)
        category = Category::Mineraria;
    else if (c >= 7000000 && c <= 7099999)
        category = Category::Loteamento;
    else if (publicSystem)
        category = Category::SistemaPublico;
    else if (c == 9303302 && (s == 1 || s == 2))
        category = Category::Cemiterio;
    // Urban services: the weight tells an industry from a public system.
    if (c >= 9000000 && c <= 9099999) {
        // For 9000099, a nonzero weight with sequence 3 gives Agrotoxico, and zero weight with
        // sequence 2 gives ServicoColeta. Other codes of the range become Industria or
        // SistemaPublico by the weight alone.
        if (weight != 0)
            category = c == 9000099 && s == 3 ? Category::Agrotoxico : Category::Industria;
        else
            category = c == 9000099 && s == 2 ? Category::ServicoColeta : Category::SistemaPublico;
    }
    return category;
}

// A row that is not found leaves its optional empty, while a row holding NULL gives a null value
// inside a set optional. priced depends on the difference: no weight row is an unregistered
// activity, a null weight counts as 0.
Inputs readInputs(platform::Database& db, qint32 nmuncp, qint32 nseqnc)
{
    const QVariantList code{nmuncp, nseqnc};
    Inputs in;
    const std::optional<platform::Row> company = db.first(kCompany, code);
    if (!company)
        return in;
    in.company = Inputs::Company{activityOf(at(company, EMPRS::CIBGE)), at(company, EMPRS::SMICROEMPRS)};
    // An activity that is no number cannot be in the dictionary.
    if (const auto k = dictionaryKey(in.company->activity)) {
        if (const std::optional<platform::Row> weight = db.first(kWeight, {k->first, k->second}))
            in.weight = at(weight, CNAE::W);
    }
    if (const std::optional<platform::Row> r = db.first(kInventory, code))
        in.inventory = Inventory{at(r, EMPRSINVNT::QAREACONST), at(r, EMPRSINVNT::QAREAARLIVRE),
                                 at(r, EMPRSINVNT::QAREAEQUPMNOVO), at(r, EMPRSINVNT::QAREALAVRA),
                                 at(r, EMPRSINVNT::QAREATERRN), at(r, EMPRSINVNT::VCUSTO)};
    if (const std::optional<platform::Row> request = db.first(kObjective, code))
        in.dobjto = at(request, EMPRSQUEST::DOBJTO);
    return in;
}

namespace {

// The order of the checks decides which message the user gets when several things are missing. A
// ProgramError raised here outside area, soma and squareRoot, as by a weight that is no number,
// passes through both compute and workOut unchanged.
Outcome priced(const Inputs& in, const Rules& rules)
{
    const QString notRegistered = QStringLiteral("Empresa Não Cadastrada");
    if (!in.company)
        return {std::nullopt, notRegistered};
    const Activity& activity = in.company->activity;
    if (!in.weight)
        return {std::nullopt,
                QStringLiteral("Código da Atividade ") + activity.code + QStringLiteral(" Não Cadastrado")};
    const double weight = in.weight->isNull() ? 0.0 : number(*in.weight);
    const Category category = categoryOf(activity, weight);
    if (!in.inventory)
        return {std::nullopt, notRegistered};
    const Inventory& inv = *in.inventory;
    const double construida = area(inv.qareaconst, rules, kConstruida);
    const double livre = area(inv.qareaarlivre, rules, kLivre);
    const double equipamentos = area(inv.qareaequpmnovo, rules, kEquipamentos);
    // Each addition names the area being added, so an overflow is blamed on the value that caused
    // it.
    const double a = soma(soma(construida, livre, kLivre), equipamentos, kEquipamentos);
    // Read before the category is looked at, like the three areas above, so an unusable value
    // stops the calculation for any category. The land area is read just where its formula needs
    // it.
    const double l = area(inv.qarealavra, rules, kLavra);

    double price = 0;
    if (weighed(category)) {
        // Below zero the sum is named by its first area below zero.
        const QString& negativa = construida < 0 ? kConstruida : livre < 0 ? kLivre : kEquipamentos;
        // A negative sum needs at least one negative area, so the name picked above fits whenever
        // squareRoot throws.
        const double raizA = squareRoot(a, negativa);
        const double raizL = squareRoot(l, kLavra);
        // With weight 2, areas summing to 100 and a mining area of 25, the term is 3 * (10 + 5) =
        // 45 and the price 115.
        double term = 1.5 * weight;
        term = term * (raizA + raizL);
        price = 70 + term;
    } else if (category == Category::Cemiterio || category == Category::Loteamento) {
        // A land area of 10000 gives 0.15 * 100 = 15, so the price is 85.
        const double term = 0.15 * squareRoot(area(inv.qareaterrn, rules, kTerreno), kTerreno);
        price = 70 + term;
    } else if (category == Category::ServicoColeta) {
        price = 70;
    } else {
        // A null or zero cost ends in a message instead of a price of zero; the null test comes
        // first because number throws on null.
        if (inv.vcusto.isNull() || number(inv.vcusto) == 0)
            return {std::nullopt, QStringLiteral("Informar o Custo do Empreemdimento em Informações Cadastrais")};
        price = number(inv.vcusto) * 0.005;
    }
    price = stage(price, rules);

    // Checked after the base price, so a missing cost is reported before a missing request. A
    // request with a null objective is accepted and gets no reduction for its objective.
    if (!in.dobjto)
        return {std::nullopt, QStringLiteral("Empresa não cadastrada")};
    const QString objective = in.dobjto->isNull() ? QString() : in.dobjto->toString();
    // Mining keeps its full price on renewal, and collection services do too unless the rules
    // halve it. The LP reduction below does not look at the category.
    const bool keepsRenewal =
        category == Category::Mineraria || (category == Category::ServicoColeta && !rules.halveCollectionRenewal);
    if (objective == QLatin1String("LP"))
        price = stage(price * 0.3, rules);
    else if (objective == QStringLiteral("RENOVAÇÃO") && !keepsRenewal)
        price = stage(price * 0.5, rules);
    const bool micro = !in.company->smicroemprs.isNull() && in.company->smicroemprs.toString() == QLatin1String("S");
    // Applied on top of the objective's reduction: an industry at 115 pays 34.5 for LP, and 5.175
    // if it is also a micro company.
    if (micro && (category == Category::Industria || category == Category::Agrotoxico))
        price = stage(price * 0.15, rules);

    return {Price{category, price, amountText(price)}, QString()};
}

}  // namespace

Outcome compute(const Inputs& in, const Rules& rules)
{
    try {
        // Inventory failures leave as the plain ProgramError, without the area's name, so handlers
        // such as currentFailure see its own number.
        return priced(in, rules);
    } catch (const Unusable& u) {
        throw u.error;
    }
}

Outcome workOut(const Inputs& in, const Rules& rules)
{
    try {
        return priced(in, rules);
    } catch (const Unusable& u) {
        return {std::nullopt, QStringLiteral("Preenchimento Incorreto da ") + u.name +
                                  QStringLiteral(" em Informações Cadastrais")};
    }
}

QString amountText(double amount)
{
    // Rounded from the amount's 15 significant digits, as its text has them.
    // Qt's own conversion: the C library's follows the system's language.
    const QString s = QString::number(std::fabs(amount), 'e', 14);
    const qsizetype e = s.indexOf(u'e');
    // 5.175 is written as 5.17500000000000e+00 and leaves the digits 517500000000000 and exponent
    // 0. The sign is already gone and comes back at the end.
    const QString digits = s.left(e).remove(u'.');
    const int exponent = s.mid(e + 1).toInt();
    // The mantissa digits that make the whole number of cents.
    const int centDigits = exponent + 3;
    QString cents;
    bool up = false;
    if (centDigits <= 0) {
        cents = QStringLiteral("0");
        // At exactly zero digits the first digit decides: 0.005 rounds up to one cent, 0.004 to
        // none. Below that the amount is under a tenth of a cent and stays zero.
        up = centDigits == 0 && digits[0] >= u'5';
    } else if (centDigits >= digits.size()) {
        // From 1e12 upward the 15 digits no longer reach past the cents, so zeros fill the rest
        // and nothing is left to round.
        cents = digits + QString(centDigits - digits.size(), u'0');
    } else {
        cents = digits.left(centDigits);
        up = digits[centDigits] >= u'5';
    }
    if (up)
        cents = plusOne(cents);
    // At least three digits are needed for a whole part and two cents: "1" becomes "001" and is
    // shown as 0 and 01.
    cents = cents.rightJustified(3, u'0');
    QString whole = cents.left(cents.size() - 2);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    // An amount that rounds to zero loses its sign, so -0.004 is not shown as a negative zero.
    const bool negative = amount < 0 && cents.count(u'0') != cents.size();
    return (negative ? QStringLiteral("-") : QString()) +
           groupThousands(whole, platform::Regional::thousandSeparator()) + platform::Regional::decimalSeparator() +
           cents.right(2);
}

}  // namespace core::fee
