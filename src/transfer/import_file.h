#pragma once

#include <QString>

#include <optional>

class QIODevice;

namespace platform {
class Database;
}

namespace core {
struct Context;
}

// The import of one transfer file into the store.
namespace transfer {

// A transfer file to import: its path as shown, and the file itself when it
// was opened beforehand, read again from its start; a path alone is opened
// at the import. Taken for its path by whatever asks for a path only.
struct TransferFile {
    TransferFile(const QString& path) : path(path) {}
    TransferFile(const QString& path, QIODevice* device) : path(path), device(device) {}
    operator const QString&() const { return path; }

    QString path;
    QIODevice* device = nullptr;
};

// What the import tells of a file it could not read, with the system's words.
QString unreadableText(const QString& fileName, const QString& why);

// What importFile would refuse the file for, by the same message, read
// through from its start without writing anything; nothing when every line
// would be read. The device is left at its start.
std::optional<QString> refusalOf(platform::Database& db, QIODevice& device, const QString& fileName);

// Thrown by importFile when the store's disk is full: the file's rows are
// rolled back and nothing has been shown; a run of files ends there.
struct DiskFull {};

// Importar: reads the transfer file into the store line by line in one
// transaction, every row with the sequence part nseqnc. Reports its own
// failures (a file that cannot be read to its end, a refused file by its
// name and line, an engine error through the error routine) and leaves the
// store as it was then. True once committed.
bool importFile(core::Context& ctx, const TransferFile& file, qint32 nseqnc);

}  // namespace transfer
