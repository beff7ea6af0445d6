#pragma once

struct sqlite3;

namespace platform::detail {

// The NOCASE_PT collation and the LIKE that ignores letter case beyond ASCII,
// on a newly opened connection.
void registerSqlFunctions(sqlite3* db);

}  // namespace platform::detail
