#include "transfer/export_rows.h"

#include "platform/number_text.h"
#include "platform/regional.h"
#include "transfer/field_captions.h"
#include "transfer/transfer_format.h"

#include <QDate>
#include <QTime>

#include <charconv>

namespace transfer {

namespace {

QString quoted(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

QString problemText(WriteProblem problem)
{
    switch (problem) {
    case WriteProblem::Separator:
        return QStringLiteral("contém o caractere \"¬\"");
    case WriteProblem::LoneCR:
        return QStringLiteral("contém uma quebra de linha incompleta");
    case WriteProblem::NotEncodable:
        return QStringLiteral("contém um caractere que o arquivo de transferência não aceita");
    case WriteProblem::None:
        break;
    }
    return {};
}

ExportStop refusedValue(const QString& table, const QString& column, int row, const QString& why)
{
    return {QStringLiteral("O valor da coluna %1 da tabela %2 (registro %3) %4. Nenhum arquivo foi gravado.")
                .arg(column, table)
                .arg(row)
                .arg(why)};
}

// A character the code page lacks can only come from an older store: the
// user is sent to the field it was typed in, by the screen's own captions.
ExportStop refusedField(const FieldCaption& caption, int row)
{
    return {QStringLiteral("O valor do campo \"%1\" da tela \"%2\" (registro %3) %4. Corrija-o nessa tela e exporte "
                           "novamente. Nenhum arquivo foi gravado.")
                .arg(caption.field, caption.screen, QString::number(row), problemText(WriteProblem::NotEncodable))};
}

bool isDateKind(platform::ColumnKind kind)
{
    using K = platform::ColumnKind;
    return kind == K::Date || kind == K::Time || kind == K::DateTime;
}

bool digitsAt(QByteArrayView s, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

int number(QByteArrayView s, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i)
        n = n * 10 + (s[i] - '0');
    return n;
}

// A date or a time as the store keeps it (ISO text) in the file's form,
// without the date parser: every row has a date. False for any other text,
// which goes the long way.
bool appendQuickDate(QByteArray& out, QByteArrayView s, platform::ColumnKind kind)
{
    if (kind == platform::ColumnKind::Time) {
        if (s.size() != 8 || !digitsAt(s, 0, 2) || s[2] != ':' || !digitsAt(s, 3, 2) || s[5] != ':' ||
            !digitsAt(s, 6, 2) || !QTime::isValid(number(s, 0, 2), number(s, 3, 2), number(s, 6, 2)))
            return false;
        out.append(s);
        return true;
    }
    if (s.size() != 10 || !digitsAt(s, 0, 4) || s[4] != '-' || !digitsAt(s, 5, 2) || s[7] != '-' ||
        !digitsAt(s, 8, 2) || !QDate::isValid(number(s, 0, 4), number(s, 5, 2), number(s, 8, 2)))
        return false;
    const char text[10] = {s[8], s[9], '/', s[5], s[6], '/', s[0], s[1], s[2], s[3]};
    out.append(text, 10);
    return true;
}

// A stored text as valueText writes it: blanks at both ends removed, each
// CR LF as 0xA0, every character one Windows-1252 byte. Read straight from
// the engine's UTF-8 for the characters the code page shares with Latin-1;
// false, with out as it was, for anything else (another character, a lone
// CR, a "¬", a broken sequence), which goes the long way.
bool appendQuickText(QByteArray& out, QByteArrayView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin] == ' ')
        ++begin;
    while (end > begin && s[end - 1] == ' ')
        --end;
    const qsizetype mark = out.size();
    const auto* b = reinterpret_cast<const uchar*>(s.data());
    qsizetype run = begin;  // start of the bytes not yet appended, copied as they are
    qsizetype i = begin;
    auto flush = [&] {
        out.append(s.data() + run, i - run);
    };
    while (i < end) {
        const uchar c = b[i];
        if (c >= 0x80 || c == '\r' || c == 0) {
            flush();
            if (c == '\r' && i + 1 < end && b[i + 1] == '\n') {
                out += '\xA0';
            } else if (c == 0xC2 && i + 1 < end && b[i + 1] >= 0xA0 && b[i + 1] <= 0xBF && b[i + 1] != 0xAC) {
                out += char(b[i + 1]);
            } else if (c == 0xC3 && i + 1 < end && b[i + 1] >= 0x80 && b[i + 1] <= 0xBF) {
                out += char(b[i + 1] + 0x40);
            } else {
                out.truncate(mark);
                return false;
            }
            i += 2;
            run = i;
            continue;
        }
        ++i;
    }
    flush();
    return true;
}

// The common values written straight from the engine's row, as valueText
// writes them, with their separator: whole numbers and yes/no held as
// integers, fractions held as such, dates as stored and texts of characters
// the code page shares with Latin-1. False, with out as it was, for any
// other value, which goes the long way.
bool appendQuick(QByteArray& out, const platform::StepRow& row, int i, platform::StepRow::Type type,
                 platform::ColumnKind kind, std::optional<char> decimal)
{
    using K = platform::ColumnKind;
    using T = platform::StepRow::Type;
    switch (kind) {
    case K::YesNo:
        if (type != T::Integer)
            return false;
        out += row.integer(i) != 0 ? "True" : "False";
        break;
    case K::Byte:
    case K::Integer:
    case K::Long:
    case K::BigInt: {
        if (type != T::Integer)
            return false;
        char text[24];
        out.append(text, std::to_chars(text, text + sizeof text, row.integer(i)).ptr - text);
        break;
    }
    case K::Single:
    case K::Currency:
    case K::Double: {
        if (!decimal || !(type == T::Float || (type == T::Integer && kind != K::Single)))
            return false;
        const qsizetype mark = out.size();
        const double value = type == T::Float ? row.real(i) : double(row.integer(i));
        if (kind == K::Single)
            platform::appendSingleText(out, float(value));
        else
            platform::appendDoubleText(out, value);
        if (*decimal != '.')
            for (qsizetype at = mark; at < out.size(); ++at)
                if (out.at(at) == '.')
                    out[at] = *decimal;
        break;
    }
    case K::Date:
    case K::Time:
    case K::DateTime:
        if (type != T::Text || !appendQuickDate(out, row.utf8(i), kind))
            return false;
        break;
    case K::Text:
    case K::Memo:
        if (type != T::Text || !appendQuickText(out, row.utf8(i)))
            return false;
        break;
    default:
        return false;
    }
    out += '\xAC';
    return true;
}

}  // namespace

