#include "declaration/declaration_rules.h"

namespace declaration::rules {

QString codeText(core::CompanyCode code)
{
    return QStringLiteral("%1%2").arg(code.nmuncp, 3, 10, QChar(u'0')).arg(code.nseqnc, 7, 10, QChar(u'0'));
}

QString statusWord(const QVariant& csitca)
{
    if (csitca.isNull())
        return {};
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
