#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/effluents/effluent_keys.h"

#include <QList>
#include <QString>
#include <QVariant>

// What the effluent list reads of the unit's effluents, their pollutants and
// treatments, and the deletions it makes of them with their monitoring.
namespace effluents::list_store {

// The production unit every row of the list belongs to.
struct Unit {
    core::DeclarationKey key;
    qint32 number = 0;
};

struct Step {
    qint32 nprocsident = 0;
    QString name;       // EMPRSPROCS.DPROCS
    QVariant nprocs;    // the step's process code
};

struct Effluent {
    qint64 nprocs = 0;
    qint32 nprocsident = 0;
    QString description;  // the row's own for a user code, else the dictionary's
    QVariant flow;         // QVAZAO
    QVariant released;     // QVAZAOLANCM
    QVariant recirculated; // QVAZAORECRC
    qint32 ndispsfinal = 0;
    QString disposal;      // DICNRDISPSFINAL.DDISPSFINAL

    EffluentKey key() const { return {nprocs, nprocsident}; }
};

struct Pollutant {
    qint32 npolnt = 0;
    QString name;  // short name, own description, or the code
    QVariant method;
    QVariant rawConcentration;
    QVariant rawConcentrationSign;
    QVariant rawConcentrationExponent;
    QString rawUnit;  // symbol, or the code when the dictionary lacks it
    QVariant rawLoad;
    QVariant rawLoadSign;
    QVariant rawLoadExponent;
    QVariant finalConcentration;
    QString finalUnit;
    QVariant finalConcentrationSign;
    QVariant finalConcentrationExponent;
    QVariant finalLoad;
    QVariant finalLoadSign;
    QVariant finalLoadExponent;
    QVariant efficiency;
    bool monitored = false;  // a parameter of the effluent's "AG" point
    QString periodicity;
};

struct Treatment {
    qint32 ntratm = 0;
    qint32 sequence = 0;
    QString repetition;  // "R" or empty
    QString description;

    TreatmentKey key() const { return {ntratm, sequence}; }
};

// The unit's steps that have effluents, by number.
QList<Step> steps(platform::Database& db, const Unit& unit);

// The effluent rows of the step, all of them (QtdDespejos).
int effluentCount(platform::Database& db, const Unit& unit, qint32 step);
// The step's effluents that have a known final disposal and description, by code.
QList<Effluent> effluents(platform::Database& db, const Unit& unit, qint32 step);

int pollutantCount(platform::Database& db, const Unit& unit, const EffluentKey& effluent);
// The effluent's pollutants by code, with their monitoring.
QList<Pollutant> pollutants(platform::Database& db, const Unit& unit, const EffluentKey& effluent);

int treatmentCount(platform::Database& db, const Unit& unit, const EffluentKey& effluent);
// The effluent's treatment chain, by sequence.
QList<Treatment> treatments(platform::Database& db, const Unit& unit, const EffluentKey& effluent);

// Deletions; each statement fails loudly, the caller holds the transaction.
// Each takes the monitored parameters of what goes and then the "AG" points
// left without any.
// A step loses every effluent but the sanitary one, which keeps its rows
// and its monitoring.
void removeStep(platform::Database& db, const Unit& unit, qint32 step);
void removeEffluent(platform::Database& db, const Unit& unit, const EffluentKey& effluent);
void removePollutant(platform::Database& db, const Unit& unit, const EffluentKey& effluent, qint32 npolnt);
void removeTreatment(platform::Database& db, const Unit& unit, const EffluentKey& effluent,
                     const TreatmentKey& treatment);

}  // namespace effluents::list_store
