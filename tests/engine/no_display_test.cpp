// The real QFEngine started where there is no display (no X or Wayland
// server, as over a plain remote login): it ends at once and says why,
// instead of running unseen on a video driver that shows nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

TEST(NoDisplayTest, WithoutADisplayTheProgramEndsAtOnceAndSaysWhy) {
    // A console display (kernel mode setting) would be a real one.
    if (fs::exists("/dev/dri")) GTEST_SKIP() << "this machine has a console display";
    test::TempDir dir;
    dir.makeFolder("config");
    dir.makeFolder("run");
    const test::ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
    const test::ScopedEnv x("DISPLAY", std::nullopt);
    const test::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    const test::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path("run"));
    const test::ScopedEnv config("XDG_CONFIG_HOME", dir.path("config"));
    // The time limit only keeps a faulty program from holding the test.
    const test::ProgramResult result =
        test::runProgram({"/usr/bin/timeout", "60", test::builtProgram("engine/QFEngine"), "-QFLOADER"},
                         {dir.path(), true});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("there is no display to show it on"), std::string::npos) << result.out;
    EXPECT_TRUE(fs::is_empty(dir.path("config")));  // nothing of the game ran
}

}  // namespace
}  // namespace qf
