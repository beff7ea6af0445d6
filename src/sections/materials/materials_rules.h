#pragma once

#include "core/check.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// Checks and texts of the raw-material and product screens.
namespace materials::rules {

// Whether a code is one of the user's own materials.
bool isOwnCode(qint64 code);

// The quantity as it is left: its whole part must stay below 100000000.
core::CheckResult quantityLeave(const QString& text);
// A user material's description as it is left: never blank.
core::CheckResult descriptionLeave(const QString& text);

// What "&Ok" checks, as the screen shows it.
struct Draft {
    QString kind;      // "M" or "P"
    bool storage = false;
    QString code;      // txtcmatriprima
    QString description;  // txtdMatriPrima
    QString quantity;  // txtqMatriPrima
    QString unit;      // txtcUnidd
    bool tank = false;
    QString position;  // cboiPoscaEstcg's text
    QString form;      // txtcEstcg
    QString capacity;  // txtqCapcdNomnl
    QString capacityUnit;  // txtcSiglaUnidd1
};
// The first failure, in the screen's order of checks.
core::CheckResult check(const Draft& d);

// The description an inclusion stores: an own material's without its end
// blanks, none for a dictionary material.
QString includedDescription(qint64 code, const QString& typed);
// The description an alteration writes: an own material's when it changed,
// as typed; never a dictionary material's.
std::optional<QString> alteredDescription(qint64 code, const QString& shown, const QString& typed);

// The deletion's question, for an item with storages or anything else.
QString deletionQuestion(const QString& kind, bool itemWithStorage);

}  // namespace materials::rules
