#include "level/saved_game_restore.h"

#include "core/log.h"
#include "core/temp_files.h"
#include "level/formats/saved_game_format.h"
#include "level/menu_services.h"
#include "level/sequence_state.h"
#include "level/teardown.h"
#include "level/world_services.h"

namespace qf {

bool RestoreSavedState(const SaveGlobalRecord&) {
    // The restoring comes with the saved-game writer. Until then the loaded
    // level is torn down again and the title screen comes back.
    WriteLog("RunLevel:", "Restoring a saved game is not available in this build");
    GameRunning = 0;
    UnloadGameMemory();
    RemoveLevelTempFiles(GameSequence);
    ShowTitleScreen();
    return false;
}

}  // namespace qf
