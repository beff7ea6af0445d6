#pragma once

#include "core/home.h"
#include "declaration/request_rules.h"
#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QVariant>

#include <optional>

// The reads and writes of the request screen.
namespace declaration::store {

using core::CompanyCode;

// A level-4 row of the activity classification.
struct ActivityRow {
    qint64 ccnae = 0;
    qint64 nseqnc = 0;
    QString dcnae;
    bool spreviconcm = false;  // null reads as no
    QVariant w;                // null when the activity has no factor
};

// The company's stored activity key (EMPRS.CIBGE), null when it has none,
// or nothing when the company has no header row.
std::optional<QVariant> companyActivityKey(platform::Database& db, CompanyCode code);
std::optional<ActivityRow> activity(platform::Database& db, qint64 ccnae, qint64 nseqnc);
// Level-4 activities whose description matches the user's pattern (* and ?
// are wildcards; letter case and accents aside), or whose code starts with
// the code typed, by description, code and sequence.
QList<ActivityRow> searchActivities(platform::Database& db, const QString& pattern);

struct Situation {
    int nsitca = 0;
    QString dsitca;
};
// The company situations a request may name: 4 and 50 to 59, by description.
QList<Situation> requestSituations(platform::Database& db);

// The stored request of a company code, as the screen shows it again.
struct StoredRequest {
    QString dobjto;
    QVariant nestblnovo, nedifcexist, namplc, nsitca, nrefrmmodfc, nequpmnovo, smicroepp, sendrcaltrd;
};
std::optional<StoredRequest> storedRequest(platform::Database& db, CompanyCode code);
bool requestExists(platform::Database& db, CompanyCode code);
bool inventoryExists(platform::Database& db, CompanyCode code);
// The company's class with the situation's description, when it names a situation.
std::optional<Situation> storedClass(platform::Database& db, CompanyCode code);

// A new declaration: request, company header and inventory header, all
// carrying its date.
struct NewDeclaration {
    CompanyCode code;
    QDate date;
    rules::RequestValues request;
    QString activityKey;  // ten digits; empty when none
    QString activityDescription;
};
void createDeclaration(platform::Database& db, const NewDeclaration& d);

// The request and the rows that follow it, for a declaration that has them.
// SENDRCALTRD is kept only for the renewal. The company's description and
// ME/EPP letter are written only when given.
struct RequestUpdate {
    rules::RequestValues request;
    QString activityKey;
    std::optional<QString> activityDescription;
};
void updateDeclaration(platform::Database& db, CompanyCode code, const RequestUpdate& u);

}  // namespace declaration::store
