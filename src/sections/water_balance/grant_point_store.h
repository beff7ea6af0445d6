#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/water_balance/grant_point_rules.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The declaration's water-use grant points (AGUAOUTRG), one at a time.
namespace water_balance::grant_point_store {

// A stored point's columns, NULL kept as a null value.
struct Point {
    qint32 nlocal = 0;
    QVariant noutrg;
    QVariant aoutrgvaldd;
    QVariant qvazao;
    QVariant qutmn;
    QVariant qutme;
    QVariant qalttd;
    QVariant dinmc;
    QVariant esttc;
    QVariant profn;
};

// The point by its key; none when it is not there.
std::optional<Point> read(platform::Database& db, const core::DeclarationKey& key, const QString& kind,
                          qint32 nlocal);

// The point by column, as the fields bound to its columns load it.
QVariantMap byColumn(const Point& point);

// Whether the declaration has the point number under this kind.
bool exists(platform::Database& db, const core::DeclarationKey& key, const QString& kind, qint32 nlocal);

// A new point; ISITCA stays NULL.
void include(platform::Database& db, const core::DeclarationKey& key, const QString& kind,
             const grant_point_rules::Values& v);
// Rewrites the point's grant, flow, position and levels; ISITCA is kept. No
// row raises "no current record".
void alter(platform::Database& db, const core::DeclarationKey& key, const QString& kind,
           const grant_point_rules::Values& v);

}  // namespace water_balance::grant_point_store
