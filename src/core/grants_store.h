#pragma once

#include "core/home.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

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
// grant point of the declaration.
QStringList kindsWithPoints(platform::Database& db, CompanyCode code, const QDate& ainfrm);

// Deletes the declaration's grant points of one kind.
void deletePoints(platform::Database& db, CompanyCode code, const QDate& ainfrm, const QString& kind);

}  // namespace core::grants_store
