#pragma once

#include "core/check.h"

#include <QString>

// Rules of the two destination screens inside the establishment that need
// no widget.
namespace waste::destination_rules {

// The screen's destination fields as typed.
struct Draft {
    QString cdestnresdu;
    QString qresdu;  // regional comma
    QString qutmn;
    QString qutme;
    QString cuniddmedda = {};  // the unit the quantity is in, kept with the row
};

// The position as typed, tested against the state's UTM ranges (bounds
// accepted); empty boxes and out-of-range numbers fail with their field.
core::CheckResult utmN(const QString& text);
core::CheckResult utmE(const QString& text);

// The quantity when it is left: above 99999999.99 fails; emptied says
// whether the box is also emptied (the treatment screen).
core::CheckResult quantity(const QString& text, bool emptied);

// "&Ok"'s checks, in the screen's order.
core::CheckResult save(const Draft& draft);

// The quantity typed, as a number (0 for none).
double number(const QString& text);

}  // namespace waste::destination_rules
