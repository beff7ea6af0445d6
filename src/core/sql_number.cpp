#include "core/sql_number.h"

#include "core/errors.h"
#include "platform/number_text.h"
#include "platform/regional.h"

#include <QRegularExpression>

#include <cmath>

namespace core {

namespace {

// One character of a separator setting; an empty setting is a blank.
QChar separator(const QString& setting)
{
    return setting.isEmpty() ? QChar(u' ') : setting[0];
}

}  // namespace

QString Troca_Virgula(const QVariant& vValor)
{
    const QChar decimal = separator(platform::Regional::decimalSeparator());
    const QChar thousand = separator(platform::Regional::thousandSeparator());

    if (!vValor.isValid() || vValor.isNull())
        return {};
    QString text;
    switch (vValor.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UChar:  // a byte column's value is a number too
        text = QString::number(vValor.toLongLong());
        break;
    case QMetaType::Double:
        text = platform::doubleText(vValor.toDouble()).replace(u'.', decimal);
        break;
    case QMetaType::Float:
        text = platform::singleText(vValor.toFloat()).replace(u'.', decimal);
        break;
    case QMetaType::QString:
        text = vValor.toString();
        break;
    default:
        return {};  // dates, yes/no and anything else
    }

    text.remove(thousand);
    if (const qsizetype p = text.indexOf(decimal); p >= 0)
        text[p] = u'.';
    if (text.isEmpty())
        return text;
    static const QRegularExpression sqlNumber(QStringLiteral(R"(^-?(\d+\.?\d*|\.\d+)([Ee][+-]?\d+)?$)"));
    // A text beyond the range of a double ("1e309") is refused as well.
    if (!sqlNumber.match(text).hasMatch() || !std::isfinite(text.toDouble()))
        typeMismatch();
    return text;
}

}  // namespace core
