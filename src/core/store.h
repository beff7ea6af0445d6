#pragma once

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <memory>
#include <stdexcept>

namespace core {

// The schema version this program writes into a store it creates or upgrades.
inline constexpr int kStoreVersion = 3;

// A store the program must not work on; the text tells the user why.
class StoreRefused : public std::runtime_error {
public:
    explicit StoreRefused(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Opens the store at path, making its folder when missing. A missing or
// empty file is first built from the schema and reference data built into
// the program; a store of an older version is copied to a dated backup
// beside it and upgraded. Throws StoreRefused for a file that is no store or
// one of a newer version, one that lacks a table or column of its version, a
// link to a missing or empty file, a store another copy of the program holds,
// one that cannot be read or created (its folder included), and a full disk;
// and the engine's error when upgrading fails otherwise.
std::unique_ptr<platform::Database> openStore(const QString& path);

// Starts opening the store at path on a thread of its own, for the start to
// go on meanwhile: the next openStore of the same path takes that store, or
// throws what opening it threw, as if it had opened the store itself.
void openStoreAhead(const QString& path);

// Builds a new store file at path from the built-in schema and reference
// data. The file appears only once it is complete; it replaces only an
// empty file, never a link.
void createStore(const QString& path);

// Brings a store of an older version to kStoreVersion in one transaction:
// missing tables, indexes and columns are created from the program's
// schema, every row is kept, and the reference tables shipped anew since
// the store's version are replaced as shipped.
void upgradeStore(platform::Database& db);

// Where the backup of path taken on the given day goes: the first name not
// yet taken.
QString backupPath(const QString& path, const QDate& day);

}  // namespace core
