#pragma once

namespace platform {

// Pick lists as the platform's: in a list with nothing chosen (a list box
// with no selected entry, a drop-down list whose box shows none, open or
// closed) the first Down, Up, Home or PageUp lands on the first entry and
// chooses it, as a Down onto an entry does. Qt makes the first entry current without
// choosing it as the list takes the focus, so its first Down went to the
// second. A closed drop-down list that shows an entry's text while none is
// chosen (its blank first entry, an editable one's text) stands on that
// entry: Down and Up go on from it, so that what it shows changes.
// Installed once for the whole program; grids are left as they are.
void firstArrowTakesFirstEntry();

}  // namespace platform
