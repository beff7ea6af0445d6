#pragma once

#include "core/declaration_key.h"
#include "declaration/registration_records.h"
#include "platform/database.h"

#include <QDate>
#include <QList>

#include <optional>

// The company registration's reads and writes.
namespace declaration::registration_store {

using core::CompanyCode;

inline constexpr qint32 kPublicSewer = 81;

// An entry of a list: its text and its code.
struct Item {
    QString text;
    qint32 code = 0;
};

// The other sewage disposals the registration offers, by description.
QList<Item> sewageDisposals(platform::Database& db);
// The request's objective, or nothing without a request row.
std::optional<QString> objective(platform::Database& db, CompanyCode code);

// The declaration's company and inventory rows read together.
std::optional<platform::Row> registration(platform::Database& db, CompanyCode code);
std::optional<QString> municipalityName(platform::Database& db, const QVariant& nmuncp);
std::optional<QString> basinName(platform::Database& db, const QVariant& nbacia);
std::optional<QString> ugrhiName(platform::Database& db, const QVariant& nugrhi);

struct SewageChoice {
    qint32 disposal = 0;
    QString description;
    QVariant complement;  // may be null
};
// The sanitary effluent's disposal, or nothing without its row.
std::optional<SewageChoice> sewageChoice(platform::Database& db, CompanyCode code);
// W of an activity at level 4, or nothing when the activity is missing.
std::optional<QVariant> activityFactor(platform::Database& db, qint64 ccnae, qint64 nseqnc);

// The municipalities of the state the picker offers.
QList<Item> municipalities(platform::Database& db);
// The office that serves the postal code in the municipality, by its
// three prefixes; nothing when none of them is listed there.
std::optional<qint32> postalOffice(platform::Database& db, qint32 nmuncp, const QStringList& patterns);

// The highest sequence number of a municipality, below 15 or of all; null with none.
QVariant highestSequenceBelow15(platform::Database& db, qint32 nmuncp);
QVariant highestSequence(platform::Database& db, qint32 nmuncp);
// The declaration date stored in the company header, or a null date.
QDate declarationDate(platform::Database& db, CompanyCode code);

// The rows of a declaration that receives its code: each carries every
// column of the row it replaces under `from`, the registration's values and
// the declaration date. A missing row to replace is an error.
void insertCompany(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& acadst,
                   const registration_records::Empresa& e);
void insertInventory(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& ainfrm,
                     const registration_records::Inventario& i);
// The request row with its answers, SQUEST01 from the staff count.
void copyRequest(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& ainfrm, bool moreThan40);
// Every other row of the declaration goes to the new code and date.
void moveDeclarationRows(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& ainfrm);
// The company header, inventory and request rows under the old code.
void deleteHeaders(platform::Database& db, CompanyCode code);

// The rows of a declaration that keeps its code.
void updateCompany(platform::Database& db, CompanyCode code, const registration_records::Empresa& e);
void updateStaffAnswer(platform::Database& db, CompanyCode code, const QDate& ainfrm, bool moreThan40);
void updateInventory(platform::Database& db, CompanyCode code, const registration_records::Inventario& i);

}  // namespace declaration::registration_store
