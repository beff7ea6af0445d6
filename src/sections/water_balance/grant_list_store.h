#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>

// The reads and the deletion of the water-use grant list.
namespace water_balance::grant_list_store {

// A grant point as the list shows it, in the grid's column order; the
// values as stored (null stays null).
struct GrantRow {
    QString ioutrg;  // "SUP", "SUB", "EFL"
    qint32 nlocal = 0;
    QVariant noutrg;
    QVariant aoutrgvaldd;  // a date
    QVariant qvazao;
    QVariant qutmn;
    QVariant qutme;
    QVariant qalttd;
    QVariant qnivelaguadinmc;
    QVariant qnivelaguaesttc;
    QVariant qprofn;
};

// The company's grant points, any declaration date: surface and ground
// intakes always, discharges only while an effluent of the company goes
// into a water body; by kind descending (SUP, SUB, EFL), then point number.
QList<GrantRow> points(platform::Database& db, core::CompanyCode code);

// Deletes one point of the declaration by its keys; the engine's "no
// current record" when there is no such point.
void remove(platform::Database& db, const core::DeclarationKey& declaration, const QString& ioutrg, qint32 nlocal);

// Whether the declaration has a chimney.
bool hasChimney(platform::Database& db, const core::DeclarationKey& declaration);

}  // namespace water_balance::grant_list_store
