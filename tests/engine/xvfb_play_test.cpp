// The real QFEngine on a real X server (Xvfb, SDL's X11 driver) played by
// hand with xdotool on the sample part DEEL1: "-NEWGAME", the intro
// skipped with Esc; then clicks on the floor at the right and the left end
// of the square, each until the player has walked there (the shot of it at
// the left end kept), a click on the well, which the player remarks on
// (the shot while the line is spoken, the well's name on the info line),
// and in the workshop the lantern and the oil can taken and both selected
// on the bar (the shot with the pointer on the bar naming the first). A
// script follows the log and takes the X screen with xwd; the shots are
// kept as build/screenshots/play-walk.png, play-speech.png and
// play-inventory.png. Skipped where Xvfb, xwd or xdotool is missing or the
// build made no sample part.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

// $1 the game folder, $2 the install folder (the log), $3 the folder for
// the dumps. The 800 x 600 screen stands at (112, 84) of the display, the
// scene at (50, 50) of the screen: a scene point (x, y) is the display's
// (x + 162, y + 134). The info line's label stands at (110, 565) of the
// screen, 570 x 22.
const std::string kPlayScript = std::string(test::kEngineScriptHead) + R"sh(
./QFEngine -QFLOADER -NEWGAME &
pid=$!
# The intro: skipped at its first line.
skip_intro
# The part loads.
wait_for "Level started at" 1200
# The player walks in from the left. A floor click at the far right is
# sent again until the player has come into the box where it stands there
# (the box as it was at the start differs), one at the far left until it
# has come into the box at that end and left the one at the right (both
# differ from the dump at the right). The boxes are the player's cell at
# either end of its walk (110 wide, from 201 of the scene down), from its
# head to its knees. A walk writes nothing in the log. The player may
# still be on its way into the box: each end's dump (walk-right, walk) is
# the first of two in a row alike in both boxes, which a walk (16 pixels
# every 18 ms) would have changed.
left_box="70 260 110 200"
right_box="595 260 110 200"
stands='alike $left_box $shot_before && alike $right_box $shot_before'
wait_shot start 50 'shows 50 50 600 400'
again "differs $right_box $shots/start.xwd 2000" mousemove $((600 + 162)) $((485 + 134)) click 1
wait_shot walk-right 50 "$stands"
again "differs $left_box $shots/walk-right.xwd 2000 && differs $right_box $shots/walk-right.xwd 2000" \
    mousemove $((60 + 162)) $((485 + 134)) click 1
wait_shot walk 50 "$stands"
# The well: its name on the info line, then a click, and the player's line
# (the shot while it is spoken, the name on the info line).
click_game "V_PUT.WAV" $((330 + 162)) $((420 + 134))
wait_shot speech 50 "shows $info_line"
# Into the workshop; the lantern and the oil can taken, each once the game
# names it (the player's line is over).
click_game "Rendering Screen" $((115 + 162)) $((360 + 134))
click_game "Adding Object 'Lantaarn'" $((350 + 162)) $((175 + 134))
click_game "Adding Object 'Oliekan'" $((535 + 162)) $((302 + 134))
# Both selected on the bar: a click on the first slot selects it alone, a
# right click on the second adds it.
click_game "INVNTRY.WAV' using Volume 32000" $((112 + 75)) $((84 + 25)) 1
click_game "INVNTRY.WAV' using Volume 32000" $((112 + 125)) $((84 + 25)) 3
# The pointer on the first names it; the shot once the name has faded in.
hover $((112 + 70)) $((84 + 20))
wait_shot inventory 50 "shows $info_line && alike $info_line $shots/inventory-before.xwd &&
    shows 50 0 100 50 && ! shows 160 5 40 40"
kill $pid
wait $pid
exit 0
)sh";

TEST(XvfbPlayTest, WalksSpeaksAndSelectsOnTheBar) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game";
    test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    const auto result = test::runEngineScript(dir, "play", kPlayScript);
    ASSERT_EQ(result.exitCode, 0) << result.out << "\nThe log:\n" << dir.read("install/Quillory.log");

    const auto atRight = test::readXwd(dir.path("shots/walk-right.xwd"));
    const auto walk = test::keepScreenshot(dir.path("shots/walk.xwd"), "play-walk.png");
    const auto speech = test::keepScreenshot(dir.path("shots/speech.xwd"), "play-speech.png");
    const auto inventory = test::keepScreenshot(dir.path("shots/inventory.xwd"), "play-inventory.png");
    ASSERT_TRUE(atRight && walk && speech && inventory) << "a screenshot could not be read";

    // The player stopped where each click sent it. A floor click puts the
    // middle of the player's cell (110 wide) under the pointer, as far as
    // the walkable strip lets it: the one at scene x 600 its left edge at
    // 545, the one at 60 at 20, the strip's left end. Between the shot at
    // the right end and the one at the left, the figure left the one place
    // and came to the other: around either place (scene x 455 to 700, and 0
    // to 220), in the rows of its body below the lamp's flickering glow
    // (scene rows 240 to 450; the glow reaches down to 232), the columns
    // that differ span the figure. It stands within its cell (3 pixels of
    // slack) and is over a third of the cell wide; its middle lies some 5
    // pixels behind the cell's, as it faces, of which 10 are allowed. The
    // boxes stop short of Berend (from 365 to 445), whose picture has frames
    // of its own.
    constexpr int kSceneLeft = test::kScreenLeft + 50;
    constexpr int kPlayerWidth = 110;
    constexpr int kSlack = 3;
    for (const auto& [left, from, to] : {std::tuple{545, 455, 700}, std::tuple{20, 0, 220}}) {
        const auto span =
            test::differingColumns(*atRight, *walk, kSceneLeft + from, test::kScreenTop + 50 + 240, to - from, 210);
        ASSERT_TRUE(span) << "nothing moved around " << left;
        const int first = span->first - kSceneLeft;
        const int last = span->last - kSceneLeft;
        SCOPED_TRACE("the player's cell at " + std::to_string(left) + ", the figure from " + std::to_string(first) +
                     " to " + std::to_string(last));
        EXPECT_GE(first, left - kSlack);
        EXPECT_LE(last, left + kPlayerWidth - 1 + kSlack);
        EXPECT_GT(last - first + 1, kPlayerWidth / 3);
        EXPECT_NEAR((first + last) / 2.0, left + kPlayerWidth / 2, 10);
    }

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
