/*
 * Lists a folder's files and opens them by the raw bytes of their names, so a name that is not
 * UTF-8 still reaches the disk intact. filesIn pairs each native name with its shown text; the
 * native one goes back to readWhole or openReadThrough, which join it to the folder and open it
 * through openRegularFile. Failures come back as false, with the reason taken from errno, so errno
 * is cleared before the calls that may set it.
 */
#include "platform/folder_files.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray nativeFolder(const QString& folder)
{
    QByteArray path = QFile::encodeName(folder);
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

}  // namespace

QString shownName(const QByteArray& native)
{
    // Stateless makes a sequence cut off at the end an error instead of bytes kept for a next
    // call: "caf" plus the byte E9 fails as UTF-8 and is shown as "café".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(native);
    return utf8.hasError() ? QString::fromLatin1(native) : text;
}

QList<FolderFile> filesIn(const QString& folder, const QString& pattern)
{
    QList<FolderFile> files;
    // nativeFolder would turn an empty name into "/", and the root would be listed.
    if (folder.isEmpty())
        return files;
    const QByteArray base = nativeFolder(folder);
    DIR* dir = ::opendir(base.constData());
    if (!dir)
        return files;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.'))
            continue;
        // stat follows links, so a link to a regular file is listed and a dangling one is skipped.
        struct stat st;
        if (::stat((base + name).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const QString shown = shownName(name);
        if (QDir::match(pattern, shown))
            files.append({name, shown});
    }
    ::closedir(dir);
    std::sort(files.begin(), files.end(), [](const FolderFile& a, const FolderFile& b) {
        const int c = a.shown.compare(b.shown, Qt::CaseInsensitive);
        // Names equal but for case, such as "A" and "a", are ordered by their bytes, which keeps
        // the order fixed.
        return c != 0 ? c < 0 : a.native < b.native;
    });
    return files;
}

namespace {

bool failed(int* error)
{
    // EIO stands in when errno is 0, so a failure never reports 0, the value for success.
    if (error)
        *error = errno ? errno : EIO;
    return false;
}

bool notRegular(int* error)
{
    if (error)
        *error = kNotRegularFile;
    return false;
}

}  // namespace

bool openRegularFile(const QByteArray& nativePath, QFile& file, int* error)
{
    errno = 0;
    struct stat st;
    if (::stat(nativePath.constData(), &st) != 0)
        return failed(error);
    // A device or a pipe is never opened: opening one may wait or act.
    if (!S_ISREG(st.st_mode))
        return notRegular(error);
    // What was checked may be swapped before the open: the open does not
    // wait, and the file opened is checked again.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failed(error);
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        // close may overwrite the errno that fstat left.
        const int err = errno;
        ::close(fd);
        errno = err;
        return known ? notRegular(error) : failed(error);
    }
    // O_NONBLOCK was only for the open; later reads may wait as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(error);
    }
    if (error)
        *error = 0;
    return true;
}

namespace {

// Opens native in folder into file by the system's own call, which takes
// any name the disk holds.
bool openNative(const QString& folder, const QByteArray& native, QFile& file, int* error)
{
    return openRegularFile(nativeFolder(folder) + native, file, error);
}

}  // namespace

bool readWhole(const QString& folder, const QByteArray& native, QByteArray& data, int* error)
{
    QFile file;
    if (!openNative(folder, native, file, error))
        return false;
    errno = 0;
    data = file.readAll();
    // readAll returns whatever it got, so only the file's error tells a broken read from a
    // complete one.
    if (file.error() != QFileDevice::NoError)
        return failed(error);
    if (error)
        *error = 0;
    return true;
}

bool openReadThrough(const QString& folder, const QByteArray& native, QFile& file, int* error)
{
    if (!openNative(folder, native, file, error))
        return false;
    char block[64 * 1024];
    qint64 got = 0;
    errno = 0;
    while ((got = file.read(block, sizeof block)) > 0) {
    }
    if (got < 0 || file.error() != QFileDevice::NoError || !file.seek(0)) {
        // The error is taken before close can change errno.
        const bool ok = failed(error);
        file.close();
        return ok;
    }
    if (error)
        *error = 0;
    return true;
}

}  // namespace platform
