// Restoring the state of play of a saved game: the stage of RunSavedLevel
// between the player animations and the start of the restored level.
#pragma once

namespace qf {

struct SaveGlobalRecord;

// Restores what `global` (the saved game's record 1) and the saved game
// keep of the running level. False when the level cannot be started from
// it; the loader then stops.
bool RestoreSavedState(const SaveGlobalRecord& global);

}  // namespace qf
