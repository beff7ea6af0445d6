#pragma once

#include <QString>
#include <QtGlobal>

namespace core {

struct Context;

// Key filters for a box's key-press handler (see onKeyPress); a dropped key
// becomes 0.

// Digits, Backspace and Enter.
void Somente_Numeros(qint16& KeyAscii);
// Digits, Backspace and the comma; Enter is dropped too.
void Somente_Numeros_Virgula(qint16& KeyAscii);
// The apostrophe becomes a backquote, so typed text can stand between
// apostrophes; every other key passes.
void Troca_Apostrofo(qint16& KeyAscii);

// The key filter of a decimal box: a point is typed as a comma, a second
// separator is dropped, and only digits, the comma and Backspace pass.
void Tecla_Decimal(qint16& KeyAscii, const QString& valor);
// As Tecla_Decimal, but the comma is dropped only while the text holds one
// separator exactly, so a pasted text with more still takes it.
void Tecla_Decimal_Virgula(qint16& KeyAscii, const QString& valor);

// The keys a box takes, by the kind of what it holds.
enum class Typing {
    // No filter: the box is filled by the program, or its keys are its own.
    AsTyped,
    // A name, a description, a search: an apostrophe is typed as a backquote,
    // so the text can stand between apostrophes (Troca_Apostrofo).
    Text,
    // As Text, and a "|" is dropped.
    TextNoBar,
    // A whole number or a code: digits, Backspace and Enter (Somente_Numeros).
    Code,
    // Digits and Backspace only; Enter is dropped too.
    Digits,
    // A decimal: a point is typed as a comma, a comma beside any separator
    // is dropped (Tecla_Decimal).
    Decimal,
    // As Decimal, but the comma is dropped only beside exactly one separator
    // (Tecla_Decimal_Virgula).
    DecimalComma,
};

// The key as a box of the kind takes it: changed, or 0 when it is dropped;
// text is what the box holds before the key.
qint16 typedKey(Typing kind, qint16 key, const QString& text = {});

// The count of "," and "." in valor, telling the user when there is more
// than one; the caller stops its save on a count above 1.
qint16 Verificar_Separador(Context& ctx, const QString& valor);

// The number of "," and "." in valor.
qint16 Contar_Separadores(const QString& valor);
// The number of "." and "/" in valor (the punctuation of a formatted CNPJ).
qint16 Contar_Pontos(const QString& valor);

}  // namespace core
