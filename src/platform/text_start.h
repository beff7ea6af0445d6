#pragma once

class QLineEdit;

namespace platform {

// A box the program fills, or the user leaves, shows the start of its text
// rather than its end. The caret is parked at the start only while the box
// is out of focus; it goes back where it was as soon as the box is typed
// in or takes the focus, so typing carries on where it would have.
void showTextStart(QLineEdit* box);

// A search box takes the focus with its whole text selected, however the
// focus comes (Tab, a click, or the program sending it there), so that what
// is typed is a new search and not added to the last one. Coming back to it
// from a message box or a drop-down list keeps the caret where it was.
void selectOnEntry(QLineEdit* box);

}  // namespace platform
