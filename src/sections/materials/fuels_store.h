#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The fuels a unit burns (COMBS) and what the fuel screens read of the
// dictionaries. Their storages are in storage_store.h.
namespace materials::fuels {

// Own fuels have codes above this; the dictionary's are below it.
inline constexpr qint32 kOwnCodes = 900;
// Natural gas is never stored.
inline constexpr qint32 kNaturalGas = 42;

// A fuel as the list shows it.
struct Fuel {
    qint32 code = 0;
    qint32 ident = 0;
    QString description;  // the dictionary's name, or the own fuel's
    QVariant sulphur;     // PTEORENXFR, null when not given
    QVariant quantity;
    QString unitSymbol;
    QVariant unit;
};

// The fuel by column, as the fields bound to its columns load it.
QVariantMap byColumn(const Fuel& f);

// An entry of a pick list: its text and its code.
struct Item {
    QString text;
    qint32 code = 0;
};

// What a save writes of a fuel.
struct Values {
    qint32 code = 0;
    qint32 ident = 0;
    double quantity = 0;
    QVariant unit;
    QVariant sulphur;     // null when the field was left empty
    QString description;  // written for own fuels only
};

// The unit's fuels by code; a fuel whose name or unit the dictionaries lack
// (and code 900) is not listed.
QList<Fuel> fuels(platform::Database& db, const core::DeclarationKey& key, qint32 unit);

// The dictionary's fuels with the own fuels of the whole store, each
// (name, code) pair once, by name.
QList<Item> offered(platform::Database& db);
// The units a fuel's quantity and a storage's capacity may take.
QList<Item> units(platform::Database& db);
// A unit's symbol; none when the dictionary lacks the unit.
std::optional<QString> unitSymbol(platform::Database& db, qint32 unit);

// The identifier the fuel's next row in the declaration gets (all units):
// one above the highest, 1 when none.
qint32 nextIdent(platform::Database& db, const core::DeclarationKey& key, qint32 code);
// Whether the declaration has the fuel in any unit.
bool inDeclaration(platform::Database& db, const core::DeclarationKey& key, qint32 code);
// Whether the declaration has the fuel with that sulphur content (a stored
// null matches nothing).
bool sameSulphur(platform::Database& db, const core::DeclarationKey& key, qint32 code, double sulphur);
// Whether the declaration has the fuel under that identifier.
bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 code, qint32 ident);

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Values& v);
// Quantity, sulphur content and, when given, the own fuel's name; "no
// current record" when the fuel is not there.
void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 code, qint32 ident,
            double quantity, const QVariant& sulphur, const std::optional<QString>& description);
// The fuel with its storages, the storages first; "no current record" when
// the fuel is not there.
void remove(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 code, qint32 ident);

}  // namespace materials::fuels
