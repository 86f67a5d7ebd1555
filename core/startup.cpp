// EngineStartup, first half: preparation and the loader check, up to the
// status line "Startup completed successfully".
#include "core/startup.h"

#include <filesystem>
#include <optional>

#include "core/command_line.h"
#include "core/debug_services.h"
#include "core/display_mode.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "core/frm_back.h"
#include "core/frm_sys_info.h"
#include "core/instance.h"
#include "core/log.h"
#include "core/mouse_cursor.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup_media.h"
#include "core/switch_report.h"
#include "core/temp_files.h"
#include "platform/runtime/ansi_case.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/date_time.h"
#include "platform/runtime/files.h"
#include "platform/runtime/random_source.h"
#include "platform/system/program_start.h"
#include "platform/ui/application.h"

namespace qf {

std::int16_t ReportMode = 0;
std::int16_t DetailLog = 0;
std::int32_t ScrollDelay = 20;

namespace {

constexpr int kLogoPauseMs = 600;
constexpr std::size_t kBannerRuleLength = 86;

std::string engineBanner() { return "QFEngine, the engine of Quillory Fable"; }

// Steps 2 to 19: the second instance, the folders, the backdrop, the
// display mode, the logo and the loader check.
void prepare() {
    if (!AcquireInstanceLock()) throw ProgramEnd(0);

    ReportMode = toFlag(HasSwitch("-REPORT"));
    ui::doEvents();

    std::filesystem::current_path(ProgramFolder());
    AppDir = EngineFolderPath(ProgramFolder());

    // An empty install location would make the root the install folder:
    // it counts as missing.
    std::string install = GetSetting("HDInstallLoc", "[not found]");
    if (install.empty()) install = "[not found]";
    InstallDir = ansiUpperCase(install) == kInstallDirNotFound ? std::string(kInstallDirNotFound)
                                                                 : EngineFolderPath(install);

    // No pointer shows until the backdrop's own arrow is set below.
    ui::app().setMouseIcon(ui::Picture{});
    ui::app().setMousePointer(ui::kPointerCustom);

    BackKeepMaximized = 0;
    BackRefreshOnResize = 0;
    frmBack.load();
    frmBack.setForeColor(0x000000);
    ui::doEvents();
    frmBack.setWindowState(ui::WindowState::Maximized);
    SaveSetting("InitLoad", "1");
    ReadPixelTwips();
    BackKeepMaximized = kTrue;
    BackRefreshOnResize = kTrue;
    if (HasSwitch("-NOHEADER")) frmBack.setCaption("");

    InitDirectDraw();

    frmBack.refresh();
    frmBack.cls();
    frmBack.paintPicture(frmBack.picLogo.picture(), 0, 0);
    frmBack.setCurrentY(45);
    frmBack.picLoad.setVisible(true);
    BackRefreshOnResize = 0;
    ui::doEvents();

    // More than the pause must have passed.
    ui::waitUntil(ui::app().clock().nowMs() + kLogoPauseMs + 1);

    SetMouseCursor(1);
    ui::app().setMousePointer(ui::kPointerCustom);
    ui::doEvents();
    if (ReportMode != 0) frmBack.setForeColor(kBackReportColor);

    frmBack.print("");
    frmBack.print("DirectDraw initialized successfully");
    ui::doEvents();
    frmBack.print("Window opened successfully");
    frmBack.print("Source " + ansiLowerCase(AppDir));
    if (InstallDir == kInstallDirNotFound) {
        frmBack.print("Disk " + ansiLowerCase(InstallDir) + ", using Source;");
        InstallDir = AppDir;
    }
    frmBack.print("Disk " + ansiLowerCase(InstallDir));

    const std::string engine = GetSetting("CDProgLoc", "[not found]");
    frmBack.print("Engine " + ansiLowerCase(engine));
    std::optional<std::pair<std::string, std::string>> refusal;
    if (engine == "[not found]") {
        refusal.emplace("Invalid Engine registered", "No Engine program was registered");
    } else if (!HasSwitch(kLoaderSwitch)) {
        refusal.emplace("No Loader has reported", "No Loader has reported");
    }
    if (refusal) {
        frmBack.print("");
        frmBack.print(refusal->second);
        frmBack.print("Engine cannot run without a Loader or a valid Source !");
        CurrentError.Number = 0;
        CurrentError.Description = refusal->first +
                                   "\nTry to (re)install Quillory Fable using Setup.exe, then use Quillory.exe to play.";
        CurrentError.Source = "proQuillory:EngineStartup";
        ReportError(CurrentError, kReportButtons);
    }
}

// Step 20: the leftovers of an earlier run, every error ignored: the old
// temporary files, and the unfinished new files of writes that were killed.
void removeOldTempFiles() {
    IgnoreErrorsAlways([] {
        if (DeleteOldTempFiles()) frmBack.print("Old temporary files have been found and removed succefully.");
    });
    IgnoreErrorsAlways([] { DeleteInterruptedWrites(processStartTime()); });
    IgnoreErrorsAlways([] { EmptyTempFileList(); });
}

// Steps 21 to 29: the switch report, the log restart, the system
// information and the sound library.
void restartLogAndSound() {
    for (const std::string& line : SwitchReportLines(ReportMode != 0)) {
        frmBack.print(line);
        ui::doEvents();
    }
    SetMouseCursor(2);
    ui::doEvents();

    if (HasSwitch("-NOLOG")) {
        frmBack.print(kNoLogLine);
        frmBack.print(kNoLogWarningLine);
    } else {
        if (HasSwitch("-DETAILLOG")) {
            frmBack.print(kDetailLogLine);
            ui::doEvents();
            DetailLog = kTrue;
        } else {
            DetailLog = 0;
        }
        frmBack.print("Opening Log File...");
        frmBack.setFocus();
        if (fileExists(LogFilePath())) deleteFiles(LogFilePath());
        loadLogWindow();
        if (HasSwitch("-DEBUG")) showLogWindow(frmBack);
        frmBack.setFocus();
    }

    const std::string banner = engineBanner();
    WriteLog("", banner);
    // The window's copy keeps the banner on a line of its own: set to the
    // banner alone, it would run into the dash line that follows.
    setLogWindowText(banner + "\r\n");
    WriteLog("", std::string(kBannerRuleLength, '-'));
    WriteLog("", "");
    const DateTime started = toDateTime(ui::app().clock().localTime());
    WriteLog("", "Started at " + formatLogDate(started) + ", " + formatTimeOfDay(started));
    if (DetailLog != 0) {
        WriteLog("", "Engine Version " + std::to_string(QF_VERSION_MAJOR) + "." + std::to_string(QF_VERSION_MINOR) +
                         "." + std::to_string(QF_VERSION_PATCH));
    }
    ui::doEvents();

    frmSysInfo.load();
    const float osVersion = frmSysInfo.SysInfo.osVersion();
    PrintAndLog("Windows version " + cStr(osVersion) + ", build " + std::to_string(frmSysInfo.SysInfo.osBuild()));
    ScrollDelay = ScrollDelayFor(osVersion);
    PrintAndLog(ScrollDelay == 20 ? "Using default settings" : "Using Windows 95 settings");

    randomize(static_cast<std::uint64_t>(ui::app().clock().secondsSinceMidnight() * 1000.0));
    InitDirectSound();
    PrintAndLog("VQRSound initialized successfully");
    ui::doEvents();
    frmBack.print("Startup completed successfully");
    ui::doEvents();
}

}  // namespace

std::int32_t ScrollDelayFor(float OSVersion) { return static_cast<double>(OSVersion) >= 4.1 ? 20 : 120; }

void EngineStartup() {
    LogMessageBoxes();
    WithFatalHandler([] { prepare(); });
    removeOldTempFiles();
    WithFatalHandler([] {
        restartLogAndSound();
        LoadSharedMediaAndShowTitle();
    });
}

}  // namespace qf
