#include "level/teardown.h"

#include "core/frm_back.h"
#include "core/game_timers.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/window_helpers.h"
#include "core/world_services.h"
#include "level/level_tables.h"
#include "level/world_services.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace qf {

namespace {

constexpr const char* kUnloadLog = "UnloadGameMemory:";
// How long the game window must stay unloaded before the data go.
constexpr std::int64_t kUnloadSettleMs = 3000;

void yield() { ui::doEvents(); }

bool gameWindowLoaded() { return IsFormLoaded(gameWindow()); }

// Unloads the game window and waits until it has stayed unloaded for more
// than three seconds: an event that uses one of its controls loads it
// again, and then it is unloaded again and the wait starts afresh. The wait
// runs on the monotonic clock, so midnight makes no difference.
void unloadGameWindow() {
    ui::Clock& clock = ui::app().clock();
    gameWindow().unload();
    // Events are served (sleeping in between) until more than the settle
    // time has passed or the window is loaded again.
    while (ui::waitUntil(clock.nowMs() + kUnloadSettleMs + 1, gameWindowLoaded) == ui::WaitEnd::Done) {
        gameWindow().unload();
    }
}

void emptyTables() {
    WriteLog(kUnloadLog, "Unloading Objects...");
    resetObjectTable();
    WriteLog(kUnloadLog, "Unloading Screens...");
    resetScreenTable();
    WriteLog(kUnloadLog, "Unloading ViewScreens...");
    resetViewScreenTable();
    WriteLog(kUnloadLog, "Unloading Strips...");
    resetStripTable();
    WriteLog(kUnloadLog, "Unloading Scripts...");
    resetScriptTable();
    WriteLog(kUnloadLog, "Clearing Objects Collection...");
    ObjectsCollection.clear();
    WriteLog(kUnloadLog, "Clearing Inventory Collection...");
    Inventory.clear();
    WriteLog(kUnloadLog, "Clearing Selections Collection...");
    Selections.clear();
    WriteLog(kUnloadLog, "Clearing TimerConnections Collection...");
    TimerConnections.clear();
    WriteLog(kUnloadLog, "Clearing SpeechesConnections Collection...");
    SpeechesConnections.clear();
    WriteLog(kUnloadLog, "Removing additional information from memory...");
    CurrentScreen = {};
    InViewScreen = 0;
    forgetPlayerFrames();
}

}  // namespace

void UnloadGameMemory() {
    Unloading = kTrue;
    frmBack.setEnabled(true);
    frmBack.cls();
    frmBack.picLoad.setVisible(true);
    if (gameWindowLoaded()) gameWindow().hide();
    frmBack.setFocus();
    frmBack.refresh();
    yield();
    frmBack.print("Unloading Game...");
    WriteLog(kUnloadLog, "Initializing...");
    yield();
    LoadPackedSound("SILENT.WAV", 0, 0, 3, -1, false, true, false);
    if (gameWindowLoaded()) PauseGameTimers();
    do {
        unloadGameWindow();
        frmBack.print("Game successfully unloaded");
        WriteLog(kUnloadLog, "Game Form unloaded successfully");
        frmBack.print("Unloading Data...");
        yield();
        emptyTables();
        // Something loaded the game window again while the data went: it is
        // unloaded and the data emptied once more.
    } while (gameWindowLoaded());
    frmBack.print("Data successfully unloaded");
    yield();
    WriteLog(kUnloadLog, "Everything unloaded successfully");
    Unloading = 0;
    frmBack.picLoad.setVisible(false);
    ui::app().trimHeapWhenIdle();
}

void UnloadStrips() {
    resetStripTable();
    StripFiles.fill({});
    StripFrameCounts.fill(0);
    ui::app().trimHeapWhenIdle();
}

}  // namespace qf
