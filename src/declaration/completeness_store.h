#pragma once

#include "core/home.h"
#include "platform/database.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <optional>

// The reads and writes of the list's completeness check, by company code;
// the requirements themselves are the status computation's.
namespace declaration::completeness_store {

using core::CompanyCode;

// What the check needs of every declaration besides its requirements, read
// in a few statements over the whole store rather than per declaration. The
// check's own writes change none of it.
class Facts {
public:
    // These throw the engine's "no current record" when the row is missing.
    QVariant requestSituation(CompanyCode code) const;
    QVariant storedStatus(CompanyCode code) const;

    bool hasAirSources(CompanyCode code, const QDate& ainfrm) const;
    bool hasEffluents(CompanyCode code) const;
    bool hasWaste(CompanyCode code) const;

private:
    friend Facts readFacts(platform::Database& db);
    QHash<qint64, QVariant> situations_;  // the first request row's NSITCA
    QHash<qint64, QVariant> statuses_;
    QSet<qint64> withEffluents_;
    QSet<qint64> withWaste_;
    QSet<std::pair<qint64, QDate>> withAirSources_;
};

Facts readFacts(platform::Database& db);

void writeStatus(platform::Database& db, CompanyCode code, int csitca);
enum class InventoryFlag { Air, Water, Waste };
void writeInventoryFlag(platform::Database& db, CompanyCode code, const QDate& ainfrm, InventoryFlag flag, bool on);

}  // namespace declaration::completeness_store
