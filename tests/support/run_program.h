// Runs a program of the build for a test, without a shell.
//
//   auto result = qf::test::runProgram({qf::test::builtProgram("tools/qfsettings"), "get", ...});
//   EXPECT_EQ(result.exitCode, 0);
//   EXPECT_EQ(result.out, "value\n");
#pragma once

#include <string>
#include <vector>

namespace qf::test {

struct ProgramResult {
    int exitCode = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out;    // everything it wrote to stdout
};

struct ProgramOptions {
    std::string folder;          // the folder it runs in; empty: the test's own
    bool collectErrors = false;  // standard error goes into `out` as well
};

// Starts argv[0] with the given arguments and the test's environment,
// waits for it and collects its standard output.
ProgramResult runProgram(const std::vector<std::string>& argv, const ProgramOptions& options = {});

// The path of a program in the build folder ($QF_BINARY_DIR, which CTest
// sets), such as "tools/qfsettings".
std::string builtProgram(const std::string& relative);

}  // namespace qf::test
