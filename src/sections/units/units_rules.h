#pragma once

#include "core/check.h"

#include <QString>

#include <optional>

// Rules of the unit screens that need no widget.
namespace units::rules {

// The unit edit screen as typed.
struct Draft {
    QString number;
    QString description;
    // true "Produtiva", false "Utilidades", none while neither is chosen.
    std::optional<bool> produtiva;
};

// The unit number a box holds: digits only, 0 counting as none.
std::optional<qint32> numberOf(const QString& text);

// The first check the draft fails. The number can be corrected only while
// it is being entered; in an alteration it is locked and keeps the focus out.
core::CheckResult check(const Draft& draft, bool inserting);

// A number the declaration already has.
core::CheckFailure duplicate();

// The stored type letter of a draft that passed: "P" or "U".
QString typeOf(const Draft& draft);

// How the list shows a type: "U" is "Utilidades", anything else "Produtiva".
QString typeWord(const QString& iunidd);


}  // namespace units::rules
