// What the engine core uses of level/ (level/ defines these).
#pragma once

namespace qf {

// ---- The engine's run ----

// Puts every module variable of level/ back to its value at program start.
void resetLevelState();

}  // namespace qf
