#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/monitoring/monitoring_keys.h"

#include <QList>
#include <QString>
#include <QVariant>

// The reads and the deletions of the monitored points list.
namespace monitoring::points_store {

// A monitored point with the texts the list shows for it.
struct PointRow {
    PointKey key;
    QVariant dunidd;  // the unit's description (effluent points)
    QVariant ddespj;  // the effluent dictionary's description, null without one
};

// A parameter of a point with its pollutant and periodicity texts.
struct ParameterRow {
    qint32 npolnt = 0;
    QString dpolnt;
    QString dperdc;
};

// The declaration's points in the order they were stored.
QList<PointRow> points(platform::Database& db, const core::DeclarationKey& declaration);

// The parameters of a point whose pollutant and periodicity are known: a
// dictionary pollutant, or one of the company's own (over 900) of that very
// effluent; in the order they were stored.
QList<ParameterRow> parameters(platform::Database& db, const core::DeclarationKey& declaration,
                               const PointKey& point);

// The declaration's own text for an effluent point's effluent, from the
// effluent row of the point's unit, code and step; empty when there is none.
QString effluentText(platform::Database& db, const core::DeclarationKey& declaration, const PointKey& point);

// Deletes a point with all its parameters; "no current record" when the
// point is not there.
void removePoint(platform::Database& db, const core::DeclarationKey& declaration, const PointKey& point);

// Deletes one parameter, and its point when no other parameter of it is
// left; "no current record" when the parameter is not there.
void removeParameter(platform::Database& db, const core::DeclarationKey& declaration, const PointKey& point,
                     qint32 npolnt);

}  // namespace monitoring::points_store
