#pragma once

#include "core/home.h"

#include <QString>
#include <QVariant>

// Rules of the declaration list that need no widget.
namespace declaration::rules {

// The no-break space that stands for a name not registered yet.
inline const QString kUnregisteredName = QString(QChar(0x00A0));

// The list's code: three digits of NMUNCP and seven of NSEQNC, no separator.
QString codeText(core::CompanyCode code);
// The list's status word: 0 "INCOMPLETO", 1 "OK", 2 "EXPORTADO"; anything
// else as it is stored (an empty status stays empty).
QString statusWord(const QVariant& csitca);

// The row a list selects again: 0 (nothing remembered) is the first row, a
// row past the end the last one; 0 when there is no data row.
int rowToSelect(int remembered, int dataRows);

}  // namespace declaration::rules
