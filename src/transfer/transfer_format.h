#pragma once

#include "platform/code_page.h"
#include "platform/database.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The transfer file: one declaration as Windows-1252 text, a "[TABLE]" line
// per table followed by one line per row, each value followed by "¬", every
// line ending CR LF. The writer and the reader share these rules.
namespace transfer {

// What an export or an import says when the disk it writes to has no room.
inline const QString kNoRoom = QStringLiteral("Espaço na unidade especificada como destino é insuficiente.");


inline constexpr QChar kSeparator = QChar(0x00AC);  // "¬", byte 0xAC
inline constexpr QChar kLineBreak = QChar(0x00A0);  // a CR LF inside a value, byte 0xA0
inline const QString kNull = QStringLiteral("Null");

// The reader keeps its position in a 16-bit integer.
inline constexpr int kMaxLineLength = 32767;
inline constexpr int kMaxColumns = 50;

// The 30 tables of a declaration, in the order of their sections.
const QStringList& sectionTables();
// Compared exactly, letter case included.
bool isSectionTable(const QString& name);

// Windows-1252, as the text boxes check what they take.
using platform::decodeCp1252;
using platform::encodeCp1252;

// ---- Writing

enum class WriteProblem {
    None,
    Separator,     // a "¬" would split the value
    LoneCR,        // a CR not followed by LF would end the row line
    NotEncodable,  // a character Windows-1252 lacks
};

struct WrittenValue {
    QString text;
    WriteProblem problem = WriteProblem::None;
};

// The text a stored value of a column of this kind has in a row: "Null" for
// a null, blanks at both ends removed, each CR LF pair as one 0xA0; numbers
// with the regional decimal separator, dates dd/MM/yyyy, times HH:mm:ss.
WrittenValue valueText(const QVariant& stored, platform::ColumnKind kind);

// Appends one value and its separator to a row line.
inline void appendValue(QString& line, const QString& text)
{
    line += text;
    line += kSeparator;
}

// The section header line's text, without its line end.
inline QString headerLine(const QString& table)
{
    return QLatin1Char('[') + table + QLatin1Char(']');
}

// ---- Reading

// Lines up to a CR; an LF right after it is skipped, an LF alone stays in
// the line. The last line may lack its line end.
class LineReader {
public:
    explicit LineReader(QByteArrayView data) : data_(data) {}
    // False at the end of the data.
    bool next(QByteArrayView& line);
    // The number of the line last read, from 1.
    int lineNumber() const { return line_; }

private:
    QByteArrayView data_;
    qsizetype pos_ = 0;
    int line_ = 0;
};

// A line starting with "[" names a section: the line without its first and
// its last character.
bool isSectionHeader(const QString& line);
QString sectionName(const QString& line);

// Splits a row line value by value, one call per column of the table, as the
// program always has: an empty value, and a column past the row's last value,
// read "Null". A row without its final "¬" loses the last character of a last
// value longer than one character.
class FieldSplitter {
public:
    explicit FieldSplitter(const QString& line) : line_(line) {}
    QString next();  // Separa_Campo
    int position() const { return pos_; }

private:
    const QString& line_;
    int pos_ = 0;
};

// A read value with its line breaks restored: 0xA0 and a blank, then any
// other 0xA0, become CR LF.
QString restoreLineBreaks(const QString& value);

enum class ReadProblem {
    None,
    NotANumber,
    OutOfRange,
    NotADate,
    NotATime,
    NotYesNo,
    UnknownKind,
};

struct ReadValue {
    QVariant value;  // null for "Null"
    ReadProblem problem = ReadProblem::None;
};

// The value the store takes for a column from its text in the file (after
// restoreLineBreaks): "Null" is null; yes/no as -1 or 0; numbers with the
// reading machine's regional separators; dates as day/month/year without
// their time of day; times of day as HH:mm:ss; texts unchanged.
ReadValue Valor_SQL(const QString& text, platform::ColumnKind kind);

}  // namespace transfer
