/*
 * Splits a device's bytes into lines ending at a CR, a block at a time. next() searches the unread
 * bytes from pos_ and calls fill() while they hold no CR; fill() moves them to the front and
 * appends a block, which is why a line given earlier does not outlast the next call. The end and a
 * failure are both remembered, so the device is not read again after either.
 */
#include "transfer/device_lines.h"

#include <QIODevice>

#include <cstring>

namespace transfer {

DeviceLineReader::DeviceLineReader(QIODevice& device, qsizetype blockSize)
    : device_(device), blockSize_(blockSize > 0 ? blockSize : kBlockSize)
{
}

QString DeviceLineReader::errorString() const
{
    return device_.errorString();
}

bool DeviceLineReader::fill()
{
    if (atEnd_ || failed_)
        return false;
    // What was given goes; the rest moves to the front, in the same
    // allocation, which then serves every block.
    const qsizetype kept = buffer_.size() - pos_;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.constData() + pos_, size_t(kept));
        buffer_.resize(kept);
        pos_ = 0;
    }
    buffer_.resize(kept + blockSize_);
    const qint64 got = device_.read(buffer_.data() + kept, blockSize_);
    buffer_.resize(kept + qMax<qint64>(got, 0));
    if (got < 0)
        failed_ = true;
    else if (got == 0)
        atEnd_ = true;
    return got > 0;
}

bool DeviceLineReader::next(QByteArrayView& line)
{
    // The LF is looked for only now because the CR may have been its block's last byte, and
    // reading on then would have moved the line just given.
    if (skipLineFeed_) {
        if (pos_ == buffer_.size())
            fill();
        if (pos_ < buffer_.size() && buffer_.at(pos_) == '\n')
            ++pos_;
        skipLineFeed_ = false;
    }
    qsizetype searched = 0;  // bytes after pos_ known to hold no CR
    for (;;) {
        // Taken anew each round, since fill() moves the unread bytes.
        const char* begin = buffer_.constData() + pos_;
        const qsizetype available = buffer_.size() - pos_;
        if (const void* cr = std::memchr(begin + searched, '\r', size_t(available - searched))) {
            const qsizetype length = static_cast<const char*>(cr) - begin;
            line = QByteArrayView(begin, length);
            pos_ += length + 1;
            skipLineFeed_ = true;
            lineEnded_ = true;
            ++line_;
            return true;
        }
        searched = available;
        if (!fill())
            break;
    }
    if (failed_ || pos_ == buffer_.size())
        return false;
    line = QByteArrayView(buffer_.constData() + pos_, buffer_.size() - pos_);
    pos_ = buffer_.size();
    lineEnded_ = false;
    ++line_;
    return true;
}

}  // namespace transfer
