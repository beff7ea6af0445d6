#pragma once

#include <QString>

namespace core {
struct Context;
}

// The import of one transfer file into the store.
namespace transfer {

// Importar: reads the transfer file at path into the store in one
// transaction, every row with the sequence part nseqnc. Reports its own
// failures (a refused file by its name and line, an engine error through the
// error routine) and leaves the store as it was then. True once committed.
bool importFile(core::Context& ctx, const QString& path, qint32 nseqnc);

}  // namespace transfer