std::optional<char> quickDecimal()
{
    const QString separator = platform::Regional::decimalSeparator();
    if (separator.isEmpty())
        return '.';
    const char16_t c = separator.at(0).unicode();
    if (separator.size() != 1 || c == 0 || c == u'\r' || c == 0xAC || (c >= 0x80 && c < 0xA0) || c > 0xFF)
        return std::nullopt;
    return char(c);
}

void appendSectionRows(platform::Database& db, const QString& table, const QList<platform::Column>& columns,
                       const QVariantList& code, std::optional<char> decimal, QByteArray& out,
                       const std::function<void()>& rowEnded)
{
    QStringList names;
    bool hasCode = false;
    for (const platform::Column& c : columns) {
        // Dates come as the stored text, not parsed into values.
        names << (isDateKind(c.kind) ? QStringLiteral("CAST(%1 AS TEXT)").arg(quoted(c.name)) : quoted(c.name));
        hasCode = hasCode || c.name == QLatin1String("NMUNCP");
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), quoted(table));
    QVariantList params;
    if (hasCode) {
        sql += QStringLiteral(" WHERE NMUNCP = ? AND NSEQNC = ?");
        params = code;
    }
    sql += QStringLiteral(" ORDER BY rowid");

    int rowNumber = 0;
    db.forEachRow(sql, params, [&](const platform::StepRow& r) {
        ++rowNumber;
        const qsizetype mark = out.size();
        for (int i = 0; i < columns.size(); ++i) {
            const platform::ColumnKind kind = columns[i].kind;
            const platform::StepRow::Type type = r.type(i);
            if (type == platform::StepRow::Type::Null) {
                out += "Null\xAC";
            } else if (!appendQuick(out, r, i, type, kind, decimal)) {
                const WrittenValue v = valueText(r.value(i), kind);
                if (v.problem == WriteProblem::NotEncodable) {
                    const RowValue rowValue = [&](const QString& name) {
                        for (int c = 0; c < columns.size(); ++c)
                            if (columns[c].name.compare(name, Qt::CaseInsensitive) == 0)
                                return r.value(c);
                        return QVariant();
                    };
                    if (const auto caption = fieldCaption(table, columns[i].name, rowValue))
                        throw refusedField(*caption, rowNumber);
                }
                if (v.problem != WriteProblem::None)
                    throw refusedValue(table, columns[i].name, rowNumber, problemText(v.problem));
                out += *encodeCp1252(v.text);  // checked above
                out += '\xAC';
            }
            if (out.size() - mark > kMaxLineLength)
                throw refusedValue(table, columns[i].name, rowNumber,
                                   QStringLiteral("faria a linha do registro passar de %1 caracteres")
                                       .arg(kMaxLineLength));
        }
        // A row line after the first loses a line feed it begins with, as
        // the section's lines were always copied: read up to each CR, an LF
        // right after it skipped.
        if (rowNumber > 1 && out.size() > mark && out.at(mark) == '\n')
            out.remove(mark, 1);
        out += "\r\n";
        if (rowEnded)
            rowEnded();
    });
}

int textRoom(platform::Database& db, const QString& table, const QString& column, const QVariantMap& others)
{
    qsizetype line = 0;
    for (const platform::Column& c : db.columns(table)) {
        line += 1;  // the value's separator
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            continue;
        QVariant value;
        for (auto it = others.begin(); it != others.end(); ++it)
            if (it.key().compare(c.name, Qt::CaseInsensitive) == 0)
                value = it.value();
        line += valueText(value, c.kind).text.size();
    }
    return int(qMax<qsizetype>(0, kMaxLineLength - line));
}

}  // namespace transfer
