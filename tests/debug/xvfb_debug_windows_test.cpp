// The real QFEngine on a real X server (Xvfb, SDL's X11 driver) started
// with "-NEWGAME -DEBUG": the intro is skipped with Esc, part 1 starts, and
// the game window's debug buttons open the action and value windows; the
// value window is moved aside and shows the player's position. Then, by
// mouse alone, a collection is picked in the collections window, which one
// click on its close box closes, and an action picked in the action window
// runs on data typed into its box. The X screen, taken when it shows all
// that, is kept as build/screenshots/debug-windows.png. The sample game's
// part 1 is played where the build made it, else the small test part.
// Skipped where Xvfb, xwd or xdotool is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/game_folder.h"
#include "tests/support/level_folder.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// $1 the game folder, $2 the install folder (the log), $3 the folder for
// the dump. Screen points are given on the 800 x 600 screen. Each click is
// sent once: the program takes them in turn, each after the one before,
// and the debug windows take input as soon as they show. The first waits
// until the game takes input on its side bar (it names the button).
const std::string kScript = std::string(test::kEngineScriptHead) + R"SH(
./QFEngine -QFLOADER -NEWGAME -DEBUG &
pid=$!
at() { xdotool mousemove $((112 + $1)) $((84 + $2)); }
press() { at "$1" "$2"; xdotool click 1; }
skip_intro
wait_for "Level started at" 240
# btnAction, then btnData (the left bar's buttons, 32 x 32).
hover $((112 + 25)) $((84 + 452))
press 25 452
press 25 372
# The value window (centred, 421 x 175 with its frame) dragged by its
# title bar to the lower right, then "Player Position (x)" chosen.
at 300 222
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    at $((300 + step * 17)) $((222 + step * 18))
    sleep 0.05
done
xdotool mouseup 1
press 397 449
# By mouse alone: the collections window (centred, 321 x 368 with its
# frame) opened, "Inventory Objects" picked from its list and the window
# closed with one click on its close box; then in the action window "Hide
# Object #ID" picked from its list (8 entries shown, 14 pixels each), the
# data typed into the box that a click focused, and Execute clicked. The
# log says when Execute ran; the screen is taken once it shows the faces of
# the two windows and no title bar of the collections window (colours a
# channel 30, the title bars' 10 off: these hold wherever the checks below,
# 30 off over the three channels, do).
press 25 332
press 430 158
press 430 204
press 547 129
press 348 292
press 300 380
press 369 323
xdotool type 12
press 592 292
wait_for "Executing Action 5 (Hide)" 300
wait_shot debug 50 'paints 130 300 60 40 C0C0C0 30 1000 && paints 552 443 12 100 C0C0C0 30 1000 &&
    ! paints 250 121 280 14 000080 10 99 && ! paints 250 121 280 14 808080 10 99'
kill $pid
wait $pid
exit 0
)SH";

class XvfbDebugWindowsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::ScopedEnv config{"XDG_CONFIG_HOME", dir.path("config")};
    test::ScopedEnv runtime{"XDG_RUNTIME_DIR", dir.path("run")};
};

// The number of pixels of a box of the screen whose colour is within
// `tolerance` of `c` (the sum of the three channels' differences).
int pixelsOf(const Surface& screen, int x, int y, int w, int h, Pixel c, int tolerance = 0) {
    const auto channel = [](Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    int n = 0;
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            const Pixel p = screen.pixel(px, py);
            int d = 0;
            for (int shift : {0, 8, 16}) d += std::abs(channel(p, shift) - channel(c, shift));
            n += d <= tolerance;
        }
    }
    return n;
}

TEST_F(XvfbDebugWindowsTest, TheDebugButtonsOpenTheirWindowsBesideTheGame) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
    const char* binary = std::getenv("QF_BINARY_DIR");
    if (binary == nullptr) GTEST_SKIP() << "no build folder";
    dir.makeFolder("config");
    dir.makeFolder("run");
    dir.makeFolder("game");
    const fs::path sample = fs::path(binary) / "game";
    if (fs::is_directory(sample / "DEEL1")) {
        fs::copy(sample / "DATA", dir.path("game/DATA"), fs::copy_options::recursive);
        fs::copy(sample / "DEEL1", dir.path("game/DEEL1"), fs::copy_options::recursive);
    } else {
        test::GameFolder game;
        game.sounds.insert(game.sounds.end(), test::kLevelSharedSounds.begin(), test::kLevelSharedSounds.end());
        game.write(dir.path("game"));
        test::LevelFolder::small().write(dir.path("game/DEEL1"));
    }
    fs::create_symlink(test::builtProgram("engine/QFEngine"), dir.path("game/QFEngine"));
    test::registerGame(dir.path("game"), dir.path("install"));
    const auto result = test::runEngineScript(dir, "debug", kScript);
    ASSERT_EQ(result.exitCode, 0) << result.out;

    const auto shot = test::keepScreenshot(dir.path("shots/debug.xwd"), "debug-windows.png");
    ASSERT_TRUE(shot) << "the screenshot could not be read";

    // The action window, centred (543 x 110 with its frame), and the value
    // window, moved 170 right and 180 down from the centre to (359, 392):
    // the dialog grey of their faces (as near as the display's colour depth
    // gives it), in the value window between the list and the value's frame.
    constexpr Pixel kFace = 0xC0C0C0;
    EXPECT_GT(pixelsOf(*shot, test::kScreenLeft + 130, test::kScreenTop + 300, 60, 40, kFace, 30), 1000) << "the action window";
    EXPECT_GT(pixelsOf(*shot, test::kScreenLeft + 552, test::kScreenTop + 443, 12, 100, kFace, 30), 1000) << "the value window";
    // The collections window is gone: no title bar (active or not) where
    // its own lay, across the middle of the screen at (242, 120).
    EXPECT_LT(pixelsOf(*shot, test::kScreenLeft + 250, test::kScreenTop + 121, 280, 14, 0x000080, 30) +
                  pixelsOf(*shot, test::kScreenLeft + 250, test::kScreenTop + 121, 280, 14, 0x808080, 30),
              100)
        << "the collections window";
    // The debug buttons' glyphs in the left bar (caption colour 203, 154,
    // 122, smoothed at the edges).
    for (int top : {316, 356, 396, 436, 477}) {
        EXPECT_GT(pixelsOf(*shot, test::kScreenLeft + 9, test::kScreenTop + top, 32, 32, 0xCB9A7A, 60), 10) << "the button at " << top;
    }
}

}  // namespace
}  // namespace qf
