#pragma once

#include "core/check.h"
#include "sections/chimneys/chimneys_store.h"

#include <QString>

// Rules of the chimney screens that need no widget.
namespace chimneys::rules {

// The number that stands for "no chimney": no geometry check applies to it.
inline constexpr qint32 kSemChamine = 999;

// The chimney edit screen as typed.
struct Draft {
    QString number;
    QString utmn;
    QString utme;
    QString altitude;
    QString height;
    QString diameter;
    QString temperature;
    QString flow;
};

// A whole-number box as the number its digits form: leading zeros drop and
// an empty box reads 0.
qint32 wholeOf(const QString& text);

// The first check the save fails, in the screen's order. An alteration
// never checks the number: its box is locked.
core::CheckResult check(const Draft& draft, bool inserting);

// The number as it is left: 0 in any number of digits is refused.
core::CheckResult numberLeft(const QString& text);
// A number the declaration already has.
core::CheckFailure duplicate();
// The diameter as it is left (after the separators were counted): its
// whole part must stay below 100.
core::CheckResult diameterLeft(const QString& text);

// The row a draft that passed saves: numbers, the diameter with its comma,
// the gas values null when empty.
store::Chimney chimneyOf(const Draft& draft);

// A stored value as the chimney lists show it: a decimal with the regional
// separator, Null empty.
QString cellText(const QVariant& value);

// The deletion's texts, by count.
QString sourcesRefusal(int sources);
QString monitoringQuestion(int points);

}  // namespace chimneys::rules
