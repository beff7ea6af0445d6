#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/chimneys/chimneys_store.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The pollutants sampled at each chimney of a declaration (ARCHAMNPOLNT),
// the chimney's gas values and the chimney's monitoring rows.
namespace chimney_pollutants::store {

// A chimney as the chimney lists show it; an empty value is null.
using Chimney = chimneys::store::Chimney;

// A pollutant of a chimney with its dictionaries' texts and its monitoring.
struct Pollutant {
    qint32 npolnt = 0;
    QString dpolnt;
    QString csiglapolnt;
    QVariant qemiss;
    qint32 cuniddmedda = 0;
    QString csiglauniddmedda;
    bool monitorado = false;
    QVariant nperdc;  // the monitoring row's periodicity, null without one
    QString dperdc;
};

struct Entry {
    qint32 code = 0;
    QString text;
};

// What a save writes: the pollutant row, the chimney's gas values (null for
// an empty field) and the monitoring answer.
struct Save {
    qint32 nchamnident = 0;
    qint32 npolnt = 0;
    double qemiss = 0;
    qint32 cuniddmedda = 0;
    QVariant qtempr;
    QVariant qvazao;
    bool monitorado = false;
    qint32 nperdc = 0;  // read only when monitored
};

// The declaration's chimneys in ascending number.
QList<Chimney> chimneys(platform::Database& db, const core::DeclarationKey& declaration);

// The chimney's pollutants whose pollutant and unit are in their
// dictionaries, by description.
QList<Pollutant> pollutants(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident);

// The pollutant by column, as the fields bound to its columns load it.
QVariantMap byColumn(const Pollutant& pollutant);

// The periodicities in code order; the air pollutants by description.
QList<Entry> periodicities(platform::Database& db);
QList<Entry> airPollutants(platform::Database& db);

// The pollutant's symbol; none when it has none or is not in the dictionary.
std::optional<QString> pollutantSymbol(platform::Database& db, qint32 npolnt);
bool pollutantExists(platform::Database& db, qint32 npolnt);
bool unitExists(platform::Database& db, qint32 cuniddmedda);
bool recorded(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident, qint32 npolnt);

// The periodicity of the pollutant's monitoring row at the chimney, or none.
std::optional<QVariant> monitoring(platform::Database& db, const core::DeclarationKey& declaration,
                                   qint32 nchamnident, qint32 npolnt);

// A new pollutant of the chimney, or the emission and unit of one it has;
// then the chimney's gas values and its monitoring rows brought in step
// with the answer. Runs inside the caller's transaction.
void include(platform::Database& db, const core::DeclarationKey& declaration, const Save& save);
void alter(platform::Database& db, const core::DeclarationKey& declaration, const Save& save);

// The pollutant, its monitoring row and the chimney's point when that was
// its last parameter. Runs inside the caller's transaction.
void remove(platform::Database& db, const core::DeclarationKey& declaration, qint32 nchamnident, qint32 npolnt);

}  // namespace chimney_pollutants::store
