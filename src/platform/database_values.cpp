/*
 * Converts values between SQLite statements and Qt types in both directions. Reading goes by the
 * value's storage class first; text is then turned into a date or time when the column's declared
 * type asks for it. Binding writes dates and times with the same formats that reading parses, so
 * the two directions must change together. StepRow's methods read the current row of its
 * statement, and its general read goes through the same column conversion.
 */
#include "platform/database_values.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <cctype>
#include <cstring>

#include <sqlite3.h>

namespace platform {

namespace {

// The date kinds of a declared type, read without building a string: it runs
// for every text value a query gives back.
ColumnKind dateKindOf(const char* declared)
{
    // The cast to unsigned char below matters because isalpha and toupper are undefined for
    // negative values, which a plain char can hold.
    while (*declared == ' ' || *declared == '\t')
        ++declared;
    char word[9] = {};
    int n = 0;
    // Stops at the first non-letter, so "date(10)" reads as DATE. The longest name sought,
    // DATETIME, has 8 letters: a ninth letter returns Other before it is stored, which keeps
    // word[8] as the terminating zero.
    for (; n < 9 && std::isalpha(static_cast<unsigned char>(declared[n])); ++n) {
        if (n == 8)
            return ColumnKind::Other;
        word[n] = char(std::toupper(static_cast<unsigned char>(declared[n])));
    }
    if (std::strcmp(word, "DATE") == 0)
        return ColumnKind::Date;
    if (std::strcmp(word, "TIME") == 0)
        return ColumnKind::Time;
    if (std::strcmp(word, "DATETIME") == 0)
        return ColumnKind::DateTime;
    return ColumnKind::Other;
}

// These formats both write and parse the stored text. writtenDate and readTime also have the
// separator positions built in, so a changed format must be changed there too.
constexpr auto kDateFormat = "yyyy-MM-dd";
constexpr auto kTimeFormat = "HH:mm:ss";
constexpr auto kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString fromUtf8(const void* text, int bytes)
{
    return QString::fromUtf8(static_cast<const char*>(text), bytes);
}

char16_t unit(QChar c) { return c.unicode(); }
// Going through unsigned char keeps a UTF-8 byte above 0x7F in the range 0x80 to 0xFF instead of
// sign-extending it where char is signed.
char16_t unit(char c) { return static_cast<unsigned char>(c); }

// The value of the digits at [from, from + count), or -1 when one is not a digit.
template <typename Text>
int digitsAt(const Text& s, int from, int count)
{
    int value = 0;
    // For "2024" value goes 2, 20, 202, 2024. Callers ask for at most four digits, so the int
    // cannot overflow.
    for (int i = from; i < from + count; ++i) {
        const char16_t c = unit(s[i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Dates and times as they are written, read by hand: the format parser
// costs more than the rest of a row's read. Anything else is left to it.
template <typename Text>
QDate writtenDate(const Text& text, qsizetype size)
{
    // The size test comes first because it makes the fixed indexes below safe to read. The text
    // may be a QString or raw UTF-8 bytes.
    if (size == 10 && unit(text[4]) == u'-' && unit(text[7]) == u'-') {
        const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
        // Digits alone do not make a date: "2024-02-30" gets here and yields an invalid QDate, so
        // callers test isValid().
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return {};
}

QDate readDate(const QString& text)
{
    if (const QDate date = writtenDate(text, text.size()); date.isValid())
        return date;
    return QDate::fromString(text, QLatin1String(kDateFormat));
}

QTime readTime(const QString& text)
{
    if (text.size() == 8 && text[2] == u':' && text[5] == u':') {
        const int h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2), s = digitsAt(text, 6, 2);
        if (h >= 0 && m >= 0 && s >= 0)
            if (const QTime time(h, m, s); time.isValid())
                return time;
    }
    return QTime::fromString(text, QLatin1String(kTimeFormat));
}

}  // namespace

namespace detail {

ColumnKind declaredKind(sqlite3_stmt* stmt, int i)
{
    // SQLite gives a null type for a column that is an expression, such as COUNT(*), so it has no
    // date kind.
    const char* declared = sqlite3_column_decltype(stmt, i);
    return declared ? dateKindOf(declared) : ColumnKind::Other;
}

// A column's value; kind is its declared date kind, which a query reads once
// for all its rows.
QVariant readColumn(sqlite3_stmt* stmt, int i, ColumnKind kind)
{
    // SQLite types each value, not the column, so a number stored in a DATE column comes back as a
    // number. The type is read before sqlite3_column_text, which may convert the value.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        // An invalid QVariant, which bindValue turns back into NULL.
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                          sqlite3_column_bytes(stmt, i));
    default:
        break;
    }
    // The text is fetched before its length so that the byte count belongs to the UTF-8 form. The
    // pointer belongs to SQLite and holds only until the statement moves on or the value is
    // converted.
    const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    const int bytes = sqlite3_column_bytes(stmt, i);
    // Dates are kept as ISO text; a column of a date kind gives them back as values.
    if (kind == ColumnKind::Date || kind == ColumnKind::DateTime)
        if (const QDate d = writtenDate(raw, bytes); d.isValid())
            return kind == ColumnKind::Date ? QVariant(d) : QVariant(QDateTime(d, QTime(0, 0)));
    // Plain ISO dates have already returned, so only the remaining values pay for a QString.
    const QString text = fromUtf8(raw, bytes);
    switch (kind) {
    case ColumnKind::Date:
        if (QDate d = readDate(text); d.isValid())
            return d;
        break;
    case ColumnKind::Time:
        if (QTime t = readTime(text); t.isValid())
            return t;
        break;
    case ColumnKind::DateTime:
        // The full form, such as "2024-03-05 14:30:00", is tried first; a date alone becomes
        // midnight of that day.
        if (QDateTime dt = QDateTime::fromString(text, kDateTimeFormat); dt.isValid())
            return dt;
        if (QDate d = readDate(text); d.isValid())
            return QDateTime(d, QTime(0, 0));
        break;
    default:
        break;
    }
    // Text that does not parse as its declared kind is returned unchanged, so a caller may get a
    // string from a date column.
    return text;
}

// A value bound as the store keeps it: yes as -1, dates as ISO text.
int bindValue(sqlite3_stmt* stmt, int n, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(stmt, n);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, n, v.toBool() ? -1 : 0);
            break;
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(stmt, n, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, n, v.toDouble());
            break;
        case QMetaType::QDate:
            // The UTF-8 bytes are a temporary that dies with this statement; SQLITE_TRANSIENT
            // makes SQLite copy them first. The length -1 means up to the terminating zero.
            rc = sqlite3_bind_text(stmt, n, v.toDate().toString(kDateFormat).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        case QMetaType::QTime:
            rc = sqlite3_bind_text(stmt, n, v.toTime().toString(kTimeFormat).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime:
            // The format has no fraction, so 14:30:05.250 is stored as 14:30:05.
            rc = sqlite3_bind_text(stmt, n, v.toDateTime().toString(kDateTimeFormat).toUtf8().constData(),
                                   -1, SQLITE_TRANSIENT);
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // The explicit length keeps zero bytes inside the data.
            rc = sqlite3_bind_blob(stmt, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Strings and the types not listed above are bound as the text toString() gives.
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    return rc;
}

}  // namespace detail

using detail::declaredKind;
using detail::readColumn;

ColumnKind kindFromDeclaredType(const QString& declared, int* size)
{
    // Takes the first word and an optional size: "VARCHAR(50)" captures VARCHAR and 50.
    // "DECIMAL(10,2)" still matches, but without a size, because the group allows a single number.
    static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z]+)\s*(?:\(\s*(\d+)\s*\))?)"));
    const auto m = re.match(declared);
    // Cleared before the early return, so a caller that passes size gets 0 when there is no match.
    if (size)
        *size = 0;
    if (!m.hasMatch())
        return ColumnKind::Other;
    const QString type = m.captured(1).toUpper();
    static const QHash<QString, ColumnKind> kinds = {
        {"YESNO", ColumnKind::YesNo},       {"TINYINT", ColumnKind::Byte},
        {"SMALLINT", ColumnKind::Integer},  {"INT", ColumnKind::Long},
        {"INTEGER", ColumnKind::Long},      {"BIGINT", ColumnKind::BigInt},
        {"CURRENCY", ColumnKind::Currency}, {"FLOAT", ColumnKind::Single},
        {"DOUBLE", ColumnKind::Double},     {"DATE", ColumnKind::Date},
        {"TIME", ColumnKind::Time},         {"DATETIME", ColumnKind::DateTime},
        {"VARCHAR", ColumnKind::Text},      {"LONGTEXT", ColumnKind::Memo},
    };
    const ColumnKind kind = kinds.value(type, ColumnKind::Other);
    // Only Text reports a size. A bare VARCHAR leaves the capture empty, and toInt() then gives 0.
    if (kind == ColumnKind::Text && size)
        *size = m.captured(2).toInt();
    return kind;
}

int StepRow::size() const
{
    return sqlite3_column_count(stmt_);
}

StepRow::Type StepRow::type(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_NULL:
        return Type::Null;
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Float;
    case SQLITE_BLOB:
        return Type::Blob;
    default:
        return Type::Text;
    }
}

qint64 StepRow::integer(int i) const
{
    // SQLite converts other types here and gives 0 for NULL, so a caller that must tell them apart
    // checks type() first.
    return sqlite3_column_int64(stmt_, i);
}

double StepRow::real(int i) const
{
    return sqlite3_column_double(stmt_, i);
}

QByteArrayView StepRow::utf8(int i) const
{
    // The text first, then its length: the engine's own order for a value it converts.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    // The view does not own its bytes: copy them before the statement steps, resets or is
    // finalized. NULL gives an empty view.
    return QByteArrayView(text, sqlite3_column_bytes(stmt_, i));
}

QVariant StepRow::value(int i) const
{
    // Without kinds_ the declared type is looked up again on each call; with it, the array must
    // have an entry for column i.
    return readColumn(stmt_, i, kinds_ ? kinds_[i] : declaredKind(stmt_, i));
}

QDate StepRow::date(int i) const
{
    // Text in the ISO form is read straight from SQLite's bytes, whatever type the column
    // declares.
    if (sqlite3_column_type(stmt_, i) == SQLITE_TEXT) {
        const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        if (const QDate d = writtenDate(raw, sqlite3_column_bytes(stmt_, i)); d.isValid())
            return d;
    }
    // Covers the rest: a DATETIME value gives its date part, and NULL gives an invalid date.
    return value(i).toDate();
}

}  // namespace platform
