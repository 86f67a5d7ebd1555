/*
 * Puts core/'s module variables back to their program-start values, so that a run repeated in one
 * process starts like a fresh program. Plain values are assigned directly, while the display mode,
 * the package library, the instance lock and the sound library go through their own modules'
 * release calls, which let go of what they hold.
 */
#include "core/core_state.h"

#include "core/command_line.h"
#include "core/display_mode.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/game_timers.h"
#include "core/instance.h"
#include "core/media_package.h"
#include "core/mouse_cursor.h"
#include "core/shutdown.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/temp_files.h"

namespace qf {

void resetCoreState() {
    SetCommandLine("");
    SetProgramFolder("");
    ClearCurrentError();
    AppDir.clear();
    InstallDir.clear();
    ReportMode = 0;
    DetailLog = 0;
    ScrollDelay = 20;
    CharacterNames = {};
    ImpossibleRemarks = {};
    ImpossibleRemarkCount = 0;
    NoViewRemarks = {};
    NoViewRemarkCount = 0;
    MusicName.clear();
    MusicFile.clear();
    CurrentCursor = 0;
    SavedMSecsEnabled = SavedRandomizerEnabled = SavedWaitEnabled = 0;
    BackKeepMaximized = BackRefreshOnResize = 0;
    EmptyTempFileList();
    ForgetDisplayMode();
    ReleasePackageLib();
    ReleaseInstanceLock();
    SetSoundLib(nullptr);
    BeginExit(ExitAskedBy::Nobody);
}

}  // namespace qf
