#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace transfer_testing {

// Once a while has passed, opens the named pipe for writing as soon as
// anything waits to read it, and closes it at once: an open that waits for
// a writer is let go, and its test fails instead of hanging. wrote() tells
// whether that was needed.
class PipeWriter {
public:
    explicit PipeWriter(const QString& pipe, std::chrono::milliseconds after = std::chrono::seconds(10))
        : path_(QFile::encodeName(pipe)), thread_([this, after] { run(after); })
    {
    }
    ~PipeWriter()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        woken_.notify_all();
        thread_.join();
    }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;

    bool wrote() const { return wrote_; }

private:
    void run(std::chrono::milliseconds after)
    {
        std::unique_lock lock(mutex_);
        if (woken_.wait_for(lock, after, [this] { return stop_; }))
            return;
        // Without a reader the open fails at once; one waiting in its open is a reader.
        while (!woken_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                wrote_ = true;
                return;
            }
        }
    }

    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool stop_ = false;
    std::atomic<bool> wrote_ = false;
    std::thread thread_;
};

}  // namespace transfer_testing
