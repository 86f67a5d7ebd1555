// The one reset of level/'s state (core/level_services.h).
#include "core/level_services.h"
#include "level/level_tables.h"
#include "level/loading_progress.h"
#include "level/object_pictures.h"
#include "level/sequence_state.h"

namespace qf {

void resetLevelState() {
    GameSequence = 0;
    SaveGameFile.clear();
    GameEndKind = 0;
    PartNumber = 0;
    LevelDir.clear();
    SaveSpareByte = 0;
    SaveSpareLong = 0;
    SaveSpareInteger = 0;
    ProgressTotal = 0;
    ProgressPosition = 0;
    resetLevelTables();
    PackageNameIndex.clear();
    PackageNameCount = 0;
    // What the teardown keeps from one level to the next starts empty too.
    RootScreen = {};
    ScreenFiles = {};
    ViewScreenFiles = {};
    ScriptFiles = {};
    StripFiles = {};
    ScriptLineCounts = {};
    StripFrameCounts = {};
    CurrentStrip = {};
    CurrentStripCount = 0;
}

}  // namespace qf
