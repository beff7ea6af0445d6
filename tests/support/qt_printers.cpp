#include "support/qt_printers.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

const char kHex[] = "0123456789ABCDEF";

void hexByte(unsigned char c, std::ostream* os)
{
    *os << "\\x" << kHex[c >> 4] << kHex[c & 0xF];
}

// An escape for the characters a quoted text cannot show as they are.
bool escaped(unsigned char c, std::ostream* os)
{
    switch (c) {
    case '"': *os << "\\\""; return true;
    case '\\': *os << "\\\\"; return true;
    case '\n': *os << "\\n"; return true;
    case '\r': *os << "\\r"; return true;
    case '\t': *os << "\\t"; return true;
    default: break;
    }
    if (c < 0x20 || c == 0x7F) {
        hexByte(c, os);
        return true;
    }
    return false;
}

}  // namespace

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"';
    for (const char c : text.toUtf8())
        if (!escaped(static_cast<unsigned char>(c), os))
            *os << c;
    *os << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"';
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (escaped(u, os))
            continue;
        if (u >= 0x80)
            hexByte(u, os);
        else
            *os << c;
    }
    *os << '"';
}

void PrintTo(const QVariant& value, std::ostream* os)
{
    if (!value.isValid()) {
        *os << "QVariant()";
        return;
    }
    *os << "QVariant(" << value.metaType().name() << ", ";
    if (value.isNull())
        *os << "null";
    else if (value.typeId() == QMetaType::QString)
        PrintTo(value.toString(), os);
    else if (value.typeId() == QMetaType::QByteArray)
        PrintTo(value.toByteArray(), os);
    else if (value.typeId() == QMetaType::QDate)
        *os << value.toDate().toString(Qt::ISODate).toStdString();
    else if (value.typeId() == QMetaType::QTime)
        *os << value.toTime().toString(Qt::ISODateWithMs).toStdString();
    else if (value.typeId() == QMetaType::QDateTime)
        *os << value.toDateTime().toString(Qt::ISODateWithMs).toStdString();
    else if (value.canConvert<QString>())
        *os << value.toString().toStdString();
    else
        *os << "...";
    *os << ')';
}
