#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/water_balance/balance_draft.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The declaration's water balance (AGUABALNCHIDRC), its descriptions
// (AGUABALNCCOMPM) and what the balance screen reads of the sanitary
// effluent, the staff, the grant points and the chimneys.
namespace water_balance::balance_store {

// A stored flow row, each field as the screen shows it: a flow stored as a
// number (null when its field was empty), a period as its box showed it.
// Its description stays empty: descriptions are rows of their own.
struct FlowRow {
    int code = 0;
    BalanceRow fields;
};

struct DescriptionRow {
    int code = 0;
    QString text;
};

struct Balance {
    QList<FlowRow> flows;
    QList<DescriptionRow> descriptions;
    bool any() const { return !flows.isEmpty() || !descriptions.isEmpty(); }
};

// The stored balance of the declaration, in the order read.
Balance read(platform::Database& db, const core::DeclarationKey& declaration);

// What a save writes from the screen's fields: a flow row for every data row
// with a flow field not empty, a description row for every description not
// empty, upper-cased. A flow that is not a number throws a type mismatch.
Balance fromDraft(const BalanceDraft& draft);

// Writes the rows; the river's description carries class 0, the others none.
void insert(platform::Database& db, const core::DeclarationKey& declaration, const Balance& balance);
// Deletes the declaration's descriptions and flow rows; grant points stay.
void remove(platform::Database& db, const core::DeclarationKey& declaration);

// The flow QVAZAO of the company's sanitary effluent, when there is one.
std::optional<double> sanitaryFlow(platform::Database& db, core::CompanyCode code);
// The company's staff (administrative plus production), when its inventory
// header is there.
std::optional<double> employees(platform::Database& db, core::CompanyCode code);

bool hasGrantPoints(platform::Database& db, const core::DeclarationKey& declaration);
bool hasChimney(platform::Database& db, const core::DeclarationKey& declaration);

}  // namespace water_balance::balance_store
