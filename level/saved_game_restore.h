// Restoring a saved game: the check of the whole file before anything of it
// is loaded, and the stage of RunSavedLevel between the player animations
// and the start of the restored level that puts the state of play back.
#pragma once

#include <string>

namespace qf {

struct SaveGlobalRecord;

// Reads the saved game at `path` whole and checks every step, count, index
// and object reference that the load and the restored game take from it
// (decodeSavedGame, checkSavedGameReferences), and every name of a file of
// its part that they open: the background and the step sounds of the
// screens it shows (the one on view, and in a close-up the one under it),
// the music it starts, the view screens, scripts and strips that the load
// compiles for its objects, and the frame pictures of the objects on those
// screens and in the inventory bar. Every ObjectID that the game looks up
// as it plays on must be a saved object's: those its objects' actions,
// links and timed objects name (a timed object where an activation starts
// a count-down to it, or where the main tick ends one under way), those
// that a pending raise completion's RaiseData name, those that the slots of
// the part's screens and of the view screens the game can show name, and
// those that the items of those scripts name; and the sounds and music of
// its objects' effects and close-ups must be the part's, unless "-NOSOUND"
// plays none. What the game never looks up (the link of a jump, the link of
// the end of the part, a close-up that nothing shows) is left alone. Raises
// the first fault with a description that names the file, the field and
// what is wrong. A file that passes loads and plays on without a fault of
// its own data.
void checkSavedGameFile(const std::string& path);

// The sound that the restored level starts its music with: the stored
// MusicName without its fill, and ".WAV".
std::string RestoredMusicFile(const std::string& musicName);

// Puts back what `global` (the saved game's record 1) keeps of the running
// level: the player's animation, walk and pending event, the timed objects,
// the inventory and its bar, the info line, the conversation with its
// choice list and the music's name. Every step goes on past its own error.
// A game saved while the conversation waited for a choice gets its choice
// box back as it stood. Returns true: the loader goes on.
bool RestoreSavedState(const SaveGlobalRecord& global);

}  // namespace qf
