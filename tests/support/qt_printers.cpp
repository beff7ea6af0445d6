/*
 * Writes Qt's values as readable text. Both quoted printers pass each byte through escaped, which
 * either writes an escape and returns true, or writes nothing and leaves the byte to its caller.
 * The QVariant printer hands texts, bytes, dates and times on to the overload for their type.
 */
#include "support/qt_printers.h"

namespace {

const char kHex[] = "0123456789ABCDEF";

// The high four bits pick the first digit and the low four the second: 0xAC gives A and C.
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
    // Bytes from 0x80 up are not escaped here, so the UTF-8 sequence of a letter such as "ç" goes
    // out whole.
    for (const char c : text.toUtf8())
        if (!escaped(static_cast<unsigned char>(c), os))
            *os << c;
    *os << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"';
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xAC would be negative and never reach the 0x80
        // test below.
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
    // Asked before the types: a null double can still be converted to text and would print like a
    // real value.
    if (value.isNull())
        *os << "null";
    else if (value.typeId() == QMetaType::QString)
        PrintTo(value.toString(), os);
    else if (value.typeId() == QMetaType::QByteArray)
        PrintTo(value.toByteArray(), os);
    else if (value.typeId() == QMetaType::QDate)
        PrintTo(value.toDate(), os);
    else if (value.typeId() == QMetaType::QTime)
        PrintTo(value.toTime(), os);
    else if (value.typeId() == QMetaType::QDateTime)
        PrintTo(value.toDateTime(), os);
    else if (value.canConvert<QString>())
        *os << value.toString().toStdString();
    else
        *os << "...";
    *os << ')';
}

void PrintTo(const QDate& date, std::ostream* os)
{
    *os << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : "invalid");
}

void PrintTo(const QTime& time, std::ostream* os)
{
    *os << (time.isValid() ? time.toString(Qt::ISODateWithMs).toStdString() : "invalid");
}

void PrintTo(const QDateTime& moment, std::ostream* os)
{
    *os << (moment.isValid() ? moment.toString(Qt::ISODateWithMs).toStdString() : "invalid");
}
