#pragma once

#include "core/home.h"
#include "declaration/delivery_rules.h"
#include "declaration/fee_rules.h"
#include "platform/database.h"

#include <QDate>

#include <optional>

// The reads and writes of the delivery screen and the fee.
namespace declaration::delivery_store {

using core::CompanyCode;


// The company's delivery row (DNOME, DCARGO, NRG, NDDD, NTELFN, IANEXO,
// NQUANT), whatever its date: a company holds one declaration.
std::optional<platform::Row> entrega(platform::Database& db, CompanyCode code);
// Replaces the company's delivery row with one of the declaration's date.
void replace(platform::Database& db, CompanyCode code, const QDate& ainfrm, const delivery_rules::Values& values);
void remove(platform::Database& db, CompanyCode code);

// The monitored parameters of the declaration.
int monitoredParameters(platform::Database& db, CompanyCode code, const QDate& ainfrm);

// The rows the fee is worked from.
fee::Inputs feeInputs(platform::Database& db, CompanyCode code);

}  // namespace declaration::delivery_store
