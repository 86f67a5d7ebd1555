// The game sequence: RunSequence performs the step that GameSequence names
// (level/sequence_state.h): the intro strip of a part (1, 3, 5, 7, 9), which
// then goes straight on to the part; a part (2, 4, 6, 8, 10, and 11 for the
// tutorial), put up with its loading screen and handed to RunLevel; or the
// saved game SaveGameFile (12), checked and handed to RunSavedLevel.
#pragma once

#include <string>
#include <vector>

namespace qf {

// The intro package's sound members, in directory order; kept from call to
// call and emptied at the start of every intro.
extern std::vector<std::string> IntroSounds;

// Returns when the level runs in the game window, or at once for a step
// outside 1 to 12. Errors are fatal unless "-NOERRHANDLE" is given.
void RunSequence();

}  // namespace qf
