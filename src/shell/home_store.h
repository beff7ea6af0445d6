#pragma once

#include "core/home.h"
#include "platform/database.h"

#include <optional>

// The home screen's reads and writes, all on its own connection.
namespace shell::home_store {

using core::CompanyCode;

QVariant companyName(platform::Database& db, CompanyCode code);
// The request's NSITCA when it marks the declaration simplified (not 0), else 0.
qint64 simplifiedSituation(platform::Database& db, CompanyCode code);

std::optional<QString> suggestion(platform::Database& db, CompanyCode code);
// Stores the suggestion with the company name the declaration has now.
void insertSuggestion(platform::Database& db, CompanyCode code, const QString& text);
void updateSuggestion(platform::Database& db, CompanyCode code, const QString& text);
void deleteSuggestion(platform::Database& db, CompanyCode code);
// The suggestion's row by column as it stands, or as a save would insert it,
// without the suggestion's own text.
QVariantMap suggestionRow(platform::Database& db, CompanyCode code);

inline const QStringList kOfficeColumns = {"DRESMDREGNL", "DLOGRD", "NLOGRD", "DBAIRR", "CCEP",
                                           "NDDD", "NTELFN", "NDDDFAX", "NFAX", "DEMAIL"};
int countRegionalOffices(platform::Database& db);
// Throws the engine's "no current record" error when there is no head office.
platform::Row headOffice(platform::Database& db);
// The active regional agencies, by short name.
platform::Rows regionalOffices(platform::Database& db);

}  // namespace shell::home_store
