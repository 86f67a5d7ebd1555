// The QFSetup program itself, started as from a terminal: "-SETDEFAULTS"
// stores the defaults and ends without a window, also where no window could
// open at all; without it, a machine with no window system gets a clear
// message.
#include <gtest/gtest.h>

#include <string>

#include "tests/setup/setup_fixture.h"
#include "tests/support/run_program.h"

namespace qf {
namespace {

class SetupProgramTest : public test::SetupTest {
protected:
    // QFSetup with these arguments and SDL's video driver (the tests' own
    // is the dummy one, which has one display).
    test::ProgramResult run(const std::string& videoDriver, const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{"/usr/bin/env", "SDL_VIDEODRIVER=" + videoDriver, "SDL_AUDIODRIVER=dummy",
                                      test::builtProgram("setup/QFSetup")};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return test::runProgram(argv, {.folder = "", .collectErrors = true});
    }
};

TEST_F(SetupProgramTest, SetDefaultsFromATerminal) {
    store("BitsPerPixel", "32");
    const auto result = run("dummy", {"-setdefaults"});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(stored("Command"), "-HighRate -NoLog -NoHeader");
    EXPECT_EQ(stored("BitsPerPixel"), "16");
    // The dummy driver's one display, by its description.
    EXPECT_NE(stored("Display").value_or(""), "");
}

TEST_F(SetupProgramTest, SetDefaultsWithoutAnyWindowSystemStoresAnEmptyDisplay) {
    store("Display", "Some Display");
    const auto result = run("no-such-driver", {"-SETDEFAULTS"});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(stored("Command"), "-HighRate -NoLog -NoHeader");
    EXPECT_EQ(stored("Display"), "");
}

TEST_F(SetupProgramTest, WithoutAWindowSystemTheWindowCannotOpen) {
    const auto result = run("no-such-driver", {});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("QFSetup: cannot open its window"), std::string::npos) << result.out;
    EXPECT_FALSE(stored("Command"));
}

}  // namespace
}  // namespace qf
