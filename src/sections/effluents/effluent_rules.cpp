/*
 * Judges the texts of an effluent draft and converts them to the values to be stored. The checks
 * return their first failure, with the box concerned and a message, or nothing when the text
 * passes; the duplicate lookup comes in as a callback. periodicityLeave pads a period to "nn/ddd"
 * and periodicityForSave insists on that form, which matters because periodicityValue and flow cut
 * the text at fixed positions. Conversions that go through number raise a type mismatch on
 * unreadable text.
 */
#include "sections/effluents/effluent_rules.h"

#include "core/errors.h"
#include "core/text_cleanup.h"
#include "loads/load_rules.h"
#include "platform/number_text.h"

#include <QRegularExpression>

namespace effluents::effluent_rules {

namespace {

using core::CheckFailure;
using platform::Icon;

bool present(const QString& text)
{
    return !core::trimBlanks(text).isEmpty();
}

double valueOf(const QString& text)
{
    // Limpar_Numero gets a copy, so the draft's own text stays as typed.
    QString t = text;
    return core::Limpar_Numero(t);
}

// A box's text as a number, as CDbl reads it.
double number(const QString& text)
{
    const std::optional<double> n = platform::parseRegional(text);
    // Relies on typeMismatch not returning, since the value is dereferenced right after.
    if (!n)
        core::typeMismatch();
    return *n;
}

CheckFailure critical(const char* control, const QString& message)
{
    return {QString::fromLatin1(control), message};
}

// A message without icon and title, the focus left where it is.
CheckFailure plain(const char* control, const QString& message)
{
    return {QString::fromLatin1(control), message, Icon::None, QString()};
}

}  // namespace

// The order of the tests decides which message the user sees when several things are wrong,
// because the first failure ends the check.
core::CheckResult VerificarDadosDoDespejos(const Draft& d, const std::function<bool()>& duplicate)
{
    if (!present(d.txtnprocs))
        return critical("txtDesp", QStringLiteral("Preenchimento obrigatório do tipo de Despejo"));
    // The lookup runs for an included effluent alone, and after the code is known to be filled in.
    // The empty control name leaves the focus where it is.
    if (d.operation == EffluentOperation::IncludeEffluent && duplicate && duplicate())
        return plain("", QStringLiteral("Despejo já cadastrado"));
    // The prefix test also covers 999901, which ownEffluent leaves out.
    if (core::trimBlanks(d.txtnprocs).startsWith(QLatin1String("999")) && !present(d.txtdProcs))
        return critical("txtdProcs", QStringLiteral("Preenchimento obrigatório da descrição de Despejo"));

    // Continuous flow and its method must come together, and so must period, volume and duration.
    // The tests below go through these pairs in both directions, so a box filled in alone is
    // reported through the partner it lacks. A typed zero counts as present and gets a message of
    // its own.
    const bool continuous = present(d.txtqVazao);
    const bool method = present(d.txtimetdovazao);
    const bool period = present(d.txtnperdclancmdia);
    const bool volume = present(d.txtqdesct);
    const bool duration = present(d.txtqdescthora);
    const QString durationMissing = QStringLiteral("Preenchimento obrigatório da Duração do despejo");
    const QString volumeMissing = QStringLiteral("Preenchimento obrigatório da Vazão Descontínua");
    const QString periodMissing = QStringLiteral("Preenchimento obrigatório da Periodicidade");

    if (continuous && valueOf(d.txtqVazao) == 0)
        return critical("txtqVazao", QStringLiteral("A Vazão Contínua não pode ser zero"));
    if (continuous && !method)
        return critical("cboimetdovazao", QStringLiteral("Preenchimento obrigatório do Método de medição da Vazão"));
    if (!continuous && method)
        return critical("txtqVazao", QStringLiteral("Preenchimento obrigatório da Vazão Contínua"));
    if (period && !volume)
        return critical("txtqdesct", volumeMissing);
    if (period && !duration)
        return critical("txtqdescthora", durationMissing);
    if (volume && valueOf(d.txtqdesct) == 0)
        return critical("txtqdesct", QStringLiteral("Vazão Descontínua não pode ser zero"));
    if (volume && !period)
        return critical("txtnperdclancmdia", periodMissing);
    if (volume && !duration)
        return critical("txtqdescthora", durationMissing);
    if (duration && valueOf(d.txtqdescthora) == 0)
        return critical("txtqdescthora", QStringLiteral("Duração do Descarte não pode ser zero"));
    if (duration && !volume)
        return critical("txtqdesct", volumeMissing);
    if (duration && !period)
        return critical("txtnperdclancmdia", periodMissing);
    // Period, volume and duration are by now all filled in or all empty, so volume alone tells
    // whether there is a discontinuous flow.
    if (!continuous && !volume)
        return critical("txtqVazao", QStringLiteral("Preenchimento obrigatório da Vazão Contínua ou Descontínua"));

    if (!present(d.txtndispsfinal))
        return critical("cboddispsresmdfinal", QStringLiteral("Preenchimento obrigatório da Disposição Final"));
    const qint64 disposal = qint64(loads::leadingNumber(d.txtndispsfinal));
    // The complement is required for these codes and refused for others: 832 without one fails,
    // and so does 840 with one.
    const bool needsComplement = (disposal >= 831 && disposal <= 834) || disposal == 890 || disposal == 899;
    const bool complement = present(d.txtddispsfinalcompm);
    if (needsComplement && !complement)
        return critical("txtddispsfinalcompm",
                        QStringLiteral("Preenchimento obrigatório do Complemento da Disposição Final"));
    if (!needsComplement && complement)
        return critical("txtddispsfinalcompm", QStringLiteral("Disposição Final não exige complemento"));

    if (present(d.txtqvazaolancm) && valueOf(d.txtqvazaolancm) == 0)
        return critical("txtqVazao", QStringLiteral("Vazão de Lançamento não pode ser zero"));
    return std::nullopt;
}

core::CheckResult upperLimit(const QString& box, const QString& text)
{
    if (!present(text))
        return std::nullopt;
    struct Limit {
        const char* box;
        double highest;
        const char* message;
    };
    // The highest values are themselves accepted: 999.999 passes for txtqdesct and 1000 does not.
    // A box that is not in the table has no limit here.
    static const Limit kLimits[] = {
        {"txtqVazao", 99999.999, "Vazão Contínua Inválida. Valor tem de ser inferior a 100000"},
        {"txtqdesct", 999.999, "Vazão Descontínua Incorreta. (Vazão Descontínua Máxima Permitida: 999,999"},
        {"txtqdescthora", 99.99, "Duração Incorreta. (Duração Máxima Permitida: 99,99)"},
        {"txtqvazaorecrc", 99999.999,
         "Vazão Recirculatória Incorreta. (Vazão Recirculatória Máxima Permitida: 99999,999)"},
    };
    for (const Limit& l : kLimits) {
        if (box == QLatin1String(l.box) && valueOf(text) > l.highest)
            return critical(l.box, QString::fromUtf8(l.message));
    }
    return std::nullopt;
}

// Returns the failure, if there is one, together with the text for the box: padded when the period
// is good, unchanged otherwise.
PeriodLeave periodicityLeave(const QString& text)
{
    if (text.isEmpty())
        return {std::nullopt, text};
    // Looks at the fixed positions of "nn/ddd", so "00/030" and "05/000" get the milder message. A
    // zero typed in a shorter form falls to the range test below.
    if (text.mid(0, 2) == QLatin1String("00") || text.mid(3, 3) == QLatin1String("000"))
        return {plain("txtnperdclancmdia", QStringLiteral("Período não pode ser zero")), text};
    const int slash = text.indexOf(QLatin1Char('/'));
    const CheckFailure bad = critical("txtnperdclancmdia", kBadPeriod);
    if (slash < 0)
        return {bad, text};
    QString n = text.left(slash);
    QString d = text.mid(slash + 1);
    const double nn = loads::leadingNumber(n);
    const double ddd = loads::leadingNumber(d);
    if (nn < 1 || nn > 99 || ddd < 1 || ddd > 365)
        return {bad, text};
    // Padding turns "5/30" into "05/030", the form that the save check and the conversions expect.
    if (n.size() == 1)
        n.prepend(QLatin1Char('0'));
    while (d.size() < 3)
        d.prepend(QLatin1Char('0'));
    return {std::nullopt, n + QLatin1Char('/') + d};
}

core::CheckResult periodicityForSave(const QString& text)
{
    if (!present(text))
        return std::nullopt;
    // Stricter than periodicityLeave: "5/30" is refused here because it has not been padded. Two
    // digits cap nn at 99, so its upper bound needs no test.
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)/(\\d\\d\\d)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (m.hasMatch()) {
        const int nn = m.captured(1).toInt();
        const int ddd = m.captured(2).toInt();
        if (nn >= 1 && ddd >= 1 && ddd <= 365)
            return std::nullopt;
    }
    return critical("txtnperdclancmdia", kBadPeriod);
}

