#pragma once

#include <QString>
#include <QVariant>

namespace core {

// A decimal for a statement: the value's text without the regional
// thousands separator and with "." for the regional decimal separator.
// Numbers give their runtime text (15 significant digits for a double, 7
// for a single); a text is taken as typed. Empty, null, a date or a yes/no
// give the empty text. A result that is not a number ("1,2,3", letters,
// blanks inside) throws a type mismatch (13) instead of reaching the store.
QString Troca_Virgula(const QVariant& vValor);

}  // namespace core
