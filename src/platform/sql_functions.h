#pragma once

struct sqlite3;

namespace platform::detail {

// The NOCASE_PT collation, the LIKE that ignores letter case beyond ASCII
// and FOLDED() for searches that ignore accents too, on a newly opened
// connection.
void registerSqlFunctions(sqlite3* db);

}  // namespace platform::detail
