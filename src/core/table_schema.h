#pragma once

#include "core/table_def.h"

#include <QStringList>

#include <span>

namespace core {

// The store's tables, in the order a new store creates them, and the
// indexes beside their keys.
std::span<const TableDef* const> storeTables();
std::span<const IndexDef* const> storeIndexes();

// The statements that create a table or an index as declared.
QString createTableSql(const TableDef& table);
QString createIndexSql(const IndexDef& index);

// Creates every table, then every index, in db.
void createSchema(platform::Database& db);

}  // namespace core
