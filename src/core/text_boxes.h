#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace core {

struct Context;

// Helpers that work on a screen's boxes, so they build with the widgets.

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

// For the change of a decimal box: when more characters follow its first
// comma than casas, tells the user and takes the character just typed back
// out of the box; says whether it did.
bool Limitar_CasasDecimais(Context& ctx, QLineEdit* txt, qint16 casas);

// The key filter of a decimal box. Both turn a point into a comma;
// Decimal (Tecla_Decimal) drops a comma once the text holds any separator,
// DecimalComma (Tecla_Decimal_Virgula) only when it holds exactly one.
// Own: the screen filters the box's keys itself.
enum class DecimalKeys { Decimal, DecimalComma, Own };
// Which changes have their places checked: only what the user types
// (textEdited), so a stored value with more places shows as it is; or every
// change, a value the program sets too (textChanged).
enum class DecimalCheck { WhenTyped, OnEveryChange };

struct DecimalOptions {
    qint16 places = 2;
    DecimalKeys keys = DecimalKeys::Decimal;
    DecimalCheck check = DecimalCheck::WhenTyped;
    // While it says false a change is not checked (a value being handed in).
    std::function<bool()> checking = {};
    // After each check, under the same error routine: told whether the
    // check took the character back.
    std::function<void(bool refused)> after = {};
};

// A decimal box: its keys filtered and each change held to its places,
// under the error routine.
void decimalEntry(Context& ctx, QLineEdit* txt, const DecimalOptions& options);
// Keys by Tecla_Decimal_Virgula, what is typed held to casas places. (A bare
// {} picks this one with no places: spell out DecimalOptions{}.)
void decimalEntry(Context& ctx, QLineEdit* txt, qint16 casas);

}  // namespace core
