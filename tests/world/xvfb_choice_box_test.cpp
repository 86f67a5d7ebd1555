// The real QFEngine on a real X server with the sample part DEEL1: a script
// starts a new game under Xvfb (SDL's X11 driver), skips the intro strip
// with Esc, clicks opa Berend on the square with xdotool, waits until the
// log says that his first item has run (its lines are spoken; the choices
// come next), lets the choice box slide in and takes a screenshot with
// xwd. It is kept as build/screenshots/choice-box.png. Skipped where Xvfb,
// xwd, xdotool or the sample part is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gfx/png.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// Berend stands at (405, 370) of the scene, which is at (50, 50) of the
// 800 x 600 screen, which is at (112, 84) of the display. The screenshot
// waits until his first item has run and the box has slid in.
constexpr const char* kClickBerend = R"(sleep 3
xdotool mousemove 567 504 click 1
n=0
until grep -q "ActivateScriptItem:" "$log" 2>/dev/null; do
    n=$((n + 1))
    [ $n -gt 600 ] && fail "the conversation never reached its choices"
    kill -0 $pid 2>/dev/null || fail "the engine ended during the conversation"
    sleep 0.1
done
sleep 1.5)";

TEST(XvfbChoiceBoxTest, TheChoiceListOpenOverTheScene) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game";
    const std::string binary = std::getenv("QF_BINARY_DIR");
    test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    dir.write("choice.sh", test::newGameScreenshotScript(kClickBerend));
    const std::string shot = dir.path("choice.xwd");
    const auto result = test::runShellUnderXvfb(dir.path("choice.sh"), {dir.path("game"), dir.path("install"), shot});
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const auto screen = test::readXwd(shot);
    ASSERT_TRUE(screen) << "no readable screenshot";
    fs::create_directories(binary + "/screenshots");
    savePng(*screen, binary + "/screenshots/choice-box.png");

    // The box at (50, 420) of the screen: its list (at (62, 432)) shows
    // four choices, and below them its own colour (227, 209, 198); the
    // scene above it is drawn.
    EXPECT_TRUE(test::sameAt16Bits(screen->pixel(test::kScreenLeft + 62 + 100, test::kScreenTop + 432 + 130), 0xE3D1C6));
    bool sceneShown = false;
    for (int x = 60; x < 740 && !sceneShown; x += 7) sceneShown = screen->pixel(test::kScreenLeft + x, test::kScreenTop + 300) != 0;
    EXPECT_TRUE(sceneShown);
}

}  // namespace
}  // namespace qf
