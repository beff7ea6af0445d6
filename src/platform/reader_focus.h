#pragma once

#include <QAccessible>

namespace platform {

// What a screen reader is told of the focus: one focus event for each move,
// on the control that has the keys. A control that sends the focus on while
// it is being reached or left (an option group entered at its ticked option,
// a field whose rule opens a search box) leaves Qt telling the control it
// passed through after the one it sent the focus to; that tell is dropped.
// A grid reached tells its current cell, so that the reader says the cell's
// heading and text as the arrows make it say them. Installed once, as the
// program starts.
void tellFocusWhereItLands();

// Where what passes goes: the platform's bridge to the reader, or a listener
// of the program's own process in its place (a test hearing what a reader
// would); null gives it back to the bridge.
void tellInto(QAccessible::UpdateHandler listener);

}  // namespace platform
