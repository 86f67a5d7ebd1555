// The real QFEngine on a real X server with the sample part DEEL1: a script
// starts a new game under Xvfb (SDL's X11 driver), skips the intro strip
// with Esc, clicks opa Berend on the square with xdotool, waits until the
// log says that his first item has run (its lines are spoken; the choices
// come next) and takes a screenshot with xwd as soon as the choice box has
// slid in. It is kept as build/screenshots/choice-box.png. Skipped where
// Xvfb, xwd, xdotool or the sample part is missing.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

// Berend stands at (405, 370) of the scene, which is at (50, 50) of the
// 800 x 600 screen, which is at (112, 84) of the display; he is clicked
// once the game names him. The screenshot is taken when his first item has
// run and the box has slid in ($choice_box).
constexpr const char* kClickBerend = R"(
click_game "Raising Object 'Opa Berend' using" 567 504
wait_for "ActivateScriptItem:" 600
wait_shot choice-box 50 "$choice_box"
)";

TEST(XvfbChoiceBoxTest, TheChoiceListOpenOverTheScene) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game";
    test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    const auto result = test::runEngineScript(dir, "choice", test::newGameScript(kClickBerend));
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const auto screen = test::keepScreenshot(dir.path("shots/choice-box.xwd"), "choice-box.png");
    ASSERT_TRUE(screen) << "no readable screenshot";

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
