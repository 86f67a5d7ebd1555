// Restoring a saved game: the stage of RunSavedLevel between the player
// animations and the start of the restored level that puts the state of
// play back (the file was checked whole before anything of it loaded,
// saved_game_check.h).
#pragma once

#include <string>

namespace qf {

struct EnteredScreens;
struct SaveGlobalRecord;
class SavedGamePart;

// The sound that the restored level starts its music with: the stored
// MusicName without its fill, and ".WAV".
std::string RestoredMusicFile(const std::string& musicName);

// Whether the restored game puts the choice box back up, with the saved
// choices: the game was saved while its conversation waited for a choice
// (in a conversation, the list open, no line being spoken, choices listed).
bool choiceBoxComesBack(const SaveGlobalRecord& global);

// Puts back what `global` (the saved game's record 1) keeps of the running
// level: the player's animation, walk and pending event, the timed objects,
// the inventory and its bar, the info line, the conversation with its
// choice list and the music's name, taken back to the music of `part` it
// was cut from, told apart by the saved screens `entered` where it can
// stand for several (saved_game_part.h; the log says which and why). Every
// step goes on past its own error. A game saved while the conversation
// waited for a choice gets its choice box back as it stood. Returns true:
// the loader goes on.
bool RestoreSavedState(const SaveGlobalRecord& global, const SavedGamePart& part, const EnteredScreens& entered);

}  // namespace qf
