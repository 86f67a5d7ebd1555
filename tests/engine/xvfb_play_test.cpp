// The real QFEngine on a real X server (Xvfb, SDL's X11 driver) played by
// hand with xdotool on the sample part DEEL1: "-NEWGAME", the intro
// skipped with Esc, the loader's message box answered; then clicks on the
// floor at the left and the right end of the square (the engine stopped for
// the shot a moment after the second, the player mid-walk), a click on the well, which the player remarks on (the shot
// while the line is spoken, the well's name on the info line), and in the
// workshop the lantern and the oil can taken and both selected on the bar
// (the shot with the pointer on the bar naming the first). A script follows
// the log and takes the X screen with xwd; the shots are kept as
// build/screenshots/play-walk.png, play-speech.png and play-inventory.png.
// Skipped where Xvfb, xwd or xdotool is missing or the build made no sample
// part.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

// $1 the game folder, $2 the install folder (the log), $3 the folder for
// the dumps. The 800 x 600 screen stands at (112, 84) of the display, the
// scene at (50, 50) of the screen: a scene point (x, y) is the display's
// (x + 162, y + 134).
const std::string kPlayScript = std::string(test::kEngineScriptHead) + R"sh(
./QFEngine -QFLOADER -NEWGAME &
pid=$!
shot() {
    kill -STOP $pid
    xwd -root -silent -out "$shots/$1.xwd"
    kill -CONT $pid
}
scene() {
    xdotool mousemove $(($1 + 162)) $(($2 + 134))
}
# Clicks the scene point ($2, $3) until the log holds $1 more often than $4
# times: a click while a line is spoken does not reach the scene.
click_until() {
    tries=0
    until [ "$(seen "$1")" -gt "$4" ]; do
        tries=$((tries + 1))
        [ $tries -gt 15 ] && fail "no click brought: $1"
        scene "$2" "$3"
        xdotool click 1
        sleep 1.5
    done
}
# The intro: skipped at its first line.
wait_for "on Channel 3" 600
sleep 0.5
xdotool key Escape
# The part loads.
wait_for "Level started at" 1200
sleep 1
# Floor clicks to the far left and then the far right: the player walks
# across the square.
scene 60 485
xdotool click 1
sleep 1.5
scene 600 485
xdotool click 1
sleep 0.3
shot walk
sleep 1.5
# The well: its name on the info line, then a click, and the player's line.
scene 330 420
sleep 0.5
xdotool click 1
wait_for "V_PUT.WAV" 100
sleep 0.6
shot speech
# Into the workshop; the lantern and the oil can taken.
click_until "Rendering Screen" 115 360 1
click_until "Adding Object 'Lantaarn'" 350 175 0
click_until "Adding Object 'Oliekan'" 535 302 0
sleep 3
# Both selected; the pointer on the first names it.
xdotool mousemove $((112 + 75)) $((84 + 25)) click 1
sleep 0.7
xdotool mousemove $((112 + 125)) $((84 + 25)) click 3
sleep 0.7
xdotool mousemove $((112 + 70)) $((84 + 20))
sleep 0.7
shot inventory
kill $pid
wait $pid
exit 0
)sh";

TEST(XvfbPlayTest, WalksSpeaksAndSelectsOnTheBar) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game";
    test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    dir.makeFolder("shots");
    dir.write("play.sh", kPlayScript);
    const auto result =
        test::runShellUnderXvfb(dir.path("play.sh"), {dir.path("game"), dir.path("install"), dir.path("shots")});
    ASSERT_EQ(result.exitCode, 0) << result.out;

    const auto walk = test::keepScreenshot(dir.path("shots/walk.xwd"), "play-walk.png");
    const auto speech = test::keepScreenshot(dir.path("shots/speech.xwd"), "play-speech.png");
    const auto inventory = test::keepScreenshot(dir.path("shots/inventory.xwd"), "play-inventory.png");
    ASSERT_TRUE(walk && speech && inventory) << "a screenshot could not be read";

    // The info line (its label at (110, 565), 570 x 22 on the screen) shows
    // a name while the line is spoken and while the pointer is on the bar.
    EXPECT_TRUE(test::showsOtherThan(*speech, test::kScreenLeft + 110, test::kScreenTop + 565, 570, 22, 0x000000));
    EXPECT_TRUE(test::showsOtherThan(*inventory, test::kScreenLeft + 110, test::kScreenTop + 565, 570, 22, 0x000000));
    // Two slots on the bar, the third place empty.
    EXPECT_TRUE(test::showsOtherThan(*inventory, test::kScreenLeft + 50, test::kScreenTop, 100, 50, 0x000000));
    EXPECT_FALSE(test::showsOtherThan(*inventory, test::kScreenLeft + 160, test::kScreenTop + 5, 40, 40, 0x000000));
}

}  // namespace
}  // namespace qf
