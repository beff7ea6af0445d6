/*
 * Judges and converts a chimney typed as text, without touching a widget or the database. The
 * single-field checks serve a box as it is left, `check` goes over the whole draft before a save,
 * and `chimneyOf` then turns that draft into the row to store. A failure pairs the name of a box
 * with the message to show; an empty result means the text passed.
 */
#include "sections/chimneys/chimneys_rules.h"

#include "core/input_filters.h"
#include "core/text_cleanup.h"
#include "platform/number_text.h"

namespace chimneys::rules {

namespace {

core::CheckFailure critical(const char* control, const char* message)
{
    return {QString::fromLatin1(control), QString::fromUtf8(message)};
}

// The whole part of a diameter: the digits up to its separator.
qint64 wholePart(const QString& text)
{
    // Stops at the first character that is no digit: "12,5" gives 12, and ",5" gives 0.
    qint64 n = 0;
    for (const QChar c : core::trimBlanks(text)) {
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

bool blank(const QString& text)
{
    return core::trimBlanks(text).isEmpty();
}

// Keeps an empty box apart from a typed 0: the first is stored as null, the second as 0.
QVariant wholeOrNull(const QString& text)
{
    return blank(text) ? QVariant() : QVariant(wholeOf(text));
}

}  // namespace

qint32 wholeOf(const QString& text)
{
    qint32 n = 0;
    for (const QChar c : core::trimBlanks(text)) {
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

core::CheckResult check(const Draft& d, bool inserting)
{
    if (inserting && blank(d.number))
        return critical("txtnChamnIdent", "Preenchimento Obrigatório do Número da Chaminé");
    // Number 999 passes with its other boxes blank, so this has to stand before the blank checks
    // that would refuse it.
    if (wholeOf(d.number) == kSemChamine)
        return std::nullopt;
    if (blank(d.utmn))
        return critical("Txtqutmn", "Preenchimento Obrigatório da UTM-N");
    if (blank(d.utme))
        return critical("Txtqutme", "Preenchimento Obrigatório da UTM-E");
    if (blank(d.altitude))
        return critical("txtqalttd", "Preenchimento Obrigatório da Altitude");
    if (blank(d.height))
        return critical("txtqAltra", "Preenchimento Obrigatório da Altura");
    if (blank(d.diameter))
        return critical("txtqdiamt", "Preenchimento Obrigatório da Área Interna");
    if (const auto wide = diameterLeft(d.diameter))
        return wide;
    // The ranges come after the blank checks because a blank box reads 0 and would be reported as
    // out of range instead of missing.
    const qint32 utmn = wholeOf(d.utmn);
    if (utmn < 7190000 || utmn > 7850000)
        return critical("Txtqutmn",
                        "Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e inferior a 7850000");
    const qint32 utme = wholeOf(d.utme);
    if (utme < 50000 || utme > 850000)
        return critical("Txtqutme", "Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e inferior a 850000");
    return std::nullopt;
}

core::CheckResult numberLeft(const QString& text)
{
    if (!blank(text) && wholeOf(text) == 0)
        return critical("txtnChamnIdent", "Preenchimento Incorreto da Chaminé, deve ser Diferente de 0");
    return std::nullopt;
}

core::CheckFailure duplicate()
{
    return critical("txtnChamnIdent", "Chaminé já Cadastrada");
}

core::CheckResult diameterLeft(const QString& text)
{
    if (wholePart(text) > 99)
        return critical("txtqdiamt",
                        "Preenchimento Incorreto do Diâmetro Interno - Valor deve ser inferior a 99,999");
    return std::nullopt;
}

store::Chimney chimneyOf(const Draft& d)
{
    QString diameter = core::trimBlanks(d.diameter);
    diameter.replace(u',', u'.');
    bool ok = false;
    const double qdiamt = diameter.toDouble(&ok);
    return {wholeOf(d.number), wholeOf(d.utmn),   wholeOf(d.utme),        wholeOf(d.altitude), wholeOf(d.height),
            ok ? qdiamt : 0.0, wholeOrNull(d.temperature), wholeOrNull(d.flow)};
}

QString cellText(const QVariant& value)
{
    return platform::regionalCell(value);
}

QString sourcesRefusal(int sources)
{
    const bool one = sources == 1;
    return QStringLiteral("Esta chaminé não pode ser excluída. ") +
           (one ? QStringLiteral(" Foi constatada ") : QStringLiteral(" Foram constatadas ")) +
           QString::number(sources) +
           (one ? QStringLiteral(" fonte associada a esta chaminé") : QStringLiteral(" fontes associadas a esta chaminé"));
}

QString monitoringQuestion(int points)
{
    return QStringLiteral("Esta chaminé tem ") + QString::number(points) +
           (points == 1 ? QStringLiteral(" monitoramento associado") : QStringLiteral(" monitoramentos associados")) +
           QStringLiteral(". Confirma exclusão desta chaminé?");
}

}  // namespace chimneys::rules
