// The engine core's state between runs.
#pragma once

namespace qf {

// Puts every module variable of core/ back to its value at program start:
// the command line and folders, the current error, the start-up flags and
// tables, the cursor, the music, the game timers' saved states, the
// backdrop's flags, the temporary-file list, the display mode, and the
// package and sound libraries and the instance lock (released). The log's
// sink stays registered. New state of core/ is reset here.
void resetCoreState();

}  // namespace qf
