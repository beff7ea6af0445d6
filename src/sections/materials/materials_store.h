#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The raw materials and products of a unit (MATRIPRIMAPRODT). Their
// storages are in storage_store.h.
namespace materials::store {

// Codes above this one are the user's own materials.
inline constexpr qint64 kOwnCodes = 99990000;

// An entry of a pick list: its text and the code it carries.
struct Item {
    QString text;
    qint64 code = 0;
};

// A material as the list and the edit screen show it.
struct Material {
    qint64 code = 0;
    QString description;
    QVariant quantity;
    QVariant unit;
    QString unitSymbol;
};

// The material by column, as the fields bound to its columns load it.
QVariantMap byColumn(const Material& m);

// What an inclusion writes.
struct Values {
    qint64 code = 0;
    QString description;  // "" for a dictionary material
    double quantity = 0;
    qint32 unit = 0;
};

// The unit's materials of the kind ("M" or "P"), dictionary and own ones
// together by name; a row whose code or unit the dictionaries lack is not
// listed.
QList<Material> materials(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind);
std::optional<Material> material(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                 const QString& kind, qint64 code);
bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind, qint64 code);

// What the material lists offer: the dictionary and the own materials of
// every declaration in the store.
QList<Item> choices(platform::Database& db);
// The units a quantity or a capacity of the kind may have.
QList<Item> units(platform::Database& db, const QString& kind);
std::optional<QString> unitSymbol(platform::Database& db, qint64 unitCode);

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind,
            const Values& v);
// Quantity and unit, and the description when given; "no current record"
// when the material is not there.
void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind,
            qint64 code, double quantity, qint32 unitCode, const std::optional<QString>& description);
// The material row alone; "no current record" when it is not there.
void remove(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind, qint64 code);

// Whether an air source of the unit processes the code (whatever its kind).
bool usedByAirSource(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint64 code);

}  // namespace materials::store
