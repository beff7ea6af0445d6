#pragma once

#include <QString>
#include <QVariant>

// Rules of the home screen that need no widget.
namespace shell::home_rules {

// The status column of the export and print lists: 0 or none "INCOMPLETO",
// 1 "A EXPORTAR", 2 "EXPORTADO", any other value its digits.
QString statusText(const QVariant& csitca);

// The program version from the version label: "VERSÃO 1.4" gives "1.4".
QString versionFromLabel(const QString& caption);

// Office cells: a null value is an empty cell; numbers go through the
// format ("00000-000", "000" or "###0-0000"); other texts stay as they are.
enum class CellFormat { None, Cep, Ddd, Phone };
QString officeCell(const QVariant& value, CellFormat format);

}  // namespace shell::home_rules
