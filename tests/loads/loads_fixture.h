#pragma once

#include "platform/database.h"
#include "support/fixtures.h"

#include <QVariant>

namespace loads_testing {

using testing_support::DeclarationKey;

// What the load routine leaves alone reads back as this.
inline constexpr double kUntouched = -1;

// A pollutant row: raw and final concentration as mantissa, sign, exponent
// and unit, as the pollutant editor stores them.
struct Pollutant {
    int npolnt = 201;
    QVariant rawMantissa;
    QVariant rawUnit = 9101;
    QVariant finalMantissa;
    QVariant finalUnit = 9101;
    QVariant rawSign = QStringLiteral("+");
    QVariant rawExponent = 0;
    QVariant finalSign = QStringLiteral("+");
    QVariant finalExponent = 0;
};

// Its loads and efficiency start at kUntouched.
void insertPollutant(platform::Database& db, const DeclarationKey& k, int nunidd, int nprocs, int step,
                     const Pollutant& p);

struct Stored {
    double raw = 0;
    double final = 0;
    double efficiency = 0;
};
Stored stored(platform::Database& db, const DeclarationKey& k, int nprocs, int npolnt);

void addUnit(platform::Database& db, const DeclarationKey& k, int nunidd, const char* type);
void addStep(platform::Database& db, const DeclarationKey& k, int nunidd, int step);
void addTreatment(platform::Database& db, const DeclarationKey& k, int nunidd, int nprocs, int step, int ntratm);

// Where the sanitary effluent's rows hang, as "unit/step" per table.
struct SanitaryPlace {
    QString agua, poluentes, tratamentos;
};
SanitaryPlace sanitaryPlace(platform::Database& db, const DeclarationKey& k);

// The mean flow of a water-balance row, or null.
QVariant balanceMean(platform::Database& db, const DeclarationKey& k, int nrecrshidrc);

}  // namespace loads_testing
