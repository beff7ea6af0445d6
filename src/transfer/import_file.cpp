#include "transfer/import_file.h"

namespace transfer {

bool importFile(core::Context&, const QString&, qint32)
{
    return false;
}

}  // namespace transfer
