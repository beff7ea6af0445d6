#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace transfer {

// The lines of a transfer file read from a device a block at a time, split
// as LineReader splits them: up to a CR, an LF right after it skipped, the
// last line with or without its line end. Only a block and the line being
// read are held.
class DeviceLineReader {
public:
    static constexpr qsizetype kBlockSize = 64 * 1024;

    explicit DeviceLineReader(QIODevice& device, qsizetype blockSize = kBlockSize);

    // False at the end of the device, or once it could not be read on
    // (failed()); a line cut short by a failure is not given. The line stays
    // valid until the next call.
    bool next(QByteArrayView& line);
    // The number of the line last read, from 1.
    int lineNumber() const { return line_; }
    // Whether the line last read ended with its line end: the last line of
    // a file cut short does not.
    bool lineEnded() const { return lineEnded_; }

    bool failed() const { return failed_; }
    // The device's own words for the failure.
    QString errorString() const;

private:
    // One more block after what is left unread; false at the end or on a failure.
    bool fill();

    QIODevice& device_;
    qsizetype blockSize_;
    QByteArray buffer_;
    qsizetype pos_ = 0;  // the first byte not yet given
    bool skipLineFeed_ = false;
    bool atEnd_ = false;
    bool failed_ = false;
    bool lineEnded_ = true;
    int line_ = 0;
};

}  // namespace transfer
