#pragma once

#include "report/engine/page_setup.h"

#include <QMarginsF>
#include <QString>

#include <array>
#include <optional>

class QFont;
class QLineEdit;
class QPainter;
class QPrinter;
class QRectF;
class QSizeF;
class QTextDocument;

// Lays a page file out on the print job with the page setup stored for it:
// its margins, and the header and footer in the browser's codes.
namespace report::page_print {

// The face of the report's pages: their templates set every label in it,
// and the values the engine puts in, which name no face, take it too.
inline const QString kPageFace = QStringLiteral("Arial");
// The font given, in the pages' face.
QFont pageFont(const QFont& font);

struct Setup {
    QString header;
    QString footer;
    page_setup::Margins margins;
};

// A header or footer as the browser reads its codes: the text before "&b"
// goes left, after the first "&b" to the centre, after a second to the right.
struct Bands {
    QString left, centre, right;
};
Bands bands(const QString& codes);

// Carrega_conf_pag: the user's stored margins into the first boxes (left,
// right, top, bottom), the report's own into the second.
void loadMarginBoxes(const std::array<QLineEdit*, 4>& user, const std::array<QLineEdit*, 4>& report);

// A margin text in inches ("0.75000"); 0 when it is no number.
double inches(const QString& text);

// The page file's HTML, or nothing when it cannot be read.
std::optional<QString> readPage(const QString& path);

// Where a sheet's page text goes on the printer, in its pixels. No margin is
// narrower than the printer can print (minimum, in inches).
QRectF body(const QPrinter& printer, const Setup& setup, const QMarginsF& minimum);

// Lays the page out as it prints on the printer, in sheets of that size.
void layOut(QTextDocument& doc, QPrinter& printer, const QString& path, const QString& html, const QSizeF& sheet);

// How many sheets the page takes on the printer, as paint prints it.
int sheetsOf(QPrinter& printer, const QString& path, const QString& html, const Setup& setup,
             const QMarginsF& minimum);

// Paints the page on the painter, which is open on the printer, starting a
// new sheet first unless it is the job's first; returns the sheets painted.
// No margin is narrower than the printer can print (minimum, in inches).
int paint(QPainter& painter, QPrinter& printer, const QString& path, const QString& html, const Setup& setup,
          const QMarginsF& minimum, bool firstOfJob);

}  // namespace report::page_print
