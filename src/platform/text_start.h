#pragma once

class QLineEdit;

namespace platform {

// A box the program fills, or the user leaves, shows the start of its text
// rather than its end. The caret is parked at the start only while the box
// is out of focus; it goes back where it was as soon as the box is typed
// in or takes the focus, so typing carries on where it would have.
void showTextStart(QLineEdit* box);

}  // namespace platform
