#pragma once

#include "core/home.h"
#include "platform/database.h"

#include <QDate>

#include <optional>

// The reads and writes of the list's completeness check, by company code.
namespace declaration::completeness_store {

using core::CompanyCode;

// Whether the table holds a row of the company (table names are the
// program's own, never the user's).
bool has(platform::Database& db, const char* table, CompanyCode code);
bool hasMaterials(platform::Database& db, CompanyCode code, const char* kind);  // "M" or "P"
bool hasGrantPoint(platform::Database& db, CompanyCode code, const char* kind);  // "SUP", "SUB", "EFL"
bool hasAirSources(platform::Database& db, CompanyCode code, const QDate& ainfrm);

// NUNIDD of the first sanitary-effluent row (null when empty), or nothing without one.
std::optional<QVariant> sanitaryUnit(platform::Database& db, CompanyCode code);
// NUNIDD of the first sanitary effluent sent to disposal 831 without its complement.
std::optional<QVariant> sanitaryWithoutComplement(platform::Database& db, CompanyCode code);
// The lowest step of a unit; null when it has none.
QVariant lowestStep(platform::Database& db, CompanyCode code, const QVariant& unit);

// These throw the engine's "no current record" when the row is missing.
QVariant requestSituation(platform::Database& db, CompanyCode code);
QVariant environmentalSystem(platform::Database& db, CompanyCode code);  // EMPRSINVNT.ISGA
QVariant storedStatus(platform::Database& db, CompanyCode code);

void writeStatus(platform::Database& db, CompanyCode code, int csitca);
enum class InventoryFlag { Air, Water, Waste };
void writeInventoryFlag(platform::Database& db, CompanyCode code, const QDate& ainfrm, InventoryFlag flag, bool on);

}  // namespace declaration::completeness_store
