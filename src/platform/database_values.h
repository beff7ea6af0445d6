#pragma once

#include "platform/database.h"

struct sqlite3_stmt;

// How values pass between the engine and Qt: the connection's own, not its callers'.
namespace platform::detail {

// A result column's declared date kind, read once for all of a query's rows.
ColumnKind declaredKind(sqlite3_stmt* stmt, int i);
// A column's value: null stays null, dates kept as ISO text come back as dates.
QVariant readColumn(sqlite3_stmt* stmt, int i, ColumnKind kind);
// Binds the nth parameter (from 1); the engine's result code.
int bindValue(sqlite3_stmt* stmt, int n, const QVariant& v);

}  // namespace platform::detail
