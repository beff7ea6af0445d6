#pragma once

#include <QString>

// The page setup the report's printing reads: six texts under the program's
// own key, header, footer and the four margins in inches.
namespace report::page_setup {

inline const QString kKey = QStringLiteral("Software\\Tavolim\\PageSetup");
inline const QString kHeader = QStringLiteral("header");
inline const QString kFooter = QStringLiteral("footer");
inline const QString kMarginLeft = QStringLiteral("margin_left");
inline const QString kMarginRight = QStringLiteral("margin_right");
inline const QString kMarginTop = QStringLiteral("margin_top");
inline const QString kMarginBottom = QStringLiteral("margin_bottom");

struct Margins {
    QString left, right, top, bottom;
};

// The report's own margins.
inline const Margins kReportMargins{QStringLiteral("0.60000"), QStringLiteral("0.00000"), QStringLiteral("0.75000"),
                                    QStringLiteral("0.75000")};

// A value's text without the closing NUL the store keeps; empty when it
// cannot be read.
QString read(const QString& name);
// Writes a text value; nothing when the key is missing.
void write(const QString& name, const QString& text);
// The user's margins as stored now (Carrega_conf_pag).
Margins readMargins();

}  // namespace report::page_setup
