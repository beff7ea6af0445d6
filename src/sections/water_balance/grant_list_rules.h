#pragma once

#include "core/check.h"
#include "sections/water_balance/grant_kinds.h"
#include "sections/water_balance/grant_list_store.h"

#include <QString>
#include <QStringList>

#include <array>

// What the grant list decides without its controls.
namespace water_balance::grant_list_rules {

// The kinds by option index: "SUP", "SUB", "EFL".
QString kindOf(int option);
// The option of a kind; -1 for any other text.
int optionOf(const QString& kind);
// The operations on a point of the option's kind, and the option an
// operation's kind has (-1 for none).
GrantOperation includeOperation(int option);
GrantOperation alterOperation(int option);
int optionOf(GrantOperation operation);

// Leaving, forwards or back, needs a point of every kind that applies: the
// first kind, in the order SUP, SUB, EFL, that applies and is not among the
// listed kinds.
core::CheckResult missingPoint(const std::array<bool, 3>& applies, const QStringList& listedKinds);

// A point's cells as the grid shows them, column by column.
QStringList cells(const grant_list_store::GrantRow& row);

}  // namespace water_balance::grant_list_rules
