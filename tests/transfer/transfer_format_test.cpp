/*
 * Pins down the text format of the transfer file in both directions: how stored values become text
 * in Windows-1252, and how lines, section headers and fields turn back into values by column kind.
 * The tests go from the single pieces to one that sends a whole row through the chain of writing,
 * encoding, decoding, splitting and reading. The last ones hold DeviceLineReader, which takes its
 * bytes in blocks, to the lines LineReader finds in the same bytes held in memory, and check how
 * it ends when the device fails. Most tests walk a table of cases, so a new rule usually means a
 * new row there.
 */
#include "transfer/transfer_format.h"

#include "failing_device.h"
#include "transfer/device_lines.h"

#include <QBuffer>
#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

using platform::ColumnKind;
using namespace transfer;

namespace {

QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(TransferSections, ThirtyTablesInSectionOrderComparedExactly)
{
    const QStringList& t = sectionTables();
    // Asserted rather than expected, because at(19) and last() below need a filled list.
    ASSERT_EQ(t.size(), 30);
    EXPECT_EQ(t.first(), "EMPRS");
    EXPECT_EQ(t.at(19), "AGUA");
    EXPECT_EQ(t.last(), "SUGESTOES");
    EXPECT_TRUE(isSectionTable("ARCHAMNPOLNT"));
    EXPECT_FALSE(isSectionTable("emprs"));
    EXPECT_FALSE(isSectionTable("DICNRPOLNT"));
}

TEST(TransferCodePage, IsWindows1252NotLatin1)
{
    // The euro sign and the curly quote tell the two code pages apart: Windows-1252 has them at
    // 0x80 and 0x93, where Latin-1 has control characters.
    const auto bytes = encodeCp1252(q("¬\u00A0ação€“"));
    ASSERT_TRUE(bytes);
    // The literal is broken after \xA0 because the letter a is a hex digit and would be read as
    // part of the escape.
    EXPECT_EQ(*bytes, QByteArray("\xAC\xA0" "a\xE7\xE3o\x80\x93"));
    EXPECT_EQ(decodeCp1252(*bytes), q("¬\u00A0ação€“"));
    // A character the code page lacks, and the five bytes it leaves undefined.
    EXPECT_FALSE(encodeCp1252(q("ő")));
    // U+0081 must not slip through as byte 0x81: the undefined bytes are refused when encoding as
    // well as when decoding.
    EXPECT_FALSE(encodeCp1252(q("\u0081")));
    for (char b : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
        EXPECT_FALSE(decodeCp1252(QByteArray(1, b))) << int(uchar(b));
}

// The text boxes refuse exactly the characters the export would refuse.
TEST(TransferCodePage, TheTextBoxesTakeWhatTheFileCanCarry)
{
    // Counting the disagreements over all 65,536 code units, lone surrogates included, gives one
    // result instead of a possible failure per character.
    int differing = 0;
    for (int u = 0; u <= 0xFFFF; ++u)
        differing += platform::inCp1252(QChar(char16_t(u))) != encodeCp1252(QString(QChar(char16_t(u)))).has_value();
    EXPECT_EQ(differing, 0);
    // The emoji is two code units, and both must go. The space before the dropped omega stays,
    // which leaves one space before the euro sign.
    EXPECT_EQ(platform::cp1252Only(q("ação Ω€\U0001F600–")), q("ação €–"));
}

TEST(TransferWriting, ValueTextByKind)
{
    // A missing value is written as the word Null for any kind, while a blank text becomes an
    // empty field. Spaces go at both ends but stay inside, so "  a  b  " gives "a  b". Each CR LF
    // becomes one U+00A0, even at the end of the text, and a lone LF stays as it is. Numbers take
    // a decimal comma, and dates and times may be stored as text or as QDate and QTime.
    struct Case {
        QVariant stored;
        ColumnKind kind;
        QString text;
    } cases[] = {
        {QVariant(), ColumnKind::Text, "Null"},
        {QVariant(), ColumnKind::Double, "Null"},
        {QString("ACME S/A"), ColumnKind::Text, "ACME S/A"},
        {QString("   "), ColumnKind::Text, ""},
        {QString(""), ColumnKind::Memo, ""},
        {QString("  a  b  "), ColumnKind::Text, "a  b"},
        {QString("um\r\n dois\r\n"), ColumnKind::Memo, q("um\u00A0 dois\u00A0")},
        {QString("a\nb"), ColumnKind::Memo, "a\nb"},
        {-1, ColumnKind::YesNo, "True"},
        {0, ColumnKind::YesNo, "False"},
        {345, ColumnKind::Long, "345"},
        {-1, ColumnKind::Integer, "-1"},
        {qlonglong(12345678000195), ColumnKind::BigInt, "12345678000195"},
        {0.056, ColumnKind::Double, "0,056"},
        {-1234.5, ColumnKind::Double, "-1234,5"},
        {0.07, ColumnKind::Double, "0,07"},
        {QString("2005-12-25"), ColumnKind::Date, "25/12/2005"},
        {QString("08:00:00"), ColumnKind::Time, "08:00:00"},
        {QTime(7, 0), ColumnKind::Time, "07:00:00"},
        {QDate(2005, 12, 5), ColumnKind::Date, "05/12/2005"},
    };
    for (const Case& c : cases) {
        const WrittenValue v = valueText(c.stored, c.kind);
        EXPECT_EQ(v.text, c.text) << c.stored.toString().toStdString();
        EXPECT_EQ(v.problem, WriteProblem::None) << c.text.toStdString();
    }
}

TEST(TransferWriting, RefusesWhatWouldCorruptTheRow)
{
    // Each of these would be misread later: a ¬ inside a value would split it into two fields, and
    // a CR without its LF would end the line in the middle of the row. In "a\r\rb" neither CR has
    // an LF after it, so a doubled CR is no way round the rule.
    EXPECT_EQ(valueText(q("a¬b"), ColumnKind::Text).problem, WriteProblem::Separator);
    EXPECT_EQ(valueText(QString("a\rb"), ColumnKind::Memo).problem, WriteProblem::LoneCR);
    EXPECT_EQ(valueText(QString("a\r\rb"), ColumnKind::Memo).problem, WriteProblem::LoneCR);
    EXPECT_EQ(valueText(q("ő"), ColumnKind::Text).problem, WriteProblem::NotEncodable);
}

TEST(TransferReading, LinesEndAtCrAndKeepALoneLf)
{
    // The CR ends a line and an LF right after it belongs to the same break, so the LF between a
    // and b stays in the second line. "last" ends at a bare CR, and "no end" is given although
    // nothing closes it.
    const QByteArray data("[EMPRS]\r\n1\xAC" "a\nb\xAC\r\nlast\rno end");
    LineReader reader(data);
    QByteArrayView line;
    QList<QByteArray> lines;
    while (reader.next(line))
        lines.append(line.toByteArray());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "[EMPRS]");
    EXPECT_EQ(lines[1], "1\xAC" "a\nb\xAC");
    EXPECT_EQ(lines[2], "last");
    EXPECT_EQ(lines[3], "no end");
    // The call that finds no further line does not raise the number.
    EXPECT_EQ(reader.lineNumber(), 4);
}

TEST(TransferReading, SectionHeaderDropsFirstAndLastCharacter)
{
    // The name is cut by position, without a look at the closing character, so "[EMPRSx" gives
    // EMPRS as well. A leading space is enough to make a line no header.
    EXPECT_TRUE(isSectionHeader("[EMPRS]"));
    EXPECT_EQ(sectionName("[EMPRS]"), "EMPRS");
    EXPECT_EQ(sectionName("[EMPRSx"), "EMPRS");
    EXPECT_FALSE(isSectionHeader(" [EMPRS]"));
}

TEST(TransferReading, SplitterReadsOneValuePerColumn)
{
    // calls stands for the number of columns asked for, which need not match the number of values
    // in the line. An empty field reads as Null, just like a missing one: "1¬¬2¬" gives 1, Null,
    // 2.
    struct Case {
        QString line;
        int calls;
        QStringList values;
    } cases[] = {
        {q("345¬ACME S/A¬Null¬"), 3, {"345", "ACME S/A", "Null"}},
        {q("1¬¬2¬"), 3, {"1", "Null", "2"}},
        // Columns past the row's values read Null; extra values are never read.
        {q("1¬2¬"), 4, {"1", "2", "Null", "Null"}},
        {q("1¬2¬3¬4¬"), 2, {"1", "2"}},
        // Without the final separator a last value loses its last character...
        {q("345¬AB"), 2, {"345", "A"}},
        // ...unless it is a single character.
        {q("345¬A"), 2, {"345", "A"}},
        {"", 2, {"Null", "Null"}},
    };
    for (const Case& c : cases) {
        FieldSplitter split(c.line);
        QStringList got;
        for (int i = 0; i < c.calls; ++i)
            got << split.next();
        EXPECT_EQ(got, c.values) << c.line.toStdString();
    }
}

TEST(TransferReading, LineBreaksComeBackAsCrLf)
{
    // The mark takes one following space with it. A text written from "um\r\n dois" therefore
    // comes back as "um\r\ndois", without the space that began its second line.
    EXPECT_EQ(restoreLineBreaks(q("um\u00A0 dois")), "um\r\ndois");
    EXPECT_EQ(restoreLineBreaks(q("um\u00A0dois\u00A0")), "um\r\ndois\r\n");
    EXPECT_EQ(restoreLineBreaks("sem quebra"), "sem quebra");
}

TEST(TransferReading, ValueByKind)
{
    // Only the exact word Null and the empty text read as a null value; "null" in small letters is
    // ordinary text. Yes is stored as -1. A dot in a number groups thousands, so "1.234,5" is
    // 1234.5, and a date column drops the time that follows the date.
    struct Case {
        QString text;
        ColumnKind kind;
        QVariant value;
    } cases[] = {
        {"Null", ColumnKind::Text, QVariant()},
        {"Null", ColumnKind::Long, QVariant()},
        {"", ColumnKind::Text, QVariant()},
        {"null", ColumnKind::Text, QString("null")},
        {"It's", ColumnKind::Text, QString("It's")},
        {"True", ColumnKind::YesNo, -1},
        {"False", ColumnKind::YesNo, 0},
        {"345", ColumnKind::Long, qlonglong(345)},
        {"-1", ColumnKind::Integer, qlonglong(-1)},
        {"12345678000195", ColumnKind::BigInt, qlonglong(12345678000195)},
        {"1234,5", ColumnKind::Double, 1234.5},
        {"1.234,5", ColumnKind::Double, 1234.5},
        {"-0,056", ColumnKind::Double, -0.056},
        {"05/12/2005", ColumnKind::Date, QString("2005-12-05")},
        {"25/12/2005 10:30:00", ColumnKind::Date, QString("2005-12-25")},
        {"08:00:00", ColumnKind::Time, QString("08:00:00")},
    };
    for (const Case& c : cases) {
        const ReadValue v = Valor_SQL(c.text, c.kind);
        EXPECT_EQ(v.problem, ReadProblem::None) << c.text.toStdString();
        // Checked apart from the text below, since a null value and an empty string both give an
        // empty toString().
        EXPECT_EQ(v.value.isNull(), c.value.isNull()) << c.text.toStdString();
        // The other kinds are compared as text, so the integer type inside the variant doesn't
        // matter.
        if (c.value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(v.value.toDouble(), c.value.toDouble()) << c.text.toStdString();
        else
            EXPECT_EQ(v.value.toString(), c.value.toString()) << c.text.toStdString();
    }
}

TEST(TransferReading, RefusesWhatTheColumnCannotTake)
{
    // A number that is well formed but too large for its column is OutOfRange: 40000 is past the
    // 32767 of a 16-bit integer, 3000000000 past the 2147483647 of a 32-bit one. 1e309 is beyond
    // what a double can hold and counts as NotANumber instead. 31/02/2005 has the right shape but
    // names no day in the calendar.
    struct Case {
        QString text;
        ColumnKind kind;
        ReadProblem problem;
    } cases[] = {
        {"abc", ColumnKind::Long, ReadProblem::NotANumber},
        {"1e309", ColumnKind::Double, ReadProblem::NotANumber},
        {"12a", ColumnKind::Double, ReadProblem::NotANumber},
        {"300", ColumnKind::Byte, ReadProblem::OutOfRange},
        {"40000", ColumnKind::Integer, ReadProblem::OutOfRange},
        {"3000000000", ColumnKind::Long, ReadProblem::OutOfRange},
        {"31/02/2005", ColumnKind::Date, ReadProblem::NotADate},
        {"ontem", ColumnKind::Date, ReadProblem::NotADate},
        {"25:00:00", ColumnKind::Time, ReadProblem::NotATime},
        {"talvez", ColumnKind::YesNo, ReadProblem::NotYesNo},
        {"x", ColumnKind::Other, ReadProblem::UnknownKind},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Valor_SQL(c.text, c.kind).problem, c.problem) << c.text.toStdString();
}

TEST(TransferFormat, RowSurvivesWritingAndReading)
{
    // The memo has no space after its line break, because restoreLineBreaks() would drop it and
    // the row would not come back equal.
    const QList<QPair<QVariant, ColumnKind>> row = {
        {345, ColumnKind::Long},
        {q("Ação  e\r\nreação"), ColumnKind::Memo},
        {QVariant(), ColumnKind::Double},
        {-0.5, ColumnKind::Double},
        {QString("2006-01-31"), ColumnKind::Date},
    };
    QString line;
    // The last value needs its closing separator too: without it the splitter would cut 31/01/2006
    // to 31/01/200.
    for (const auto& [value, kind] : row)
        appendValue(line, valueText(value, kind).text);
    const auto bytes = encodeCp1252(line);
    ASSERT_TRUE(bytes);
    const auto back = decodeCp1252(*bytes);
    ASSERT_TRUE(back);
    FieldSplitter split(*back);
    for (const auto& [value, kind] : row) {
        // The reading order is split, restore the breaks, then convert by kind. The null double
        // travels as the word Null and comes back null, so both sides compare as empty text.
        const ReadValue v = Valor_SQL(restoreLineBreaks(split.next()), kind);
        EXPECT_EQ(v.value.toString(), value.toString());
    }
}


// Reads to the end, so lineNumber() and failed() asked afterwards speak of the finished run. The
// view owns no bytes, hence the copy of each line.
QList<QByteArray> linesOf(DeviceLineReader& reader)
{
    QList<QByteArray> lines;
    QByteArrayView line;
    while (reader.next(line))
        lines.append(line.toByteArray());
    return lines;
}

// Read a block at a time, a file gives the lines it gives when read whole,
// wherever the blocks cut it.
TEST(TransferReading, LinesFromADeviceAreTheLinesOfTheWholeFile)
{
    // The short cases put CR and LF in every awkward place: "a\r\r\nb" is a, an empty line and b.
    // The long one makes a line run over thousands of small blocks.
    const QByteArray cases[] = {
        "[EMPRS]\r\n1\xAC" "a\nb\xAC\r\nlast\rno end",
        "", "\r", "\r\n", "\n", "\n\r\n", "a\r\r\nb", "a\r\n\r\n", "abc\r", "x\r\n\ny", "\r\r\n\n",
        QByteArray(70000, 'x') + "\r\n" + QByteArray(3, 'y'),
    };
    for (const QByteArray& data : cases) {
        LineReader whole(data);
        QList<QByteArray> expected;
        QByteArrayView line;
        while (whole.next(line))
            expected.append(line.toByteArray());
        // In blocks of 1 the CR and LF of a pair arrive apart and must still count as one break.
        // The cast gives the list a single element type.
        for (const qsizetype block : {1, 2, 3, 5, int(DeviceLineReader::kBlockSize)}) {
            SCOPED_TRACE(data.left(40).toStdString() + " in blocks of " + std::to_string(block));
            // QBuffer takes a pointer to an array it may change, and the case is const.
            QByteArray copy = data;
            QBuffer device(&copy);
            ASSERT_TRUE(device.open(QIODevice::ReadOnly));
            DeviceLineReader reader(device, block);
            EXPECT_EQ(linesOf(reader), expected);
            EXPECT_EQ(reader.lineNumber(), whole.lineNumber());
            EXPECT_FALSE(reader.failed());
        }
    }
}

// A failure gives the lines read before it, not the one it cuts, and says so.
TEST(TransferReading, ADeviceFailingMidwayEndsItsLinesAsFailed)
{
    // The first two lines take 10 bytes, so a limit of 12 falls after "th", which must not come
    // out as a line. The blocks reach that point in different ways: byte by byte, or with a read
    // that starts before it and asks for more.
    for (const qsizetype block : {1, 4, int(DeviceLineReader::kBlockSize)}) {
        transfer_testing::FailingDevice device("one\r\ntwo\r\nthree\r\n", 12);
        DeviceLineReader reader(device, block);
        EXPECT_EQ(linesOf(reader), QList<QByteArray>({"one", "two"})) << block;
        EXPECT_TRUE(reader.failed());
        EXPECT_EQ(reader.errorString(), QString::fromUtf8("Erro de entrada/saída"));
    }
}

}  // namespace
