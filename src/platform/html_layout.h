#pragma once

class QString;
class QTextDocument;

namespace platform {

// The HTML as QTextDocument must read it to lay it out as a browser does: a
// cell that spans columns sets no width for the columns it spans (the
// importer would give each of them the whole span's width, and the first
// width a column is given is the one it keeps: a table headed by a title
// across it shares its columns out equally, whatever their cells ask); a
// rule of a width of its own is drawn that wide and where it is aligned, on
// paper too.
QString browserHtml(const QString& html);

// Lays an HTML page out as a browser does where QTextDocument by itself
// would not, on screen and on paper alike; call it after setHtml:
// - a cell's width is the least it gets: a word wider than its cell widens
//   the column and is never cut;
// - a table inside a cell is no wider than the cell's room: one told to be
//   wider shares the room out as its cells ask, rather than widen the cell
//   and every table around it;
// - lines break only at blanks, not after the "/" or "-" inside a word
//   ("Qtde. (t/ano)", "UTM-N");
// - a paragraph's bottom margin stays above the table that follows it;
// - a page whose tables have widths of their own is as wide as the widest
//   of them (never wider than lineWidth, when given): a centred heading
//   centres over its tables, not over the window or the sheet.
// On paper a word so wide that its table runs past the line (lineWidth, in
// the pixels of the document's paint device) would lose its end at the edge
// of the sheet: such a word breaks where it must. 0 leaves every word whole
// (a screen scrolls to it).
void layOutAsBrowser(QTextDocument& doc, double lineWidth = 0);

}  // namespace platform
