#pragma once

namespace platform {

class Database;

// Many reads under one shared lock of the store, taken once instead of by
// every statement, for a long build that only reads. Inside a transaction
// already open it does nothing. pause() lets the lock go before control goes
// back to the user (an event loop, a box): a save started there begins its
// own transaction, and another program may write meanwhile; resume() opens
// it again for the reads that follow. Neither throws: a read that finds no
// transaction of its own runs on its own, as without one.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    void pause();
    void resume();
    // Whether it holds a transaction of its own now.
    bool open() const { return open_; }

private:
    Database& db_;
    bool open_ = false;
};

}  // namespace platform
