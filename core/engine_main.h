// The engine's entry: what QFEngine's main() runs inside the window system,
// and what the end-to-end tests run in-process.
#pragma once

#include <functional>
#include <string>

namespace qf {

// Puts the engine's state back to that of a fresh program, each folder
// through its own reset (resetCoreState, resetLevelState, resetWorldState,
// resetDebugState, resetMenusState), and sets the command line and the
// program folder for a run. Tests run the engine several times in one
// process.
void PrepareEngineRun(std::string commandLine, std::string programFolder);

// Runs `body` (start-up and the event loop) on the running ui::Application
// until the program ends; returns its exit code (0 for a normal end or a
// silent second instance, 1 after a fatal report). An error that no handler
// catches ("-NOERRHANDLE") goes to the window system's own handling of
// unhandled errors.
//
// Meanwhile the engine takes the desktop's quit (the window closed, a quit
// signal: ui::Application::setQuitHandler): wherever it comes (start-up,
// the title, a level, a modal window, the loading screen), it leaves what
// runs, as the program's end does, and the engine's exit follows
// (QuitFromDesktop): the temporary files, the log unless Shift was held on
// the title, the sound and the display go as after "Einde", and the exit
// code is 0. A quit that comes once the exit has begun (ExitAsked) changes
// nothing; one during a fatal report ends the program through the report
// (1). Afterwards the window system's default comes back.
int RunEngine(const std::function<void()>& body);

// PrepareEngineRun, then RunEngine with EngineStartup and the event loop;
// lets go of the instance lock at the end.
int EngineMain(std::string commandLine, std::string programFolder);

}  // namespace qf
