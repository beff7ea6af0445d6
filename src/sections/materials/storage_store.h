#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The storages of a raw material, product or fuel (MATRIPRIMAPRODTESTCG,
// COMBSESTCG) and the storage forms they take (DICNRESTCG). One set of
// statements serves both tables; only the columns naming the item differ.
namespace materials::storage {

// The item a storage belongs to.
struct Owner {
    enum class Table { Material, Fuel };
    Table table = Table::Material;
    core::DeclarationKey key;
    qint32 unit = 0;
    qint64 code = 0;  // CMATRIPRIMA or NCOMBS
    QString kind;     // IMATRIPRIMAPRODT ("M" or "P"), materials only
    qint32 ident = 0; // NCOMBSIDENT, fuels only

    static Owner material(const core::DeclarationKey& key, qint32 unit, qint64 code, const QString& kind);
    static Owner fuel(const core::DeclarationKey& key, qint32 unit, qint64 code, qint32 ident);
};

// A storage form of the dictionary.
struct Form {
    qint32 code = 0;
    QString name;
    bool tank = false;  // NESTCGTIPO 1; a null kind is no tank
};

// A storage row as the lists show it.
struct Stored {
    qint32 form = 0;
    qint32 ident = 0;
    QString formName;
    QString position;  // the stored letter ("" when none)
    QVariant capacity;
    QVariant unit;
    QString unitSymbol;
};

// The storage by column, as the fields bound to its columns load it.
QVariantMap byColumn(const Stored& s);

// What a save writes of a storage, the owner's columns apart.
struct Values {
    qint32 form = 0;
    qint32 ident = 0;
    double capacity = 0;
    QVariant unit;
    QString position;  // the letter, "" when none
};

// Every storage form, by name.
QList<Form> forms(platform::Database& db);
std::optional<Form> form(platform::Database& db, qint32 code);

// The owner's storages, by form name; a storage whose form or unit the
// dictionaries lack is not listed.
QList<Stored> storages(platform::Database& db, const Owner& owner);
// One storage with its form name and unit symbol (optional joins).
std::optional<Stored> storage(platform::Database& db, const Owner& owner, qint32 form, qint32 ident);

// Whether the owner has a storage of that form.
bool hasForm(platform::Database& db, const Owner& owner, qint32 form);
// Whether a storage of the owner and form stands at that position letter.
bool positionUsed(platform::Database& db, const Owner& owner, qint32 form, const QString& letter);
// The identifier a new tank of that form gets: one above the highest, 1 when none.
qint32 nextIdent(platform::Database& db, const Owner& owner, qint32 form);
// Whether any storage of the owner has that unit.
bool anyWithUnit(platform::Database& db, const Owner& owner, const QVariant& unit);
// Whether every given owner has a storage; the first one without, if any.
std::optional<int> firstWithout(platform::Database& db, const QList<Owner>& owners);

void insert(platform::Database& db, const Owner& owner, const Values& v);
// Capacity, unit and, when given, the position letter; form and identifier
// stay. "No current record" when the storage is not there.
void update(platform::Database& db, const Owner& owner, qint32 form, qint32 ident, double capacity,
            const QVariant& unit, const std::optional<QString>& position);
// One storage by its full key; "no current record" when it is not there.
void remove(platform::Database& db, const Owner& owner, qint32 form, qint32 ident);
// Every storage of the owner.
void removeAll(platform::Database& db, const Owner& owner);
// Gives every storage of the owner that unit; the capacities are not converted.
void setUnit(platform::Database& db, const Owner& owner, const QVariant& unit);

}  // namespace materials::storage
