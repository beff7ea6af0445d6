// Any bytes through the transfer file's reader: lines, the code page, the
// splitter and the reading of a value for every column kind. A crash, a
// sanitizer report or a broken round trip stops the run.
#include "transfer/transfer_format.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr platform::ColumnKind kKinds[] = {
    platform::ColumnKind::YesNo,    platform::ColumnKind::Byte,   platform::ColumnKind::Integer,
    platform::ColumnKind::Long,     platform::ColumnKind::BigInt, platform::ColumnKind::Currency,
    platform::ColumnKind::Single,   platform::ColumnKind::Double, platform::ColumnKind::Date,
    platform::ColumnKind::Time,     platform::ColumnKind::DateTime, platform::ColumnKind::Text,
    platform::ColumnKind::Memo,     platform::ColumnKind::Other,
};

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void readRow(const QString& line)
{
    transfer::FieldSplitter splitter(line);
    // Two reads past the row's last value, up to more columns than a table may have.
    const int columns = int(std::min<qsizetype>(line.count(transfer::kSeparator) + 3, transfer::kMaxColumns + 2));
    for (int column = 0; column < columns; ++column) {
        const QString raw = splitter.next();
        check(!raw.isEmpty());
        check(splitter.position() >= 1);
        const QString value = transfer::restoreLineBreaks(raw);
        check(!value.contains(transfer::kLineBreak));
        for (platform::ColumnKind kind : kKinds) {
            const transfer::ReadValue read = transfer::Valor_SQL(value, kind);
            // A refused value carries nothing.
            check(read.problem == transfer::ReadProblem::None || read.value.isNull());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "fuzz_transfer_reader";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The regional settings are read, never written: Brazilian defaults.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir::tempPath() + "/tavolim-fuzz-settings");
    QCoreApplication::setOrganizationName(QStringLiteral("TavolimFuzz"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    transfer::LineReader reader(bytes);
    QByteArrayView raw;
    qsizetype consumed = 0;
    int lines = 0;
    while (reader.next(raw)) {
        ++lines;
        check(reader.lineNumber() == lines);
        check(!raw.contains('\r'));
        consumed += raw.size();
        check(consumed <= bytes.size());
        const std::optional<QString> line = transfer::decodeCp1252(raw);
        if (!line)
            continue;
        // What the code page reads it writes back byte for byte.
        const std::optional<QByteArray> again = transfer::encodeCp1252(*line);
        check(again && *again == raw);
        if (transfer::isSectionHeader(*line)) {
            const QString table = transfer::sectionName(*line);
            check(table.size() <= line->size());
            transfer::isSectionTable(table);
            continue;
        }
        readRow(*line);
    }
    return 0;
}
