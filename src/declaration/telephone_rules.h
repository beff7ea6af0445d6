#pragma once

#include <QString>

// A telephone box: eight digits, as landlines have them ("####-####"), or
// nine, as mobiles do ("#####-####").
namespace declaration::telephone_rules {

inline const QString kMask = QStringLiteral("####-####");
inline const QString kNineDigitMask = QStringLiteral("#####-####");

// The digits as the box shows them, with prompts after fewer than eight:
// "1234-567_", "1234-5678", "99123-4567". Past nine, the first nine.
QString packedLeft(const QString& digits);
// The same with the prompts before: "_123-4567". Past nine, the last nine.
QString packedRight(const QString& digits);

}  // namespace declaration::telephone_rules
