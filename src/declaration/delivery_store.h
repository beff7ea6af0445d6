#pragma once

#include "core/field_columns.h"
#include "core/home.h"
#include "declaration/delivery_rules.h"
#include "declaration/fee_rules.h"
#include "platform/database.h"

#include <QDate>

#include <optional>

// The reads and writes of the delivery screen and the fee.
namespace declaration::delivery_store {

using core::CompanyCode;


// The company's delivery row, its columns by name, whatever its date: a
// company holds one declaration.
std::optional<platform::Row> entrega(platform::Database& db, CompanyCode code);
// The delivery row as stored, from its fields by column; an area code,
// telephone or quantity that is no whole number throws a type mismatch (13).
QVariantList storedRow(const core::FieldValues& fields);
// Replaces the company's delivery row with one of the declaration's date.
void replace(platform::Database& db, CompanyCode code, const QDate& ainfrm, const QVariantList& row);
void remove(platform::Database& db, CompanyCode code);

// The monitored parameters of the declaration.
int monitoredParameters(platform::Database& db, CompanyCode code, const QDate& ainfrm);

// The rows the fee is worked from.
fee::Inputs feeInputs(platform::Database& db, CompanyCode code);

}  // namespace declaration::delivery_store
