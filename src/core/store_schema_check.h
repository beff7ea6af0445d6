#pragma once

#include "platform/database.h"

namespace core {

// Whether the store has every table and column of the program's schema; a
// store of the current version that lacks one would fail on the first
// screen that reads it. Checked at every start, so it reads the tables'
// statements from the catalogue in place, rather than asking the engine for
// each table's columns; only a table that seems to lack one is asked for.
bool hasProgramSchema(platform::Database& db);

}  // namespace core
