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
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(native);
    return utf8.hasError() ? QString::fromLatin1(native) : text;
}

QList<FolderFile> filesIn(const QString& folder, const QString& pattern)
{
    QList<FolderFile> files;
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
        return c != 0 ? c < 0 : a.native < b.native;
    });
    return files;
}

bool readWhole(const QString& folder, const QByteArray& native, QByteArray& data, int* error)
{
    const auto failed = [error] {
        if (error)
            *error = errno ? errno : EIO;
        return false;
    };
    errno = 0;
    const int fd = ::open((nativeFolder(folder) + native).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed();
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed();
    }
    data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed();
    if (error)
        *error = 0;
    return true;
}

}  // namespace platform