qint32 periodicityValue(const QString& text)
{
    if (!present(text))
        return 0;
    // Drops the slash by joining both ends: "05/030" becomes "05030" and is stored as 5030, which
    // is nn x 1000 + ddd. A blank period is stored as 0.
    return qint32(loads::leadingNumber(text.left(2) + text.right(3)));
}

QVariant decimalOrZero(const QVariant& draft)
{
    const QString text = draft.toString();
    return present(text) ? number(text) : 0.0;
}

QVariant textOrNull(const QVariant& draft)
{
    const QString text = draft.toString();
    // Blanks alone count as no text and give Null; other text is kept untrimmed.
    return present(text) ? QVariant(text) : QVariant();
}

QVariant periodicityStored(const QVariant& draft)
{
    return periodicityValue(draft.toString());
}

QVariant disposalStored(const QVariant& draft)
{
    const QString text = draft.toString();
    // An empty box gives Null, so a missing disposal is not stored as code 0.
    return text.isEmpty() ? QVariant() : QVariant(qint64(loads::leadingNumber(text)));
}

// Spreads the discontinuous volume over its period and adds it to the continuous flow. With 100
// continuous, a volume of 60 and "05/030", the total is 100 + 60 x 5 / 30 = 110. The recirculated
// flow is returned beside the total and is not part of it.
Flow flow(const QString& txtqVazao, const QString& txtqdesct, const QString& txtnperdclancmdia,
          const QString& txtqvazaorecrc)
{
    double discontinuous = 0;
    // Without a volume or a period there is no discontinuous part, and the division is not
    // reached.
    if (valueOf(txtqdesct) != 0 && loads::leadingNumber(txtnperdclancmdia) != 0) {
        const double days = number(txtnperdclancmdia.mid(3, 3));
        // Reached by a period such as "05/000"; a floating division would give infinity here
        // instead of an error.
        if (days == 0)
            throw core::ProgramError(11, QStringLiteral("Divisão por zero"));
        discontinuous = number(txtqdesct) * loads::leadingNumber(txtnperdclancmdia.mid(0, 2)) / days;
    }
    Flow f;
    f.total = txtqVazao.isEmpty() ? discontinuous : number(txtqVazao) + discontinuous;
    f.recirculated = valueOf(txtqvazaorecrc);
    return f;
}

