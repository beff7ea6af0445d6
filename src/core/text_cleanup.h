#pragma once

#include <QString>

namespace core {

// The text without the blanks at its ends (only blanks: tabs and line
// breaks stay, as the old Trim left them).
QString trimBlanks(const QString& text);

// A number typed in the regional format (decimal comma): 0 for the empty
// text, and a lone "," counts as empty and empties valor too. Any other text
// that is no number (blanks only, letters) throws a type mismatch (13).
double Limpar_Numero(QString& valor);

// Removes every blank from valor and returns it.
QString Retirar_Espacos(QString& valor);

}  // namespace core
