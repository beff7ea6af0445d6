#pragma once

#include "core/home.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace core::grants_store {

// The water-balance groups that call for a grant: whether the declaration's
// balance has a row whose resource is in each of them.
struct BalanceGroups {
    bool surface = false;    // group 2
    bool ground = false;     // group 3
    bool discharge = false;  // group 14
};

BalanceGroups balanceGroups(platform::Database& db, CompanyCode code);

// Whether an effluent of the declaration goes into a water body (final
// disposals 831 to 834).
bool dischargesIntoWaterBody(platform::Database& db, CompanyCode code);

// The grant kinds ("SUP", "SUB", "EFL", upper case) that have at least one
// grant point of the company code, under that date when one is given.
QStringList kindsWithPoints(platform::Database& db, CompanyCode code, const std::optional<QDate>& ainfrm);

// Deletes the company code's grant points of one kind, under that date when
// one is given.
void deletePoints(platform::Database& db, CompanyCode code, const std::optional<QDate>& ainfrm,
                  const QString& kind);

}  // namespace core::grants_store
