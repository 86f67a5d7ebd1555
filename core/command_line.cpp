#include "core/command_line.h"

#include "platform/runtime/ansi_case.h"

namespace qf {

namespace {
std::string currentCommandLine;
// The command line upper-cased once, for the many switch tests of a run.
std::string upperCommandLine;
}  // namespace

const std::string& CommandLine() { return currentCommandLine; }

void SetCommandLine(std::string line) {
    currentCommandLine = std::move(line);
    upperCommandLine = ansiUpperCase(currentCommandLine);
}

bool HasSwitch(std::string_view switchText) {
    return upperCommandLine.find(ansiUpperCase(switchText)) != std::string::npos;
}

}  // namespace qf
