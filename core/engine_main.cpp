#include "core/engine_main.h"

#include "core/command_line.h"
#include "core/display_mode.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/game_timers.h"
#include "core/instance.h"
#include "core/media_package.h"
#include "core/mouse_cursor.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/temp_files.h"
#include "platform/ui/application.h"

namespace qf {

void PrepareEngineRun(std::string commandLine, std::string programFolder) {
    SetCommandLine(std::move(commandLine));
    SetProgramFolder(std::move(programFolder));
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
}

int EngineMain(std::string commandLine, std::string programFolder) {
    PrepareEngineRun(std::move(commandLine), std::move(programFolder));
    int exitCode = 0;
    try {
        ui::app().guarded([] {
            EngineStartup();
            ui::app().run();
        });
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode();
    }
    ReleaseInstanceLock();
    return exitCode;
}

}  // namespace qf
