#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace steps::store {

// Own process codes lie above the dictionary's.
inline constexpr qint32 kPrimeiroCodigoProprio = 99000;

// One process step of a unit (EMPRSPROCS).
struct Step {
    qint32 nprocsident = 0;
    QVariant nprocs;
    QString dprocs;
    QString dprocscompl;
};

// The unit's steps, by number.
QList<Step> steps(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd);
std::optional<Step> step(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocsident);
// The unit's highest step number; null when it has none.
QVariant highestStep(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd);

// Whether the unit already has this step number, and whether that step
// performs this very process.
bool numberTaken(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocsident);
bool numberHoldsProcess(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                        qint32 nprocsident, qint32 nprocs);

// The processes offered for a step: the dictionary and the own processes of
// every declaration in the store, ordered by name; NPROCS and DPROCS.
platform::Rows processes(platform::Database& db);

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, const Step& step);
// Only the name and the complete description of a step ever change.
// The step is found by its number; its process is not written.
void update(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, const Step& step);

// Whether a machine, an air-emission process or an effluent (the sanitary
// one included) stands on the step.
bool hasDependents(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocsident);
// Deletes the step; with its dependents, first every row that hangs on it:
// machines, effluent monitoring points with their parameters, effluents with
// their pollutants and treatments, and the air-emission rows. The sanitary
// effluent and its monitoring point stay. Runs inside the caller's
// transaction.
void remove(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocsident,
            bool withDependents);

}  // namespace steps::store
