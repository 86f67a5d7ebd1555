#include "core/engine_main.h"

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/debug_services.h"
#include "core/folders.h"
#include "core/instance.h"
#include "core/level_services.h"
#include "core/menu_services.h"
#include "core/startup.h"
#include "core/world_services.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"

namespace qf {

void PrepareEngineRun(std::string commandLine, std::string programFolder) {
    resetCoreState();
    resetLevelState();
    resetWorldState();
    resetDebugState();
    resetMenusState();
    SetCommandLine(std::move(commandLine));
    SetProgramFolder(std::move(programFolder));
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
