// The engine's entry: what QFEngine's main() runs inside the window system,
// and what the end-to-end tests run in-process.
#pragma once

#include <string>

namespace qf {

// Puts the engine's state back to that of a fresh program, each folder
// through its own reset (resetCoreState, resetLevelState, resetWorldState,
// resetDebugState, resetMenusState), and sets the command line and the
// program folder for a run. Tests run the engine several times in one
// process.
void PrepareEngineRun(std::string commandLine, std::string programFolder);

// Runs EngineStartup and then the event loop of the running
// ui::Application until the program ends; returns its exit code (0 for a
// normal end or a silent second instance, 1 after a fatal report). An error
// that no handler catches ("-NOERRHANDLE") goes to the window system's own
// handling of unhandled errors.
int EngineMain(std::string commandLine, std::string programFolder);

}  // namespace qf
