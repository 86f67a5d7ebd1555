#include "core/command_line.h"

#include "platform/runtime/ansi_case.h"

namespace qf {

namespace {
std::string commandLine;
}  // namespace

const std::string& CommandLine() { return commandLine; }

void SetCommandLine(std::string line) { commandLine = std::move(line); }

bool HasSwitch(std::string_view switchText) {
    return ansiUpperCase(commandLine).find(ansiUpperCase(switchText)) != std::string::npos;
}

}  // namespace qf
