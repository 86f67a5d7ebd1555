#include "core/command_line.h"

#include "platform/runtime/ansi_case.h"

namespace qf {

namespace {
std::string commandLine;
// The command line upper-cased once, for the many switch tests of a run.
std::string upperCommandLine;
}  // namespace

const std::string& CommandLine() { return commandLine; }

void SetCommandLine(std::string line) {
    commandLine = std::move(line);
    upperCommandLine = ansiUpperCase(commandLine);
}

bool HasSwitch(std::string_view switchText) {
    return upperCommandLine.find(ansiUpperCase(switchText)) != std::string::npos;
}

}  // namespace qf
