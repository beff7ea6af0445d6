#pragma once

#include "loads/loads_store.h"
#include "platform/database.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace loads::sanitary_store {

// The company header's date, the date every row of the declaration carries;
// a missing header fails as an empty recordset did.
QDate declarationDate(platform::Database& db, core::CompanyCode code);

// Whether the declaration has a sanitary effluent the effluent dictionary
// knows.
bool exists(platform::Database& db, const core::DeclarationKey& declaration);

// Where the sanitary effluent hangs and the flow it discharges.
struct Place {
    QVariant nunidd;
    QVariant nprocsident;
    QVariant qvazaolancm;
};
std::optional<Place> place(platform::Database& db, const core::DeclarationKey& declaration);

// The lowest utilities unit, else the lowest productive unit; null when the
// declaration has neither.
QVariant firstUnit(platform::Database& db, const core::DeclarationKey& declaration);

// The lowest process step of a unit, null when it has none.
QVariant lowestStep(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd);

// Administrative plus production staff of the inventory row (an empty count
// counts 0); a missing row fails.
double staff(platform::Database& db, const core::DeclarationKey& declaration);

// The sanitary effluent as the first registration save creates it.
struct NewEffluent {
    double vazao = 0;
    qint32 ndispsfinal = 0;
    QString complemento;
};
void insert(platform::Database& db, const core::DeclarationKey& declaration, const NewEffluent& effluent);

// Flows and disposal from the registration, wherever the effluent hangs.
void updateFromRegistration(platform::Database& db, const core::DeclarationKey& declaration, const NewEffluent& effluent);

// Moves of every row of the sanitary effluent in AGUA, AGUAPOLNT and
// AGUATRATM, in that order.
void moveToUnit(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd);
void moveToUnitAndStep(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd, qint32 nprocsident);
void moveToStep(platform::Database& db, const core::DeclarationKey& declaration, qint32 nprocsident);
// Only the rows that stand on one unit go to another.
void moveFromUnit(platform::Database& db, const core::DeclarationKey& declaration, qint32 from, qint32 to);

// The sanitary effluent's "AG" monitoring point and its parameters go to
// the unit and step given, so that the point names where the effluent is.
void movePoint(platform::Database& db, const core::DeclarationKey& declaration, const QVariant& nunidd,
               const QVariant& nmontrident);

// The mean flow of a water-balance row; a balance never saved has no row,
// and nothing is written.
void setBalanceMean(platform::Database& db, const core::DeclarationKey& declaration, qint32 nrecrshidrc, double mean);

}  // namespace loads::sanitary_store
