#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Cutting a long table's collected rows into pages. Pure text work; the
// engine (mdu_imprime) writes the pages.
namespace report::long_table {

// Every "</TR>", whatever its case, ends a row: also the one inside the
// split mark of a cut cell. Positions of their "<".
QList<qsizetype> rowEnds(const QString& rows);

// Whether text holds anything visible between a ">" and the next "<", once
// CR LF pairs are gone and "&nbsp;" counts as a blank.
bool tem_texto(const QString& text);

// The HTML that re-opens a row cut inside a cell, for a page that starts
// just after the row end at p: empty unless a "<table" starts after p and an
// "<indcN>" tag starts within 50 characters after it; otherwise an empty
// one-cell row (with the attributes of the "<td" of the same ordinal as that
// tag), a row of N empty cells and an open cell for the rest of the text.
QString cabecalho_continuacao(const QString& rows, qsizetype p);

struct Cut {
    QStringList pages;  // full pages, written in this order
    bool hasRest = false;
    QString rest;       // the last page, when its rows hold visible text
};

// The pages of collected rows: `perPage` row ends a page (at least 1), each
// page being before, one blank on the first page or head on the others, the
// re-opened cell, its rows and after.
Cut cut(const QString& before, const QString& after, const QString& rows, const QString& head, int perPage);

}  // namespace report::long_table
