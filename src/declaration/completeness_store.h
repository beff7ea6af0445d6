#pragma once

#include "core/home.h"
#include "platform/database.h"

#include <QDate>

#include <optional>

// The reads and writes of the list's completeness check, by company code;
// the requirements themselves are the status computation's.
namespace declaration::completeness_store {

using core::CompanyCode;

// Whether the table holds a row of the company (table names are the
// program's own, never the user's).
bool has(platform::Database& db, const char* table, CompanyCode code);
bool hasAirSources(platform::Database& db, CompanyCode code, const QDate& ainfrm);

// These throw the engine's "no current record" when the row is missing.
QVariant requestSituation(platform::Database& db, CompanyCode code);
QVariant storedStatus(platform::Database& db, CompanyCode code);

void writeStatus(platform::Database& db, CompanyCode code, int csitca);
enum class InventoryFlag { Air, Water, Waste };
void writeInventoryFlag(platform::Database& db, CompanyCode code, const QDate& ainfrm, InventoryFlag flag, bool on);

}  // namespace declaration::completeness_store
