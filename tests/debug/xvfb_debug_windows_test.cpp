// The real QFEngine on a real X server (Xvfb, SDL's X11 driver) started
// with "-NEWGAME -DEBUG": the intro is skipped with Esc, part 1 starts, and
// the game window's debug buttons open the action and value windows; the
// value window is moved aside and shows the player's position. Then, by
// mouse alone, a collection is picked in the collections window, which one
// click on its close box closes, and an action picked in the action window
// runs on data typed into its box. The X screen is kept as
// build/screenshots/debug-windows.png. The sample game's
// part 1 is played where the build made it, else the small test part.
// Skipped where Xvfb, xwd or xdotool is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gfx/png.h"
#include "tests/support/game_folder.h"
#include "tests/support/level_folder.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

namespace fs = std::filesystem;


// $1 the game folder, $2 the install folder (the log), $3 the folder for
// the dump. Screen points are given on the 800 x 600 screen.
constexpr const char* kScript = R"SH(#!/bin/sh
set -u
log="$2/Quillory.log"
cd "$1"
./QFEngine -QFLOADER -NEWGAME -DEBUG &
pid=$!
fail() {
    kill $pid 2>/dev/null
    echo "$1"
    exit 3
}
# Waits (at most $2 tenths of a second) until the log holds $1.
wait_for() {
    n=0
    until grep -q "$1" "$log" 2>/dev/null; do
        n=$((n + 1))
        [ $n -gt "$2" ] && fail "the log never showed: $1"
        kill -0 $pid 2>/dev/null || fail "the engine ended before: $1"
        sleep 0.1
    done
}
at() { xdotool mousemove $((112 + $1)) $((84 + $2)); }
click() { at "$1" "$2"; sleep 0.1; xdotool click 1; sleep 0.4; }
# The intro strip is skipped with Esc until the part loads.
wait_for "Running Game Sequence 1" 600
n=0
until grep -q "Running Game Sequence 2" "$log"; do
    n=$((n + 1))
    [ $n -gt 100 ] && fail "the intro did not end with Esc"
    xdotool key Escape
    sleep 0.3
done
wait_for "Level started at" 240
sleep 1
# btnAction, then btnData (the left bar's buttons, 32 x 32).
click 25 452
click 25 372
# The value window (centred, 421 x 175 with its frame) dragged by its
# title bar to the lower right, then "Player Position (x)" chosen.
at 300 222
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    at $((300 + step * 17)) $((222 + step * 18))
    sleep 0.05
done
xdotool mouseup 1
sleep 0.4
click 397 449
# By mouse alone, each click taken in turn after the one before: the
# collections window (centred, 321 x 368 with its frame) opened, "Inventory
# Objects" picked from its list and the window closed with one click on its
# close box; then in the action window "Hide Object #ID" picked from its
# list (8 entries shown, 14 pixels each), the data typed into the box that
# a click focused, and Execute clicked. The log says when Execute ran.
press() { at "$1" "$2"; xdotool click 1; }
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
xwd -root -silent -out "$3/debug.xwd"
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
    dir.makeFolder("shots");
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
    dir.write("debug.sh", kScript);

    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    const auto result = test::runProgram({*test::findOnPath("xvfb-run"), "-a", "-s", "-screen 0 1024x768x24",
                                          "/usr/bin/env", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", asanOptions,
                                          "/bin/sh", dir.path("debug.sh"), dir.path("game"), dir.path("install"),
                                          dir.path("shots")});
    ASSERT_EQ(result.exitCode, 0) << result.out;

    const auto shot = test::readXwd(dir.path("shots/debug.xwd"));
    ASSERT_TRUE(shot) << "the screenshot could not be read";
    const fs::path out = fs::path(binary) / "screenshots";
    fs::create_directories(out);
    savePng(*shot, (out / "debug-windows.png").string());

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
