#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QVariant>

#include <optional>

namespace loads::loads_store {

// The DICNRUNIDDMEDDA row of a unit code, if there is one.
std::optional<platform::Row> unitOfMeasure(platform::Database& db, const QVariant& code);

// The columns the load routine writes.
enum class LoadColumn { RawLoad, FinalLoad, Efficiency };

// One pollutant of an effluent as the effluent editor names it: no date,
// since a company code holds one declaration.
struct EffluentPollutant {
    core::CompanyCode code;
    QVariant nunidd;
    qint64 nprocs = 0;
    qint64 nprocsident = 0;
    qint64 npolnt = 0;
};

void updateEffluentPollutant(platform::Database& db, const EffluentPollutant& key, LoadColumn column, double value);

// A pollutant of the sanitary effluent, wherever the effluent hangs.
void updateSanitaryPollutant(platform::Database& db, const core::DeclarationKey& declaration, qint64 nprocsident,
                             qint64 npolnt, LoadColumn column, double value);

// The pollutants of one effluent of a unit's process step.
platform::Rows effluentPollutants(platform::Database& db, core::CompanyCode code, const QVariant& nunidd,
                                  qint64 nprocs, qint64 nprocsident);

// The pollutants of the sanitary effluent, all of them or those on a unit.
platform::Rows sanitaryPollutants(platform::Database& db, const core::DeclarationKey& declaration);
platform::Rows sanitaryPollutantsOn(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd);

}  // namespace loads::loads_store
