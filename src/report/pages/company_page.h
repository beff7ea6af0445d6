#pragma once

#include <QString>
#include <QVariant>

namespace report {

// The licence the request asks for, as the cover names it: "LP", "LI", "LO",
// "LP/LI" and "RENOVAÇÃO", compared exactly; anything else gives the empty
// text.
QString dic_DOBJTO(const QVariant& code);

}  // namespace report
