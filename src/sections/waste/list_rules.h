#pragma once

#include "core/check.h"
#include "sections/waste/waste_operation.h"
#include "core/screen_id.h"

#include <QString>

// What the waste list decides without its widgets: the option's operations
// and texts, and whether a waste may be left.
namespace waste::list_rules {

// By index of the option array.
enum Option { Resduos = 0, Armazenado = 1, ArmazenadoFora = 2, Disposto = 3, DispostoFora = 4 };

WasteOperation includeOperation(Option o);
WasteOperation alterOperation(Option o);
core::ScreenId editorForm(Option o);
QString helpTopic(Option o);
// The refusal of a destination include with no waste selected.
QString noWasteMessage(Option o);
// The in-state question of the two outside options.
QString outsideQuestion(Option o);
bool isOutside(Option o);

// A waste needs a storage row and a treatment or disposal row, either
// inside or outside; the failure focuses the missing kind's option.
core::CheckResult destinationsCheck(bool hasStorage, bool hasDisposal);

// "SP" for a municipality code of the state (100 up), else "Outrs".
QString localOf(const QString& municipalityCode);

}  // namespace waste::list_rules
