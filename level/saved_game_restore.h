// Restoring a saved game: the check of the whole file before anything of it
// is loaded, and the stage of RunSavedLevel between the player animations
// and the start of the restored level that puts the state of play back.
#pragma once

#include <string>

namespace qf {

struct SaveGlobalRecord;

// Reads the saved game at `path` whole and checks every step, count, index
// and object reference that the load and the restored game take from it
// (decodeSavedGame, checkSavedGameReferences), and that the step sounds of
// the screens it shows are sounds of its part; raises the first fault with
// a description that names the file and what is wrong. A file that passes
// loads without a fault of its own data.
void checkSavedGameFile(const std::string& path);

// Puts back what `global` (the saved game's record 1) keeps of the running
// level: the player's animation, walk and pending event, the timed objects,
// the inventory and its bar, the info line, the conversation with its
// choice list and the music's name. Every step goes on past its own error.
// A game saved while the conversation waited for a choice gets its choice
// box back as it stood. Returns true: the loader goes on.
bool RestoreSavedState(const SaveGlobalRecord& global);

}  // namespace qf
