#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace core {
struct Context;
}

// The import of one transfer file into the store.
namespace transfer {

// A transfer file to import: its path as shown, and its content when it was
// read beforehand; a path alone is read at the import. Taken for its path by
// whatever asks for a path only.
struct TransferFile {
    TransferFile(const QString& path) : path(path) {}
    TransferFile(const QString& path, QByteArray content) : path(path), content(std::move(content)) {}
    operator const QString&() const { return path; }

    QString path;
    std::optional<QByteArray> content;
};

// Importar: reads the transfer file into the store in one transaction, every
// row with the sequence part nseqnc. Reports its own failures (a refused
// file by its name and line, an engine error through the error routine) and
// leaves the store as it was then. True once committed.
bool importFile(core::Context& ctx, const TransferFile& file, qint32 nseqnc);

}  // namespace transfer
