#pragma once

#include <QString>

class QLineEdit;
class QWidget;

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

// Empties every text box of the screen, then every combo box but
// "txtdetapa". Without a screen, the active window's. Masked boxes stay.
void Limpar_Textos(QWidget* screen = nullptr);

// Every apostrophe in every text box of the screen (without one, the active
// window) becomes a backquote, for text pasted past the key filters. Combo
// boxes and masked boxes keep theirs.
void Retirar_Caracter(QWidget* screen = nullptr);

// Field templates: the box's "Tag" property holds a template in which each
// "@" is a character position and every other character a literal, such as
// "@@.@@@.@@@/@@@@-@@" for the CNPJ.

// Removes the template's literals from the box's text, for editing the bare
// characters.
void Analisar_Mascara(QLineEdit* txt);
// Formats the box's characters (its text without the template's literals,
// so a box edited or loaded in its formatted form is not punctuated twice)
// with its template, filling the positions from the right and showing empty
// positions as blanks, and trims the blanks at both ends; the box's maximum
// length becomes the template's.
void Formatar_Mascara(QLineEdit* txt);
// The box's text without any of its template's literals: what fills the
// template's positions.
QString semLiterais(const QLineEdit* txt);

}  // namespace core
