/*
 * Ties a database transaction to an object's lifetime, with open_ marking one begun here, so that
 * pause() leaves alone a transaction that was already open when resume() ran.
 */
#include "platform/read_transaction.h"

#include "platform/database.h"

namespace platform {

ReadTransaction::ReadTransaction(Database& db) : db_(db)
{
    resume();
}

ReadTransaction::~ReadTransaction()
{
    pause();
}

void ReadTransaction::pause()
{
    if (!open_)
        return;
    open_ = false;
    // Other code may have ended the transaction meanwhile, which leaves nothing to commit.
    if (!db_.inTransaction())
        return;
    // Nothing was written: the commit only lets the lock go.
    try {
        db_.commit();
    } catch (...) {
        try {
            db_.rollback();
        } catch (...) {
        }
    }
}

void ReadTransaction::resume()
{
    if (open_ || db_.inTransaction())
        return;
    try {
        db_.begin();
        open_ = true;
    } catch (...) {
    }
}

}  // namespace platform
