/*
 * Keeps a copy of the store file beside it before an upgrade changes it. The copy is written under
 * a temporary name, flushed to the disk and only then renamed, so an interrupted copy never bears
 * a backup's name. Failures travel as error codes up to backUpForUpgrade, which turns them into
 * exceptions.
 */
#include "core/store_backup.h"

#include "core/errors.h"
#include "core/store.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace core {

namespace {

bool sameBytes(const QString& a, const QString& b)
{
    QFile one(a);
    QFile other(b);
    if (!one.open(QIODevice::ReadOnly) || !other.open(QIODevice::ReadOnly) || one.size() != other.size())
        return false;
    // Reading in 1 MiB pieces keeps memory use small: files of 2.5 MiB are compared in three
    // rounds.
    constexpr qint64 kChunk = 1 << 20;
    while (!one.atEnd())
        if (one.read(kChunk) != other.read(kChunk))
            return false;
    return true;
}

// A copy of from, written whole and to the disk, at to (a new file); the
// system's own error when it cannot, which tells a full disk.
std::error_code copyWhole(const QString& from, const QString& to)
{
    // errno is read at once, before a later call such as close can overwrite it.
    const auto failure = [] { return std::error_code(errno, std::generic_category()); };
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failure();
    std::error_code ec;
    struct stat st {};
    const mode_t mode = ::fstat(in, &st) == 0 ? (st.st_mode & 0777) : 0644;
    // O_EXCL fails on an existing file, so the caller must clear a leftover first.
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (out < 0)
        ec = failure();
    QByteArray block(1 << 20, Qt::Uninitialized);
    while (!ec) {
        const ssize_t got = ::read(in, block.data(), size_t(block.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Zero bytes read is the end of the file; the copy succeeds only if fsync does too.
            if (got < 0 || ::fsync(out) != 0)
                ec = failure();
            break;
        }
        for (ssize_t done = 0; done < got && !ec;) {
            // A write may take less than asked: if 1000000 of 1048576 bytes go out, the next round
            // sends the remaining 48576.
            const ssize_t put = ::write(out, block.constData() + done, size_t(got - done));
            if (put < 0 && errno != EINTR)
                ec = failure();
            else if (put > 0)
                done += put;
        }
    }
    // close can still report a failed write, but an earlier error is kept.
    if (out >= 0 && ::close(out) != 0 && !ec)
        ec = failure();
    ::close(in);
    return ec;
}

bool isNoRoom(const std::error_code& ec)
{
    // An exhausted disk quota counts as a full disk.
    return ec == std::errc::no_space_on_device || ec.value() == EDQUOT;
}

}  // namespace

void backUpForUpgrade(const QString& path)
{
    const QString partial = path + QStringLiteral(".bak.new");
    QFile::remove(partial);
    const QFileInfo store(path);
    // An identical backup is enough, so repeated tries on an unchanged store add no copies. The
    // temporary name ends in .new and does not match the filter.
    for (const QFileInfo& backup :
         store.dir().entryInfoList({store.fileName() + QStringLiteral(".*.bak")}, QDir::Files, QDir::Name))
        if (backup.size() == store.size() && sameBytes(backup.filePath(), path))
            return;
    std::error_code ec = copyWhole(path, partial);
    if (!ec)
        std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                                QFile::encodeName(backupPath(path, QDate::currentDate())).toStdString(), ec);
    if (!ec)
        return;
    QFile::remove(partial);
    if (isNoRoom(ec))
        throw StoreRefused(storeCauseText(StoreCause::DiskFull, path));
    throw platform::EngineError(3051, QStringLiteral("Não foi possível copiar o arquivo ") + path);
}

}  // namespace core
