// Two runs of the engine in one process start from the same state: each
// folder's reset puts back what the run before changed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/display_mode.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/game_timers.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "debug/frm_log.h"
#include "level/level_tables.h"
#include "level/sequence_state.h"
#include "level/world_services.h"
#include "menus/frm_game_menu.h"
#include "menus/frm_title.h"
#include "menus/frm_video.h"
#include "platform/runtime/conversions.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/level_folder.h"

namespace qf {
namespace {

// Adds one method to the engine fixture: a dump of what start-up leaves, so that whole runs can be
// compared with one string equality, and a failure shows both texts.
class EngineRunsTest : public test::EngineTest {
protected:
    // What start-up leaves, one variable a line, with the log window's text,
    // the printed status lines and the log file.
    std::string engineState() const {
        // Each value stands after its own label on its own line, so a mismatch in the failure text
        // names the variable that a run did not put back.
        std::ostringstream s;
        s << "AppDir " << AppDir << "\nInstallDir " << InstallDir << "\nReportMode " << ReportMode
          << "\nDetailLog " << DetailLog << "\nScrollDelay " << ScrollDelay << "\nCharacterNames";
        for (const std::string& name : CharacterNames) s << ' ' << name;
        // The int{} wraps print these values as numbers even where their own type would stream as
        // a character.
        s << "\nRemarks " << int{ImpossibleRemarkCount} << ' ' << int{NoViewRemarkCount} << "\nMusic " << MusicName
          << ' ' << MusicFile << "\nCursor " << CurrentCursor << "\nSavedTimers " << SavedMSecsEnabled << ' '
          << SavedRandomizerEnabled << ' ' << SavedWaitEnabled << "\nBackFlags " << BackKeepMaximized << ' '
          << BackRefreshOnResize << "\nPixelTwips " << PixelTwipsX << ' ' << PixelTwipsY << "\nCurrentError "
          << CurrentError.Number << "\nTempFiles";
        // The temporary-file list is printed in its own order, so a run that registers the same
        // files in another order also differs.
        for (const std::string& item : tempFileItems()) s << ' ' << item;
        s << "\nGameSequence " << GameSequence << "\nSaveGameFile " << SaveGameFile << "\nGameEndKind "
          << int{GameEndKind} << "\nObjectCount " << ObjectCount << "\nCurrentStripCount " << int{CurrentStripCount}
          << "\nRootScreen " << RootScreen.Background << "\nInventory " << Inventory.count() << "\nGameRunning "
          << GameRunning << "\nUnloading " << Unloading << "\nKeepLog " << frmTitle.KeepLog << "\nStopScroll "
          << frmTitle.StopScroll << ' ' << frmGameMenu.StopScroll << "\nVideoFormBusy " << VideoFormBusy
          << "\nLogWindow\n"
          << frmLog.txtLog.text() << "\nPrinted\n";
        // The printed status lines and the log file's lines are part of the state, so a later run
        // has to write the same text, not just end with the same variables.
        for (const auto& line : frmBack.printedLines()) s << line.text << '\n';
        s << "LogFile\n";
        for (const std::string& line : logLines()) s << line << '\n';
        return s.str();
    }
};

// A baseline run, then a run with other switches whose leftovers are made worse by hand, then a
// run with the baseline's command line that has to reproduce the baseline's dump exactly.
TEST_F(EngineRunsTest, ASecondRunStartsFromTheSameStateAndWritesTheSameLog) {
    // The shared level sounds go into game's lists before install(), since install() writes those
    // lists to disk.
    game.sounds.insert(game.sounds.end(), test::kLevelSharedSounds.begin(), test::kLevelSharedSounds.end());
    install();
    test::LevelFolder::small().write(dir.path("game/DEEL1"));
    // A leftover temporary file, so the first run's start-up also has old files to remove.
    dir.write("install/OLD.TMP", "left over");
    ASSERT_EQ(start("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    const std::string first = engineState();

    // A run that takes other roads (a new game played into part 1), and a
    // game that changed what a level and the menus keep.
    ASSERT_EQ(start("-QFLOADER -NEWGAME -REPORT -DETAILLOG -DEBUG -LOWRATE"), test::kStillRunning);
    // A pause and resume changes the saved timer flags that engineState prints; the next start has
    // to set them again.
    PauseGameTimers();
    ResumeGameTimers();
    // Each of these globals is printed by engineState, so the last run fails unless its start-up
    // resets each one to what the first run left.
    SaveGameFile = "SAVED.qfs";
    GameEndKind = 3;
    ObjectCount = 5;
    CurrentStripCount = 2;
    RootScreen.Background = "#ROOT";
    Inventory.add("cID7");
    GameRunning = kTrue;
    Unloading = kTrue;
    frmTitle.KeepLog = kTrue;
    frmTitle.StopScroll = kTrue;
    frmGameMenu.StopScroll = kTrue;
    VideoFormBusy = kTrue;
    MusicName = "DEFAULT";
    CurrentError.Number = 53;

    ASSERT_EQ(start("-QFLOADER -NOKALYLOGO"), test::kStillRunning);
    EXPECT_EQ(engineState(), first);
}

}  // namespace
}  // namespace qf
