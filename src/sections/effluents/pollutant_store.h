#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/effluents/effluent_keys.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The pollutants of an effluent (AGUAPOLNT), the dictionaries their editor
// offers, and the effluent's "AG" monitoring rows the editor keeps in step.
namespace effluents::pollutant_store {

// The user pollutants' codes: the first free one over the whole store.
inline constexpr qint32 kFirstUserPollutant = 901;
inline constexpr qint32 kLastUserPollutant = 999;

struct Entry {
    qint32 code = 0;
    QString text;
};

// A stored pollutant of an effluent, as the editor shows it; a null column
// is a null value.
struct Pollutant {
    qint32 npolnt = 0;
    QString description;  // DPOLNT of a user pollutant, else the dictionary's short name
    QVariant iformaobtnc;
    QVariant qconcnbruta, isinalconcnbruta, qexpntconcnbruta, cuniddmedda;
    QVariant qconcnfinal, isinalconcnfinal, qexpntconcnfinal, cuniddmedda1;
    QVariant peficntratm;
    QVariant qcargabruta, isinalcargabruta, qexpntcargabruta;
    QVariant qcargafinal, isinalcargafinal, qexpntcargafinal;
};

// What a save writes: the row's values (a null one stored as Null) and the
// monitoring answer.
struct Save {
    EffluentKey effluent;
    qint32 npolnt = 0;
    QVariant dpolnt;  // null for a dictionary pollutant
    QString iformaobtnc;
    double qconcnbruta = 0;
    QVariant isinalconcnbruta;
    qint32 qexpntconcnbruta = 0;
    QVariant cuniddmedda;
    double qconcnfinal = 0;
    QVariant isinalconcnfinal;
    qint32 qexpntconcnfinal = 0;
    QVariant cuniddmedda1;
    QVariant peficntratm;
    QVariant qcargabruta;
    QVariant isinalcargabruta;
    qint32 qexpntcargabruta = 0;
    QVariant qcargafinal;
    QVariant isinalcargafinal;
    qint32 qexpntcargafinal = 0;
    bool monitorado = false;
    QVariant nperdc;  // the chosen periodicity; read only when monitored
};

// The periodicities in code order.
QList<Entry> periodicities(platform::Database& db);
// The units the editor offers, by name.
QList<Entry> units(platform::Database& db);
// The symbol of a unit; none when the unit is not there or has no symbol.
std::optional<QString> unitSymbol(platform::Database& db, qint32 cuniddmedda);
// The effluent pollutants of the dictionary by short name, with every user
// pollutant of the store under its description, ordered by the text.
QList<Entry> pollutantChoices(platform::Database& db);
// The first user code no pollutant row of the store uses; none when all are.
std::optional<qint32> freeUserCode(platform::Database& db);

// Whether the effluent already has the pollutant.
bool recorded(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent,
              qint32 npolnt);
// The effluent's pollutant; none when it is not there.
std::optional<Pollutant> pollutant(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                   const EffluentKey& effluent, qint32 npolnt);
// The pollutant's own columns by name, as the editor's fields load them.
QVariantMap byColumn(const Pollutant& pollutant);
// The periodicity of the pollutant's monitoring row; none when not monitored.
std::optional<qint32> monitoring(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                 const EffluentKey& effluent, qint32 npolnt);

// A new pollutant of the effluent, or the values of one it has, with the
// monitoring rows brought in step with the answer: the point written with
// its first parameter, a point left without one deleted. Runs inside the
// caller's transaction; an alteration that finds no row raises "no current
// record".
void include(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Save& save);
void alter(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Save& save);

}  // namespace effluents::pollutant_store
