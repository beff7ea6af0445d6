#pragma once

#include "core/declaration_key.h"
#include "core/row_columns.h"
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>

// The chimneys of a declaration (ARCHAMN), and the deletion of a chimney
// with its sampled pollutants and its monitoring.
namespace chimneys::store {

// A chimney row; a null value stays null (the gas columns until the
// pollutant section sets them).
struct Chimney {
    qint32 nchamnident = 0;
    QVariant qutmn;
    QVariant qutme;
    QVariant qalttd;
    QVariant qaltra;
    QVariant qdiamt;
    QVariant qtempr;
    QVariant qvazao;
};

// A pollutant sampled at a chimney, as the list reads it with its texts.
struct Pollutant {
    qint32 npolnt = 0;
    QString dpolnt;
    QString csiglapolnt;
    QVariant qemiss;
    QString csiglauniddmedda;
};

// The declaration's chimneys in ascending number.
QList<Chimney> chimneys(platform::Database& db, const core::DeclarationKey& declaration);

bool exists(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident);

// A chimney's columns after the declaration's key, in table order.
const core::RowColumns<Chimney>& columns();
// The chimney by column, as the fields bound to its columns load it.
QVariantMap byColumn(const Chimney& chimney);

void insert(platform::Database& db, const core::DeclarationKey& declaration, const Chimney& chimney);
// Rewrites the position and the geometry; number and gas values stay. A
// chimney that is no longer there fails the save.
void updateGeometry(platform::Database& db, const core::DeclarationKey& declaration, const Chimney& chimney);

// The chimney's pollutants whose pollutant and unit the dictionaries know,
// in description order.
QList<Pollutant> pollutants(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident);

// Air sources of the declaration, of any unit, that discharge through it.
int sourcesUsing(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident);
// The chimney's monitoring points ('AR'), of any unit.
int monitoringPoints(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident);

// The chimney's monitored parameters, then its points, which no parameter
// is left on. Runs inside the caller's transaction.
void removeMonitoring(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident);
// The chimney's pollutants, then the chimney. Runs inside the caller's
// transaction; a chimney that is no longer there fails it.
void remove(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident);

}  // namespace chimneys::store
