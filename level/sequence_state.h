// The game-flow state: what the title screen and the in-game menu set
// before they hand over to the game sequence, and the part that runs.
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
// The part that runs, 1 to 5 (1 for the tutorial), and its folder below
// AppDir: "DEEL1" to "DEEL5" or "TUTORIAL". Written by the game sequence.
extern std::uint8_t PartNumber;
extern std::string LevelDir;
// Kept only to be written into saved games and read back: 0 for a fresh
// level.
extern std::uint8_t SaveSpareByte;
extern std::int32_t SaveSpareLong;
extern std::int16_t SaveSpareInteger;

}  // namespace qf
