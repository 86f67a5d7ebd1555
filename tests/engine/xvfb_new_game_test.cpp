// The real QFEngine on a real X server (Xvfb, SDL's X11 driver) started
// with "-NEWGAME" on the sample game: it plays the intro strip of part 1,
// loads the part behind its loading screen and starts it. A script follows
// the log and takes the X screen with xwd: an intro page with its subtitle,
// the loading screen half way (the engine stopped for the shot when the
// log says the part's sounds come, after its objects and screens) and the
// first moment of the start screen. They are kept as
// build/screenshots/intro-page.png, loading.png and start-screen.png.
// Skipped where Xvfb or xwd is missing or the build made no sample part.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/png.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

// $1 the game folder, $2 the install folder (the log), $3 the folder for
// the dumps. Lines of the log after a marker line are found with sed.
constexpr const char* kNewGameScript = R"(#!/bin/sh
set -u
log="$2/Quillory.log"
cd "$1"
./QFEngine -QFLOADER -NEWGAME &
pid=$!
fail() {
    kill $pid 2>/dev/null
    echo "$1"
    exit 3
}
# Waits (at most $2 tenths of a second) until the log, from the line that
# holds $3 on, holds $1.
wait_for() {
    n=0
    until sed -n "/$3/,\$p" "$log" 2>/dev/null | grep -q "$1"; do
        n=$((n + 1))
        [ $n -gt "$2" ] && fail "the log never showed: $1"
        kill -0 $pid 2>/dev/null || fail "the engine ended before: $1"
        sleep 0.1
    done
}
# The intro's first voice starts with its first text.
wait_for "on Channel 3" 600 "INTRO.GRP"
sleep 0.8
xwd -root -silent -out "$3/intro.xwd"
# The part loads: when its sounds come, the engine is stopped for a moment
# and the screen taken with the bar as far as it got.
wait_for "Running Game Sequence 2" 1200 "INTRO.GRP"
i=0
until sed -n "/Running Game Sequence 2/,\$p" "$log" | grep -q "MediaPackage SOUNDS.GRP"; do
    i=$((i + 1))
    [ $i -gt 3000 ] && fail "the part never reached its sounds"
    sleep 0.01
done
kill -STOP $pid
xwd -root -silent -out "$3/loading.xwd"
kill -CONT $pid
wait_for "Level started at" 100 "Level loaded in"
sleep 0.3
xwd -root -silent -out "$3/start.xwd"
kill $pid
wait $pid
exit 0
)";

TEST(XvfbNewGameTest, PlaysTheIntroLoadsThePartAndStartsIt) {
    if (!test::xvfbAvailable()) GTEST_SKIP() << "Xvfb or xwd is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) {
        GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game/DEEL1";
    }
    const test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    dir.makeFolder("shots");
    dir.write("new-game.sh", kNewGameScript);

    const auto result =
        test::runShellUnderXvfb(dir.path("new-game.sh"), {dir.path("game"), dir.path("install"), dir.path("shots")});
    ASSERT_EQ(result.exitCode, 0) << result.out;

    const auto intro = test::keepScreenshot(dir.path("shots/intro.xwd"), "intro-page.png");
    const auto half = test::keepScreenshot(dir.path("shots/loading.xwd"), "loading.png");
    const auto start = test::keepScreenshot(dir.path("shots/start.xwd"), "start-screen.png");
    ASSERT_TRUE(intro && half && start) << "a screenshot could not be read";

    // The 800 x 600 screen stands at (112, 84) of the 1024 x 768 display.
    constexpr int kLeft = 112;
    constexpr int kTop = 84;
    // The intro page fills the screen; its subtitle ends at y 578.
    EXPECT_TRUE(test::showsOtherThan(*intro, kLeft, kTop, 800, 500));
    EXPECT_TRUE(test::showsOtherThan(*intro, kLeft + 17, kTop + 540, 763, 38));
    // The loading picture stands in the middle of the black backdrop (whose
    // caption bar runs along the top).
    EXPECT_TRUE(test::showsOtherThan(*half, kLeft + 300, kTop + 200, 200, 200));
    EXPECT_FALSE(test::showsOtherThan(*half, kLeft, kTop + 560, 20, 20));
    // The start screen's scene fills the game window's top.
    EXPECT_TRUE(test::showsOtherThan(*start, kLeft + 50, kTop + 50, 600, 400));
}

}  // namespace
}  // namespace qf
