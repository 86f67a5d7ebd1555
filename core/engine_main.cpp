#include "core/engine_main.h"

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/debug_services.h"
#include "core/folders.h"
#include "core/instance.h"
#include "core/level_services.h"
#include "core/log.h"
#include "core/menu_services.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "core/world_services.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"

namespace qf {

namespace {

// Thrown by the quit handler from the event loop, wherever the program
// waits: it leaves what runs up to RunEngine. It is a ProgramEnd, which
// every handler of the program lets through (the fatal report takes it as
// the program's end, and ends it itself).
class QuitAskedByTheDesktop : public ProgramEnd {
public:
    QuitAskedByTheDesktop() : ProgramEnd(0) {}
};

void takeDesktopQuit() {
    if (ExitAsked() != ExitAskedBy::Nobody) return;
    BeginExit(ExitAskedBy::Desktop);
    WriteLog("RunEngine:", "The desktop asked the program to end");
    throw QuitAskedByTheDesktop();
}

// Runs `body` as the window system runs handlers; the exit code of the end
// it meets, 0 when it returns.
int exitCodeOf(const std::function<void()>& body) {
    try {
        ui::app().guarded(body);
    } catch (const ProgramEnd& end) {
        return end.exitCode();
    }
    return 0;
}

}  // namespace

void PrepareEngineRun(std::string commandLine, std::string programFolder) {
    resetCoreState();
    resetLevelState();
    resetWorldState();
    resetDebugState();
    resetMenusState();
    SetCommandLine(std::move(commandLine));
    SetProgramFolder(std::move(programFolder));
}

int RunEngine(const std::function<void()>& body) {
    ui::Application& app = ui::app();
    app.setQuitHandler(takeDesktopQuit);
    struct DefaultQuit {
        ui::Application& app;
        ~DefaultQuit() { app.setQuitHandler({}); }
    } defaultAfterwards{app};
    try {
        app.guarded(body);
        return 0;
    } catch (const QuitAskedByTheDesktop&) {
        // The exit runs once nothing of what the quit left is on the stack.
    } catch (const ProgramEnd& end) {
        return end.exitCode();
    }
    return exitCodeOf([] { QuitFromDesktop(); });
}

int EngineMain(std::string commandLine, std::string programFolder) {
    PrepareEngineRun(std::move(commandLine), std::move(programFolder));
    const int exitCode = RunEngine([] {
        EngineStartup();
        ui::app().run();
    });
    ReleaseInstanceLock();
    return exitCode;
}

}  // namespace qf
