// scripts/play.sh and scripts/setup.sh build the target "programs" before
// they start a program: on a fresh clone that must be the programs and the
// sample game, not the test programs and benchmarks, which take as long
// again to build. The build's own graph says what the target runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

TEST(ProgramsTargetTest, BuildsThePlayedProgramsAndNoTests) {
    const char* binary = std::getenv("QF_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    const auto ninja = test::findOnPath("ninja");
    if (!ninja) GTEST_SKIP() << "ninja is not installed";
    if (!std::filesystem::exists(std::filesystem::path(binary) / "build.ninja"))
        GTEST_SKIP() << "the build folder is not a Ninja build";
    test::ProgramOptions options;
    options.collectErrors = true;
    const auto listed = test::runProgram({*ninja, "-C", binary, "-t", "commands", "programs"}, options);
    ASSERT_EQ(listed.exitCode, 0) << listed.out;

    std::vector<std::string> builtFromTests;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);) {
        for (const char* folder : {"/tests/", "/bench/", "/fuzz/", " tests/", " bench/", " fuzz/"}) {
            if (line.find(folder) != std::string::npos) {
                builtFromTests.push_back(line.substr(0, 200));
                break;
            }
        }
    }
    EXPECT_EQ(builtFromTests, std::vector<std::string>{});
    // What the two scripts start: the programs copied into the game folder
    // with the video module, the sample game's data and the settings tool.
    for (const char* needed : {"game/QFEngine", "game/QFSetup", "game/libqfvideo.so", "qfsamplebuilder", "qfsettings"}) {
        EXPECT_NE(listed.out.find(needed), std::string::npos) << needed;
    }
}

}  // namespace
}  // namespace qf
