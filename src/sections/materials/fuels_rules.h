#pragma once

#include "core/check.h"
#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/materials/fuels_store.h"

#include <QList>
#include <QString>

#include <optional>

// The checks of a fuel and of a fuel's storage, and what a save writes.
namespace materials::fuel_rules {

// The fuel as typed on the edit screen.
struct Draft {
    QString code;         // txtnCombs
    QString ident;        // txtnCombsIdent
    QString description;  // txtdCombs
    QString sulphur;      // txtpTeorEnxfr
    QString quantity;     // txtqCombs
    QString unit;         // txtcUnidd
};

// A stored number as the lists show it, with the regional comma; "" for null.
QString numberShown(const QVariant& value);

// A number typed into a code box: the digits it starts with, 0 when none.
qint32 leadingNumber(const QString& text);

// The sulphur content as it is left.
enum class Sulphur { Valid, TooHigh, Incorrect };
Sulphur sulphurLeave(const QString& text);
core::CheckFailure sulphurFailure(Sulphur s);

// The quantity as it is left; an empty quantity passes.
core::CheckResult quantityLeave(const QString& text);

// The fuel's own checks, in their order (code, quantity, unit).
core::CheckResult fuelCheck(const Draft& d);
// An inclusion's duplicates in the declaration, whatever the unit: the same
// sulphur content (an empty one compares as 0), then the same identifier.
core::CheckResult duplicates(platform::Database& db, const core::DeclarationKey& key, const Draft& d);

// What a save writes; the sulphur content is null when left blank.
fuels::Values values(const Draft& d);
QVariant sulphurValue(const QString& text);
double quantityValue(const QString& text);

// The storage's checks on saving, in their order: the capacity, a tank's
// position (positionText is the combo's text), the capacity's unit.
core::CheckResult storageCheck(const QString& capacity, bool tank, const QString& positionText,
                               const QString& unitSymbol);

// The first fuel in list order that needs a storage and has none; natural
// gas never needs one.
std::optional<int> firstWithoutStorage(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                       const QList<fuels::Fuel>& list);

}  // namespace materials::fuel_rules
