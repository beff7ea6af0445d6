#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// Numbers as text the way the old forms runtime wrote them, with "." as the
// decimal point and no grouping: a double keeps 15 significant digits, a
// single 7 (0.07, never 0.07000000000000001). The exponent form ("1E+15",
// "3.33333333333333E-02") appears only where the plain form would need more
// digits than that.
QString doubleText(double value);
QString singleText(float value);
// The same texts appended to out (they are ASCII): for writers of many numbers.
void appendDoubleText(QByteArray& out, double value);
void appendSingleText(QByteArray& out, float value);

// The same text with the program's regional decimal separator.
QString regionalText(const QString& pointText);
// A stored value as the lists show it: a double with the regional separator,
// any other value as its text, Null empty.
QString regionalCell(const QVariant& value);

// Text in the regional number format as a double, as the runtime's CDbl read
// it: blanks around it and thousands separators ignored, the decimal
// separator as the point, an optional sign and exponent. Nothing for any
// other text, the empty text included.
std::optional<double> parseRegional(const QString& text);

// A whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

}  // namespace platform
