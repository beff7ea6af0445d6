#pragma once

#include <QString>
#include <QVariant>

namespace loads {

// The company's sanitary effluent, and the unit it waits on while no real
// unit holds it.
inline constexpr qint32 kProcessoSanitario = 999901;
inline constexpr qint32 kUnidadeEstacionamento = 999;

// Pollutants that carry no load at all, and those whose loads are not
// stored (their efficiency is).
bool semCarga(qint64 npolnt);
bool cargaNaoGravada(qint64 npolnt);

// The number a text starts with, as the old Val read it: blanks skipped,
// "." as the decimal point, 0 when it starts with no number.
double leadingNumber(const QString& text);

// The power of ten of a concentration: the number read from its sign text
// followed by its exponent text. An empty exponent after a sign counts 0;
// both empty, or anything that is not a number, is a type mismatch.
double exponentOf(const QVariant& sign, const QVariant& exponent);

// The flow before treatment of an effluent, from the effluent editor's
// texts: the continuous flow plus the daily volume of its discontinuous
// discharges (volume x nn / ddd for a periodicity "nn/ddd"). Empty texts
// count 0; a day part of 0 is a division by zero.
double rawFlowOf(const QString& continuous, const QString& volume, const QString& periodicity);

// The efficiency as stored: cut, not rounded, from its 15-digit text to
// three decimals from 10 to 100, two from 1, one from 0.1; anything else
// (below 0.1, negative, above 100) is 0.
float cutEfficiency(double e);

// The value a number takes on its way into a statement: the double's
// 15-digit text, the single's 7-digit text, read back.
double sqlDouble(double value);
double sqlSingle(float value);

// Rounded to two decimals, halves to the even neighbour.
double roundTo2(double value);

// Throws the overflow error for a value that is not finite.
double finite(double value);

}  // namespace loads
