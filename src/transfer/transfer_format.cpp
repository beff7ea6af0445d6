/*
 * Converts between the store's values and the text of a transfer file. On the way out valueText
 * formats one value by its column's kind and reports whether a line can hold it. On the way in,
 * readRows tells headers from rows, cuts a row with FieldSplitter and passes each field through
 * restoreLineBreaks, then Valor_SQL. Problems come back as codes beside the value, and the caller
 * decides what to refuse.
 */
#include "transfer/transfer_format.h"

#include "platform/number_text.h"
#include "platform/regional.h"

#include <QDate>
#include <QSet>
#include <QTime>

#include <cmath>
#include <limits>

namespace transfer {

// The order is part of the format: readRows refuses a header that is not the next one in this
// list, so moving, adding or removing a name shuts out files written before. EMPRS stays first
// because a row ahead of the company's is refused.
const QStringList& sectionTables()
{
    static const QStringList tables = {
        QStringLiteral("EMPRS"),           QStringLiteral("EMPRSINVNT"),
        QStringLiteral("EMPRSQUEST"),      QStringLiteral("EMPRSUNIDD"),
        QStringLiteral("EMPRSPROCS"),      QStringLiteral("MATRIPRIMAPRODT"),
        QStringLiteral("MATRIPRIMAPRODTESTCG"), QStringLiteral("MAQNAEQUPM"),
        QStringLiteral("COMBS"),           QStringLiteral("COMBSESTCG"),
        QStringLiteral("ARCHAMN"),         QStringLiteral("ARCHAMNPOLNT"),
        QStringLiteral("AR"),              QStringLiteral("ARFONTE"),
        QStringLiteral("ARFONTEMATRIPRIMA"), QStringLiteral("ARPOLNT"),
        QStringLiteral("ARECP"),           QStringLiteral("AGUABALNCHIDRC"),
        QStringLiteral("AGUABALNCCOMPM"),  QStringLiteral("AGUA"),
        QStringLiteral("AGUAOUTRG"),       QStringLiteral("AGUAPOLNT"),
        QStringLiteral("AGUATRATM"),       QStringLiteral("RESDU"),
        QStringLiteral("RESDUDESTN"),      QStringLiteral("RESDUDESTNFORA"),
        QStringLiteral("EMPRSMONTR"),      QStringLiteral("EMPRSMONTRPOLNT"),
        QStringLiteral("ENTRG"),           QStringLiteral("SUGESTOES"),
    };
    return tables;
}

bool isSectionTable(const QString& name)
{
    // The match is exact, case included; sectionFor relies on it before it asks the store for the
    // columns of a name read from a file.
    static const QSet<QString> names(sectionTables().begin(), sectionTables().end());
    return names.contains(name);
}

namespace {

// Blanks only, as the file has always been trimmed; kept here so the reader
// builds on its own for the fuzz target.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString integerText(const QVariant& v)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return QString::number(n);
    // Reached when the value does not convert to a whole number, as the text "1.5" does not.
    return platform::doubleText(v.toDouble());
}

QString dateText(const QVariant& v, platform::ColumnKind kind)
{
    // The store may hand dates and times over as Qt values rather than text.
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    QString s = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                   : v.toString().trimmed();
    if (kind == platform::ColumnKind::Time) {
        const QTime t = QTime::fromString(s.right(8), QStringLiteral("HH:mm:ss"));
        return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : s;
    }
    const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return s;
    QString text = d.toString(QStringLiteral("dd/MM/yyyy"));
    const QTime t = QTime::fromString(s.mid(11, 8), QStringLiteral("HH:mm:ss"));
    // Midnight counts as no time: "2024-03-05 00:00:00" gives "05/03/2024", and "2024-03-05
    // 14:30:00" gives "05/03/2024 14:30:00".
    if (t.isValid() && t != QTime(0, 0))
        text += u' ' + t.toString(QStringLiteral("HH:mm:ss"));
    return text;
}

}  // namespace

WrittenValue valueText(const QVariant& stored, platform::ColumnKind kind)
{
    using K = platform::ColumnKind;
    if (stored.isNull())
        return {kNull};
    QString text;
    switch (kind) {
    case K::YesNo:
        text = stored.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
        break;
    case K::Byte:
    case K::Integer:
    case K::Long:
    case K::BigInt:
        text = integerText(stored);
        break;
    case K::Single:
        text = platform::regionalText(platform::singleText(stored.toFloat()));
        break;
    case K::Currency:
    case K::Double:
        text = platform::regionalText(platform::doubleText(stored.toDouble()));
        break;
    case K::Date:
    case K::Time:
    case K::DateTime:
        text = dateText(stored, kind);
        break;
    default:
        text = stored.toString();
        break;
    }
    text = trimBlanks(text);
    // Goes before the check for a carriage return, which would otherwise report every ordinary
    // line break as LoneCR.
    text.replace(QStringLiteral("\r\n"), QString(kLineBreak));
    WrittenValue result{text};
    if (text.contains(kSeparator))
        result.problem = WriteProblem::Separator;
    else if (text.contains(u'\r'))
        result.problem = WriteProblem::LoneCR;
    else if (!encodeCp1252(text))
        result.problem = WriteProblem::NotEncodable;
    return result;
}

