#pragma once

namespace platform {

// A pick list is read by its own name (its accessible name, else its
// buddy's caption) and its chosen entry as its value, on every platform:
// Qt's own interface on Linux reads the chosen entry as the name, so that a
// reader says "2 - Pintura" and never what the list is for. Installed once,
// as the program starts: a list read before keeps Qt's own interface.
// The same factory makes the program's own plain windows (the home screen,
// a screen opened on its own) windows to a reader, not fillers, and names
// each frame by its own title, never by the frame around it.
void installComboNames();

}  // namespace platform
