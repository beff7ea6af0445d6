#pragma once

#include "core/home.h"
#include "platform/database.h"

#include <QDate>
#include <QVariant>

#include <optional>

namespace core::status_store {

inline constexpr qint32 kProcessoSanitario = 999901;

// The sections whose test is whether the declaration has a row.
enum class Section {
    Units,
    RawMaterials,
    Products,
    Steps,
    Machines,
    Waste,
    Fuels,
    AirSources,
    WaterBalance,
    Effluents,
    Delivery,
};

bool hasRows(platform::Database& db, CompanyCode code, Section section);

// Whether the sanitary effluent goes to disposal 831 without its complement.
bool sanitaryLacksComplement(platform::Database& db, CompanyCode code);

// The unit of the declaration's sanitary effluent (null when the row has
// none), or nothing when the declaration has no sanitary effluent row.
std::optional<QVariant> sanitaryUnit(platform::Database& db, CompanyCode code);

// The lowest process step of a unit, null when the unit has none.
QVariant lowestStep(platform::Database& db, CompanyCode code, const QVariant& unit);

// The environmental management system answer; a missing inventory row is
// an engine failure, as reading the field of an empty recordset was.
QVariant managementSystem(platform::Database& db, CompanyCode code);

struct Header {
    QVariant csitca;
    QDate acadst;
};

// The status and date of the company header; a missing row fails.
Header header(platform::Database& db, CompanyCode code);

void writeStatus(platform::Database& db, CompanyCode code, int csitca);

}  // namespace core::status_store
