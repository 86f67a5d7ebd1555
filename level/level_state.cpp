// The one reset of level/'s state (core/level_services.h).
#include "core/level_services.h"
#include "level/sequence_state.h"

namespace qf {

void resetLevelState() {
    GameSequence = 0;
    SaveGameFile.clear();
    GameEndKind = 0;
}

}  // namespace qf
