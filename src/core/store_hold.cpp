/*
 * Keeps a store for one process through a non-blocking exclusive flock, which lasts as long as fd_
 * stays open. The constructor settles the outcome, replaceBy carries the hold over to a newly
 * built file, and removeMade deletes the empty file the constructor made.
 */
#include "core/store_hold.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace core {

StoreHold::StoreHold(const QString& path, Missing missing) : name_(QFile::encodeName(path))
{
    // A store built by another copy between the open and the lock takes the
    // place of the file opened: the one now there is held instead.
    for (int tries = 0; tries < 8; ++tries) {
        fd_ = ::open(name_.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0 && errno == ENOENT && missing == Missing::MakeEmpty) {
            // O_EXCL makes the creation fail if another copy got there first, so made_ is true
            // only for a file created here; EEXIST goes round again to open the other's.
            fd_ = ::open(name_.constData(), O_RDONLY | O_CLOEXEC | O_CREAT | O_EXCL, 0644);
            if (fd_ < 0 && errno == EEXIST)
                continue;
            made_ = fd_ >= 0;
        }
        if (fd_ < 0)
            return;  // the opening that follows says why
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            // A file system without locks holds nothing, but refuses nobody.
            if (errno == EWOULDBLOCK) {
                outcome_ = Outcome::HeldElsewhere;
                made_ = false;
                close();
            }
            return;
        }
        if (isAtPath(fd_)) {
            outcome_ = Outcome::Held;
            return;
        }
        close();
        made_ = false;
    }
}

StoreHold::~StoreHold()
{
    close();
}

bool StoreHold::empty() const
{
    struct stat st {};
    // With a descriptor, the held file itself is measured, whatever its name now leads to. Without
    // one, a missing file counts as empty, any other stat failure does not.
    if (fd_ >= 0)
        return ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
    if (::stat(name_.constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_size == 0;
}

void StoreHold::replaceBy(const QString& built, const std::function<void()>& place)
{
    int next = -1;
    if (outcome_ == Outcome::Held) {
        next = ::open(QFile::encodeName(built).constData(), O_RDONLY | O_CLOEXEC);
        if (next >= 0 && ::flock(next, LOCK_EX | LOCK_NB) != 0) {
            ::close(next);
            next = -1;
        }
    }
    try {
        place();
    } catch (...) {
        if (next >= 0)
            ::close(next);
        throw;
    }
    if (next < 0)
        return;
    // Released only once place has returned: until then the old file stays locked, also when place
    // throws.
    close();
    fd_ = next;
    made_ = false;
}

void StoreHold::removeMade()
{
    if (!made_ || fd_ < 0)
        return;
    made_ = false;
    // A file since replaced or written to is kept.
    if (isAtPath(fd_) && empty())
        ::unlink(name_.constData());
}

bool StoreHold::isAtPath(int fd) const
{
    struct stat held {};
    struct stat there {};
    return ::fstat(fd, &held) == 0 && ::stat(name_.constData(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
}

void StoreHold::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace core
