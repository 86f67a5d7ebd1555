// QFSetup's run: its command line and program folder, the defaults mode,
// and the program itself.
#pragma once

#include <string>
#include <string_view>

namespace qf::setup {

// The command line as the program got it, and the folder it was started
// from (where the sound test's samples lie).
const std::string& SetupCommandLine();
const std::string& SetupProgramFolder();

// True when the command line, cut of blanks and upper-cased, is exactly
// "-SETDEFAULTS": the defaults are stored and no window is shown.
bool IsDefaultsMode(std::string_view commandLine);

// Runs the setup program on the running application: loads the main
// window and serves it until the program ends. Returns the exit code.
// In the defaults mode an error is written to standard error (exit code
// 1) instead of a message box.
int SetupMain(std::string commandLine, std::string programFolder);

}  // namespace qf::setup
