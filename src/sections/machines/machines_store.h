#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The machines and equipment of a declaration's production units
// (MAQNAEQUPM), with the dictionaries their screens offer.
namespace machines::store {

using core::DeclarationKey;

// Own equipment codes lie above this; dictionary codes below it.
inline constexpr qint64 kOwnCodes = 999000;
// What a machine stores where it has no unit.
inline constexpr qint32 kNoUnit = 3406;

// An entry of a list box: its text and its code.
struct Item {
    QString text;
    qint64 code = 0;
};

// A process step of the unit, as the step choice offers it.
struct Step {
    qint32 number = 0;
    QString description;
};

// One machine of the unit as its list shows it, with the codes it keeps.
struct Listed {
    qint64 cfonte = 0;
    qint32 ident = 0;
    QString description;
    QVariant qfonte;
    QVariant qpotnc;
    QVariant powerUnit;  // CUNIDDMEDDA, null when none
    QString powerSymbol;
    QVariant qcapcd;
    QVariant capacityUnit;  // CUNIDDMEDDA1
    QString capacitySymbol;
    QVariant step;  // NPROCSIDENT
    QString stepDescription;
    bool stepFound = false;
};

// What a save writes of a machine, the key columns apart.
struct Values {
    qint64 cfonte = 0;
    qint32 ident = 0;
    qint64 qfonte = 0;
    QVariant qpotnc;        // null when empty
    QVariant powerUnit;     // null when none
    QVariant qcapcd;        // null when empty
    QVariant capacityUnit;  // null when none
    QString dfonte;
    qint32 step = 0;
};

// Every dictionary equipment with every own equipment of the whole store
// (once per description), by description.
QList<Item> equipment(platform::Database& db);
// The identifier a new machine of that code gets in the declaration: one
// above the highest of any of its units.
qint32 nextIdent(platform::Database& db, const DeclarationKey& key, qint64 cfonte);

// The unit-of-measure lists of the machine screen, by name.
QList<Item> powerUnits(platform::Database& db);
QList<Item> capacityUnits(platform::Database& db);
// A unit's symbol; none when the unit is not in the dictionary.
std::optional<QString> unitSymbol(platform::Database& db, qint64 code);

// The process steps of a unit, in the order the store gives them.
QList<Step> steps(platform::Database& db, const DeclarationKey& key, qint32 unit);

// The machines of a unit, by description.
QList<Listed> machines(platform::Database& db, const DeclarationKey& key, qint32 unit);
// A listed machine by column, as the fields bound to its columns load it.
QVariantMap byColumn(const Listed& m);

bool exists(platform::Database& db, const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident);
// Whether an air emission source of the step uses the machine.
bool usedByAirSource(platform::Database& db, const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident,
                     qint32 step);

void insert(platform::Database& db, const DeclarationKey& key, qint32 unit, const Values& v);
// Writes the description only when told to; "no current record" when the
// machine is not there.
void update(platform::Database& db, const DeclarationKey& key, qint32 unit, const Values& v, bool description);
// "No current record" when the machine is not there.
void remove(platform::Database& db, const DeclarationKey& key, qint32 unit, qint64 cfonte, qint32 ident);

}  // namespace machines::store
