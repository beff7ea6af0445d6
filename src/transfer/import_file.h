#pragma once

#include <QString>

#include <memory>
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
// What it tells of a file without a line.
QString emptyText(const QString& fileName);
// What it tells of a name that is no regular file (a pipe, a device, a folder).
QString notRegularText(const QString& fileName);

// The check of a run's files before the store is emptied. Each file is read
// through as importFile reads it, and its rows are written into empty
// copies of the store's declaration tables, which take them as the emptied
// store would: a row without a value its table requires, or one already
// there (earlier in the file, or in an earlier file of the run), is found
// here, and told in the import's words with its file and line.
class RunCheck {
public:
    // Reads the declaration tables' definitions from the store.
    explicit RunCheck(platform::Database& store);
    ~RunCheck();
    RunCheck(const RunCheck&) = delete;
    RunCheck& operator=(const RunCheck&) = delete;

    // Why the run would refuse the file, by the message its import would
    // show; nothing when every row would go in. The files are checked in the
    // run's order, each with the sequence part its rows will get. The device
    // is left at its start.
    std::optional<QString> refusalOf(QIODevice& device, const QString& fileName, qint32 nseqnc);

private:
    struct Copies;
    std::unique_ptr<Copies> copies_;
};

// Thrown by importFile when the store's disk is full: the file's rows are
// rolled back and nothing has been shown; a run of files ends there.
struct DiskFull {};

// Importar: reads the transfer file into the store line by line in one
// transaction, every row with the sequence part nseqnc. Takes only a whole
// file: every section's header, in the order the export writes them.
// Reports its own failures (a file that cannot be read to its end, a refused
// file by its name and line, an engine error through the error routine) and
// leaves the store as it was then. True once committed.
bool importFile(core::Context& ctx, const TransferFile& file, qint32 nseqnc);

}  // namespace transfer
