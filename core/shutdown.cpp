/*
 * Keeps who asked for the exit in one file-wide value and runs the engine's final unload. That
 * unload never returns, because it ends by throwing ProgramEnd(0).
 */
#include "core/shutdown.h"

#include "core/debug_services.h"
#include "core/display_mode.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/log.h"
#include "core/media_package.h"
#include "core/sound.h"
#include "core/temp_files.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/date_time.h"
#include "platform/runtime/files.h"
#include "platform/ui/application.h"

namespace qf {

namespace {
// Stays Nobody until BeginExit; FadeOutSound reads it through ExitAsked and skips its fade when
// the desktop asked.
ExitAskedBy exitAskedBy = ExitAskedBy::Nobody;
}  // namespace

void BeginExit(ExitAskedBy by) { exitAskedBy = by; }

ExitAskedBy ExitAsked() { return exitAskedBy; }

void shutDownEngine(bool keepLog) {
    frmBack.print("Unloading...");
    TerminateDirectSound();
    ui::doEvents();
    EmptyExitProcedure();
    CleanUpTempFiles();
    frmBack.print("Data removed successfully");
    ui::doEvents();
    ReleasePackageLib();
    WriteLog("", "Engine unloaded at " + formatTimeOfDay(toDateTime(ui::app().clock().localTime())));
    unloadLogWindow();
    frmBack.picLoad.setVisible(false);
    TerminateDirectDraw();
    BackKeepMaximized = 0;
    BackRefreshOnResize = kTrue;
    const std::string log = InstallDir + kLogFileName;
    // The log file survives only when the caller passes keepLog; otherwise an existing one is
    // deleted just before the program ends.
    if (fileExists(log) && !keepLog) deleteFiles(log);
    frmBack.setWindowState(ui::WindowState::Normal);
    throw ProgramEnd(0);
}

}  // namespace qf
