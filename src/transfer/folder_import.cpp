/*
 * Does the groundwork of a folder import: reads the company row of a transfer file, keeps the
 * run's files at hand, copies the store and empties it. The import screen calls openRunFiles
 * first, then preScanFile on each device, and only when nothing is refused backupStore and
 * Limpa_Tabelas. The pre-scan hands back plain text, which sequencePart and cgcAccepted judge
 * afterwards. Nothing is kept here between calls; database and devices come from the caller or go
 * back to it.
 */
#include "transfer/folder_import.h"

#include "core/cgc.h"
#include "transfer/device_lines.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace transfer {

namespace {

// Table names below come from the program's own list of sections, never
// from a file; every value is bound.
const QString kDeleteAll = QStringLiteral(R"(DELETE FROM "%1")");

// The user's effluent codes end in 90 to 98.
const QString kDeleteEffluentUserCodes = QStringLiteral(R"(
DELETE FROM DICNRDESPJ
 WHERE CAST(substr(CAST(NDESPJ AS TEXT), -2) AS INTEGER) BETWEEN ? AND ?)");

// The user's treatment and final-disposal codes are those written with a 9 first.
const QString kDeleteTreatmentUserCodes = QStringLiteral(R"(
DELETE FROM DICNRTRATM WHERE substr(CAST(NTRATM AS TEXT), 1, 1) = ?)");
const QString kDeleteDisposalUserCodes = QStringLiteral(R"(
DELETE FROM DICNRDISPSFINAL WHERE substr(CAST(NDISPSFINAL AS TEXT), 1, 1) = ?)");

// SQLite refuses this statement inside an open transaction, and when the target is a file that
// already has content.
const QString kVacuumInto = QStringLiteral("VACUUM INTO ?");

// Only ASCII 0 to 9 count, so digits of other scripts, which QChar::isDigit would take, are turned
// down.
bool isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Spaces around the number are allowed and so is a sign: " 12 " gives 12. Text beyond 32 bits,
// such as "2147483648", gives nothing, not a wrapped number.
std::optional<qint32> wholeNumber(const QString& text)
{
    if (text == kNull)
        return std::nullopt;
    bool ok = false;
    const qint32 n = text.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

}  // namespace

PreScan preScanFile(platform::Database& db, QByteArrayView data)
{
    // The array points at the caller's bytes without copying them, so they must stay alive until
    // the scan returns.
    QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return preScanFile(db, buffer);
}

PreScan preScanFile(platform::Database& db, QIODevice& file)
{
    PreScan scan;
    DeviceLineReader reader(file);
    QByteArrayView raw;
    QString section;
    bool anything = false;
    while (reader.next(raw)) {
        if (raw.isEmpty())
            continue;
        anything = true;
        if (raw.front() == '[') {
            const auto text = decodeCp1252(raw);
            // A header that cannot be decoded leaves the section empty, and the rows under it are
            // passed over until the next header.
            section = text ? sectionName(*text) : QString();
            continue;
        }
        if (section != QLatin1String("EMPRS"))
            continue;
        // Decoding waits until the row is known to be the company's: an undefined byte in an
        // earlier section's row does not make the file Unreadable here.
        const auto line = decodeCp1252(raw);
        if (!line) {
            scan.outcome = PreScan::Outcome::Unreadable;
            return scan;
        }
        FieldSplitter splitter(*line);
        // Fields are matched to columns by position alone, so each column must take one value from
        // the splitter, wanted or not. Stopping at CCGC means that NMUNCP and NSEQNC are picked up
        // only if the store has them before it.
        for (const platform::Column& column : db.columns(section)) {
            const QString value = splitter.next();
            if (column.name.compare(QLatin1String("NMUNCP"), Qt::CaseInsensitive) == 0) {
                scan.row.nmuncp = value;
            } else if (column.name.compare(QLatin1String("NSEQNC"), Qt::CaseInsensitive) == 0) {
                scan.row.nseqnc = value;
            } else if (column.name.compare(QLatin1String("CCGC"), Qt::CaseInsensitive) == 0) {
                scan.row.cgc = cgcDigits(value);
                break;
            }
        }
        scan.outcome = PreScan::Outcome::Found;
        return scan;
    }
    // A failed read ends the loop just as the end of the file does, so it is asked about before
    // the file is called empty or without a company row.
    if (reader.failed())
        scan.outcome = PreScan::Outcome::ReadFailed;
    else
        scan.outcome = anything ? PreScan::Outcome::NoCompanyRow : PreScan::Outcome::Empty;
    return scan;
}

RunFiles openRunFiles(const QString& folder, const QList<platform::FolderFile>& files)
{
    RunFiles run;
    for (qsizetype i = 0; i < files.size(); ++i) {
        int error = 0;
        bool read = false;
        // Indexes 0 to 255 stay open; the 257th file is the first one held in memory.
        if (i < kFilesKeptOpen) {
            auto file = std::make_unique<QFile>();
            read = platform::openReadThrough(folder, files.at(i).native, *file, &error);
            if (read)
                run.devices.push_back(std::move(file));
        } else {
            QByteArray data;
            read = platform::readWhole(folder, files.at(i).native, data, &error);
            if (read) {
                auto buffer = std::make_unique<QBuffer>();
                // QBuffer ignores setData once it is open, so the data goes in first.
                buffer->setData(data);
                buffer->open(QIODevice::ReadOnly);
                run.devices.push_back(std::move(buffer));
            }
        }
        if (!read) {
            // The run stops at the first failure; devices then holds just the files before this
            // index.
            run.unreadable = i;
            run.error = error;
            return run;
        }
    }
    return run;
}

QString cgcDigits(const QString& value)
{
    const QString digits = value.trimmed();
    // Such a value goes back untrimmed, and cgcAccepted later refuses it unless it is "Null".
    // "191" passes on and becomes "00000000000191".
    if (value == kNull || !isDigits(digits) || digits.size() > 14)
        return value;
    return digits.rightJustified(14, u'0');
}

// NMUNCP is only tested and its number dropped: "12" with "7" gives 7, while "x" with "7" gives
// nothing.
std::optional<qint32> sequencePart(const CompanyRow& row)
{
    if (!wholeNumber(row.nmuncp))
        return std::nullopt;
    return wholeNumber(row.nseqnc);
}

bool cgcAccepted(const QString& cgc)
{
    if (cgc == kNull)
        return true;
    // The order matters: Validar_CGC is reached only with exactly fourteen digits.
    return cgc.size() == 14 && isDigits(cgc) && core::Validar_CGC(cgc);
}

void backupStore(platform::Database& db, const QString& target)
{
    // Noted before the copy starts, because a file already at the target also makes the statement
    // fail, and that file may be an earlier copy which the cleanup must not remove.
    const bool existed = QFileInfo::exists(target);
    try {
        db.execute(kVacuumInto, {target});
    } catch (const platform::EngineError&) {
        // A copy cut short is no backup.
        if (!existed && QFileInfo::exists(target))
            QFile::remove(target);
        throw;
    }
}

void Limpa_Tabelas(platform::Database& db)
{
    const QStringList present = db.tables();
    // SQLite table names ignore case, so the lookup does too. A table the store lacks is skipped;
    // its DELETE would otherwise fail and undo the whole emptying.
    const auto has = [&](const QString& table) { return present.contains(table, Qt::CaseInsensitive); };
    db.begin();
    try {
        for (const QString& table : sectionTables())
            if (has(table))
                db.execute(kDeleteAll.arg(table));
        // Both ends are included: a code 1098 goes, 1099 stays.
        if (has(QStringLiteral("DICNRDESPJ")))
            db.execute(kDeleteEffluentUserCodes, {90, 98});
        if (has(QStringLiteral("DICNRTRATM")))
            db.execute(kDeleteTreatmentUserCodes, {QStringLiteral("9")});
        if (has(QStringLiteral("DICNRDISPSFINAL")))
            db.execute(kDeleteDisposalUserCodes, {QStringLiteral("9")});
        // The commit is inside the try, so a failure here is rolled back as well.
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}

}  // namespace transfer
