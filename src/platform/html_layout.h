#pragma once

class QTextDocument;

namespace platform {

// Lays an HTML page out as a browser does where QTextDocument by itself
// would not, on screen and on paper alike; call it after setHtml:
// - a cell's width is the least it gets: a word wider than its cell widens
//   the column and is never cut;
// - lines break only at blanks, not after the "/" or "-" inside a word
//   ("Qtde. (t/ano)", "UTM-N");
// - a paragraph's bottom margin stays above the table that follows it.
// On paper a word so wide that its table runs past the line (lineWidth, in
// the pixels of the document's paint device) would lose its end at the edge
// of the sheet: such a word breaks where it must. 0 leaves every word whole
// (a screen scrolls to it).
void layOutAsBrowser(QTextDocument& doc, double lineWidth = 0);

}  // namespace platform
