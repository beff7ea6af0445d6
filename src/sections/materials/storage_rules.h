#pragma once

#include "core/check.h"

#include <QList>
#include <QString>

// The rules of a storage that raw materials and fuels share, with the texts
// where the two differ.
namespace materials::storage_rules {

enum class Variant { Material, Fuel };

// A tank position: the stored letter, the list's text ("A - Aérea") and the
// fuel combo's item ("Aérea").
struct Position {
    QString letter;
    QString entry;
    QString item;
};
const QList<Position>& positions();
// A stored letter as the lists show it; "" for an empty or unknown letter.
QString positionText(const QString& letter);
// The combo's entries in their order for the variant.
QStringList comboEntries(Variant v);
// The letter of a combo text of the variant ("" when none matches).
QString letterOf(Variant v, const QString& comboText);

// The whole part of a typed number: its leading digits (the comma ends it).
double wholePart(const QString& text);
// A typed number read with the regional comma; 0 for a text that is none.
double typedValue(const QString& text);

// The capacity as it is left, in the variant's order of checks; an empty
// capacity passes. The failure names txtqCapcdNomnl.
core::CheckResult capacityLeave(Variant v, const QString& text);

// Whether a typed capacity differs from the one shown when an alteration
// began: raw materials compare the texts, fuels the numbers.
bool capacityChanged(Variant v, const QString& shown, const QString& now);

}  // namespace materials::storage_rules
