/*
 * Turns raw values into the text the home screen shows, working from the arguments alone, so the
 * same input gives the same text.
 */
#include "shell/home_rules.h"

namespace shell::home_rules {

QString statusText(const QVariant& csitca)
{
    // A null status counts as 0, so both read "INCOMPLETO".
    const QString digits = csitca.isNull() ? QStringLiteral("0") : csitca.toString();
    if (digits == QLatin1String("0"))
        return QStringLiteral("INCOMPLETO");
    if (digits == QLatin1String("1"))
        return QStringLiteral("A EXPORTAR");
    if (digits == QLatin1String("2"))
        return QStringLiteral("EXPORTADO");
    return digits;
}

QString versionFromLabel(const QString& caption)
{
    // Skips the six letters of "VERSÃO" and trims the space; a caption of six characters or fewer
    // gives an empty text.
    return caption.mid(6).trimmed();
}

QString officeCell(const QVariant& value, CellFormat format)
{
    if (value.isNull())
        return {};
    const QString text = value.toString();
    if (format == CellFormat::None)
        return text;
    bool isNumber = false;
    const qlonglong n = text.trimmed().toLongLong(&isNumber);
    // Negative numbers and texts such as "s/n" come back as they were, untrimmed.
    if (!isNumber || n < 0)
        return text;
    const QString digits = QString::number(n);
    switch (format) {
    case CellFormat::Cep: {
        const QString padded = digits.rightJustified(8, u'0');
        // 1310200 is padded to "01310200" and gives "01310-200".
        return padded.left(padded.size() - 3) + u'-' + padded.right(3);
    }
    case CellFormat::Ddd:
        return digits.rightJustified(3, u'0');
    case CellFormat::Phone: {
        const QString padded = digits.rightJustified(5, u'0');
        // 12345678 gives "1234-5678"; 123 is padded to "00123" and gives "0-0123".
        return padded.left(padded.size() - 4) + u'-' + padded.right(4);
    }
    case CellFormat::None:
        break;
    }
    return text;
}

}  // namespace shell::home_rules
