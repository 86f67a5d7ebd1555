// What a program's main() takes from its arguments.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace qf {

// The command line: the arguments after the program's name joined by
// single blanks.
std::string commandLineOf(int argc, const char* const* argv);

// The folder the program was started from: argv[0] as given when it names
// a path (so that a copy of or a link to the program inside another folder
// runs from that folder), else the running executable's own folder, else
// the current folder.
std::string programFolderOf(const char* argv0);

// When this process started, by the wall clock, to within the system's
// clock tick (1/100 s), read from its stat file; nullopt where that file
// cannot be read or does not tell.
std::optional<std::chrono::system_clock::time_point> processStartTime(
    const std::string& statFile = "/proc/self/stat");

}  // namespace qf
