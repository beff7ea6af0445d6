#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace core {

// The store held by this copy of the program for as long as it has it open,
// so that a second copy cannot save over the first's work. The lock is the
// system's own: it goes with the process however the process ends, so a copy
// killed or cut off by a power failure holds nothing afterwards.
//
// A missing store is held too: the hold makes it an empty file and holds
// that, so that of two copies started together only one builds the store and
// the other is told it is in use. The built store is held before it takes
// the empty file's place (a rename, which the lock goes along with).
class StoreHold {
public:
    enum class Outcome { Held, HeldElsewhere, NotHeld };
    enum class Missing { Leave, MakeEmpty };

    StoreHold(const QString& path, Missing missing);
    ~StoreHold();
    StoreHold(const StoreHold&) = delete;
    StoreHold& operator=(const StoreHold&) = delete;

    Outcome outcome() const { return outcome_; }

    // Whether the store is still to be built: missing, or an empty file.
    bool empty() const;

    // Puts the file built at built in the store's place, through place,
    // holding it from before it gets there.
    void replaceBy(const QString& built, const std::function<void()>& place);

    // The empty file this hold made, removed when no store could be built
    // in it, so that a failed start leaves the folder as it was.
    void removeMade();

private:
    bool isAtPath(int fd) const;
    void close();

    QByteArray name_;
    int fd_ = -1;
    bool made_ = false;
    Outcome outcome_ = Outcome::NotHeld;
};

}  // namespace core
