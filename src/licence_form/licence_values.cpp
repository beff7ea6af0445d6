/*
 * Turns stored variants into the texts and yes/no answers of the licence form. withPattern and
 * leadingNumber do the groundwork: the first lays digits on a pattern, the second decides whether
 * a value counts as zero, and the form's own texts and conditions are built from them. The
 * functions keep no state, so they can be called in any order.
 */
#include "licence_form/licence_values.h"

#include "licence_form/licence_store.h"
#include "platform/number_text.h"

#include <cmath>

namespace licence_form {

namespace {

// Goes by the stored type, not the content: the text "12" is no number here.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

// On "00000-000", 1234567 gives "01234-567" and 123456789 gives "123456-789".
QString withPattern(const QVariant& number, const QString& pattern)
{
    if (number.isNull())
        return {};
    bool ok = false;
    qint64 n = number.toLongLong(&ok);
    if (!ok) {
        // A text such as "12.5" fails as a whole number, so it is read as a double and then
        // rounded.
        const double d = number.toDouble(&ok);
        if (!ok)
            return number.toString();  // a text that is no number stands as it is
        n = static_cast<qint64>(platform::roundHalfEven(d));
    }
    // The sign is set aside so that it lands before the padding: -5 on "000" gives "-005".
    const bool negative = n < 0;
    QString digits = QString::number(negative ? -n : n);
    // After the padding there is a digit for each zero of the pattern, so the loop below cannot
    // run out of digits.
    const int zeros = pattern.count(QLatin1Char('0'));
    if (digits.size() < zeros)
        digits = QString(zeros - digits.size(), QLatin1Char('0')) + digits;
    // The pattern takes digits from the right; what it cannot hold goes on the left.
    QString out;
    int next = digits.size() - 1;
    for (int i = pattern.size() - 1; i >= 0; --i) {
        if (pattern.at(i) == QLatin1Char('0'))
            out.prepend(digits.at(next--));
        else
            out.prepend(pattern.at(i));
    }
    // When the digits fit exactly, next is -1 here and nothing is added.
    out.prepend(digits.left(next + 1));
    return negative ? QLatin1Char('-') + out : out;
}

// The number 42 gives " 42" and -42 gives "-42", while the text "42" gets no blank.
QString asPrinted(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (!isNumber(value))
        return value.toString();
    const QString digits = (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
                               ? platform::doubleText(value.toDouble())
                               : QString::number(value.toLongLong());
    return digits.startsWith(QLatin1Char('-')) ? digits : QLatin1Char(' ') + digits;
}

QString onOneLine(const QString& text)
{
    QString line = text;
    // The pair goes first; otherwise CR LF would leave two blanks.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

double leadingNumber(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (isNumber(value))
        return value.toDouble();
    const QString s = value.toString().trimmed();
    int end = 0;
    if (end < s.size() && (s[end] == QLatin1Char('-') || s[end] == QLatin1Char('+')))
        ++end;
    // Only one point is taken, so "12.5.3" reads as 12.5.
    bool point = false;
    while (end < s.size() && (s[end].isDigit() || (!point && s[end] == QLatin1Char('.')))) {
        point = point || s[end] == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double n = s.left(end).toDouble(&ok);
    return ok ? n : 0;
}

// The match is exact, in case and blanks too: "lp" gives nothing.
QString licenceType(const QVariant& DOBJTO)
{
    const QString objective = text(DOBJTO);
    if (objective == QStringLiteral("LP"))
        return QStringLiteral("Licença Prévia (35)");
    if (objective == QStringLiteral("LP/LI"))
        return QStringLiteral("Licença Prévia/Licença de Instalação (36)");
    if (objective == QStringLiteral("LI"))
        return QStringLiteral("Licença de Instalação (01)");
    if (objective == QStringLiteral("RENOVAÇÃO"))
        return QStringLiteral("Licença de Operação - Renovação (02)");
    return {};
}

bool isRenewal(const LicenceData& d)
{
    return text(d.DOBJTO) == QStringLiteral("RENOVAÇÃO");
}

bool isMicroCompany(const LicenceData& d)
{
    return text(d.SMICROEMPRS) == QStringLiteral("S");
}

bool showsAgencyNumber(const LicenceData& d)
{
    return leadingNumber(d.NAMPLC) != 0 || leadingNumber(d.NEQUPMNOVO) != 0 || isRenewal(d);
}

// Zero, or a text that starts with no number, prints as nothing, not as a row of zeros.
QString cnpjText(const QVariant& CCGC)
{
    if (CCGC.isNull() || leadingNumber(CCGC) == 0)
        return {};
    return withPattern(CCGC, QStringLiteral("00 000 000/0000-00"));
}

QString stateRegistrationText(const QVariant& NINSCRESTDL)
{
    if (NINSCRESTDL.isNull() || leadingNumber(NINSCRESTDL) == 0)
        return {};
    return asPrinted(NINSCRESTDL);
}

// Codes 7 and 1234 give "007-00123-4".
QString agencyNumberText(const LicenceData& d)
{
    return withPattern(d.NMUNCP, QStringLiteral("000")) + QLatin1Char('-') +
           withPattern(d.NSEQNC, QStringLiteral("00000-0"));
}

// With both parts missing the result is still one blank, not an empty text.
QString phoneText(const QVariant& ddd, const QVariant& number)
{
    return withPattern(ddd, QStringLiteral("00")) + QLatin1Char(' ') + withPattern(number, QStringLiteral("0000-0000"));
}

}  // namespace licence_form
