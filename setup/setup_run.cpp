/*
 * Keeps the command line and program folder for the other files, recognises the defaults mode, and
 * runs the main window inside the application's guarded loop, turning a ProgramEnd into the exit
 * code.
 */
#include "setup/setup_run.h"

#include <cstdio>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "setup/frm_setup.h"

namespace qf::setup {

namespace {

std::string commandLine_;
std::string programFolder_;

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Only spaces count as blanks: "  -setdefaults " trims to "-setdefaults", and a text of
    // nothing but spaces trims to empty.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

const std::string& SetupCommandLine() { return commandLine_; }
const std::string& SetupProgramFolder() { return programFolder_; }

bool IsDefaultsMode(std::string_view commandLine) {
    return ansiUpperCase(trimBlanks(commandLine)) == "-SETDEFAULTS";
}

int SetupMain(std::string commandLine, std::string programFolder) {
    commandLine_ = std::move(commandLine);
    programFolder_ = std::move(programFolder);
    ui::Application& app = ui::app();
    if (IsDefaultsMode(commandLine_)) {
        // Started from a script or a terminal: no window, so no message box.
        app.setUnhandledErrorHandler([](const RuntimeError& error) {
            std::fprintf(stderr, "QFSetup: the defaults were not stored: %s (error %d)\n",
                         error.description().c_str(), error.number());
            // Throwing ProgramEnd(1) from the handler ends the run with exit code 1 through the
            // catch below.
            throw ProgramEnd(1);
        });
    }
    try {
        app.guarded([&app] {
            frmSetup.show();
            app.run();
        });
    } catch (const ProgramEnd& end) {
        return end.exitCode();
    }
    // This is reached only when the loop returns without a ProgramEnd.
    return 0;
}

}  // namespace qf::setup