bool LineReader::next(QByteArrayView& line)
{
    if (pos_ >= data_.size())
        return false;
    // CR ends a line and an LF right after it goes with it; an LF alone stays in the line. Text
    // after the last CR still counts as a line, but a final line end adds no empty one.
    const qsizetype cr = data_.indexOf('\r', pos_);
    const qsizetype end = cr < 0 ? data_.size() : cr;
    line = data_.sliced(pos_, end - pos_);
    pos_ = end;
    if (cr >= 0) {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n')
            ++pos_;
    }
    ++line_;
    return true;
}

bool isSectionHeader(const QString& line)
{
    // readRows asks this before it splits fields, so a row must not begin with a bracket.
    return line.startsWith(u'[');
}

QString sectionName(const QString& line)
{
    // Drops the first and last characters unseen: "[AR]" gives "AR", and a lone "[" gives an empty
    // name, which is no section table.
    return line.size() < 2 ? QString() : line.mid(1, line.size() - 2);
}

QString FieldSplitter::next()
{
    QString field;
    const int length = int(line_.size());
    // pos_ counts from one and rests on the separator last passed, so this steps onto the next
    // field's first character.
    ++pos_;
    for (;;) {
        if (pos_ <= length && line_.at(pos_ - 1) == kSeparator)
            break;
        if (pos_ <= length)
            field += line_.at(pos_ - 1);
        ++pos_;
        if (pos_ >= length)
            break;
    }
    // Two separators in a row and a call past the end of the line both give kNull, so a row
    // shorter than its table is filled up with nulls.
    return field.isEmpty() ? kNull : field;
}

QString restoreLineBreaks(const QString& value)
{
    if (!value.contains(kLineBreak))
        return value;
    QString text = value;
    // The mark with a blank goes first; replacing the bare mark first would leave that blank at
    // the start of the next line.
    text.replace(QString(kLineBreak) + u' ', QStringLiteral("\r\n"));
    text.replace(kLineBreak, QStringLiteral("\r\n"));
    return text;
}

namespace {

ReadValue wholeNumber(const QString& text, qlonglong low, qlonglong high)
{
    bool ok = false;
    qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok) {
        // A fraction in a whole-number column rounds, as the runtime's CLng did.
        const auto d = platform::parseRegional(text);
        if (!d)
            return {{}, ReadProblem::NotANumber};
        // Halves go to the even neighbour: for a Byte, 254.5 becomes 254 and is taken, while 255.5
        // becomes 256 and is out of range.
        const double r = platform::roundHalfEven(*d);
        // Negated so that a NaN, which fails both comparisons, is refused too.
        if (!(r >= double(low) && r <= double(high)))
            return {{}, ReadProblem::OutOfRange};
        n = qlonglong(r);
    }
    if (n < low || n > high)
        return {{}, ReadProblem::OutOfRange};
    return {n};
}

ReadValue dateValue(const QString& text)
{
    const QString t = text.trimmed();
    const QString datePart = t.section(u' ', 0, 0);
    // Day first, with one or two digits: "5/3/2024" and "05/03/2024" both give "2024-03-05".
    QDate d = QDate::fromString(datePart, QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        return {{}, ReadProblem::NotADate};
    return {d.toString(QStringLiteral("yyyy-MM-dd"))};
}

ReadValue timeValue(const QString& text)
{
    const QString t = text.trimmed();
    // A time written after a date keeps only its time of day.
    const QString timePart = t.contains(u' ') ? t.section(u' ', -1) : t;
    QTime time = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
    // Seconds may be missing: "7:05" gives "07:05:00".
    if (!time.isValid())
        time = QTime::fromString(timePart, QStringLiteral("H:mm"));
    if (!time.isValid())
        return {{}, ReadProblem::NotATime};
    return {time.toString(QStringLiteral("HH:mm:ss"))};
}

}  // namespace

ReadValue Valor_SQL(const QString& text, platform::ColumnKind kind)
{
    using K = platform::ColumnKind;
    // Null is not a problem here; whether the column may lack a value is settled where the row is
    // written.
    if (text == kNull || text.isEmpty())
        return {};
    switch (kind) {
    case K::YesNo: {
        const QString t = text.trimmed();
        if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return {-1};
        if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return {0};
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok)
            return {{}, ReadProblem::NotYesNo};
        // Any number but zero is stored as -1, the same as "True".
        return {n != 0 ? -1 : 0};
    }
    case K::Byte:
        return wholeNumber(text, 0, 255);
    case K::Integer:
        return wholeNumber(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case K::Long:
        return wholeNumber(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case K::BigInt:
        return wholeNumber(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    case K::Currency:
    case K::Single:
    case K::Double: {
        const auto d = platform::parseRegional(text);
        if (!d)
            return {{}, ReadProblem::NotANumber};
        return {*d};
    }
    case K::Date:
    case K::DateTime:
        return dateValue(text);
    case K::Time:
        return timeValue(text);
    case K::Text:
    case K::Memo:
        return {text};
    default:
        return {{}, ReadProblem::UnknownKind};
    }
}

}  // namespace transfer
