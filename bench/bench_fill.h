#pragma once

#include "platform/database.h"

namespace bench {

// Many declarations as users leave them: most complete, some without their
// delivery, some simplified, all written in one transaction.
void fillDeclarations(platform::Database& db, int count);

}  // namespace bench
