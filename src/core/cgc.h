#pragma once

#include <QString>

namespace core {

// Whether a company number (CNPJ, 14 digits) or a person's number (CPF, 11
// digits) has the right check digits. The digits are taken right-aligned, so
// a number without its leading zeros is tested as if it had them; a text of
// more than 11 characters, blanks at its ends not counted, is a CNPJ. Any
// character that is not a digit counts as 0 in its place, so a formatted
// number fails: pass the bare digits. A text without any digit, or longer
// than 14 characters once its end blanks are gone, is no number of either
// kind.
bool Validar_CGC(const QString& sCGC);

}  // namespace core
