/*
 * Runs the program at TAV_STORE_HOLDER on a store's path and reads its answer from standard output
 * or standard error; the destructor kills it.
 */
#pragma once

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace testing_support {

// Another copy of the program with the store open, as a process of its own
// (tav_store_holder).
class OtherCopy {
public:
    explicit OtherCopy(const QString& path)
    {
        process_.start(TAV_STORE_HOLDER, {path});
        EXPECT_TRUE(process_.waitForStarted());
    }
    ~OtherCopy()
    {
        process_.kill();
        process_.waitForFinished();
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool opened()
    {
        // Waits in rounds of 100 ms for a whole line; a process that ends without one gives an
        // empty read, hence false. The line is consumed, so ask once.
        while (!process_.canReadLine() && process_.state() == QProcess::Running)
            process_.waitForReadyRead(100);
        return process_.readLine().trimmed() == "aberto";
    }
    QString refusal()
    {
        process_.waitForFinished();
        return QString::fromUtf8(process_.readAllStandardError()).trimmed();
    }
    void kill()
    {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

}  // namespace testing_support
