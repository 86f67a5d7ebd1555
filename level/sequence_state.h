// The game-flow state that the title screen and the in-game menu set
// before they hand over to the game sequence.
#pragma once

#include <cstdint>
#include <string>

namespace qf {

// The step of the game: 1, 3, 5, 7, 9 the intro strip of part 1 to 5;
// 2, 4, 6, 8, 10 part 1 to 5; 12 a saved game.
extern std::int16_t GameSequence;
// The saved game to load, opened as InstallDir & SaveGameFile.
extern std::string SaveGameFile;
// How the end of a game goes on: 0 at start, 1 leave to the title screen,
// 2 the part is completed, 3 restart the part.
extern std::uint8_t GameEndKind;

}  // namespace qf
