/*
 * Definitions of the game-flow globals, every one starting at zero or an empty string.
 */
#include "level/sequence_state.h"

namespace qf {

std::int16_t GameSequence = 0;
std::string SaveGameFile;
std::uint8_t GameEndKind = 0;
std::uint8_t PartNumber = 0;
std::string LevelDir;
std::uint8_t SaveSpareByte = 0;
std::int32_t SaveSpareLong = 0;
std::int16_t SaveSpareInteger = 0;

}  // namespace qf