QString flowText(double value)
{
    return platform::regionalText(platform::doubleText(value));
}

core::CheckResult q710(const Draft& d)
{
    const double disposal = loads::leadingNumber(d.txtndispsfinal);
    // A filled Q7,10 needs a disposal from 831 to 834. The second test then refuses an exponent
    // that has no Q7,10 to belong to.
    if (!d.txtq710.isEmpty() && (disposal < 831 || disposal > 834))
        return critical("cboddispsresmdfinal", QStringLiteral("Preencher campo Q7,10(m³/d), ") + QChar(13) +
                                                   QStringLiteral("somente para Disposição Final entre 831 e 834"));
    if (d.txtq710.isEmpty() && !d.txtqexpntq710.isEmpty())
        return critical("", QStringLiteral("Preencher valor do expoente, ") + QChar(13) +
                                QStringLiteral("somente quando o campo Q7,10(m³/d) estiver preenchido"));
    return std::nullopt;
}

// Asks for the description whatever the effluent code is, while VerificarDadosDoDespejos asks for
// it just with codes that start with 999.
core::CheckResult alteredDescription(const Draft& d)
{
    if (present(d.txtdProcs))
        return std::nullopt;
    return critical("txtdProcs", QStringLiteral("Preenchimento Obrigatório da Descrição do Despejo"));
}

bool validMethod(const QString& letter)
{
    // The length test is needed because contains would also accept an empty text or a run such as
    // "VE". Lower case passes.
    return letter.size() == 1 && QStringLiteral("RVECOLT").contains(letter.toUpper());
}

// Takes the last three digits of the highest code and adds one: 999012 gives 999013. After 999899
// there is none left, which keeps new codes below 999900, as ownEffluent requires. Gaps below the
// highest code are not filled.
std::optional<qint64> nextOwnCode(std::optional<qint64> highest)
{
    if (!highest)
        return qint64(999001);
    const int next = QString::number(*highest).right(3).toInt() + 1;
    if (next > 899)
        return std::nullopt;
    return 999000 + next;
}

}  // namespace effluents::effluent_rules
