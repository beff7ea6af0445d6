#pragma once

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace transfer_testing {

// A file that reads up to a point and fails there, as a diskette with a bad
// sector; read whole when the point is past its end.
class FailingDevice : public QIODevice {
public:
    FailingDevice(QByteArray bytes, qint64 readable) : bytes_(std::move(bytes)), readable_(readable)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool seek(qint64 pos) override
    {
        at_ = pos;
        return QIODevice::seek(pos);
    }
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        if (at_ >= bytes_.size())
            return 0;
        if (at_ >= readable_) {
            setErrorString(QStringLiteral("Erro de entrada/saída"));
            return -1;
        }
        const qint64 n = std::min({max, readable_ - at_, bytes_.size() - at_});
        std::memcpy(data, bytes_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 readable_;
    qint64 at_ = 0;
};

}  // namespace transfer_testing
