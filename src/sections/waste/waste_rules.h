#pragma once

#include "core/check.h"

#include <QString>

// Rules of the waste editor and its complement screen that need no widget.
namespace waste::waste_rules {


// Codes of these kinds are class 1 and the class cannot be changed.
bool classFixed(const QString& cresdu);

// The class box on leaving: 2 or 3 when the class is the user's to give.
core::CheckResult classRange(const QString& iclassresdu);
// The quantity box on leaving: its whole part below 100000000.
core::CheckResult quantityLimit(const QString& qresdu);

// The editor's fields as typed.
struct Draft {
    QString cresdu;
    QString nresduident;
    QString cestdofisco;
    QString iclassresdu;
    QString qresdu;  // regional decimal comma
};
// The save's checks, in the order the screen makes them; the class range
// and the quantity limit of the fields too.
core::CheckResult save(const Draft& draft);

// The complement texts keep their line breaks as CR LF, two characters each.
QString storedText(const QString& shown);
QString shownText(const QString& stored);
qsizetype storedLength(const QString& shown);

// The complement as typed.
struct Complement {
    QString cio;
    QString kresduorign;
    QString kcomps;
    QString kmetdo;
    QString kaspct;
};
// The complement's required texts, in order; a text of blanks passes.
core::CheckResult requiredComplement(const Complement& c);

}  // namespace waste::waste_rules
