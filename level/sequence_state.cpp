#include "level/sequence_state.h"

namespace qf {

std::int16_t GameSequence = 0;
std::string SaveGameFile;
std::uint8_t GameEndKind = 0;

}  // namespace qf
