#include "declaration/declaration_rules.h"

namespace declaration::rules {

QString codeText(core::CompanyCode code)
{
    // Written by hand where both parts fit their widths: the list shows thousands.
    if (code.nmuncp >= 0 && code.nmuncp <= 999 && code.nseqnc >= 0 && code.nseqnc <= 9999999) {
        QString text(10, u'0');
        QChar* at = text.data();
        for (int i = 2, v = code.nmuncp; i >= 0; --i, v /= 10)
            at[i] = QChar(u'0' + v % 10);
        for (int i = 9, v = code.nseqnc; i >= 3; --i, v /= 10)
            at[i] = QChar(u'0' + v % 10);
        return text;
    }
    return QStringLiteral("%1%2").arg(code.nmuncp, 3, 10, QChar(u'0')).arg(code.nseqnc, 7, 10, QChar(u'0'));
}

QString statusWord(const QVariant& csitca)
{
    if (csitca.isNull())
        return {};
    // A stored whole number needs no text to be told: the list shows thousands.
    if (csitca.typeId() == QMetaType::LongLong) {
        switch (csitca.toLongLong()) {
        case 0: return QStringLiteral("INCOMPLETO");
        case 1: return QStringLiteral("OK");
        case 2: return QStringLiteral("EXPORTADO");
        default: break;
        }
    }
    const QString digits = csitca.toString();
    if (digits == QLatin1String("0"))
        return QStringLiteral("INCOMPLETO");
    if (digits == QLatin1String("1"))
        return QStringLiteral("OK");
    if (digits == QLatin1String("2"))
        return QStringLiteral("EXPORTADO");
    return digits;
}

int rowToSelect(int remembered, int dataRows)
{
    if (dataRows <= 0)
        return 0;
    return qBound(1, remembered, dataRows);
}

}  // namespace declaration::rules
