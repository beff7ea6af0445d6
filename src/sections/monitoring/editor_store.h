#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/monitoring/monitoring_keys.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// What the monitored point editor reads to fill its choosers, and the
// parameter rows it writes.
namespace monitoring::editor_store {

// An item of a chooser: its text and its code.
struct Choice {
    QString text;
    qint32 code = 0;
};

// The declaration's units, in the stored order.
QList<Choice> units(platform::Database& db, const core::DeclarationKey& key);
// The effluents that have pollutant rows in the unit, by description: a
// dictionary effluent with the dictionary's text, a user effluent with the
// text the declaration gave it in that unit.
QList<Choice> effluents(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd);
// The process steps whose effluent has pollutant rows, ascending.
QList<qint32> identifiers(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocs);
// The discharge flow of the effluent (null when not given); none when the
// effluent is not there.
std::optional<QVariant> flow(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocs,
                             qint32 nprocsident);

// The declaration's chimney numbers, ascending.
QList<qint32> chimneys(platform::Database& db, const core::DeclarationKey& key);
struct Chimney {
    QVariant qaltra, qdiamt, qutmn, qutme;  // null when not given
};
std::optional<Chimney> chimney(platform::Database& db, const core::DeclarationKey& key, qint32 nchamnident);

// The dictionary pollutants (codes below 900) of the effluent, or of the
// chimney, by name.
QList<Choice> effluentPollutants(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                                 qint32 nprocs, qint32 nprocsident);
QList<Choice> chimneyPollutants(platform::Database& db, const core::DeclarationKey& key, qint32 nchamnident);
// The periodicities, in the stored order.
QList<Choice> periodicities(platform::Database& db);

// A parameter of a point: its pollutant's name (the dictionary's, or the one
// the effluent's own pollutant row gives a code above 900) and periodicity.
struct Parameter {
    qint32 npolnt = 0;
    QString dpolnt;
    QVariant nperdc;
};
std::optional<Parameter> parameter(platform::Database& db, const core::DeclarationKey& key, const PointKey& point,
                                   qint32 npolnt);

// A new parameter of the point; the store refuses a second one for the same
// pollutant.
void includeParameter(platform::Database& db, const core::DeclarationKey& key, const PointKey& point, qint32 npolnt,
                      qint32 nperdc);
// The periodicity of an effluent parameter (by its whole point) or of a
// chimney parameter (by its chimney); no row to change is an error.
void alterEffluentParameter(platform::Database& db, const core::DeclarationKey& key, const PointKey& point,
                            qint32 npolnt, qint32 nperdc);
void alterChimneyParameter(platform::Database& db, const core::DeclarationKey& key, qint32 nchamnident,
                           qint32 npolnt, qint32 nperdc);

}  // namespace monitoring::editor_store
